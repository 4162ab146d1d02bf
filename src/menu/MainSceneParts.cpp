/*
 * Supplies the default entries of the parts table and keeps the single instance of it. The entries
 * look up the router or the guide when they are called, not when the table is built, so the table
 * may be created before either exists.
 */
#include "menu/MainSceneParts.h"

#include "base/Global.h"
#include "engine/scene/Scene.h"
#include "dialog/AttackNandiHintDialog.h"
#include "dialog/DialogServices.h"
#include "guide/GuideManager.h"
#include "manager/UIManager.h"
#include "ui/cross_server/AllServerRewardLayer.h"
#include "ui/trends/TrendsLayer.h"

namespace {

MainSceneParts defaults() {
    MainSceneParts p;
    // The maps are the router's: their classes' rows, or its stand-in maps until they land.
    p.background = [](int where, const SharedJson& arg) -> engine::NodePtr {
        if (!Global::uiMgr) return nullptr;
        // The region and stage maps keep the cache's own reply.
        if ((where == 2 || where == 3) && arg)
            return Global::uiMgr->buildMapScreen("", where == 2 ? "ForceMapLayer" : "GkMapLayer", arg);
        // Where 2 or 3 gets this far only without arg, and its map is then built from null data;
        // every other where becomes the home city.
        const char* map = where == 2 ? "ForceMapLayer" : where == 3 ? "GkMapLayer" : "MainCityMapLayer";
        return Global::uiMgr->buildScreen("", map, arg ? *arg : jsonNull());
    };
    p.allServerReward = []() -> engine::NodePtr { return AllServerRewardLayer::create(); };
    p.trends = [](const json& reply) -> engine::NodePtr { return TrendsLayer::create(reply); };
    p.noticePicture = [](int kind) -> engine::NodePtr { return AttackNandiHintDialog::create(kind); };
    p.chatPoll = [] {
        if (Global::uiMgr) Global::uiMgr->openui("chat_message");
    };
    p.heroInfoPoll = [] {
        if (Global::uiMgr) Global::uiMgr->openui("hero_info");
    };
    p.guideStepShown = [] { return false; };
    p.noviceGuide = [] { return Global::guide && Global::guide->isNoviceGuide(); };
    return p;
}

}  // namespace

MainSceneParts& mainSceneParts() {
    // Built on the first call and kept until the program ends.
    static MainSceneParts parts = defaults();
    return parts;
}

// Assigns into the same object, so references to the table stay valid while every replaced entry
// is lost.
void resetMainSceneParts() { mainSceneParts() = defaults(); }
