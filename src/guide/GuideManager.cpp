/*
 * Runs one guide at a time. The steps come from the guide tables, guiPlan holds the step number,
 * and guide() shows the due step once its window is on top of the window stack. Window changes,
 * the last resume, a finished step and a newly started guide lead to guide(), so a step that
 * cannot be shown yet waits for the next call. Stage and level requests start new guides, while
 * initGuideManager prepares the opening tutorial and openUpGuide starts it.
 */
#include "guide/GuideManager.h"

#include <algorithm>
#include <charconv>

#include "base/Global.h"
#include "commonData/GameData.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/KeyValueStore.h"
#include "guide/ClickGuideLayer.h"
#include "guide/DialoguedGuideLayer.h"
#include "guide/DragGuideLayer.h"
#include "guide/GoToGuideDialog.h"
#include "guide/ShowButGuideDialog.h"
#include "manager/LocalDataManager.h"

namespace {

constexpr const char* kDefaultMark = "{id = 1,bCom = false,mark = -1}";

// Reads a decimal whole number (a leading '-' allowed) at the front of text and moves past it.
bool takeNumber(std::string_view& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    if (ec != std::errc() || ptr == text.data()) return false;
    text.remove_prefix(static_cast<size_t>(ptr - text.data()));
    return true;
}

bool takeText(std::string_view& text, std::string_view word) {
    if (text.substr(0, word.size()) != word) return false;
    text.remove_prefix(word.size());
    return true;
}

// Ids count from 1, so id 1 is steps[0]. An id past the end gives null, which guide() takes as the
// end of the guide.
const json& stepAt(const json& steps, long long id) {
    if (!steps.is_array() || id < 1 || static_cast<size_t>(id) > steps.size()) return jsonNull();
    return steps[static_cast<size_t>(id - 1)];
}

}  // namespace

std::string GuidePlan::text() const {
    return "{id = " + std::to_string(id) + ",bCom = " + (bCom ? "true" : "false") + ",mark = " + std::to_string(mark) +
           "}";
}

std::optional<GuidePlan> GuidePlan::parse(std::string_view text) {
    GuidePlan plan;
    if (!takeText(text, "{id = ") || !takeNumber(text, plan.id) || !takeText(text, ",bCom = ")) return std::nullopt;
    if (takeText(text, "true"))
        plan.bCom = true;
    else if (!takeText(text, "false"))
        return std::nullopt;
    if (!takeText(text, ",mark = ") || !takeNumber(text, plan.mark) || text != "}") return std::nullopt;
    return plan;
}

std::array<GuideStepKind, GuideManager::kKinds>& GuideManager::clientKinds() {
    // The order must follow Kind, since guide() picks a maker by that index: kGoTo is 3, the
    // fourth entry.
    static std::array<GuideStepKind, kKinds> kinds{ClickGuideLayer::create, DialoguedGuideLayer::create,
                                                  DragGuideLayer::create, GoToGuideDialog::create,
                                                  ShowButGuideDialog::create};
    return kinds;
}

GuideManager::GuideManager() { guideTables(); }

void GuideManager::pushWin(int winId) {
    WinINN.push_back(winId);
    winNumber = static_cast<int>(WinINN.size());
    guide();
}

void GuideManager::popWin(int winId) {
    auto it = std::find(WinINN.begin(), WinINN.end(), winId);
    if (it != WinINN.end()) WinINN.erase(it);
    winNumber = static_cast<int>(WinINN.size());
    guide();
}

GuideStepLayerPtr GuideManager::shownLayer() {
    GuideStepLayerPtr layer = GUIDE_LAYER.lock();
    // A layer without a parent left the scene before guideFinish was called. guiPlan.id has not
    // moved, so once the layer is forgotten guide() can show the same step again.
    if (layer && !layer->getParent()) layer.reset();
    if (!layer) GUIDE_LAYER.reset();
    return layer;
}

void GuideManager::stateMonitoring() {
    if (!IS_OPEN) return;
    if (GuideStepLayerPtr layer = shownLayer()) layer->stateMonitoring();
}

void GuideManager::networkRequestFailed() {
    if (!IS_OPEN) return;
    if (GuideStepLayerPtr layer = shownLayer()) layer->networkRequestFailed();
}

void GuideManager::pause() { ++bPause; }

void GuideManager::resume() {
    if (bPause > 0) --bPause;
    if (bPause == 0) guide();
}

bool GuideManager::isNoviceGuide() { return IS_OPEN && bGuide && shownLayer() != nullptr; }

void GuideManager::setOpen(bool open) {
    if (open) IS_OPEN = true;
}

void GuideManager::guide() {
    if (!bGuide || !IS_OPEN || bPause != 0 || GUIDE_INFO.is_null()) return;
    const json& step = stepAt(GUIDE_INFO, guiPlan.id);
    if (step.is_null()) {
        bGuide = false;
        GUIDE_INFO = nullptr;
        resetPlan();
        return;
    }
    if (shownLayer()) return;
    // Only the top window counts. A step for window 4 waits while 5 lies above it and is tried
    // again when popWin(5) calls guide().
    if (WinINN.empty() || WinINN.back() != jsonInt(step, "winId", -1)) return;

    // Held by value: a bar step finishing at once ends this guide and may clear GUIDE_INFO.
    const json current = step;
    gameData.GUIDE_INFO = current;
    const std::string type = jsonStr(current, "type");
    int kind = -1;
    if (type == GuideType::CLICK)
        kind = kTap;
    else if (type == GuideType::DIALOGUE)
        kind = kDialogue;
    else if (type == GuideType::DRAG)
        kind = kDrag;
    else if (type == GuideType::GOTO)
        kind = kGoTo;
    else if (type == GuideType::ShowBut || type == GuideType::HideBut) {
        // A bar already in the wanted state: the step is done, and the next one is looked at now.
        if (gameData.IS_XBUT == (type == GuideType::ShowBut)) {
            // guideFinish calls guide() again, so several bar steps already satisfied pass within
            // one call; nothing here may run on afterwards.
            guideFinish();
            return;
        }
        kind = kBar;
    }
    if (kind < 0 || !guideLayer[kind]) return;
    GuideStepLayerPtr layer = guideLayer[kind](kind == kGoTo ? jsonGet(current, "data") : current);
    if (!layer) return;
    // Without a scene GUIDE_LAYER stays unset and the new layer is dropped, so the next guide()
    // call tries again.
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) {
        engine::log("GuideManager: no running scene for the step; it waits");
        return;
    }
    GUIDE_LAYER = layer;
    scene->addChild(layer, kLayerZ);
}

