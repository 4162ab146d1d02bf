/*
 * Draws one fighter with its skeleton, bars, name, marks and numbers, and plays the steps in which
 * it acts. attack_plan starts a step: the actor moves to its target if its record says so, a
 * left-side skill shows the banner, and attack then times showEffect, attack_back and
 * attack_finish. The hits are applied to the other fighters, which are found as siblings under the
 * same parent by tag, so a fighter must be a child of the battle layer and carry its index as tag.
 * The actor's delayed work is bound to the step's id, so that callbacks of a dropped step do
 * nothing. Lengths mostly go through by(), which divides by the play speed.
 */
#include "combat/RoleNode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "combat/BattleTrace.h"
#include "combat/CombatLoop.h"
#include "combat/FallBoxLayer.h"
#include "commonData/AppData.h"
#include "commonData/CombatInfo.h"
#include "commonData/EffectsInfo.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/action/Animate.h"
#include "engine/action/Ease.h"
#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/render/Placeholder.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/MotionStreak.h"
#include "tool/CommonTool.h"

namespace {

using engine::FiniteTimeActionPtr;

constexpr float kBarLength = 69;
// setBarFill divides by this width to stretch the fill picture: half a bar is 69 * 0.5 / 8, a
// scale of about 4.3.
constexpr float kFillWidth = 8;
constexpr int kSkeletonZ = 1;
constexpr int kBarZ = 2;
constexpr int kFrontZ = 5;

// Falls back to 1.3 when PLAY_TIME is zero or negative, so the divisions by it below stay finite.
double PT() { return gameData.PLAY_TIME > 0 ? gameData.PLAY_TIME : 1.3; }
float by(double seconds) { return float(seconds / PT()); }

std::string picture(const std::string& name) { return APP_DATA.COMBAT_PATH + name; }

// A frame missing from the cache is replaced by a placeholder, so an animation keeps its number of
// frames and its timing.
engine::SpriteFramePtr frameNamed(const std::string& name) {
    if (auto f = engine::SpriteFrameCache::instance().getSpriteFrame(name)) return f;
    return engine::Placeholder::frame(name);
}

// Numbers run from 1 to last inclusive: combat_fire_%d.png with 8 gives combat_fire_1.png to
// combat_fire_8.png. Callers take front() of the result, so last must be at least 1.
std::vector<engine::SpriteFramePtr> frames(const char* format, int last) {
    std::vector<engine::SpriteFramePtr> out;
    char name[64];
    for (int i = 1; i <= last; ++i) {
        std::snprintf(name, sizeof name, format, i);
        out.push_back(frameNamed(name));
    }
    return out;
}

// A looping frame animation on a sprite of its first frame (1000 repeats, as good as for ever).
std::shared_ptr<engine::Sprite> looping(const char* format, int last) {
    auto f = frames(format, last);
    auto sprite = engine::Sprite::createWithSpriteFrame(f.front());
    sprite->runAction(engine::Animate::create(engine::Animation::create(f, by(0.04), 1000)));
    return sprite;
}

// The removal of a short-lived picture, through action_finish on the node it runs on.
std::shared_ptr<engine::Node> finishing(const engine::NodePtr& node, std::vector<FiniteTimeActionPtr> steps) {
    // The node holds the action, so the callback holds the node only weakly; a strong pointer
    // would make a cycle until the action ends.
    std::weak_ptr<engine::Node> w = node;
    steps.push_back(engine::CallFunc::create([w] {
        if (auto n = w.lock()) RoleNode::action_finish(n.get());
    }));
    node->runAction(engine::Sequence::create(steps));
    return node;
}

}  // namespace

double bloodShare(double hp, double allHp) {
    // A total that is zero, negative or not a number gives a full bar and avoids the division.
    // Otherwise HP is held within the total first: 150 of 200 is 0.75, and -20 of 200 is 0.
    if (!(allHp > 0)) return 1;
    return std::clamp(hp, 0.0, allHp) / allHp;
}

// Power is full at 100; 150 still draws a full bar.
double powerShare(double power) { return std::clamp(power, 0.0, 100.0) / 100.0; }

// The three totals shown one after another. The division drops the remainder, so the last total is
// a multiple of three: 90 gives 30, 60, 90 and 100 gives 33, 66, 99.
CountUp countUpOf(long long amount) {
    const long long n = amount / 3;
    return {n, 2 * n, 3 * n};
}

std::shared_ptr<RoleNode> RoleNode::create(long long image, double allHp, double hp, long long herotype, double power,
                                           const std::string& name, long long quality, const std::string& skill,
                                           double scale, long long heroid, bool left, long long colorType) {
    auto node = std::make_shared<RoleNode>();
    node->m_iRoleId = image;
    node->m_iAllHp = allHp;
    node->m_iHp = hp;
    node->m_iHeroType = herotype;
    node->m_iPower = power;
    node->m_sName = name;
    node->m_iQuality = quality;
    node->m_sSkill = skill;
    // A scale of zero or less becomes 1. The number labels divide by m_fScale, so it must never be
    // zero.
    node->m_fScale = scale > 0 ? scale : 1;
    node->m_iHeroID = heroid;
    node->m_bLeft = left;
    node->m_icolorType = colorType;
    node->m_bBoss = image == CombatInfo().GROMBAL_ID;
    // The boss's HP reads as a percentage.
    if (node->m_bBoss) node->m_iAllHp = 100;
    // init reads the fields set above, so it has to come last.
    node->init();
    return node;
}

