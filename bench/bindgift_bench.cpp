// The top-up rebate's list on the offscreen software renderer: the screen opened on a reply of a
// handful of threshold rows against a long one, and a frame of each once it is on stage.
#include <benchmark/benchmark.h>

#include <memory>

#include "OffscreenStage.h"
#include "base/Global.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "manager/DataManager.h"
#include "ui/fanli/RebateLayer.h"

namespace {

constexpr float kFrame = 1.0f / 60;

json rebateRows(int n) {
    json list = json::array();
    for (int k = 1; k <= n; ++k)
        list.push_back({{"id", k}, {"count", k * 100}, {"type", 1 + k % 7}, {"param", k * 10}, {"status", k % 3}});
    return {{"status", 1}, {"cd", 400000}, {"gold", 1280}, {"list", list}};
}

// What the rebate screen reads: the reply cache, the events and the tutorial's windows.
struct Stage {
    std::unique_ptr<engine::Renderer> renderer = startOffscreenStage();
    Stage() {
        Global::baseMgr = std::make_shared<BaseManager>();
        Global::dataMgr = std::make_shared<DataManager>();
        Global::guide = std::make_shared<GuideManager>();
        engine::Director::instance().runWithScene(engine::Scene::create());
        engine::Director::instance().mainLoop(0);
    }
    ~Stage() {
        engine::Director::instance().reset();
        engine::Director::instance().setRenderer(nullptr);
        Global::reset();
    }
};

void BM_RebateOpen(benchmark::State& state) {
    Stage s;
    const auto reply = std::make_shared<json>(rebateRows(static_cast<int>(state.range(0))));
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
BENCHMARK(BM_RebateOpen)->Arg(8)->Arg(200)->Unit(benchmark::kMillisecond);

// The list clips, so a long one draws what is in sight.
void BM_RebateFrame(benchmark::State& state) {
    Stage s;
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
