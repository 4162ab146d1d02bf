/*
 * Plays a finished battle report on screen: it sets out both sides, shows the steps one by one,
 * then replaces the fighters with the report's result line-up and moves on to the finish. Control
 * runs in a ring: update counts down the pause, nextCombat shows any story first, _combat hands
 * the step to the acting RoleNode, and the next tick waits until that step is released. The ring's
 * state lives in gameData (CombatPlan, IS_COMBAT, combat_residue_time, PLAY_TIME), so RoleNode and
 * the buttons influence it too. init must run before begine or startCombat, because it resets that
 * state. A skip takes no path of its own: it moves CombatPlan past the last step and lets the next
 * tick end the battle.
 */
#include "combat/RoleLayer.h"

#include <cstdio>

#include "base/Global.h"
#include "base/Screen.h"
#include "combat/BattleTrace.h"
#include "combat/BattleTypes.h"
#include "combat/CombatLoop.h"
#include "combat/CombatScene.h"
#include "combat/FallBoxRule.h"
#include "combat/FinishLayers.h"
#include "combat/GuideDialog.h"
#include "combat/RoleNode.h"
#include "commonData/AppData.h"
#include "commonData/CombatInfo.h"
#include "commonData/FirstCombatInfo.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "guide/PlotDialogueLayer.h"
#include "manager/ScreenAdapterManager.h"
#include "tool/CommonTool.h"
#include "tool/DragonNode.h"
#include "tool/JsManager.h"

namespace {

// The pause before the first step when there is no lead-in. init stores it undivided by PLAY_TIME,
// and begine replaces it for a boss or pvp entry.
constexpr double kStartResidue = 0.2;

// Without a screen adapter the design coordinates are used as they are.
engine::Vec2 fit(float x, float y) {
    return Global::scrAdapter ? Global::scrAdapter->fitPoint(x, y) : engine::Vec2(x, y);
}

// %g drops trailing zeros, so the trace reads 2 and 1.3 rather than 2.000000 and 1.300000.
std::string num(double v) {
    char out[32];
    std::snprintf(out, sizeof out, "%g", v);
    return out;
}

// Turns a length at speed 1 into one at the current speed: 0.3 s at PLAY_TIME 2 becomes 0.15 s.
// The division happens when an action is built, so a later change of speed leaves running actions
// alone. PLAY_TIME must not be zero.
float by(double seconds) { return float(seconds / gameData.PLAY_TIME); }

// Which slots of one side hold a unit, as "1,4,9" ("-" for none).
std::string slotsOf(const BattleSide& side) {
    std::string out;
    for (long long s = 1; s <= 9; ++s)
        if (side.at(s)) out += (out.empty() ? "" : ",") + std::to_string(s);
    return out.empty() ? "-" : out;
}

}  // namespace

// init is kept out of the constructor because addButtons takes a weak pointer to the layer through
// self(), which needs the shared_ptr to exist already.
std::shared_ptr<RoleLayer> RoleLayer::create(std::shared_ptr<const BattleReport> report) {
    auto layer = std::make_shared<RoleLayer>();
    layer->report_ = std::move(report);
    layer->init();
    return layer;
}

// Clears what an earlier battle may have left in gameData and drops any step still in hand before
// the first tick can read them. CombatPlan holds the number of the next step to play and counts
// from 1.
void RoleLayer::init() {
    setName("RoleLayer");
    setBattleTraceTick(0);
    gameData.CombatPlan = 1;
    gameData.IS_COMBAT = false;
    gameData.combat_residue_time = kStartResidue;
    dropCombatStep();
    // Must come before the loop below, which counts the right side's units into the same FALL_BOX.
    prepareFallBox(gameData.FALL_BOX, report_->info);
    addButtons();

    const CombatInfoTable& table = CombatInfo();
    for (bool left : {true, false}) {
        const BattleSide& side = left ? report_->leftteam : report_->rightteam;
        for (long long slot = 1; slot <= 9; ++slot) {
            const BattleUnit* unit = side.at(slot);
            if (!unit) continue;
            const int index = fighterIndex(left, slot);
            // The fighter starts with allblood; the unit's blood value is used only for the
            // line-up that endBattle builds.
            auto fighter = RoleNode::createFromUnit(*unit, left, false);
            fighter->setPosition(table.battlePoint(index));
            // The index doubles as the child tag. fighter(), RoleNode::fighterAt and endBattle all
            // find a fighter by it, so no other child of this layer may use a tag from 1 to
            // kFighters.
            addChild(fighter, table.zOrder(index), index);
            if (!left) countFallBoxEnemy(gameData.FALL_BOX, unit->heroid);
        }
    }
}