std::shared_ptr<RoleNode> RoleNode::createFromUnit(const BattleUnit& u, bool left, bool withResultHp) {
    return create(u.image, u.allblood, withResultHp ? u.blood : u.allblood, u.herotype, u.power, u.name, u.quality,
                  u.skill, u.body_zoom, u.heroid, left, u.color);
}

// The old fill is removed by tag and a new one built, so repeated calls never stack fills. The
// anchor at the left edge makes the bar shrink towards the left; f is expected between 0 and 1, as
// bloodShare and powerShare give it.
void RoleNode::setBarFill(engine::Sprite& frame, const std::string& fill, double f) {
    frame.removeChildByTag(kBarFillTag);
    auto bar = engine::Sprite::create(picture(fill));
    bar->setAnchorPoint({0, 0.5f});
    bar->setPosition(0, 3.5f);
    bar->setScaleX(float(kBarLength * f / kFillWidth));
    bar->setName("fill");
    frame.addChild(bar, 0, kBarFillTag);
}

void RoleNode::init() {
    auto shadow = engine::Sprite::create(picture(m_bBoss ? "boss_battle_shadow.png" : "battle_shadow.png"));
    addChild(shadow, 0, "shadow");
    // The scale applies to all children too, which is why the number labels undo it for
    // themselves.
    setScale(float(m_fScale));

    // Without IS_XOCDE no skeleton is built, so code that uses m_pDGNode has to test it first.
    if (APP_DATA.IS_XOCDE) buildSkeleton();

    bloodbg = engine::Sprite::create(picture("bar_bg.png"));
    bloodbg->setName("bloodbg");
    bloodbg->setPosition(0, 144);
    addChild(bloodbg, kBarZ);
    setBarFill(*bloodbg, "bar_blood.png", bloodShare(m_iHp, m_iAllHp));

    powerbg = engine::Sprite::create(picture("bar_bg.png"));
    powerbg->setName("powerbg");
    powerbg->setPosition(0, 136);
    addChild(powerbg, kBarZ);
    setBarFill(*powerbg, "bar_power.png", powerShare(m_iPower));

    auto label = engine::Label::createWithSystemFont(m_sName, STRING.TYPE(), 20);
    const engine::Color3B c = CombatInfo().qualityColor(m_iQuality);
    label->setTextColor({c.r, c.g, c.b, 255});
    label->setPosition(0, 160);
    // The name stays hidden until a touch reaches switchNameShowType.
    label->setVisible(false);
    name_str = label;
    addChild(label, kBarZ, "name_str");

    // The boss shows no power bar, and setPower ignores it as well. Its HP bar is larger and sits
    // higher, with the percentage on top.
    if (m_bBoss) {
        powerbg->setVisible(false);
        bloodbg->setPosition(0, 340);
        bloodbg->setScale(4, 2);
        name_str->setPosition(0, 360);
        auto percent = engine::Label::createWithSystemFont(numText(m_iHp) + "%", STRING.TYPE(), 15);
        percent->setPosition(0, 340);
        addChild(percent, kBarZ + 1, "hp_percent");
    }
}

std::string RoleNode::describe() const {
    char out[96];
    std::snprintf(out, sizeof out, "hp=%s/%s power=%s%s", numText(m_iHp).c_str(), numText(m_iAllHp).c_str(),
                  numText(m_iPower).c_str(), m_bBoss ? " boss" : "");
    return out;
}

void RoleNode::updateBloodBar() {
    if (bloodbg) setBarFill(*bloodbg, "bar_blood.png", bloodShare(m_iHp, m_iAllHp));
}

// The value replaces the power and is not added to it; an empty value changes nothing. The glow is
// there exactly while the last value set is 100 or more.
void RoleNode::setPower(std::optional<double> value) {
    if (!value || m_bBoss) return;
    m_iPower = *value;
    setBarFill(*powerbg, "bar_power.png", powerShare(m_iPower));
    if (m_iPower >= 100) {
        // The glow is already burning; a second one would stack on it, and removeChildByTag is
        // called only once to put it out.
        if (getChildByTag(kPowerGlowTag)) return;
        auto glow = looping("zllq%d.png", 30);
        glow->setName("power_glow");
        addChild(glow, 0, kPowerGlowTag);
    } else {
        removeChildByTag(kPowerGlowTag);
    }
}

void RoleNode::setDizziness() {
    // A second stun keeps the stars already there, so one removeDizziness is enough to clear them.
    if (m_bDizziness) return;
    auto stars = looping("yun-%04d.png", 24);
    stars->setName("dizziness");
    stars->setPosition(0, 150);
    addChild(stars, 3, kDizzinessTag);
    m_bDizziness = true;
}

