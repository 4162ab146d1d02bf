// The nation's long tables while they scroll and reload: the treasury's contribution ranking and
// the running remonstrances, whole frames on the offscreen software renderer, a short list
// against a long one; only the rows in sight are built, and a reload that keeps the offset
// rebuilds only those.
#include <benchmark/benchmark.h>

#include <memory>

#include "ScreenStage.h"
#include "base/Global.h"
#include "commonData/GameData.h"
#include "engine/director/Director.h"
#include "engine/ui/TableView.h"
#include "manager/BaseManager.h"
#include "manager/DataManager.h"
#include "ui/country/CountryStorageLayer.h"
#include "ui/country/ExpostulationLayer.h"

namespace {

constexpr float kStep = 1.0f / 60;

void frame() { engine::Director::instance().mainLoop(kStep); }

// The stage with a reply cache and events, no transport: nothing is asked while scrolling.
class NationStage : public ScreenStage {
public:
    NationStage() : ScreenStage(json{{"status", 1}, {"uid", 60001}, {"level", 60}, {"country", 12}}) {}
    template <class S>
    std::shared_ptr<S> put(const char* key, json reply) {
        Global::dataMgr->put(key, std::make_shared<json>(std::move(reply)));
        auto screen = S::create();
        scene()->addChild(screen, 10);
        for (int i = 0; i < 30; ++i) frame();
        renderer->setChangedOnly(false);
        return screen;
    }
    double drawCalls() const { return double(renderer->drawCalls()); }
};

json ranking(long long n) {
    json list = json::array();
    for (long long i = 1; i <= n; ++i)
        list.push_back({{"rank", i}, {"nickname", "成员" + std::to_string(i)}, {"uid", 70000 + i}, {"contribute", 100000 - i}});
    return {{"status", 1}, {"get", 0}, {"salary", {{"act", 20}, {"silver", 25000}, {"soul", 30}}},
            {"donate", {{"silver", 10000}, {"gold", 50}, {"contribute", 100}}},
            {"info", {{"level", 20}, {"allcontribute", 100}, {"rank", 1}, {"job_name", "国王"}}},
            {"country", {{"exp", 1}, {"levelupexp", 2}}}, {"list", list}};
}

json proposals(long long n) {
    json list = json::array();
    for (long long i = 1; i <= n; ++i)
        list.push_back({{"id", i}, {"job", "丞相"}, {"nickname", "成员" + std::to_string(i)}, {"name", "广开言路"}, {"quality", 2 + i % 6},
                        {"description", "广纳贤士之言"}, {"value", 20}, {"plan", i % 20}, {"put_value", 30000},
                        {"put_contribute", 80}, {"sup_value", 5000}, {"sup_contribute", 20}, {"sup_price", 20},
                        {"support", i % 2}, {"status", 1 + i % 2}});
    return {{"status", 1}, {"free_support", 1}, {"list", list}};
}

// Scrolls a table a step a frame, top to bottom and round again.
void scrollFrames(benchmark::State& state, engine::ui::TableView* table) {
    float percent = 0;
    for (auto _ : state) {
        percent = percent >= 100 ? 0 : percent + 1;
        if (table) table->jumpToPercentVertical(percent);
        frame();
    }
    state.counters["rows"] = double(state.range(0));
    state.counters["built"] = table ? double(table->usedCells().size()) : 0;
}

void BM_StorageRankingScroll(benchmark::State& state) {
    NationStage s;
    auto screen = s.put<CountryStorageLayer>("storage", ranking(state.range(0)));
    auto* table = dynamic_cast<engine::ui::TableView*>(engine::ui::findWidget(screen.get(), "rank_list"));
    scrollFrames(state, table);
    state.counters["draw_calls"] = s.drawCalls();
}
BENCHMARK(BM_StorageRankingScroll)->Arg(50)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ProposalsScroll(benchmark::State& state) {
    NationStage s;
    auto screen = s.put<ExpostulationLayer>("expostulation", proposals(state.range(0)));
    scrollFrames(state, screen->table());
    state.counters["draw_calls"] = s.drawCalls();
}
BENCHMARK(BM_ProposalsScroll)->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond);

// A support's reload halfway down the list, as each support does.
void BM_ProposalsReloadKeepingOffset(benchmark::State& state) {
    NationStage s;
    auto screen = s.put<ExpostulationLayer>("expostulation", proposals(state.range(0)));
    engine::ui::TableView* table = screen->table();
    if (table) table->jumpToPercentVertical(50);
    for (auto _ : state) {
        if (table) table->reloadDataKeepingOffset();
        frame();
    }
    state.counters["rows"] = double(state.range(0));
}
BENCHMARK(BM_ProposalsReloadKeepingOffset)->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
