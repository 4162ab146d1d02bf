// What the tap and drag steps share: after the gesture the layer hides behind a wait blocker of
// its own and counts the screen's success reports up to the step's `mark`. A transport failure
// shows the step again. Outside the opening tutorial a wait without a report for
// GUIDE_WAIT_TIME drops the guide; inside it, the step shows itself again instead, so a refused
// request never leaves an invisible blocker over the screen.
#pragma once

#include <memory>

#include "engine/input/Touch.h"
#include "guide/GuideManager.h"

class HttpWaitDialog;

class GestureGuideLayer : public GuideStepLayer {
public:
    static constexpr int kBlockerZ = 10;
    static constexpr int kWaitTag = 0x6d61726b;

    void stateMonitoring() override;
    void networkRequestFailed() override;

    long long reports() const { return reports_; }
    bool waiting() const { return waiting_; }

    void onEnter() override;
    void onExit() override;

protected:
    explicit GestureGuideLayer(json step);
    // A press: whether it lies where the screen under the layer may have it too.
    virtual bool pressPasses(engine::Vec2 at) = 0;
    // A release: whether it completes the step's gesture.
    virtual bool gestureDone(engine::Vec2 at) = 0;
    void gesture();
    void succeed();

    json step_;
    engine::Vec2 press_;

private:
    void restartWait();
    void waitRanOut();

    long long reports_ = 0;
    bool waiting_ = false;
    bool ended_ = false;
    std::shared_ptr<HttpWaitDialog> blocker_;
    engine::TouchListenerPtr listener_;
};
