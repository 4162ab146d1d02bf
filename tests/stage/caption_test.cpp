// The comment stream on the virtual clock with a fixed seed: seven lines at once in their
// lanes, z-order by size, the share of common lines, the own comment's cycle and its store,
// the switch for the session, and the two buttons on the stage info.
#include <set>

#include "StageFixture.h"
#include "commonData/CaptionInfo.h"
#include "dialog/GKInfoDialog.h"
#include "engine/scene/Label.h"
#include "engine/ui/EditBox.h"
#include "menu/CaptionInputDialog.h"
#include "menu/CaptionLayer.h"

namespace {

// The id sits inside the info record while the star count is a field of the reply itself. The id
// picks the stream's lines and its store key; the star count decides whether the write button
// exists.
json stage(long long id, long long star) {
    json s = json::parse(fixtures::read("stage/stage_info_starred.json"));
    s["info"]["id"] = id;
    s["star"] = star;
    return s;
}

}  // namespace

class Captions : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // Set before a test creates its first stream, so the lanes' delays, speeds and picks come
        // out the same on each run.
        CaptionLayer::setSeed(20261229);
    }
    void TearDown() override {
        // The seed is static and would outlive the test, so it is cleared for whatever runs next
        // in the process.
        CaptionLayer::setSeed(std::nullopt);
        StageFixture::TearDown();
    }
    // Collects direct children by name, in child order. The callers rely on that order: at(0) is
    // the oldest label of a name and back() the newest. A null stream gives an empty list, so a
    // missing stream shows up as a failed count and not as a crash.
    std::vector<engine::Label*> labels(const engine::Node* stream, const std::string& name) const {
        std::vector<engine::Label*> out;
        if (!stream) return out;
        for (const auto& c : stream->getChildren())
            if (c->getName() == name)
                if (auto* l = dynamic_cast<engine::Label*>(c.get())) out.push_back(l);
        return out;
    }
    // Null means either no dialog or a dialog whose stream is switched off. The pointer does not
    // own the layer and is good just as long as the dialog keeps it as a child.
    CaptionLayer* streamOn(const engine::Node* dialog) const {
        return dialog ? dynamic_cast<CaptionLayer*>(dialog->getChildByName("CaptionLayer").get()) : nullptr;
    }
    std::shared_ptr<GKInfoDialog> openInfo(long long id = 3, long long star = 2) {
        auto d = GKInfoDialog::create(stage(id, star));
        add(d);
        return d;
    }
    // Steps until the own comment starts a new pass; the clock when it did, or -1.
    double nextOwnPass(CaptionLayer* stream, float limit) {
        // A pass is recognised by the label's address, not its text, because the next pass usually
        // carries the same comment. A stream without an own label yet counts its first one as a
        // new pass.
        const engine::Label* now = labels(stream, "caption_own").empty() ? nullptr : labels(stream, "caption_own").back();
        // The limit is in seconds of the harness clock, counted from the call, so a comment that
        // never returns ends the loop with -1 and does not hang it.
        const double end = harness->clock() + limit;
        while (harness->clock() < end) {
            // Steps of 0.03 s mean the pass is noticed up to one step late; the callers allow 0.1
            // s on both sides for that.
            harness->step(0.03f);
            auto own = labels(stream, "caption_own");
            // Between two passes the list may be empty. That is the pause and not a new pass,
            // hence the test before back().
            if (!own.empty() && own.back() != now) return harness->clock();
        }
        return -1;
    }
};

// The frame that add() steps is enough for all seven lanes to have sent their first line, and the
// anchor at the left middle makes x the line's leading edge.
TEST_F(Captions, SevenLinesEnterTogetherOneInEachLaneWithTheirSizeAsZ) {
    auto stream = CaptionLayer::create(3);
    add(stream, 1);
    const auto lines = labels(stream.get(), "caption_line");
    ASSERT_EQ(lines.size(), 7u);
    std::set<float> lanes;
    for (auto* l : lines) {
        // The set merges equal heights, so two lines sharing a lane would leave fewer than seven
        // entries and fail the comparison with 409 to 709 in steps of 50.
        lanes.insert(l->getPositionY());
        EXPECT_EQ(l->getLocalZOrder(), static_cast<int>(l->getFontSize()));
        EXPECT_NEAR(l->getPositionX(), 1136, 3);  // one frame in at 100 to 150 points a second
        EXPECT_EQ(l->getAnchorPoint(), engine::Vec2(0, 0.5f));
    }
    EXPECT_EQ(lanes, (std::set<float>{409, 459, 509, 559, 609, 659, 709}));
    // The own label exists even with nothing stored, and its z of 0 puts it below the common
    // lines, whose z is their font size.
    const auto own = labels(stream.get(), "caption_own");
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0]->getLocalZOrder(), 0);
}

