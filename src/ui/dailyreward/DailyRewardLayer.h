// DailyRewardLayer: the daily sign-in. One row per day of the run of consecutive sign-ins with
// up to four rewards; today's row signs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "tool/JsonRead.h"

namespace engine::ui {
class TableView;
class TableViewCell;
}

namespace signIn {

constexpr float kRowHeight = 135, kViewHeight = 405, kRowWidth = 590;
// The picture of a slot code; empty for 0 and for a code the table does not know.
std::string slotPicture(long long code);
// How far below the top the list opens for today's day: the top for day 1, day - 1 rows down
// for days 2 to 12, the end above that; never past the end.
float openingOffset(double day, size_t rows);
// The furthest the list of `rows` scrolls from its top.
float endOffset(size_t rows);
// Where a sign-in moves the list from `offset`: one row on while a row is left below.
float afterSign(float offset, size_t rows);

}  // namespace signIn

class DailyRewardLayer : public kit::Screen<DailyRewardLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "dailyreward/meiriqiandao_1.json", .cacheKey = "dailyreward",
                                       .sheet = "pop/libao.plist", .texture = "pop/libao.png"};
    static inline const kit::RowKind kRow = {
        "dailyreward/day_row.json",
        {"row_bg", "day_num", "box_1", "box_2", "box_3", "box_4", "reward_1", "reward_2", "reward_3", "reward_4",
         "amount_1", "amount_2", "amount_3", "amount_4", "plus_1", "plus_2", "plus_3", "sign_btn"},
        "day_row_"};
    static inline const std::vector<std::string> kWidgets = {"day_lbl", "list_panel", "btn_close"};
    const char* typeName() const override { return "DailyRewardLayer"; }

    void onExit() override;

    // What a test reads back: how far below its top the list is scrolled.
    float offset() const;
    const json& data() const { return *data_; }

private:
    friend class kit::Screen<DailyRewardLayer>;
    void init();
    void updata_list();
    void fillRow(engine::ui::TableViewCell& cell, size_t index);
    void qiandao();
    void get_result();
    void setOffset(float offset);
    void close();

    std::shared_ptr<json> data_;  // the cached "dailyreward" reply; a sign-in replaces it
    engine::ui::TableView* table_ = nullptr;
};
