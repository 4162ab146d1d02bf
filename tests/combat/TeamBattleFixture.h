// A team battle on the harness: the team report stored as the dungeon screen stores it, a root
// scene below, the team scene pushed over it, and a router that records the keys it is asked for.
#pragma once

#include "BattleSceneFixture.h"
#include "base/Global.h"
#include "combat/GCombatLayer.h"
#include "combat/GroupCombatScene.h"
#include "combat/GroupSprite.h"
#include "common/RecordingRouter.h"

class TeamBattleTest : public BattleSceneTest {
protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        router = std::make_shared<RecordingRouter>();
        Global::uiMgr = router;
        gameData.HERO_INFO = std::make_shared<json>(json{{"uid", 60001}, {"level", 30}});
    }

    GCombatLayer* playTeam(json report) {
        gameData.COMBAT_INFO = std::make_shared<json>(std::move(report));
        root = engine::Scene::create();
        root->setName("root");
        harness->runScene(root);
        engine::Director::instance().pushScene(GroupCombatScene::create());
        harness->step(0);
        return layer();
    }
    GCombatLayer* layer() const {
        auto* scene = engine::nodeAs<GroupCombatScene>(running());
        return scene ? scene->combatLayer() : nullptr;
    }
    // Frames of 1/60 s up to `seconds` of the clock from now.
    void run(double seconds) {
        for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i) harness->step(1.0f / 60);
    }
    // The trace lines of one event, detail only, in order.
    std::vector<std::string> details(const std::string& event) const {
        std::vector<std::string> out;
        for (const TraceLine& t : parsed())
            if (t.event == event) out.push_back(t.detail);
        return out;
    }
    double clockOf(const std::string& event, const std::string& detail = {}) const {
        auto t = find(event, detail);
        return t ? std::stod(t->clock) : -1;
    }

    std::shared_ptr<RecordingRouter> router;
};
