// Decoding a battle report of about 50 KB, as the battle scene does when it is built: the reply
// text to JSON, then the JSON into the typed views; building the battle scene for it; and one
// frame of a battle of 18 fighters.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <set>
#include <sstream>
#include <string>

#include "FillReference.h"
#include "combat/BattleReport.h"
#include "combat/BattleTrace.h"
#include "combat/CombatScene.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/View.h"
#include "engine/testing/Harness.h"
#include "tool/JsonRead.h"

namespace {

json unit(int slot, bool left) {
    int id = (left ? 100 : 200) + slot;
    return {{"heroid", id},          {"name", left ? "赵云" : "许褚"},
            {"quality", slot % 7 + 1}, {"image", slot % 6 + 1},
            {"allblood", "24000"},   {"power", 50},
            {"herotype", 1},         {"skill", std::to_string(slot)},
            {"body_zoom", 1},        {"color", 0}};
}

// A full 9-against-9 fight, steps alternating sides, with numbers partly as texts as the server
// sends them; steps are added until the text reaches the wanted size.
std::string reportText(size_t bytes) {
    json left = json::object(), right = json::object();
    for (int s = 1; s <= 9; ++s) {
        left[std::to_string(s)] = unit(s, true);
        right[std::to_string(s)] = unit(s, false);
    }
    json report = {{"status", 1},
                   {"info", {{"win", 2}, {"battle_type", "map_action"}, {"background", "3"}, {"gettype", 1}}},
                   {"befor_dialogue", json::array({{{"image", 0}, {"content", "出发!"}}})},
                   {"battle_dialogue", {{"5", json::array({{{"image", 12}, {"content", "还没完呢。"}}})}}},
                   {"after_dialogue", json::array()},
                   {"battle", {{"leftteam", left}, {"rightteam", right}, {"leftresult", left}, {"rightresult", json::array()},
                               {"left_role", {{"name", "刘备"}, {"level", "32"}}},
                               {"right_role", {{"name", "曹操"}, {"level", 30}}},
                               {"process", json::array()}}}};
    json& process = report["battle"]["process"];
    for (int n = 0; report.dump().size() < bytes; ++n) {
        json hurt = json::array();
        for (int t = 1; t <= 3; ++t)
            hurt.push_back({{"pos", std::to_string((n + t) % 9 + 1)}, {"blood", 350 + n}, {"power", "40"}, {"self", 0}, {"faint", 0}});
        process.push_back({{"launch", n % 2 ? "right" : "left"}, {"attackor", std::to_string(n % 9 + 1)},
                           {"attackpower", 60}, {"skill", n % 5 ? 0 : 2}, {"hit", n % 3 == 0}, {"attacktype", 0},
                           {"beattackors", json::array({(n + 1) % 9 + 1, (n + 2) % 9 + 1})}, {"hurt", hurt},
                           {"skill_zoom", 0}});
    }
    return report.dump();
}

const std::string& fiftyKB() {
    static const std::string text = reportText(50 * 1024);
    return text;
}

void BM_DecodeReport(benchmark::State& state) {
    const std::string& text = fiftyKB();
    for (auto _ : state) {
        json doc = jsonDecode(text);
        BattleReport report = readBattleReport(doc);
        benchmark::DoNotOptimize(report.process.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
    state.counters["steps"] = double(readBattleReport(jsonDecode(text)).process.size());
}
BENCHMARK(BM_DecodeReport)->Unit(benchmark::kMicrosecond);

// The typed read alone, over an already decoded report.
void BM_ReadReportViews(benchmark::State& state) {
    const json doc = jsonDecode(fiftyKB());
    for (auto _ : state) {
        BattleReport report = readBattleReport(doc);
        benchmark::DoNotOptimize(report.process.data());
    }
}
BENCHMARK(BM_ReadReportViews)->Unit(benchmark::kMicrosecond);

// The JSON parser alone, without the depth limit of jsonDecode: the floor of the first row.
void BM_PlainParse(benchmark::State& state) {
    const std::string& text = fiftyKB();
    for (auto _ : state) {
        json doc = json::parse(text, nullptr, false);
        benchmark::DoNotOptimize(doc.size());
    }
}
BENCHMARK(BM_PlainParse)->Unit(benchmark::kMicrosecond);

// The repository ships no battle pictures: each build looks every missing one up on disk again.
// With the pictures loaded (as in a run after the first battle) the cache answers at once, so
// small stand-in textures under the same names give the product's cost.
void warmPictures() {
    APP_DATA.IS_XOCDE = true;
    gameData.COMBAT_CLEAN = false;
    gameData.COMBAT_INFO = std::make_shared<json>(jsonDecode(fiftyKB()));
    const std::string tree = CombatScene::create()->dumpTree();
    std::set<std::string> names;
    for (size_t at = 0; (at = tree.find("file=\"", at)) != std::string::npos;) {
        at += 6;
        names.insert(tree.substr(at, tree.find('"', at) - at));
    }
    for (const std::string& name : names) {
        if (engine::TextureCache::instance().contains(name)) continue;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        engine::TextureCache::instance().addTexture(name, std::make_shared<engine::Texture>(s, name));
    }
}

// A reply as the caller stores it, then the scene for it, as a replay builds it (no march-in:
// the fighters stand at once, skeletons included). Argument 1: the pictures are in the cache.
void BM_DecodeAndBuildCombatScene(benchmark::State& state) {
    engine::Harness harness;
    if (state.range(0)) warmPictures();
    APP_DATA.IS_XOCDE = true;
    gameData.COMBAT_CLEAN = false;
    const std::string& text = fiftyKB();
    for (auto _ : state) {
        gameData.COMBAT_INFO = std::make_shared<json>(jsonDecode(text));
        auto scene = CombatScene::create();
        benchmark::DoNotOptimize(scene.get());
    }
    engine::TextureCache::instance().removeAllTextures();
}
BENCHMARK(BM_DecodeAndBuildCombatScene)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The 18-fighter battle of the report on the harness, drawn every frame.
void startBattle(engine::Harness& harness, bool warm) {
    if (warm) warmPictures();
    harness.setDrawEveryFrame(true);
    APP_DATA.IS_XOCDE = true;
    gameData.COMBAT_CLEAN = false;
    gameData.COMBAT_INFO = std::make_shared<json>(jsonDecode(fiftyKB()));
    harness.runScene(CombatScene::create());
}

// One drawn frame of the fight: 18 fighters with skeletons, bars and the buttons, the loop
// ticking; ratio is the frame over the bare fill.
void BM_BattleFrame18(benchmark::State& state) {
    engine::Harness harness;
    startBattle(harness, state.range(0));
    harness.step(0.3f);
    Timed timed;
    for (auto _ : state) timed.frame([&harness] { harness.step(1.0f / 60); });
    timed.report(state, "ratio");
    state.counters["redrawn_share"] =
        double(harness.renderer().redrawnPixels()) / (engine::designSize().width * engine::designSize().height);
    engine::TextureCache::instance().removeAllTextures();
}
BENCHMARK(BM_BattleFrame18)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One drawn frame in the middle of a step: the clock held just after a hit, so the damage
// numbers, the critical mark and the count-up helpers of three fighters are on screen. Frames of
// 0 s keep that picture; argument 1: the pictures are in the cache.
void BM_BattleFrameMidStep(benchmark::State& state) {
    engine::Harness harness;
    bool hit = false;
    setBattleTraceSink([&hit](const std::string& line) { hit = hit || line.find(" damage ") != std::string::npos; });
    startBattle(harness, state.range(0));
    for (int i = 0; i < 2000 && !hit; ++i) harness.step(1.0f / 60);
    harness.step(0.2f);
    setBattleTraceSink(nullptr);
    for (auto _ : state) harness.step(0);
    engine::TextureCache::instance().removeAllTextures();
}
BENCHMARK(BM_BattleFrameMidStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
