/*
 * Plays a team battle in three lanes that advance through one shared log, each at its own pace.
 * combat finds a lane's next record, exchange animates one blow and starts a timer, and resolve
 * applies the damage and goes on to the next exchange, until recordOver returns to combat. Lanes
 * meet through the state kept for each team's uid: a record starts only when its left team is free
 * for that lane. When all three lanes are over, or on a skip, examineCombatFinish stops everything
 * and the result screen is shown.
 */
#include "combat/GCombatLayer.h"

#include <cstdio>

#include "base/Global.h"
#include "base/Screen.h"
#include "combat/BattleTrace.h"
#include "combat/GroupSprite.h"
#include "combatFinish/GCombatFinishLayer.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/GroupCombatInfo.h"
#include "engine/action/Actions.h"
#include "engine/action/Animate.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "manager/ScreenAdapterManager.h"

namespace {

// The two teams stop 100 points to either side of the clash.
constexpr float kAttackX = 468;
constexpr float kDefenseX = 668;
constexpr float kClashX = 568;

engine::Vec2 fit(float x, float y) {
    return Global::scrAdapter ? Global::scrAdapter->fitPoint(x, y) : engine::Vec2(x, y);
}

engine::Vec2 lanePoint(int lane, bool left) {
    // Lanes count from 1 and ArrCp from 0: lane 3 reads element 2.
    const auto& cp = GroupCombatInfo.ArrCp[static_cast<size_t>(lane - 1)];
    return left ? cp.left : cp.right;
}

// Slots 1 and 4 give "1,4"; an empty list gives "-", so the trace field is not blank.
std::string slotList(const std::vector<long long>& slots) {
    std::string out;
    for (long long s : slots) out += (out.empty() ? "" : ",") + std::to_string(s);
    return out.empty() ? "-" : out;
}

const char* sideName(bool left) { return left ? "left" : "right"; }

// The other lanes a team that has cleared lane N may move on to, in the order they are tried.
std::array<int, 2> otherLanes(int lane) {
    if (lane == 1) return {2, 3};
    if (lane == 2) return {1, 3};
    return {1, 2};
}

}  // namespace

std::shared_ptr<GCombatLayer> GCombatLayer::create() {
    auto layer = std::make_shared<GCombatLayer>();
    layer->init();
    return layer;
}

void GCombatLayer::init() {
    setName("GCombatLayer");
    // Without COMBAT_INFO a null JSON value is read in its place, so the pointer is not
    // dereferenced when empty.
    report_ = std::make_shared<const GroupReport>(
        readGroupReport(gameData.COMBAT_INFO ? *gameData.COMBAT_INFO : jsonNull()));
    battleTrace("group-scene", "log=" + std::to_string(report_->battle_log.size()));
    for (int lane = 1; lane <= 3; ++lane) {
        const GroupOpening& o = report_->battle_ready[static_cast<size_t>(lane)];
        if (o.left) {
            placeTeam(*o.left, true, lane);
            setState(o.left->uid, lane * 10);
        }
        if (o.right) placeTeam(*o.right, false, lane);
    }
    auto skipBtn = engine::ui::Button::create("battle_skip_btn_0.png", "battle_skip_btn_1.png", {},
                                              engine::ui::TextureResType::Plist);
    skipBtn->setName("skip_btn");
    skipBtn->setPosition(fit(1065, 715));
    // The button is a child of this layer, so a strong reference in its listener would form a
    // cycle and keep both alive.
    std::weak_ptr<GCombatLayer> w = std::static_pointer_cast<GCombatLayer>(self());
    skipBtn->addClickEventListener([w](engine::ui::Widget*) {
        if (auto me = w.lock()) {
            kit::playClick();
            me->skip();
        }
    });
    addChild(skipBtn, kFrontZ, kSkipTag);
    // Index 0 is unused, so that a lane number can index the array directly.
    over = {0, 0, 0, 0};
    // No lead-in: the three lanes start at once.
    for (int lane = 1; lane <= 3 && !finished_; ++lane) combat(lane);
}

GroupSprite* GCombatLayer::team(int tag) const { return engine::nodeAs<GroupSprite>(getChildByTag(tag).get()); }

