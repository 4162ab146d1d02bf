// The VIP screen: its header, privilege rows and gift areas by page, the page arrows, claims and
// where they leave the pages, each refusal, the results by kind, the tutorial's fixed taps, the
// top-up button and the one-time attack hint on leaving.
#include "vip/VipFixture.h"

#include "dialog/AttackNandiHintDialog.h"
#include "dialog/GainHeroDialog.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "guide/GuideTables.h"
#include "ui/vip/VipSystemLayer.h"

namespace {

// Fourteen pages: level n's gift by its page's kind, page 1 claimable.
json vipReply(long long level = 1) {
    // Pages are keyed by their number as text, "1" to "14"; tests change single pages through
    // these keys before calling open().
    json list = json::object();
    for (int n = 1; n <= 14; ++n) {
        json right;
        switch (n) {
            case 5: right = json::array({{{"id", "2105"}, {"quality", 4}, {"name", "青龙偃月刀"}, {"needlevel", 30}, {"power", 860}}}); break;
            case 6: right = json::array({{{"name", "赤焰战盔"}, {"needlevel", 40}}, {{"name", "赤焰战甲"}, {"needlevel", 40}}}); break;
            case 7:
                right = json::array({{{"gettype", 4}, {"image", "1021"}, {"name", "赵云"}, {"wuli", 96}, {"zhili", 76},
                                      {"tili", 91}, {"star", 5}, {"type", 1}}});
                break;
            case 11: right = json::array({{{"soul_level", 3}, {"soul_name", "怒魂"}, {"soul_addition", 12}}}); break;
            case 13:
            // gettype 2 in place of 4 marks a hero the player already owns, paid out in runes. The
            // "%s" inside the name would expose any code that uses the name as a format.
            case 14: right = json::array({{{"gettype", 2}, {"generalname", "吕%s布"}, {"jadetype", 3}, {"jadenum", 20}}}); break;
            default:
                // Four entries but three slots: gettype 9 has no place on a rewards page, so page
                // 1 ends at slot_3.
                right = json::array({{{"gettype", 1}, {"getvalue", 10000}}, {{"gettype", 2}, {"jadetype", 2}, {"jadenum", 4}},
                                     {{"gettype", 7}, {"getvalue", 1}}, {{"gettype", 9}, {"getvalue", 1}}});
        }
        list[std::to_string(n)] = {{"left", "one<br />two<br />three<br />"}, {"right", right}, {"status", n == 1 ? 1 : 0}};
    }
    // The numbers agree with each other: 80 of 320 is a quarter of the bar and leaves 240. At
    // level 14 next_level becomes 15, a level without a page, which the screen has to hide.
    return {{"status", 1}, {"level", level}, {"exp", 80}, {"top_exp", 320}, {"diff", 240}, {"next_level", level + 1},
            {"list", list}};
}

class VipSystem : public VipFixture {
protected:
    void open(json reply = vipReply()) {
        // The reply must be in the data store before the screen is created, since create() is
        // given nothing.
        Global::dataMgr->put("vip", std::make_shared<json>(std::move(reply)));
        add(VipSystemLayer::create(), 10);
    }
    VipSystemLayer* screen() const { return dynamic_cast<VipSystemLayer*>(node("VipSystemLayer")); }
    // Turns forward only: for a page at or before the shown one it does nothing. Tests with
    // several claims must therefore go up in page order. A failed ASSERT here leaves just this
    // helper, and the calling test goes on.
    void toPage(int n) {
        while (screen()->shownPage() < n) {
            ASSERT_TRUE(harness->tap("VipSystemLayer/page_right"));
            harness->step(0.5f);
        }
    }
    std::string page(int n, const std::string& part) const {
        return "VipSystemLayer/vip_page_" + std::to_string(n) + "/" + part;
    }
    // Taps the claim button, lets the reply arrive, then gives the pages half a second to turn, so
    // callers can check shownPage() straight away.
    void claim(int n) {
        toPage(n);
        ASSERT_TRUE(harness->tap(page(n, "claim")));
        settle();
        harness->step(0.5f);
    }
    std::vector<std::string> sentPages() const {
        std::vector<std::string> l;
        // A request without "l" is listed as "-", so a missing page number fails the comparison
        // instead of throwing.
        for (const auto& r : server->requestsFor("vip", "get_gift")) l.push_back(r.query.count("l") ? r.query.at("l") : "-");
        return l;
    }
};

TEST_F(VipSystem, HeaderShowsLevelExperienceAndTheBarGrows) {
    open();
    EXPECT_EQ(labelText("VipSystemLayer/vip_exp"), "80/320");
    EXPECT_EQ(labelText("VipSystemLayer/now_vip"), "1");
    EXPECT_EQ(labelText("VipSystemLayer/diff"), "240");
    EXPECT_EQ(labelText("VipSystemLayer/next_vip"), "2");
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(node("VipSystemLayer/bar"));
    ASSERT_NE(bar, nullptr);
    // Checked before any time has passed: the bar must start below its goal and reach 25 only
    // after the step.
    EXPECT_LT(bar->getPercent(), 25);
    harness->step(0.6f);
    EXPECT_FLOAT_EQ(bar->getPercent(), 25);
    // The titles carry the page's own number, 3, while the player is at level 1.
    EXPECT_EQ(labelText(page(3, "title_left")), "VIP3" + STRING.text("function_introduce"));
    EXPECT_EQ(labelText(page(3, "title_right")), "VIP3" + STRING.text("feedback"));
}

TEST_F(VipSystem, TheTopLevelHidesWhatIsStillNeededAndAZeroGoalLeavesTheBarEmpty) {
    json reply = vipReply(14);
    // A goal of 0 would divide by zero if the percentage were worked out directly; the bar must
    // stay at 0 instead.
    reply["top_exp"] = 0;
    open(reply);
    harness->step(0.6f);
    EXPECT_EQ(labelText("VipSystemLayer/diff_caption"), STRING.text("you_vip_max"));
    EXPECT_FALSE(visible("VipSystemLayer/diff"));
    EXPECT_FALSE(visible("VipSystemLayer/next_vip"));
    EXPECT_FALSE(visible("VipSystemLayer/next_caption"));
    EXPECT_FLOAT_EQ(dynamic_cast<engine::ui::LoadingBar*>(node("VipSystemLayer/bar"))->getPercent(), 0);
}

TEST_F(VipSystem, PrivilegeRowsStackDownTheColumn) {
    json reply = vipReply();
    // 62 bytes wrap onto a second row and 61 just fit in one, so the first line is two rows high
    // and the others one.
    reply["list"]["1"]["left"] = std::string(62, 'a') + "<br />" + std::string(61, 'b') + "<br />c<br />";
    open(reply);
    const char* rows[] = {"privilege_1", "privilege_2", "privilege_3"};
    std::vector<float> tops;
    for (const char* r : rows) {
        engine::Node* n = node(page(1, std::string("left_col/") + r));
        ASSERT_NE(n, nullptr) << r;
        tops.push_back(n->getPosition().y);
    }
    EXPECT_EQ(labelText(page(1, "privilege_2")), std::string(61, 'b'));
    EXPECT_EQ(node(page(1, "privilege_4")), nullptr);
    // y grows upwards, so the difference is how far the next line sits below: two row heights
    // under the wrapped line, one under the single one.
    EXPECT_FLOAT_EQ(tops[0] - tops[1], 2 * VipSystemLayer::kRowHeight);
    EXPECT_FLOAT_EQ(tops[1] - tops[2], VipSystemLayer::kRowHeight);
}

TEST_F(VipSystem, EachPageKindFillsItsGiftArea) {
    open();
    // Rewards: silver, runes and leap cards; a kind the list does not give is left out.
    EXPECT_EQ(labelText(page(1, "slot_1_num")), "x10000");
    EXPECT_EQ(labelText(page(1, "slot_2_num")), "x4");
    EXPECT_EQ(labelText(page(1, "slot_3_num")), "x1");
    EXPECT_EQ(node(page(1, "slot_4_num")), nullptr);
    EXPECT_EQ(labelText(page(5, "item_name")), "青龙偃月刀");
    EXPECT_EQ(labelText(page(5, "item_level")), STRING.text("needlevel") + ":30");
    EXPECT_EQ(labelText(page(6, "set_2")), "赤焰战甲(40" + STRING.text("equire") + ")");
    EXPECT_EQ(labelText(page(7, "hero_name")), "赵云");
    EXPECT_EQ(labelText(page(7, "hero_wuli")), STRING.text("wuli") + ":96");
    EXPECT_NE(node(page(7, "star_5")), nullptr);
    EXPECT_EQ(node(page(7, "star_6")), nullptr);
    EXPECT_EQ(labelText(page(11, "soul_level")), "Lv:3");
    // An owned hero: the runes instead, the server's name put in as it stands.
    EXPECT_EQ(node(page(13, "hero_head")), nullptr);
    // The expected text is put together by hand around the table's "%s", so the "%s" in the hero's
    // name has to survive untouched.
    const std::string had = STRING.text("you_had_get_this_hero");
    EXPECT_EQ(labelText(page(13, "hero_had")), had.substr(0, had.find("%s")) + "吕%s布" + had.substr(had.find("%s") + 2));
    EXPECT_EQ(labelText(page(13, "rune_num")), "x20");

    // The hero's head can be tapped only once its page is the one shown; the label checks above
    // read pages that are not in view.
    toPage(7);
    ASSERT_TRUE(harness->tap(page(7, "hero_head")));
    ASSERT_EQ(opened(), std::vector<std::string>{"look_hero_info"});
}

TEST_F(VipSystem, ArrowsTurnOnePageAndStopAtTheEnds) {
    open();
    // At either end the arrow still takes the tap, but the page stays where it is.
    ASSERT_TRUE(harness->tap("VipSystemLayer/page_left"));
    harness->step(0.5f);
    EXPECT_EQ(screen()->shownPage(), 1);
    toPage(14);
    ASSERT_TRUE(harness->tap("VipSystemLayer/page_right"));
    harness->step(0.5f);
    EXPECT_EQ(screen()->shownPage(), 14);
    ASSERT_TRUE(harness->tap("VipSystemLayer/page_left"));
    harness->step(0.5f);
    EXPECT_EQ(screen()->shownPage(), 13);
}

// One accepted claim: the page claimed, the player's level, and the page shown afterwards. The
// label for the following page also decides whether its button must be live.
struct Claim {
    const char* name;
    int page;
    long long level;
    int shown;
    const char* nextLabel;  // page + 1's label after; empty: none
};

class VipClaim : public VipSystem, public ::testing::WithParamInterface<Claim> {};

TEST_P(VipClaim, MovesOnAndOpensTheNextPageOnlyWhenTheLevelReachesIt) {
    const Claim& c = GetParam();
    json reply = vipReply(c.level);
    // In the reply only page 1 is claimable, so the page under test is opened here; the page after
    // it keeps status 0.
    reply["list"][std::to_string(c.page)]["status"] = 1;
    open(reply);
    claim(c.page);
    EXPECT_EQ(sentPages(), std::vector<std::string>{std::to_string(c.page)});
    EXPECT_EQ(screen()->shownPage(), c.shown);
    EXPECT_EQ(title(page(c.page, "claim")), STRING.text("already_open"));
    EXPECT_FALSE(live(page(c.page, "claim")));
    if (*c.nextLabel) {
        // The next page came with status 0, so "open" here can only be the screen's own doing
        // after the claim. With FirstBelowNext the level is 1 and page 2 stays "no_open"; with
        // FirstAtNext it is 2 and page 2 opens.
        EXPECT_EQ(title(page(c.page + 1, "claim")), STRING.text(c.nextLabel));
        EXPECT_EQ(live(page(c.page + 1, "claim")), std::string(c.nextLabel) == "open");
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, VipClaim,
                         ::testing::Values(Claim{"FirstBelowNext", 1, 1, 2, "no_open"},
                                           Claim{"FirstAtNext", 1, 2, 2, "open"},
                                           Claim{"FourAbove", 4, 9, 5, "open"},
                                           Claim{"ThirteenAtTop", 13, 14, 14, "open"},
                                           Claim{"Last", 14, 14, 14, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Refused {
    const char* name;
    int page;
    std::string reply;
    standin::Fault fault;
    const char* hint;  // empty: the transport's
    int shown;
};

class VipClaimRefused : public VipSystem, public ::testing::WithParamInterface<Refused> {};

TEST_P(VipClaimRefused, ShowsItsHintAndKeepsTheButtons) {
    const Refused& c = GetParam();
    recordEvents({"updataSilver"});
    // Level 14 reaches every page, so a level too low cannot be what keeps a button or page as it
    // was.
    json reply = vipReply(14);
    reply["list"][std::to_string(c.page)]["status"] = 1;
    open(reply);
    answer("vip", "get_gift", c.reply, c.fault);
    claim(c.page);
    if (*c.hint) {
        EXPECT_EQ(hint(), STRING.text(c.hint));
    }
    EXPECT_EQ(screen()->shownPage(), c.shown);
    // Even where the pages move on, the claimed page keeps its live "open" button: only a success
    // turns it to "already_open".
    EXPECT_EQ(title(page(c.page, "claim")), STRING.text("open"));
    EXPECT_TRUE(live(page(c.page, "claim")));
    // The "Other" case carries all_silver with its status 3; a total may be passed on only after a
    // success.
    EXPECT_TRUE(fired["updataSilver"].empty());
    EXPECT_EQ(node("HttpWaitDialog"), nullptr);
}

// -3 and -4 share a hint, but only -4 moves on: page 7 goes to 8, while 14 has nowhere to go. One
// -4 comes as text, which must count the same as the number.
INSTANTIATE_TEST_SUITE_P(
    Statuses, VipClaimRefused,
    ::testing::Values(Refused{"NoGift", 2, R"({"status":-1})", standin::Fault::None, "have_no_unreceive_gift", 2},
                      Refused{"NotReached", 2, R"({"status":-2})", standin::Fault::None, "gift_not_receive", 2},
                      Refused{"Claimed", 2, R"({"status":-3})", standin::Fault::None, "bag_had_receive", 2},
                      Refused{"ClaimedMovesOn", 7, R"({"status":-4})", standin::Fault::None, "bag_had_receive", 8},
                      Refused{"ClaimedOnTheLast", 14, R"({"status":"-4"})", standin::Fault::None, "bag_had_receive", 14},
                      Refused{"Other", 2, R"({"status":3,"all_silver":9})", standin::Fault::None, "undefined_error", 2},
                      Refused{"NotARecord", 2, R"("ok")", standin::Fault::None, "undefined_error", 2},
                      Refused{"Unreadable", 2, "", standin::Fault::NotJson, "", 2},
                      Refused{"TransportFailure", 2, "", standin::Fault::HttpError, "", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VipSystem, ResultsByKind) {
    recordEvents({"updataSilver"});
    json reply = vipReply(14);
    // Claimed in rising order because toPage() only turns forward: claim(1) leaves page 2 showing,
    // claim(7) leaves page 8, and 13 is still ahead.
    for (int n : {1, 7, 13}) reply["list"][std::to_string(n)]["status"] = 1;
    open(reply);
    server->setReply("vip", "get_gift", R"({"status":1,"all_silver":"33800","silver":10000,"jadetype":1,"jadenum":2})");
    claim(1);
    // The total is sent as text and must reach the listeners as a number.
    EXPECT_EQ(fired["updataSilver"], std::vector<json>{33800});
    EXPECT_NE(node("vip_gift_result"), nullptr);

    server->setReply("vip", "get_gift", R"({"status":1,"general":{"image":"1021","name":"赵云"}})");
    claim(7);
    auto* gained = dynamic_cast<GainHeroDialog*>(node("GainHeroDialog"));
    ASSERT_NE(gained, nullptr);
    EXPECT_EQ(gained->getLocalZOrder(), 50);
    // Taken away so that the check after page 13 can only find a dialog opened by that claim.
    gained->removeFromParent();

    server->setReply("vip", "get_gift", R"({"status":1})");
    claim(13);
    EXPECT_EQ(node("GainHeroDialog"), nullptr);
    // The last two replies carry no all_silver, so the count stays at the one event from page 1.
    EXPECT_EQ(fired["updataSilver"].size(), 1u);
}

// The tutorial's hand points at these design points, unfitted, whatever the crop.
TEST_F(VipSystem, TheTutorialsFixedPointsHitPageOnesClaimAndTheCloseOnEachDevice) {
    for (const auto& [w, h] : {std::pair{1136, 768}, std::pair{1366, 768}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        onDevice(w, h);
        // The three devices share one server and one click counter; without clearing them, the
        // second round would count the first one's claim and taps.
        server->clearRequests();
        clicks = 0;
        open();
        harness->step(0.5f);
        // A bare point and not a node path. The request for page 1 proves that it hit the claim
        // button, and the vanished screen proves the same for the close point.
        harness->tap(engine::Vec2{755, 230});
        settle();
        EXPECT_EQ(sentPages(), std::vector<std::string>{"1"});
        harness->tap(engine::Vec2{1043, 639});
        harness->step(0.5f);
        EXPECT_EQ(node("VipSystemLayer"), nullptr);
        EXPECT_EQ(clicks, 2);
    }
}

TEST_F(VipSystem, TopUpLeavesAtOnceForTheTopUpScreen) {
    open();
    ASSERT_TRUE(harness->tap("VipSystemLayer/pay_btn"));
    // No time is stepped after the tap: the screen must be gone at once, without waiting for a
    // closing animation.
    EXPECT_EQ(node("VipSystemLayer"), nullptr);
    EXPECT_EQ(opened(), std::vector<std::string>{"vippay"});
    const auto& stack = Global::guide->WinINN;
    EXPECT_EQ(std::count(stack.begin(), stack.end(), WinID::GameTopUp), 0);
}

TEST_F(VipSystem, TheAttackHintShowsOnceARunAtLevelFourPastTheSixthStage) {
    struct Case {
        int maxGk;
        int level;
        size_t hints;
    };
    // The order matters because the hint shows once a run. The first two cases miss on the stage
    // (5) and on the level (5, not 4), so the third is the first to show it. In the fourth the
    // conditions hold again, but the count stays 1: the hint from before is still in the scene,
    // and a second would make it 2.
    for (const Case& c : {Case{5, 4, 0}, Case{6, 5, 0}, Case{6, 4, 1}, Case{9, 4, 1}}) {
        Global::gkManager->MAX_GK = c.maxGk;
        record({{"level", c.level}});
        open();
        ASSERT_TRUE(harness->tap("VipSystemLayer/close"));
        harness->step(0.5f);
        size_t hints = 0;
        for (const auto& child : harness->scene()->getChildren())
            if (auto* h = dynamic_cast<AttackNandiHintDialog*>(child.get())) {
                ++hints;
                EXPECT_EQ(h->getLocalZOrder(), 300);
            }
        EXPECT_EQ(hints, c.hints) << c.maxGk << " " << c.level;
    }
}

}  // namespace
