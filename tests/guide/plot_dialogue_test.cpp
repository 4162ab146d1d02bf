// The story dialogue on the virtual clock: the slide-ins, one line a release, the back function
// and the queue call once on removal, the own portrait by gender, and nothing under it touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "base/Global.h"
#include "common/ProcessGuard.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"
#include "guide/GuideManager.h"
#include "guide/PlotDialogueLayer.h"
#include "manager/DialogManager.h"
#include "manager/ScreenAdapterManager.h"

namespace {

using Lines = std::vector<PlotDialogueLayer::Line>;

// Puts a PlotDialogueLayer into a harness scene at two window sizes and reads the outcome back
// from the node tree. SetUp builds the harness and the globals; show() then creates a layer, hangs
// it in the scene and returns a shared pointer to it. Time moves when a test calls step() or
// run(), while a line moves on with release(), so slides and line changes can be checked apart.
// The queue test hands its layer to DialogManager instead, which decides when it enters the scene.
struct Device {
    const char* name;
    int width, height;
};
// The name ends up both in the test's name and in the screenshot's file name, so names must differ
// from one another and hold nothing but letters, digits and underscores, as GoogleTest demands.
const Device kDevices[] = {{"16x9", 1366, 768}, {"4x3", 1024, 768}};

class Plot : public ::testing::TestWithParam<Device> {
protected:
    void SetUp() override {
        guard = std::make_unique<ProcessGuard>();
        harness = std::make_unique<engine::Harness>(GetParam().width, GetParam().height);
        harness->runScene(engine::Scene::create());
        Global::scrAdapter = std::make_shared<ScreenAdapterManager>();
        // Needs the harness above: the visible size is read from the director once the window of
        // the device under test exists.
        Global::scrAdapter->initScreenAdapterManager(engine::Director::instance().getVisibleSize());
        Global::guide = std::make_shared<GuideManager>();
        // The manager is given a raw pointer to the guide, so the guide has to be created first.
        Global::dialogManager = std::make_shared<DialogManager>(Global::guide.get());
    }
    void TearDown() override {
        // The reverse of SetUp: the guard was made before the harness and goes after it.
        harness.reset();
        guard.reset();
    }

    // The back function is set before the layer enters the scene. It keeps the address of the
    // caller's counter, so that counter must live as long as a release can still reach the layer.
    // The returned pointer keeps the layer alive after its removal, which is what lets tests ask
    // for getParent() on a layer that has left the scene.
    std::shared_ptr<PlotDialogueLayer> show(Lines lines, int* backs = nullptr) {
        auto p = PlotDialogueLayer::create(std::move(lines));
        if (backs) p->setBackFn([backs] { ++*backs; });
        harness->scene()->addChild(p, 1000);
        return p;
    }
    engine::Node* part(const std::string& name) { return harness->find("PlotDialogueLayer/" + name); }
    // A missing label gives a marker string, so a comparison fails with a readable message instead
    // of a null access.
    std::string text() {
        auto* l = dynamic_cast<engine::Label*>(part("content"));
        return l ? l->getString() : "<none>";
    }
    std::string portrait() { return part("portrait") ? part("portrait")->describe() : "<none>"; }
    float top() const {
        auto& d = engine::Director::instance();
        return d.getVisibleOrigin().y + d.getVisibleSize().height;
    }
    float bottom() const { return engine::Director::instance().getVisibleOrigin().y; }
    void release() { harness->tap(engine::Vec2(568, 384)); }

