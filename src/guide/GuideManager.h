// The tutorial manager: keeps the window stack, decides when the current step of a guide is due
// and puts its step layer on the running scene. It has no screen, sends nothing, fires no event
// and runs no timer.
//
// How screens take part:
// - A class that the WinID table names calls pushWin(its id) in onEnter and popWin(the same id)
//   in onExit. Several screens share ids; popWin removes the oldest equal entry, so the order of
//   one screen's exit and the next one's enter does not matter.
// - A request or action that a step may wait for calls stateMonitoring() when it succeeds; a
//   router opener does so after storing the reply and before adding the new screen. A refusal
//   reports nothing. The transport reports failures (networkRequestFailed) itself.
// - Pop-ups a step must not cover call pause() when shown and resume() when closed.
// - Maps, the HUD, the main scene, the line-up and the hero screen ask isNoviceGuide() and hold
//   back drags and automatic pop-ups while it answers true; the line-up reads `place` and `size`
//   of gameData.GUIDE_INFO for the drop target.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "guide/GuideTables.h"
#include "tool/JsonRead.h"

// What a step layer offers the manager. A layer reads its step from gameData.GUIDE_INFO; when
// its step is done it removes itself from the scene and then calls guideFinish.
class GuideStepLayer : public engine::Layer {
public:
    // One success report; the kinds that wait for none ignore it.
    virtual void stateMonitoring() {}
    // One failure report: the layer shows itself again.
    virtual void networkRequestFailed() {}
};
using GuideStepLayerPtr = std::shared_ptr<GuideStepLayer>;

// Makes a kind's layer for a step, or nothing (then nothing is shown).
using GuideStepKind = std::function<GuideStepLayerPtr(const json& step)>;

// The progress in the current guide, and the stored record's form of it.
struct GuidePlan {
    long long id = 1;
    bool bCom = false;
    long long mark = -1;
    bool operator==(const GuidePlan&) const = default;

    // "{id = N,bCom = true|false,mark = M}", exactly.
    std::string text() const;
    // That text read back; nothing for any other text.
    static std::optional<GuidePlan> parse(std::string_view text);
};

class GuideManager {
public:
    // The five kinds, in guideLayer order.
    enum Kind { kTap, kDialogue, kDrag, kGoTo, kBar, kKinds };
    // The guide step layers of the client; initGuideManager loads them into guideLayer.
    static std::array<GuideStepKind, kKinds>& clientKinds();

    static constexpr long long kNoStageGuide = 1048575;
    static constexpr int kLayerZ = 100;
    static constexpr const char* kMarkKey = "guideMark";

    GuideManager();

    std::vector<int> WinINN;
    int winNumber = 0;
    GuidePlan guiPlan;
    bool IS_OPEN = true;
    json LOCATION;
    bool bGuide = false;
    long long GK_INDEX = -1;
    long long GRADE_ROLE = 0;
    // The current guide's steps; null when none is current.
    json GUIDE_INFO;
    bool UP_OPEN_GUIDE = false;
    int bPause = 0;
    std::array<GuideStepKind, kKinds> guideLayer;

    void pushWin(int winId);
    void popWin(int winId);
    void stateMonitoring();
    void networkRequestFailed();
    void pause();
    void resume();
    bool isNoviceGuide();
    void setOpen(bool open);
    void requestGuideByGk(long long stage);
    void requestGuideByGrade(const json& level);
    void requestGuideByGrade(long long level) { requestGuideByGrade(json(level)); }
    void initGuideManager();
    void openUpGuide();
    void guide();
    void guideFinish();
    void skipGuide();

    // The step layer on screen; null when none is, or when it has left its scene unfinished
    // (it is then forgotten).
    GuideStepLayerPtr shownLayer();
    // Sets the layer on screen; held weakly, so a layer whose scene is gone is never called.
    void setGuideLayer(const GuideStepLayerPtr& layer) { GUIDE_LAYER = layer; }

    int pauseCount() const { return bPause; }
    bool isPaused() const { return bPause > 0; }
    const std::vector<int>& winStack() const { return WinINN; }

private:
    void startGuide(const json& guide);
    void resetPlan() { guiPlan = GuidePlan{}; }
    std::weak_ptr<GuideStepLayer> GUIDE_LAYER;
};
