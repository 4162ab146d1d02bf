/*
 * Shows the outcome of a stage battle and, on leaving, brings the stage cache up to date before
 * the scene changes. The init method fills the experience columns and the optional item row from
 * the report's info. Entering and leaving the scene push and pop this window on the guide's stack.
 * The leave method takes one of two paths: during the first battles it loads a stage list and
 * replaces the scene with the main city, otherwise it sends the result to the cache and pops. Both
 * wait for a callback with status 1.
 */
#include "combatFinish/PvEFinishLayer.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "base/Screen.h"
#include "combat/BattleTrace.h"
#include "commonData/AppData.h"
#include "commonData/CombatInfo.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dataManager/GkDataManager.h"
#include "engine/director/Director.h"
#include "engine/ui/Text.h"
#include "guide/GuideManager.h"
#include "manager/UIManager.h"
#include "menu/MainCityScene.h"

namespace {
using kit::kHintZ;
// Null until the data manager exists; leave then does nothing and the screen stays.
GkDataManager* stageCache() { return Global::dataManager ? Global::dataManager->GkDataM.get() : nullptr; }
}  // namespace

std::shared_ptr<PvEFinishLayer> PvEFinishLayer::create() {
    auto layer = std::make_shared<PvEFinishLayer>();
    layer->init();
    return layer;
}

bool PvEFinishLayer::showsItem(long long gettype) { return gettype == 1 || gettype == 2 || gettype == 5 || gettype == 6; }

// Item "7" gives 7.png for itemtype 1 and talent_item7.png for itemtype 2. For other types the
// empty name keeps the picture hidden, while the item's name and frame still show.
std::string PvEFinishLayer::itemPicture(long long itemtype, const std::string& itemid) {
    if (itemtype == 1) return itemid + ".png";
    if (itemtype == 2) return "talent_item" + itemid + ".png";
    return {};
}

void PvEFinishLayer::init() {
    buildShell();
    const json& info = finishInfo();
    showColumn("left", STRING.text("ID_22"), "battleend_exp.png", "webImg/", wholeText(jsonGet(info, "exp")), 22, true);
    // The right column is filled only for add_type 1; otherwise it is left as the layout has it.
    if (jsonInt(info, "add_type") == 1)
        showColumn("right", STRING.text("ID_23"), "battleend_exp.png", "webImg/", wholeText(jsonGet(info, "gexp")), 22,
                   true);
    if (showsItem(jsonInt(info, "gettype"))) {
        const long long q = jsonInt(info, "quality");
        const std::string name = jsonStr(info, "itemname");
        if (auto* gain = row<engine::ui::ImageView>("gain_icon")) gain->setVisible(true);
        if (auto* label = row<engine::ui::Text>("item_name")) {
            label->setString(name);
            label->setTextColor(engine::Color4B(CombatInfo().qualityColor(q)));
            label->setVisible(true);
        }
        if (auto* frame = row<engine::ui::ImageView>("item_frame")) {
            finishPicture(frame, "props_box_" + std::to_string(q) + ".png", "common/");
            frame->setVisible(true);
        }
        const long long itemtype = jsonInt(info, "itemtype");
        const std::string pic = itemPicture(itemtype, jsonToStr(jsonGet(info, "itemid")));
        if (auto* item = row<engine::ui::ImageView>("item_pic"); item && !pic.empty()) {
            // The folder must match the name built by itemPicture: itemtype 1 lives under item/,
            // itemtype 2 under pop/.
            finishPicture(item, pic, itemtype == 1 ? "item/" : "pop/");
            item->setVisible(true);
            // Pieces are recognised by the word 碎片 (fragment) in the item's name, not by a type
            // field, so changing that wording drops the mark. The mark is a child of the picture
            // and moves with it.
            if (!APP_DATA.IS_H5 && name.find("碎片") != std::string::npos) {
                auto mark = engine::ui::ImageView::create("itempart_icon.png", engine::ui::TextureResType::Plist);
                mark->setName("item_part");
                mark->setPosition({65, 65});
                item->addChild(mark, 1);
            }
        }
    }
    // Sharing needs both a win and a non-zero "first" in the info, the flag that beforeReplay
    // clears.
    addControls(finishWin() > 0 && jsonInt(info, "first") != 0,
                {"map", {"win", "l", "s", "gkID_Force", "report"}});
}

void PvEFinishLayer::onEnter() {
    FinishLayer::onEnter();
    if (APP_DATA.IS_H5 || !Global::guide) return;
    // Each push here is matched by the pop in onExit under the same conditions; change both
    // together or the window stack goes out of step.
    Global::guide->pushWin(kWinId);
    if (gameData.IS_FIRST_COMBAT) {
        Global::guide->requestGuideByGk(0);
        Global::guide->pause();
    }
}

void PvEFinishLayer::onExit() {
    // Mirrors onEnter in reverse: the window is popped before the base class leaves.
    if (!APP_DATA.IS_H5 && Global::guide) Global::guide->popWin(kWinId);
    FinishLayer::onExit();
}

void PvEFinishLayer::beforeReplay() {
    if (!gameData.COMBAT_INFO) return;
    // A reference into the shared report, so clearing "first" lasts beyond this screen: the result
    // shown after the replay reads 0 and does not offer the share again.
    json& info = (*gameData.COMBAT_INFO)["info"];
    if (info.is_object() && jsonInt(info, "first") != 0) info["first"] = 0;
}

void PvEFinishLayer::leave() {
    GkDataManager* cache = stageCache();
    if (!cache) return;
    // The cache may answer after the screen has gone, so both callbacks check this pointer first
    // and then do nothing.
    std::weak_ptr<FinishLayer> w = weakFinish();
    auto refused = [] { kit::showHint(STRING.text("have_not_open_checkpoint"), kHintZ); };
    if (gameData.IS_FIRST_COMBAT) {
        cache->getGkData(
            [w, refused](const SharedJson& list) {
                if (w.expired()) return;
                // Any status but 1 shows the hint and leaves the screen open for another try.
                if (jsonInt(*list, "status") != 1) return refused();
                (*list)["id"] = 1;
                (*list)["ID"] = 1;
                battleTrace("main-scene", "where=3");
                // The list goes straight to the new scene on this path; the other path stores it
                // in gameData.
                engine::Director::instance().replaceScene(MainCityScene::create(3, list));
                if (Global::guide) Global::guide->stateMonitoring();
            },
            1, 1, gameData.IS_ELITE_GK ? 2 : 1);
        return;
    }
    // Confirm can be tapped again after a refusal or while waiting. The counter lets only the
    // first tap pause the guide on this path.
    if (pause_sum == 0) {
        pause_sum = 1;
        if (Global::guide) Global::guide->pause();
    }
    cache->updataByCombatResult(jsonToInt(gameData.Attack_GK), finishWin(), [w, refused](const SharedJson& list) {
        if (w.expired()) return;
        if (jsonInt(*list, "status") != 1) return refused();
        if (Global::guide) Global::guide->stateMonitoring();
        // Set before the pop, so the main scene returns to the updated stage list.
        gameData.GK_DATA = list;
        finishPopToRoot(true);
    });
}
