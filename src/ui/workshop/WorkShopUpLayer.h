// WorkShopUpLayer: the preview of a workshop site's next level beside its current one, with the
// price; its confirm button has the workshop level the site up.
#pragma once

#include <string>
#include <vector>

#include "base/Screen.h"
#include "tool/JsonRead.h"

class WorkShopUpLayer : public kit::Screen<WorkShopUpLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "workshop/workshop_lvup.json"};
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "WorkShopUpLayer"; }

    void onEnter() override;
    void onExit() override;
    void updateUI(const json& reply);

private:
    friend class kit::Screen<WorkShopUpLayer>;
    void init(const json& reply);
    void leave(bool confirmed);
};