// Missing HERO_INFO reads as 0, which then counts as level 0 and vip 0 in the checks on the
// buttons.
int RoleLayer::playerNumber(const char* field) const {
    return gameData.HERO_INFO ? int(jsonInt(*gameData.HERO_INFO, field)) : 0;
}

void RoleLayer::addButtons() {
    const std::string& root = APP_DATA.COMBAT_PATH;
    // The layer owns the buttons and the buttons own their listeners, so a strong pointer in a
    // listener would keep the layer alive for ever.
    std::weak_ptr<RoleLayer> w = std::static_pointer_cast<RoleLayer>(self());

    auto skipBtn = engine::ui::Button::create(root + "battle_skip_btn_0.png", root + "battle_skip_btn_1.png");
    skipBtn->setName("skip_btn");
    skipBtn->setPosition(fit(1065, 715));
    skipBtn->addClickEventListener([w](engine::ui::Widget*) {
        if (auto me = w.lock()) me->skip();
    });
    addChild(skipBtn, 100, kSkipTag);

    // In the H5 build the host's report decides whether speed can be changed; elsewhere it takes
    // level 5. The two speed buttons share one place and at most one is visible: at level 7 and
    // PLAY_TIME 1.3 it is fast_btn, at PLAY_TIME 2 it is normal_btn.
    const bool shown = APP_DATA.IS_H5 ? report_->host.speedUp == 1 : playerNumber("level") >= 5;
    const bool fast = gameData.PLAY_TIME == 2;
    auto fastBtn = engine::ui::Button::create(root + "menu_combat_quick2_0.png", root + "menu_combat_quick2_1.png");
    fastBtn->setName("fast_btn");
    fastBtn->setPosition(fit(1065, 53));
    fastBtn->setVisible(shown && !fast);
    fastBtn->addClickEventListener([w](engine::ui::Widget*) {
        if (auto me = w.lock()) me->setFast(true);
    });
    addChild(fastBtn, 100, kFastTag);
    auto normalBtn = engine::ui::Button::create(root + "menu_combat_quick1_0.png", root + "menu_combat_quick1_1.png");
    normalBtn->setName("normal_btn");
    normalBtn->setPosition(fit(1065, 53));
    normalBtn->setVisible(shown && fast);
    normalBtn->addClickEventListener([w](engine::ui::Widget*) {
        if (auto me = w.lock()) me->setFast(false);
    });
    addChild(normalBtn, 100, kNormalTag);
}

// The result is borrowed from the layer and is null for an empty place or a fighter already
// removed, so test it before use and don't keep it across ticks.
RoleNode* RoleLayer::fighter(int index) const { return engine::nodeAs<RoleNode>(getChildByTag(index).get()); }

void RoleLayer::onEnter() {
    Layer::onEnter();
    nameToggle_ = engine::TouchListener::create();
    std::weak_ptr<engine::Node> w = self();
    nameToggle_->onTouchBegan = [w](engine::Touch&, engine::TouchEvent&) {
        auto me = w.lock();
        if (!me) return false;
        auto* layer = static_cast<RoleLayer*>(me.get());
        for (int i = 1; i <= CombatInfoTable::kFighters; ++i)
            if (RoleNode* f = layer->fighter(i)) f->switchNameShowType();
        // The touch is not claimed; the toggle only watches it go by.
        return false;
    };
    // The listener is registered with the dispatcher and not tied to this node, which is why
    // onExit has to take it out by hand.
    engine::Director::instance().eventDispatcher().addListenerWithFixedPriority(nameToggle_, 3);
}

void RoleLayer::onExit() {
    if (nameToggle_) engine::Director::instance().eventDispatcher().removeListener(nameToggle_);
    nameToggle_.reset();
    Layer::onExit();
}