// Ten times a lane (10, 20, 30) means free to fight in that lane, 1 means fighting, 2 means a lane
// was just cleared and 0 means beaten. combat compares against these values, so a change here can
// hold a lane back or let it go on.
void GCombatLayer::setState(const std::string& uid, int state) {
    type[uid] = state;
    battleTrace("team-state", "uid=" + uid + " state=" + std::to_string(state));
}

// A uid that was never given a state yields -1, which matches no lane, so its record waits.
int GCombatLayer::stateOf(const std::string& uid) const {
    auto it = type.find(uid);
    return it == type.end() ? -1 : it->second;
}

void GCombatLayer::placeTeam(const GroupTeam& t, bool left, int lane) {
    auto node = GroupSprite::create(t, left);
    node->setPosition(lanePoint(lane, left));
    // Tags 1 to 3 are the left teams and 4 to 6 the right ones; team(lane) and team(lane + 3) rely
    // on this.
    addChild(node, 1, left ? lane : lane + 3);
}

// Moves a lane on from plan, the index of the next log entry it has to read. It returns when the
// log ends, the lane is cleared, the team is not free yet, or a record with exchanges has been
// started.
void GCombatLayer::combat(int lane) {
    if (finished_ || lane < 1 || lane > 3) return;
    const size_t n = static_cast<size_t>(lane);
    // Records without exchanges follow one another here rather than through the exchange chain,
    // so a long log of them cannot run the stack out.
    for (;;) {
        const GroupLaneRecord* record = nullptr;
        long long at = plan[n];
        for (;; ++at) {
            const GroupLogEntry* entry = report_->entry(at);
            if (!entry) {
                plan[n] = at;
                over[n] = 1;
                battleTrace("lane-over", "lane=" + std::to_string(lane));
                examineCombatFinish();
                return;
            }
            // plan moves past the record before it is played, so the next call does not find it
            // again.
            if (entry->lanes[n]) {
                record = &*entry->lanes[n];
                plan[n] = at + 1;
                break;
            }
            // This entry has nothing for the lane, so a left team with no roles standing is taken
            // off while the search goes on.
            if (GroupSprite* beaten = team(lane); beaten && beaten->getRoleNumber() == 0) {
                battleTrace("team-gone", "lane=" + std::to_string(lane) + " side=left uid=" + beaten->info.uid);
                removeChildByTag(lane);
            }
        }

        if (record->cleared) {
            clearLane(lane, at, *record);
            return;
        }

        const std::string& uid = record->left.uid;
        // Example: a team fighting in lane 1 has state 1, but lane 2 needs 20. Lane 2 then puts
        // plan back on this entry and returns without a timer of its own.
        if (stateOf(uid) != lane * 10) {
            // The team still fights or waits elsewhere: this lane keeps its place in the log and
            // is advanced again when the team leaves the lane it is in.
            plan[n] = at;
            battleTrace("lane-wait", "lane=" + std::to_string(lane) + " entry=" + std::to_string(at) + " uid=" + uid);
            return;
        }
        // The team may still stand under the tag of a lane it came from; removing it there keeps
        // one sprite per uid.
        for (int tag = 1; tag <= 3; ++tag)
            if (GroupSprite* t = team(tag); t && t->info.uid == uid) removeChildByTag(tag);
        setState(uid, 1);
        removeChildByTag(lane);
        removeChildByTag(lane + 3);
        placeTeam(record->left, true, lane);
        if (record->right) placeTeam(*record->right, false, lane);
        // Kept so that resolve and recordOver can set this team's state even after its sprite has
        // gone.
        fighter_[n] = uid;
        battleTrace("lane-record", "lane=" + std::to_string(lane) + " entry=" + std::to_string(at) + " uid=" + uid +
                                       " exchanges=" + std::to_string(record->process.size()));
        if (!record->process.empty()) {
            playing_[n] = record;
            exchange(lane, 0);
            return;
        }
        playing_[n] = nullptr;
        // A record without exchanges frees its team at once, so the next one for the same team
        // passes the state check in this very loop.
        setState(uid, lane * 10);
        if (finished_) return;
    }
}

