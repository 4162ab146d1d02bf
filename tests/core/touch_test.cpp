/*
 * Checks who receives touches and back-key presses, and in what order. Listeners made by the
 * fixture append their id and phase to a shared log; a test registers them with the dispatcher by
 * fixed priority or by node, sends taps and drags through the harness, and compares the log. A
 * listener's answer to the began phase decides whether it gets the later phases. The later tests
 * change the tree or the listeners between taps, so the dispatcher has to keep its delivery order
 * up to date.
 */
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

using namespace engine;

namespace {
class TouchTest : public ::testing::Test {
protected:
    Harness h;
    ScenePtr scene = Scene::create();
    std::vector<std::string> got;
    EventDispatcher& ev = Director::instance().eventDispatcher();
    void SetUp() override { h.runScene(scene); }

    // The claim flag is what the began handler returns, and swallowing matters only together with
    // a claim. The id is copied into each handler, while the log is reached through the fixture,
    // which must outlive any delivery.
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
    // Without a parent the node goes straight onto the stage scene. The caller's pointer is a
    // second reference beside the parent's, so tests about a node's death have to reset it too.
    NodePtr nodeAt(int z, NodePtr parent = nullptr) {
        auto n = Node::create();
        (parent ? parent : scene)->addChild(n, z);
        return n;
    }
};

// Registration order is mixed on purpose, so the result comes from priority alone. The nested node
// has z 0 inside high, so it is drawn over its parent and asked before it. Nobody claims, so all
// five are asked and none gets an ended phase.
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

// The swallowing claim hides the touch from low altogether: it does not even get the began phase.
TEST_F(TouchTest, SwallowingClaimStopsLowerListeners) {
    auto low = nodeAt(1), high = nodeAt(5);
    ev.addListenerWithSceneGraphPriority(listener("low", true, false), low.get());
    ev.addListenerWithSceneGraphPriority(listener("high", true, true), high.get());
    h.tap(Vec2{10, 10});
    EXPECT_EQ(got, (std::vector<std::string>{"high.began", "high.ended"}));
}

// The listener is set to swallow but refuses the touch, so the drag's moves and release never
// reach it.
TEST_F(TouchTest, RefusedTouchGetsNoLaterPhases) {
    auto n = nodeAt(1);
    ev.addListenerWithSceneGraphPriority(listener("n", false, true), n.get());
    h.drag({0, 0}, {50, 0}, 2);
    EXPECT_EQ(got, (std::vector<std::string>{"n.began"}));
}

// Claims are settled when the finger goes down. The late listener sits higher and would swallow,
// but it never saw this touch begin, so it gets none of its phases and takes none from low.
TEST_F(TouchTest, ClaimedTouchKeepsItsEventsWhenASwallowerAppearsMidTouch) {
    auto low = nodeAt(1), top = nodeAt(9);
    ev.addListenerWithSceneGraphPriority(listener("low", true, false), low.get());
    h.touchDown({5, 5});
    ev.addListenerWithSceneGraphPriority(listener("late", true, true), top.get());
    h.touchMove({6, 6});
    h.touchUp({6, 6});
    EXPECT_EQ(got, (std::vector<std::string>{"low.began", "low.moved", "low.ended"}));
}

// Both listeners claim and neither swallows, so both own the touch. Stopping propagation holds for
// the one event it is called on: low misses the move but still gets the end.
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
    // Being registered is not enough: a node that was never on the stage is passed over.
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
    // The node dies only when this last reference goes, and the dispatcher must then drop its
    // listener as well, which the count of 0 confirms.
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
    // The scene now holds the only reference, so the handler destroys its own node while the ended
    // phase is being delivered. The log entry is written before the removal.
    n.reset();
    h.tap(Vec2{1, 1});
    EXPECT_EQ(got, (std::vector<std::string>{"n.began", "n.ended"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// Low is registered first, so the result cannot come from registration order. Were low called
// after high, it would overwrite the name.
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
    // Clearing the member from inside the handler would destroy the captures of the running lambda
    // unless the dispatcher keeps the callable alive for the call. The tag is read after the
    // clearing to exercise just that.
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
    // The second tap finds both handlers empty and adds nothing.
    EXPECT_EQ(got, (std::vector<std::string>{tag + ".began", tag + ".ended"}));
}

// The delivery order is kept between touches: every change to the tree or to the listeners
// between two taps must show in who gets the next one.
TEST_F(TouchTest, OrderFollowsChangesBetweenTouches) {
    auto a = nodeAt(1), b = nodeAt(5), shelf = nodeAt(3);
    auto la = listener("a", true, true), lb = listener("b", true, true);
    ev.addListenerWithSceneGraphPriority(la, a.get());
    ev.addListenerWithSceneGraphPriority(lb, b.get());
    // The steps build on each other: each change is applied to the tree and listeners the previous
    // step left behind.
    struct Step {
        const char* change;
        std::function<void()> apply;
        const char* top;
    } steps[] = {
        {"as added", [] {}, "b"},
        {"a raised", [&] { a->setLocalZOrder(9); }, "a"},
        {"b moved under a higher node", [&] {
             auto keep = b;
             b->removeFromParent(false);
             auto high = nodeAt(20);
             high->addChild(keep);
         }, "b"},
        {"b's listener removed", [&] { ev.removeListener(lb); }, "a"},
        {"b's listener back", [&] { ev.addListenerWithSceneGraphPriority(lb, b.get()); }, "b"},
        {"a moved below a negative child of b", [&] {
             // A child with negative z is drawn before its parent, so a now lies beneath b.
             a->removeFromParent(false);
             b->addChild(a, -1);
         }, "b"},
        {"a moved under the shelf, drawn below b", [&] {
             // Z order counts only among siblings: the shelf has z 3 against 20 for b's parent, so
             // a's own 50 does not lift it over b.
             a->removeFromParent(false);
             shelf->addChild(a, 50);
         }, "b"},
        {"b taken off the stage", [&] { b->getParent()->removeFromParent(false); }, "a"},
    };
    for (const Step& s : steps) {
        s.apply();
        // Both listeners claim and swallow, so the first entry after clearing names the one on
        // top.
        got.clear();
        h.tap(Vec2{1, 1});
        ASSERT_FALSE(got.empty()) << s.change;
        EXPECT_EQ(got.front(), std::string(s.top) + ".began") << s.change;
    }
}

TEST_F(TouchTest, RemovingAListenerKeepsTheOthersInOrder) {
    std::vector<TouchListenerPtr> ls;
    std::vector<NodePtr> nodes;
    for (int z = 1; z <= 5; ++z) {
        nodes.push_back(nodeAt(z));
        ls.push_back(listener("z" + std::to_string(z), false, false));
        ev.addListenerWithSceneGraphPriority(ls.back(), nodes.back().get());
    }
    // Two ways out are mixed: z2's listener is removed by hand, while z3's goes because its node
    // dies. The vector still holds z3's listener object, so the count of 3 shows that the
    // dispatcher let go of it.
    ev.removeListener(ls[1]);
    nodes[2]->removeFromParent();
    nodes[2].reset();  // z3's listener goes with its node
    h.tap(Vec2{1, 1});
    EXPECT_EQ(got, (std::vector<std::string>{"z5.began", "z4.began", "z1.began"}));
    EXPECT_EQ(ev.listenerCount(), 3u);
}

// Listeners that come and go after the order was made take the places a full sort gives them,
// and nodes without listeners moving about leave the order as it is.
TEST_F(TouchTest, ListenersAddedLaterTakeTheirPlacesInTheOrder) {
    std::vector<TouchListenerPtr> ls;
    std::vector<NodePtr> nodes;
    const auto listen = [&](const std::string& id, Node* node) {
        ls.push_back(listener(id, false, false));
        ev.addListenerWithSceneGraphPriority(ls.back(), node);
    };
    for (int z = 1; z <= 5; ++z) {
        nodes.push_back(nodeAt(z));
        listen("z" + std::to_string(z), nodes.back().get());
    }
    // This tap makes the delivery order, so what follows has to be worked into an existing order.
    h.tap(Vec2{1, 1});
    got.clear();
    // The mark has no listener, so moving it between branches must not disturb anyone's place.
    auto mark = Node::create();
    nodes[0]->addChild(mark);
    mark->removeFromParent(false);
    nodes[3]->addChild(mark);
    auto late = nodeAt(3);  // a later arrival among equals is drawn later
    listen("z3late", late.get());
    // A second listener on the same node; the newer one is asked first, hence z5newer before z5.
    listen("z5newer", nodes[4].get());
    ev.removeListener(ls[1]);
    auto first = listener("fixedFirst", false, false), last = listener("fixedLast", false, false);
    ev.addListenerWithFixedPriority(first, -1);
    ev.addListenerWithFixedPriority(last, 1);
    h.tap(Vec2{1, 1});
    const std::vector<std::string> expected = {"fixedFirst.began", "z5newer.began", "z5.began", "z4.began",
                                               "z3late.began",     "z3.began",      "z1.began", "fixedLast.began"};
    EXPECT_EQ(got, expected);
    // The same after the tree changed under a listener, when the whole order is made again.
    auto keep = nodes[0];
    // No other node has z 1, so z1 returns to the same place and the expected order still holds.
    keep->removeFromParent(false);
    scene->addChild(keep, 1);
    got.clear();
    h.tap(Vec2{1, 1});
    EXPECT_EQ(got, expected);
}

// Only widgets that take touches listen; one that starts taking them on stage gets the next tap.
TEST_F(TouchTest, OnlyTouchEnabledWidgetsListen) {
    for (int i = 0; i < 10; ++i) {
        auto row = engine::ui::Layout::create();
        row->setContentSize({100, 100});
        scene->addChild(row);
    }
    auto button = engine::ui::Button::create();
    button->setContentSize({50, 50});
    button->setPosition(500, 500);
    scene->addChild(button);
    // Ten layouts and one button are on stage, but only the button counts as a listener.
    EXPECT_EQ(ev.listenerCount(), 1u);

    // All children share the default z and so stand in order of arrival: index 3 is one of the ten
    // layouts, which makes the cast valid.
    auto* row = static_cast<engine::ui::Widget*>(scene->getChildren()[3].get());
    int taps = 0;
    // A click handler alone does not make the widget listen, so the first tap counts nothing.
    // After touch is enabled the tap reaches this row although later rows cover the same spot,
    // because those do not listen.
    row->addClickEventListener([&](engine::ui::Widget*) { ++taps; });
    h.tap(Vec2{50, 50});
    EXPECT_EQ(taps, 0);
    row->setTouchEnabled(true);
    EXPECT_EQ(ev.listenerCount(), 2u);
    h.tap(Vec2{50, 50});
    EXPECT_EQ(taps, 1);
}

}  // namespace
