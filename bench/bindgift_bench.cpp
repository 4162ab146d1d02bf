// The top-up rebate's list on the offscreen software renderer: the screen opened on a reply of a
// handful of threshold rows against a long one, and a frame of each once it is on stage.
#include <benchmark/benchmark.h>

#include <memory>

#include "ScreenStage.h"
#include "ui/fanli/RebateLayer.h"

namespace {

constexpr float kFrame = 1.0f / 60;

json rebateRows(int n) {
    json list = json::array();
    for (int k = 1; k <= n; ++k)
        list.push_back({{"id", k}, {"count", k * 100}, {"type", 1 + k % 7}, {"param", k * 10}, {"status", k % 3}});
    return {{"status", 1}, {"cd", 400000}, {"gold", 1280}, {"list", list}};
}

void BM_RebateOpen(benchmark::State& state) {
    ScreenStage s;
    const auto reply = std::make_shared<json>(rebateRows(static_cast<int>(state.range(0))));
    // The first opening loads the layouts, fonts and sheet; the rows are what is measured.
    Global::dataMgr->put("fanli", std::make_shared<json>(*reply));
    RebateLayer::create();
    for (auto _ : state) {
        Global::dataMgr->put("fanli", std::make_shared<json>(*reply));
        auto screen = RebateLayer::create();
        engine::Director::instance().getRunningScene()->addChild(screen, 10);
        engine::Director::instance().mainLoop(kFrame);
        state.PauseTiming();
        screen->removeFromParent();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RebateOpen)->Arg(8)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The list clips, so a long one draws what is in sight.
void BM_RebateFrame(benchmark::State& state) {
    ScreenStage s;
    Global::dataMgr->put("fanli", std::make_shared<json>(rebateRows(static_cast<int>(state.range(0)))));
    auto screen = RebateLayer::create();
    engine::Director::instance().getRunningScene()->addChild(screen, 10);
    for (int i = 0; i < 30; ++i) engine::Director::instance().mainLoop(kFrame);
    for (auto _ : state) engine::Director::instance().mainLoop(kFrame);
    screen->removeFromParent();
}
BENCHMARK(BM_RebateFrame)->Arg(8)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
