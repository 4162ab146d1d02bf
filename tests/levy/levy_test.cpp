// The levy screen: what a levy and a forced levy fire, in order, for each kind of opening and
// reply; the levy button's rest on the virtual clock; the refusals; the count label; the rules page.
#include "levy/LevyFixture.h"

#include "engine/director/Director.h"
#include "manager/UIManager.h"
#include "ui/zhengshou/ZhengShouLayer.h"

namespace {

// A treasure-map piece as the server sends it, with its type as text; the type picks the part name
// that follows the piece's name in the toast.
const char* const kPiece = R"({"name":"泰坦之眼","type":"2","quality":3})";

// The map is spliced in as raw JSON, and "{}" means that no piece was found. The new count comes
// as text, "4", but has to be passed on as a number.
std::string levyReply(const std::string& map) {
    return R"({"status":1,"silver":5200,"all_silver":6200,"addition":130,"levytimes":"4","treasuremap":)" + map + "}";
}
// A forced levy has no levytimes, since it does not use up the count. It brings the gold left,
// 480, and the price of the next one, 40.
std::string forcedReply(const std::string& map) {
    return R"({"status":1,"silver":4000,"all_silver":5000,"addition":100,"all_gold":480,"gold":40,"treasuremap":)" +
           map + "}";
}

class Levy : public LevyFixture {
protected:
    // Puts the reply in the cache and adds the screen directly, without the router or an index
    // request. The defaults, 3 levies and a price of 20, are what the refusals below must leave
    // untouched.
    void open(std::weak_ptr<engine::Node> parent = {}, const char* cached = R"({"status":1,"times":3,"gold":20})") {
        cache("zhengshou", cached);
        add(ZhengShouLayer::create(parent));
    }
    void tap(const char* button) {
        ASSERT_TRUE(harness->tap(std::string("ZhengShouLayer/") + button));
        settle();
    }
    // Stands in for the ranking as parent. The screen is given only a weak pointer, so the fixture
    // has to own the node or it would be gone before the levy.
    std::shared_ptr<engine::Node> ranking = engine::Node::create();
};

// The parent decides whether levylist_update is fired, and the task type whether the levy counts
// for the daily task.
struct Case {
    const char* name;
    bool parent;
    bool forced;
    int taskType;
    bool piece;
    std::vector<std::string> events;
};

class LevyOrder : public Levy, public ::testing::WithParamInterface<Case> {};

// The events are compared as one list, so a missing, extra or misplaced one fails. The daily task
// comes first, then the ranking if there is one, then silver, and last the gold or the levy count.
TEST_P(LevyOrder, FiresInThePartsOrder) {
    const Case& c = GetParam();
    (*gameData.HERO_INFO)["daily_task"]["type"] = c.taskType;
    recordOrder({"updataDailyTask", "levylist_update", "updataSilver", "updataGold", "updataLevy"});
    const std::string map = c.piece ? kPiece : "{}";
    server->setReply("zhengshou", c.forced ? "impress" : "impose", c.forced ? forcedReply(map) : levyReply(map));
    open(c.parent ? std::weak_ptr<engine::Node>(ranking) : std::weak_ptr<engine::Node>{});
    tap(c.forced ? "qiangzheng" : "zhengshou");

    EXPECT_EQ(order, c.events);
    // The plan goes from 4 to 5 and the type is left out of what is passed on.
    if (!fired["updataDailyTask"].empty())
        EXPECT_EQ(fired["updataDailyTask"][0], (json{{"status", 2}, {"plan", 5}, {"value", 5}, {"name", "征收银币"}}));
    // The ranking gets the reply's addition: 130 for a levy, 100 for a forced one.
    if (!fired["levylist_update"].empty()) EXPECT_EQ(fired["levylist_update"][0], 130 - (c.forced ? 30 : 0));
    if (!fired["updataLevy"].empty()) EXPECT_EQ(fired["updataLevy"][0], 4);
    // A levy moves the count to 4 and keeps the price of 20; a forced one keeps the count at 3 and
    // moves the price to 40.
    EXPECT_EQ(labelText("ZhengShouLayer/times"), c.forced ? "3/50" : "4/50");
    EXPECT_EQ(labelText("ZhengShouLayer/gold"), c.forced ? "40" : "20");

    // The banner, then the piece in its colour and the map's banner.
    const std::string amount = c.forced ? "4000" : "5200";
    // The last, empty entry is the map's banner, a picture without a label. Without a piece the
    // silver amount is the only toast.
    const std::vector<std::string> expected =
        c.piece ? std::vector<std::string>{amount, "泰坦之眼" + STRING.text("part", 2), ""} : std::vector<std::string>{amount};
    EXPECT_EQ(toasts(), expected);
    EXPECT_NE(harness->find("silver_shower"), nullptr);
}

// Only task type 2 counts levies; types 3 and 4 drop updataDailyTask and leave the other events in
// their order.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevyOrder,
    ::testing::Values(
        Case{"LevyFromTheHud", false, false, 2, true, {"updataDailyTask", "updataSilver", "updataLevy"}},
        Case{"LevyFromTheRanking", true, false, 2, false,
             {"updataDailyTask", "levylist_update", "updataSilver", "updataLevy"}},
        Case{"ForcedFromTheRanking", true, true, 2, true,
             {"updataDailyTask", "levylist_update", "updataSilver", "updataGold"}},
        Case{"ForcedFromTheHud", false, true, 2, false, {"updataDailyTask", "updataSilver", "updataGold"}},
        Case{"LevyWithAnotherTask", false, false, 3, false, {"updataSilver", "updataLevy"}},
        Case{"ForcedWithAnotherTask", true, true, 4, false, {"levylist_update", "updataSilver", "updataGold"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The task has the right type but status 1 instead of 2. Only the task's event is recorded, so the
// empty list says nothing about the others.
TEST_F(Levy, ATaskNotRunningIsNotCounted) {
    (*gameData.HERO_INFO)["daily_task"]["status"] = 1;
    recordOrder({"updataDailyTask"});
    server->setReply("zhengshou", "impose", levyReply("{}"));
    open();
    tap("zhengshou");
    EXPECT_TRUE(order.empty());
}

TEST_F(Levy, TheButtonStaysOffUntilThreeTenthsOfASecondAfterTheReply) {
    server->setReply("zhengshou", "impose", levyReply("{}"));
    open();
    ASSERT_TRUE(harness->tap("ZhengShouLayer/zhengshou"));
    EXPECT_FALSE(touchable("ZhengShouLayer/zhengshou")) << "off while the request runs";
    // The result is not checked, because a tap on a button that is off is expected to do nothing;
    // the request count below is the proof.
    harness->tap("ZhengShouLayer/zhengshou");
    settle();
    EXPECT_EQ(server->requestsFor("zhengshou", "impose").size(), 1u);
    EXPECT_FALSE(touchable("ZhengShouLayer/zhengshou"));
    harness->run(0.2f, 0.05f);
    harness->tap("ZhengShouLayer/zhengshou");
    settle();
    EXPECT_EQ(server->requestsFor("zhengshou", "impose").size(), 1u) << "still resting 0.2 s after the reply";
    // 0.2 + 0.15 = 0.35 s of run time, just past the rest of 0.3 s. The next tap has to reach the
    // server again.
    harness->run(0.15f, 0.05f);
    EXPECT_TRUE(touchable("ZhengShouLayer/zhengshou"));
    tap("zhengshou");
    EXPECT_EQ(server->requestsFor("zhengshou", "impose").size(), 2u);
}

// Any readable reply starts the rest, even a refusal. A failed transport or unreadable reply does
// not, so the second round of the loop can tap without waiting.
TEST_F(Levy, ARefusalAlsoRestsTheButtonAndATransportFailureFreesItAtOnce) {
    server->setReply("zhengshou", "impose", R"({"status":-3})");
    open();
    tap("zhengshou");
    EXPECT_FALSE(touchable("ZhengShouLayer/zhengshou"));
    harness->run(0.35f, 0.05f);
    EXPECT_TRUE(touchable("ZhengShouLayer/zhengshou"));

    for (standin::Fault fault : {standin::Fault::HttpError, standin::Fault::NotJson}) {
        answer("zhengshou", "impose", "", fault);
        tap("zhengshou");
        EXPECT_TRUE(touchable("ZhengShouLayer/zhengshou")) << static_cast<int>(fault);
    }
}

// What one refused levy sends back and the hint it should show; an empty hint leaves the toast
// unchecked.
struct Refused {
    const char* name;
    bool forced;
    std::string reply;
    standin::Fault fault;
    const char* hint;  // empty: the transport's own
};

class LevyRefused : public Levy, public ::testing::WithParamInterface<Refused> {};

TEST_P(LevyRefused, ChangesNothing) {
    const Refused& c = GetParam();
    recordOrder({"updataDailyTask", "levylist_update", "updataSilver", "updataGold", "updataLevy"});
    answer("zhengshou", c.forced ? "impress" : "impose", c.reply, c.fault);
    // Opened with a parent, so that a ranking event fired by mistake would be caught too.
    open(ranking);
    tap(c.forced ? "qiangzheng" : "zhengshou");
    EXPECT_TRUE(order.empty());
    if (*c.hint) EXPECT_EQ(hint(), STRING.text(c.hint));
    EXPECT_EQ(labelText("ZhengShouLayer/times"), "3/50");
    EXPECT_EQ(labelText("ZhengShouLayer/gold"), "20");
    EXPECT_EQ(harness->find("silver_shower"), nullptr);
}

// Two replies carry tempting values, levytimes 9 and gold 99, which must not reach the labels
// under a failing status. Statuses are read as numbers even when sent as text, and a reply that is
// a list counts as an undefined error.
INSTANTIATE_TEST_SUITE_P(
    Replies, LevyRefused,
    ::testing::Values(Refused{"LevyOut", false, R"({"status":-1})", standin::Fault::None, "zhengshou_out"},
                      Refused{"LevyFailed", false, R"({"status":"-2"})", standin::Fault::None, "zhengshou_fail1"},
                      Refused{"LevyTooQuick", false, R"({"status":-3})", standin::Fault::None, "do_quick"},
                      Refused{"LevyOther", false, R"({"status":7,"levytimes":9})", standin::Fault::None, "undefined_error"},
                      Refused{"LevyNotARecord", false, R"([1,2])", standin::Fault::None, "undefined_error"},
                      Refused{"LevyUnreadable", false, "", standin::Fault::NotJson, ""},
                      Refused{"LevyTransport", false, "", standin::Fault::HttpError, ""},
                      Refused{"ForcedNoGold", true, R"({"status":-1})", standin::Fault::None, ""},
                      Refused{"ForcedTooQuick", true, R"({"status":-3})", standin::Fault::None, "do_quick"},
                      Refused{"ForcedOther", true, R"({"status":-2,"gold":99})", standin::Fault::None, "undefined_error"},
                      Refused{"ForcedTransport", true, "", standin::Fault::HttpError, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The count may come as a number or as text. The third case is a quoted "12", whose quotes are cut
// off before the label is compared with 12/50.
TEST_F(Levy, TheCountIsShownOutOfFifty) {
    for (const char* times : {"0", "50", "\"12\""}) {
        open({}, (std::string(R"({"status":1,"gold":20,"times":)") + times + "}").c_str());
        std::string shown = times;
        if (shown.front() == '"') shown = shown.substr(1, shown.size() - 2);
        EXPECT_EQ(labelText("ZhengShouLayer/times"), shown + "/50");
        node("ZhengShouLayer")->removeFromParent();
    }
}

// The rules page lies over the levy screen and its close button removes that page alone. No
// request is made: the levy came from the cache and the rules need no data.
TEST_F(Levy, TheRulesPageClosesAloneOverTheLevy) {
    router->live = true;
    open();
    ASSERT_TRUE(harness->tap("ZhengShouLayer/wanfajieshao"));
    harness->run(0.5f, 0.05f);
    ASSERT_NE(node("ZhenShouWanFaLayer"), nullptr);
    ASSERT_TRUE(harness->tap("ZhenShouWanFaLayer/rules_close"));
    harness->run(0.5f, 0.05f);
    EXPECT_EQ(node("ZhenShouWanFaLayer"), nullptr);
    EXPECT_NE(node("ZhengShouLayer"), nullptr);
    EXPECT_EQ(server->requestCount(), 0u);
}

// The level is text here and must be compared as a number. A single index request for two attempts
// shows that level 23 is turned away before anything is fetched.
TEST_F(Levy, TheRouterOpensTheLevyFromLevel24WithTheRankingAsParent) {
    router->live = true;
    server->setReply("zhengshou", "index", R"({"status":1,"times":7,"gold":20})");
    server->setReply("zhengshou", "impose", levyReply("{}"));
    recordOrder({"levylist_update"});
    for (const char* level : {"23", "24"}) {
        (*gameData.HERO_INFO)["level"] = level;
        Global::uiMgr->openui("fu_59", ranking);
        settle();
    }
    EXPECT_EQ(server->requestsFor("zhengshou", "index").size(), 1u);
    ASSERT_NE(node("ZhengShouLayer"), nullptr);
    EXPECT_EQ(labelText("ZhengShouLayer/times"), "7/50");
    // The event proves that the router handed the ranking on as parent, since a levy without one
    // does not fire it.
    tap("zhengshou");
    EXPECT_EQ(order, std::vector<std::string>{"levylist_update"});
}

}  // namespace
