/*
 * Types and taps into an edit box in a running scene, then checks the text it keeps, what it
 * draws, the events it sends and who holds the text focus. BoxScene builds the scene that the box
 * tests share. Typing with a node name goes to that box and leaves it focused; typing without one
 * goes to whatever the Director's dispatcher holds as target, so a tap or a named entry has to
 * come first. The last cases take the box away while it is focused. TextField is tested alone,
 * without a scene.
 */
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/testing/Harness.h"
#include "engine/ui/EditBox.h"

using namespace engine;
using namespace engine::ui;

namespace {

struct BoxScene {
    Harness h;
    std::shared_ptr<EditBox> box = EditBox::create({300, 48});
    std::vector<EditBox::EventType> events;

    BoxScene() {
        auto scene = Scene::create();
        box->setName("input");
        box->setPosition(300, 300);
        box->setMaxLength(16);
        // The listener keeps a pointer to this BoxScene, so the object must stay where it was
        // built.
        box->addEventListener([this](EditBox*, EditBox::EventType t) { events.push_back(t); });
        scene->addChild(box);
        h.runScene(scene);
        h.step(1.0f / 60);
    }
};

TEST(EditBoxTest, TypedTextStopsAtSixteenCharacters) {
    BoxScene s;
    ASSERT_TRUE(s.h.type("abcdefghijklmnopqrst", "input"));
    EXPECT_EQ(s.box->getText(), "abcdefghijklmnop");
    // Typing into a full box still succeeds, because the box has the focus; the extra characters
    // are just dropped.
    ASSERT_TRUE(s.h.type("more"));
    EXPECT_EQ(s.box->getText(), "abcdefghijklmnop");

    // Characters, not bytes: sixteen Chinese characters fit, and no character is cut in half.
    s.box->setText("");
    // Clearing the text left the focus in place, so no name is needed. Eighteen characters go in
    // and sixteen stay, which is 48 bytes in UTF-8.
    s.h.type("一二三四五六七八九十一二三四五六七八");
    EXPECT_EQ(utf8Length(s.box->getText()), 16u);
    EXPECT_EQ(s.box->getText(), "一二三四五六七八九十一二三四五六");
    // Takes off one whole character, here three bytes.
    s.box->deleteBackward();
    EXPECT_EQ(s.box->getText(), "一二三四五六七八九十一二三四五");
}

TEST(EditBoxTest, PasswordIsMaskedOnScreenAndInTheTreeDump) {
    BoxScene s;
    s.box->setInputFlag(EditBox::InputFlag::Password);
    s.h.type("s3cret!", "input");
    EXPECT_EQ(s.box->getText(), "s3cret!");
    EXPECT_EQ(s.box->displayedText(), "*******");
    EXPECT_EQ(s.box->getTextRenderer()->getString(), "*******");
    // The dump is searched for part of the password, so a partly masked text would fail too.
    EXPECT_EQ(s.h.dumpTree().find("s3cret"), std::string::npos);
}

TEST(EditBoxTest, PlaceholderShowsWhileEmptyInItsColour) {
    BoxScene s;
    s.box->setPlaceHolder("name");
    s.box->setPlaceholderFontColor({100, 100, 100});
    s.box->setFontColor({255, 0, 0});
    EXPECT_EQ(s.box->getTextRenderer()->getString(), "name");
    // The font colour was set last, yet the placeholder keeps its own until there is text.
    EXPECT_EQ(s.box->getTextRenderer()->getTextColor(), Color4B(100, 100, 100, 255));
    s.h.type("x", "input");
    EXPECT_EQ(s.box->getTextRenderer()->getString(), "x");
    EXPECT_EQ(s.box->getTextRenderer()->getTextColor(), Color4B(255, 0, 0, 255));
}

TEST(EditBoxTest, TapFocusesAndReturnFinishes) {
    BoxScene s;
    auto& ev = Director::instance().eventDispatcher();
    EXPECT_EQ(ev.textInputTarget(), nullptr);
    s.h.tap("input");
    // The dispatcher holds the box through its TextInputTarget base, so the comparison is made on
    // that type.
    EXPECT_EQ(ev.textInputTarget(), static_cast<TextInputTarget*>(s.box.get()));
    s.h.type("ab\n");
    EXPECT_EQ(s.box->getText(), "ab");
    EXPECT_EQ(ev.textInputTarget(), nullptr);
    using E = EditBox::EventType;
    // Two letters typed in one call give one Changed. The return is reported before the focus is
    // given up, so Returned comes ahead of Ended.
    EXPECT_EQ(s.events, (std::vector<E>{E::Began, E::Changed, E::Returned, E::Ended}));
}

TEST(EditBoxTest, RemovedBoxNoLongerReceivesText) {
    BoxScene s;
    s.h.tap("input");
    s.box->removeFromParent();
    // Drops the last reference while the box is still the text target; the dispatcher must forget
    // it.
    s.box.reset();
    EXPECT_EQ(Director::instance().eventDispatcher().textInputTarget(), nullptr);
    EXPECT_FALSE(s.h.type("x"));
}

// A maximum alone does nothing: all six letters stay until the limit is switched on, then three
// do.
TEST(TextFieldTest, MaxLengthOnlyWhenEnabled) {
    auto f = TextField::create("hint");
    f->setMaxLength(3);
    f->insertText("abcdef");
    EXPECT_EQ(f->getString(), "abcdef");
    f->setString("");
    f->setMaxLengthEnabled(true);
    f->insertText("abcdef");
    EXPECT_EQ(f->getString(), "abc");
}

// A change handler that takes the box away (its only owner) while the typed text ends in a return.
TEST(EditBoxTest, ChangeHandlerDroppingTheBoxMidEntryIsSafe) {
    BoxScene s;
    s.h.tap("input");
    EditBox* raw = s.box.get();
    // Captures a raw pointer because a shared one, stored in the box's own listener, would keep
    // the box alive for good.
    s.box->addEventListener([raw](EditBox*, EditBox::EventType t) {
        if (t == EditBox::EventType::Changed) raw->removeFromParent();
    });
    std::weak_ptr<EditBox> gone = s.box;
    s.box.reset();
    // The scene is now the sole owner, so removing the box in the handler destroys it.
    ASSERT_FALSE(gone.expired());
    EXPECT_TRUE(s.h.type("ab\n"));
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(Director::instance().eventDispatcher().textInputTarget(), nullptr);
}

}  // namespace
