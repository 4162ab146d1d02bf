// The drinking contest: which slot and kind a drink sends, the greyed buttons when no slot is
// open, the log's three lines, a drink's first line, and its refusals.
#include "capsule/CapsuleFixture.h"

#include "dialog/ConfirmDialog.h"
#include "engine/ui/Text.h"
#include "ui/drink/DrinkLayer.h"

namespace {

// The minute in the time text is the type, so a type 2 entry reads "12-28 19:02" and its time
// tells which entry a line came from. An empty name leaves the nickname key out altogether, which
// makes the unnamed entry some tests need.
json entry(const std::string& who, int type, int doubled) {
    json e = {{"type", type}, {"dateline", "12-28 19:0" + std::to_string(type)}, {"double_type", doubled}};
    if (!who.empty()) e["nickname"] = who;
    return e;
}

// Slot 1 goes with id 301 and slot 2 with id 302, which is how a test tells which slot a drink was
// sent for. A null log leaves the key out, as in a contest nobody has drunk in yet.
json drinkReply(json s1, json s2, json log = json()) {
    json r = {{"status", 1}, {"status1", std::move(s1)}, {"status2", std::move(s2)}, {"list", {{{"id", 301}}, {{"id", 302}}}}};
    if (!log.is_null()) r["log"] = std::move(log);
    return r;
}

class Drink : public CapsuleFixture {
protected:
    std::shared_ptr<DrinkLayer> open(json reply) { return screen = openWith<DrinkLayer>("drink", std::move(reply)); }
    // Joins a line's name and text into one string to compare. Only the name decides "<hidden>",
    // so the visibility of the text and the picture has to be checked apart.
    std::string line(int k) const {
        const std::string n = std::to_string(k);
        if (!shown("DrinkLayer/name" + n)) return "<hidden>";
        return labelText("DrinkLayer/name" + n) + "|" + labelText("DrinkLayer/text" + n);
    }
    std::shared_ptr<DrinkLayer> screen;
};

// The slot states are json so that a case can give them as a number, as text or as null. The id is
// the one both buttons must send, and is empty where no slot is open.
struct Slots {
    const char* name;
    json s1, s2;
    bool live;
    const char* id;
};

class DrinkSlots : public Drink, public ::testing::WithParamInterface<Slots> {};

TEST_P(DrinkSlots, EachButtonSendsItsKindForTheOpenSlot) {
    const Slots& c = GetParam();
    // The drink is refused so that the first tap leaves the slots as they were and the second
    // button is tried in the same state.
    server->setReply("go_drink", "index", R"({"status":-3})");
    open(drinkReply(c.s1, c.s2));
    EXPECT_EQ(shown("DrinkLayer/Image_14"), jsonToInt(c.s1) == 1);
    EXPECT_EQ(shown("DrinkLayer/Image_14_0"), jsonToInt(c.s2) == 1);
    EXPECT_EQ(live("DrinkLayer/btn1"), c.live);
    EXPECT_EQ(live("DrinkLayer/btn2"), c.live);
    // Both buttons are tapped even when they are greyed, since the check that nothing was sent
    // proves something only after a tap.
    for (const char* b : {"btn1", "btn2"}) {
        harness->tap(std::string("DrinkLayer/") + b);
        settle();
    }
    if (!c.live) {
        EXPECT_EQ(sent("go_drink", "index"), 0u);
        return;
    }
    const auto all = server->requestsFor("go_drink", "index");
    ASSERT_EQ(all.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // The parameters are read from the form, or from the query when the form is empty, so the
        // check does not depend on how the request carries them.
        const auto& f = all[i].form.empty() ? all[i].query : all[i].form;
        EXPECT_EQ(f.at("id"), c.id) << i;
        // The kind counts from 0: btn1 sends "0" and btn2 sends "1", both with the same slot id.
        EXPECT_EQ(f.at("type"), std::to_string(i)) << i;
    }
}

// With both slots open the first one is used, hence 301. Text "1" opens a slot just as the number
// does, and null states leave both closed.
INSTANTIATE_TEST_SUITE_P(Slots, DrinkSlots,
                         ::testing::Values(Slots{"BothOpen", 1, 1, true, "301"}, Slots{"SecondOnly", 0, "1", true, "302"},
                                           Slots{"FirstOnly", "1", 0, true, "301"}, Slots{"None", 0, "0", false, ""},
                                           Slots{"Refusal", json(), json(), false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Drink, ABuiltRefusalShowsItsLogWithNothingToPress) {
    open({{"status", -2}, {"log", {entry("貂蝉", 1, 0)}}});
    EXPECT_FALSE(shown("DrinkLayer/Image_14"));
    EXPECT_FALSE(shown("DrinkLayer/Image_14_0"));
    EXPECT_FALSE(live("DrinkLayer/btn1"));
    EXPECT_EQ(line(1), "貂蝉|12-28 19:01 " + STRING.text("get_drink", 1));
}

TEST_F(Drink, TheLogShowsItsFirstThreeNamedEntries) {
    // The wording follows double_type plus one, not type: 赵云 with 1 gets text 2 and 马超 with 2 gets
    // text 3. The picture follows type, so 赵云's type 2 gives drink2.png. The fourth and fifth
    // entries are there to be left out.
    open(drinkReply(1, 0, {entry("赵云", 2, 1), entry("貂蝉", 1, 0), entry("马超", 2, 2), entry("黄忠", 1, 0), entry("张飞", 1, 0)}));
    EXPECT_EQ(line(1), "赵云|12-28 19:02 " + STRING.text("get_drink", 2));
    EXPECT_EQ(line(2), "貂蝉|12-28 19:01 " + STRING.text("get_drink", 1));
    EXPECT_EQ(line(3), "马超|12-28 19:02 " + STRING.text("get_drink", 3));
    EXPECT_TRUE(frameIs("DrinkLayer/pic1", "drink2.png"));
    // Name, text and picture 5 points apart by what they measure.
    auto* name = node("DrinkLayer/name1");
    auto* text = node("DrinkLayer/text1");
    auto* pic = node("DrinkLayer/pic1");
    EXPECT_FLOAT_EQ(text->getPositionX(), name->getPositionX() + name->getContentSize().width + DrinkLayer::kGap);
    EXPECT_FLOAT_EQ(pic->getPositionX(), text->getPositionX() + text->getContentSize().width + DrinkLayer::kGap);
}

TEST_F(Drink, ShortLogsAndUnnamedEntriesHideTheirLines) {
    open(drinkReply(1, 0, {entry("赵云", 1, 0)}));
    EXPECT_NE(line(1), "<hidden>");
    EXPECT_EQ(line(2), "<hidden>");
    EXPECT_FALSE(shown("DrinkLayer/pic3"));
    // The lines are looked up by path, so the first screen has to go before a second one of the
    // same name opens.
    screen->removeFromParent();
    open(drinkReply(1, 0, {entry("赵云", 1, 0), entry("", 1, 0), entry("马超", 1, 7)}));
    EXPECT_EQ(line(2), "<hidden>");
    EXPECT_FALSE(shown("DrinkLayer/text2"));
    EXPECT_EQ(line(3), "马超|12-28 19:01") << "a kind outside the list shows the time alone";
}

TEST_F(Drink, ADrinkTakesTheFirstLineAndFiresItsTotals) {
    recordEvents({"updataPower", "updataGold"});
    // The log in this reply is a single entry, unlike the list the screen opens with. The act
    // total comes as text and must still reach its event as the number 116.
    server->setReply("go_drink", "index",
                     json({{"status", 1}, {"reward", {{"act", "116"}, {"gold", 480}}}, {"log", entry("青龙阿九", 2, 1)}}).dump());
    open(drinkReply(1, 1, {entry("赵云", 1, 0), entry("貂蝉", 1, 0), entry("马超", 1, 0)}));
    ASSERT_TRUE(harness->tap("DrinkLayer/btn2"));
    settle();
    EXPECT_EQ(hint(), STRING.text("complete_success"));
    EXPECT_EQ(fired["updataPower"], std::vector<json>{116});
    EXPECT_EQ(fired["updataGold"], std::vector<json>{480});
    EXPECT_EQ(line(1), "青龙阿九|12-28 19:02 " + STRING.text("get_drink", 2));
    EXPECT_EQ(line(2), "貂蝉|12-28 19:01 " + STRING.text("get_drink", 1));
    EXPECT_EQ(line(3), "马超|12-28 19:01 " + STRING.text("get_drink", 1));
}

TEST_F(Drink, AFirstDrinkStartsTheLog) {
    server->setReply("go_drink", "index", json({{"status", 1}, {"reward", {{"act", 116}}}, {"log", entry("青龙阿九", 1, 0)}}).dump());
    open(drinkReply(1, 0));
    EXPECT_EQ(line(1), "<hidden>");
    ASSERT_TRUE(harness->tap("DrinkLayer/btn1"));
    settle();
    EXPECT_EQ(line(1), "青龙阿九|12-28 19:01 " + STRING.text("get_drink", 1));
}

// An empty hint means that the hint is not checked for that case, not that none may appear.
struct Refused {
    const char* name;
    std::string reply;
    standin::Fault fault;
    const char* hint;
};

class DrinkRefused : public Drink, public ::testing::WithParamInterface<Refused> {};

TEST_P(DrinkRefused, ChangesNothing) {
    recordEvents({"updataPower", "updataGold"});
    answer("go_drink", "index", GetParam().reply, GetParam().fault);
    open(drinkReply(1, 0, {entry("赵云", 1, 0)}));
    // This is a copy, so it keeps the state before the tap whatever the screen does to its own
    // data afterwards.
    const json before = screen->data();
    ASSERT_TRUE(harness->tap("DrinkLayer/btn1"));
    settle();
    if (*GetParam().hint) {
        EXPECT_EQ(hint(), STRING.text(GetParam().hint));
    }
    EXPECT_EQ(screen->data(), before);
    EXPECT_TRUE(fired["updataPower"].empty());
    EXPECT_EQ(line(1), "赵云|12-28 19:01 " + STRING.text("get_drink", 1));
    // The button takes the next tap (past the buy prompt a lack of diamonds brings).
    const auto children = harness->scene()->getChildren();
    // The children are held in a copy of the scene's list, so removing a dialog does not upset the
    // loop that is walking them.
    for (const auto& child : children)
        if (dynamic_cast<ConfirmDialog*>(child.get())) child->removeFromParent();
    harness->step(1.0f / 60);
    server->clearReplies();
    server->setReply("go_drink", "index", R"({"status":-6})");
    ASSERT_TRUE(harness->tap("DrinkLayer/btn1"));
    settle();
    // Two requests in all: one from the refused tap and one from the tap after it. A button still
    // locked by the first answer would leave the count at 1, and a silent retry would raise it to
    // 3.
    EXPECT_EQ(sent("go_drink", "index"), 2u);
}

// A status outside the known ones, here 9, brings the general error text and not the server's own
// message. The two faults stand for a reply that cannot be read and for a request that fails
// outright.
INSTANTIATE_TEST_SUITE_P(
    Replies, DrinkRefused,
    ::testing::Values(Refused{"NoActivity", R"({"status":-1})", standin::Fault::None, "get_activity_info_fail"},
                      Refused{"NoDiamonds", R"({"status":-2,"msg":"x"})", standin::Fault::None, ""},
                      Refused{"Taken", R"({"status":-3})", standin::Fault::None, "bag_had_receive"},
                      Refused{"Charge", R"({"status":-4})", standin::Fault::None, "deduct_gold_fail"},
                      Refused{"Bad", R"({"status":-5})", standin::Fault::None, "parameter_error"},
                      Refused{"OutOfHours", R"({"status":-6})", standin::Fault::None, "no_time_to_get"},
                      Refused{"Other", R"({"status":9,"meg":"服务器说"})", standin::Fault::None, "undefined_error"},
                      Refused{"Unreadable", "", standin::Fault::NotJson, ""},
                      Refused{"TransportFailure", "", standin::Fault::HttpError, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The window id goes on the stack when the screen opens and must come off when it closes. The run
// after the tap gives the screen time to leave the scene.
TEST_F(Drink, TheWindowIsUpWhileTheScreenIs) {
    open(drinkReply(1, 0));
    EXPECT_EQ(winStack(), std::vector<int>{WinID::JoyWine});
    ASSERT_TRUE(harness->tap("DrinkLayer/close_btn"));
    harness->run(0.5f, 1.0f / 30);
    EXPECT_EQ(node("DrinkLayer"), nullptr);
    EXPECT_TRUE(winStack().empty());
}

}  // namespace
