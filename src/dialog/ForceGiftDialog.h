// ForceGiftDialog: the one item a region gives once its last stage is cleared, and its claim.
// It is handed the region's info record in the cache itself (not a copy), so a claim written
// here shows to every later reader.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "commonData/GameData.h"
#include "tool/JsonRead.h"

class ForceGiftDialog : public kit::Screen<ForceGiftDialog> {
public:
    // sheet: under the image root
    static constexpr kit::Files kFiles{.layout = "stage/force_gift.json", .sheet = "pop/StarBoxAndGkCardePls.plist"};
    static inline const std::vector<std::string> kWidgets = {"gift_bg",   "title",     "close_btn", "item_shadow",
                                                             "item_frame", "item_icon", "item_name", "get_btn"};
    const char* typeName() const override { return "ForceGiftDialog"; }

    void onEnter() override;
    void onExit() override;

private:
    friend class kit::Screen<ForceGiftDialog>;
    void init(SharedJson info);
    void drawButton();
    void claim();
    void onClaim(const json& reply);
    void close();

    SharedJson info_;
    std::weak_ptr<engine::Node> blocker_;
    bool busy_ = false;
};
