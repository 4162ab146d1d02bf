// The levy, levy ranking, twelve-star and treasure-map screens on a plain scene over the main
// scene's services (in-process game server, recording router), with a signed-in player.
#pragma once

#include <string>
#include <vector>

#include "gift/GiftFixture.h"

#include "dialog/HintDialog.h"

class LevyFixture : public GiftFixture {
protected:
    void SetUp() override {
        GiftFixture::SetUp();
        record({{"uid", 60001}, {"nickname", "白虎老将"}, {"level", 60}, {"silver", 1000}, {"gold", 500},
                {"daily_task", {{"status", 2}, {"type", 2}, {"plan", 4}, {"value", 5}, {"name", "征收银币"}}}});
    }
    // Every event of these names, in the order fired.
    void recordOrder(std::initializer_list<std::string> names) {
        for (const std::string& n : names)
            Global::baseMgr->registerFn(n, [this, n](const json* arg) {
                order.push_back(n);
                fired[n].push_back(arg ? *arg : json());
            });
    }
    // The toasts on the running scene, oldest first: their label texts (empty for a picture banner).
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (const auto& c : harness->scene()->getChildren())
            if (auto* h = dynamic_cast<HintDialog*>(c.get())) out.push_back(h->label ? h->label->getString() : "");
        return out;
    }
    bool touchable(const std::string& path) const {
        auto* w = dynamic_cast<engine::ui::Widget*>(node(path));
        return w && w->isTouchEnabled();
    }

    std::vector<std::string> order;
};
