// CrossServerLayer: the way into the cross-server ladder. Its first three, the player's own
// standing (a support with its rank reward in exploits, or a bet with its silver), one claim
// button with a cooldown, and the ways on: the ladder page and the store over it, the arena in
// its place, and the rules picture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "engine/input/Touch.h"
#include "tool/JsonRead.h"

class CrossServerLayer : public kit::Screen<CrossServerLayer> {
public:
    // sheet: kept loaded when the screen closes: the page and the store draw from it too.
    static constexpr kit::Files kFiles{.layout = "cross_server/kf_1.json", .cacheKey = "cross_server",
                                       .sheet = "pop/kuafu.plist"};
    static constexpr const char* kRules = "cross_rules";
    static constexpr int kTop = 3;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "CrossServerLayer"; }

    void onEnter() override;
    void onExit() override;

    // What a test reads back.
    long long secondsLeft() const { return cdTime_; }

private:
    friend class kit::Screen<CrossServerLayer>;
    void init();

    void drawTop();
    void drawStanding();
    void tick();
    void claim();
    void showRules();
    void closeScreen();
    // Nothing lies over the screen: it is the running scene's topmost child.
    bool onTop() const;

    bool touchBegan(engine::Touch&) { return true; }
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch& touch);

    std::shared_ptr<json> data_;
    long long cdTime_ = 0;
    engine::TouchListenerPtr listener_;
};