// Closes a lane its left team has won and sends that team on. The other lanes are searched in the
// same log entry: a team that cleared lane 1 and is the left team of lane 3 there gets state 30.
// If no lane names it, this may have been the last lane, so the finish is checked.
void GCombatLayer::clearLane(int lane, long long entryIndex, const GroupLaneRecord& record) {
    const size_t n = static_cast<size_t>(lane);
    over[n] = 1;
    GroupSprite* standing = team(lane);
    const std::string uid = standing ? standing->info.uid : record.left.uid;
    battleTrace("lane-clear", "lane=" + std::to_string(lane) + " uid=" + uid);
    setState(uid, 2);
    const GroupLogEntry* entry = report_->entry(entryIndex);
    for (int m : otherLanes(lane)) {
        const auto& next = entry ? entry->lanes[static_cast<size_t>(m)] : std::nullopt;
        if (!next || next->left.uid != uid) continue;
        setState(uid, m * 10);
        // The target lane is advanced only if it is not over and has no left team standing;
        // otherwise just the team's state changes.
        if (over[static_cast<size_t>(m)] == 0 && !team(m)) combat(m);
        return;
    }
    examineCombatFinish();
}

// Plays the exchange with index k, counted from 0, or closes the record when none is left. The
// movements are only for show: damage is applied in resolve, which a separate timer calls.
void GCombatLayer::exchange(int lane, size_t k) {
    if (finished_) return;
    const size_t n = static_cast<size_t>(lane);
    const GroupLaneRecord* record = playing_[n];
    if (!record || k >= record->process.size()) {
        recordOver(lane);
        return;
    }
    // Each exchange takes a new number, and resolve ignores a timer that carries an older one.
    const long long chain = ++chain_[n];
    battleTrace("exchange", "lane=" + std::to_string(lane) + " k=" + std::to_string(k + 1));
    const float y = groupLaneY(lane);
    std::weak_ptr<GCombatLayer> w = std::static_pointer_cast<GCombatLayer>(self());
    if (GroupSprite* attacker = team(lane)) {
        attacker->runAction(engine::Sequence::create(
            {engine::MoveTo::create(kMove, {kAttackX, y}), engine::CallFunc::create([w, lane, y] {
                 auto me = w.lock();
                 if (!me || me->finished_) return;
                 auto animation = engine::Animation::create();
                 char name[48];
                 for (int i = 1; i <= kClashFrames; ++i) {
                     std::snprintf(name, sizeof name, "groupCombat_pk_%d.png", i);
                     animation->addSpriteFrameWithName(name);
                 }
                 animation->setDelayPerUnit(kClashFrame);
                 animation->setLoops(2);
                 auto clash = engine::Sprite::createWithSpriteFrame(animation->getFrames().front());
                 clash->setName("clash");
                 clash->setPosition(kClashX, y);
                 me->addChild(clash, kFrontZ);
                 // The attacker's way back hangs on the clash sprite: it starts when the animation
                 // has finished, and the sprite then removes itself.
                 clash->runAction(engine::Sequence::create(
                     {engine::Animate::create(animation), engine::CallFunc::create([w, lane] {
                          auto layer = w.lock();
                          if (!layer || layer->finished_) return;
                          if (GroupSprite* a = layer->team(lane))
                              a->runAction(engine::MoveTo::create(kMove, lanePoint(lane, true)));
                      }),
                      engine::RemoveSelf::create()}));
             })}));
    }
    if (GroupSprite* defender = team(lane + 3)) {
        // The defender does not wait for the clash sprite; a fixed delay of kClash covers that
        // time.
        defender->runAction(engine::Sequence::create({engine::MoveTo::create(kMove, {kDefenseX, y}),
                                                      engine::DelayTime::create(kClash),
                                                      engine::MoveTo::create(kMove, lanePoint(lane, false)),
                                                      engine::DelayTime::create(kMove)}));
    }
    // The timer runs on the layer and not on a team, so the exchange is resolved even when one of
    // the sprites is missing.
    runAction(engine::Sequence::create({engine::DelayTime::create(kExchange), engine::CallFunc::create([w, lane, k, chain] {
                                            if (auto me = w.lock()) me->resolve(lane, k, chain);
                                        })}));
}

