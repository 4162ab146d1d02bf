// The web build's page entry: start-up once, then the page hands in reports through JsEnter and
// hears back through its window.callJS. The page owns the frame loop.
#include <emscripten.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "combat/CombatLoop.h"
#include "combat/FallBoxRule.h"
#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/View.h"
#include "engine/scene/Scene.h"
#include "commonData/AppData.h"
#include "tool/JsManager.h"
#include "web/WebEntry.h"

namespace {

EM_JS(void, hg_call_host, (int code), {
    if (typeof window.callJS === 'function') window.callJS(code);
});

EM_JS(void, hg_tell_page, (const char* what, double clock), {
    if (typeof window.hgEvent === 'function') window.hgEvent(UTF8ToString(what), clock);
});

class PageJsManager : public engine::JsManager {
public:
    void callJS(int code) override { hg_call_host(code); }
};

struct PageRun {
    std::unique_ptr<engine::Application> app;
    // With --fixed-step the clock waits for the first report, so a page and a headless player
    // reach the same clock time at the same point of the battle.
    bool waitForReport = false;
    bool entered = false;
    bool firstFrameTold = false;
};
PageRun g_run;

void pageFrame() {
    engine::Director& d = engine::Director::instance();
    if (g_run.waitForReport && !g_run.entered) return;
    if (!g_run.app->frame()) {
        // The frame at the stop time is drawn but not shown by frame(): show it, then stop.
        d.drawScene();
        g_run.app->renderer()->present();
        emscripten_cancel_main_loop();
        hg_tell_page("stopped", d.clock());
        return;
    }
    if (g_run.entered && !g_run.firstFrameTold && d.getRunningScene()) {
        g_run.firstFrameTold = true;
        hg_tell_page("first-frame", d.clock());
    }
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void JsEnter(const char* reportJson) {
    g_run.entered = true;
    web::JsEnter(reportJson ? std::string(reportJson) : std::string());
}

// The running scene's node tree, as the desktop's --dump-tree writes it; how tests see the page.
extern "C" EMSCRIPTEN_KEEPALIVE const char* HgDumpTree() {
    static std::string text;
    engine::Scene* s = engine::Director::instance().getRunningScene();
    text = s ? s->dumpTree() : std::string();
    return text.c_str();
}

int main(int argc, char** argv) {
    engine::setDesignSize({APP_DATA.APP_WIDTH, APP_DATA.APP_HEIGHT});
    // Page options come as the module's arguments: the engine's own, --fixed-step and --seed N.
    std::vector<char*> engineArgs{argv[0]};
    bool fixedStep = false;
    long seed = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--fixed-step") fixedStep = true;
        else if (a == "--seed" && i + 1 < argc) seed = std::strtol(argv[++i], nullptr, 10);
        else engineArgs.push_back(argv[i]);
    }
    engineArgs.push_back(nullptr);
    engine::AppOptions opts;
    opts.title = "battle";
    std::vector<std::pair<std::string, std::string>> rest;
    std::string error;
    if (!engine::parseAppOptions(int(engineArgs.size()) - 1, engineArgs.data(), opts, rest, error)) {
        engine::log("page: " + error);
        return 1;
    }
    opts.fixedStep = fixedStep;
    opts.headless = false;

    // Pixels must match the desktop player's software drawing, so the page draws in software too.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    engine::FileUtils::setAppName(HG_APP_NAME);
    engine::setJsManager(std::make_shared<PageJsManager>());

    g_run.app = std::make_unique<engine::Application>(opts);
    if (!g_run.app->init()) return 1;
    g_run.waitForReport = fixedStep;
    if (!web::webStartUp()) {
        engine::log("page: start-up failed");
        return 1;
    }
    // A seed makes the draws repeatable, as the desktop player's --seed does; else the client's own.
    if (seed >= 0) setCombatRandom(seededBattleRandom(unsigned(seed)));
    hg_tell_page("ready", 0);
    emscripten_set_main_loop(pageFrame, 0, true);
    return 0;
}
