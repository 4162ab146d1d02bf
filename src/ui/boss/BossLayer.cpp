/*
 * Runs the live boss screen from three kinds of request: refresh, power-up and fight. init draws
 * the reply it was opened with and then calls updataLayer, whose status-2 answer goes to restart;
 * that replaces data_, reloads clock_, starts the one-second timer and arms the start button. Each
 * tick lowers clock_ and redraws the two time texts, and the flag it leaves in clock_.now decides
 * whether startTapped fights at once or asks for a paid revive first. A status-1 answer opens
 * BossFinishLayer instead.
 */
#include "ui/boss/BossLayer.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "engine/director/Director.h"
#include "manager/BaseManager.h"
#include "manager/ScreenAdapterManager.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"
#include "tool/Totals.h"
#include "ui/boss/BossFinishLayer.h"

using kit::kHintZ;

using kit::setText;

namespace {

// Statuses 1 and 2 are missing here because updataLayer deals with them before it looks for a
// refusal.
constexpr kit::Refusal kStatusRefusals[] = {
    {3, {"boss_have_not_begin"}}, {4, {"boss_closed"}}, {5, {"come_tomorrow"}}};
constexpr kit::Refusal kPowerUpRefusals[] = {{2, {"no_gold"}}, {3, {"silver_not_enough"}}, {4, {"plus_touch_top"}}};
constexpr kit::Refusal kFightRefusals[] = {{3, {"no_gold"}}, {5, {"boss_closed"}}};

std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close_btn", "countdown_lbl", "powerup_lbl", "silver_price", "silver_btn",
                                  "gold_price", "gold_btn",     "my_rank",     "my_hit",       "start_btn",
                                  "start_lbl"};
    for (int i = 1; i <= bossRules::kTopRows; ++i) {
        w.push_back("top_name_" + std::to_string(i));
        w.push_back("top_hit_" + std::to_string(i));
    }
    return w;
}

constexpr auto& hint = kit::toast;

}  // namespace

const std::vector<std::string> BossLayer::kWidgets = widgetList();

void BossLayer::init(const json& reply) {
    Dialog = false;
    // data_ is kept an object from here on, since powerUp writes a field into it by name.
    data_ = reply.is_object() ? reply : json::object();
    kit::openWithSheet(*this, kFiles.sheet);
    if (!bind(kFiles.layout, kWidgets)) return;
    onClick("close_btn", [](BossLayer& me) {
        if (me.beginClose()) me.removeFromParent();
    });
    if (engine::Node* close = widget("close_btn"))
        close->setPosition(Global::scrAdapter ? Global::scrAdapter->fitPoint(1065, 715) : engine::Vec2{1065, 715});

    // A negative countdown is raised to 0, as bossRules::tick expects. The cooldown is not read
    // here; it arrives with restart.
    clock_.countdown = std::max<long long>(0, jsonInt(data_, "countdown"));
    setText(widget("countdown_lbl"), CommonTool::secondTotime(clock_.countdown).first);
    setText(widget("start_lbl"), STRING.text("start_fight"));
    updateUI();

    // The argument goes out as the request's gold field: 0 pays with silver, 1 with gold.
    onClick("silver_btn", [](BossLayer& me) { me.powerUp(0); }, kit::Sound | kit::Latch);
    onClick("gold_btn", [](BossLayer& me) { me.powerUp(1); }, kit::Sound | kit::Latch);
    // Inert until the screen's own refresh has answered that the boss runs.
    onClick("start_btn", [](BossLayer& me) { me.startTapped(); }, kit::Quiet);

    // The opening reply only fills the labels. The answer to this request is what starts the timer
    // and arms the start button.
    updataLayer(jsonNull());
}

// The timer's callback captures a bare this, so it is unscheduled before the layer leaves the
// stage.
void BossLayer::onExit() {
    stopTimer();
    kit::unloadSheet(kFiles.sheet, kFiles.texture);
    engine::Layer::onExit();
}

void BossLayer::updateUI() {
    setText(widget("powerup_lbl"), jsonStr(data_, "powerup", "0") + "%");
    const json& cost = jsonGet(data_, "upcost");
    setText(widget("silver_price"), jsonStr(cost, "silver"));
    setText(widget("gold_price"), jsonStr(cost, "gold"));
    const json& top = jsonGet(data_, "top");
    for (int i = 1; i <= bossRules::kTopRows; ++i) {
        const auto [name, hit] = bossRules::topRow(top, i, STRING.text("no_word"));
        setText(widget("top_name_" + std::to_string(i)), name);
        setText(widget("top_hit_" + std::to_string(i)), hit);
    }
    const json& my = jsonGet(data_, "my");
    setText(widget("my_rank"), jsonStr(my, "rank"));
    setText(widget("my_hit"), jsonStr(my, "hit", "0"));
}

// --- refresh and the one-second timer ---

