// The main scene with every menu slot, tracker and the nation panel shown: one frame (update and
// draw on the offscreen software renderer) and one full redraw of the HUD. Frame figures come with
// their reference from the same frames: a bare unblended fill of a target of the same size, timed
// right after each frame on a renderer of its own.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

#include "GameInit.h"
#include "FillReference.h"
#include "OffscreenStage.h"
#include "base/Global.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/HornDialog.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "manager/BaseManager.h"
#include "manager/GKManager.h"
#include "manager/TimerManager.h"
#include "manager/UIManager.h"
#include "menu/HeroInfoLayer.h"
#include "map/MainCityMapLayer.h"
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
        renderer = startOffscreenStage();
        engine::Director& d = engine::Director::instance();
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
    Timed timed;
    for (auto _ : state) {
        timed.frame([] { engine::Director::instance().mainLoop(1.0f / 60); });
        redrawn.add(*stage.renderer);
    }
    state.counters["draws"] = double(stage.renderer->drawCalls());
    state.counters["hidden"] = double(stage.renderer->hiddenDraws());
    state.counters["redrawn_share"] = redrawn.share();
    timed.report(state);
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMillisecond);

// Chat as the sample world's poll brings it: a line for the chat box every two seconds and
// horn lines kept coming, so the horn ticker never leaves.
struct LiveChat {
    long frame = 0;
    void tick() {
        if (frame++ % 120 == 0) {
            json line = {{"type", frame % 3 == 0 ? 1 : 3}, {"nickname", "白虎小七"}, {"uid", "50002"},
                         {"message", json::array({{{"str", "大家好，新人报到 " + std::to_string(frame)}, {"num_1", 1}}})}};
            gameData.ALL_CHAT_MEG.push_back(std::move(line));
            if (gameData.ALL_CHAT_MEG.size() > 30) gameData.ALL_CHAT_MEG.erase(gameData.ALL_CHAT_MEG.begin());
            gameData.IS_UPDATA_MEGBOX = true;
        }
        auto& horn = gameData.HORN_MEGS;
        if (horn.megs.size() < 2)
            horn.megs.push_back({{"type", 2}, {"nickname", "朱雀"}, {"uid", "50003"}, {"message", "今晚八点国战，速来集合！"}});
        if (!horn.bHorn)
            if (engine::Scene* scene = engine::Director::instance().getRunningScene()) scene->addChild(HornDialog::create(), 40);
    }
};

// At rest with chat and the horn ticker live: what changes is the HUD's own pulses, the ticker
// and the city's decorations.
void BM_MainSceneIdleChatLive(benchmark::State& state) {
    Stage stage;
    LiveChat chat;
    for (int i = 0; i < 30; ++i) {
        chat.tick();
        engine::Director::instance().mainLoop(1.0f / 60);
    }
    Redrawn redrawn;
    Timed timed;
    for (auto _ : state) {
        timed.frame([&chat] {
            chat.tick();
            engine::Director::instance().mainLoop(1.0f / 60);
        });
        redrawn.add(*stage.renderer);
    }
    state.counters["redrawn_share"] = redrawn.share();
    timed.report(state);
}
BENCHMARK(BM_MainSceneIdleChatLive)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The city dragged sideways by a finger moving 4 points a frame, from end to end and back,
// with chat and the horn ticker live; argument 0: without moving the kept pixels.
void BM_MainSceneDragged(benchmark::State& state) {
    Stage stage;
    stage.renderer->setShifting(state.range(0) != 0);
    LiveChat chat;
    MainCityMapLayer* city = nullptr;
    std::function<void(engine::Node&)> look = [&](engine::Node& n) {
        if (!city) city = dynamic_cast<MainCityMapLayer*>(&n);
        for (const auto& child : n.getChildren()) look(*child);
    };
    look(*engine::Director::instance().getRunningScene());
    if (!city || !city->mapLayer()) {
        state.SkipWithError("no city");
        return;
    }
    float step = -4;
    auto drag = [&] {
        engine::Node* map = city->mapLayer();
        const float x = map->getPosition().x + step;
        if (x < city::kScrollLimit || x > 0) step = -step;
        map->setPosition(city::clampMapX(map->getPosition().x + step), 0);
    };
    for (int i = 0; i < 30; ++i) {
        chat.tick();
        engine::Director::instance().mainLoop(1.0f / 60);
    }
    Redrawn redrawn;
    Timed timed;
    long shifted = 0;
    for (auto _ : state) {
        timed.frame([&] {
            chat.tick();
            drag();
            engine::Director::instance().mainLoop(1.0f / 60);
        });
        redrawn.add(*stage.renderer);
        shifted += stage.renderer->shiftedX() != 0;
    }
    state.counters["redrawn_share"] = redrawn.share();
    state.counters["shifted_share"] = redrawn.frames ? double(shifted) / double(redrawn.frames) : 0;
    timed.report(state);
}
BENCHMARK(BM_MainSceneDragged)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same frames in turn: drawn again only where they changed, and drawn whole.
void BM_MainSceneChangedOnlyOverWhole(benchmark::State& state) {
    Stage stage;
    using Clock = std::chrono::steady_clock;
    TwoParts changedOnlyOverWhole;
    Redrawn redrawn;
    for (auto _ : state) {
        auto t0 = Clock::now();
        stage.renderer->invalidate();
        engine::Director::instance().mainLoop(1.0f / 60);
        auto t1 = Clock::now();
        engine::Director::instance().mainLoop(1.0f / 60);
        auto t2 = Clock::now();
        redrawn.add(*stage.renderer);
        changedOnlyOverWhole.second += std::chrono::duration<double>(t1 - t0).count();
        changedOnlyOverWhole.first += std::chrono::duration<double>(t2 - t1).count();
    }
    changedOnlyOverWhole.report(state, "changed_only_ms", "whole_ms", "ratio");
    state.counters["redrawn_share"] = redrawn.share();
}
BENCHMARK(BM_MainSceneChangedOnlyOverWhole)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same frame drawn whole with hidden draws left out and with every draw made (the clear
// still goes), in turn within each iteration, so drift in the machine hits both alike.
void BM_MainSceneHiddenLeftOutOverAllDrawn(benchmark::State& state) {
    Stage stage;
    stage.renderer->setChangedOnly(false);
    using Clock = std::chrono::steady_clock;
    TwoParts leftOutOverAll;
    for (auto _ : state) {
        auto t0 = Clock::now();
        stage.renderer->setHiddenDrawSkipping(true);
        engine::Director::instance().mainLoop(1.0f / 60);
        auto t1 = Clock::now();
        stage.renderer->setHiddenDrawSkipping(false);
        engine::Director::instance().mainLoop(1.0f / 60);
        auto t2 = Clock::now();
        leftOutOverAll.first += std::chrono::duration<double>(t1 - t0).count();
        leftOutOverAll.second += std::chrono::duration<double>(t2 - t1).count();
    }
    stage.renderer->setHiddenDrawSkipping(true);
    leftOutOverAll.report(state, "left_out_ms", "all_drawn_ms", "ratio");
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
