// Many nodes running actions at once, some of them stopped, removed or freed mid-way: the rest
// run on untouched, and what each node is asked about its own actions stays right.
#include <string>
#include <vector>

#include "ActionFixture.h"

using namespace engine;

namespace {

struct Crowd : ActionFixture {
    static constexpr int kNodes = 300;
    std::vector<NodePtr> nodes;
    void SetUp() override {
        ActionFixture::SetUp();
        for (int i = 0; i < kNodes; ++i) {
            auto n = Node::create();
            scene->addChild(n);
            auto move = MoveBy::create(1.0f, {100, 0});
            move->setTag(1);
            n->runAction(move);
            auto fade = FadeTo::create(1.0f, 0);
            fade->setTag(2);
            n->runAction(fade);
            nodes.push_back(n);
        }
    }
    ActionManager& actions() { return Director::instance().actionManager(); }
};

TEST_F(Crowd, StoppingSomeLeavesTheOthersRunning) {
    h.step(0.25f);
    // Every third node loses all its actions, every third its move alone; every third is freed.
    for (int i = 0; i < kNodes; ++i) {
        switch (i % 3) {
            case 0: nodes[size_t(i)]->removeFromParent(); break;
            case 1: nodes[size_t(i)]->stopActionByTag(1); break;
            default: break;
        }
    }
    for (int i = 2; i < kNodes; i += 3) {
        if (i % 2 == 0) continue;
        scene->removeChild(nodes[size_t(i)].get());
        nodes[size_t(i)].reset();
    }
    // A node made now may take the address of a freed one: it starts with nothing running.
    auto fresh = Node::create();
    scene->addChild(fresh);
    EXPECT_EQ(fresh->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(fresh->getActionByTag(1), nullptr);
    h.step(0.25f);
    for (int i = 0; i < kNodes; ++i) {
        SCOPED_TRACE("node " + std::to_string(i));
        const NodePtr& n = nodes[size_t(i)];
        if (!n) continue;
        switch (i % 3) {
            case 0:
                EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
                EXPECT_NEAR(n->getPositionX(), 25, 1e-3);
                break;
            case 1:
                EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
                EXPECT_EQ(n->getActionByTag(1), nullptr);
                EXPECT_NE(n->getActionByTag(2), nullptr);
                EXPECT_NEAR(n->getPositionX(), 25, 1e-3);
                EXPECT_NEAR(n->getOpacity(), 128, 1.5);
                break;
            default:
                EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
                EXPECT_NEAR(n->getPositionX(), 50, 1e-3);
                break;
        }
    }
    frames(3, 0.25f);
    EXPECT_EQ(running(), 0u);
    for (int i = 2; i < kNodes; i += 3)
        if (nodes[size_t(i)]) {
            EXPECT_NEAR(nodes[size_t(i)]->getPositionX(), 100, 1e-3) << i;
            EXPECT_EQ(nodes[size_t(i)]->getNumberOfRunningActions(), 0u) << i;
        }
}

TEST_F(Crowd, AnActionDoneIsNoLongerFoundOnItsNode) {
    auto quick = DelayTime::create(0.1f);
    quick->setTag(3);
    nodes[0]->runAction(quick);
    EXPECT_EQ(nodes[0]->getNumberOfRunningActions(), 3u);
    h.step(0.2f);
    EXPECT_EQ(nodes[0]->getActionByTag(3), nullptr);
    EXPECT_EQ(nodes[0]->getNumberOfRunningActions(), 2u);
    actions().removeAll();
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(nodes[1]->getNumberOfRunningActions(), 0u);
    nodes[1]->runAction(MoveBy::create(0.5f, {10, 0}));
    frames(2, 0.25f);
    EXPECT_NEAR(nodes[1]->getPositionX(), 20 + 10, 1e-3);
}

}  // namespace
