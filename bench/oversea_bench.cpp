// The overseas trade hub redrawing its sea, as every 12-second refresh does: a page of eight
// ships as the server sends it, and an oversized page that a faulty server could send.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ScreenStage.h"
#include "base/Global.h"
#include "commonData/GameData.h"
#include "engine/director/Director.h"
#include "manager/BaseManager.h"
#include "manager/DataManager.h"
#include "ui/oversea/OverSeaLayer.h"

namespace {

constexpr float kFrame = 1.0f / 60;

json seaPage(int ships) {
    json list = json::array();
    for (int i = 0; i < ships; ++i)
        list.push_back({{"id", 3000 + i}, {"site", 1 + i % 8}, {"member1", 61000 + i}, {"member2", i % 2 ? 0 : 62000 + i},
                        {"member1_name", "诸葛孔明" + std::to_string(i)}, {"member2_name", "司马仲达"},
                        {"member1_level", 80}, {"member2_level", 90}, {"member1_commodity", 1 + i % 5},
                        {"member2_commodity", 1 + (i + 2) % 5}, {"country_name", "白虎国"}, {"get", 12000}});
    return {{"status", 1}, {"btn_status", 0}, {"endtime", 0}, {"get", 0}, {"trade", 0},
            {"info", {{"robtimes", 3}, {"times", 2}, {"team", 3001}}}, {"team", {{"allpage", 2}, {"list", list}}}};
}

// The hub on stage with a page of `ships`; `redraw` rebuilds the sea before each frame.
void runSea(benchmark::State& state, bool redraw) {
    ScreenStage stage(json{{"status", 1}, {"uid", 60001}, {"level", 200}});
    engine::Director& d = engine::Director::instance();
    Global::dataMgr->put("overseastrade", std::make_shared<json>(seaPage(static_cast<int>(state.range(0)))));
    auto sea = OverSeaLayer::create();
    d.getRunningScene()->addChild(sea, 10);
    d.mainLoop(kFrame);
    for (auto _ : state) {
        if (redraw) sea->update_ship();
        d.mainLoop(kFrame);
    }
    sea->removeFromParent();
}

void BM_OverSeaRedraw(benchmark::State& state) { runSea(state, true); }
BENCHMARK(BM_OverSeaRedraw)->Arg(8)->Arg(200)->Unit(benchmark::kMillisecond);

// A frame of the open hub alone, for scale.
void BM_OverSeaFrame(benchmark::State& state) { runSea(state, false); }
BENCHMARK(BM_OverSeaFrame)->Arg(8)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