void RoleNode::removeDizziness() {
    removeChildByTag(kDizzinessTag);
    m_bDizziness = false;
}

void RoleNode::switchNameShowType() {
    if (name_str) name_str->setVisible(!name_str->isVisible());
}

// A rise shows an arrow and a fire, a fall only the arrow. Each picture removes itself through
// finishing.
void RoleNode::powerEffects(bool up) {
    auto arrow = engine::Sprite::create(picture(up ? "powerchange_up.png" : "powerchange_down.png"));
    arrow->setName(up ? "power_up" : "power_down");
    arrow->setPosition(0, 50);
    addChild(arrow, 51);
    finishing(arrow, {engine::MoveBy::create(by(0.6), {0, up ? 10.0f : -10.0f})});
    if (!up) return;
    // The sheet must be in the cache before frames() asks for its pictures, or frameNamed falls
    // back to placeholders.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(picture("effects/effectsRes.plist"));
    auto f = frames("combat_fire_%d.png", 8);
    auto fire = engine::Sprite::createWithSpriteFrame(f.front());
    fire->setName("power_fire");
    fire->setPosition(0, 80);
    addChild(fire, 50);
    finishing(fire, {engine::Animate::create(engine::Animation::create(f, by(0.04), 2))});
}

void RoleNode::addAttackEffects(int kind) {
    // Kinds outside 1 to 4 have no picture. The files count from 0, so kind 2 shows
    // battle_sp_1.png.
    if (kind < 1 || kind > 4) return;
    double life = 0.3;
    if (kind == 1) {
        life = 0.6 * beAtk_time;
        // smallNumber reads this flag to enlarge the damage number, and it holds for all targets
        // until attack_plan clears it at the next step. The mark therefore has to come before the
        // number it is meant to enlarge.
        gameData.CRITICAL_STRIKE = true;
    } else if (kind == 4) {
        life = 0.6 * atk_time;
    }
    auto mark = engine::Sprite::create(picture("battle_sp_" + std::to_string(kind - 1) + ".png"));
    mark->setName("attack_mark_" + std::to_string(kind));
    // The mark sits on the side facing the opponents: to the right of a left fighter, to the left
    // of a right one.
    mark->setPosition(m_bLeft ? 60.0f : -60.0f, kind == 2 ? 135.0f : 100.0f);
    addChild(mark, kFrontZ);
    finishing(mark, {engine::DelayTime::create(by(life))});
}

void RoleNode::showNumber(long long amount, bool heal) {
    const std::string atlas = picture(heal ? "battle/battle_num1.png" : "battle/battle_num2.png");
    // Single-digit amounts pop up once; from 10 on the number counts up in thirds.
    if (amount < 10)
        smallNumber(amount, atlas, heal);
    else
        countUpNumber(amount, atlas);
}

void RoleNode::smallNumber(long long amount, const std::string& atlas, bool heal) {
    // The atlas starts at '0', and ':' follows '9' in ASCII, so the prefix picks the picture right
    // after the ten digits.
    auto label = engine::LabelAtlas::create(":" + std::to_string(amount), atlas, 22, 32, '0');
    label->setAnchorPoint({0.5f, 0.5f});
    label->setName("number");
    label->setPosition(0, heal ? 150.0f : 170.0f);
    label->setScale(0);
    // Dividing by m_fScale cancels the fighter's own scale, so numbers look equally large on all
    // fighters. At scale 2 the label gets 0.5, or 0.75 for a critical hit.
    const float b = float((!heal && gameData.CRITICAL_STRIKE ? 1.5 : 1.0) / m_fScale);
    // A small heal number carries no tag, so removeDeductHPStr leaves it to run out by itself.
    // Count-up labels are tagged for heals and damage alike.
    if (heal)
        addChild(label, kFrontZ);
    else
        addChild(label, kFrontZ, kNumberTags[0]);
    auto grow = engine::Sequence::create({engine::EaseBounceOut::create(engine::ScaleTo::create(by(0.2), 1.6f * b)),
                                          engine::ScaleTo::create(by(0.15), b), engine::DelayTime::create(by(0.3)),
                                          engine::MoveBy::create(by(0.4), {0, 50})});
    // Runs beside grow and takes as long: 0.35 + 0.3 + 0.4 and 0.2 + 0.15 + 0.3 + 0.4 are both
    // 1.05, so the label has faded out just when its rise ends.
    auto drift = engine::Sequence::create({engine::MoveBy::create(by(0.35), {0, 5}), engine::DelayTime::create(by(0.3)),
                                           engine::FadeOut::create(by(0.4))});
    finishing(label, {engine::Spawn::create({grow, drift})});
}

