// Enter and exit handlers that change the tree while it is entering or leaving.
#include <gtest/gtest.h>

#include <map>

#include "engine/director/Director.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

struct Counts {
    std::map<const Node*, int> enters, exits;
    void watch(const NodePtr& n) {
        n->setOnEnterCallback([this, p = n.get()] { ++enters[p]; });
        n->setOnExitCallback([this, p = n.get()] { ++exits[p]; });
    }
};

// A node that takes itself off its parent when it leaves the stage, whichever way it leaves.
struct SelfRemovalCase {
    const char* name;
    bool removeParent;  // the parent leaves (else the node itself is removed)
};
void PrintTo(const SelfRemovalCase& c, std::ostream* os) { *os << c.name; }

class SelfRemovalOnExit : public ::testing::TestWithParam<SelfRemovalCase> {};

TEST_P(SelfRemovalOnExit, LeavesOnce) {
    Harness h;
    auto scene = Scene::create();
    auto parent = Node::create();
    auto child = Node::create();
    int exits = 0;
    child->setOnExitCallback([&, c = child.get()] {
        ++exits;
        c->removeFromParent();
    });
    parent->addChild(child);
    scene->addChild(parent);
    h.runScene(scene);
    ASSERT_TRUE(child->isRunning());

    if (GetParam().removeParent)
        parent->removeFromParent();
    else
        child->removeFromParent();

    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Tree, SelfRemovalOnExit,
                         ::testing::Values(SelfRemovalCase{"ParentLeaves", true},
                                           SelfRemovalCase{"NodeRemoved", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A child whose enter handler takes its parent (or grandparent) off the stage: nothing that ended
// up off stage may stay running, and every node that entered has left again.
TEST(Tree, EnterHandlerRemovingAnAncestorLeavesNothingRunningOffStage) {
    for (int depth : {1, 2}) {
        SCOPED_TRACE(depth == 1 ? "removes its parent" : "removes its grandparent");
        Counts n;  // outlives the nodes, whose exit callbacks count into it
        Harness h;
        auto scene = Scene::create();
        h.runScene(scene);
        auto top = Node::create();
        auto mid = Node::create();
        auto leaf = Node::create();
        for (auto& x : {top, mid, leaf}) n.watch(x);
        Node* removed = depth == 1 ? mid.get() : top.get();
        leaf->setOnEnterCallback([&, l = leaf.get()] {
            ++n.enters[l];
            removed->removeFromParent();
        });
        top->addChild(mid);
        mid->addChild(leaf);
        int ticks = 0;
        mid->schedule([&](float) { ++ticks; }, 0, "tick");

        scene->addChild(top);
        EXPECT_EQ(removed->getParent(), nullptr);
        for (auto& x : {top, mid, leaf}) {
            if (x->getScene() == scene.get()) continue;
            EXPECT_FALSE(x->isRunning());
            EXPECT_EQ(n.enters[x.get()], n.exits[x.get()]);
        }
        h.step(0.1f);
        EXPECT_EQ(ticks, 0) << "a node off stage runs no callbacks";
    }
}

}  // namespace
