// GoldPigWanfaLayer: the gold pig card's rules page, over the card screen.
#pragma once

#include <string>
#include <vector>

#include "base/Screen.h"

class GoldPigWanfaLayer : public kit::Screen<GoldPigWanfaLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "goldpig/jinzhuwanfa_1.json"};
    static inline const std::vector<std::string> kWidgets = {"rule_text", "close"};
    const char* typeName() const override { return "GoldPigWanfaLayer"; }

private:
    friend class kit::Screen<GoldPigWanfaLayer>;
    void init();
};