// The pause for a boss or pvp entry must be set before startCombat, since the ticks begin to use
// it up at once. A normal fight keeps the value from init.
void RoleLayer::begine() {
    const LeadIn kind = battleLook(report_->info, APP_DATA.IS_H5).leadIn;
    if (kind == LeadIn::Boss) {
        bossEnterEffects();
        gameData.combat_residue_time = leadInResidue(kind, gameData.PLAY_TIME);
    } else if (kind == LeadIn::Pvp) {
        pvpEnterEffects();
        gameData.combat_residue_time = leadInResidue(kind, gameData.PLAY_TIME);
    }
    battleTrace("lead-in", std::string(kind == LeadIn::Boss ? "boss" : kind == LeadIn::Pvp ? "pvp" : "normal") +
                               " residue=" + num(gameData.combat_residue_time));
    startCombat();
}

void RoleLayer::startCombat() {
    // A second call would schedule the tick twice, and a call after the end would bring a finished
    // battle back to life.
    if (ticking_ || ended_) return;
    ticking_ = true;
    schedule([this](float dt) { update(dt); }, float(APP_DATA.UPTATA_TIME), "combat_tick");
}

// Each tick takes a fixed UPTATA_TIME off the pause, whatever dt was passed. While IS_COMBAT is
// true the pause stands still, so it is measured from the release of a step and not from its
// start.
void RoleLayer::update(float) {
    setBattleTraceTick(++ticks_);
    if (gameData.IS_COMBAT) return;
    gameData.combat_residue_time -= APP_DATA.UPTATA_TIME;
    if (gameData.combat_residue_time > 0) return;
    // CombatPlan counts from 1, so with 5 steps the battle ends when it reaches 6. A report
    // without steps ends as soon as the first pause has run out.
    if (gameData.CombatPlan > static_cast<long long>(report_->process.size())) {
        endBattle();
        return;
    }
    // Both values must be set before nextCombat. _combat may hand the loop back at once by
    // clearing them, and setting them afterwards would leave the loop waiting for a release that
    // has already happened.
    gameData.IS_COMBAT = true;
    gameData.combat_residue_time = gameData.combat_sleep_time / gameData.PLAY_TIME;
    nextCombat();
}

// With no scene or no lines the follow-up runs at once, before this returns; otherwise the
// dialogue gets it as its back function. Callers must therefore have finished their own work
// before calling.
void RoleLayer::showStory(const std::vector<StoryLine>& lines, int z, void (RoleLayer::*then)(), const std::string& what) {
    engine::Scene* scene = getScene();
    std::vector<PlotDialogueLayer::Line> out;
    for (const StoryLine& l : lines) out.push_back({l.image, l.content});
    if (!scene || out.empty()) {
        (this->*then)();
        return;
    }
    battleTrace("story", what + " lines=" + std::to_string(out.size()));
    auto story = PlotDialogueLayer::create(std::move(out));
    story->setBackFn(std::static_pointer_cast<RoleLayer>(self()), then);
    scene->addChild(story, z);
}

// IS_COMBAT stays true while the story is up, so no tick can start another step behind it.
void RoleLayer::nextCombat() {
    const auto& lines = report_->storyBefore(gameData.CombatPlan);
    if (lines.empty()) {
        _combat();
        return;
    }
    showStory(lines, CombatScene::kStoryZ, &RoleLayer::_combat, "step=" + std::to_string(gameData.CombatPlan));
}

void RoleLayer::_combat() {
    // A story back function can arrive after a skip ended the battle.
    if (ended_) return;
    // Numbers from the previous step may still be on show; they are cleared so that they don't mix
    // with this step's.
    for (int i = 1; i <= CombatInfoTable::kFighters; ++i)
        if (RoleNode* f = fighter(i)) f->removeDeductHPStr();
    const long long n = gameData.CombatPlan;
    const BattleStep* step = report_->step(n);
    // A skip during a story leaves CombatPlan past the last step. Clearing the flag and the pause
    // lets the next tick find that and end the battle.
    if (!step) {
        gameData.IS_COMBAT = false;
        gameData.combat_residue_time = 0;
        return;
    }
    // The counter moves on before the step plays, so that however the step ends the next tick goes
    // to the following one.
    gameData.CombatPlan = int(n + 1);
    // Must precede attack_plan, which copies Index_combatStepId to tell its own callbacks from
    // those of other steps.
    beginCombatStep(*step);
    const int actor = step->actorIndex();
    RoleNode* who = actor ? fighter(actor) : nullptr;
    // The actor may have died earlier or the step may name none (index 0). The step is passed over
    // without a pause.
    if (!who) {
        battleTrace("absent", "n=" + std::to_string(n) + " actor=" + std::to_string(actor));
        gameData.IS_COMBAT = false;
        gameData.combat_residue_time = 0;
        return;
    }
    battleTrace("step", "n=" + std::to_string(n) + " actor=" + std::to_string(actor) +
                            " attacktype=" + std::to_string(step->attacktype));
    who->attack_plan(*step);
}

