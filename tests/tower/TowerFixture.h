// The tower over the real router and the in-process game server answering from the sample world.
#pragma once

#include <optional>

#include "tower/ChallengeFixture.h"

#include "guide/GuideTables.h"
#include "manager/ScreenAdapterManager.h"

#include "dialog/ConfirmDialog.h"
#include "engine/scene/Label.h"
#include "engine/ui/TableView.h"
#include "ui/tower/TowerLayer.h"
#include "ui/tower/TowerMissonLayer.h"

class TowerFixture : public ChallengeFixture {
protected:
    void SetUp() override {
        ChallengeFixture::SetUp();
        gameData.HERO_INFO = std::make_shared<json>(json{{"status", 1}, {"uid", 50001}, {"level", 80}, {"gold", 1000}});
    }
    tower_scene* sceneMap() const { return dynamic_cast<tower_scene*>(node("tower_scene")); }
    tower_mission* floorList() const { return dynamic_cast<tower_mission*>(node("tower_mission")); }

    tower_scene* openMap() {
        ui().openui("fu_42");
        settle();
        harness->run(0.5f);
        return sceneMap();
    }
    // The floor list of scene 1 from the world's reply, or from `list` when given.
    tower_mission* openFloors(std::optional<json> list = std::nullopt) {
        if (list) reply("tower", "misson_list", *list);
        if (!openMap()) return nullptr;
        harness->tap("tower_scene/starway_1");
        settle();
        harness->run(0.5f);
        return floorList();
    }
    // A scene of `n` floors, the first `open` of them open and the first `cleared` cleared.
    json floors(int n, int open, int cleared) const {
        json list = json::array();
        for (int i = 0; i < n; ++i)
            list.push_back({{"id", 2001 + i}, {"name", "层" + std::to_string(i + 1)}, {"level", 40 + i}, {"type", 1}, {"image", 10},
                            {"killed", i < cleared ? 1 : 0}, {"openstatus", i < open ? 1 : 0}});
        return {{"status", 1}, {"times", 5}, {"list", list}};
    }
    engine::ui::TableView* table() const { return floorList() ? floorList()->table() : nullptr; }
    // The background frame of the built row of floor `index`; "<not built>" when it is out of view.
    std::string rowBackground(size_t index) const {
        engine::ui::TableViewCell* cell = table() ? table()->cellAtIndex(index) : nullptr;
        engine::Node* bg = cell ? engine::ui::findWidget(cell, "row_bg") : nullptr;
        if (!bg) return "<not built>";
        return bg->describe().find("towerpop_list_li_selected.png") != std::string::npos ? "selected" : "normal";
    }
    std::string rowText(size_t index, const char* part) const {
        engine::ui::TableViewCell* cell = table() ? table()->cellAtIndex(index) : nullptr;
        auto* t = cell ? dynamic_cast<engine::ui::Text*>(engine::ui::findWidget(cell, part)) : nullptr;
        return t ? t->getString() : "<not built>";
    }
    bool rowShows(size_t index, const char* part) const {
        engine::ui::TableViewCell* cell = table() ? table()->cellAtIndex(index) : nullptr;
        engine::Node* n = cell ? engine::ui::findWidget(cell, part) : nullptr;
        return n && n->isVisible();
    }
    void tapRow(size_t index) {
        engine::ui::TableViewCell* cell = table() ? table()->cellAtIndex(index) : nullptr;
        ASSERT_NE(cell, nullptr) << index;
        harness->tap(engine::Harness::centerOf(engine::ui::findWidget(cell, "row_bg")));
        settle();
    }
    // The fight answered with this outcome, then the way back from the battle.
    void fightAndReturn(const json& info) {
        json report = worldReply("tower", "pk");
        for (const auto& [k, v] : info.items()) report["info"][k] = v;
        reply("tower", "pk", report);
        ASSERT_TRUE(harness->tap("tower_mission/atk_btn"));
        settle();
        ASSERT_NE(dynamic_cast<tower_mission*>(gameData.COMBAT_UPDATA_LAYER.lock().get()), nullptr);
        engine::Director::instance().popScene();
        harness->step(1.0f / 60);
        // What the main scene's enter does with the screen marked for refresh.
        auto mark = gameData.COMBAT_UPDATA_LAYER.lock();
        gameData.COMBAT_UPDATA_LAYER.reset();
        if (auto* r = dynamic_cast<RefreshableScreen*>(mark.get())) r->updataLayer(json());
        settle();
    }
};
