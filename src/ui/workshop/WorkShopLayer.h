// WorkShopLayer: the crystal workshop's eight production sites side by side. A site's stone is
// collected, the first closed site unlocked for diamonds and an open site levelled up after a
// preview of its next level. Every number is the server's: the screen shows its replies and
// keeps them in the cached opening reply.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "dialog/ConfirmDialog.h"
#include "tool/JsonRead.h"
#include "ui/workshop/WorkShopRules.h"

class WorkShopLayer : public kit::Screen<WorkShopLayer>, public DialogOwner {
public:
    static constexpr kit::Files kFiles{.layout = "workshop/shuijingzuofang.json", .cacheKey = "workshop",
                                       .sheet = "pop/workshop.plist", .texture = "pop/workshop.png"};
    static inline const kit::RowKind kSite = {"workshop/workshop_site.json",
                                              {"frame", "badge_num", "volume_num", "bar_bg", "level_pic", "add_lbl", "bar",
                                               "yield_lbl", "lvup_btn", "collect_btn", "closed", "unlock_btn"},
                                              "site_"};
    static constexpr const char* kLevelEvent = "workshop_level";
    static constexpr const char* kUnlockEvent = "workshop_unlock";
    static constexpr int kConfirmZ = 20, kPreviewZ = 10;
    static constexpr int kLastPosition = 4;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "WorkShopLayer"; }

    void onEnter() override;
    void onExit() override;

    void create_item(int site);
    void get_reward(int site);
    void lock(int site);
    void levelup(int site);

    // What a test reads back.
    const json& data() const { return *data_; }
    int position() const { return position_; }

private:
    friend class kit::Screen<WorkShopLayer>;
    void init();
    json& list();
    json& siteRecord(int site);
    void askUnlock(int site);
    void askLevelUp(int site);
    void scrollBy(int step);
    void close();

    std::shared_ptr<json> data_;
    int position_ = 0;
};
