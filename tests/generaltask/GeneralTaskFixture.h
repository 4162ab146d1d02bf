// The general task over the real router and the in-process game server answering from the sample
// world, at the design size (touch points are design points).
#pragma once

#include "hero/HeroFixture.h"

#include "dialog/ConfirmDialog.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "ui/generalTask/GeneralTaskEnterLayer.h"
#include "ui/generalTask/GeneralTaskSelectDialog.h"

class GeneralTaskFixture : public HeroFixture {
protected:
    static constexpr engine::Vec2 kTarget{875, 475};

    void SetUp() override {
        HeroFixture::SetUp();
        gameData.HERO_INFO = std::make_shared<json>(json{{"status", 1}, {"uid", 50001}, {"level", 80}, {"gold", 1000}, {"soul", 1500}});
    }
    GeneralTaskEnterLayer* entry() const { return dynamic_cast<GeneralTaskEnterLayer*>(node("GeneralTaskEnterLayer")); }
    GeneralTaskSelectDialog* list() const { return dynamic_cast<GeneralTaskSelectDialog*>(node("GeneralTaskSelectDialog")); }

    GeneralTaskEnterLayer* openEntry(std::optional<json> index = std::nullopt) {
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
        if (!entry() && !openEntry()) return nullptr;
        if (page) reply("generaltask", "get_list", *page);
        drag(slot(k), kTarget);
        tapAt(kTarget);
        harness->run(0.5f);
        return list();
    }
    bool hinted(const std::string& key) const {
        for (const std::string& h : hintTexts())
            if (h == STRING.text(key)) return true;
        return false;
    }
    size_t sent(const char* c, const char* m) const { return server->requestsFor(c, m).size(); }
    std::string sentField(const char* c, const char* m, const char* name) const {
        auto r = server->requestsFor(c, m);
        if (r.empty()) return "<none>";
        auto f = r.back().form.find(name);
        if (f != r.back().form.end()) return f->second;
        return field(r.back(), name);
    }
    ConfirmDialog* confirmation() const {
        for (const auto& c : scene()->getChildren())
            if (auto* d = dynamic_cast<ConfirmDialog*>(c.get()); d && engine::ui::findWidget(d, "buy_times")) return d;
        return nullptr;
    }
    std::string confirmLabel(const char* name) const {
        auto* d = confirmation();
        auto* l = d ? dynamic_cast<engine::Label*>(engine::ui::findWidget(d, name)) : nullptr;
        return l ? l->getString() : "<none>";
    }
    void count(const char* event, int& n, json& last) {
        Global::baseMgr->registerFn(event, [&n, &last](const json* a) {
            ++n;
            last = a ? *a : json();
        });
    }
};
