// AdvancedInhertPrview: what the receiver of an inheritance would gain.
#pragma once

#include <string>
#include <vector>

#include "base/Screen.h"
#include "tool/JsonRead.h"

// The reply is read once, in init(), and not stored, so showing other gains takes a new popup.
class AdvancedInhertPrview : public kit::Screen<AdvancedInhertPrview> {
public:
    static constexpr kit::Files kFiles{.layout = "advanced/jinjieyulan.json"};
    // Defined in the source file, where a loop builds the numbered names.
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "AdvancedInhertPrview"; }

private:
    friend class kit::Screen<AdvancedInhertPrview>;
    void init(const json& reply);
};
