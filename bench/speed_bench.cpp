// A screen closed while its fade-in still runs, against opening it, in the same run: closing
// lets go of one fade action per node, and must cost no more than the open that made them.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "FillReference.h"
#include "ScreenStage.h"
#include "engine/director/Director.h"
#include "ui/foster/FosterLayer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60;

json fosterReply(int heroes) {
    json list = json::object();
    for (int k = 1; k <= heroes; ++k)
        list[std::to_string(k)] = {{"id", k}, {"name", "将" + std::to_string(k)}, {"image", k % 40}, {"quality", 1 + k % 6},
                                   {"level", 30}, {"type", 1 + k % 3}, {"wuli", 100}, {"zhili", 80}, {"tili", 90},
                                   {"wuliup", 10}, {"zhiliup", 5}, {"tiliup", 3}, {"cultivate", json::object()}};
    const json rule = {{"1", {{"name", "普通"}, {"silver", 2000}}}, {"2", {{"name", "加强"}, {"gold", 10}}},
                       {"3", {{"name", "白金"}, {"gold", 50}}}};
    return {{"status", 1}, {"rule", rule}, {"list", list}};
}

// The cultivation screen with n heroes: opened (built, on stage, its first frame), then closed
// three frames into its fade (taken off stage and let go). Each half timed apart.
void BM_FosterCloseWhileFading(benchmark::State& state) {
    ScreenStage stage;
    const auto reply = std::make_shared<json>(fosterReply(static_cast<int>(state.range(0))));
    TwoParts closeOverOpen;
    for (auto _ : state) {
        auto t0 = Clock::now();
        std::shared_ptr<FosterLayer> screen = FosterLayer::create(std::make_shared<json>(*reply));
        engine::Director::instance().getRunningScene()->addChild(screen, 10);
        engine::Director::instance().mainLoop(kFrame);
        auto t1 = Clock::now();
        engine::Director::instance().mainLoop(kFrame);
        engine::Director::instance().mainLoop(kFrame);
        auto t2 = Clock::now();
        screen->removeFromParent();
        screen.reset();
        auto t3 = Clock::now();
        closeOverOpen.second += std::chrono::duration<double>(t1 - t0).count();
        closeOverOpen.first += std::chrono::duration<double>(t3 - t2).count();
    }
    closeOverOpen.report(state, "close_ms", "open_ms", "close_over_open");
}
BENCHMARK(BM_FosterCloseWhileFading)->Arg(20)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
