/*
 * Builds the result screen of a team battle and handles its share, replay and leave taps. The init
 * method lays the shared shell down first, binds its own row layout over it, reveals either the
 * reward columns or the lost text, and adds the common controls last. Rewards come from the
 * report's info, looked up under the uid that rewardUid picks. Leaving pops to the main scene and
 * then refreshes the screen remembered in gameData, if it still exists.
 */
#include "combatFinish/GCombatFinishLayer.h"

#include "base/Screen.h"
#include "combat/BattleTrace.h"
#include "combat/GroupCombatReport.h"
#include "combat/GroupCombatScene.h"
#include "commonData/AppData.h"
#include "commonData/CombatInfo.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "engine/director/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "manager/RouterScreens.h"

std::shared_ptr<GCombatFinishLayer> GCombatFinishLayer::create() {
    auto layer = std::make_shared<GCombatFinishLayer>();
    layer->init();
    return layer;
}

std::string GCombatFinishLayer::rewardUid() {
    // The info holds one record per player, keyed by uid, so this must yield the same key form.
    // Without player data the result is an empty key.
    if (APP_DATA.IS_H5) return groupUid(jsonGet(finishReport(), "uid"));
    return gameData.HERO_INFO ? groupUid(jsonGet(*gameData.HERO_INFO, "uid")) : std::string();
}

void GCombatFinishLayer::init() {
    buildShell();
    // This member is separate from the base's private one of the same name. The base's row<T>()
    // searches the base layout, so the two lookups below go through this pointer instead.
    rows_ = kit::bindLayout(*this, typeName(), kFiles.layout, kWidgets);
    auto text = [this](const char* name) {
        return rows_ ? engine::ui::findWidgetAs<engine::ui::Text>(rows_, name) : nullptr;
    };
    auto image = [this](const char* name) {
        return rows_ ? engine::ui::findWidgetAs<engine::ui::ImageView>(rows_, name) : nullptr;
    };
    auto show = [](engine::Node* n) {
        if (n) n->setVisible(true);
    };
    const engine::Color4B green(CombatInfo().qualityColor(2));
    // One reward column: caption, bar, icon and "X" with the amount.
    auto column = [&](const std::string& side, const char* icon, const char* webFolder, const json& amount) {
        show(text((side + "_text").c_str()));
        finishPicture(image((side + "_bar").c_str()), "exp_bg.png", "webImg/");
        show(image((side + "_bar").c_str()));
        finishPicture(image((side + "_icon").c_str()), icon, webFolder);
        show(image((side + "_icon").c_str()));
        if (auto* a = text((side + "_amount").c_str())) {
            a->setString("X" + wholeText(amount));
            a->setTextColor(green);
            a->setVisible(true);
        }
    };
    // Only win code 1 brings the reward columns here; any other value shows the lost text.
    if (finishWin() == 1) {
        // Without a record for the player the caption still shows, with nothing gained.
        const json& r = jsonGet(finishInfo(), rewardUid());
        column("silver", "silver.png", "common/", jsonGet(r, "silver"));
        // The second column appears for itemtype 3 alone, and its amount is the record's quality:
        // a quality of 4 reads "X4".
        if (jsonInt(r, "itemtype") == 3) column("leap", "practicepop_ft.png", "pop/", jsonGet(r, "quality"));
    } else {
        show(text("lost_text"));
    }
    // Must come before the two lookups below, which need the controls to be on the screen already.
    addControls(true, {});
    // The team battle always offers its share, which sends nothing.
    if (auto* b = engine::ui::findWidget(this, "share_btn")) b->setVisible(true);
    if (auto* off = engine::ui::findWidget(this, "share_off")) off->setVisible(false);
}

void GCombatFinishLayer::share() {
    battleTrace("share", "toast");
    kit::showHint(STRING.text("ID_32"), kToastZ);
}

void GCombatFinishLayer::replay() {
    gameData.COMBAT_CLEAN = false;
    battleTrace("replay");
    engine::Director::instance().replaceScene(GroupCombatScene::create());
}

void GCombatFinishLayer::leave() {
    finishPopToRoot(true);
    // Taken and cleared first: the main scene's own post-battle hook then finds nothing, so the
    // screen is refreshed once.
    std::shared_ptr<engine::Node> mark = gameData.COMBAT_UPDATA_LAYER.lock();
    gameData.COMBAT_UPDATA_LAYER.reset();
    // A null mark or a node of another kind gives a null cast, and the refresh is skipped. The
    // local shared pointer keeps the node alive through the call.
    if (auto* screen = dynamic_cast<RefreshableScreen*>(mark.get())) {
        battleTrace("updata-layer");
        screen->updataLayer(jsonNull());
    }
}