void GuideManager::guideFinish() {
    ++guiPlan.id;
    guiPlan.bCom = false;
    guiPlan.mark = -1;
    GUIDE_LAYER.reset();
    guide();
}

void GuideManager::skipGuide() {
    // State and pointer are cleared before the layer leaves the scene, so whatever its removal
    // triggers finds no guide running.
    bGuide = false;
    resetPlan();
    GuideStepLayerPtr layer = GUIDE_LAYER.lock();
    GUIDE_LAYER.reset();
    if (layer) layer->removeFromParent();
}

void GuideManager::startGuide(const json& guide) {
    // When the premise fails nothing starts, and the caller has already recorded the stage or
    // level, so the same request will not try again.
    if (!premiseHolds(guide)) return;
    GUIDE_INFO = jsonGet(guide, "steps");
    bGuide = true;
    resetPlan();
    this->guide();
}

void GuideManager::requestGuideByGk(long long stage) {
    if (stage <= GK_INDEX) return;
    if (Global::localData) Global::localData->saveGkIndex(static_cast<int>(std::min<long long>(stage, kNoStageGuide)));
    if (stage == 7) {
        // The opening tutorial is over whatever it was doing; a guide cut off here stops running
        // too, or nothing would start again until a restart.
        IS_OPEN = true;
        GUIDE_INFO = nullptr;
        bGuide = false;
        bPause = 0;
    }
    // While a guide runs, the stage has been saved but GK_INDEX stays lower. With GK_INDEX 3, a
    // request for 4 during a guide can be made again later and still start its guide.
    if (bGuide) return;
    GK_INDEX = stage;
    const json& row = guideTables().openFun(stage);
    if (!row.is_object()) return;
    const json& found = guideTables().guide("ID_" + std::to_string(jsonInt(row, "guide", -1)));
    if (!found.is_object()) return;
    startGuide(found);
}

void GuideManager::requestGuideByGrade(const json& level) {
    const long long n = jsonToInt(level, 0);
    // A level that arrives during a guide is not recorded, so asking again once the guide is over
    // still works.
    if (n <= GRADE_ROLE || bGuide) return;
    GRADE_ROLE = n;
    const json& found = guideTables().guide("Grade_" + std::to_string(n));
    if (!found.is_object()) return;
    startGuide(found);
}

void GuideManager::initGuideManager() {
    GRADE_ROLE = gameData.HERO_INFO ? jsonInt(*gameData.HERO_INFO, "level", 0) : 0;
    guideLayer = clientKinds();
    LocalDataManager* local = Global::localData.get();
    if (local && local->isCreateHero() == 1)
        GK_INDEX = local->loadGkIndex();
    else
        GK_INDEX = kNoStageGuide;
    // Above 6 there is no opening tutorial to resume. kNoStageGuide also ends here, and as
    // GK_INDEX it makes requestGuideByGk ignore stages up to 1048575.
    if (GK_INDEX > 6) return;

    const std::string stored = Global::store ? Global::store->getString(kMarkKey, kDefaultMark) : kDefaultMark;
    std::optional<GuidePlan> plan = GuidePlan::parse(stored);
    if (!plan) {
        engine::log("GuideManager: the stored progress record does not read; the opening tutorial starts over");
        plan = GuidePlan::parse(kDefaultMark);
    }
    guiPlan = *plan;
    // An ended step is stored under its own id, so {id = 3,bCom = true,mark = -1} resumes at step
    // 4.
    if (guiPlan.bCom) {
        ++guiPlan.id;
        guiPlan.bCom = false;
        guiPlan.mark = -1;
    }
    GUIDE_INFO = jsonGet(guideTables().guide("ID_1"), "steps");
    const json& at = stepAt(GUIDE_INFO, guiPlan.id);
    if (at.is_null()) return;
    if (local) {
        const std::array<int, 3> where = local->loadLocation();
        LOCATION = json::array({where[0], where[1], where[2]});
    }
    // FailTo is an offset from the step that was cut off: stopping at step 5 with FailTo -2 starts
    // again at step 3.
    guiPlan.id = jsonInt(at, "id", guiPlan.id) + jsonInt(at, "FailTo", 0);
    const json& resume = stepAt(GUIDE_INFO, guiPlan.id);
    gameData.GUIDE_INFO = resume;
    // Only marks the tutorial as ready; openUpGuide uses the flag up once and then calls guide().
    if (!resume.is_null()) UP_OPEN_GUIDE = true;
}

void GuideManager::openUpGuide() {
    if (!UP_OPEN_GUIDE) return;
    UP_OPEN_GUIDE = false;
    bGuide = true;
    guide();
}
