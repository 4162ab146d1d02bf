// The cost of one row of a long list, from a row layout parsed once: building and filling it,
// the list's first frame, and freeing it, at a short and a long length in one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "OffscreenStage.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

struct Stage {
    std::unique_ptr<Renderer> renderer = startOffscreenStage();
    Stage() {
        Director::instance().runWithScene(Scene::create());
        Director::instance().mainLoop(0);
    }
    ~Stage() {
        Director::instance().reset();
        Director::instance().setRenderer(nullptr);
    }
};

// A row with one text (the hero list's) and one with six (the sweep report's).
struct RowLayout {
    const char* file;
    std::vector<const char*> texts;
};
const RowLayout kRows[] = {{"hero/hero_entry.json", {"name"}},
                           {"stage/mop_entry.json",
                            {"mop_title", "mop_player", "mop_player_amount", "mop_hero", "mop_hero_amount", "mop_item"}}};

std::shared_ptr<ui::ListView> buildList(const ui::LayoutTemplate& row, const RowLayout& kind, int rows) {
    auto list = ui::ListView::create();
    list->setContentSize({600, 700});
    list->setPosition(268, 34);
    for (int i = 0; i < rows; ++i) {
        ui::WidgetPtr w = row.build();
        const std::string n = std::to_string(i + 1);
        for (const char* name : kind.texts)
            if (auto* t = ui::findWidgetAs<ui::Text>(w.get(), name)) t->setString("英雄" + n);
        list->pushBackCustomItem(w);
    }
    return list;
}

// Times the rows' building and filling, the first frame of the list on stage, and its removal.
void BM_TemplateRows(benchmark::State& state) {
    Stage stage;
    const RowLayout& kind = kRows[state.range(0)];
    const int rows = int(state.range(1));
    ui::LayoutTemplatePtr row = ui::LayoutLoader::prepare(kind.file);
    if (!row) {
        state.SkipWithError("row layout missing");
        return;
    }
    double build = 0, frame = 0, close = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto list = buildList(*row, kind, rows);
        auto t1 = Clock::now();
        Director::instance().getRunningScene()->addChild(list);
        Director::instance().mainLoop(kFrame);
        auto t2 = Clock::now();
        list->removeFromParent();
        list.reset();
        auto t3 = Clock::now();
        build += seconds(t0, t1);
        frame += seconds(t1, t2);
        close += seconds(t2, t3);
    }
    const double n = double(state.iterations());
    state.counters["rows"] = rows;
    state.counters["build_us_per_row"] = build / n / rows * 1e6;
    state.counters["frame_ms"] = frame / n * 1000;
    state.counters["close_us_per_row"] = close / n / rows * 1e6;
}
BENCHMARK(BM_TemplateRows)
    ->ArgsProduct({{0, 1}, {20, 2000}})
    ->ArgNames({"layout", "rows"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
