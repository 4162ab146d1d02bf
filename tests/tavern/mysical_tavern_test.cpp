// The mystical tavern as the player meets it: opened through the router on the sample world's
// sale, the three columns by position, the hero card, the countdown, the rising stones, buying
// with its confirmation, the refusals and leaving.
#include "hero/HeroFixture.h"

#include "base/SceneKit.h"
#include "dialog/ConfirmDialog.h"
#include "dialog/GainHeroDialog.h"
#include "engine/scene/ClippingNode.h"
#include "guide/GuideTables.h"
#include "ui/mysical_tavern/MysicalTavernLayer.h"
#include "ui/mysical_tavern/MysicalTavernRules.h"

namespace {

constexpr const char* M = "MysicalTavernLayer/";
namespace rules = mysicalTavernRules;

// The old price is the price divided by the discount with the fraction dropped: 800 / 0.8 = 1000,
// and 700 / 0.3 = 2333.33 gives 2333. Both fields may come as numbers or as numeric text. A
// discount that is missing, zero, negative or not a number must not be divided by, so the present
// price is returned.
TEST(MysicalTavernRules, OldPrice) {
    const struct {
        json offer;
        double old;
    } cases[] = {
        {{{"price", 800}, {"discount", 0.8}}, 1000},
        {{{"price", "1200"}, {"discount", "0.6"}}, 2000},
        {{{"price", 999}, {"discount", 0.5}}, 1998},
        {{{"price", 700}, {"discount", 0.3}}, 2333},  // rounded down
        {{{"price", 800}, {"discount", 0}}, 800},     // no old price to work out: the price now
        {{{"price", 800}}, 800},
        {{{"price", 800}, {"discount", -0.5}}, 800},
        {{{"price", 800}, {"discount", "x"}}, 800},
    };
    // The offer is printed with a failure, since the rows carry no names of their own.
    for (const auto& c : cases) EXPECT_EQ(rules::oldPrice(c.offer), c.old) << c.offer.dump();
}

// The result counts offers from one, not from zero: the offer with position "1" is second in the
// list, so column 1 gives 2. An empty result means that the column has nothing to sell.
TEST(MysicalTavernRules, OffersByColumn) {
    // The order matters. Position 3 stands twice, to show which one wins, and position 2 stands
    // fourth, just past the last offer that is read.
    const json list = json::array({{{"position", 3}}, {{"position", "1"}}, {{"position", 3}}, {{"position", 2}}});
    EXPECT_EQ(rules::offerFor(list, 1), std::optional<size_t>(2));
    EXPECT_EQ(rules::offerFor(list, 3), std::optional<size_t>(1));  // the first that stands there
    EXPECT_EQ(rules::offerFor(list, 2), std::nullopt);              // only three offers are read
    EXPECT_EQ(rules::offerFor(json::array({{{"position", 9}}}), 1), std::nullopt);
    // Something other than a list gives no offer and does not throw.
    EXPECT_EQ(rules::offerFor("x", 1), std::nullopt);
}

class MysicalTavern : public HeroFixture {
protected:
    // Opens the screen through the router. A given sale replaces the sample world's reply and must
    // be set first, because opening sends the request. The 0.4 s run here counts towards the
    // countdown, so tests of the clock must add it to their own times.
    MysicalTavernLayer* open(std::optional<json> sale = std::nullopt) {
        if (sale) reply("hero_onsale", "index", *sale);
        ui().openui("smjg");
        settle();
        harness->run(0.4f);
        return tavern();
    }
    // Looked up afresh at each call, so it gives null once the screen is gone. The leaving test
    // relies on that.
    MysicalTavernLayer* tavern() const { return dynamic_cast<MysicalTavernLayer*>(node("MysicalTavernLayer")); }
    // Returned by value: a test can edit its copy and hand it to open().
    json world() const { return worldReply("hero_onsale", "index"); }
    // The assertion stops only this helper when the node can't be tapped; the calling test runs on
    // with the failure recorded.
    void tap(const std::string& name) {
        ASSERT_TRUE(harness->tap(std::string(M) + name)) << name;
        settle();
    }
    // Counts what the server has logged since the log was last cleared, not since the screen was
    // opened.
    size_t buys() const { return server->requestsFor("hero_onsale", "buy").size(); }
    std::string lastId() const { return lastField("hero_onsale", "buy", "id"); }
    std::string money(int rune) const { return text(std::string(M) + "money_" + std::to_string(rune)); }
    // The button has to be bright, take touches and carry the buying caption at once. A missing
    // button counts as not buyable.
    bool buyable(int column) const {
        auto* b = dynamic_cast<engine::ui::Widget*>(node(std::string(M) + "buy_" + std::to_string(column)));
        return b && b->isBright() && b->isTouchEnabled() &&
               text(std::string(M) + "buy_lbl_" + std::to_string(column)) == STRING.text("buy");
    }
    // The scan doesn't stop at the first match, so the hint added last wins when several stand on
    // the scene at the same height. z is written only when a hint is found.
    std::string lastHint(int* z = nullptr) const {
        std::string out = "<no hint>";
        for (const auto& c : scene()->getChildren())
            if (auto* h = dynamic_cast<HintDialog*>(c.get()); h && h->label) {
                out = h->label->getString();
                if (z) *z = c->getLocalZOrder();
            }
        return out;
    }
};

TEST_F(MysicalTavern, ColumnsStandByPosition) {
    const long long before = notices();
    MysicalTavernLayer* t = open();
    ASSERT_NE(t, nullptr);
    // Opening this screen gives no notice, whereas the ordinary tavern gives one.
    EXPECT_EQ(notices() - before, 0);
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::Astrology_12});
    // Offers 2, 1, 3 of the list stand in columns 1, 2, 3.
    EXPECT_EQ(text(std::string(M) + "price_1"), "1200");
    EXPECT_EQ(text(std::string(M) + "old_price_1"), "2000");
    EXPECT_EQ(text(std::string(M) + "price_2"), "800");
    EXPECT_EQ(text(std::string(M) + "old_price_2"), "1000");
    // The third offer's old price is worked out from its own discount too, so it may differ from
    // the price in column 2 that reads the same.
    EXPECT_EQ(text(std::string(M) + "old_price_3"), "800");
    EXPECT_EQ(money(1), "1200");
    EXPECT_EQ(money(3), "5000");
    // The owned offer is dimmed from the start; the others can be bought.
    EXPECT_FALSE(buyable(1));
    EXPECT_EQ(text(std::string(M) + "buy_lbl_1"), STRING.text("zhaomu", 2));
    EXPECT_TRUE(buyable(2));
    EXPECT_TRUE(buyable(3));
}

