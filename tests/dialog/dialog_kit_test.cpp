// The dialog kit: touch blocking, the confirmation dialog's buttons and owner flag, the message
// box, the wait spinner's pairing and timing, and the drop list.
#include "DialogFixture.h"
#include "commonData/StringTable.h"
#include "dialog/CommonDialog.h"
#include "dialog/ConfirmDialog.h"
#include "dialog/DropHintLayer.h"
#include "dialog/HttpWaitDialog.h"
#include "dialog/KillMessageDialog.h"
#include "engine/ui/Button.h"

namespace {

// The tests tap dialogs at known points and read what happened from counters, the recorded sounds
// and the scene's children. A full-size button lies under everything, so each touch that a dialog
// fails to take is counted in belowTaps. Time moves only when the harness runs or taps, which lets
// the tests check fades and delays closely. Dialogs answer through named events, so a test
// registers its event before the tap that should fire it.
const engine::Vec2 kCentre(568, 384);

class Kit : public DialogFixture {
protected:
    // A button under everything, to see whether touches get through.
    void SetUp() override {
        DialogFixture::SetUp();
        below = engine::ui::Button::create("under.png");
        below->setTouchEnabled(true);
        // As large as the stage, with kCentre in its middle, so a tap anywhere that nothing else
        // takes lands here.
        below->setContentSize({1136, 768});
        below->ignoreContentAdaptWithSize(false);
        below->setPosition(kCentre);
        below->addClickEventListener([this](engine::ui::Widget*) { ++belowTaps; });
        scene()->addChild(below, 0);
    }
    std::shared_ptr<engine::ui::Button> below;
    int belowTaps = 0;
};

// The least an owner needs: a node that can be on the scene, and the Dialog flag that a dialog
// raises and lowers.
struct Owner : engine::Layer, DialogOwner {};

// The blocker is at order 5, between the button at 0 and the one at 6, so it must stop the first
// and leave the second alone.
TEST_F(Kit, BlockerSwallowsWhatLiesBelowAndLetsWhatIsAboveAnswer) {
    auto blocker = KillMessageDialog::create();
    scene()->addChild(blocker, 5);
    ASSERT_TRUE(blocker->veil());
    EXPECT_EQ(blocker->veil()->getTag(), 9876);
    EXPECT_EQ(blocker->veil()->getOpacity(), 136);
    auto above = engine::ui::Button::create("above.png");
    above->setTouchEnabled(true);
    above->setPosition({100, 100});
    int aboveTaps = 0;
    above->addClickEventListener([&](engine::ui::Widget*) { ++aboveTaps; });
    scene()->addChild(above, 6);

    harness->tap(kCentre);
    harness->tap(engine::Vec2(100, 100));
    EXPECT_EQ(belowTaps, 0);
    EXPECT_EQ(aboveTaps, 1);
    blocker->removeFromParent();
    // The same tap counts once the blocker is gone, which shows that the lower button worked all
    // along.
    harness->tap(kCentre);
    EXPECT_EQ(belowTaps, 1);
}

// The second argument is the veil's opacity. With true as the first there is no veil at all, so
// callers must expect null.
TEST_F(Kit, BlockerVeilFollowsItsArguments) {
    EXPECT_EQ(KillMessageDialog::create(false, 204)->veil()->getOpacity(), 204);
    EXPECT_EQ(KillMessageDialog::create(true)->veil(), nullptr);
}

// The order matters to whoever handles the event: the dialog has left the scene and the owner's
// flag is down before the event fires, so a handler may open the next dialog for the same owner.
TEST_F(Kit, ConfirmActionClosesFirstThenFiresOnceAndTheOwnerIsFreeByThen) {
    auto owner = std::make_shared<Owner>();
    scene()->addChild(owner, 1);
    auto dialog = ConfirmDialog::create("确定要离开吗？", owner);
    // Raised by create already, before the dialog is on the scene.
    EXPECT_TRUE(owner->Dialog);
    scene()->addChild(dialog, 20);
    dialog->setFunc("OK", "leave");
    std::vector<bool> flagWhenFired;
    events.registerFn("leave", [&] { flagWhenFired.push_back(owner->Dialog); });

    harness->run(0.3f);
    // The point is worked out in advance, because the second tap needs it when the button no
    // longer exists on the scene.
    engine::Vec2 at = engine::Harness::centerOf(dialog->right_btn.get());
    harness->tap(at);
    // Comparing the whole list checks both that the event fired once and that the flag was down at
    // that moment.
    EXPECT_EQ(flagWhenFired, std::vector<bool>{false});
    EXPECT_FALSE(onScene(dialog.get()));
    harness->tap(at);
    EXPECT_EQ(flagWhenFired.size(), 1u);
    EXPECT_EQ(belowTaps, 1);  // the second tap found no dialog
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(Kit, KeepOpenFiresOnEveryTapAndTheDialogStays) {
    auto dialog = ConfirmDialog::create("再买一次？");
    scene()->addChild(dialog, 20);
    // The third argument keeps the dialog open after a confirm, so each tap fires the event again.
    dialog->setFunc("买", "buy_more", true);
    int fired = 0;
    events.registerFn("buy_more", [&] { ++fired; });
    harness->run(0.3f);
    for (int i = 0; i < 3; ++i) harness->tap(dialog->right_btn.get());
    EXPECT_EQ(fired, 3);
    EXPECT_TRUE(onScene(dialog.get()));
    EXPECT_EQ(belowTaps, 0);
}

// Unlike a confirm, closing takes time: right after the tap the dialog is still there and the
// owner still busy, and both end together after the fade.
TEST_F(Kit, CloseFiresNothingAndFreesTheOwnerOnceFadedOut) {
    auto owner = std::make_shared<Owner>();
    scene()->addChild(owner, 1);
    auto dialog = ConfirmDialog::create("text", owner);
    scene()->addChild(dialog, 20);
    dialog->setFunc("OK", "never");
    int fired = 0;
    events.registerFn("never", [&] { ++fired; });
    harness->run(0.3f);
    harness->tap(dialog->close_btn.get());
    EXPECT_TRUE(onScene(dialog.get()));
    EXPECT_TRUE(owner->Dialog);
    harness->run(0.2f);
    EXPECT_FALSE(onScene(dialog.get()));
    EXPECT_FALSE(owner->Dialog);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(sounds, std::vector<std::string>{"UI_click.mp3"});
}

// A confirm whose event nobody registered must neither fail nor leave the dialog standing.
TEST_F(Kit, AnUnregisteredEventOnlyClosesTheDialog) {
    auto dialog = ConfirmDialog::create("text");
    scene()->addChild(dialog, 20);
    dialog->setFunc("OK", "nobody_listens");
    harness->run(0.3f);
    harness->tap(dialog->right_btn.get());
    EXPECT_FALSE(onScene(dialog.get()));
}

// The content is hung by its top left corner, 40 from the left and 80 below the panel's top.
// Confirm and close sit at three quarters and one quarter of the width, until setOneBtn hides the
// close button and centres the other.
TEST_F(Kit, ConfirmLaysOutItsContentAndButtons) {
    auto node = engine::Node::create();
    node->setContentSize({100, 40});
    auto dialog = ConfirmDialog::create(node);
    scene()->addChild(dialog, 20);
    engine::Size panel = dialog->confirm_bg->getContentSize();
    EXPECT_EQ(dialog->getChildByTag(9876).get(), dialog->blocker.get());
    // The blocker has to be the first child, so that panel and buttons are drawn over it and get
    // their touches.
    EXPECT_EQ(dialog->getChildren().front().get(), dialog->blocker.get());
    EXPECT_EQ(node->getParent(), dialog->confirm_bg.get());
    EXPECT_EQ(node->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(node->getPosition(), engine::Vec2(40, panel.height - 80));
    EXPECT_EQ(dialog->close_btn->getPosition(), engine::Vec2(panel.width / 4, 60));
    EXPECT_EQ(dialog->close_btn_label->getString(), STRING.text("close"));

    // Veil and panel contents fade in over 0.3 s.
    EXPECT_EQ(dialog->blocker->veil()->getOpacity(), 0);
    harness->run(0.3f);
    EXPECT_EQ(dialog->blocker->veil()->getOpacity(), 136);
    EXPECT_EQ(node->getOpacity(), 255);

    dialog->setFunc("OK", "ok");
    EXPECT_EQ(dialog->right_btn->getPosition(), engine::Vec2(panel.width * 3 / 4, 60));
    dialog->setCloselbl("取消");
    EXPECT_EQ(dialog->close_btn_label->getString(), "取消");
    dialog->setOneBtn();
    EXPECT_FALSE(dialog->close_btn->isVisible());
    EXPECT_EQ(dialog->right_btn->getPositionX(), panel.width / 2);
}

// This box, unlike the confirmation, never closes itself or plays a sound: whoever sets a button
// must remove the box in its function, as the centre button does here.
TEST_F(Kit, MessageBoxButtonsCallTheirFunctionAndNothingElse) {
    auto box = CommonDialog::create("更新失败");
    scene()->addChild(box, 50);
    int left = 0, right = 0, centre = 0;
    box->setLeftBtn("左", [&] { ++left; });
    box->setRightBtn("右", [&] { ++right; });
    // Takes a plain pointer, because a shared one held by the box's own button would keep the box
    // alive for good.
    box->setCentreBtn("中", [&, raw = box.get()] {
        ++centre;
        raw->removeFromParent();
    });
    // The side buttons lie 118 to either side of the centre, 568 - 118 = 450 and 568 + 118 = 686.
    EXPECT_EQ(box->getChildByName("left_btn")->getPosition(), engine::Vec2(450, 285));
    EXPECT_EQ(box->getChildByName("right_btn")->getPosition(), engine::Vec2(686, 285));
    EXPECT_EQ(box->getChildByName("centre_btn")->getPosition(), engine::Vec2(568, 285));
    EXPECT_EQ(box->text->getPosition(), engine::Vec2(375, 370));

    harness->tap(engine::Vec2(450, 285));
    harness->tap(engine::Vec2(686, 285));
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
    EXPECT_TRUE(onScene(box.get()));
    EXPECT_TRUE(sounds.empty());
    harness->tap(engine::Vec2(568, 285));
    EXPECT_EQ(centre, 1);
    EXPECT_FALSE(onScene(box.get()));
    EXPECT_EQ(belowTaps, 0);
}

// Touches are blocked from the first frame, while the picture waits, so a quick request shows no
// flicker. The tap uses about 0.03 s; with 0.25 s more the spinner is still hidden at 0.28 s, and
// at 0.31 s it is visible.
TEST_F(Kit, SpinnerSwallowsAtOnceAndShowsAfterAFraction) {
    createHttpWaitDialog();
    auto spinners = childrenOf<HttpWaitDialog>(scene());
    ASSERT_EQ(spinners.size(), 1u);
    HttpWaitDialog* spinner = spinners[0];
    EXPECT_EQ(spinner->getTag(), 7891);
    EXPECT_EQ(spinner->getLocalZOrder(), 300);
    EXPECT_FALSE(spinner->isVisible());
    harness->tap(kCentre);  // 2 frames of 1/60 s
    EXPECT_EQ(belowTaps, 0);
    harness->run(0.25f, 0.01f);
    EXPECT_FALSE(spinner->isVisible());
    harness->run(0.03f, 0.01f);
    EXPECT_TRUE(spinner->isVisible());
    float turned = spinner->loading->getRotation();
    harness->run(0.5f, 0.01f);
    // 100 degrees in half a second, that is 200 a second.
    EXPECT_NEAR(spinner->loading->getRotation() - turned, 100, 0.5);
}

// The dialog is at order 400 and the spinner at 300, yet the spinner takes the tap: its blocking
// does not depend on what is drawn on top.
TEST_F(Kit, SpinnerBlocksDialogsDrawnAboveIt) {
    createHttpWaitDialog();
    auto dialog = ConfirmDialog::create("text");
    scene()->addChild(dialog, 400);
    dialog->setFunc("OK", "ok");
    int fired = 0;
    events.registerFn("ok", [&] { ++fired; });
    harness->run(0.3f);
    harness->tap(dialog->right_btn.get());
    EXPECT_EQ(fired, 0);
}

// Every create needs a removal of its own. After two creates and one removal the screen is still
// blocked; a removal too many is harmless.
TEST_F(Kit, EachRemovalTakesOneSpinnerAndNothingCountsThem) {
    createHttpWaitDialog();
    createHttpWaitDialog();
    removeHttpWaitDialog();
    EXPECT_EQ(childrenOf<HttpWaitDialog>(scene()).size(), 1u);
    harness->tap(kCentre);
    EXPECT_EQ(belowTaps, 0);
    removeHttpWaitDialog();
    removeHttpWaitDialog();  // none left: nothing happens
    EXPECT_TRUE(childrenOf<HttpWaitDialog>(scene()).empty());
    harness->tap(kCentre);
    EXPECT_EQ(belowTaps, 1);
}

// Differs from the usual spinner in its order, 50 instead of 300, but has the same tag and is
// taken away by the same call.
TEST_F(Kit, MomentSpinnerSitsAt50AndTheSharedRemovalTakesIt) {
    auto spinner = createHttpWaitDialogMoment();
    ASSERT_TRUE(spinner);
    EXPECT_EQ(spinner->getLocalZOrder(), 50);
    EXPECT_EQ(spinner->getTag(), 7891);
    removeHttpWaitDialog();
    EXPECT_FALSE(onScene(spinner.get()));
}

// The shared removal looks only among the scene's own children, so a layer that adds a spinner to
// itself must remove it itself.
TEST_F(Kit, ASpinnerInsideALayerIsNotTheScenesToRemove) {
    auto layer = engine::Layer::create();
    scene()->addChild(layer, 10);
    auto own = HttpWaitDialog::create();
    layer->addChild(own, 10);
    removeHttpWaitDialog();
    EXPECT_EQ(own->getParent(), layer.get());
}

// One parameter set; the name becomes the last part of the test's name.
struct DropCase {
    const char* name;
    size_t rows;
};

class DropList : public Kit, public ::testing::WithParamInterface<DropCase> {};

// Three rows give a panel 150 high and end at heights 480, 433 and 386, which is 47 apart. With no
// rows the panel has height 0, but the list still closes after the same time and fires its event.
TEST_P(DropList, FallsIntoPlaceThenClosesAndFires) {
    std::vector<DropHintEntry> list;
    for (size_t i = 0; i < GetParam().rows; ++i) list.push_back({"item_" + std::to_string(i) + ".png", "x2", 0.7f});
    int fired = 0;
    auto drop = DropHintLayer::create(list);
    scene()->addChild(drop, 20);
    // The event must come after the list has left the scene, which is checked inside the handler.
    events.registerFn("drop_hint_function", [&] {
        ++fired;
        EXPECT_FALSE(onScene(drop.get()));
    });
    EXPECT_EQ(drop->panel->getContentSize(), engine::Size(160, 50.0f * GetParam().rows));
    EXPECT_EQ(drop->panel->getPosition(), engine::Vec2(498, 500));

    harness->tap(kCentre);  // it takes no touches
    EXPECT_EQ(belowTaps, 1);
    harness->run(0.5f, 0.01f);
    for (size_t i = 0; i < GetParam().rows; ++i) {
        std::string n = std::to_string(i + 1);
        float y = 480 - 47.0f * static_cast<float>(i);
        EXPECT_NEAR(drop->getChildByName("icon_" + n)->getPositionY(), y, 0.01) << n;
        EXPECT_NEAR(drop->getChildByName("value_" + n)->getPositionY(), y, 0.01) << n;
        EXPECT_EQ(drop->getChildByName("icon_" + n)->getPositionX(), 538);
        EXPECT_EQ(drop->getChildByName("value_" + n)->getPositionX(), 568);
        EXPECT_EQ(drop->getChildByName("icon_" + n)->getScale(), 0.7f);
    }
    // The tap and the two runs come to about 1.47 s, when the list is still up; the next 0.04 s
    // take it past 1.5 s, and it is gone.
    harness->run(0.94f, 0.01f);
    EXPECT_TRUE(onScene(drop.get()));
    EXPECT_EQ(fired, 0);
    harness->run(0.04f, 0.01f);
    EXPECT_FALSE(onScene(drop.get()));
    EXPECT_EQ(fired, 1);
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must differ
// from each other.
INSTANTIATE_TEST_SUITE_P(Lists, DropList, ::testing::Values(DropCase{"Empty", 0}, DropCase{"ThreeRows", 3}),
                         [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

}  // namespace
