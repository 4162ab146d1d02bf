// The main scene with every menu slot, tracker and the nation panel shown: one frame (update and
// draw on the offscreen software renderer) and one full redraw of the HUD.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "GameInit.h"
#include "base/Global.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "manager/BaseManager.h"
#include "manager/GKManager.h"
#include "manager/TimerManager.h"
#include "manager/UIManager.h"
#include "menu/HeroInfoLayer.h"
#include "menu/MainCityScene.h"

namespace {

// A veteran whose record opens every gate.
json veteran() {
    return {{"nickname", "白虎老将"}, {"gender", 1},      {"level", 199},       {"exp", 8800},     {"levelupexp", 12000},
            {"vip", 12},            {"combat", 986000}, {"act", 120},         {"act_limit", 150}, {"silver", 12345678},
            {"gold", 88000},        {"newmail", 1},     {"activity_popo", 1}, {"guest", 1},      {"newgift", 1},
            {"levelgift", 1},       {"first_recharge", 1}, {"daily_task", {{"status", 2}, {"plan", 1}, {"value", 3}}},
            // Every live element of the HUD: trackers, twelve activity icons, gift-slot dots.
            {"rank", 3}, {"levy", {{"times", 3}, {"alltimes", 10}}}, {"practice", {{"timers", 90000}}},
            {"mainquest", json::array({{{"name", "攻克虎牢关"}, {"status", 1}}, {{"name", "收复洛阳"}, {"status", 0}}})},
            {"exercise", 1}, {"springlottery", 1}, {"springlottery_popo", 1}, {"race", 1}, {"race_popo", 1},
            {"blackmarket", 1}, {"hero_onsale", 1}, {"jadegacha", 1}, {"sacredtree", 1}, {"anniversary", 1},
            {"flop", 1}, {"beatengod", 1}, {"pay_rebate", 1}, {"red_packet", 1}, {"newgift_popo", 1},
            {"levelgift_popo", 1}};
}

json chatLines() {
    json lines = json::array();
    for (int i = 0; i < 30; ++i)
        lines.push_back({{"type", i % 3 == 0 ? 0 : 3}, {"nickname", "青龙"},
                         {"message", json::array({{{"str", "今晚国战！"}, {"num_1", 1}}, {{"str", "集合"}, {"num_1", 9}}})}});
    return lines;
}

struct Stage {
    std::unique_ptr<engine::Renderer> renderer;
    HeroInfoLayer* hud = nullptr;

    Stage() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        renderer = engine::Renderer::createOffscreen(1136, 768);
        engine::Director& d = engine::Director::instance();
        d.reset();
        d.setRenderer(renderer.get());
        STRING.loadFile((engine::FileUtils::instance().resourceRoot() / "text" / "zh-cn.json").string());
        wireLayoutHooks();
        Global::baseMgr = std::make_shared<BaseManager>();
        Global::timerMgr = std::make_shared<TimerManager>();
        Global::uiMgr = std::make_shared<UIManager>();
        Global::gkManager = std::make_shared<GKManager>();
        Global::gkManager->MAX_GK = GKManager::kAllStages;
        gameData.HERO_INFO = std::make_shared<json>(veteran());
        gameData.ALL_CHAT_MEG = chatLines();
        d.runWithScene(MainCityScene::create());
        d.mainLoop(0);
        hud = dynamic_cast<HeroInfoLayer*>(d.getRunningScene()->getChildByTag(200).get());
        if (hud) hud->enterKingdom(20);
        if (hud) hud->updataMegBox();
        d.mainLoop(1.0f / 60);
    }
    ~Stage() {
        engine::Director::instance().reset();
        engine::Director::instance().setRenderer(nullptr);
        Global::reset();
    }
};

// Share of the target drawn again over the frames measured.
struct Redrawn {
    double pixels = 0;
    long frames = 0;
    void add(const engine::Renderer& r) {
        pixels += double(r.redrawnPixels());
        ++frames;
    }
    double share() const { return frames ? pixels / frames / (1136.0 * 768.0) : 0; }
};