TEST_F(MysicalTavern, AnOwnedOffersCardStillOpens) {
    ASSERT_NE(open(), nullptr);
    // The card is a tap target of its own: the dimmed buy button of column 1 must not block it,
    // and looking at the hero must not send a purchase.
    tap("hero_1");
    ASSERT_NE(node("LookHeroInfo"), nullptr);
    EXPECT_EQ(node("LookHeroInfo")->getLocalZOrder(), 25);
    EXPECT_EQ(server->requestsFor("hero_onsale", "buy").size(), 0u);
}

TEST_F(MysicalTavern, MissingRunesAndAColumnWithoutAnOffer) {
    json sale = world();
    // Only rune 3 is given, and as text. The missing runes 1 and 2 must read as zero, not as an
    // error or a stale value.
    sale["jade"] = {{"3", "70"}};
    sale["list"] = json::array({sale["list"][0]});  // column 2 only
    ASSERT_NE(open(sale), nullptr);
    EXPECT_EQ(money(1), "0");
    EXPECT_EQ(money(2), "0");
    EXPECT_EQ(money(3), "70");
    EXPECT_EQ(text(std::string(M) + "price_2"), "800");
    // Columns 1 and 3 keep the layout's contents and buy nothing.
    EXPECT_EQ(text(std::string(M) + "price_1"), "");
    // The button is still there to be tapped; it just must not ask about an offer that doesn't
    // exist.
    tap("buy_1");
    EXPECT_EQ(onScene<ConfirmDialog>(), nullptr);
}

TEST_F(MysicalTavern, ThePurchaseChangesRuneThreeAndItsColumn) {
    MysicalTavernLayer* t = open();
    ASSERT_NE(t, nullptr);
    tap("buy_2");
    int z = 0;
    ASSERT_NE(onScene<ConfirmDialog>(&z), nullptr);
    EXPECT_EQ(z, MysicalTavernLayer::kConfirmZ);
    // Tapping the button only asks. The request leaves after the confirmation.
    EXPECT_EQ(buys(), 0u);
    confirm();
    EXPECT_EQ(lastId(), "301");
    // 5000 less the price of 800. Only rune 3 moves; runes 1 and 2 keep their opening balances.
    EXPECT_EQ(money(3), "4200");
    EXPECT_EQ(money(1), "1200");
    EXPECT_EQ(money(2), "300");
    // Written into the cached sale itself.
    EXPECT_EQ(jsonInt(jsonGet(*cached("smjg"), "jade"), "3"), 4200);
    EXPECT_FALSE(buyable(2));
    EXPECT_TRUE(buyable(3));
    auto* gain = onScene<GainHeroDialog>(&z);
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(z, MysicalTavernLayer::kGainZ);
}