TEST_F(Captions, EachLaneSendsItsNextLineFourToEightSecondsLater) {
    auto stream = CaptionLayer::create(3);
    add(stream, 1);
    // Together with the frame from add() this is about 3.92 s, just short of the earliest second
    // line at 4 s, so the count must still be seven.
    harness->run(3.9f, 0.03f);
    EXPECT_EQ(labels(stream.get(), "caption_line").size(), 7u);
    // Brings the clock to about 8.07 s, just past the latest possible start of a second line.
    harness->run(4.15f, 0.03f);
    // By 8 s every lane has started its second line: the first ones, at 100 to 150 points a
    // second, are left of x 340 by now, a line started after 4 s right of x 530.
    std::set<float> renewed;
    // The threshold of 500 falls in the gap between the two groups, and collecting heights counts
    // a lane once however many of its lines are on screen.
    for (auto* l : labels(stream.get(), "caption_line"))
        if (l->getPositionX() > 500) renewed.insert(l->getPositionY());
    EXPECT_EQ(renewed.size(), 7u);
}

TEST_F(Captions, AStageWithItsOwnLinesDrawsAboutSixtyNineInAHundredCommonOnes) {
    auto stream = CaptionLayer::create(1);
    add(stream, 1);
    std::set<std::string> common;
    for (const CaptionLine& l : CaptionInfo().COMMON) common.insert(l.meg);
    const auto* own = CaptionInfo().special(1);
    ASSERT_TRUE(own);
    std::set<std::string> special;
    for (const CaptionLine& l : *own) special.insert(l.meg);
    // The lines sent by the opening frame would be counted with the draws, so they go first.
    stream->removeAllChildren();
    constexpr int kDraws = 3000;
    // Draws directly, without moving the clock: no line can leave the screen and the labels add up
    // to exactly the draws. 1 + i % 7 walks lanes 1 to 7 in turn.
    for (int i = 0; i < kDraws; ++i) stream->getMegLabel(1 + i % 7);
    int fromCommon = 0, fromSpecial = 0;
    bool sawOwnStyle = false;
    for (auto* l : labels(stream.get(), "caption_line")) {
        if (common.count(l->getString())) ++fromCommon;
        if (special.count(l->getString())) ++fromSpecial;
        // The first special line serves as the sample for a line that brings its own look. Its z
        // of 35 follows from its font size, as for the other lines.
        if (l->getString() == own->front().meg) {
            // The line's own size and colour.
            sawOwnStyle = true;
            EXPECT_EQ(l->getTextColor(), engine::Color4B(0, 255, 0, 255));
            EXPECT_EQ(l->getLocalZOrder(), 35);
        }
    }
    // Holds if each label's text is in exactly one of the two lists. A text in neither would lower
    // the sum, a text in both would raise it.
    EXPECT_EQ(fromCommon + fromSpecial, kDraws);
    // The band allows 1980 to 2160 common lines out of 3000, between three and four standard
    // deviations to each side of 0.69.
    EXPECT_NEAR(fromCommon / double(kDraws), 0.69, 0.03);
    // The style checks sit inside an if, so without this they could pass by never having run.
    EXPECT_TRUE(sawOwnStyle);
}

TEST_F(Captions, AStageWithoutItsOwnLinesShowsCommonLinesOnly) {
    auto stream = CaptionLayer::create(4);
    add(stream, 1);
    std::set<std::string> common;
    for (const CaptionLine& l : CaptionInfo().COMMON) common.insert(l.meg);
    // With about 31 special lines in a hundred, as on stage 1, 200 draws would almost surely show
    // one, so their absence here means the stage has none to offer.
    for (int i = 0; i < 200; ++i) stream->getMegLabel(1);
    for (auto* l : labels(stream.get(), "caption_line")) EXPECT_TRUE(common.count(l->getString())) << l->getString();
}

