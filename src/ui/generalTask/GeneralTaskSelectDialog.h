// GeneralTaskSelectDialog: one page of the general task's checkpoints over the entry screen, with
// a wager mark of level 1 or 2 on a row, the attack with the chosen hero, other players' fights,
// paging, buying attempts and the wager rules. The mark stays where it is across pages and fights.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "dialog/CommonDialog.h"
#include "dialog/ConfirmDialog.h"
#include "engine/input/Touch.h"
#include "manager/RouterScreens.h"
#include "tool/JsonRead.h"

class GeneralTaskEnterLayer;

namespace generalTask {

inline constexpr int kRows = 3;
inline constexpr int kMarks = 6;
// The tap point of mark m (1 to 6): two a row, the upper of level 1.
engine::Vec2 markPoint(int mark);
// The wager level of an attack on row r (1 to 3) with mark `markID` chosen: 1 for the row's upper
// mark, 2 for its lower one, else 0.
int wagerLevel(int markID, int row);
// The first enabled mark less than 30 points from the point; 0 when none.
int markAt(engine::Vec2 p, const std::array<bool, kMarks>& enabled);

}  // namespace generalTask

class GeneralTaskSelectDialog : public kit::Screen<GeneralTaskSelectDialog>, public DialogOwner, public RefreshableScreen {
public:
    static constexpr kit::Files kFiles{.layout = "generalTask/shengshanliebiao_1.json", .sheet = "pop/shengshan.plist"};
    static constexpr int kWagerZ = 100;
    // A checkpoint's portrait with its level, lock and cleared mark, and the grey cover over a
    // closed row.
    static inline const kit::RowKind kPortrait = {"generalTask/cp_portrait.json", {"cp_level_", "cp_lock_", "cp_done_"},
                                                  "cp_avatar_"};
    static inline const kit::RowKind kCover = {"generalTask/cp_cover.json", {}, "cover_grey_"};
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "GeneralTaskSelectDialog"; }

    // Draws the page from the last list reply.
    void updataUI();
    // The purchase confirmation for a price-query reply.
    void buyTimes(const json& reply);
    // Back from a fight: the same page again.
    void updataLayer(const json& data) override;

    void onEnter() override;
    void onExit() override;

    // What a test reads back.
    const json& data() const { return data_; }
    long long page() const { return page_; }
    int markID() const { return markID_; }

private:
    friend class kit::Screen<GeneralTaskSelectDialog>;
    void init(const json& reply, const std::shared_ptr<GeneralTaskEnterLayer>& entry);
    bool touchBegan(engine::Touch& touch);
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch& touch);
    void attack(int row);
    void sendAttack(const json& checkpoint, int level);
    void reports(int row);
    void turnTo(long long page);
    void buy();
    void setAttempts(const json& number);
    void close();
    const json& checkpoint(int row) const;

    std::weak_ptr<GeneralTaskEnterLayer> super_;
    json data_;
    long long page_ = 1;
    std::array<bool, generalTask::kMarks> cps_{};
    int markID_ = 0;
    engine::Vec2 BeginPos;
    std::weak_ptr<ConfirmDialog> confirm_;
    std::weak_ptr<CommonDialog> wager_;
    std::weak_ptr<engine::Node> reports_, rules_;
    engine::TouchListenerPtr listener_;
};
