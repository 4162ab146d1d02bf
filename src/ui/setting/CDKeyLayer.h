// CDKeyLayer: redeems a gift code typed by the player and shows what it gave.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "dialog/DropHintLayer.h"
#include "tool/JsonRead.h"

class CDKeyLayer : public kit::Screen<CDKeyLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "setting/cdkey_1.json"};
    static inline const std::vector<std::string> kWidgets = {"close", "clear_btn", "confirm_btn", "code_box"};
    const char* typeName() const override { return "CDKeyLayer"; }

    // The drop entries of a redeemed code's `reward`: slots 1 to 5, empty slots left out.
    static std::vector<DropHintEntry> dropList(const json& reward);

private:
    friend class kit::Screen<CDKeyLayer>;
    void init();
    void redeem();
    void onRedeemed(const json& reply);
    void close();
};
