// One frame of the action manager with 10,000 nodes, each running its own actions.
#include <benchmark/benchmark.h>

#include <functional>

#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/director/Director.h"

using namespace engine;

namespace {

constexpr int kNodes = 10000;
constexpr float kFrame = 1.0f / 60;

void runFrames(benchmark::State& state, const std::function<void(Node&, int)>& start) {
    Director& d = Director::instance();
    d.reset();
    auto scene = Scene::create();
    d.runWithScene(scene);
    d.applyPendingScene();
    for (int i = 0; i < kNodes; ++i) {
        auto n = Node::create();
        scene->addChild(n);
        start(*n, i);
    }
    for (auto _ : state) d.actionManager().update(kFrame);
    state.SetItemsProcessed(state.iterations() * int64_t(d.actionManager().totalRunning()));
    d.reset();
}

// Two plain relative actions per node, long enough never to end during the run.
void BM_MoveAndRotate(benchmark::State& state) {
    runFrames(state, [](Node& n, int i) {
        n.runAction(MoveBy::create(1e6f, {float(i % 100), 50}));
        n.runAction(RotateBy::create(1e6f, 360));
    });
}
BENCHMARK(BM_MoveAndRotate)->Unit(benchmark::kMicrosecond);

// One looping eased sequence per node: the composite path.
void BM_RepeatForeverSequence(benchmark::State& state) {
    runFrames(state, [](Node& n, int) {
        n.runAction(RepeatForever::create(Sequence::create(
            {EaseSineOut::create(MoveBy::create(0.5f, {40, 0})), DelayTime::create(0.1f),
             MoveBy::create(0.5f, {-40, 0}), FadeTo::create(0.2f, 128)})));
    });
}
BENCHMARK(BM_RepeatForeverSequence)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
