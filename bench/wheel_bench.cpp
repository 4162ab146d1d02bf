// The lucky wheel's gift list reloaded after a claim, short against long, and the golden eggs'
// prize preview built with one page against twenty, on the offscreen software renderer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ScreenStage.h"
#include "base/Global.h"
#include "engine/director/Director.h"
#include "manager/DataManager.h"
#include "ui/hitegg/PreviewRewardLayer.h"
#include "ui/lottery/LotteryLayer.h"

namespace {

constexpr float kFrame = 1.0f / 60;

using Stage = ScreenStage;

json gifts(int rows) {
    json list = json::array();
    for (int i = 1; i <= rows; ++i) list.push_back({{"id", i}, {"day", i * 3}, {"type", 1 + i % 2}, {"num", i}, {"get", i % 3}});
    return {{"status", 1}, {"regday", "2026-12-20"}, {"joinday", 9}, {"history", {{"jade2", 15}, {"jade3", 3}}}, {"list", list}};
}

// A claim's redraw: the list reloaded where it was scrolled, then a frame.
void BM_RoleGiftReload(benchmark::State& state) {
    Stage stage;
    Global::dataMgr->put("lottery", std::make_shared<json>(json{{"status", 1}, {"list", json::array()}}));
    auto wheel = LotteryLayer::create();
    engine::Director::instance().getRunningScene()->addChild(wheel, 10);
    const json reply = gifts(static_cast<int>(state.range(0)));
    wheel->update_rolegift(reply);
    for (auto _ : state) {
        wheel->update_rolegift(reply);
        engine::Director::instance().mainLoop(kFrame);
    }
    wheel->removeFromParent();
}
BENCHMARK(BM_RoleGiftReload)->Arg(6)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_PreviewOpen(benchmark::State& state) {
    Stage stage;
    json prizes = json::array();
    for (int i = 1; i <= state.range(0); ++i)
        prizes.push_back(i % 5 ? json{{"type", 1 + i % 4}, {"name", "符石x" + std::to_string(i)}}
                               : json{{"type", 5}, {"name", "将"}, {"info", {{"image", i % 40}, {"name", "将"}}}});
    for (auto _ : state) {
        auto preview = PreviewRewardLayer::create(prizes);
        engine::Director::instance().getRunningScene()->addChild(preview, 20);
        engine::Director::instance().mainLoop(kFrame);
        state.PauseTiming();
        preview->removeFromParent();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PreviewOpen)->Arg(13)->Arg(240)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
