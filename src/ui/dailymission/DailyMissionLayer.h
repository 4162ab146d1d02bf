// DailyMissionLayer: the day's three task slots. One task at a time is accepted, given up or
// claimed; offered tasks are refreshed, for free or for diamonds. The HUD's task ticker follows
// through updataDailyTask.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "dialog/ConfirmDialog.h"
#include "tool/JsonRead.h"

namespace dailyTask {

constexpr int kSlots = 3;
constexpr int kStars = 10;
constexpr long long kConfirmStars = 8;

// A slot's state: 0 offered, 1 running, 2 done with its reward waiting.
long long state(const json& data, int slot);
const json& task(const json& data, int slot);

enum class Action { None, Accept, GiveUp, Claim };
struct Button {
    int label;  // entry of accive_task; 0: none
    bool enabled;
    Action action;
};
// Offered tasks take an accept only while tasks are left and no slot is running or waiting.
Button button(const json& data, int slot);
// The highest star of the three tasks, whatever their states.
long long highestStar(const json& data);
// "plan/value" as the slot's state shows it.
std::string progress(const json& data, int slot);

// The extra reward: a picture with "x " and its amount, or an item's name and count.
struct Extra {
    std::string picture;  // empty for an item
    std::string text;
    long long quality = 0;
};
// None when the code shows nothing.
bool extraReward(const json& task, Extra& out);

}  // namespace dailyTask

class DailyMissionLayer : public kit::Screen<DailyMissionLayer>, public DialogOwner {
public:
    static constexpr kit::Files kFiles{.layout = "dailymission/dailytask.json", .cacheKey = "dailytask",
                                       .sheet = "pop/dailytask.plist", .texture = "pop/dailytask.png"};
    // A slot's ten stars, laid out on its panel as the panel's own, and its extra reward.
    static inline const kit::RowKind kStars = {"dailymission/task_stars.json", {}, "stars_"};
    static inline const kit::RowKind kExtra = {"dailymission/task_extra.json", {}, "extra_"};
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "DailyMissionLayer"; }

    void onEnter() override;
    void onExit() override;

    const json& data() const { return *data_; }

    void update_mission();
    void updata_accive_btn();
    void refresh_func();

private:
    friend class kit::Screen<DailyMissionLayer>;
    void init();
    void drawSlot(int slot);
    void showCount();
    void accept(int slot);
    void giveUp(int slot);
    void claim(int slot);
    void refresh();
    void close();
    void setState(int slot, long long state);

    bool touchBegan(engine::Touch&) { return true; }
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch&) {}

    std::shared_ptr<json> data_;  // the cached "dailytask" reply, changed in place
    bool starsMade_ = false;
    engine::TouchListenerPtr listener_;
};
