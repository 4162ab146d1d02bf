// MonthCardLayer: the month-card promo, a picture advertising the gold pig card that leads to it.
#pragma once

#include <string>
#include <vector>

#include "base/Screen.h"

class MonthCardLayer : public kit::Screen<MonthCardLayer> {
public:
    static constexpr kit::Files kFiles{.sheet = "pop/jinzhu.plist"};
    static constexpr const char* kPicture = "month_bg2.jpg";
    static inline const std::vector<std::string> kBuilt = {"month_bg", "go_btn", "close"};
    const char* typeName() const override { return "MonthCardLayer"; }

private:
    friend class kit::Screen<MonthCardLayer>;
    void init();
    void leave(bool toCard);

    engine::Node* picture_ = nullptr;
};
