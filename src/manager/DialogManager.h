// The dialog queue: reward and notice pop-ups shown one after another over the running scene,
// with the tutorial paused until the queue has run out. A queued pop-up calls finishADialog
// when it leaves the scene, which shows the next one.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Node.h"

class GuideManager;

class DialogManager {
public:
    // The tutorial to pause while the queue runs; may be null (the web build has none).
    explicit DialogManager(GuideManager* guide = nullptr) : guide_(guide) {}
    void setGuide(GuideManager* guide) { guide_ = guide; }

    // Keeps the dialog alive and queues it; nothing is shown until startShow.
    void addDialog(engine::NodePtr dialog);
    void startShow();
    void finishADialog();
    void pause();
    void resume();
    void setOpen(bool open);
    // Called once when the queue runs out, then forgotten.
    void setFinishFun(std::function<void()> fn);

    // Queued dialogs; shown ones are null here (the scene holds them).
    const std::vector<engine::NodePtr>& Dialogs() const { return dialogs_; }
    size_t SHOW_DIA_INDEX() const { return showIndex_; }
    bool IS_START() const { return started_; }
    bool IS_OPEN() const { return open_; }
    bool bPause() const { return paused_; }

    // z-order of a queued dialog over the running scene.
    static constexpr int kDialogZ = 10;

private:
    void showNext();

    GuideManager* guide_ = nullptr;
    std::vector<engine::NodePtr> dialogs_;
    size_t showIndex_ = 1;  // 1-based, as the queue counts
    bool started_ = false;
    bool open_ = true;
    bool paused_ = false;
    std::function<void()> finish_;
};