// The main label shows the first third and rises. Two helpers then rise in turn, and each sets the
// next total on the main label as it arrives. For 90 the main label reads 30, then 60, then 90,
// while the helpers themselves read 30.
void RoleNode::countUpNumber(long long amount, const std::string& atlas) {
    const CountUp c = countUpOf(amount);
    const float s = float(1 / m_fScale);
    // This captures the bare this pointer, so a delayed call is allowed only after the fighter has
    // been locked, as helper does below.
    auto make = [this, n1 = c.n1, atlas, s](int tagIndex) {
        auto label = engine::LabelAtlas::create(":" + std::to_string(n1), atlas, 22, 32, '0');
        label->setAnchorPoint({0.5f, 0.5f});
        label->setName("number");
        label->setPosition(0, 170);
        label->setScale(s);
        addChild(label, kFrontZ, kNumberTags[tagIndex]);
        return label;
    };
    auto main = make(0);
    std::weak_ptr<engine::LabelAtlas> wMain = main;
    std::weak_ptr<RoleNode> wSelf = std::static_pointer_cast<RoleNode>(self());
    // A helper label rises, then shows its total on the main label and goes.
    auto helper = [wSelf, wMain, make](int tagIndex, long long total) {
        return engine::CallFunc::create([wSelf, wMain, make, tagIndex, total] {
            auto me = wSelf.lock();
            if (!me) return;
            auto label = make(tagIndex);
            finishing(label, {engine::MoveBy::create(by(0.15), {0, 50}), engine::CallFunc::create([wMain, total] {
                              if (auto m = wMain.lock()) m->setString(":" + std::to_string(total));
                          })});
        });
    };
    auto pulse = [s]() -> FiniteTimeActionPtr {
        return engine::Sequence::create(
            {engine::ScaleTo::create(by(0.05), 2.5f * s), engine::ScaleTo::create(by(0.05), 1.5f * s)});
    };
    // The order gives each helper time to land. A helper needs 0.15 and the first is followed by a
    // pulse of 0.1 and a wait of 0.15, so the second total is on show before the second helper
    // starts. The last one lands during the wait of 0.5, before the fade.
    finishing(main, {engine::MoveBy::create(by(0.15), {0, 50}),
                     engine::CallFunc::create([wMain, s] {
                         if (auto m = wMain.lock()) m->setScale(1.5f * s);
                     }),
                     helper(1, c.n2), pulse(), engine::DelayTime::create(by(0.15)), helper(2, c.n3), pulse(),
                     engine::DelayTime::create(by(0.5)), engine::FadeOut::create(by(0.15))});
}

// Several hits in one step can leave several labels with the same tag, and one removal call takes
// only one of them; hence the loop for each tag.
void RoleNode::removeDeductHPStr() {
    for (int tag : kNumberTags)
        while (getChildByTag(tag)) removeChildByTag(tag);
}

// The action kind and hero record of the step being played, shared by all fighters. attack_plan
// writes it, and goOn and bigSkillEff read it later, after the move or the banner. That works
// because the loop hands out one step at a time.
AtkData ATK_DATA;

// Rounds the target's draw order up to 10, 20, 30 or 100, so for targets up to 100 the actor never
// ranks below the one it hits: 15 gives 20, 20 stays 20, 31 gives 100.
int attackDrawOrder(int targetZ) {
    if (targetZ <= 10) return 10;
    if (targetZ <= 20) return 20;
    if (targetZ <= 30) return 30;
    return 100;
}

// Where the actor stands to strike; an empty result means it strikes from its own place. Kind 0
// uses the attack fields, any other kind the skill fields. With the target at x 700 and an offset
// of 50, a left actor stands at 700 - 200 + 50 = 550; a right actor facing a target at 300 stands
// at 300 + 200 - 50 = 450.
std::optional<engine::Vec2> standPoint(bool left, long long kind, const HeroTypeRecord& r, engine::Vec2 p) {
    const bool moves = kind == 0 ? r.atkMove : r.skillMove;
    if (!moves) return std::nullopt;
    const double x = kind == 0 ? r.attackX : r.attackSkillX;
    return engine::Vec2(float(left ? p.x - 200 + x : p.x + 200 - x), p.y);
}

namespace {

// Real seconds between death and removal, not divided by the play speed. This one applies when a
// skeleton plays its death, the next one when there is none.
constexpr float kDeathDelay = 0.37f;
constexpr float kDeathDelayNoSkeleton = 1;
constexpr float kNoSkeletonLength = 1;
constexpr float kDodge = 60;
constexpr int kBannerZ = 500;
constexpr float kTrailLift = 70;

std::string pointText(engine::Vec2 p) { return "x=" + numText(p.x) + " y=" + numText(p.y); }
// Seconds to the millisecond: a float's tail would only make the trace harder to read.
std::string secondsText(double s) { return numText(std::round(s * 1000) / 1000); }

void playSound(const std::string& file) {
    if (file.empty()) return;
    engine::AudioPlayer::instance().playEffect(APP_DATA.MUSIC_PATH + file);
}

}  // namespace

// The range check keeps other tagged children, such as buttons and step effects, from being looked
// up as fighters. Null also comes back when this fighter has no parent.
RoleNode* RoleNode::fighterAt(int tag) const {
    engine::Node* parent = getParent();
    if (!parent || tag < 1 || tag > CombatInfoTable::kFighters) return nullptr;
    return engine::nodeAs<RoleNode>(parent->getChildByTag(tag).get());
}

