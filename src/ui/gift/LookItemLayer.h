// LookItemLayer: one equipment a gift offers, in its quality frame with its glow, its name in the
// quality colour, the level to wear it, its attribute and who may wear it.
#pragma once

#include <string>
#include <vector>

#include "base/PopScreen.h"
#include "tool/JsonRead.h"

class LookItemLayer : public kit::PopScreen<LookItemLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "gift/chakanwupin_1.json"};
    static inline const std::vector<std::string> kWidgets = {"item_box", "item_pic", "item_name", "item_level",
                                                             "item_attr",  "item_job", "close"};
    const char* typeName() const override { return "LookItemLayer"; }

    void update_ui(const json& item);

private:
    friend class kit::Screen<LookItemLayer>;
    void init(const json& item);

    json item_;
};
