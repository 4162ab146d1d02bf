#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {
std::vector<std::string> journal;

class Recorder : public Node {
public:
    explicit Recorder(std::string id) : id_(std::move(id)) {}
    void onEnter() override { journal.push_back(id_ + ".enter"); }
    void onExit() override { journal.push_back(id_ + ".exit"); }

private:
    std::string id_;
};

class RecScene : public Scene {
public:
    explicit RecScene(std::string id) : id_(std::move(id)) {
        addChild(std::make_shared<Recorder>(id_ + "/child"));
    }
    void onEnter() override { journal.push_back(id_ + ".enter"); }
    void onExit() override { journal.push_back(id_ + ".exit"); }

private:
    std::string id_;
};

std::shared_ptr<RecScene> scene(const std::string& id) { return std::make_shared<RecScene>(id); }

struct StackCase {
    const char* name;
    std::function<void(Director&)> act;
    std::vector<std::string> expected;
    size_t depth;
};
void PrintTo(const StackCase& c, std::ostream* os) { *os << c.name; }


class SceneStackTest : public ::testing::TestWithParam<StackCase> {};

TEST_P(SceneStackTest, EnterAndExitInOrder) {
    Harness h;
    Director& d = Director::instance();
    journal.clear();
    d.runWithScene(scene("A"));
    d.pushScene(scene("B"));
    h.step(0.016f);
    journal.clear();
    GetParam().act(d);
    EXPECT_TRUE(journal.empty()) << "a change waits for the frame";
    h.step(0.016f);
    EXPECT_EQ(journal, GetParam().expected);
    EXPECT_EQ(d.sceneCount(), GetParam().depth);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneStackTest,
    ::testing::Values(
        StackCase{"replace",
                  [](Director& d) { d.replaceScene(scene("C")); },
                  {"B.exit", "B/child.exit", "C/child.enter", "C.enter"},
                  2},
        StackCase{"push",
                  [](Director& d) { d.pushScene(scene("C")); },
                  {"B.exit", "B/child.exit", "C/child.enter", "C.enter"},
                  3},
        StackCase{"pop",
                  [](Director& d) { d.popScene(); },
                  {"B.exit", "B/child.exit", "A/child.enter", "A.enter"},
                  1},
        StackCase{"pop_to_root",
                  [](Director& d) { d.popToRootScene(); },
                  {"B.exit", "B/child.exit", "A/child.enter", "A.enter"},
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneStack, CoveredSceneKeepsItsStateAcrossPushAndPop) {
    Harness h;
    Director& d = Director::instance();
    auto a = Scene::create();
    d.runWithScene(a);
    auto n = Node::create();
    a->addChild(n);
    int runs = 0;
    n->schedule([&](float) { ++runs; }, 0, "k");
    h.step(0.1f);
    d.pushScene(Scene::create());
    h.step(0.1f);
    h.step(0.1f);
    EXPECT_EQ(runs, 2) << "the push frame still ran it, then it waits";
    d.popScene();
    h.step(0.1f);
    h.step(0.1f);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(d.getRunningScene(), a.get());
}

TEST(SceneStack, ResetDropsSceneRequestsOfExitHandlers) {
    auto h = std::make_unique<Harness>();
    Director& d = Director::instance();
    struct Asker : Scene {
        void onExit() override { Director::instance().replaceScene(Scene::create()); }
    };
    d.runWithScene(std::make_shared<Asker>());
    d.reset();
    EXPECT_EQ(d.getRunningScene(), nullptr);
    EXPECT_EQ(d.sceneCount(), 0u);
    d.applyPendingScene();
    EXPECT_EQ(d.getRunningScene(), nullptr);
}

TEST(SceneStack, ReplacedSceneIsFreed) {
    Harness h;
    Director& d = Director::instance();
    std::weak_ptr<Scene> old;
    {
        auto a = Scene::create();
        old = a;
        d.runWithScene(a);
    }
    d.replaceScene(Scene::create());
    h.step(0.1f);
    EXPECT_TRUE(old.expired());
}

TEST(SceneStack, ChildAddedDuringParentEnterAlsoEnters) {
    Harness h;
    struct Parent : Scene {
        std::shared_ptr<Recorder> late = std::make_shared<Recorder>("late");
        void onEnter() override { addChild(late); }
    };
    journal.clear();
    auto p = std::make_shared<Parent>();
    h.runScene(p);
    EXPECT_TRUE(p->late->isRunning());
    EXPECT_EQ(journal, std::vector<std::string>{"late.enter"});
}
}  // namespace
