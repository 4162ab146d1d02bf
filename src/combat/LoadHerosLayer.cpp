/*
 * Places both teams and walks them to their battle points before the fight starts. A scheduled
 * tick moves phase_ along: 1 and 2 create the left and right fighters, 3 sets them walking, and 4
 * waits for the last arrival and hands over to the CombatScene. Fighters are children tagged with
 * their fighter index, by which phase 3 finds them, and walking_ counts those yet to arrive.
 */
#include "combat/LoadHerosLayer.h"

#include "combat/BattleTrace.h"
#include "combat/CombatScene.h"
#include "combat/RoleNode.h"
#include "commonData/AppData.h"
#include "commonData/CombatInfo.h"
#include "commonData/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

std::shared_ptr<LoadHerosLayer> LoadHerosLayer::create(std::shared_ptr<const BattleReport> report) {
    auto layer = std::make_shared<LoadHerosLayer>();
    layer->report_ = std::move(report);
    layer->init();
    return layer;
}

void LoadHerosLayer::init() {
    setName("LoadHerosLayer");
    auto dim = engine::LayerColor::create({1, 1, 1, 136}, APP_DATA.APP_WIDTH * 2, APP_DATA.APP_HEIGHT * 2);
    // Twice the screen's size and moved back by half a screen, the veil reaches past the edges on
    // each side. Its children therefore need half a screen added: at a width of 1136, the text's
    // 568 + 568 lands at 568 on screen.
    dim->setPosition(-APP_DATA.APP_WIDTH / 2, -APP_DATA.APP_HEIGHT / 2);
    dim->setName("load_dim");
    // The veil dims what lies under it, not its own spinner and text.
    dim->setCascadeColorEnabled(false);
    dim->setCascadeOpacityEnabled(false);
    addChild(dim, 100, kDimTag);
    auto spinner = engine::Sprite::create(APP_DATA.COMBAT_PATH +
                                          (APP_DATA.IS_H5 ? "loading/ajax_loading.png" : "ajax_loading.png"));
    spinner->setName("load_spinner");
    spinner->setPosition(APP_DATA.APP_WIDTH, APP_DATA.APP_HEIGHT);  // the screen centre inside the larger veil
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, 100)));
    dim->addChild(spinner);
    auto text = engine::Label::createWithSystemFont(STRING.text("load_heros_str"), STRING.TYPE(), 40);
    text->setName("load_heros_str");
    text->setPosition(568 + APP_DATA.APP_WIDTH / 2, 250 + APP_DATA.APP_HEIGHT / 2);
    dim->addChild(text);
    battleTrace("march-in");
    // The key is what ends the tick later, so it must match the one given to unschedule.
    schedule([this](float) { tick(); }, float(APP_DATA.UPTATA_TIME), "march_in");
}

void LoadHerosLayer::tick() {
    const CombatInfoTable& table = CombatInfo();
    // One slot is handled per tick, filled or not, so the fighters are created over a run of ticks
    // and not all at once.
    if (phase_ == 1 || phase_ == 2) {
        const bool left = phase_ == 1;
        if (const BattleUnit* unit = (left ? report_->leftteam : report_->rightteam).at(slot_)) {
            const int index = fighterIndex(left, slot_);
            auto fighter = RoleNode::createFromUnit(*unit, left, false);
            fighter->setPosition(table.loadPoint(index));
            addChild(fighter, table.zOrder(index), index);
            // Counted at creation, before anyone moves; the end of each walk takes one off again,
            // and phase 4 relies on the two matching.
            ++walking_;
        }
        // After slot 9 of the left team the right team starts at slot 1; after slot 9 of the right
        // team the walk begins.
        if (++slot_ > 9) {
            slot_ = 1;
            ++phase_;
        }
        return;
    }
    if (phase_ == 3) {
        for (int index = 1; index <= CombatInfoTable::kFighters; ++index) {
            auto* fighter = engine::nodeAs<RoleNode>(getChildByTag(index).get());
            if (!fighter) continue;
            if (fighter->m_pDGNode) fighter->m_pDGNode->playActionByID(engine::DragonNode::Walk);
            const engine::Vec2 to = table.battlePoint(index);
            // Time follows distance, so fighters share one speed and those with farther to go
            // arrive later.
            const float time = fighter->getPosition().distance(to) / kWalkSpeed;
            // The callback is held by an action running on the fighter itself; a shared pointer
            // there would be a cycle that keeps the fighter alive.
            std::weak_ptr<engine::Node> w = fighter->self();
            fighter->runAction(engine::Sequence::create({engine::MoveTo::create(time, to), engine::CallFunc::create([this, w] {
                                                             auto f = w.lock();
                                                             auto* r = f ? engine::nodeAs<RoleNode>(f.get()) : nullptr;
                                                             if (r && r->m_pDGNode)
                                                                 r->m_pDGNode->playActionByID(engine::DragonNode::Stand);
                                                             // Outside the check above, so the count goes down
                                                             // even when the fighter or its model is gone;
                                                             // otherwise phase 4 would wait forever.
                                                             --walking_;
                                                         })}));
        }
        removeChildByTag(kDimTag);
        battleTrace("march-in-walk", "fighters=" + std::to_string(walking_));
        phase_ = 4;
        return;
    }
    // If both teams are empty nothing was counted, and the tick after phase 3 goes straight on.
    if (walking_ > 0) return;
    // Stopped before the hand-over, so a further tick cannot enter the fight a second time.
    unschedule("march_in");
    battleTrace("march-in-done");
    // Entering the fight removes this layer while its tick is still running.
    auto keep = self();
    if (auto* scene = engine::nodeAs<CombatScene>(getScene())) scene->enterCombat();
}
