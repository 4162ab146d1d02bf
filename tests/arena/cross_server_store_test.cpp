// The exploit store and the server-reward pop-up: kinds at their scales, the item panel, a
// purchase and its log, every refusal; the pop-up's claims one after another until refused.
#include "arena/CrossFixture.h"

#include "menu/MainCityScene.h"
#include "menu/MainSceneParts.h"
#include "ui/cross_server/AllServerRewardLayer.h"
#include "ui/cross_server/CrossServerStoreLayer.h"

namespace {

class Store : public CrossFixture {
protected:
    // Returns null when the layer did not come up, so callers assert on the result before using
    // it.
    CrossServerStoreLayer* openStore(std::optional<json> data = std::nullopt) {
        open("cross_server_store", "worldarena", "shop", std::move(data));
        return screen();
    }
    // Looks the layer up afresh on each call. After a close, ask this again instead of using a
    // pointer kept from openStore, whose layer may be gone.
    CrossServerStoreLayer* screen() const { return dynamic_cast<CrossServerStoreLayer*>(node("CrossServerStoreLayer")); }
    // A missing node gives -1, which equals neither 0.5 nor 1, so the scale check fails instead of
    // crashing on null.
    float scaleOf(const std::string& path) const {
        engine::Node* n = node(path);
        return n ? n->getScale() : -1;
    }
};

// Walks one store from opening to close: the first item's panel, the strip and log, then a
// half-scale and a whole kind in the panel, and last the window stack, which holds one entry while
// the store is open.
TEST_F(Store, StripPanelAndLog) {
    CrossServerStoreLayer* s = openStore();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(text("CrossServerStoreLayer/exploit_lbl"), "1200");
    // check() is the chosen item's number counted from 1, and 1 is chosen on opening without a
    // tap. It is 0 when the list is empty.
    EXPECT_EQ(s->check(), 1u);
    EXPECT_EQ(text("CrossServerStoreLayer/item_name"), STRING.text("cross_name", 1) + "千两");
    EXPECT_EQ(text("CrossServerStoreLayer/item_add1"), "1000 x " + STRING.text("master_lv"));
    EXPECT_EQ(text("CrossServerStoreLayer/item_add2"), "100 x " + STRING.text("master_lv"));
    EXPECT_EQ(text("CrossServerStoreLayer/item_price"), "200");
    // Kinds 6 to 8 at half scale in the strip; the others whole.
    for (int i = 1; i <= 8; ++i) {
        // The cell number doubles as the kind here, which holds as long as the sample shop lists
        // its kinds in order.
        const std::string cell = "CrossServerStoreLayer/item_" + std::to_string(i) + "/kind_img";
        EXPECT_FLOAT_EQ(scaleOf(cell), i >= 6 ? 0.5f : 1.0f) << i;
    }
    EXPECT_TRUE(showsFrame("CrossServerStoreLayer/item_6/kind_img", "barpop_lv1.png"));
    // A log of five shows its first four.
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(shown("CrossServerStoreLayer/log_row_" + std::to_string(i))) << i;
    EXPECT_EQ(text("CrossServerStoreLayer/log_name_1"), "吕布");
    EXPECT_EQ(text("CrossServerStoreLayer/log_server_2"), "【白虎2" + STRING.text("fu") + "】");
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::DailyActivities});
    screenshot("cross_server_store", "cross-screens");

    ASSERT_TRUE(harness->tap("CrossServerStoreLayer/item_6"));
    settle();
    EXPECT_EQ(s->check(), 6u);
    EXPECT_EQ(text("CrossServerStoreLayer/item_name"), STRING.text("cross_name", 6) + "一坛");
    EXPECT_FLOAT_EQ(scaleOf("CrossServerStoreLayer/item_img"), 0.5f);
    EXPECT_TRUE(showsFrame("CrossServerStoreLayer/item_img", "barpop_lv1.png"));
    // Going from item 6 back to item 2 shows that the panel sets the scale on every choice;
    // otherwise the 0.5 from item 6 would stay on a whole kind.
    ASSERT_TRUE(harness->tap("CrossServerStoreLayer/item_2"));
    settle();
    EXPECT_FLOAT_EQ(scaleOf("CrossServerStoreLayer/item_img"), 1.0f);

    ASSERT_TRUE(harness->tap("CrossServerStoreLayer/close_btn"));
    harness->run(1.0f);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_TRUE(Global::guide->winStack().empty());
}

// The log has four rows on screen, and row i shows only if the reply has at least i entries: three
// entries leave row 4 hidden, five fill all four rows, and none hides them all.
TEST_F(Store, LogsOfThreeAndFive) {
    for (size_t n : {3u, 5u, 0u}) {
        SCOPED_TRACE(n);
        // The store of the pass before is never closed, so each pass sets up the main scene again.
        runMainScene();
        json data = worldReply("worldarena", "shop");
        json log = json::array();
        // The index wraps round, so a sample log shorter than n is repeated to reach the length.
        // The sample needs at least one entry, or the modulo divides by zero.
        for (size_t i = 0; i < n; ++i) log.push_back(data["log"][i % data["log"].size()]);
        data["log"] = log;
        ASSERT_NE(openStore(data), nullptr);
        for (size_t i = 1; i <= 4; ++i)
            EXPECT_EQ(shown("CrossServerStoreLayer/log_row_" + std::to_string(i)), i <= n) << i;
    }
}