void BossLayer::updataLayer(const json&) {
    // Only a status-2 answer starts the timer again; a refusal, an unreadable reply or a lost
    // request leaves the screen without one.
    stopTimer();
    std::weak_ptr<BossLayer> w = weak();
    // An answer counts only while the screen exists, is not closing and still has a parent.
    // Otherwise a late reply could restart the timer on a screen that has been taken away.
    auto stillHere = [w]() -> std::shared_ptr<BossLayer> {
        auto me = w.lock();
        if (!me || me->closing() || !me->getParent()) return nullptr;
        return me;
    };
    kit::post(
        {.key = "worldboss"},
        [stillHere](const json& reply) {
            auto me = stillHere();
            if (!me) return;
            if (kit::statusIs(reply, 2, true) && reply.is_object()) return me->restart(reply);
            if (kit::statusIs(reply, 1, true) && reply.is_object()) {
                // The finish screen is added to the scene, not to this layer, which stays
                // underneath with its timer stopped.
                if (auto* scene = engine::Director::instance().getRunningScene())
                    scene->addChild(BossFinishLayer::create(reply), 10);
                return;
            }
            hint(kit::hintText(kit::refusalOf(reply, kStatusRefusals, {"boss_enter_fail"}, true), reply));
        });
}

void BossLayer::restart(const json& reply) {
    data_ = reply;
    // Two refreshes can be out together, so the second answer may find the first one's timer
    // running.
    stopTimer();
    clock_.countdown = std::max<long long>(0, jsonInt(data_, "countdown"));
    clock_.cd = std::max<long long>(0, jsonInt(data_, "cd"));
    updateUI();
    // Ticks once at once, so the new times show without a second's delay. With a cd of 2 the
    // button reads 2, then 1, then its plain text on the third tick.
    tick();
    ticking_ = true;
    schedule([this](float) { tick(); }, 1.0f, kTimer);
    // Never cleared again: a later refresh that fails stops the clock but leaves the button
    // working.
    armed_ = true;
}

void BossLayer::stopTimer() {
    unschedule(kTimer);
    ticking_ = false;
}

void BossLayer::tick() {
    const bossRules::TickTexts t = bossRules::tick(clock_);
    setText(widget("countdown_lbl"), t.countdown);
    setText(widget("start_lbl"), t.start.empty() ? STRING.text("start_fight") : t.start);
}

// --- the fight ---

void BossLayer::startTapped() {
    if (!armed_ || closing() || Dialog) return;
    kit::playClick();
    // With no cooldown on the last tick the fight goes out directly. Otherwise the dialog names
    // the revive cost, and its confirm event leads back to fight.
    if (clock_.now != 1) return fight();
    const std::string cost = numText(jsonNum(data_, "cdcost"));
    auto dialog = ConfirmDialog::create(StringTable::fill(STRING.text("revive"), {cost}),
                                        std::static_pointer_cast<DialogOwner>(shared()));
    dialog->setName("revive_confirm");
    dialog->setFunc(STRING.text("confirm"), kFightEvent);
    if (Global::baseMgr) Global::baseMgr->registerFn(kFightEvent, shared(), [](BossLayer& me) { me.fight(); });
    if (auto* scene = engine::Director::instance().getRunningScene()) scene->addChild(dialog, kHintZ);
}

void BossLayer::fight() {
    // Checked again because a confirmed dialog can call this long after startTapped made its own
    // checks.
    if (closing() || !getParent()) return;
    std::weak_ptr<BossLayer> w = weak();
    // The flag as it stands now: a fight confirmed after the cooldown ran out is a free one. The
    // transport's spinner takes every touch while the fight is out. Status 2 shows the cooldown
    // its reply names.
    kit::post(
        {.key = "worldboss_battle", .fields = {{"now", clock_.now}}},
        [w](const json& reply) {
            auto me = w.lock();
            if (!me || !me->getParent()) return;
            if (kit::statusIs(reply, 1, true) && reply.is_object()) {
                // Set before the battle starts playing, so that this screen is already on record
                // as the one to update.
                gameData.COMBAT_UPDATA_LAYER = me;
                if (Global::uiMgr) Global::uiMgr->playBattle(reply);
                return;
            }
            if (kit::statusIs(reply, 2, true)) {
                hint(STRING.text("wait_cd") + jsonStr(jsonGet(reply, "info"), "cd") + STRING.text("second"));
                return;
            }
            hint(kit::refusalText(reply, kFightRefusals));
        });
}

void BossLayer::powerUp(int gold) {
    request({.key = "worldboss_powerup", .fields = {{"gold", gold}}, .refusals = kPowerUpRefusals},
            [gold](BossLayer& me, const json& reply) {
                totals::fire(reply, {gold ? totals::kGold : totals::kSilver});
                // Only the percentage is taken over. The prices, the top rows and the player's own
                // hit stay as the last full reply gave them.
                if (jsonHas(reply, "powerup") && totals::numeric(reply["powerup"])) me.data_["powerup"] = reply["powerup"];
                me.updateUI();
            });
}
