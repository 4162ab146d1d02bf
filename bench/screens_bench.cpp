// Frames, touches and tear-downs of big screens on the offscreen software renderer: the main
// scene against its straight-SDL fill, and long lists against short ones.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "menu/MainCityScene.h"

// Every allocation through operator new, so a benchmark can tell how many a frame makes.
namespace {
std::atomic<long> gAllocations{0};
}
void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60;

// The director drawing into its own offscreen renderer for the length of one benchmark.
struct Offscreen {
    std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(1136, 768);
    Offscreen() {
        Director::instance().reset();
        Director::instance().setRenderer(renderer.get());
    }
    ~Offscreen() {
        Director::instance().reset();
        Director::instance().setRenderer(nullptr);
    }
};

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// A list of `rows` panels, each with three texts of its own, filling most of the screen.
std::shared_ptr<ui::ListView> makeList(int rows) {
    auto list = ui::ListView::create();
    list->setContentSize({600, 700});
    list->setPosition(268, 34);
    list->setItemsMargin(4);
    for (int i = 0; i < rows; ++i) {
        auto row = ui::Layout::create();
        row->setContentSize({600, 56});
        row->setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
        row->setBackGroundColor(Color3B(40, 60, 90));
        const std::string n = std::to_string(i + 1);
        const std::string texts[3] = {n + " 区", "服务器 " + n, "state " + n};
        const float xs[3] = {16, 120, 440};
        for (int k = 0; k < 3; ++k) {
            auto t = ui::Text::create(texts[k], "", 24);
            t->setAnchorPoint({0, 0.5f});
            t->setPosition(xs[k], 28);
            row->addChild(t);
        }
        list->pushBackCustomItem(row);
    }
    return list;
}

ScenePtr runList(const std::shared_ptr<ui::ListView>& list) {
    auto scene = Scene::create();
    scene->addChild(list);
    Director::instance().runWithScene(scene);
    Director::instance().mainLoop(0);  // texts in view rendered once
    return scene;
}

// A list of `rows` rows on stage, drawn once.
struct ListStage {
    Offscreen off;
    std::shared_ptr<ui::ListView> list;
    ScenePtr scene;
    EventDispatcher& ev = Director::instance().eventDispatcher();
    explicit ListStage(int rows) : list(makeList(rows)), scene(runList(list)) {}
};

// --- the main scene: one frame, with the opaque shortcuts and without (as it was drawn before) ---

