// The pop-up screens of the top-up, gift and activity areas share one way of opening and leaving:
// a touch blocker whose veil fades in, the screen's own "pop/" sheet, the layout's child tagged 1
// as the root, fading in; on stage its tutorial window and a listener ahead of the widgets that
// claims every touch and swallows none; the close fades veil and root out; leaving stops its
// intervals and lets the sheet go with its picture.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Screen.h"
#include "tool/JsonRead.h"

namespace kit {

struct PopSpec {
    const char* layout;
    const std::vector<std::string>* widgets;
    std::string sheet;      // under the image root, without ".plist": "pop/chongzhi"
    int winId = 0;          // 0: no tutorial window
    // False for a screen without enter and exit handling: no listener, and its sheet stays loaded.
    bool stageHandling = true;
};

// The blocker (its veil fading in) under `screen` and the sheet loaded; the blocker.
std::weak_ptr<engine::Node> openPopBase(engine::Node& screen, const std::string& sheet);
// The layout's child tagged 1, else the layout itself; it fades in.
engine::Node* popRootOf(engine::Node* layout);
// The veil and `root` fade out together, then `screen` leaves its parent (once, if still there).
void fadeOutPop(engine::Node& screen, const std::weak_ptr<engine::Node>& blocker, engine::Node* root);
void unloadPopSheet(const std::string& sheet);

// The event countdown: whole days, the day word, a blank and the clock; `DaysWhenAny` leaves the
// day part out at 0 days, `Clock` always. A count below zero is "-" and the time past.
enum class Countdown { Days, DaysWhenAny, Clock };
std::string countdownText(long long seconds, Countdown form = Countdown::Days, const char* dayKey = "day_char");

// The totals a reply carries, fired stamina first, then silver, then diamonds, each only when the
// reply holds it as a number or numeric text: the player record keeps what a reply leaves out.
struct Totals {
    const char* act = nullptr;
    const char* silver = nullptr;
    const char* gold = nullptr;
};
void fireTotals(const json& reply, Totals fields);
// The tutorial window withdrawn (pushWin's other half).
void popWin(int winId);

template <class Self>
class PopScreen : public Screen<Self> {
public:
    void onEnter() override {
        Screen<Self>::onEnter();
        if (!spec_.stageHandling) return;
        if (spec_.winId) pushWin(spec_.winId);
        listener_ = listenAhead(TouchHandlers{[](engine::Touch&) { return true; }, {}, {}});
    }
    void onExit() override {
        if (spec_.winId) popWin(spec_.winId);
        stopListening(listener_);
        this->unscheduleAllCallbacks();
        if (spec_.stageHandling) unloadPopSheet(spec_.sheet);
        Screen<Self>::onExit();
    }

protected:
    // Opens as the pattern says; the root, or null when the layout does not load.
    engine::Node* openPop(PopSpec spec) {
        spec_ = std::move(spec);
        blocker_ = openPopBase(*this, spec_.sheet);
        popRoot_ = popRootOf(this->bind(spec_.layout, spec_.widgets ? *spec_.widgets : std::vector<std::string>{}));
        return popRoot_;
    }
    // The common close: once, however many taps ask.
    void closePop() {
        if (!this->beginClose()) return;
        fadeOutPop(*this, blocker_, popRoot_);
    }
    engine::Node* popRoot() const { return popRoot_; }
    // In onExit: true when the screen itself closes, false when the whole scene it is on goes (a
    // change of account, a lost session), where nothing should follow it onto the next scene.
    bool closedOnLiveScene() const { return this->getParent() && this->getParent()->isRunning(); }

private:
    PopSpec spec_{nullptr, nullptr, {}};
    std::weak_ptr<engine::Node> blocker_;
    engine::Node* popRoot_ = nullptr;
    engine::TouchListenerPtr listener_;
};

}  // namespace kit
