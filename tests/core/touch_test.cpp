#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {
class TouchTest : public ::testing::Test {
protected:
    Harness h;
    ScenePtr scene = Scene::create();
    std::vector<std::string> got;
    EventDispatcher& ev = Director::instance().eventDispatcher();
    void SetUp() override { h.runScene(scene); }

    TouchListenerPtr listener(const std::string& id, bool claim, bool swallow) {
        auto l = TouchListener::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, id, claim](Touch&, TouchEvent&) {
            got.push_back(id + ".began");
            return claim;
        };
        l->onTouchMoved = [this, id](Touch&, TouchEvent&) { got.push_back(id + ".moved"); };
        l->onTouchEnded = [this, id](Touch&, TouchEvent&) { got.push_back(id + ".ended"); };
        return l;
    }
    NodePtr nodeAt(int z, NodePtr parent = nullptr) {
        auto n = Node::create();
        (parent ? parent : scene)->addChild(n, z);
        return n;
    }
};

TEST_F(TouchTest, FixedNegativeThenTopMostNodeThenFixedPositive) {
    auto low = nodeAt(1), high = nodeAt(5), nested = nodeAt(0, high);
    ev.addListenerWithFixedPriority(listener("fixed+", false, false), 10);
    ev.addListenerWithSceneGraphPriority(listener("low", false, false), low.get());
    ev.addListenerWithSceneGraphPriority(listener("high", false, false), high.get());
    ev.addListenerWithSceneGraphPriority(listener("nested", false, false), nested.get());
    ev.addListenerWithFixedPriority(listener("fixed-", false, false), -10);
    h.tap(Vec2{10, 10});
    EXPECT_EQ(got, (std::vector<std::string>{"fixed-.began", "nested.began", "high.began", "low.began",
                                             "fixed+.began"}));
}

TEST_F(TouchTest, SwallowingClaimStopsLowerListeners) {
    auto low = nodeAt(1), high = nodeAt(5);
    ev.addListenerWithSceneGraphPriority(listener("low", true, false), low.get());
    ev.addListenerWithSceneGraphPriority(listener("high", true, true), high.get());
    h.tap(Vec2{10, 10});
    EXPECT_EQ(got, (std::vector<std::string>{"high.began", "high.ended"}));
}

TEST_F(TouchTest, RefusedTouchGetsNoLaterPhases) {
    auto n = nodeAt(1);
    ev.addListenerWithSceneGraphPriority(listener("n", false, true), n.get());
    h.drag({0, 0}, {50, 0}, 2);
    EXPECT_EQ(got, (std::vector<std::string>{"n.began"}));
}

TEST_F(TouchTest, ClaimedTouchKeepsItsEventsWhenASwallowerAppearsMidTouch) {
    auto low = nodeAt(1), top = nodeAt(9);
    ev.addListenerWithSceneGraphPriority(listener("low", true, false), low.get());
    h.touchDown({5, 5});
    ev.addListenerWithSceneGraphPriority(listener("late", true, true), top.get());
    h.touchMove({6, 6});
    h.touchUp({6, 6});
    EXPECT_EQ(got, (std::vector<std::string>{"low.began", "low.moved", "low.ended"}));
}

TEST_F(TouchTest, StopPropagationKeepsLaterPhasesFromLowerListeners) {
    auto low = nodeAt(1), high = nodeAt(5);
    ev.addListenerWithSceneGraphPriority(listener("low", true, false), low.get());
    auto stopper = listener("high", true, false);
    stopper->onTouchMoved = [this](Touch&, TouchEvent& e) {
        got.push_back("high.moved");
        e.stopPropagation();
    };
    ev.addListenerWithSceneGraphPriority(stopper, high.get());
    h.touchDown({5, 5});
    h.touchMove({6, 6});
    h.touchUp({6, 6});
    EXPECT_EQ(got, (std::vector<std::string>{"high.began", "low.began", "high.moved", "high.ended", "low.ended"}));
}

TEST_F(TouchTest, OffStageNodesGetNothingButHiddenFixedListenersDo) {
    auto off = Node::create();  // never added
    ev.addListenerWithSceneGraphPriority(listener("off", true, false), off.get());
    auto hidden = nodeAt(1);
    hidden->setVisible(false);
    ev.addListenerWithFixedPriority(listener("fixed", true, false), -1);
    h.tap(Vec2{1, 1});
    EXPECT_EQ(got, (std::vector<std::string>{"fixed.began", "fixed.ended"}));
}

TEST_F(TouchTest, ListenerDiesWithItsNode) {
    auto n = nodeAt(1);
    ev.addListenerWithSceneGraphPriority(listener("n", true, false), n.get());
    n->removeFromParent();
    n.reset();
    h.tap(Vec2{1, 1});
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(ev.listenerCount(), 0u);
}

TEST_F(TouchTest, NodeRemovedFromInsideItsTouchHandler) {
    auto n = nodeAt(1);
    Node* raw = n.get();
    auto l = listener("n", true, true);
    l->onTouchEnded = [this, raw](Touch&, TouchEvent&) {
        got.push_back("n.ended");
        raw->removeFromParent();
    };
    ev.addListenerWithSceneGraphPriority(l, raw);
    n.reset();
    h.tap(Vec2{1, 1});
    EXPECT_EQ(got, (std::vector<std::string>{"n.began", "n.ended"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(TouchTest, BackKeyGoesToTheTopMostListener) {
    auto low = nodeAt(1), high = nodeAt(5);
    std::string who;
    auto a = KeyListener::create();
    a->onBack = [&] { who = "low"; };
    auto b = KeyListener::create();
    b->onBack = [&] { who = "high"; };
    ev.addKeyListener(a, low.get());
    ev.addKeyListener(b, high.get());
    h.pressBack();
    EXPECT_EQ(who, "high");
}
// One-shot handlers that clear themselves while they run.
TEST_F(TouchTest, HandlerReplacingItselfWhileItRuns) {
    auto n = nodeAt(1);
    auto l = TouchListener::create();
    TouchListener* raw = l.get();
    std::string tag = "a long enough tag to live on the heap";
    l->onTouchBegan = [this, raw, tag](Touch&, TouchEvent&) {
        raw->onTouchBegan = nullptr;
        got.push_back(tag + ".began");
        return true;
    };
    l->onTouchEnded = [this, raw, tag](Touch&, TouchEvent&) {
        raw->onTouchEnded = nullptr;
        got.push_back(tag + ".ended");
    };
    ev.addListenerWithSceneGraphPriority(l, n.get());
    h.tap(Vec2{1, 1});
    h.tap(Vec2{1, 1});
    EXPECT_EQ(got, (std::vector<std::string>{tag + ".began", tag + ".ended"}));
}

}  // namespace
