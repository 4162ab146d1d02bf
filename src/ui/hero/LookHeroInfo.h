// LookHeroInfo: the read-only hero card other screens open over themselves with a hero preview
// record. It sends nothing and pushes no window.
#pragma once

#include <string>
#include <vector>

#include "base/Screen.h"
#include "tool/JsonRead.h"

class LookHeroInfo : public kit::Screen<LookHeroInfo> {
public:
    static constexpr kit::Files kFiles{.layout = "hero/chakanyingxiong_1.json"};
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "LookHeroInfo"; }

private:
    friend class kit::Screen<LookHeroInfo>;
    void init(const json& record);
    void update_ui();
    void close();

    json record_;
};
