// The network wait spinner: a veil and a turning picture that block every touch from the
// moment they are added and show themselves only after 0.3 s, so quick replies never flash.
// Nothing counts open spinners: each request pairs one create with one remove.
#pragma once

#include <memory>

#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class HttpWaitDialog : public engine::Layer {
public:
    static constexpr float kShowDelay = 0.3f;
    // Ahead of every node-bound listener, so dialogs drawn above it are blocked too.
    static constexpr int kTouchPriority = -128;
    static constexpr int kZ = 300;
    static constexpr int kMomentZ = 50;

    static std::shared_ptr<HttpWaitDialog> create();
    const char* typeName() const override { return "HttpWaitDialog"; }

    void onEnter() override;
    void onExit() override;

    std::shared_ptr<engine::Sprite> loading;

private:
    void init();
    engine::TouchListenerPtr listener_;
    bool shown_ = false;
};

// Adds a new spinner to the running scene at z-order 300.
void createHttpWaitDialog();
// Removes one spinner (a child tagged DIALOG_TAG) from the running scene, if there is one.
void removeHttpWaitDialog();
// Adds a new spinner at z-order 50 and returns it; the caller removes it.
std::shared_ptr<HttpWaitDialog> createHttpWaitDialogMoment();
