// GkMopLayer: sweeps a cleared stage 5, 10, 50 or 100 times at once without a battle, paying the
// row's diamond price (after a confirmation when it is above 0); each sweep adds its earnings to
// the list inside the dialog.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "dialog/ConfirmDialog.h"
#include "engine/input/Touch.h"
#include "tool/JsonRead.h"

class GkMopLayer : public kit::Screen<GkMopLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "stage/quicktrain_1.json", .sheet = "pop/quicktrain.plist"};
    static constexpr const char* kConfirmEvent = "gk_mop";
    static constexpr int kRows = 4;
    static constexpr int kTooManyZ = 50;
    static constexpr int kConfirmZ = 20;
    static constexpr int kHeroZ = 30;
    static constexpr int kTouchPriority = -1;  // ahead of the layout's buttons; swallows nothing
    static inline const std::vector<std::string> kWidgets = {
        "close",   "btn",     "check_1", "check_2", "check_3", "check_4", "use1",         "use2",       "use3",
        "use4",    "num_1",   "num_2",   "num_3",   "num_4",   "img1",    "img2",         "img3",       "img4",
        "remain_label", "result_list"};
    const char* typeName() const override { return "GkMopLayer"; }

    // Sends one sweep of the selected row.
    void mop();
    // Shows the selected row's mark and hides the other three.
    void update_check();

    int check() const { return check_; }
    double remainTimes() const { return remain_times_; }
    const json& record() const { return record_; }

    void onEnter() override;
    void onExit() override;

private:
    friend class kit::Screen<GkMopLayer>;
    void init(const json& record, std::shared_ptr<DialogOwner> opener = nullptr);
    void pressSweep();
    void onMop(const json& reply, int row);
    void drawRemain();
    void drawPrice(int row);
    void addResult(const json& info, long long count);
    bool rowTouched(engine::Vec2 at);
    void close();

    double count(int row) const;
    double price(int row) const;

    json record_;
    double remain_times_ = 0;
    int check_ = 1;
    std::weak_ptr<DialogOwner> opener_;
    // Set while the confirmation is up: the rows keep the selection it priced.
    std::shared_ptr<DialogOwner> confirming_ = std::make_shared<DialogOwner>();
    engine::TouchListenerPtr listener_;
};
