// FriendInfoLayer: the player card. Another player's nation, name and rank, up to eight heroes,
// and three tabs: the selected hero's details, its souls, and the player's achievements. From
// here the player challenges, chats with, writes to or befriends the shown player.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "dialog/ConfirmDialog.h"
#include "engine/input/Touch.h"

class FriendInfoLayer : public kit::Screen<FriendInfoLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "friend/ziliao_1.json", .cacheKey = "friend_info",
                                       .sheet = "pop/ziliao.plist", .texture = "pop/ziliao.png"};
    static inline const kit::RowKind kAchievement = {"friend/achievement_row.json", {"plate", "name", "look_btn"},
                                                     "achievement_"};
    // What an opened achievement row shows below it: up to three bonuses.
    static inline const kit::RowKind kDetails = {"friend/achievement_details.json", {"bonus_1", "bonus_2", "bonus_3"},
                                                 "details_"};
    static constexpr size_t kSlots = 8;
    static constexpr float kRowGrowth = 100;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "FriendInfoLayer"; }

    void onEnter() override;
    void onExit() override;

    // What a test reads back.
    int selectedTab() const { return tab_; }
    size_t selectedSlot() const { return slot_; }
    size_t heroCount() const { return heroes_; }
    const json& shownHero() const;

private:
    friend class kit::Screen<FriendInfoLayer>;
    void init(json uid, std::weak_ptr<engine::Node> parent);

    void drawHeader();
    void drawSlots();
    void selectTab(int tab);
    void drawHeroPanel(const json& hero);
    void drawDetails(const json& hero);
    void drawSouls(const json& general);
    void buildAchievements(const json& list);
    void toggleAchievement(engine::ui::Widget& row, const json& record);

    void tapTab(int tab);
    void tapSlot(size_t slot);
    void fetch(int tab);
    void addFriend();
    void leave(const char* key);
    void clearParent();

    bool touchBegan(engine::Touch&) { return true; }
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch& touch);

    json uid_;
    std::weak_ptr<engine::Node> parentNode_;
    std::weak_ptr<DialogOwner> parent_;
    json data_;  // the card data; tab-1 replies replace the records of their slots
    size_t heroes_ = 0;
    size_t slot_ = 1;
    int tab_ = 1;
    bool achievementsBuilt_ = false;
    json achievements_;  // the rows of the achievement list are made from it
    engine::TouchListenerPtr listener_;
};
