// The start the screen benchmarks share: a software renderer at the design size on a fresh
// director, with the texts and layout hooks the screens read.
#pragma once

#include <cstdlib>
#include <memory>

#include "GameInit.h"
#include "base/Global.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "manager/DataManager.h"

inline std::unique_ptr<engine::Renderer> startOffscreenStage() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    auto renderer = engine::Renderer::createOffscreen(1136, 768);
    engine::Director& d = engine::Director::instance();
    d.reset();
    d.setRenderer(renderer.get());
    STRING.loadFile((engine::FileUtils::instance().resourceRoot() / "text" / "zh-cn.json").string());
    wireLayoutHooks();
    return renderer;
}

// A screen's stage without a transport: an empty scene running, with the managers a screen
// opened from its reply reads.
struct ScreenStage {
    std::unique_ptr<engine::Renderer> renderer = startOffscreenStage();
    ScreenStage() {
        Global::baseMgr = std::make_shared<BaseManager>();
        Global::dataMgr = std::make_shared<DataManager>();
        Global::guide = std::make_shared<GuideManager>();
        gameData.HERO_INFO = std::make_shared<json>(json{{"status", 1}, {"uid", 50001}, {"level", 200}});
        engine::Director::instance().runWithScene(engine::Scene::create());
        engine::Director::instance().mainLoop(0);
    }
    ~ScreenStage() {
        engine::Director::instance().reset();
        engine::Director::instance().setRenderer(nullptr);
        Global::reset();
    }
};