// A fighter that is dying still stands on the layer until its removal; m_bDead leaves it out, so
// no new hits are planned for it.
FightersPresent RoleNode::present() const {
    FightersPresent p;
    for (int tag = 1; tag <= CombatInfoTable::kFighters; ++tag)
        if (RoleNode* f = fighterAt(tag); f && !f->m_bDead) p.set(size_t(tag));
    return p;
}

// Trails and banners share one tag, so removal repeats until none is left.
void RoleNode::removeStepEffects(engine::Node& layer) {
    while (layer.getChildByTag(kStepEffectTag)) layer.removeChildByTag(kStepEffectTag);
}

// Runs fn after t seconds, but only if this fighter still exists and the step that was current at
// the time of the call is still live. The id is copied now because stepId_ may belong to a later
// step by then. Work that must happen even after a skip can't go through here.
void RoleNode::later(float t, std::function<void(RoleNode&)> fn) {
    std::weak_ptr<engine::Node> w = self();
    const long long id = stepId_;
    runAction(engine::Sequence::create({engine::DelayTime::create(std::max(0.0f, t)), engine::CallFunc::create([w, id, fn] {
                                            auto me = w.lock();
                                            if (!me || !combatStepLive(id)) return;
                                            fn(*static_cast<RoleNode*>(me.get()));
                                        })}));
}

void RoleNode::attack_plan(const BattleStep& step) {
    gameData.CRITICAL_STRIKE = false;
    m_vCombatInfo = step;
    // Has to be set before anything is delayed with later(), which copies it. beginCombatStep must
    // already have run for this step.
    stepId_ = Index_combatStepId;
    const long long k = animationKind(step, m_iRoleId);
    // This kind of step has no action: it ends the stun and releases the loop at once.
    if (step.attacktype == -3) {
        removeDizziness();
        releaseCombatStep(stepId_);
        return;
    }
    const CombatInfoTable& table = CombatInfo();
    const HeroTypeRecord& record = table.heroType(m_iRoleId);
    std::optional<engine::Vec2> stand;
    // The first one attacked decides where to go, counted on the opposite side. 0 means no target,
    // and the actor then keeps both its place and its draw order.
    const int target = step.hurt.empty() || step.beattackors.empty() ? 0 : fighterIndex(!m_bLeft, step.beattackors.front());
    if (target) {
        if (engine::Node* parent = getParent()) parent->reorderChild(this, attackDrawOrder(table.zOrder(target)));
        stand = standPoint(m_bLeft, k, record, table.battlePoint(target));
    }
    // Must be filled before the move starts, because goOn reads it on arrival, or at once when
    // there is no move.
    ATK_DATA = {k, record};
    if (stand)
        attackMoveEff(*stand);
    else
        goOn();
}

// Continues the step once the actor is in place. Only a left-side skill gets the banner, and
// bigSkillEff calls attack itself when the banner is done.
void RoleNode::goOn() {
    if (ATK_DATA.skill == 0)
        attack(0, ATK_DATA.roleType);
    else if (m_bLeft)
        bigSkillEff();
    else
        attack(ATK_DATA.skill, ATK_DATA.roleType);
}

void RoleNode::attackMoveEff(engine::Vec2 point) {
    const CombatInfoTable& table = CombatInfo();
    const float d = CommonTool::distance(getPosition(), point);
    std::weak_ptr<engine::Node> w = self();
    const long long id = stepId_;
    // Walking has to be switched on and the way long enough; a shorter way, or walking switched
    // off, gives the dash with a trail.
    if (table.IS_ROLE_WALK && d >= table.WALK_LIMIT_DISTANCE) {
        battleTrace("move", "walk " + pointText(point));
        if (m_pDGNode) m_pDGNode->playActionByID(engine::DragonNode::Walk);
        runAction(engine::Sequence::create(
            {engine::EaseSineIn::create(engine::MoveTo::create(float(d / (table.ROLE_WALK_SPEED * PT())), point)),
             engine::CallFunc::create([w, id] {
                 auto me = w.lock();
                 if (!me || !combatStepLive(id)) return;
                 auto* f = static_cast<RoleNode*>(me.get());
                 if (f->m_pDGNode) f->m_pDGNode->playActionByID(engine::DragonNode::Stand);
                 // Standing comes first, so the walk doesn't go on under a skill banner.
                 f->goOn();
             })}));
        return;
    }
    battleTrace("move", "dash " + pointText(point));
    // The dash covers 3000 points a second at speed 1: 600 points at speed 2 take 0.1 s.
    const float t = float(d / (3000 * PT()));
    engine::Node* parent = getParent();
    std::weak_ptr<engine::Node> wTrail;
    if (parent) {
        auto trail = engine::MotionStreak::create(0.3f, 5, 130, {255, 255, 255}, picture("effects/hero_move_shadow.png"));
        trail->setName("move_trail");
        trail->setPosition(getPosition() + engine::Vec2(0, kTrailLift));
        // The trail belongs to the layer, since as a child of the actor it would be carried along
        // by the actor's own move. The tag lets removeStepEffects find it when the battle ends.
        parent->addChild(trail, getLocalZOrder(), kStepEffectTag);
        // It goes by itself too, should the actor be gone on arrival.
        trail->runAction(engine::Sequence::create(
            {engine::EaseSineIn::create(engine::MoveTo::create(t, point + engine::Vec2(0, kTrailLift))),
             engine::DelayTime::create(0.05f), engine::RemoveSelf::create()}));
        wTrail = trail;
    }
    runAction(engine::Sequence::create({engine::EaseSineIn::create(engine::MoveTo::create(t, point)),
                                        engine::CallFunc::create([w, id, wTrail] {
                                            // The trail goes before the checks, so it disappears
                                            // on arrival even when the step has been dropped
                                            // meanwhile.
                                            if (auto trail = wTrail.lock()) trail->removeFromParent();
                                            auto me = w.lock();
                                            if (!me || !combatStepLive(id)) return;
                                            static_cast<RoleNode*>(me.get())->goOn();
                                        })}));
}