TEST_F(Captions, AnEmptyCommentStillCyclesInvisiblyFourSecondsAfterEachPass) {
    auto stream = CaptionLayer::create(3);
    add(stream, 1);
    auto own = labels(stream.get(), "caption_own");
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0]->getString(), "");
    const double started = harness->clock();
    // The slowest cycle is 11.36 s of crossing plus the 4 s pause, 15.36 s in all, so 30 s is
    // ample and -1 means the comment did not return.
    const double next = nextOwnPass(stream.get(), 30);
    // An empty label crosses 1136 points at 100 to 150 a second, then waits 4 s.
    ASSERT_GT(next, 0);
    EXPECT_GE(next - started, 1136.0 / 150 + 4 - 0.1);
    EXPECT_LE(next - started, 1136.0 / 100 + 4 + 0.1);
}

TEST_F(Captions, ANewCommentStartsAtOnceWhileTheOldFinishesItsPass) {
    // Stored before the stream is created, because the stream takes up the saved comment when it
    // starts.
    store->setString(CaptionLayer::storeKey(3), "旧评论");
    auto stream = CaptionLayer::create(3);
    add(stream, 1);
    // After 2 s the old label has covered 300 points at most and is certainly still on screen when
    // the new comment arrives.
    harness->run(2, 0.03f);
    auto* old = labels(stream.get(), "caption_own").at(0);
    EXPECT_EQ(old->getString(), "旧评论");
    const float oldX = old->getPositionX();

    // The handler runs within this call: the store and the second label are checked below without
    // a step in between.
    Global::baseMgr->applyFn(CaptionLayer::kEvent, json("新评论"));
    EXPECT_EQ(store->getString(CaptionLayer::storeKey(3)), "新评论");
    auto own = labels(stream.get(), "caption_own");
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[1]->getString(), "新评论");
    const double newStart = harness->clock();
    harness->step(0.03f);
    EXPECT_LT(labels(stream.get(), "caption_own").at(0)->getPositionX(), oldX);  // still on its way

    // The next pass: 4 s after the new label has left, not after the old one.
    const float width = own[1]->getContentSize().width;
    // The search starts from the newest own label, here the new one. The distance to cover is 1136
    // plus the label's width, since x is its left edge and the whole text has to pass the left
    // side.
    const double next = nextOwnPass(stream.get(), 40);
    ASSERT_GT(next, 0);
    EXPECT_GE(next - newStart, (1136 + width) / 150 + 4 - 0.1);
    EXPECT_LE(next - newStart, (1136 + width) / 100 + 4 + 0.1);
    EXPECT_EQ(labels(stream.get(), "caption_own").back()->getString(), "新评论");
}

TEST_F(Captions, TheStoredCommentComesBackInANewDialog) {
    auto first = openInfo();
    Global::baseMgr->applyFn(CaptionLayer::kEvent, json("再来一次"));
    // Takes the first stream off the scene, so the text found below can have come from the store
    // and not from a layer still running.
    first->removeFromParent();
    auto second = openInfo();
    auto* stream = streamOn(second.get());
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->inputMeg(), "再来一次");
    EXPECT_EQ(labels(stream, "caption_own").at(0)->getString(), "再来一次");
    // Another stage keeps its own.
    second->removeFromParent();
    auto other = openInfo(4);
    EXPECT_EQ(streamOn(other.get())->inputMeg(), "");
}

// The flag has three states: unset until a stage dialog opens, which turns it on, then true or
// false as the toggle leaves it. It lives in gameData and not in the dialog, which is why the
// second dialog opens without a stream.
TEST_F(Captions, TheSwitchHoldsForTheSession) {
    EXPECT_FALSE(gameData.IS_SHOW_CAPTION.has_value());
    auto first = openInfo();
    EXPECT_EQ(gameData.IS_SHOW_CAPTION, std::optional<bool>(true));
    ASSERT_TRUE(streamOn(first.get()));
    EXPECT_EQ(dynamic_cast<engine::Label*>(node("GKInfoDialog/caption_toggle_label"))->getString(),
              STRING.text("please_enter_comments", 4));
    // Switching off removes the layer itself. The toggle's caption changes with it, from entry 4
    // of the text while the stream is on to entry 3 while it is off.
    tap("GKInfoDialog/caption_toggle");
    EXPECT_EQ(streamOn(first.get()), nullptr);
    EXPECT_EQ(gameData.IS_SHOW_CAPTION, std::optional<bool>(false));
    EXPECT_EQ(dynamic_cast<engine::Label*>(node("GKInfoDialog/caption_toggle_label"))->getString(),
              STRING.text("please_enter_comments", 3));
    // With the stream off nobody listens: a confirmed comment is not stored.
    Global::baseMgr->applyFn(CaptionLayer::kEvent, json("没人听"));
    EXPECT_EQ(store->getString(CaptionLayer::storeKey(3), "<none>"), "<none>");
    first->removeFromParent();

    auto second = openInfo();
    EXPECT_EQ(streamOn(second.get()), nullptr);
    tap("GKInfoDialog/caption_toggle");
    auto* stream = streamOn(second.get());
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->getLocalZOrder(), GKInfoDialog::kStreamZ);
    EXPECT_EQ(labels(stream, "caption_line").size(), 7u);  // the lanes start again at once
    EXPECT_EQ(gameData.IS_SHOW_CAPTION, std::optional<bool>(true));
}

