// The red packets as the player meets them, on the virtual clock: the countdown of the shown
// packet and of those not shown, the time-line rule, the arrows, the swipe band and distance,
// each reply of an open, one request at a time, and no tick once the screen is gone.
#include "friend/FriendFixture.h"

#include "engine/ui/PageView.h"
#include "ui/redpacket/RedPacketLayer.h"

namespace {

using namespace friendTest;

// Makes a list reply with one packet per time. The times are JSON values, so a test can pass 75 or
// "75".
json packets(std::initializer_list<json> times) {
    json list = json::array();
    int id = 1;
    // Braced lists are evaluated left to right, so the id is taken before the counter moves on:
    // the first packet is 81 with the giver 给者1, the second 82 with 给者2.
    for (const json& t : times) list.push_back({{"id", 80 + id}, {"nickname", "给者" + std::to_string(id++)}, {"gold", 100}, {"time", t}});
    return {{"status", 1}, {"list", list}};
}

// Drives the screen by node paths and by raw touches. Packets count from 1 in the paths, as they
// do in selected() and timeOf().
class RedPackets : public FriendFixture {
protected:
    RedPacketLayer* open(std::optional<json> list = std::nullopt) {
        if (list) reply("redpacket", "index", *list);
        ui().openui("redpacket");
        settle(2);
        return screen();
    }
    RedPacketLayer* screen() const { return dynamic_cast<RedPacketLayer*>(node("RedPacketLayer")); }
    std::string timeLine() const { return text("RedPacketLayer/time_lbl"); }
    // Down, halfway and up fall in separate frames, so the screen sees a drag and not a jump from
    // one point to the other.
    void swipe(Vec2 from, Vec2 to) {
        harness->touchDown(from);
        harness->step(1.0f / 60);
        harness->touchMove((from + to) * 0.5f);
        harness->step(1.0f / 60);
        harness->touchUp(to);
        settle();
    }
    // A plain valid swipe for the tests that are not about the gesture: 100 points up, in the
    // middle of the band.
    void swipeUp() { swipe({568, 300}, {568, 400}); }
    std::string packet(int k) const { return "RedPacketLayer/packet_" + std::to_string(k) + "/packet"; }
    std::string finger(int k) const { return "RedPacketLayer/packet_" + std::to_string(k) + "/finger"; }
};

// Follows two packets on the virtual clock: the one on show and one that is first seen only after
// some seconds have passed.
TEST_F(RedPackets, OpensAtTwentyWithItsTagAndCountsDown) {
    RedPacketLayer* r = open(packets({75, 100}));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getTag(), RedPacketLayer::kTag);
    EXPECT_EQ(r->getLocalZOrder(), RedPacketLayer::kZ);
    EXPECT_EQ(text("RedPacketLayer/giver_lbl"), "给者1");
    EXPECT_EQ(timeLine(), "00:01:15");
    EXPECT_TRUE(shown("RedPacketLayer/left_arrow"));
    EXPECT_FALSE(shown("RedPacketLayer/bg"));
    // One second on the clock takes one off the time: 75 becomes 74, shown as 00:01:14.
    harness->run(1.0f);
    EXPECT_EQ(timeLine(), "00:01:14");
    screenshot("redpacket", "social-screens");
    // The packet not shown counts down too.
    harness->run(9.0f);
    auto* view = dynamic_cast<engine::ui::PageView*>(node("RedPacketLayer/page_view"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(harness->tap("RedPacketLayer/right_arrow"));
    // Lets the page turn finish. Together with the half second further down, eleven seconds have
    // passed since the opening, so the second packet is at 100 - 11 = 89, or 00:01:29.
    harness->run(0.5f);
    EXPECT_EQ(r->selected(), 2u);
    EXPECT_EQ(text("RedPacketLayer/giver_lbl"), "给者2");
    harness->run(0.5f);
    EXPECT_EQ(r->timeOf(2), 89);
    EXPECT_EQ(timeLine(), "00:01:29");
}

// The line depends on the time left: above zero it is a clock, from 0 down to -20 the packet can
// be robbed, and from -21 it is gone.
TEST_F(RedPackets, TheTimeLineAtOpeningAndOnePacketHasNoArrows) {
    struct Case {
        json time;
        std::string line;
    };
    // The cases sit on both sides of the limit at -20, and the text ones show that a time sent as
    // a string is read as a number.
    const Case cases[] = {
        {0, STRING.text("rob_redpacket")},   {-20, STRING.text("rob_redpacket")}, {-21, STRING.text("redpacket_null")},
        {"75", "00:01:15"},                  {"-21", STRING.text("redpacket_null")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time.dump());
        runMainScene();
        ASSERT_NE(open(packets({c.time})), nullptr);
        EXPECT_EQ(timeLine(), c.line);
        EXPECT_FALSE(shown("RedPacketLayer/left_arrow"));
        EXPECT_FALSE(shown("RedPacketLayer/right_arrow"));
    }
    // Twenty seconds robbable, then gone.
    runMainScene();
    ASSERT_NE(open(packets({1})), nullptr);
    // The time reaches 0 here, -20 after the next twenty seconds, which still counts as robbable,
    // and -21 one second later.
    harness->run(1.0f);
    EXPECT_EQ(timeLine(), STRING.text("rob_redpacket"));
    harness->run(20.0f);
    EXPECT_EQ(timeLine(), STRING.text("rob_redpacket"));
    harness->run(1.0f);
    EXPECT_EQ(timeLine(), STRING.text("redpacket_null"));
}

// A request needs more than 60 points of vertical travel, up or down, with both ends of the swipe
// inside a band of x.
TEST_F(RedPackets, OnlyASwipeInsideTheBandAndLongerThanSixtyPointsSends) {
    struct Case {
        const char* what;
        Vec2 from, to;
        bool sends;
    };
    // Exactly 60 sends nothing and 61 does, in both directions. The last two travel 100 points up,
    // far enough, and fail only because one end lies on the edge of the band, 328 at the start or
    // 808 at the end.
    const Case cases[] = {
        {"60 up", {568, 300}, {568, 360}, false},      {"61 up", {568, 300}, {568, 361}, true},
        {"60 down", {568, 400}, {568, 340}, false},    {"61 down", {568, 400}, {568, 339}, true},
        {"from x 328", {328, 300}, {560, 400}, false}, {"to x 808", {560, 300}, {808, 400}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        afresh();
        ASSERT_NE(open(packets({75})), nullptr);
        swipe(c.from, c.to);
        settleAll();
        EXPECT_EQ(sent("redpacket", "action"), c.sends ? 1u : 0u);
        if (c.sends) {
            // 81 is the id of the first packet in the list, not its position.
            EXPECT_EQ(lastField("redpacket", "action", "rid"), "81");
        }
    }
}

// Plays each reply to one swipe and checks the hint, whether the screen stays, the picture of the
// packet, the gold event and the member request.
TEST_F(RedPackets, EachReplyOfAnOpen) {
    struct Case {
        const char* what;
        json reply;
        std::string hint;  // "" none
        bool stays, open, member;
        json gold;
    };
    // Statuses -1 and -3 close the screen and ask for member/index. Status -2 is the only one that
    // leaves the packet shut and ready for another swipe; the rest, even an unreadable reply,
    // leave it open.
    const Case cases[] = {
        {"robbed", {{"status", 1}, {"all_gold", 1288}, {"gold", "88"}}, "", true, true, false, 1288},
        {"gone", {{"status", -1}}, "redpacket_null", false, true, true, nullptr},
        {"not yet", {{"status", -2}}, "no_start", true, false, false, nullptr},
        {"gone too", {{"status", -3}}, "redpacket_null", false, true, true, nullptr},
        {"had one", {{"status", -4}}, "all_redpacket", true, true, false, nullptr},
        {"bad", {{"status", -5}}, "parameter_error", true, true, false, nullptr},
        {"other", {{"status", 9}}, "", true, true, false, nullptr},
        {"unreadable", "what", "", true, true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        afresh({"updataGold"});
        ASSERT_NE(open(packets({75})), nullptr);
        reply("redpacket", "action", c.reply);
        swipeUp();
        settleAll();
        if (!c.hint.empty()) {
            EXPECT_EQ(lastHint(), STRING.text(c.hint));
        } else if (c.what == std::string("robbed")) {
            // This hint is filled with the amount won, 88 from "gold", while the event below
            // carries the whole balance, 1288 from "all_gold".
            EXPECT_EQ(lastHint(), StringTable::fill(STRING.text("get_redpacket"), {"88"}));
        }
        EXPECT_EQ(screen() != nullptr, c.stays);
        EXPECT_EQ(sent("member", "index"), c.member ? 1u : 0u);
        if (c.gold.is_null()) {
            EXPECT_TRUE(fired["updataGold"].empty());
        } else {
            EXPECT_EQ(fired["updataGold"], std::vector<json>{c.gold});
        }
        // With the screen gone there is no packet left to look at.
        if (!c.stays) continue;
        // The picture is checked only after the opening has had time to play out.
        harness->run(0.35f);
        EXPECT_TRUE(showsFrame(packet(1), c.open ? "hongbao2.png" : "hongbao1.png"));
        // The finger invites a swipe, so it shows just as long as the packet is shut.
        EXPECT_EQ(shown(finger(1)), !c.open);
        server->clearReplies();
    }
}

// The stalled reply keeps the first request pending, so the second swipe falls while the screen is
// still waiting and must not send another.
TEST_F(RedPackets, ASecondSwipeWaitsForTheFirstReply) {
    ASSERT_NE(open(packets({0})), nullptr);
    server->setFault("redpacket", "action", {standin::Fault::Stall});
    swipeUp();
    swipeUp();
    EXPECT_EQ(sent("redpacket", "action"), 1u);
    server->setFault("redpacket", "action", {});
}

// With no packet there is nothing to select: the swipe must find no id to send, and the second
// that follows lets a tick run over the empty list.
TEST_F(RedPackets, AnEmptyListShowsNoPacketAndSwipesSendNothing) {
    RedPacketLayer* r = open(json{{"status", 1}, {"list", json::array()}});
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(timeLine(), "");
    EXPECT_FALSE(shown("RedPacketLayer/giver_lbl"));
    swipeUp();
    harness->run(1.0f);
    EXPECT_EQ(sent("redpacket", "action"), 0u);
}

// Reads the layer's time after it has left the scene, to show that nothing counts it down any
// more.
TEST_F(RedPackets, ClosingStopsTheTick) {
    RedPacketLayer* r = open(packets({75}));
    ASSERT_NE(r, nullptr);
    // This reference keeps the closed layer alive. Without it the scene would drop the last owner
    // and the reads through r below would touch freed memory.
    std::shared_ptr<engine::Node> held;
    for (const auto& c : scene()->getChildren())
        if (c.get() == r) held = c;
    ASSERT_TRUE(harness->tap("RedPacketLayer/close_btn"));
    harness->run(0.3f);
    EXPECT_EQ(screen(), nullptr);
    // Taken after the close has finished, so the three seconds that follow must leave it
    // unchanged.
    const long long left = r->timeOf(1);
    harness->run(3.0f);
    EXPECT_EQ(r->timeOf(1), left);
    // A later opening builds a new one with its own tick.
    RedPacketLayer* again = open(packets({75}));
    ASSERT_NE(again, nullptr);
    // The old layer is still held, so its address cannot be reused and differing pointers do prove
    // a new object.
    EXPECT_NE(again, r);
    harness->run(1.0f);
    // One second takes exactly one off, from 75 to 74.
    EXPECT_EQ(timeLine(), "00:01:14");
}

}  // namespace
