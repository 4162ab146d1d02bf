// LevelGiftLayer: the gifts of set player levels, one row a level, claimed one at a time. The
// tutorial has a lesson inside it, so it reports its slot taps and its close.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/PopScreen.h"
#include "ui/gift/GiftRows.h"

class LevelGiftLayer : public kit::PopScreen<LevelGiftLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "gift/dengjidalibao_1.json", .cacheKey = "levelgift",
                                       .sheet = "pop/libao"};
    static inline const std::vector<std::string> kWidgets = {"list_panel", "close"};
    const char* typeName() const override { return "LevelGiftLayer"; }

    static gift::SlotLook slotLook(const json& row, int slot);
    static std::vector<DropHintEntry> dropList(const json& row);

    void onExit() override;
    void update_ui();
    void get_reward(long long giftid);
    const json& data() const { return *data_; }
    float offset() const;

private:
    friend class kit::Screen<LevelGiftLayer>;
    void init();
    void fillRow(engine::ui::Widget* row, size_t index);
    void claimed(long long giftid, const json& reply);
    void close();

    std::shared_ptr<json> data_;
    engine::ui::TableView* table_ = nullptr;
};
