// GeneralTaskBetLayer: the wager rules page; all its texts are in its layout.
#pragma once

#include <string>
#include <vector>

#include "base/PopScreen.h"

class GeneralTaskBetLayer : public kit::PopScreen<GeneralTaskBetLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "generalTask/yazhushuoming_1.json"};
    static inline const std::vector<std::string> kWidgets = {"close"};
    const char* typeName() const override { return "GeneralTaskBetLayer"; }

private:
    friend class kit::Screen<GeneralTaskBetLayer>;
    void init();
};