TEST_F(MysicalTavern, TwoPurchasesSendTheSecondOffer) {
    ASSERT_NE(open(), nullptr);
    tap("buy_2");
    confirm();
    // Takes the gain dialogs off one at a time, looking again after each removal, so that none
    // lies over the next button to be tapped.
    for (auto* g = onScene<GainHeroDialog>(); g; g = onScene<GainHeroDialog>()) g->removeFromParent();
    tap("buy_3");
    confirm();
    EXPECT_EQ(buys(), 2u);
    // The second purchase must carry the id of column 3, not the 301 left from the first.
    EXPECT_EQ(lastId(), "303");
    for (auto* g = onScene<GainHeroDialog>(); g; g = onScene<GainHeroDialog>()) g->removeFromParent();
    runMainScene();
    // Clearing the log here means the request read below can only come from the new opening.
    server->clearRequests();
    ASSERT_NE(open(), nullptr);
    // The id of the last purchase must not leak into the request for the sale.
    EXPECT_EQ(field(server->requestsFor("hero_onsale", "index").back(), "id"), "<absent>");
}

TEST_F(MysicalTavern, RefusalsShowTheirMessageAndChangeNothing) {
    struct Case {
        const char* what;
        std::string reply;  // empty: a transport failure
        std::string hint;   // empty: none from the screen
    };
    const Case cases[] = {
        {"refused with msg", R"({"status":-1,"msg":"符文不足"})", "符文不足"},
        {"refused without msg", R"({"status":2})", STRING.text("undefined_error")},
        {"msg not a text", R"({"status":2,"msg":{"a":1}})", STRING.text("undefined_error")},
        {"no balance", R"({"status":1,"hero":{"name":"吕布","image":21}})", STRING.text("undefined_error")},
        {"balance not a number", R"({"status":1,"jade":"many","hero":{"name":"吕布","image":21}})",
         STRING.text("undefined_error")},
        {"no hero", R"({"status":1,"jade":10})", STRING.text("undefined_error")},
        {"unreadable", "{oops", ""},
        {"transport", "", ""},
    };
    // A new main scene per case keeps the hints and dialogs of one refusal from being taken for
    // those of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        MysicalTavernLayer* t = open();
        ASSERT_NE(t, nullptr);
        if (c.reply.empty())
            server->setFault("hero_onsale", "buy", {standin::Fault::HttpError, 500});
        else
            server->setReply("hero_onsale", "buy", c.reply);
        tap("buy_3");
        confirm();
        // The log is cleared at the end of each case, so this proves that the present case sent
        // its request. The number of tries is left open.
        EXPECT_GT(buys(), 0u);
        if (!c.hint.empty()) {
            int z = 0;
            EXPECT_EQ(lastHint(&z), c.hint);
            EXPECT_EQ(z, kit::kHintZ);
        }
        EXPECT_EQ(money(3), "5000");
        // The label and the cached sale are checked apart: a reply refused halfway could have
        // changed one of them alone.
        EXPECT_EQ(jsonInt(jsonGet(*cached("smjg"), "jade"), "3"), 5000);
        EXPECT_TRUE(buyable(3));
        EXPECT_EQ(onScene<GainHeroDialog>(), nullptr);
        // The screen must stop waiting after a failure as well, or it would take no further
        // purchase.
        EXPECT_FALSE(t->waiting());
        // The fault, the reply and the log belong to the server, not to the scene, so they outlive
        // runMainScene() and have to be cleared by hand.
        server->setFault("hero_onsale", "buy", {});
        server->clearReplies();
        server->clearRequests();
    }
}

