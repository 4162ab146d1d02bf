// NewServerGiftLayer: the gifts of a new server's first thirty days, one row a day, with the time
// left and the heroes of days 2, 7 and 30; a hero the player owns comes as grade-2 runes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/PopScreen.h"
#include "ui/gift/GiftRows.h"

class NewServerGiftLayer : public kit::PopScreen<NewServerGiftLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "gift/xinfu_1.json", .cacheKey = "newgift", .sheet = "pop/libao"};
    static constexpr int kDays = 30;
    static constexpr int kGainZ = 20;
    static inline const std::vector<std::string> kWidgets = {"cd_lbl", "hero_1", "hero_2", "hero_3", "list_panel", "close"};
    const char* typeName() const override { return "NewServerGiftLayer"; }

    static gift::SlotLook slotLook(const json& row, int slot);
    // The drop list of day `day`'s row, owned hero or not.
    static std::vector<DropHintEntry> dropList(const json& row, long long day, bool heroOwned);

    void update_ui();
    void get_reward(int day);
    const json& data() const { return *data_; }
    float offset() const;
    long long cd_time = 0;

private:
    friend class kit::Screen<NewServerGiftLayer>;
    void init();
    void initHeroes();
    void tick();
    void fillRow(engine::ui::Widget* row, size_t index);
    void claimed(int day, const json& reply);
    void existHint(const json& hero, long long day);
    void afterDrops(int day, bool heroOwned);

    std::shared_ptr<json> data_;
    engine::ui::TableView* table_ = nullptr;
};