void RoleLayer::skip() {
    if (ended_) return;
    kit::playClick();
    // A fight with info.first at 0 can be skipped by anyone. Otherwise the H5 build refuses, and
    // other builds ask for vip 5: vip 3 is refused, vip 5 gets through.
    const bool refused = report_->info.first != 0 && (APP_DATA.IS_H5 || playerNumber("vip") < 5);
    if (refused) {
        battleTrace("skip-refused");
        CommonTool::mapNameBox(STRING.text("through_to_skip"), engine::Vec2(568, 600));
        return;
    }
    battleTrace("skip");
    removeChildByTag(kBossEntryTag);
    // The step in progress is cut off: nothing it still runs may release the loop again.
    dropCombatStep();
    gameData.IS_COMBAT = false;
    // The pause counts as over and no step is left, so the next tick goes straight to endBattle.
    gameData.combat_residue_time = -1;
    gameData.CombatPlan = int(report_->process.size() + 1);
}

void RoleLayer::setFast(bool fast) {
    kit::playClick();
    if (APP_DATA.IS_XOCDE) engine::DragonNode::setPalyTime(fast ? 2.0f : 1.3f);
    gameData.PLAY_TIME = fast ? 2 : 1.3;
    if (auto b = getChildByTag(kFastTag)) b->setVisible(!fast);
    if (auto b = getChildByTag(kNormalTag)) b->setVisible(fast);
    battleTrace("speed", num(gameData.PLAY_TIME));
}

// Two copies of one picture, the second larger and fainter, closing in one after the other. Both
// run 1.5 s at speed 1; the first then removes the second along with itself, as the second has no
// removal of its own.
void RoleLayer::pvpEnterEffects() {
    const engine::Vec2 centre(APP_DATA.APP_WIDTH / 2, APP_DATA.APP_HEIGHT / 2);
    const std::string pic = APP_DATA.COMBAT_PATH + "effects/pvp_combat_effects.png";
    auto first = engine::Sprite::create(pic);
    first->setName("pvp_entry");
    first->setPosition(centre);
    first->setScale(2);
    auto second = engine::Sprite::create(pic);
    second->setName("pvp_entry_2");
    second->setPosition(centre);
    second->setScale(2.5f);
    second->setOpacity(100);
    addChild(first, kEntryZ);
    addChild(second, kEntryZ + 1);
    std::weak_ptr<engine::Node> wSecond = second;
    first->runAction(engine::Spawn::create(
        {engine::ScaleTo::create(by(0.3), 0.8f),
         engine::Sequence::create({engine::DelayTime::create(by(1.1)), engine::FadeOut::create(by(0.3))}),
         engine::Sequence::create({engine::DelayTime::create(by(1.5)), engine::CallFunc::create([wSecond] {
                                       if (auto s = wSecond.lock()) s->removeFromParent();
                                   }),
                                   engine::RemoveSelf::create()})}));
    second->runAction(engine::Sequence::create({engine::DelayTime::create(by(0.3)), engine::ScaleTo::create(by(0.3), 0.8f),
                                                engine::DelayTime::create(by(0.3)), engine::ScaleTo::create(by(0.3), 2.0f),
                                                engine::FadeOut::create(by(0.3))}));
}

