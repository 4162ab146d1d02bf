/*
 * Builds a team's node from its record and keeps the HP bar, the floating numbers and the figure
 * count in step with the hits. Figures are children tagged with their slot, which is how
 * removeRole finds them again. Damage and healing change the raw m_iHp; shownHp clamps it, and
 * both the bar and the test for a beaten team go by the clamped value.
 */
#include "combat/GroupSprite.h"

#include <algorithm>
#include <cmath>

#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/GroupCombatInfo.h"
#include "commonData/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"

namespace {

constexpr float kNumberRise = 50;
constexpr float kNumberTime = 0.5f;

// The whole part without its sign: -12.7 gives "12". NaN and amounts from 1e15 up fail the
// comparison and give "0", which also keeps the cast in range.
std::string digits(double amount) {
    const double a = std::floor(std::fabs(amount));
    return a < 1e15 ? std::to_string(static_cast<long long>(a)) : std::string("0");
}

}  // namespace

std::shared_ptr<GroupSprite> GroupSprite::create(const GroupTeam& team, bool left) {
    auto node = std::make_shared<GroupSprite>();
    // Both fields must be set before init, which reads them to choose the side and lay out the
    // team.
    node->info = team;
    node->m_bLeft = left;
    node->init();
    return node;
}

void GroupSprite::init() {
    setName(m_bLeft ? "attack_team" : "defense_team");
    uid = jsonToInt(json(info.uid));
    // Without a total both values stay 0. barScale then draws a full bar, while shownHp is 0, so
    // the first positive deduction removes the team.
    if (info.allblood > 0) {
        m_iHp = info.blood;
        m_iAllHp = info.allblood;
    }
    const GroupLaneSide& side = m_bLeft ? GroupCombatInfo.Left : GroupCombatInfo.Right;
    for (long long slot = 1; slot <= 9; ++slot) {
        const auto& model = info.matrix[static_cast<size_t>(slot)];
        if (!model) continue;
        auto figure = engine::Sprite::createWithSpriteFrameName("e" + std::to_string(*model) + ".png");
        figure->setName("figure_" + std::to_string(slot));
        // The matrix is indexed by slot, but the side's tables start at 0, hence slot - 1.
        figure->setPosition(side.cps[static_cast<size_t>(slot - 1)]);
        figure->setFlippedX(!m_bLeft);
        addChild(figure, side.z[static_cast<size_t>(slot - 1)], static_cast<int>(slot));
        ++roleNumber;
    }
    auto name = engine::Label::createWithSystemFont(info.name, STRING.TYPE(), 20);
    name->setName("team_name");
    // The name is pinned at its team's outer edge and grows inwards: rightwards from -100 for
    // attackers, leftwards from 100 for defenders.
    name->setAnchorPoint({m_bLeft ? 0.0f : 1.0f, 0.5f});
    name->setAlignment(m_bLeft ? engine::TextHAlignment::LEFT : engine::TextHAlignment::RIGHT);
    name->setPosition(m_bLeft ? -100.0f : 100.0f, -50.0f);
    addChild(name, kFrontZ);
    auto bar = engine::Sprite::createWithSpriteFrameName("elitepop_blood_bg.png");
    bar->setName("blood_bg");
    bar->setPosition(0, -70);
    addChild(bar, kFrontZ);
    auto fill = engine::Sprite::createWithSpriteFrameName("elitepop_blood.png");
    fill->setName("blood");
    // Anchored at its left end, so a change of the horizontal scale shortens the bar from the
    // right.
    fill->setAnchorPoint({0, 0.5f});
    fill->setPosition(-96, -70);
    addChild(fill, kFrontZ);
    // A plain pointer without ownership; it holds as long as the fill stays a child of this node.
    blood = fill.get();
    redraw();
}

// std::clamp needs its low bound not above the high one, so a negative total is raised to 0 first.
double GroupSprite::shownHp() const { return std::clamp(m_iHp, 0.0, std::max(m_iAllHp, 0.0)); }

float GroupSprite::barScale() const {
    if (!(m_iAllHp > 0)) return kBarScale;
    // 50 of 200 HP gives 6.6 x 0.25 = 1.65.
    return static_cast<float>(kBarScale * shownHp() / m_iAllHp);
}

void GroupSprite::redraw() {
    if (blood) blood->setScaleX(barScale());
}

void GroupSprite::showNumber(double amount, bool heal) {
    const std::string atlas = APP_DATA.COMBAT_PATH + (heal ? "battle/battle_num1.png" : "battle/battle_num2.png");
    // The colon is the character right after '9', so in an atlas that starts at '0' it picks the
    // eleventh glyph, drawn ahead of the digits.
    auto label = engine::LabelAtlas::create(":" + digits(amount), atlas, 22, 29, '0');
    label->setName(heal ? "heal_number" : "damage_number");
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(0, 70);
    addChild(label, kNumberZ);
    // Healing numbers rise faster at a higher playback speed; the fallback of 1.3 makes that about
    // 0.38 s and avoids dividing by zero.
    const double pt = gameData.PLAY_TIME > 0 ? gameData.PLAY_TIME : 1.3;
    const float rise = heal ? static_cast<float>(kNumberTime / pt) : kNumberTime;
    label->runAction(engine::Sequence::create(
        {engine::MoveBy::create(rise, {0, kNumberRise}), engine::RemoveSelf::create()}));
}

bool GroupSprite::deductHP(double amount) {
    // Written as a negation so that NaN is turned away as well.
    if (!(amount > 0)) return true;
    m_iHp -= amount;
    redraw();
    showNumber(amount, false);
    if (shownHp() > 0) return true;
    // Kept alive to the end of the call: the caller may hold only the tree's reference.
    auto keep = self();
    removeFromParent();
    return false;
}

void GroupSprite::addHP(double amount) {
    if (!(amount > 0)) return;
    // The raw value may pass the total: 90 of 100 healed by 30 is 120, shown as 100, and a later
    // hit of 15 still leaves the bar full.
    m_iHp += amount;
    redraw();
    showNumber(amount, true);
}

int GroupSprite::removeRole(const std::vector<long long>& slots) {
    for (long long slot : slots) {
        if (slot < 1 || slot > 9) continue;
        // A slot listed twice is counted once, since its figure is gone by the second pass.
        if (!getChildByTag(static_cast<int>(slot))) continue;
        removeChildByTag(static_cast<int>(slot));
        --roleNumber;
    }
    if (roleNumber < 0) roleNumber = 0;
    return roleNumber;
}

std::string GroupSprite::describe() const {
    return "uid=" + info.uid + " hp=" + numText(shownHp()) + "/" + numText(m_iAllHp) +
           " figures=" + std::to_string(roleNumber);
}
