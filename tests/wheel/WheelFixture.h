// The lucky wheel and the golden eggs on a plain scene over the main scene's services, with the
// gift screens' recording router.
#pragma once

#include <string>

#include "gift/GiftFixture.h"

#include "engine/ui/Text.h"
#include "ui/hitegg/HitEggLayer.h"

class WheelFixture : public GiftFixture {
protected:
    // The eggs where the router puts them, above their blocker; `settleFor` seconds of opening.
    std::shared_ptr<HitEggLayer> openEggs(json reply, float settleFor = 0.5f) {
        Global::dataMgr->put("hit_egg", std::make_shared<json>(std::move(reply)));
        auto screen = HitEggLayer::create();
        add(screen, 20);
        if (settleFor > 0) harness->run(settleFor, 1.0f / 30);
        return screen;
    }
    bool exists(const std::string& path) const { return node(path) != nullptr; }
    engine::Color4B colour(const std::string& path) const {
        auto* t = dynamic_cast<engine::ui::Text*>(node(path));
        return t ? t->getTextColor() : engine::Color4B{1, 2, 3, 4};
    }
    // Every node of the running scene named `name`, or of that class, at any depth.
    size_t count(const std::string& name) const {
        size_t n = 0;
        countIn(harness->scene(), name, n);
        return n;
    }

private:
    static void countIn(const engine::Node* at, const std::string& name, size_t& n) {
        if (!at) return;
        if (at->getName() == name || at->typeName() == name) ++n;
        for (const auto& c : at->getChildren()) countIn(c.get(), name, n);
    }
};
