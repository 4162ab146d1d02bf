/*
 * Shows queued dialogs one at a time on the running scene. Starting, resuming and each finished
 * dialog all lead to showNext, which does nothing unless the queue is started, open and not
 * paused.
 */
#include "manager/DialogManager.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "guide/GuideManager.h"

void DialogManager::addDialog(engine::NodePtr dialog) {
    if (!dialog) return;
    dialogs_.push_back(std::move(dialog));
}

void DialogManager::startShow() {
    started_ = true;
    if (guide_) guide_->pause();
    showNext();
}

void DialogManager::finishADialog() { showNext(); }

void DialogManager::pause() { paused_ = true; }

void DialogManager::resume() {
    paused_ = false;
    showNext();
}

void DialogManager::setOpen(bool open) { open_ = open; }

void DialogManager::setFinishFun(std::function<void()> fn) { finish_ = std::move(fn); }

void DialogManager::showNext() {
    if (!started_ || !open_ || paused_) return;
    // The index counts from 1: with two dialogs it reaches 3 once both were shown, and the next
    // call ends the queue.
    if (showIndex_ > dialogs_.size()) {
        // The queue is fully reset before finish runs, so that function may fill and start it
        // again.
        auto finish = std::move(finish_);
        finish_ = nullptr;
        started_ = false;
        showIndex_ = 1;
        dialogs_.clear();
        if (finish) finish();
        if (guide_) guide_->resume();
        return;
    }
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) {
        // Nothing to show it on: the dialog stays queued for the next finishADialog.
        engine::log("DialogManager: no running scene; the next dialog waits");
        return;
    }
    engine::NodePtr dialog = std::move(dialogs_[showIndex_ - 1]);
    // Advanced before addChild, so a dialog that finishes while entering brings up its successor,
    // not itself.
    ++showIndex_;
    if (dialog) scene->addChild(dialog, kDialogZ);
}
