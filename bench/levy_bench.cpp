// The levy event's long lists on the offscreen software renderer: the ranking opened with a short
// and a long table, a levy reported to it (local re-rank and both redraws), and the treasure map's
// teams rebuilt by a poll reply.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ScreenStage.h"
#include "base/Global.h"
#include "commonData/GameData.h"
#include "engine/director/Director.h"
#include "manager/BaseManager.h"
#include "manager/DataManager.h"
#include "manager/UIManager.h"
#include "ui/levylist/LevyListLayer.h"
#include "ui/treasuremap/TreasureMapLayer.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct Stage : ScreenStage {
    Stage() : ScreenStage(json{{"status", 1}, {"uid", 60001}, {"nickname", "我"}, {"level", 200}}) {
        Global::uiMgr = std::make_shared<UIManager>();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop(kFrame);
    }
};

// n players, the own row last, every count equal so that a levy climbs the whole table.
json ranking(int n) {
    json list = json::array();
    for (int k = 1; k <= n; ++k)
        list.push_back({{"uid", k == n ? 60001 : 70000 + k}, {"nickname", "玩家" + std::to_string(k)}, {"times", 40},
                        {"addition", 100 + k % 50}, {"sort", k}});
    return json{{"status", 1}, {"info", {{"cd", 90000}, {"times", 40}, {"gift", 0}, {"list", list}}}};
}

json teams(int n) {
    json list = json::array();
    for (int k = 1; k <= n; ++k)
        list.push_back({{"id", k}, {"list", json::array({{{"nickname", "队" + std::to_string(k)}, {"type", 1 + k % 2}, {"quality", 1 + k % 5}}})}});
    return json{{"status", 1}, {"team_status", 0}, {"num", 1}, {"refresh_price", 20},
                {"map", {{"id", 1}, {"name", "图"}, {"type", 1}, {"quality", 3}, {"ismax", 0}}}, {"list", list}};
}

// The screen built from its cached reply and one frame on stage; the removal is not timed.
template <class Layer>
void openAndClose(benchmark::State& state, const char* cacheKey, const json& reply) {
    Stage s;
    Global::dataMgr->put(cacheKey, std::make_shared<json>(reply));
    for (auto _ : state) {
        auto screen = Layer::create();
        engine::Director::instance().getRunningScene()->addChild(screen, 10);
        engine::Director::instance().mainLoop(kFrame);
        state.PauseTiming();
        screen->removeFromParent();
        engine::Director::instance().mainLoop(kFrame);
        state.ResumeTiming();
    }
}

void BM_LevyListOpen(benchmark::State& state) {
    openAndClose<LevyListLayer>(state, "levylist", ranking(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_LevyListOpen)->Arg(20)->Arg(500)->Unit(benchmark::kMillisecond);

// A levy made on the levy screen: the count, the re-rank (the first climbs past every row) and
// both redraws, one frame.
void BM_LevyListLevy(benchmark::State& state) {
    Stage s;
    Global::dataMgr->put("levylist", std::make_shared<json>(ranking(static_cast<int>(state.range(0)))));
    auto screen = LevyListLayer::create();
    engine::Director::instance().getRunningScene()->addChild(screen, 10);
    Stage::frames(30);
    for (auto _ : state) {
        Global::baseMgr->applyFn("levylist_update", json(120));
        engine::Director::instance().mainLoop(kFrame);
    }
    screen->removeFromParent();
}
BENCHMARK(BM_LevyListLevy)->Arg(20)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_TreasureMapTeams(benchmark::State& state) {
    openAndClose<TreasureMapLayer>(state, "treasuremap", teams(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_TreasureMapTeams)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
