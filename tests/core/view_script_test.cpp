/*
 * Checks how the design area is fitted to a screen, and how text scripts are parsed and played.
 * Script tests parse a few lines, then alternate script updates with harness steps, one pair per
 * frame, until the script has no steps left. Parse errors come back through a string that stays
 * empty on success.
 */
#include <gtest/gtest.h>

#include "engine/render/View.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Script.h"
#include "engine/ui/EditBox.h"

using namespace engine;

namespace {
// The first pair is the screen in pixels; the visible size and origin are in design units.
struct FitCase {
    float w, h;
    float visibleW, visibleH, originX, originY;
};

// The larger of the two scale factors wins, so the screen is filled and the excess cropped evenly.
// For 1280x720 that is 1280 / 1136, about 1.127: the visible height is 720 / 1.127, about 639, and
// the origin is (768 - 639) / 2 = 64.5.
TEST(View, FillAndCrop) {
    for (auto c : {FitCase{1136, 768, 1136, 768, 0, 0}, FitCase{1280, 720, 1136, 639, 0, 64.5f},
                   FitCase{1024, 768, 1024, 768, 56, 0}, FitCase{2272, 1536, 1136, 768, 0, 0}}) {
        View v = View::fit({c.w, c.h});
        EXPECT_NEAR(v.visible.width, c.visibleW, 0.5) << c.w << "x" << c.h;
        EXPECT_NEAR(v.visible.height, c.visibleH, 0.5) << c.w << "x" << c.h;
        EXPECT_NEAR(v.origin.x, c.originX, 0.5);
        EXPECT_NEAR(v.origin.y, c.originY, 0.5);
        // The centre of the design area is the centre of the screen.
        Vec2 px = v.toDevice({568, 384});
        EXPECT_NEAR(px.x, c.w / 2, 0.5);
        EXPECT_NEAR(px.y, c.h / 2, 0.5);
        Vec2 back = v.toDesign(px);
        EXPECT_NEAR(back.x, 568, 0.01);
    }
}

TEST(Script, ParsesStepsAndQuotedNames) {
    std::string err;
    Script s = Script::parse("# login\nwait 1.5\ntap \"ok \"\ntap 10 20\ndrag a b\ntype form/name 张三 李\nback\n"
                             "screenshot out.png\ndump tree.txt\n",
                             &err);
    ASSERT_EQ(err, "");
    // The line starting with # yields no step, so nine lines give eight. Quotes keep the trailing
    // space in the tap's name.
    ASSERT_EQ(s.steps().size(), 8u);
    EXPECT_EQ(s.steps()[1].args[0], "ok ");
    EXPECT_EQ(s.steps()[4].args.size(), 3u);
}

TEST(Script, BadLinesAreRefusedWithTheirNumber) {
    for (const char* text : {"wait\n", "wait 1 2\n", "gone\n", "gone a b\n", "jump 3\n", "tap \"open\n", "drag a\n", "clear\n", "clear a b\n"}) {
        std::string err;
        Script s = Script::parse(std::string("back\n") + text, &err);
        EXPECT_TRUE(s.steps().empty()) << text;
        EXPECT_NE(err.find("line 2"), std::string::npos) << text;
    }
}

// `gone` holds the script while the node shows; the next step starts once it is gone.
TEST(Script, GoneWaitsUntilTheNodeIsNoLongerThere) {
    Harness harness;
    auto scene = Scene::create();
    auto spinner = Node::create();
    spinner->setName("loading");
    scene->addChild(spinner);
    harness.runScene(scene);
    std::string err;
    Script script = Script::parse("gone loading\nwait 0.5\n", &err);
    ASSERT_EQ(err, "");
    // The wait is held for twenty frames. Had its half second been counting already, only about
    // ten frames would remain after the removal instead of thirty.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(script.update(1.0f / 60, nullptr));
        harness.step(1.0f / 60);
    }
    EXPECT_FALSE(script.done());
    spinner->removeFromParent();
    int frames = 0;
    // The frame limit keeps a script that never finishes from hanging the test.
    while (script.update(1.0f / 60, nullptr) && frames < 100) {
        harness.step(1.0f / 60);
        ++frames;
    }
    EXPECT_TRUE(script.done());
    EXPECT_NEAR(frames, 30, 2);  // the half second after it went, not the time it showed
}

// A box the client filled in (a saved account name): typing adds to it, clearing replaces it.
TEST(Script, TypeAddsToTheBoxAndClearEmptiesItFirst) {
    struct Case {
        const char* steps;
        const char* holds;
    };
    // Typing appends to the saved text, while a clear step before it leaves only what was typed.
    for (const Case& c : {Case{"type form/name newbie\n", "veteran1newbie"},
                          Case{"clear form/name\ntype form/name newbie\n", "newbie"},
                          Case{"clear form/name\n", ""}}) {
        Harness harness;
        auto scene = Scene::create();
        auto form = Node::create();
        form->setName("form");
        auto box = ui::EditBox::create();
        box->setName("name");
        box->setText("veteran1");
        form->addChild(box);
        scene->addChild(form);
        harness.runScene(scene);
        std::string err;
        Script script = Script::parse(c.steps, &err);
        ASSERT_EQ(err, "") << c.steps;
        // Ten frames are the limit; the check below fails if steps are still left by then.
        for (int i = 0; i < 10 && script.update(1.0f / 60, nullptr); ++i) harness.step(1.0f / 60);
        EXPECT_TRUE(script.done()) << c.steps;
        EXPECT_EQ(box->getText(), c.holds) << c.steps;
    }
}
}  // namespace
