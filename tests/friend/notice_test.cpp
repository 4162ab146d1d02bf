// The notice viewer as the player meets it: one notice and its buttons by kind, the walk over a
// bubble's ids, the sender link and the replay of a fight notice, a reply without a notice, and
// a next that fails and is asked again for the same id.
#include "friend/FriendFixture.h"

#include "dialog/CircleDialog.h"
#include "ui/friend_info/FriendInfoLayer.h"

namespace {

using namespace friendTest;

// The same stored reply serves as the viewer's first notice, as a queued answer to a next, and as
// the source of expected texts.
json notice(const std::string& id) { return json::parse(fixtures::read("world/message/index/id=" + id + ".json")); }

// Builds the viewer directly instead of through a key, because it takes its first reply and its
// list of ids from outside. That first notice costs no request; only a move to the next one asks
// the server.
class Notices : public FriendFixture {
protected:
    // As the HUD builds it from a bubble: the first notice's reply and the bubble's ids.
    CircleDialog* open(const json& first, const json& ids) {
        auto viewer = ui().buildScreen("", "CircleDialog", json{{"reply", first}, {"ids", ids}});
        // A viewer that was not built is passed on as null, so the test fails at its own assertion
        // and not on adding a null child.
        if (!viewer) return nullptr;
        scene()->addChild(viewer, 10);
        settle();
        return viewer_();
    }
    // Looked up by name each time, so it gives null after the viewer has closed.
    CircleDialog* viewer_() const { return dynamic_cast<CircleDialog*>(node("CircleDialog")); }
    bool button(const char* side) const { return shown(std::string("CircleDialog/") + side + "_btn"); }
    std::string labelText(const char* side) const { return label(std::string("CircleDialog/") + side + "_lbl"); }
    // An ASSERT in a helper leaves only the helper, so after a failed tap the test goes on to its
    // next check. Settling here lets the caller look at the reply's effect straight away.
    void tap(const char* side) {
        ASSERT_TRUE(harness->tap(std::string("CircleDialog/") + side + "_btn"));
        settleAll();
    }
};

// Every case has a single id, which makes its notice the last one: the right button closes, and a
// left button appears only for the fight notice.
TEST_F(Notices, OneNoticeAndItsButtonsByKind) {
    struct Case {
        const char* id;
        bool left;
        std::string leftLabel;
        bool link;
    };
    const Case cases[] = {
        {"9101", false, "", false},
        {"9701", false, "", false},
        {"9401", true, STRING.text("ID_128"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        runMainScene();
        // The ids are handed over as numbers, although the case keeps them as text for the file
        // name.
        CircleDialog* v = open(notice(c.id), json::array({std::stoll(c.id)}));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(labelText("right"), STRING.text("close"));
        EXPECT_EQ(button("left"), c.left);
        if (c.left) {
            EXPECT_EQ(labelText("left"), c.leftLabel);
        }
        EXPECT_EQ(node("CircleDialog/sender_link") != nullptr, c.link);
        // The expected message is read from the stored reply itself, so the check holds whatever
        // text the file has.
        EXPECT_EQ(label("CircleDialog/message"), jsonStr(jsonGet(notice(c.id), "list"), "message"));
        tap("right");
        EXPECT_EQ(viewer_(), nullptr);
    }
}

// Walks 9401, 9402, 9403 with the right button. It offers the next notice until the last id is
// reached and then turns into close, while the left button keeps offering the replay.
TEST_F(Notices, AFightBubbleWalksItsThreeIds) {
    CircleDialog* v = open(notice("9401"), json::array({9401, 9402, 9403}));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(labelText("left"), STRING.text("ID_128"));
    EXPECT_EQ(labelText("right"), STRING.text("ID_129"));
    EXPECT_EQ(text("CircleDialog/sender_link"), STRING.text("look", 1) + ">>【青龙】");
    screenshot("notice_kind4", "social-screens");

    // The answer has to be queued before the tap, since the tap sends the request and settles it.
    server->queueReply("message", "index", notice("9402").dump());
    tap("right");
    EXPECT_EQ(lastField("message", "index", "id"), "9402");
    // The index counts from 1 and names the notice now shown: 2 for 9402, then 3 for 9403.
    EXPECT_EQ(v->index(), 2u);
    EXPECT_EQ(labelText("right"), STRING.text("ID_129"));
    EXPECT_EQ(text("CircleDialog/sender_link"), STRING.text("look", 1) + ">>【朱雀】");

    server->queueReply("message", "index", notice("9403").dump());
    tap("right");
    EXPECT_EQ(lastField("message", "index", "id"), "9403");
    EXPECT_EQ(v->index(), 3u);
    EXPECT_EQ(labelText("left"), STRING.text("ID_128"));
    EXPECT_EQ(labelText("right"), STRING.text("close"));

    // The replay of the shown notice; the viewer stays.
    tap("left");
    // The replay asks for the notice on show, 9403, and not for the 9401 the bubble began with.
    EXPECT_EQ(lastField("message", "report_detail", "id"), "9403");
}

// The right button is taken by next while ids remain, so this kind puts close on the left, where
// notice 9101 alone has no button.
TEST_F(Notices, AVipNoticeBeforeTheLastOffersCloseAndNext) {
    json vip = notice("9101");
    vip["list"]["type"] = "2";
    // Here the ids come as an object with numbered keys instead of an array; its two entries must
    // count as two notices for next to be offered.
    ASSERT_NE(open(vip, json{{"1", 1}, {"2", 2}}), nullptr);
    EXPECT_TRUE(button("left"));
    EXPECT_EQ(labelText("left"), STRING.text("close"));
    EXPECT_EQ(labelText("right"), STRING.text("ID_129"));
    tap("left");
    EXPECT_EQ(viewer_(), nullptr);
}

// The card opens on top of the viewer, and closing it must bring the player back to the same
// notice.
TEST_F(Notices, TheSenderLinkOpensTheCardOverTheViewer) {
    ASSERT_NE(open(notice("9401"), json::array({9401})), nullptr);
    ASSERT_TRUE(harness->tap("CircleDialog/sender_link"));
    settleAll();
    harness->run(0.4f);
    EXPECT_EQ(lastField("information", "index", "uid"), "50002");
    engine::Node* card = node("FriendInfoLayer");
    ASSERT_NE(card, nullptr);
    // Over it: as high and added later.
    size_t cardAt = 0, viewerAt = 0, i = 0;
    for (const auto& c : scene()->getChildren()) {
        if (c.get() == card) cardAt = i;
        if (c.get() == viewer_()) viewerAt = i;
        ++i;
    }
    EXPECT_GE(card->getLocalZOrder(), viewer_()->getLocalZOrder());
    EXPECT_GT(cardAt, viewerAt);
    ASSERT_TRUE(harness->tap("FriendInfoLayer/close"));
    harness->run(0.4f);
    EXPECT_EQ(node("FriendInfoLayer"), nullptr);
    ASSERT_NE(viewer_(), nullptr);
    EXPECT_EQ(labelText("right"), STRING.text("close"));
}

// A reply with no notice in it is not a failure: the message is empty, but the ids still drive the
// buttons. From 7 the next asks for 8, and even a bare "[]" moves the index to 2 and turns the
// button into close.
TEST_F(Notices, AReplyWithoutANoticeShowsAnEmptyOneThatStillWorks) {
    CircleDialog* v = open(json{{"status", 0}}, json::array({7, 8}));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(label("CircleDialog/message"), "");
    EXPECT_EQ(labelText("right"), STRING.text("ID_129"));
    server->queueReply("message", "index", "[]");
    tap("right");
    EXPECT_EQ(lastField("message", "index", "id"), "8");
    EXPECT_EQ(v->index(), 2u);
    EXPECT_EQ(labelText("right"), STRING.text("close"));
    tap("right");
    EXPECT_EQ(viewer_(), nullptr);
}

// In contrast to an empty reply, a failed request must not move the walk. The index, the sender
// and the buttons stay on 9401, so the next tap asks for 9402 again.
TEST_F(Notices, AFailedNextIsAskedAgainForTheSameId) {
    CircleDialog* v = open(notice("9401"), json::array({9401, 9402, 9403}));
    ASSERT_NE(v, nullptr);
    for (standin::Fault fault : {standin::Fault::HttpError, standin::Fault::NotJson}) {
        SCOPED_TRACE(int(fault));
        server->setFault("message", "index", {fault, 500});
        tap("right");
        EXPECT_EQ(v->index(), 1u);
        EXPECT_EQ(text("CircleDialog/sender_link"), STRING.text("look", 1) + ">>【青龙】");
        EXPECT_EQ(labelText("right"), STRING.text("ID_129"));
    }
    // An empty fault lifts the failure, which lets the queued notice through.
    server->setFault("message", "index", {});
    server->queueReply("message", "index", notice("9402").dump());
    tap("right");
    const auto asked = server->requestsFor("message", "index");
    // Two failed requests and the good one; the first notice was handed in and adds none. Had a
    // failure advanced the index, one of them would carry 9403.
    ASSERT_EQ(asked.size(), 3u);
    for (const auto& r : asked) EXPECT_EQ(field(r, "id"), "9402");
    EXPECT_EQ(v->index(), 2u);
}

}  // namespace
