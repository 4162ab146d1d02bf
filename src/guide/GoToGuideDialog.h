// The go-to step: a new-function pop-up over a touch blocker whose one button opens the
// function's screen. The opener's success report ends the step; a transport failure, or an
// answer that brought no report (a refusal), lets the button be used again.
#pragma once

#include <memory>

#include "base/Files.h"
#include "guide/GuideManager.h"

class GoToGuideDialog : public GuideStepLayer {
public:
    static constexpr kit::Files kFiles{.sheet = "res/image/pop/StarBoxAndGkCardePls.plist",
                                       .texture = "res/image/pop/StarBoxAndGkCardePls.png"};

    // `data` is the step's argument for the opener (null when it has none); the rest of the
    // step is the one in gameData.GUIDE_INFO.
    static GuideStepLayerPtr create(const json& data);
    const char* typeName() const override { return "GoToGuideDialog"; }

    void stateMonitoring() override { succeed(); }
    void networkRequestFailed() override { pressed_ = false; }

    bool pressed() const { return pressed_; }

    void onEnter() override;
    void onExit() override;

    GoToGuideDialog(json step, json data) : step_(std::move(step)), data_(std::move(data)) {}

private:
    void init();
    void go();
    void succeed();
    void watchAnswer();

    json step_;
    json data_;
    bool pressed_ = false;
    bool ended_ = false;
    std::weak_ptr<engine::Node> blocker_;
};