// At speed 1 the pictures slide in for 0.3 s, hold until 1.3 and fade by 1.4; at 1.6 the banner is
// removed and the attack begins.
void RoleNode::bigSkillEff() {
    engine::Node* parent = getParent();
    if (!parent) {
        // Nowhere to show the banner; the step still has to play and end.
        attack(ATK_DATA.skill, ATK_DATA.roleType);
        return;
    }
    battleTrace("portrait", "model=" + std::to_string(m_iRoleId));
    // Loaded before the frames below are asked for, so they come from the sheet and not as
    // placeholders.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(picture("effects/effectsRes.plist"));
    auto banner = engine::Node::create();
    banner->setName("big_skill");
    banner->setScale(2);
    banner->setPosition(450, 384);
    parent->addChild(banner, kBannerZ, kStepEffectTag);

    auto backdrop = engine::Sprite::createWithSpriteFrame(frameNamed("skill_eff_d.png"));
    backdrop->setName("skill_eff_d");
    backdrop->setPosition(500, 0);
    banner->addChild(backdrop);
    backdrop->runAction(engine::EaseSineIn::create(engine::MoveTo::create(by(0.3), {0, 0})));
    auto lineFrames = frames("skill_line_eff_%d.png", 8);
    auto lines = engine::Sprite::createWithSpriteFrame(lineFrames.front());
    lines->setName("skill_line_eff");
    lines->setPosition(400, 57);
    lines->runAction(engine::Animate::create(engine::Animation::create(lineFrames, by(0.05), 1000)));
    backdrop->addChild(lines);

    auto portrait = engine::Sprite::create(picture("guide/g" + std::to_string(m_iRoleId) + ".png"),
                                           CombatInfo().bigSkillRect(m_iRoleId));
    portrait->setName("portrait");
    portrait->setScale(0.73f);
    portrait->setPosition(-410, 0);
    banner->addChild(portrait);
    portrait->runAction(engine::EaseSineIn::create(engine::MoveTo::create(by(0.3), {-50, 0})));

    std::weak_ptr<engine::Node> wBackdrop = backdrop, wLines = lines, wPortrait = portrait, wBanner = banner;
    banner->runAction(engine::Sequence::create({engine::DelayTime::create(by(1.3)), engine::CallFunc::create([=] {
                                                    for (const auto& wn : {wBackdrop, wLines, wPortrait})
                                                        if (auto n = wn.lock()) n->runAction(engine::FadeOut::create(by(0.1)));
                                                })}));
    // The attack hangs on later(), so a dropped step doesn't strike after its banner.
    later(by(1.6), [wBanner](RoleNode& me) {
        if (auto b = wBanner.lock()) b->removeFromParent();
        me.attack(ATK_DATA.skill, ATK_DATA.roleType);
    });
    // An actor that died or was cut off never takes the banner down: it goes by itself.
    banner->runAction(engine::Sequence::create({engine::DelayTime::create(by(1.6) + 0.05f), engine::RemoveSelf::create()}));
}