// Applies one exchange: first the fallen roles of both sides, then the HP changes, left before
// right. It ends by starting the next exchange, or by moving the lane on if the left team is
// beaten.
void GCombatLayer::resolve(int lane, size_t k, long long chain) {
    const size_t n = static_cast<size_t>(lane);
    if (finished_ || chain != chain_[n]) return;
    const GroupLaneRecord* record = playing_[n];
    if (!record || k >= record->process.size()) return;
    const GroupExchange& x = record->process[k];
    const std::string l = "lane=" + std::to_string(lane);
    // Held for the call: a team whose HP is gone removes itself from the tree.
    std::shared_ptr<engine::Node> attacker = getChildByTag(lane);
    std::shared_ptr<engine::Node> defender = getChildByTag(lane + 3);
    auto* a = engine::nodeAs<GroupSprite>(attacker.get());
    auto* d = engine::nodeAs<GroupSprite>(defender.get());
    if (a && !x.dead_left.empty())
        battleTrace("fallen", l + " side=left slots=" + slotList(x.dead_left) +
                                  " standing=" + std::to_string(a->removeRole(x.dead_left)));
    if (d && !x.dead_right.empty())
        battleTrace("fallen", l + " side=right slots=" + slotList(x.dead_right) +
                                  " standing=" + std::to_string(d->removeRole(x.dead_right)));
    // Positive amounts are damage and negative ones healing: -50 adds 50 HP. The result is false
    // only when damage defeats the team; a missing team or an amount of 0 counts as alive.
    auto hit = [&l](GroupSprite* t, double amount, bool left) {
        if (!t || amount == 0) return true;
        bool alive = true;
        if (amount > 0)
            alive = t->deductHP(amount);
        else
            t->addHP(-amount);
        battleTrace("hit", l + " side=" + sideName(left) + " amount=" + numText(amount) + " hp=" + numText(t->shownHp()));
        if (!alive) battleTrace("team-gone", l + " side=" + sideName(left) + " uid=" + t->info.uid);
        return alive;
    };
    if (!hit(a, x.hit_left, true)) {
        // The attacking team is beaten: the rest of its record is not played.
        playing_[n] = nullptr;
        // State 0 has to be set before combat runs, because the lane's next record is checked
        // against it.
        setState(fighter_[n], 0);
        combat(lane);
        return;
    }
    // The result is not used: a beaten defender does not cut the record short, and later exchanges
    // cope with its absence.
    hit(d, x.hit_right, false);
    exchange(lane, k + 1);
}

void GCombatLayer::recordOver(int lane) {
    const size_t n = static_cast<size_t>(lane);
    playing_[n] = nullptr;
    // The team becomes free for this lane again before combat looks for the next record; left at
    // 1, it would make its own lane wait.
    setState(fighter_[n], lane * 10);
    combat(lane);
}

void GCombatLayer::skip() {
    if (finished_) return;
    battleTrace("skip");
    // Marking all three lanes over lets a skip end through the same path as a battle played out.
    over = {0, 1, 1, 1};
    examineCombatFinish();
}

void GCombatLayer::examineCombatFinish() {
    if (finished_ || over[1] != 1 || over[2] != 1 || over[3] != 1) return;
    // Set before anything is stopped, so calls still under way, such as the loop in init that
    // starts the lanes, end at their own checks.
    finished_ = true;
    // Every chain ends here: the teams freeze where they are and no step of a lane fires again.
    stopAllActions();
    for (int tag = 1; tag <= 6; ++tag)
        if (auto t = getChildByTag(tag)) t->stopAllActions();
    // Clash sprites have no tag of their own, so they are found by name.
    for (const auto& child : getChildren())
        if (child->getName() == "clash") child->stopAllActions();
    removeChildByTag(kSkipTag);
    showResult();
}

void GCombatLayer::showResult() {
    engine::Node* scene = getScene();
    // A report whose lanes are all over at once ends before the layer is on a scene.
    resultPending_ = !scene;
    if (!scene) return;
    battleTrace("result", "GCombatFinishLayer");
    scene->addChild(GCombatFinishLayer::create(), kFinishZ);
}

void GCombatLayer::onEnter() {
    Layer::onEnter();
    // showResult clears the flag once it finds a scene, so entering again adds no second result
    // screen.
    if (resultPending_) showResult();
}
