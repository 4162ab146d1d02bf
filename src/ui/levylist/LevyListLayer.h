// LevyListLayer: the levy event. Its countdown, the player's levy count against the milestones and
// the boxes they earned, and the ranking; levies made on the levy screen opened from here are
// counted locally, without a request.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/PopScreen.h"
#include "tool/JsonRead.h"

class LevyListLayer : public kit::PopScreen<LevyListLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "levylist/zhuzhan_1.json", .cacheKey = "levylist"};
    static inline const kit::RowKind kRow = {"levylist/zhuzhan_row.json",
                                             {"row_bg", "medal", "rank", "nickname", "times", "levy_get"},
                                             "levy_row_"};
    static inline const std::vector<std::string> kWidgets = {"close",   "left_bg",  "levy_btn", "my_levy_bg",
                                                             "levy_times", "levy_get", "right_bg", "cd_time",
                                                             "open_btn", "have_num", "progress", "levy_list"};
    static constexpr float kShineRise = 216;
    static constexpr float kShineTime = 1.5f;
    const char* typeName() const override { return "LevyListLayer"; }

    void onExit() override;

private:
    friend class kit::Screen<LevyListLayer>;
    void init();
    json& info() { return (*data_)["info"]; }
    void drawCountdown();
    void update_progress();
    void update_list();
    void addShine();
    void levylist_update(const json& addition);
    void open_gift();
    void opened(const json& reply);
    void setOpenable(bool on);

    std::shared_ptr<json> data_;
    long long left_ = 0;
};
