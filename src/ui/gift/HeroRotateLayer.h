// HeroRotateLayer: the first top-up's wheel of twelve heroes. A spin asks the server for the
// prize, steps a highlight around the frames to it and then shows the hero gained; a touch on a
// frame shows that hero's card.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/PopScreen.h"
#include "tool/JsonRead.h"
#include "ui/hero/HeroWheel.h"

class HeroRotateLayer : public kit::PopScreen<HeroRotateLayer>, public HeroWheel {
public:
    static constexpr kit::Files kFiles{.layout = "gift/yingxiongzhuanpan_1.json"};
    static const std::vector<std::string> kWidgets;
    static constexpr int kSpinTag = 901;
    static constexpr int kGainZ = 21;
    const char* typeName() const override { return "HeroRotateLayer"; }

    void onEnter() override;
    void onExit() override;

    void updateUI();
    void animation(const json& reply, std::function<void()> landed);
    void frame_sp(int k);

    int start_pos = 1;
    int end_pos = 0;
    // What a test reads back: the frame lit, and the steps the running or last spin has taken.
    int litFrame() const { return lit_; }
    int stepsTaken() const { return steps_; }
    bool spinning() const { return spinning_; }

private:
    friend class kit::Screen<HeroRotateLayer>;
    void init(const json& reply);
    void start();
    void close();
    bool touchBegan(engine::Touch& touch);
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch&) {}
    const json& heroAt(int frame) const;

    json data_;
    int lit_ = 0;
    int steps_ = 0;
    bool spinning_ = false;  // from the tap to the landing, a refusal or a failure
    engine::TouchListenerPtr frames_;
};
