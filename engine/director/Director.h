// The director: the scene stack, the frame loop, and the services every node reaches
// (scheduler, actions, touch dispatch, renderer, clock).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/action/Action.h"
#include "engine/director/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {

class Renderer;

class Director {
public:
    static Director& instance();

    // --- scene stack: changes apply after the handler that asked returns ---
    void runWithScene(ScenePtr scene);
    void replaceScene(ScenePtr scene);
    void pushScene(ScenePtr scene);
    void popScene();
    void popToRootScene();
    Scene* getRunningScene() const { return running_.get(); }
    ScenePtr getRunningScenePtr() const { return running_; }
    size_t sceneCount() const { return stack_.size(); }
    // Asks the application to end after this frame.
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }

    // One frame: input already delivered; steps actions, callbacks and pollers by dt, applies a
    // pending scene change, and draws when a renderer is set.
    void mainLoop(float dt);
    // Applies a pending scene change now (the frame loop does this; tests may too).
    void applyPendingScene();
    void drawScene();

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actions_; }
    EventDispatcher& eventDispatcher() { return events_; }

    void setRenderer(Renderer* r) { renderer_ = r; }
    // Off: frames run without drawing (the harness draws only when a test looks at the picture).
    void setDrawing(bool on) { drawing_ = on; }
    Renderer* renderer() const { return renderer_; }

    // Clock time since start, in seconds: real in a window, virtual in headless runs.
    double clock() const { return clock_; }
    unsigned long frames() const { return frames_; }

    // The design area is the app's (designSize); the visible part depends on the device (fill and crop).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Ends every scene and drops all callbacks, actions and listeners (between tests).
    void reset();

private:
    Director() = default;
    enum class Pending { None, Replace, Push, Pop, PopToRoot };
    void applyReplace(ScenePtr next);

    std::vector<ScenePtr> stack_;
    ScenePtr running_;
    Pending pending_ = Pending::None;
    ScenePtr pendingScene_;
    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher events_;
    Renderer* renderer_ = nullptr;
    bool drawing_ = true;
    double clock_ = 0;
    unsigned long frames_ = 0;
    bool ended_ = false;
    // Exit handlers run by reset() may ask for scenes; those requests are dropped.
    bool resetting_ = false;
};

}  // namespace engine