    std::unique_ptr<ProcessGuard> guard;
    std::unique_ptr<engine::Harness> harness;
};

TEST_P(Plot, BarsPortraitAndBoxSlideIn) {
    const std::filesystem::path shots = std::filesystem::current_path() / "plot";
    std::filesystem::create_directories(shots);
    show({{0, "主公，前方就是敌军大营。"}, {12, "末将愿为先锋！"}});
    // A step of zero seconds leaves the slide at its start: bars on the visible edges, portrait at
    // x 0, box with no width.
    harness->step(0);
    EXPECT_FLOAT_EQ(part("bar_top")->getPosition().y, top());
    EXPECT_FLOAT_EQ(part("bar_bottom")->getPosition().y, bottom());
    EXPECT_FLOAT_EQ(part("portrait")->getPosition().x, 0);
    EXPECT_FLOAT_EQ(part("talk_box")->getScaleX(), 0);
    EXPECT_TRUE(harness->screenshot((shots / (std::string("plot_0s_") + GetParam().name + ".png")).string()));
    // Five frames of 0.03 s. By 0.15 s the bars have moved 120 inwards and the box has its full
    // width, but the portrait is still short of x 200; it arrives within the next 0.15 s.
    harness->run(0.15f, 0.03f);
    EXPECT_NEAR(part("bar_top")->getPosition().y, top() - 120, 0.01);
    EXPECT_NEAR(part("bar_bottom")->getPosition().y, bottom() + 120, 0.01);
    EXPECT_NEAR(part("talk_box")->getScaleX(), 1, 0.001);
    EXPECT_NEAR(part("content")->getScaleX(), 1, 0.001);
    EXPECT_LT(part("portrait")->getPosition().x, 200);
    harness->run(0.15f, 0.03f);
    EXPECT_NEAR(part("portrait")->getPosition().x, 200, 0.01);
    EXPECT_NEAR(part("portrait")->getPosition().y, bottom(), 0.01) << "keeps to the visible bottom";
    EXPECT_TRUE(harness->screenshot((shots / (std::string("plot_0.3s_") + GetParam().name + ".png")).string()));
}

TEST_P(Plot, EachReleaseShowsTheNextLineAndTheLastRemovesIt) {
    int backs = 0;
    auto p = show({{0, "第一句"}, {12, "第二句"}, {7, "第三句"}}, &backs);
    // Longer than the 0.3 s of the slide-in, so the portrait rests at x 200 before the first
    // release.
    harness->step(0.5f);
    EXPECT_EQ(text(), "第一句");
    EXPECT_EQ(part("name_plate"), nullptr) << "the own portrait has no plate";
    release();
    EXPECT_EQ(text(), "第二句");
    EXPECT_NE(portrait().find("guide/g12.png"), std::string::npos) << portrait();
    ASSERT_NE(part("name_plate"), nullptr);
    EXPECT_NE(part("name_plate")->describe().find("gn12.png"), std::string::npos);
    // No time has passed since the release, so a slide started anew would show here as an x near
    // 0.
    EXPECT_FLOAT_EQ(part("portrait")->getPosition().x, 200) << "no slide after the first line";
    release();
    EXPECT_EQ(text(), "第三句");
    EXPECT_EQ(backs, 0);
    release();
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_EQ(backs, 1);
    release();
    EXPECT_EQ(backs, 1);
}

TEST_P(Plot, AOneLineListGoesAtTheFirstRelease) {
    int backs = 0;
    auto p = show({{3, "只有一句"}}, &backs);
    // One frame, well inside the slide-in: a release counts even while the parts are still moving.
    harness->step(0.03f);
    release();
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_EQ(backs, 1);
    // Without a back function the last release still has to take the layer away.
    auto bare = show({{3, "没有回调"}});
    release();
    EXPECT_EQ(bare->getParent(), nullptr);
}

struct Owner {
    int calls = 0;
    void goOn() { ++calls; }
};

TEST_P(Plot, APairBackFunctionCallsItsMethodWhileItsObjectLives) {
    auto owner = std::make_shared<Owner>();
    auto p = PlotDialogueLayer::create(Lines{{1, "走吧"}});
    p->setBackFn(owner, &Owner::goOn);
    harness->scene()->addChild(p, 10);
    release();
    EXPECT_EQ(owner->calls, 1);

    auto gone = std::make_shared<Owner>();
    auto q = PlotDialogueLayer::create(Lines{{1, "走吧"}});
    q->setBackFn(gone, &Owner::goOn);
    harness->scene()->addChild(q, 10);
    // Gives up the test's reference before the release; the layer's removal must not depend on the
    // callback still having a target.
    gone.reset();
    release();  // nothing to call, nothing crashes
    EXPECT_EQ(q->getParent(), nullptr);
}

TEST_P(Plot, TheOwnPortraitFollowsGender) {
    struct Case {
        json gender;
        bool web;
        int sexBefore;
        const char* picture;
        int sexAfter;
    };
    // The picture's number equals sexAfter in these rows. In the first three, SEX starts at the
    // other value and must be overwritten: gender 1 with SEX 2 gives g0_1 and SEX 1, whether
    // gender is a number or a string. In the web rows SEX ends as it began and the picture agrees
    // with it, not with gender: gender 1 with SEX 2 gives g0_2.
    const Case cases[] = {
        {1, false, 2, "guide/g0_1.png", 1},     {"1", false, 2, "guide/g0_1.png", 1},
        {2, false, 1, "guide/g0_2.png", 2},     {1, true, 2, "guide/g0_2.png", 2},
        {2, true, 1, "guide/g0_1.png", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gender.dump() + (c.web ? " web" : ""));
        APP_DATA.IS_H5 = c.web;
        gameData.SEX = c.sexBefore;
        gameData.HERO_INFO = std::make_shared<json>(json{{"gender", c.gender}});
        auto p = show({{0, "我"}});
        EXPECT_NE(portrait().find(c.picture), std::string::npos) << portrait();
        EXPECT_EQ(gameData.SEX, c.sexAfter);
        // Taken out by hand, so that portrait() finds the next case's layer and not this one.
        p->removeFromParent();
    }
    APP_DATA.IS_H5 = false;
    // The JSON form of create(), with the image numbers as strings; "0" must still select the own
    // portrait.
    auto text = PlotDialogueLayer::create(json::parse(R"([{"image": "0", "content": "我"}, {"image": "5", "content": "他"}])"));
    EXPECT_EQ(text->lineCount(), 2u);
    harness->scene()->addChild(text, 10);
    EXPECT_NE(portrait().find("guide/g0_"), std::string::npos) << portrait();
}

TEST_P(Plot, QueuedBehindAnotherPopUpItShowsInItsTurn) {
    DialogManager& queue = *Global::dialogManager;
    auto before = engine::Layer::create();
    before->setName("before");
    int backs = 0;
    auto p = PlotDialogueLayer::create(Lines{{2, "轮到我了"}});
    p->setBackFn([&backs] { ++backs; });
    queue.addDialog(before);
    queue.addDialog(p);
    queue.startShow();
    EXPECT_EQ(Global::guide->pauseCount(), 1);
    EXPECT_EQ(before->getParent(), harness->scene());
    EXPECT_EQ(p->getParent(), nullptr);
    before->removeFromParent();
    // The plain layer does not report its own end, so the test does it. The dialogue needs no such
    // call: its last release alone stops the queue and brings the guide's pause count from 1 back
    // to 0.
    queue.finishADialog();
    ASSERT_EQ(p->getParent(), harness->scene());
    EXPECT_EQ(p->getLocalZOrder(), DialogManager::kDialogZ);
    release();
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(queue.IS_START());
    EXPECT_EQ(Global::guide->pauseCount(), 0);
}

TEST_P(Plot, NothingUnderItIsTouched) {
    int under = 0;
    auto listener = engine::TouchListener::create();
    // Returning true claims the touch, so a press that got past the dialogue would be counted
    // here.
    listener->onTouchBegan = [&under](engine::Touch&, engine::TouchEvent&) {
        ++under;
        return true;
    };
    engine::Director::instance().eventDispatcher().addListenerWithFixedPriority(listener, -1);
    auto p = show({{1, "一"}, {1, "二"}});
    harness->step(0.03f);
    release();
    // A drag ends in a release too and may use up a line, which is why the loop below taps until
    // the layer has no parent instead of counting taps.
    harness->drag(engine::Vec2(100, 100), engine::Vec2(900, 600));
    EXPECT_EQ(under, 0);
    while (p->getParent()) release();
    release();
    EXPECT_EQ(under, 1) << "once it is gone, touches reach the screen again";
    // The listener holds a reference to a local counter and must be gone before the test returns.
    engine::Director::instance().eventDispatcher().removeListener(listener);
}

TEST_P(Plot, ASceneOverItAndBackEndsNothing) {
    int backs = 0;
    auto p = show({{1, "一"}}, &backs);
    harness->step(0.03f);
    // Covering the scene takes the layer off the running scene without removing it from its
    // parent; the back function belongs to the removal alone.
    engine::Director::instance().pushScene(engine::Scene::create());
    harness->step(0.03f);
    engine::Director::instance().popScene();
    harness->step(0.03f);
    EXPECT_EQ(backs, 0);
    ASSERT_EQ(p->getParent(), harness->scene());
    release();
    EXPECT_EQ(backs, 1);
}

INSTANTIATE_TEST_SUITE_P(Devices, Plot, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
