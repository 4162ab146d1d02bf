// FirstPayLayer: the first top-up gifts. Rows the server has earned or not, each claimed on its
// own; a way to the top-up screen and to the first top-up's hero wheel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/PopScreen.h"
#include "ui/gift/GiftRows.h"

class FirstPayLayer : public kit::PopScreen<FirstPayLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "gift/shouchonglibao_1.json", .cacheKey = "first_recharge",
                                       .sheet = "pop/libao"};
    static inline const std::vector<std::string> kSheets = {"pop/shouchong", "pop/firstpay_plane"};
    static inline const std::vector<std::string> kWidgets = {"list_panel", "pay_btn", "wheel_btn", "close"};
    const char* typeName() const override { return "FirstPayLayer"; }

    // The slot of a kind: its picture and label, hidden for 0 and unknown kinds.
    static gift::SlotLook slotLook(const json& row, int slot);
    static std::vector<DropHintEntry> dropList(const json& row);

    void onExit() override;
    void update_ui();
    void get_reward(int row);
    const json& data() const { return *data_; }

private:
    friend class kit::Screen<FirstPayLayer>;
    void init();
    void fillRow(engine::ui::Widget* row, size_t index);
    void claimed(int row, const json& reply);
    void openTopUp();
    void openWheel();

    std::shared_ptr<json> data_;
    engine::ui::TableView* table_ = nullptr;
};
