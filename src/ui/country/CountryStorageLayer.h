// The nation treasury: the member's standing and the nation's level bar, the daily salary, the
// silver and diamond donations, and the nation's contribution ranking.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/PopScreen.h"
#include "dialog/ConfirmDialog.h"

namespace engine::ui {
class TableView;
}

namespace storageRules {
// The level bar's width: 550 × exp / levelupexp, at least 45, not capped; 45 (empty) when the
// next level's experience is 0 or less or missing.
float barWidth(const json& country);
// The donation record after a donation of `kind` (1 silver, 2 diamonds): the reply's, with the
// other kind's price kept from the record before.
json donationAfter(const json& before, const json& replied, int kind);
}  // namespace storageRules

class CountryStorageLayer : public kit::PopScreen<CountryStorageLayer>, public DialogOwner {
public:
    static constexpr kit::Files kFiles{.layout = "country/guoku_1.json", .cacheKey = "storage"};
    static inline const kit::RowKind kRankRow = {"country/storage_rank_row.json",
                                                 {"row_bg", "rank", "nickname", "contribute"}, "rank_row_"};
    static inline const std::vector<std::string> kWidgets = {
        "close", "bg", "country_lv", "contribute", "my_rank", "job_name", "bar", "percent", "act", "silver",
        "soul", "diamond_donation", "silver_donation", "tip", "get_btn", "silver_btn", "diamond_btn"};
    const char* typeName() const override { return "CountryStorageLayer"; }

    void onExit() override;
    void donate(int kind);
    void update_info();
    void update_salary();
    void update_donate();
    void update_list();
    const json& data() const { return *data_; }

private:
    friend class kit::Screen<CountryStorageLayer>;
    void init();
    void takeSalary();
    void fillRow(engine::ui::Widget& row, size_t index);

    std::shared_ptr<json> data_;
    engine::ui::TableView* table_ = nullptr;
};
