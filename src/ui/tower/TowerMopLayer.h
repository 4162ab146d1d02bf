// TowerMopLayer: sweeps the selected tower floor 5, 10, 50 or 100 times in one request, for the
// choice's diamond price (asked first when it is above 0), and lists what each sweep gained. It
// shares the stage sweep dialog's layout and its confirmation event.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "dialog/ConfirmDialog.h"
#include "dialog/GkMopLayer.h"
#include "engine/input/Touch.h"
#include "tool/JsonRead.h"

class TowerMopLayer : public kit::Screen<TowerMopLayer>, public DialogOwner {
public:
    static constexpr kit::Files kFiles{.layout = GkMopLayer::kFiles.layout, .sheet = GkMopLayer::kFiles.sheet,
                                       .texture = "pop/quicktrain.png"};
    static constexpr const char* kConfirmEvent = GkMopLayer::kConfirmEvent;
    static constexpr int kChoices = 4;
    static constexpr float kRowWidth = 365, kRowHeight = 100;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "TowerMopLayer"; }

    // Sends the sweep of the chosen count.
    void mop();
    // Shows the chosen position's mark alone.
    void update_check();

    int check() const { return check_; }
    double price(int position) const;

    void onEnter() override;
    void onExit() override;

private:
    friend class kit::Screen<TowerMopLayer>;
    void init(const json& reply);
    bool touchBegan(engine::Touch&) { return true; }
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch& touch);
    void pressSweep();
    void sweep(int position);
    void drawPrices();
    void addResult(const json& info, long long count);

    json data_;
    json diamond_data_ = json::array();
    int check_ = 1;
    engine::TouchListenerPtr listener_;
};
