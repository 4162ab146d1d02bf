// The tower's floor list while it scrolls: whole frames on the offscreen software renderer, a
// scene of 25 floors against one of 2000; the table view builds only the rows in sight.
#include <benchmark/benchmark.h>

#include <memory>

#include "OffscreenStage.h"
#include "base/Global.h"
#include "commonData/GameData.h"
#include "engine/director/Director.h"
#include "engine/ui/TableView.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "manager/DataManager.h"
#include "ui/tower/TowerMissonLayer.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// No transport: the floor details are not asked for, which leaves the frames alone.
using Stage = ScreenStage;

void BM_TowerFloorsFrame(benchmark::State& state) {
    Stage s;
    json floors = json::array();
    for (int i = 0; i < state.range(0); ++i)
        floors.push_back({{"id", 2001 + i}, {"name", "层" + std::to_string(i + 1)}, {"level", 40 + i}, {"type", 1 + i % 3},
                          {"image", 10}, {"killed", i < 3 ? 1 : 0}, {"openstatus", i < 4 ? 1 : 0}});
    Global::dataMgr->put("tower_mission", std::make_shared<json>(json{{"status", 1}, {"times", 5}, {"list", floors}}));
    auto screen = tower_mission::create(1);
    engine::Director::instance().getRunningScene()->addChild(screen, 10);
    for (int i = 0; i < 30; ++i) engine::Director::instance().mainLoop(kFrame);
    s.renderer->setChangedOnly(false);
    engine::ui::TableView* table = screen->table();
    float percent = 0;
    for (auto _ : state) {
        percent = percent >= 100 ? 0 : percent + 1;
        if (table) table->jumpToPercentVertical(percent);
        engine::Director::instance().mainLoop(kFrame);
    }
    state.counters["rows"] = double(state.range(0));
    state.counters["built"] = table ? double(table->usedCells().size()) : 0;
    state.counters["draw_calls"] = double(s.renderer->drawCalls());
}
BENCHMARK(BM_TowerFloorsFrame)->Arg(25)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
