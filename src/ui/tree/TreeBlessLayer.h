// TreeBlessLayer: the tree's blessing, read from the tree screen's record when it opens.
#pragma once

#include <string>
#include <vector>

#include "base/Screen.h"
#include "tool/JsonRead.h"

class TreeBlessLayer : public kit::Screen<TreeBlessLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "tree/shenshucifu.json"};
    static inline const std::vector<std::string> kWidgets = {"text", "close_btn"};
    const char* typeName() const override { return "TreeBlessLayer"; }

private:
    friend class kit::Screen<TreeBlessLayer>;
    void init(const json& record);
};
