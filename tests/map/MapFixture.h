// The campaign on the router's fixture (in-process game server, stage cache, tutorial, named
// events, a stand-in main scene whose background layer the maps swap), with the highest-stage
// record besides.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/GuideSteps.h"
#include "manager/GKManager.h"
#include "router/RouterFixture.h"

class MapFixture : public RouterFixture {
protected:
    void SetUp() override {
        RouterFixture::SetUp();
        Global::gkManager = std::make_shared<GKManager>(Global::localData.get());
        dialogServices().playEffect = [this](const std::string&) { ++clicks; };
        gameData.IS_XBUT = true;
        gameData.IS_ELITE_GK = false;
    }

    // Puts a map in as the background layer and lets it enter.
    template <class T>
    T* show(const std::shared_ptr<T>& map) {
        engine::Scene* s = scene();
        s->removeChildByTag(APP_DATA.BACKGROUND_LAYER_TAG);
        s->addChild(map, 0, APP_DATA.BACKGROUND_LAYER_TAG);
        harness->step(1.0f / 60);
        return map.get();
    }

    GkDataManager& maps() { return *Global::dataManager->GkDataM; }
    engine::Node* node(const std::string& path) const { return harness->find(path); }
    void tapAt(engine::Vec2 p) {
        harness->tap(p);
        settle();
    }
    std::vector<std::string> hints() const { return hintTexts(); }

    int clicks = 0;
};
