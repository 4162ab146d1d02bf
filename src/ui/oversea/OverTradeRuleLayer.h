// OverTradeRuleLayer: the rules of overseas trade, as a picture.
#pragma once

#include <string>
#include <vector>

#include "base/PopScreen.h"

// Opens a pop-up from its layout with the close button as the one widget asked for; init stops
// when openPop fails, so the close handler is bound just on a pop-up that did open.
class OverTradeRuleLayer : public kit::PopScreen<OverTradeRuleLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "oversea/haiwaimaoyiwanfa_1.json"};
    static inline const std::vector<std::string> kWidgets = {"close"};
    const char* typeName() const override { return "OverTradeRuleLayer"; }

private:
    friend class kit::Screen<OverTradeRuleLayer>;
    void init() {
        if (!openPop({kFiles.layout, &kWidgets, ""})) return;
        onClick("close", [](OverTradeRuleLayer& me) { me.closePop(); });
    }
};
