// A screen benchmark's stage without a transport: the offscreen start, the reply cache, the events
// and the tutorial's windows, and a signed-in player record, over one plain scene.
#pragma once

#include <memory>
#include <utility>

#include "OffscreenStage.h"
#include "base/Global.h"
#include "commonData/GameData.h"
#include "engine/director/Director.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "manager/DataManager.h"

struct ScreenStage {
    std::unique_ptr<engine::Renderer> renderer = startOffscreenStage();
    explicit ScreenStage(json hero = json{{"status", 1}, {"uid", 50001}, {"level", 200}}) {
        Global::baseMgr = std::make_shared<BaseManager>();
        Global::dataMgr = std::make_shared<DataManager>();
        Global::guide = std::make_shared<GuideManager>();
        gameData.HERO_INFO = std::make_shared<json>(std::move(hero));
        engine::Director::instance().runWithScene(engine::Scene::create());
        engine::Director::instance().mainLoop(0);
    }
    ~ScreenStage() {
        engine::Director::instance().reset();
        engine::Director::instance().setRenderer(nullptr);
        Global::reset();
    }
    static engine::Scene* scene() { return engine::Director::instance().getRunningScene(); }
};
