// The event screens whose lists grow with the server's reply: the score ranking as it opens, the
// beaten-box thresholds as the screen opens and as a score reaches every one of them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ScreenStage.h"
#include "engine/director/Director.h"
#include "ui/beat/BeatLayer.h"
#include "ui/beat/ScoreRankLayer.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct Stage : ScreenStage {
    Stage() : ScreenStage(json{{"uid", 60001}}) {}
};

json ranking(int n) {
    json list = json::array();
    for (int k = 1; k <= n; ++k)
        list.push_back({{"uid", 70000 + k}, {"name", "玩家" + std::to_string(k)}, {"own_chip", 10000 - k}, {"type", 1 + k % 3}, {"value", 5}});
    return {{"status", 1}, {"isget", 0}, {"cd", 3600}, {"list", list}};
}

json thresholds(int n) {
    json reward = json::array();
    for (int k = 1; k <= n; ++k)
        reward.push_back({{"id", k}, {"number", 100 * k}, {"open", 0}, {"type1", 1}, {"value1", 1000}, {"type2", 4},
                          {"value2", 1}, {"type3", 8}, {"value3", "礼包"}});
    return {{"status", 1}, {"own_chip", 0}, {"cd", 3600}, {"reward", reward},
            {"item", json::array({{{"id", 1}, {"price", 20}}, {{"id", 2}, {"price", 50}}})}};
}

void BM_RankOpen(benchmark::State& state) {
    Stage s;
    const json reply = ranking(static_cast<int>(state.range(0)));
    // The first build loads the layouts and the font's glyphs: left out of the figures.
    Stage::scene()->addChild(ScoreRankLayer::create(reply), 11);
    engine::Director::instance().mainLoop(kFrame);
    Stage::scene()->removeAllChildren();
    for (auto _ : state) {
        auto dialog = ScoreRankLayer::create(reply);
        Stage::scene()->addChild(dialog, 11);
        engine::Director::instance().mainLoop(kFrame);
        state.PauseTiming();
        dialog->removeFromParent();
        engine::Director::instance().mainLoop(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RankOpen)->Arg(5)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_BeatOpen(benchmark::State& state) {
    Stage s;
    const json reply = thresholds(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Global::dataMgr->put("beaten", std::make_shared<json>(reply));
        auto screen = BeatLayer::create();
        Stage::scene()->addChild(screen, 10);
        engine::Director::instance().mainLoop(kFrame);
        state.PauseTiming();
        screen->removeFromParent();
        engine::Director::instance().mainLoop(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BeatOpen)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

// A score past every threshold: each row is built again in its place, then a frame.
void BM_BeatReachAll(benchmark::State& state) {
    Stage s;
    const int n = static_cast<int>(state.range(0));
    Global::dataMgr->put("beaten", std::make_shared<json>(thresholds(n)));
    auto screen = BeatLayer::create();
    Stage::scene()->addChild(screen, 10);
    engine::Director::instance().mainLoop(kFrame);
    for (auto _ : state) {
        screen->reachScore(100.0 * n);
        engine::Director::instance().mainLoop(kFrame);
    }
}
BENCHMARK(BM_BeatReachAll)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