void BM_MainSceneFrame(benchmark::State& state) {
    Offscreen off;
    auto scene = MainCityScene::create();
    Director::instance().runWithScene(scene);
    Director::instance().mainLoop(0);
    Renderer& r = *off.renderer;
    double fast = 0, blended = 0, sdlFill = 0;
    bool skipped = false;
    for (auto _ : state) {
        r.setOpaqueFastPath(true);
        auto t0 = Clock::now();
        Director::instance().mainLoop(kFrame);
        auto t1 = Clock::now();
        skipped = r.clearSkipped();
        r.setOpaqueFastPath(false);
        Director::instance().mainLoop(kFrame);
        auto t2 = Clock::now();
        // The reference: the same full-screen fill straight through SDL, unblended.
        SDL_Renderer* s = r.sdl();
        SDL_SetRenderDrawBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(s, 36, 52, 40, 255);
        SDL_RenderFillRect(s, nullptr);
        SDL_SetRenderDrawBlendMode(s, SDL_BLENDMODE_BLEND);
        auto t3 = Clock::now();
        fast += seconds(t0, t1);
        blended += seconds(t1, t2);
        sdlFill += seconds(t2, t3);
    }
    r.setOpaqueFastPath(true);
    double n = double(state.iterations());
    state.counters["frame_ms"] = fast / n * 1000;
    state.counters["all_blended_ms"] = blended / n * 1000;
    state.counters["sdl_fill_ms"] = sdlFill / n * 1000;
    state.counters["clear_skipped"] = skipped ? 1 : 0;
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// --- an idle frame of the main scene: nothing moves, nothing is allocated ---

void BM_IdleFrameAllocations(benchmark::State& state) {
    Offscreen off;
    Director::instance().runWithScene(MainCityScene::create());
    Director::instance().mainLoop(0);
    long before = gAllocations;
    for (auto _ : state) Director::instance().mainLoop(kFrame);
    state.counters["allocs_per_frame"] = double(gAllocations - before) / double(state.iterations());
}
BENCHMARK(BM_IdleFrameAllocations)->Unit(benchmark::kMillisecond);

// --- a list frame: 20 rows against 2000 ---

void BM_ListFrame(benchmark::State& state) {
    ListStage stage(int(state.range(0)));
    // Whole frames, as while it scrolls: a list at rest draws nothing again.
    stage.off.renderer->setChangedOnly(false);
    for (auto _ : state) Director::instance().mainLoop(kFrame);
    state.counters["rows"] = double(state.range(0));
    state.counters["draw_calls"] = double(stage.off.renderer->drawCalls());
}
BENCHMARK(BM_ListFrame)->Arg(20)->Arg(2000)->Unit(benchmark::kMillisecond);

// --- one move of a drag over the list, and a tap on it ---

void BM_TouchMove(benchmark::State& state) {
    ListStage stage(int(state.range(0)));
    EventDispatcher& ev = stage.ev;
    ev.touchDown(0, {568, 400});
    float y = 400;
    for (auto _ : state) {
        y = y == 400 ? 430 : 400;  // up and down, so the list never reaches an end
        ev.touchMove(0, {568, y});
    }
    ev.touchUp(0, {568, y});
    state.counters["rows"] = double(state.range(0));
    state.counters["listeners"] = double(ev.listenerCount());
}
BENCHMARK(BM_TouchMove)->Arg(20)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_TouchTap(benchmark::State& state) {
    ListStage stage(int(state.range(0)));
    EventDispatcher& ev = stage.ev;
    for (auto _ : state) {
        ev.touchDown(0, {568, 400});
        ev.touchUp(0, {568, 400});
    }
    state.counters["rows"] = double(state.range(0));
}
BENCHMARK(BM_TouchTap)->Arg(20)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same tap on a list whose rows are buttons (the server list's shape): every row listens.
void BM_TouchTapOnButtonRows(benchmark::State& state) {
    Offscreen off;
    auto list = ui::ListView::create();
    list->setContentSize({600, 700});
    list->setPosition(268, 34);
    for (int i = 0; i < int(state.range(0)); ++i) {
        auto row = ui::Button::create();
        row->setContentSize({600, 56});
        auto t = ui::Text::create("服务器 " + std::to_string(i + 1), "", 24);
        t->setPosition(300, 28);
        row->addChild(t);
        list->pushBackCustomItem(row);
    }
    auto scene = runList(list);
    EventDispatcher& ev = Director::instance().eventDispatcher();
    for (auto _ : state) {
        ev.touchDown(0, {568, 400});
        ev.touchUp(0, {568, 400});
    }
    state.counters["rows"] = double(state.range(0));
    state.counters["listeners"] = double(ev.listenerCount());
}
BENCHMARK(BM_TouchTapOnButtonRows)->Arg(20)->Arg(2000)->Unit(benchmark::kMicrosecond);

// --- tearing a shown list down: taken off the stage and freed ---

// Out of line, so a profiler can be pointed at the tear-down alone.
[[gnu::noinline]] void tearDown(std::shared_ptr<ui::ListView>& list) {
    list->removeFromParent();
    list.reset();
}

// Times only `act` on a freshly built, shown list of state.range(0) rows.
template <typename Act>
void timeOnShownList(benchmark::State& state, Act act) {
    Offscreen off;
    for (auto _ : state) {
        auto list = makeList(int(state.range(0)));
        auto scene = runList(list);
        auto t0 = Clock::now();
        act(list);
        auto t1 = Clock::now();
        state.SetIterationTime(seconds(t0, t1));
        Director::instance().reset();
    }
    state.counters["rows"] = double(state.range(0));
}

void BM_ListTeardown(benchmark::State& state) { timeOnShownList(state, tearDown); }
BENCHMARK(BM_ListTeardown)->Arg(20)->Arg(2000)->Arg(4000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same tear-down in its three walks over the rows: leaving the stage, stopping what is bound
// to the nodes, freeing them.
void BM_ListTeardownSteps(benchmark::State& state) {
    Offscreen off;
    double exit = 0, cleanup = 0, free = 0;
    for (auto _ : state) {
        auto list = makeList(int(state.range(0)));
        auto scene = runList(list);
        auto t0 = Clock::now();
        list->removeFromParent(false);
        auto t1 = Clock::now();
        list->cleanup();
        auto t2 = Clock::now();
        list.reset();
        auto t3 = Clock::now();
        exit += seconds(t0, t1);
        cleanup += seconds(t1, t2);
        free += seconds(t2, t3);
        state.SetIterationTime(seconds(t0, t3));
        Director::instance().reset();
    }
    const double n = double(state.iterations());
    state.counters["rows"] = double(state.range(0));
    state.counters["exit_ms"] = exit / n * 1000;
    state.counters["cleanup_ms"] = cleanup / n * 1000;
    state.counters["free_ms"] = free / n * 1000;
}
BENCHMARK(BM_ListTeardownSteps)->Arg(2000)->Arg(4000)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- emptying a shown list for a refresh, the list staying on stage ---

void BM_ListClear(benchmark::State& state) {
    timeOnShownList(state, [](std::shared_ptr<ui::ListView>& list) {
        list->removeAllItems();
        Director::instance().mainLoop(kFrame);
    });
}
BENCHMARK(BM_ListClear)->Arg(20)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