// One counter listens to three events, so zero at the end means that none of them fired. The
// listeners go in before the store opens, which covers the opening as well as the purchase.
TEST_F(Store, APurchaseRedrawsExploitsAndLogButTellsNoHud) {
    int events = 0;
    json last;
    for (const char* e : {"updataGold", "updataSilver", "updataPower"}) count(e, events, last);
    CrossServerStoreLayer* s = openStore();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(harness->tap("CrossServerStoreLayer/item_3"));
    settle();
    ASSERT_TRUE(harness->tap("CrossServerStoreLayer/buy_btn"));
    settle();
    // The request carries the item's own id, 303, not its place in the strip, 3.
    EXPECT_EQ(lastField("worldarena", "exchange", "id"), "303");
    EXPECT_TRUE(hinted("warena_buyitem_success"));
    // The label falls from 1200 to 1000 although the panel's price is 600, so the new total is not
    // worked out from that price.
    EXPECT_EQ(text("CrossServerStoreLayer/exploit_lbl"), "1000");
    EXPECT_EQ(text("CrossServerStoreLayer/log_name_1"), "白虎老将");
    EXPECT_EQ(events, 0);
    // The panel and the strip stay as they were.
    EXPECT_EQ(s->check(), 3u);
    EXPECT_EQ(text("CrossServerStoreLayer/item_price"), "600");
}

// Each status has its own hint, except that an unlisted one such as 8 falls back to the general
// error of -3. The last two cases have an empty hint, which means the hint is not checked.
// Whatever the outcome, exploits and log stay and the button is enabled again for another try.
TEST_F(Store, RefusedPurchasesChangeNothing) {
    const Outcome cases[] = {
        {"level", json{{"status", 2}}, {}, "warena_level_not_enough_for_buy"},
        {"exploits", json{{"status", 3}}, {}, "warena_exploit_not_enough_for_buy"},
        {"item", json{{"status", -1}}, {}, "warena_buyitem_cannot_fetch_item"},
        {"reduce", json{{"status", -2}}, {}, "warena_buyitem_reduce_exploit_error"},
        {"error", json{{"status", -3}}, {}, "warena_buyitem_error"},
        {"updating", json{{"status", -10}}, {}, "warena_rank_updating"},
        {"other", json{{"status", 8}}, {}, "warena_buyitem_error"},
        {"unreadable", nullptr, standin::Fault::NotJson, ""},
        {"transport", nullptr, standin::Fault::HttpError, ""},
    };
    for (const Outcome& o : cases) {
        SCOPED_TRACE(o.what);
        runMainScene();
        server->clearReplies();
        ASSERT_NE(openStore(), nullptr);
        // The answer is set only once the store is open. The tap that follows needs no item chosen
        // first, since item 1 already is.
        answer("worldarena", "exchange", o);
        ASSERT_TRUE(harness->tap("CrossServerStoreLayer/buy_btn"));
        settle(20);
        if (!o.hint.empty()) EXPECT_TRUE(hinted(o.hint)) << ::testing::PrintToString(hintTexts());
        EXPECT_EQ(text("CrossServerStoreLayer/exploit_lbl"), "1200");
        EXPECT_EQ(text("CrossServerStoreLayer/log_name_1"), "吕布");
        EXPECT_TRUE(enabled("CrossServerStoreLayer/buy_btn"));
    }
}

// With nothing to choose, the panel is hidden and the buy button disabled. No tap is made, so the
// last check says that opening the store sends no purchase by itself.
TEST_F(Store, AnEmptyStoreSellsNothing) {
    json data = worldReply("worldarena", "shop");
    data["list"] = json::array();
    CrossServerStoreLayer* s = openStore(data);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->check(), 0u);
    EXPECT_FALSE(shown("CrossServerStoreLayer/item_panel"));
    EXPECT_FALSE(enabled("CrossServerStoreLayer/buy_btn"));
    EXPECT_EQ(sent("worldarena", "exchange"), 0u);
}

TEST_F(Store, PicturesAtBothShapes) {
    picturesOnDevices("cross-screens", "CrossServerStoreLayer", [this] { ui().openui("cross_server_store"); });
}

// --- the server reward ---

class ServerReward : public CrossFixture {
protected:
    // The layer is given no reward as an argument, so the record has to be in place before it is
    // made. The whole player record is replaced by these three fields; a test that needs others
    // must add them. Returns null if the pop-up is not there after settling.
    AllServerRewardLayer* show(const json& reward) {
        gameData.HERO_INFO = std::make_shared<json>(json{{"status", 1}, {"uid", 60001}, {"server_reward", reward}});
        auto layer = mainSceneParts().allServerReward();
        scene()->addChild(layer, MainCityScene::kRewardZ);
        settle();
        return popup();
    }
    AllServerRewardLayer* popup() const { return dynamic_cast<AllServerRewardLayer*>(node("AllServerRewardLayer")); }
    float kindScale() const {
        engine::Node* n = node("AllServerRewardLayer/kind_img");
        return n ? n->getScale() : -1;
    }
};

