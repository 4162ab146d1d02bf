// The prize wheel's ranking and the race's mission pages, short and long: each screen built from
// its reply with one frame on stage, and a frame of the open screen.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "ScreenStage.h"
#include "base/Global.h"
#include "commonData/GameData.h"
#include "engine/director/Director.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "manager/DataManager.h"
#include "ui/zhengzhanjingsu/JingSuLayer.h"
#include "ui/zhuanzhuanle/zhuanzhuanle.h"

namespace {

// Drives two game screens through a pair of shared helpers, openAndClose and frameOf. Each BM_
// function hands its helper a cache key, a made-up reply sized by the benchmark argument, and a
// lambda that creates the screen. The helper stands up its own Services, files the reply in
// Global::dataMgr under the key and only then builds, because create() is handed no data.
constexpr float kFrame = 1.0f / 60;

struct Services : ScreenStage {
    Services() : ScreenStage(json{{"status", 1}, {"uid", 50001}, {"silver", 1000}}) {}
};

json wheelReply(int ranked) {
    json list = json::array();
    // The ten prizes stay fixed whatever the ranking's length: ids 100 to 109, values 5000 to
    // 50000.
    for (int i = 0; i < 10; ++i) list.push_back({{"id", 100 + i}, {"gettype", "2"}, {"getvalue", 5000 * (i + 1)}});
    json users = json::array();
    // Times and reward both fall as i rises, so rows come already in rank order; at 200 players
    // the last still has 300 times.
    for (int i = 1; i <= ranked; ++i)
        users.push_back({{"uid", 60000 + i}, {"nickname", "玩家" + std::to_string(i)}, {"times", 500 - i}, {"reward", 100000 - i}});
    return {{"status", 1}, {"time", "12-28 ~ 01-03"}, {"end", 0}, {"list", list}, {"userlist", users},
            {"my_rank", {{"rank", "3"}, {"my_reward", "30000"}}}, {"times", 7}, {"extreme", 0}, {"lottery", 0}, {"costgold", 20}};
}

json raceReply(int missions) {
    json list = json::array();
    // The remainders mix the variants across rows: mission 4 gets type 2, star 5, open_status 1,
    // while mission 6 gets type 1, star 1, open_status 0.
    for (int i = 1; i <= missions; ++i)
        list.push_back({{"missionid", i}, {"image", 1000 + i}, {"name", "敌将" + std::to_string(i)}, {"type", 1 + i % 3},
                        {"star", 1 + i % 6}, {"gold", 10 * i}, {"open_status", i % 3}});
    return {{"status", 1}, {"race_dateline", 90000}, {"list", list}};
}

void openAndClose(benchmark::State& state, const char* key, const json& reply, const std::function<engine::NodePtr()>& build) {
    Services s;
    // Once untimed: the first build loads the fonts and sheets.
    Global::dataMgr->put(key, std::make_shared<json>(reply));
    auto first = build();
    engine::Director::instance().getRunningScene()->addChild(first, 10);
    engine::Director::instance().mainLoop(kFrame);
    first->removeFromParent();
    engine::Director::instance().mainLoop(0);
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh copy each round keeps one screen's changes to its cached reply from reaching the
        // next; copying a long reply stays off the clock.
        Global::dataMgr->put(key, std::make_shared<json>(reply));
        state.ResumeTiming();
        auto screen = build();
        engine::Director::instance().getRunningScene()->addChild(screen, 10);
        engine::Director::instance().mainLoop(kFrame);
        state.PauseTiming();
        screen->removeFromParent();
        engine::Director::instance().mainLoop(0);
        state.ResumeTiming();
    }
}

void frameOf(benchmark::State& state, const char* key, const json& reply, const std::function<engine::NodePtr()>& build) {
    Services s;
    Global::dataMgr->put(key, std::make_shared<json>(reply));
    auto screen = build();
    engine::Director::instance().getRunningScene()->addChild(screen, 10);
    // Thirty frames of 1/60 make half a second of stage time, so whatever the screen does on
    // opening in that span is not counted.
    for (int i = 0; i < 30; ++i) engine::Director::instance().mainLoop(kFrame);
    for (auto _ : state) engine::Director::instance().mainLoop(kFrame);
    screen->removeFromParent();
}

void BM_WheelOpen(benchmark::State& state) {
    // The reply is built once, before the helper starts, and the temporary lives until the call
    // returns, so the reference stays valid throughout.
    openAndClose(state, "springlottery", wheelReply(static_cast<int>(state.range(0))), [] { return zhuanzhuanle::create(); });
}
BENCHMARK(BM_WheelOpen)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_WheelFrame(benchmark::State& state) {
    frameOf(state, "springlottery", wheelReply(static_cast<int>(state.range(0))), [] { return zhuanzhuanle::create(); });
}
BENCHMARK(BM_WheelFrame)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_RaceOpen(benchmark::State& state) {
    openAndClose(state, "jingsu", raceReply(static_cast<int>(state.range(0))), [] { return JingSuLayer::create(); });
}
BENCHMARK(BM_RaceOpen)->Arg(8)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_RaceFrame(benchmark::State& state) {
    frameOf(state, "jingsu", raceReply(static_cast<int>(state.range(0))), [] { return JingSuLayer::create(); });
}
BENCHMARK(BM_RaceFrame)->Arg(8)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
