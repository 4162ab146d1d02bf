// EggBreakLayer: the one reward of a hit, with a button that hits the same egg again.
#pragma once

#include <string>
#include <vector>

#include "tool/JsonRead.h"
#include "ui/hitegg/EggPopup.h"

class EggBreakLayer : public hitegg::EggPopup<EggBreakLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "hitegg/egg_break.json"};
    static inline const std::vector<std::string> kWidgets = {"card_get_item", "reward_pic", "reward_num", "again_btn",
                                                             "close"};
    const char* typeName() const override { return "EggBreakLayer"; }

    void get_reward(const json& record);

private:
    friend class kit::Screen<EggBreakLayer>;
    void init(const json& record);
    void close();

    json record_;
};