TEST_F(ServerReward, ShowsTheRecordsRewardAtItsKindsScale) {
    struct Case {
        json type;
        std::string picture;
        float scale;
    };
    // Kinds 3 and 7 are missing from the rules test's table, so their pictures are checked here.
    const Case cases[] = {{3, "rune2.png", 1}, {"7", "barpop_lv2.png", 0.5f}, {1, "worshippop_type2.png", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        runMainScene();
        ASSERT_NE(show({{"type", c.type}, {"num", 50}, {"nickname", "朱雀"}}), nullptr);
        EXPECT_EQ(text("AllServerRewardLayer/name_lbl"), "朱雀");
        EXPECT_EQ(text("AllServerRewardLayer/num_lbl"), "x50");
        EXPECT_TRUE(showsFrame("AllServerRewardLayer/kind_img", c.picture));
        EXPECT_FLOAT_EQ(kindScale(), c.scale);
        // show() itself adds the layer at this order, so this only checks that the layer keeps it.
        EXPECT_EQ(popup()->getLocalZOrder(), MainCityScene::kRewardZ);
        EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::DailyActivities});
    }
}

TEST_F(ServerReward, PicturesAtBothShapes) {
    picturesOnDevices("cross-screens", "AllServerRewardLayer", [this] { show({{"type", 7}, {"num", 3}, {"nickname", "玄武"}}); });
}

// The replies form a chain on a single pop-up: a further reward redraws it, type 0 turns the
// button to close, a failed request changes nothing, and only status 0 takes it down. The steps
// depend on this order, since each starts from the state the last one left.
TEST_F(ServerReward, ClaimsOneAfterAnotherUntilRefused) {
    int silver = 0, power = 0;
    json s, p;
    count("updataSilver", silver, s);
    count("updataPower", power, p);
    ASSERT_NE(show({{"type", 3}, {"num", 50}, {"nickname", "朱雀"}}), nullptr);
    // The next reward in place.
    reply("worldarena", "get_server_reward",
          json{{"status", 1}, {"silver", 100}, {"act", "70"}, {"server_reward", {{"type", 8}, {"num", 2}, {"nickname", "玄武"}}}});
    ASSERT_TRUE(harness->tap("AllServerRewardLayer/claim_btn"));
    settle();
    EXPECT_EQ(silver, 1);
    EXPECT_EQ(power, 1);
    // The event carries the new total from the reply's act, sent as the string "70" and read here
    // as 70.
    EXPECT_EQ(jsonToInt(p), 70);
    EXPECT_TRUE(hinted("complete_success"));
    EXPECT_EQ(text("AllServerRewardLayer/name_lbl"), "玄武");
    EXPECT_EQ(text("AllServerRewardLayer/num_lbl"), "x2");
    EXPECT_FLOAT_EQ(kindScale(), 0.5f);
    EXPECT_EQ(text("AllServerRewardLayer/claim_lbl"), STRING.text("complete"));
    // None left: the button reads close, and its claim is sent again.
    reply("worldarena", "get_server_reward", json{{"status", 1}, {"server_reward", {{"type", 0}}}});
    ASSERT_TRUE(harness->tap("AllServerRewardLayer/claim_btn"));
    settle();
    EXPECT_EQ(text("AllServerRewardLayer/claim_lbl"), STRING.text("close"));
    EXPECT_EQ(silver, 1);  // a total the reply lacks is not fired
    EXPECT_NE(popup(), nullptr);
    // A failure on the way keeps it; an unreadable reply too.
    for (standin::Fault f : {standin::Fault::HttpError, standin::Fault::NotJson}) {
        server->setFault("worldarena", "get_server_reward", {f, 500});
        ASSERT_TRUE(harness->tap("AllServerRewardLayer/claim_btn"));
        settle(20);
        EXPECT_NE(popup(), nullptr);
        // The fault is lifted after each pass, so that the last claim gets the status 0 reply and
        // not another failure.
        server->setFault("worldarena", "get_server_reward", {});
    }
    // Earlier claims left hints behind. They are cleared so that the empty list below speaks for
    // the refusal alone.
    clearHints();
    reply("worldarena", "get_server_reward", json{{"status", 0}});
    ASSERT_TRUE(harness->tap("AllServerRewardLayer/claim_btn"));
    settle();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(hintTexts().empty());
    EXPECT_TRUE(Global::guide->winStack().empty());
    // The pop-up leaves the player record alone.
    EXPECT_EQ(jsonStr(jsonGet(*gameData.HERO_INFO, "server_reward"), "nickname"), "朱雀");
}

}  // namespace