// The toggle is there with no stars at all; a single star is enough for the write button.
TEST_F(Captions, TheWriteButtonNeedsAStarAndOpensTheInput) {
    auto none = openInfo(3, 0);
    EXPECT_TRUE(node("GKInfoDialog/caption_toggle"));
    EXPECT_EQ(node("GKInfoDialog/caption_write"), nullptr);
    none->removeFromParent();

    openInfo(3, 1);
    ASSERT_TRUE(node("GKInfoDialog/caption_write"));
    EXPECT_EQ(node("GKInfoDialog/caption_write")->getPosition(), engine::Vec2(950, 50));
    EXPECT_EQ(node("GKInfoDialog/caption_toggle")->getPosition(), engine::Vec2(1070, 50));
    tap("GKInfoDialog/caption_write");
    // The input is a sibling of the info dialog on the main scene, so its z counts against the
    // dialog's own.
    auto input = main->getChildByName("CaptionInputDialog");
    ASSERT_TRUE(input);
    EXPECT_EQ(input->getLocalZOrder(), GKInfoDialog::kInputZ);
}

TEST_F(Captions, TheInputHandsItsTextToTheStreamOnConfirmOnly) {
    // The dialog has to be open first: its stream listens for the event through which a confirmed
    // text reaches the store.
    auto info = openInfo();
    auto input = CaptionInputDialog::create();
    add(input, 50);
    auto* box = dynamic_cast<engine::ui::EditBox*>(node("CaptionInputDialog/input_box"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getMaxLength(), CaptionInputDialog::kMaxChars);
    EXPECT_EQ(box->getText(), "");
    box->setText("先写一句");
    // Reset empties the box but leaves the input open, as the next setText on the same box shows.
    tap("CaptionInputDialog/reset_btn");
    EXPECT_EQ(box->getText(), "");
    box->setText("好关卡");
    tap("CaptionInputDialog/confirm_btn");
    EXPECT_EQ(main->getChildByName("CaptionInputDialog"), nullptr);
    EXPECT_EQ(store->getString(CaptionLayer::storeKey(3)), "好关卡");
    EXPECT_EQ(streamOn(info.get())->inputMeg(), "好关卡");

    // Closing stores nothing; an empty confirm stores the empty comment.
    add(CaptionInputDialog::create(), 50);
    dynamic_cast<engine::ui::EditBox*>(node("CaptionInputDialog/input_box"))->setText("不要了");
    tap("CaptionInputDialog/close_btn");
    EXPECT_EQ(store->getString(CaptionLayer::storeKey(3)), "好关卡");
    add(CaptionInputDialog::create(), 50);
    tap("CaptionInputDialog/confirm_btn");
    // Reading "" in place of the fallback proves that the empty comment was written over the
    // earlier one.
    EXPECT_EQ(store->getString(CaptionLayer::storeKey(3), "<none>"), "");
}

// One event name serves whichever stream entered last, so b takes it over from a. When a leaves it
// must not clear the event, or b would stop hearing comments. The order of create, add and remove
// is the point of the test.
TEST_F(Captions, AStreamLeavingKeepsTheEventOfTheStreamThatTookItOver) {
    auto a = CaptionLayer::create(3);
    add(a, 1);
    auto b = CaptionLayer::create(4);
    add(b, 1);
    a->removeFromParent();
    Global::baseMgr->applyFn(CaptionLayer::kEvent, json("给四"));
    EXPECT_EQ(b->inputMeg(), "给四");
    EXPECT_EQ(store->getString(CaptionLayer::storeKey(4)), "给四");
}

TEST_F(Captions, ScreenshotOfTheStreamRunning) {
    openInfo();
    // At 3 s the first seven lines are 300 to 450 points in and no second line has started.
    harness->run(3, 0.03f);
    const std::string file = "stage_comments_running.png";
    EXPECT_TRUE(harness->screenshot(file));
}
