// How tests put a tutorial step on screen and count what screens report to the tutorial.
// Screens' own tests go through these calls only, so they do not depend on how the manager
// keeps its steps. The step shown is a recording kind: it stays up, blocks no touch and counts
// the success reports the manager hands it.
#pragma once

#include <memory>

#include "base/Global.h"
#include "commonData/GameData.h"
#include "guide/GuideManager.h"
#include "guide/GuideTables.h"

namespace guidesteps {

namespace detail {

// Reports counted for the manager now in Global::guide; a new manager (a new fixture) starts at 0.
struct Tally {
    std::weak_ptr<GuideManager> owner;
    long long reports = 0;
    long long failures = 0;
};
inline Tally& tally() {
    static Tally t;
    if (t.owner.lock() != Global::guide) t = Tally{Global::guide, 0, 0};
    return t;
}

class RecordingStep : public GuideStepLayer {
public:
    const char* typeName() const override { return "RecordingStep"; }
    void stateMonitoring() override { ++tally().reports; }
    void networkRequestFailed() override { ++tally().failures; }
};

// Where the step stands: off the scenes, so a test may change scenes and still count what the
// screens report; the manager sees it on a parent, which is all it asks.
inline engine::Node& holder() {
    static auto* node = new engine::NodePtr(engine::Node::create());
    return **node;
}

inline std::weak_ptr<RecordingStep>& current() {
    static std::weak_ptr<RecordingStep> layer;
    return layer;
}

inline std::shared_ptr<RecordingStep> makeStep() {
    auto layer = std::make_shared<RecordingStep>();
    layer->setName("RecordingStep");
    tally();
    return layer;
}

}  // namespace detail

inline void clear();

// A step is showing over the current window. `place` is one point [x, y] for a tap step, or
// two points [[x1, y1], [x2, y2]] for a drag step (the second is the drop target); `size` is
// [w, h].
inline void show(const json& place, const json& size) {
    clear();
    GuideManager& g = *Global::guide;
    const bool drag = place.is_array() && !place.empty() && place[0].is_array();
    const json step{{"id", 1},
                    {"type", std::string(drag ? GuideType::DRAG : GuideType::CLICK)},
                    {"winId", g.WinINN.empty() ? 0 : g.WinINN.back()},
                    {"place", place},
                    {"size", size},
                    {"mark", 1},
                    {"bNet", true}};
    g.IS_OPEN = true;
    g.GUIDE_INFO = json::array({step});
    g.guiPlan = GuidePlan{};
    g.bGuide = true;
    gameData.GUIDE_INFO = step;
    auto layer = detail::makeStep();
    detail::tally().reports = 0;
    detail::tally().failures = 0;
    detail::holder().addChild(layer, GuideManager::kLayerZ);
    detail::current() = layer;
    g.setGuideLayer(layer);
}

// Counts the reports screens send without a step showing as far as screens can tell:
// isNoviceGuide stays false and GUIDE_INFO empty, but a recording layer takes the reports.
inline void listen() {
    clear();
    auto layer = detail::makeStep();
    detail::tally().reports = 0;
    detail::tally().failures = 0;
    detail::holder().addChild(layer, GuideManager::kLayerZ);
    detail::current() = layer;
    Global::guide->IS_OPEN = true;
    Global::guide->setGuideLayer(layer);
}

inline void clear() {
    if (auto layer = detail::current().lock()) layer->removeFromParent();
    detail::current().reset();
    if (!Global::guide) return;
    Global::guide->bGuide = false;
    Global::guide->GUIDE_INFO = json();
    Global::guide->guiPlan = GuidePlan{};
    gameData.GUIDE_INFO = json();
}

// Times a screen told the tutorial that a request a step may wait for succeeded since the step
// was put up (the tutorial drops reports that come with no step up).
inline long long reports() { return detail::tally().reports; }

// Failure reports the shown steps received.
inline long long failures() { return detail::tally().failures; }

// Every step the manager shows from its own tables comes up as a recording step.
inline void recordAllKinds() {
    for (GuideStepKind& kind : Global::guide->guideLayer)
        kind = [](const json&) -> GuideStepLayerPtr { return detail::makeStep(); };
}

// A guide of the tables running from `step` with the client's own step layers, as a player
// meets it; the test opens the step's screen and taps where each step points.
inline void runFrom(const char* guide, long long step) {
    clear();
    GuideManager& g = *Global::guide;
    g.guideLayer = GuideManager::clientKinds();
    g.GUIDE_INFO = jsonGet(guideTables().guide(guide), "steps");
    g.guiPlan = GuidePlan{step, false, -1};
    g.bGuide = true;
}
// The id of the step on screen and the point it asks the player to tap.
inline long long shownId() { return jsonInt(gameData.GUIDE_INFO, "id"); }
inline engine::Vec2 shownPlace() {
    const json& place = jsonGet(gameData.GUIDE_INFO, "place");
    return {float(jsonToNum(jsonGet(place, size_t(0)))), float(jsonToNum(jsonGet(place, size_t(1))))};
}

}  // namespace guidesteps