// Times the action from two clocks. T is the record's hit time and is divided by the play speed; L
// is the length the skeleton reports for its animation and is used as it is, or 1 s without a
// skeleton.
void RoleNode::attack(long long kind, const HeroTypeRecord& r) {
    const bool skill = kind != 0;
    float L = kNoSkeletonLength;
    if (m_pDGNode) L = m_pDGNode->playActionByID(skill ? engine::DragonNode::Skill : engine::DragonNode::Attack);
    const double T = skill ? r.skillTime : r.atkTime;
    battleTrace("action", "kind=" + std::to_string(kind) + " length=" + secondsText(L) + " hit=" + secondsText(by(T)));

    if (gameData.bSOUND_EFF) {
        const double wait = skill ? r.skillPlayTime : r.playTime;
        const std::string file = skill ? r.skillSoundEff : r.soundEff;
        // A wait of exactly -1 means no sound; zero or any other negative value plays it at once,
        // and a positive one delays it by the play speed.
        if (wait <= 0 && wait != -1)
            playSound(file);
        else if (wait > 0)
            later(by(wait), [file](RoleNode&) { playSound(file); });
    }
    if (skill && gameData.bSHAKE && r.shake) {
        engine::Scene* scene = engine::Director::instance().getRunningScene();
        engine::NodePtr layer = scene ? scene->getChildByTag(APP_DATA.BACKGROUND_LAYER_TAG) : nullptr;
        if (layer) {
            const float x = layer->getPosition().x;
            // The shake starts 0.5 s before the hit time, or at once for shorter skills. Its ten
            // jumps of 0.05 s add up to that half second.
            std::vector<FiniteTimeActionPtr> jumps{engine::DelayTime::create(std::max(0.0f, by(r.skillTime - 0.5)))};
            for (float h : {-20.0f, 20.0f, -15.0f, 15.0f, -10.0f, 10.0f, -5.0f, 5.0f, -2.0f, 0.0f}) {
                jumps.push_back(engine::DelayTime::create(0.05f));
                // Place sets an absolute position: x is kept and y takes the listed height, so the
                // final 0 brings the layer to rest at y 0.
                jumps.push_back(engine::Place::create({x, h}));
            }
            layer->runAction(engine::Sequence::create(jumps));
        }
    }
    // Kept undivided, because addAttackEffects passes it through by() itself.
    atk_time = T;
    // Marks come first, then the hits, so a critical mark shown here has set its flag before the
    // damage numbers appear. With T at 1 and speed 2 the marks come at 0.15 s and the hits at 0.5
    // s.
    later(by(0.3 * T), [](RoleNode& me) { me.showEffect(); });
    later(by(T), [](RoleNode& me) { me.attack_back(); });
    later(L, [](RoleNode& me) { me.attack_finish(); });
    if (m_vCombatInfo && m_vCombatInfo->skill_zoom != 0) {
        const float up = float(m_fScale + m_vCombatInfo->skill_zoom);
        // Growing, holding and shrinking take 1.1 * L together. This isn't tied to the step's id,
        // so the fighter gets its normal scale back even after a skip.
        runAction(engine::Sequence::create({engine::ScaleTo::create(L / 10, up), engine::DelayTime::create(9 * L / 10),
                                            engine::ScaleTo::create(L / 10, float(m_fScale))}));
    }
}

void RoleNode::showEffect() {
    if (!m_vCombatInfo) return;
    // The marks are worked out from the fighters present at this moment; attack_back asks again,
    // as that may have changed by the hit.
    for (const HitEffect& e : stepMarks(*m_vCombatInfo, present())) {
        if (RoleNode* f = fighterAt(e.tag)) f->addAttackEffects(int(*e.amount));
        battleTrace("mark", "tag=" + std::to_string(e.tag) + " kind=" + numText(*e.amount));
    }
}

void RoleNode::attack_back() {
    if (!m_vCombatInfo) return;
    for (const HitEffect& e : hitEffects(*m_vCombatInfo, present())) {
        if (e.kind == HitKind::EndStep) {
            battleTrace("end-step");
            // The loop is released here, but the remaining effects in the list are still applied.
            releaseCombatStep(stepId_);
            continue;
        }
        RoleNode* f = fighterAt(e.tag);
        // The fighter may have been removed since the list was made; its effect is then passed
        // over.
        if (!f) continue;
        switch (e.kind) {
            case HitKind::Damage: f->deductHP(e.amount); break;
            case HitKind::Heal: f->addHP(e.amount); break;
            case HitKind::Rage: f->setPower(e.amount); break;
            case HitKind::Stun: f->setDizziness(); break;
            case HitKind::ArrowUp: f->powerEffects(true); break;
            case HitKind::ArrowDown: f->powerEffects(false); break;
            case HitKind::Mark: f->addAttackEffects(int(*e.amount)); break;
            case HitKind::Dodge: {
                // The dodge leads away from the actor: a target to its left steps 60 points left
                // and comes back. hurt_finish then puts it into its standing pose.
                const float dx = f->getPosition().x < getPosition().x ? -kDodge : kDodge;
                std::weak_ptr<engine::Node> wf = f->self();
                f->runAction(engine::Sequence::create({engine::MoveBy::create(by(0.2), {dx, 0}),
                                                       engine::MoveBy::create(by(0.2), {-dx, 0}),
                                                       engine::CallFunc::create([wf] {
                                                           if (auto n = wf.lock()) static_cast<RoleNode*>(n.get())->hurt_finish();
                                                       })}));
                break;
            }
            case HitKind::EndStep: break;
        }
        if (e.kind == HitKind::Mark) {
            battleTrace("mark", "tag=" + std::to_string(e.tag) + " kind=" + numText(*e.amount));
            continue;
        }
        const std::string d = describeHit(e);
        const size_t cut = d.find(' ');
        // Written after the effect has been applied, so hp and power are the new values.
        battleTrace(d.substr(0, cut), d.substr(cut + 1) + " hp=" + numText(f->m_iHp) + " power=" + numText(f->m_iPower));
    }
}

