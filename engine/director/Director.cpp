/*
 * Keeps a stack of scenes whose top is the running one, and drives each frame. Requests to change
 * scene are only noted, then carried out at one point of the frame, after the updates and before
 * drawing, so a scene is not swapped out beneath its own callbacks. There is a single slot for
 * such a request, so a later one in the same frame replaces an earlier one.
 */
#include "engine/director/Director.h"

#include "engine/base/Log.h"
#include "engine/base/MainLoop.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"

namespace engine {

Director& Director::instance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* d = new Director();
    return *d;
}

// The first scene is entered at once, since there is none to leave. With one already running this
// becomes a replacement at the next change point.
void Director::runWithScene(ScenePtr scene) {
    if (!scene || resetting_) return;
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    stack_.push_back(scene);
    running_ = scene;
    scene->enterTree();
}

void Director::replaceScene(ScenePtr scene) {
    if (!scene || resetting_) return;
    if (!running_) {
        runWithScene(std::move(scene));
        return;
    }
    pending_ = Pending::Replace;
    pendingScene_ = std::move(scene);
}

void Director::pushScene(ScenePtr scene) {
    if (!scene || resetting_) return;
    pending_ = Pending::Push;
    pendingScene_ = std::move(scene);
}

void Director::popScene() {
    if (resetting_) return;
    if (stack_.size() <= 1) {
        log("popScene: no scene below the running one; ending");
        end();
        return;
    }
    pending_ = Pending::Pop;
    pendingScene_.reset();
}

void Director::popToRootScene() {
    if (stack_.size() <= 1) return;
    pending_ = Pending::PopToRoot;
    pendingScene_.reset();
}

void Director::applyPendingScene() {
    Pending p = pending_;
    // The request is taken out and cleared before any scene hook runs, so a change asked for while
    // entering or leaving a scene is kept for the next frame.
    ScenePtr next = std::move(pendingScene_);
    pending_ = Pending::None;
    switch (p) {
        case Pending::None:
            return;
        case Pending::Replace: {
            // This reference keeps the old scene alive through its exit and cleanup after its
            // place on the stack is overwritten.
            ScenePtr old = running_;
            stack_.back() = next;
            running_ = next;
            if (old) {
                old->exitTree();
                old->cleanup();
            }
            next->enterTree();
            return;
        }
        case Pending::Push: {
            ScenePtr covered = running_;
            stack_.push_back(next);
            running_ = next;
            // The covered scene leaves the tree without cleanup, because it stays on the stack and
            // is entered again when uncovered.
            if (covered) covered->exitTree();
            next->enterTree();
            return;
        }
        case Pending::Pop: {
            ScenePtr old = stack_.back();
            stack_.pop_back();
            running_ = stack_.back();
            old->exitTree();
            old->cleanup();
            running_->enterTree();
            return;
        }
        case Pending::PopToRoot: {
            ScenePtr old = stack_.back();
            // From the stack A, B, C this drops B and C. Only C still has to exit, as B did so
            // when it was covered, but both are cleaned up before A is entered.
            std::vector<ScenePtr> dropped(stack_.begin() + 1, stack_.end());
            stack_.resize(1);
            running_ = stack_.front();
            old->exitTree();
            for (auto& s : dropped) s->cleanup();
            running_->enterTree();
            return;
        }
    }
}

void Director::mainLoop(float dt) {
    clock_ += dt;
    ++frames_;
    runMainLoopWork();
    actions_.update(dt);
    scheduler_.update(dt);
    applyPendingScene();
    drawScene();
}

void Director::drawScene() {
    if (!renderer_ || !drawing_) return;
    renderer_->beginFrame();
    if (running_) running_->visit(*renderer_, Affine{}, 255, Color3B::white());
    renderer_->endFrame();
}

Size Director::getWinSize() const { return designSize(); }

Size Director::getVisibleSize() const { return renderer_ ? renderer_->view().visible : designSize(); }

Vec2 Director::getVisibleOrigin() const { return renderer_ ? renderer_->view().origin : Vec2(); }

// While the flag is set, requests to run, replace, push or pop a scene made by exit and cleanup
// hooks are ignored. The scenes are moved into locals first, so those hooks find an empty stack.
// Actions, schedules, events and queued work are cleared last, which also removes what the hooks
// added. The renderer stays set.
void Director::reset() {
    resetting_ = true;
    pending_ = Pending::None;
    pendingScene_.reset();
    std::vector<ScenePtr> stack = std::move(stack_);
    stack_.clear();
    ScenePtr running = std::move(running_);
    running_.reset();
    if (running && running->isRunning()) running->exitTree();
    for (auto& s : stack) s->cleanup();
    stack.clear();
    running.reset();
    pending_ = Pending::None;
    pendingScene_.reset();
    resetting_ = false;
    actions_.removeAll();
    scheduler_.unscheduleAll();
    events_.removeAll();
    resetMainLoopWork();
    clock_ = 0;
    frames_ = 0;
    ended_ = false;
}

}  // namespace engine