// Both pictures hang under one tagged node, so a skip can take the whole entry away with one call.
// Each picture runs 0.05 + 4 * 0.4 + 0.5 = 2.15 s at speed 1, which is the delay after which the
// node removes itself; change them together.
void RoleLayer::bossEnterEffects() {
    auto node = engine::Node::create();
    node->setName("boss_entry");
    node->setPosition(APP_DATA.APP_WIDTH / 2, APP_DATA.APP_HEIGHT / 2);
    addChild(node, kEntryZ, kBossEntryTag);
    // Builds a new sequence on each call, because a running action belongs to one target and can't
    // be shared by the two sprites.
    auto fades = [] {
        return engine::Sequence::create({engine::FadeTo::create(by(0.4), 100), engine::FadeTo::create(by(0.4), 255),
                                         engine::FadeTo::create(by(0.4), 100), engine::FadeTo::create(by(0.4), 255),
                                         engine::FadeOut::create(by(0.5))});
    };
    auto back = engine::Sprite::create(APP_DATA.COMBAT_PATH + "boos_enter_eff_d.png");
    back->setName("boos_enter_eff_d");
    back->setScale(0);
    node->addChild(back);
    back->runAction(engine::Sequence::create({engine::ScaleTo::create(by(0.05), 1), fades()}));
    auto front = engine::Sprite::create(APP_DATA.COMBAT_PATH + "boos_enter_eff.png");
    front->setName("boos_enter_eff");
    front->setPosition(0, -100);
    front->setScale(2);
    node->addChild(front);
    front->runAction(engine::Sequence::create({engine::ScaleTo::create(by(0.05), 1), fades()}));
    node->runAction(engine::Sequence::create({engine::DelayTime::create(by(2.15)), engine::RemoveSelf::create()}));
}

// Raises both flags first, so that neither a tick nor a late story callback can start another step
// while the line-up is replaced.
void RoleLayer::endBattle() {
    gameData.IS_COMBAT = true;
    ended_ = true;
    dropCombatStep();
    battleTrace("end", "steps=" + std::to_string(gameData.CombatPlan - 1));
    removeChildByTag(kSkipTag);
    removeChildByTag(kFastTag);
    removeChildByTag(kNormalTag);
    // The old fighters must go before the new ones are added, because the result line-up uses the
    // same tags.
    for (int i = 1; i <= CombatInfoTable::kFighters; ++i) removeChildByTag(i);
    // Trails and banners are children of the layer, not of a fighter, so they don't go with the
    // fighters removed above.
    RoleNode::removeStepEffects(*this);
    const CombatInfoTable& table = CombatInfo();
    for (bool left : {true, false}) {
        const BattleSide& side = left ? report_->leftresult : report_->rightresult;
        for (long long slot = 1; slot <= 9; ++slot) {
            const BattleUnit* unit = side.at(slot);
            if (!unit) continue;
            const int index = fighterIndex(left, slot);
            // HP comes from the report's result here, not from what the replayed hits added up to.
            auto fighter = RoleNode::createFromUnit(*unit, left, true);
            fighter->setPosition(table.battlePoint(index));
            addChild(fighter, table.zOrder(index), index);
        }
    }
    battleTrace("line-up", "left=" + slotsOf(report_->leftresult) + " right=" + slotsOf(report_->rightresult));
    // The tick is stopped before showStory, which may run showFinishLayer at once and replace the
    // scene.
    unschedule("combat_tick");
    ticking_ = false;
    showStory(report_->after_dialogue, CombatScene::kStoryZ, &RoleLayer::showFinishLayer, "after");
}

void RoleLayer::showFinishLayer() {
    engine::Scene* scene = getScene();
    // A report with a follow-up fight returns here, so it shows neither a result layer nor the tap
    // hand.
    if (report_->next_combat) {
        battleTrace("next-combat");
        gameData.COMBAT_CLEAN = false;
        gameData.COMBAT_INFO = FirstBossCombatInfo();
        engine::Director::instance().replaceScene(CombatScene::create());
        return;
    }
    const BattleLook look = battleLook(report_->info, APP_DATA.IS_H5);
    // Without a result class, or without a scene to put the layer on, the battle is left directly.
    if (!look.resultClass.empty() && scene) {
        battleTrace("result", look.resultClass);
        scene->addChild(createFinishLayer(look.resultClass), CombatScene::kFinishZ);
    } else {
        battleTrace("result", "none");
        leaveBattle();
    }
    // The web build's host may ask for the tap hand; it shows even where the host was told at once.
    if (APP_DATA.IS_H5 && report_->host.guide == 1 && scene) {
        battleTrace("tap-hand");
        scene->addChild(GuideDialog::create(), GuideDialog::kZ);
    }
}
