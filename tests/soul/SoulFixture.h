// The soul screen over the real router and the sample world's soul replies.
#pragma once

#include "hero/HeroFixture.h"

#include "commonData/StringTable.h"
#include "dialog/ConfirmDialog.h"
#include "manager/BaseManager.h"
#include "tool/CommonTool.h"
#include "ui/soul/SoulLayer.h"

namespace soulTest {

using engine::Vec2;

// Site k and bag page slot i, in design points.
inline const Vec2 kSite[] = {{}, {280, 565}, {404, 517}, {455, 400}, {404, 283}, {280, 235}, {156, 283}, {105, 400}, {156, 517}};
inline Vec2 bag(int i) { return {585.0f + 80.0f * float((i - 1) % 4), 530.0f - 90.0f * float((i - 1) / 4)}; }

class SoulFixture : public HeroFixture {
protected:
    SoulLayer* open(std::optional<json> data = std::nullopt) {
        if (data) reply("soul", "index", *data);
        ui().openui("fu_10");
        settle();
        harness->run(0.4f);
        return screen();
    }
    SoulLayer* screen() const { return dynamic_cast<SoulLayer*>(node("SoulLayer")); }
    size_t sent(const char* m, const char* c = "soul") const { return server->requestsFor(c, m).size(); }
    std::string lastField(const char* m, const std::string& name, const char* c = "soul") const {
        return HeroFixture::lastField(c, m, name);
    }
    std::string siteSoul(int k) const { return jsonStr(jsonGet(jsonGet(screen()->shownHero(), "site" + std::to_string(k)), "info"), "id"); }
    void drag(Vec2 from, Vec2 to) {
        harness->drag(from, to);
        settleAll();
    }
    std::string lastHint() const {
        auto all = hintTexts();
        return all.empty() ? "<no hint>" : all.back();
    }
    // The open confirmation, named so that a path reaches its buttons.
    ConfirmDialog* confirmation() const {
        for (const auto& c : scene()->getChildren())
            if (auto* d = dynamic_cast<ConfirmDialog*>(c.get())) {
                d->setName("ConfirmDialog");
                return d;
            }
        return nullptr;
    }
    // Counts each firing of a HUD event and keeps its last argument.
    void count(const char* event, int& n, json& last) {
        Global::baseMgr->registerFn(event, [&n, &last](const json* a) {
            ++n;
            last = a ? *a : json();
        });
    }
};

}  // namespace soulTest