TEST_F(MysicalTavern, TheFirstTickShowsTheTimeOfTheBuild) {
    json sale = world();
    // 86400 + 3600 + 60 + 1 seconds.
    sale["cd"] = 90061;  // 1 day 01:01:01
    MysicalTavernLayer* t = open(sale);
    ASSERT_NE(t, nullptr);
    const std::string built = "1" + STRING.text("day_char") + " 01:01:01";
    EXPECT_EQ(text(std::string(M) + "time_lbl"), built);
    // 0.4 + 0.7 = 1.1 s puts the clock just past the first tick, which still shows the starting
    // time; the next run reaches 2.1 s and the second tick, which shows one second less.
    harness->run(0.7f);  // one second after the build, with the 0.4 s of opening
    EXPECT_EQ(text(std::string(M) + "time_lbl"), built);
    harness->run(1.0f);
    EXPECT_EQ(text(std::string(M) + "time_lbl"), "1" + STRING.text("day_char") + " 01:01:00");

    // Past zero the sale shows no time left, and the screen stays.
    runMainScene();
    sale["cd"] = 1;
    t = open(sale);
    ASSERT_NE(t, nullptr);
    harness->run(4.0f);
    // The counter itself runs on below zero; only the label is held at zero.
    EXPECT_LT(t->cd_time(), 0);
    EXPECT_EQ(text(std::string(M) + "time_lbl"), "0" + STRING.text("day_char") + " 00:00:00");
}

TEST_F(MysicalTavern, TheStonesRiseThroughTheirWindowForEver) {
    ASSERT_NE(open(), nullptr);
    for (int column = 1; column <= 3; ++column) {
        SCOPED_TRACE(column);
        auto* window = dynamic_cast<engine::ClippingNode*>(node(std::string(M) + "lizi_" + std::to_string(column)));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getLocalZOrder(), MysicalTavernLayer::kStoneZ);
        EXPECT_FLOAT_EQ(window->getClipRect().size.width, 203);
        EXPECT_FLOAT_EQ(window->getClipRect().size.height, 219);
        EXPECT_EQ(window->getChildrenCount(), 2u);
    }
    const std::string stones = std::string(M) + "lizi_2/";
    engine::Node* low = node(stones + "stone_1");
    engine::Node* high = node(stones + "stone_2");
    ASSERT_NE(low, nullptr);
    ASSERT_NE(high, nullptr);
    // One on the bottom edge, one below it; after the first rise both are back where they began.
    auto bottom = [](engine::Node* n) { return n->getBoundingBox().minY(); };
    // With the opening's 0.4 s the stones are now partway up, where a stone that stood still would
    // be noticed.
    harness->run(0.75f);
    screenshot("MysicalTavernLayer_stones", "tavern-screens");
    const float midway = bottom(low);
    EXPECT_GT(midway, 0);
    // The stones stay one window height, 219, apart, so the second fills the window from below as
    // the first leaves at the top.
    EXPECT_NEAR(bottom(high), midway - 219, 1);
    harness->run(1.5f);
    // Another 1.5 s brings the stone back to the same height. A rise of 219 in 1.5 s is 146 a
    // second, so the tolerance of 3 allows for about 0.02 s.
    EXPECT_NEAR(bottom(low), midway, 3);
}

TEST_F(MysicalTavern, LeavingDropsOnlyItsOwnBuyHandler) {
    ASSERT_NE(open(), nullptr);
    tap("buy_3");
    auto* d = onScene<ConfirmDialog>();
    ASSERT_NE(d, nullptr);
    harness->tap(engine::Harness::centerOf(d->close_btn.get()));
    settle();
    harness->run(0.5f);
    // Dismissing the question leaves the buy handler in place; it goes only with the screen.
    EXPECT_TRUE(Global::baseMgr->isRegistered(MysicalTavernLayer::kBuyEvent));
    tap("close");
    harness->run(0.5f);
    EXPECT_EQ(tavern(), nullptr);
    EXPECT_TRUE(Global::guide->winStack().empty());
    EXPECT_FALSE(Global::baseMgr->isRegistered(MysicalTavernLayer::kBuyEvent));

    ASSERT_NE(open(), nullptr);
    tap("buy_3");
    int fired = 0;
    auto other = std::make_shared<int>(0);
    // A second owner takes over the same event while the tavern is still open. The tavern must
    // then leave the handler alone as it closes, since it is no longer its own.
    Global::baseMgr->registerFn(MysicalTavernLayer::kBuyEvent, other, [&fired](int&) { ++fired; });
    harness->tap(engine::Harness::centerOf(onScene<ConfirmDialog>()->close_btn.get()));
    settle();
    harness->run(0.5f);
    tap("close");
    harness->run(0.5f);
    ASSERT_EQ(tavern(), nullptr);
    Global::baseMgr->applyFn(MysicalTavernLayer::kBuyEvent);
    // One call reaches the newer handler, and the tavern's own purchase is not run by it.
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(buys(), 0u);
}

TEST_F(MysicalTavern, Pictures) { picturesAtBothShapes("tavern-screens", {{"smjg", "MysicalTavernLayer"}}); }

}  // namespace