void RoleNode::buildSkeleton() {
    m_pDGNode = engine::DragonNode::create(int(m_iRoleId), nullptr, int(m_icolorType));
    m_pDGNode->setName("skeleton");
    // Only the skeleton is mirrored to face the left side; flipping the whole fighter would also
    // mirror its name and numbers.
    if (!m_bLeft) m_pDGNode->setScaleX(-1);
    addChild(m_pDGNode, kSkeletonZ);
    m_pDGNode->playActionByID(engine::DragonNode::Stand);
}

// Undoes what attack_plan and the move changed: a fresh skeleton in its standing pose, the draw
// order and the home position, both looked up by tag. The release comes last, so that it never
// lets the next step begin before the actor is home.
void RoleNode::attack_finish() {
    if (m_pDGNode) {
        m_pDGNode->remove();
        buildSkeleton();
    }
    const CombatInfoTable& table = CombatInfo();
    if (engine::Node* parent = getParent()) parent->reorderChild(this, table.zOrder(getTag()));
    setPosition(table.battlePoint(getTag()));
    releaseCombatStep(stepId_);
}

void RoleNode::deductHP(std::optional<double> amount) {
    // Empty, zero, negative and not-a-number amounts all stop here, with no number and no hurt
    // pose.
    if (!amount || !(*amount > 0)) return;
    // The boss's HP is a percentage, so each hit takes only a token 0.0001 from it, while the
    // number above it shows the full amount.
    m_iHp -= m_bBoss ? 0.0001 : *amount;
    // m_bDead makes death happen once, however many further hits arrive before the fighter is
    // removed.
    if (m_iHp <= 0 && !m_bDead) {
        m_bDead = true;
        float D = kDeathDelayNoSkeleton;
        if (m_pDGNode) {
            m_pDGNode->playActionByID(engine::DragonNode::Death);
            D = kDeathDelay;
        }
        battleTrace("death", "tag=" + std::to_string(getTag()) + " delay=" + secondsText(D));
        // Only fighters of the right side drop a box.
        if (!m_bLeft) dropFallBox(*this, combatRandom());
        std::weak_ptr<engine::Node> w = self();
        // Not cut off by a skip: the end of the battle removes the fighter anyway.
        runAction(engine::Sequence::create({engine::DelayTime::create(D), engine::CallFunc::create([w] {
                                                if (auto me = w.lock()) RoleNode::action_finish(me.get());
                                            })}));
    }
    updateBloodBar();
    if (m_pDGNode) {
        // The returned length times the change back to the standing pose.
        const float len = m_pDGNode->playActionByID(engine::DragonNode::Hurt);
        std::weak_ptr<engine::Node> w = self();
        runAction(engine::Sequence::create({engine::DelayTime::create(len), engine::CallFunc::create([w] {
                                                if (auto me = w.lock()) static_cast<RoleNode*>(me.get())->hurt_finish();
                                            })}));
    }
    // Rounded to the nearest whole number, which also decides the style: 9.6 becomes 10 and counts
    // up.
    showNumber(std::llround(*amount), false);
}

void RoleNode::addHP(std::optional<double> amount) {
    if (!amount || !(*amount > 0)) return;
    // HP isn't held to the total here; bloodShare does that for the bar, so 950 of 1000 healed by
    // 100 draws a full one.
    m_iHp += *amount;
    updateBloodBar();
    showNumber(std::llround(*amount), true);
    auto effect = EffectsInfo::combatAddBloodEffects(PT());
    effect->setName("add_blood");
    effect->setPosition(0, 70);
    addChild(effect, 50);
}

void RoleNode::hurt_finish() {
    if (m_pDGNode) m_pDGNode->playActionByID(engine::DragonNode::Stand);
}

// The common end for passing pictures and for fighters. A fighter goes through die(), which may
// also have to release the loop; any other node is simply removed.
void RoleNode::action_finish(engine::Node* node) {
    if (!node) return;
    if (auto* fighter = engine::nodeAs<RoleNode>(node)) {
        fighter->die();
        return;
    }
    node->removeFromParent();
}

void RoleNode::die() {
    // When the actor of the current step dies, its delayed callbacks find no fighter any more and
    // attack_finish never comes. Without this release the loop would wait for ever.
    if (Index_combatInfo && Index_combatInfo->actorIndex() == getTag()) releaseCombatStep(Index_combatStepId);
    engine::Node* parent = getParent();
    if (!parent) return;
    auto effect = EffectsInfo::heroDieEffects(PT());
    effect->setName("hero_die");
    effect->setPosition(getPosition() + engine::Vec2(0, 70));
    effect->setScale(float(m_bLeft ? -m_fScale : m_fScale), float(m_fScale));
    // The effect goes on the layer because the fighter is about to leave it, and it must be placed
    // while the fighter still has its position and draw order.
    parent->addChild(effect, getLocalZOrder());
    // Last, since the layer's hold on this fighter ends here; nothing after it may touch the
    // fighter's members.
    removeFromParent();
}
