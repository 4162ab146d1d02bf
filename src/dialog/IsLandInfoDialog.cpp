/*
 * Shows one island from a server reply and sends the requests behind its two buttons. The reply is
 * kept in data_, from which both the labels and the island id of each request are read. The two
 * requests share busy_, so a tap on either button is dropped while one is pending. An accepted
 * attack removes the dialog and hands the reply to the battle player; a refused one shows a hint
 * and leaves the dialog open.
 */
#include "dialog/IsLandInfoDialog.h"

#include "base/Global.h"
#include "base/Refusal.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/DailyTask.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/GKInfoDialog.h"
#include "dialog/KillMessageDialog.h"
#include "dialog/StrategyDialog.h"
#include "engine/director/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "manager/BaseManager.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"

using kit::kHintZ;

namespace {

using engine::ui::Text;

using kit::runningScene;

// Pairs a reply status with the string key of its hint, for instance 3 with atk_fail_lv_not_match.
// Status 1 is absent because onAttack treats it as success.
constexpr kit::Refusal kPkRefusals[] = {
    {2, {"hero_closed"}}, {3, {"atk_fail_lv_not_match"}}, {4, {"no_act"}}, {-1, {"please_clear_battle_cd"}}};
}  // namespace

const char* IsLandInfoDialog::pkRefusalKey(long long status) { return kit::refusalOf(status, kPkRefusals, {}).key; }

void IsLandInfoDialog::init(const json& reply) {
    // A reply that is not an object becomes an empty one, so the later lookups always start from
    // an object.
    data_ = reply.is_object() ? reply : json::object();
    addChild(KillMessageDialog::create(), 0, CommonTool::kKillVeilTag);
    CommonTool::KillFadeIn(this);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    updateUi();
    CommonTool::FadeIn(root);
    onClick("close", [](IsLandInfoDialog& me) { me.close(); });
    onClick("strage_btn", [](IsLandInfoDialog& me) { me.reports(); });
    onClick("atk_btn", [](IsLandInfoDialog& me) { me.attack(); });
}

void IsLandInfoDialog::updateUi() {
    const json& info = jsonGet(data_, "info");
    auto set = [this](const char* name, const std::string& text) {
        if (auto* t = widget<Text>(name)) t->setString(text);
    };
    set("lv", STRING.text("level") + "Lv." + jsonStr(info, "monsterlevel"));
    set("silver", jsonStr(info, "silver"));
    set("diamond", jsonStr(info, "gold"));
    set("tili", jsonStr(info, "act") + STRING.text("act"));
    set("name", jsonStr(info, "name"));
    if (auto* head = widget<engine::ui::ImageView>("head"))
        head->loadTexture("a" + jsonStr(info, "image") + ".png", engine::ui::TextureResType::Plist);
}

void IsLandInfoDialog::close() {
    if (!beginClose()) return;
    CommonTool::FadeOutAndRemove(this);
}

void IsLandInfoDialog::reports() {
    if (busy_) return;
    std::weak_ptr<IsLandInfoDialog> w = weak();
    // busy_ takes the result of stageRequest and is cleared by the last callback.
    busy_ = stageRequest(
        w, "island", "get_report_list", {{"id", islandId()}},
        [w](const json& reply) {
            // The kind passed here is one that StrategyDialog::replayOf knows; it decides which
            // request later plays a chosen report. A reply that comes after the dialog has gone is
            // dropped.
            if (w.lock()) StrategyDialog::openFromReply(reply, "island_get_report_info", kReportsZ, kHintZ);
        },
        [w] {
            if (auto me = w.lock()) me->busy_ = false;
        });
}

void IsLandInfoDialog::attack() {
    if (busy_) return;
    std::weak_ptr<IsLandInfoDialog> w = weak();
    busy_ = stageRequest(
        w, "island", "pk", {{"mybattle_type", "island_pk"}, {"id", islandId()}},
        [w](const json& reply) {
            if (auto me = w.lock()) me->onAttack(reply);
        },
        [w] {
            if (auto me = w.lock()) me->busy_ = false;
        });
}

void IsLandInfoDialog::onAttack(const json& reply) {
    // Anything other than an object with status 1 counts as a refusal.
    if (jsonNum(reply, "status") != 1 || !reply.is_object()) {
        kit::showHint(STRING.text(pkRefusalKey(jsonInt(reply, "status"))), kHintZ);
        return;
    }
    // Counted before the battle: the attack counts whether it is won or lost.
    dailyTask::count(9);
    // A shared copy in the game data, because the reply itself is only borrowed from the request
    // callback.
    gameData.COMBAT_INFO = std::make_shared<json>(reply);
    engine::Scene* scene = runningScene();
    gameData.COMBAT_UPDATA_LAYER = scene ? scene->getChildByTag(APP_DATA.BACKGROUND_LAYER_TAG) : nullptr;
    // Holds the dialog until this method ends, as removeFromParent may drop the parent's reference
    // while its code is still running.
    auto keep = shared();
    removeFromParent();
    if (Global::uiMgr) Global::uiMgr->playBattle(reply);
}