void BM_MainSceneFrame(benchmark::State& state) {
    Stage stage;
    Redrawn redrawn;
    for (auto _ : state) {
        engine::Director::instance().mainLoop(1.0f / 60);
        redrawn.add(*stage.renderer);
    }
    state.counters["draws"] = double(stage.renderer->drawCalls());
    state.counters["hidden"] = double(stage.renderer->hiddenDraws());
    state.counters["redrawn_share"] = redrawn.share();
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMillisecond);

// The same frames in turn: drawn again only where they changed, and drawn whole.
void BM_MainSceneChangedOnlyOverWhole(benchmark::State& state) {
    Stage stage;
    using Clock = std::chrono::steady_clock;
    double changedOnly = 0, whole = 0;
    Redrawn redrawn;
    for (auto _ : state) {
        auto t0 = Clock::now();
        stage.renderer->invalidate();
        engine::Director::instance().mainLoop(1.0f / 60);
        auto t1 = Clock::now();
        engine::Director::instance().mainLoop(1.0f / 60);
        auto t2 = Clock::now();
        redrawn.add(*stage.renderer);
        whole += std::chrono::duration<double>(t1 - t0).count();
        changedOnly += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = double(state.iterations());
    state.counters["changed_only_ms"] = changedOnly / n * 1000;
    state.counters["whole_ms"] = whole / n * 1000;
    state.counters["ratio"] = whole > 0 ? changedOnly / whole : 0;
    state.counters["redrawn_share"] = redrawn.share();
}
BENCHMARK(BM_MainSceneChangedOnlyOverWhole)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same frame drawn whole with hidden draws left out and with every draw made (the clear
// still goes), in turn within each iteration, so drift in the machine hits both alike.
void BM_MainSceneHiddenLeftOutOverAllDrawn(benchmark::State& state) {
    Stage stage;
    stage.renderer->setChangedOnly(false);
    using Clock = std::chrono::steady_clock;
    double leftOut = 0, all = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        stage.renderer->setHiddenDrawSkipping(true);
        engine::Director::instance().mainLoop(1.0f / 60);
        auto t1 = Clock::now();
        stage.renderer->setHiddenDrawSkipping(false);
        engine::Director::instance().mainLoop(1.0f / 60);
        auto t2 = Clock::now();
        leftOut += std::chrono::duration<double>(t1 - t0).count();
        all += std::chrono::duration<double>(t2 - t1).count();
    }
    stage.renderer->setHiddenDrawSkipping(true);
    const double n = double(state.iterations());
    state.counters["left_out_ms"] = leftOut / n * 1000;
    state.counters["all_drawn_ms"] = all / n * 1000;
    state.counters["ratio"] = all > 0 ? leftOut / all : 0;
}
BENCHMARK(BM_MainSceneHiddenLeftOutOverAllDrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same frame drawn whole with the background layer hidden: what the HUD itself costs to draw.
void BM_MainSceneFrameWithoutBackground(benchmark::State& state) {
    Stage stage;
    stage.renderer->setChangedOnly(false);
    if (auto background = engine::Director::instance().getRunningScene()->getChildByTag(100)) background->setVisible(false);
    for (auto _ : state) engine::Director::instance().mainLoop(1.0f / 60);
}
BENCHMARK(BM_MainSceneFrameWithoutBackground)->Unit(benchmark::kMillisecond);

// The baseline: the same frame of an empty scene (the frame loop; nothing changes, so nothing
// is drawn again).
void BM_EmptySceneFrame(benchmark::State& state) {
    Stage stage;
    engine::Director::instance().replaceScene(engine::Scene::create());
    engine::Director::instance().mainLoop(0);
    for (auto _ : state) engine::Director::instance().mainLoop(1.0f / 60);
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMillisecond);

void BM_HudFullRedraw(benchmark::State& state) {
    Stage stage;
    if (!stage.hud) {
        state.SkipWithError("no HUD");
        return;
    }
    for (auto _ : state) stage.hud->updataUIData();
}
BENCHMARK(BM_HudFullRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
