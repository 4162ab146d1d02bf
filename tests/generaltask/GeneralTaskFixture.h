// The general task over the real router and the in-process game server answering from the sample
// world, at the design size (touch points are design points).
#pragma once

#include <optional>

#include "tower/ChallengeFixture.h"

#include "guide/GuideTables.h"

#include "dialog/ConfirmDialog.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "ui/generalTask/GeneralTaskEnterLayer.h"
#include "ui/generalTask/GeneralTaskSelectDialog.h"

class GeneralTaskFixture : public ChallengeFixture {
protected:
    static constexpr engine::Vec2 kTarget{875, 475};

    void SetUp() override {
        // The base set-up runs first so that it cannot overwrite the hero assigned next.
        ChallengeFixture::SetUp();
        gameData.HERO_INFO = std::make_shared<json>(json{{"status", 1}, {"uid", 50001}, {"level", 80}, {"gold", 1000}, {"soul", 1500}});
    }
    // A missing node and one of another type both give null, so the tests also use this to see
    // that the screen is closed.
    GeneralTaskEnterLayer* entry() const { return dynamic_cast<GeneralTaskEnterLayer*>(node("GeneralTaskEnterLayer")); }
    GeneralTaskSelectDialog* list() const { return dynamic_cast<GeneralTaskSelectDialog*>(node("GeneralTaskSelectDialog")); }

    GeneralTaskEnterLayer* openEntry(std::optional<json> index = std::nullopt) {
        // The reply has to be in place before openui, which asks the server for the index.
        if (index) reply("generaltask", "index", *index);
        ui().openui("fu_45");
        settle();
        harness->run(0.3f);
        return entry();
    }
    engine::Vec2 slot(int k) const { return generalTask::slotPoint(k); }
    engine::Vec2 heroAt(int k) const { return at("GeneralTaskEnterLayer/hero_" + std::to_string(k)); }
    void drag(engine::Vec2 from, engine::Vec2 to, int id = 0) {
        harness->touchDown(from, id);
        harness->step(1.0f / 60);
        // Moves a quarter of the way per frame: from x 0 to 400 it passes 100, 200, 300 and 400.
        // The last move already reaches the release point.
        for (int i = 1; i <= 4; ++i) {
            harness->touchMove(from + (to - from) * (float(i) / 4), id);
            harness->step(1.0f / 60);
        }
        harness->touchUp(to, id);
        settle();
    }
    void tapAt(engine::Vec2 p) {
        harness->touchDown(p);
        harness->step(1.0f / 60);
        harness->touchUp(p);
        settle();
    }
    // The entry with hero k on the target and the checkpoint list open over it.
    GeneralTaskSelectDialog* openList(int k = 1, std::optional<json> page = std::nullopt) {
        // An entry that is already open is kept; otherwise one is opened with the world's index.
        if (!entry() && !openEntry()) return nullptr;
        if (page) reply("generaltask", "get_list", *page);
        // The drag only chooses the hero. The separate tap is what requests the list.
        drag(slot(k), kTarget);
        tapAt(kTarget);
        harness->run(0.5f);
        return list();
    }
    std::string confirmLabel(const char* name) const { return ChallengeFixture::confirmLabel("buy_times", name); }
    void count(const char* event, int& n, json& last) {
        // The handler holds references, so n and last must outlive the registration. A call
        // without an argument stores a null json.
        Global::baseMgr->registerFn(event, [&n, &last](const json* a) {
            ++n;
            last = a ? *a : json();
        });
    }
};
