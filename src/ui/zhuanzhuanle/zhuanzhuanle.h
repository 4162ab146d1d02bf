// zhuanzhuanle: the prize wheel with its ranking. Ten prize slots, a free or paid spin that steps
// a highlight to the slot the server chose, the ranked players with their spins and silver, and
// the rank reward's claim with its cooldown.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/PopScreen.h"

namespace wheel {

constexpr int kSlots = 10;
// The picture of a prize kind, empty for a kind the wheel does not know; kinds 8 and 13 take the
// slot's own picture.
std::string kindPicture(const json& slot);
// The caption under a slot: "x" and the amount (whole ten-thousands above 10000), or the slot's
// own text for an equipment or a hero.
std::string caption(const json& slot);
// The steps from `cursor` to `target`: one full lap, then on to the target, at least once.
int steps(int cursor, int target);
// The slot (1 to 10) of `list` whose id is `id`, if any.
std::optional<int> slotOf(const json& list, const json& id);

}  // namespace wheel

class zhuanzhuanle : public kit::PopScreen<zhuanzhuanle> {
public:
    static constexpr kit::Files kFiles{.layout = "zhuanzhuanle/zhuanzhuanle_1.json", .cacheKey = "springlottery",
                                       .sheet = "pop/zhuanzhuanle"};
    static inline const kit::RowKind kRankRow = {"zhuanzhuanle/rank_entry.json", {"rank", "nickname", "times", "reward"}, "rank_entry_"};
    static constexpr float kStep = 0.1f, kTail = 0.3f, kPrizeScale = 0.85f;
    static inline const kit::RowKind kPlate = {"zhuanzhuanle/prize_plate.json", {"caption"}, "plate_"};
    static inline const std::vector<std::string> kWidgets = {
        "bg", "time_label", "start_btn", "cost_lbl", "times", "times_bg", "cat", "cat_text", "rank_list",
        "rank_row", "rank_lbl", "reward_row", "reward_silver", "get_button", "close_btn",
        "frame1", "frame10", "pic1", "pic10", "name1", "name10"};
    const char* typeName() const override { return "zhuanzhuanle"; }

    void update(json& reply);
    void update_list();
    // 0: no slot highlighted.
    void frame_state(int slot = 0);
    void rank_list();
    void update_cd();
    void spin();
    void get_button();

    int cursor() const { return cursor_; }
    bool special() const { return special_; }
    bool spinning() const { return spinning_; }
    const json& record() const { return *data_; }
    long long cooldown() const { return cd_; }

private:
    friend class kit::Screen<zhuanzhuanle>;
    void init();
    void animation(std::shared_ptr<json> reply);
    void spun(std::shared_ptr<json> reply);
    void prizeToast(const json& info);
    void spinButton(bool live);
    void cdTick();

    std::shared_ptr<json> data_;
    json rows_ = json::array();
    int cursor_ = 1, target_ = 1;
    bool special_ = false;
    bool spinning_ = false;
    long long cd_ = 0;
};
