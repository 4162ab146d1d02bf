/*
 * Builds the pieces a tutorial step draws, turns points and sizes from the step's JSON into engine
 * values, and stores the opening tutorial's progress. The drawing helpers add named children to
 * the given parent: the mask at depth 0, the circle at 1 and the hand at 2, so the hand stays on
 * top. Sprites made by frame name need loadSheet to have run first. saveProgress writes the record
 * that GuideManager reads back in initGuideManager.
 */
#include "guide/GuideStepParts.h"

#include <cmath>
#include <limits>

#include "base/Global.h"
#include "commonData/AppData.h"
#include "engine/action/Actions.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "guide/GuideManager.h"
#include "manager/ScreenAdapterManager.h"

namespace guideparts {

namespace {

constexpr float kWidth = 1136;
constexpr float kHeight = 768;
constexpr float kBeat = 0.75f;

// One stretched piece of the mask, from (x0, y0) to (x1, y1); nothing when it has no area.
void piece(engine::Node& parent, float x0, float y0, float x1, float y1) {
    // A hole near an edge leaves no room on one side: for aim.x 50 and hole 120 the left piece
    // would run from 0 to -10 and is skipped.
    if (x1 <= x0 || y1 <= y0) return;
    auto s = engine::Sprite::createWithSpriteFrameName("guide_black_side.png");
    s->setName("mask");
    s->setAnchorPoint({0, 0});
    s->setPosition(x0, y0);
    s->setContentSize({x1 - x0, y1 - y0});
    s->setOpacity(kMaskOpacity);
    parent.addChild(s, 0);
}

void circleIn(engine::Node& parent, engine::Vec2 at, float hole) {
    auto c = engine::Sprite::create(APP_DATA.COMBAT_PATH + "guide/guide_black_circle.png");
    c->setName("mask_circle");
    c->setPosition(at);
    c->setScale(hole / kCirclePicture);
    c->setOpacity(kMaskOpacity);
    parent.addChild(c, 0);
}

// NaN stands for an unreadable value, so pointOf's finite check rejects it.
double number(const json& v) { return jsonToNum(v, std::numeric_limits<double>::quiet_NaN()); }

}  // namespace

void loadSheet() { engine::SpriteFrameCache::instance().addSpriteFramesWithFile(APP_DATA.COMBAT_PATH + kSheet); }

// The bands above and below span the full width and the side pieces only the hole's height, so the
// translucent pieces do not overlap into darker patches. For aim (500, 300) and hole 120 the bands
// cover y 360 to 768 and 0 to 240, the sides x 0 to 440 and 560 to 1136.
void layMask(engine::Node& parent, engine::Vec2 aim, float hole) {
    const float h = hole / 2;
    piece(parent, 0, aim.y + h, kWidth, kHeight);
    piece(parent, 0, 0, kWidth, aim.y - h);
    piece(parent, 0, aim.y - h, aim.x - h, aim.y + h);
    piece(parent, aim.x + h, aim.y - h, kWidth, aim.y + h);
    circleIn(parent, aim, hole);
}

// Full-height strips leave one column per hole, then each column is filled above and below its
// hole. The holes need at least 110 between their x values; closer than that, the columns overlap
// and one hole's filling can cover the other.
void layDragMask(engine::Node& parent, engine::Vec2 from, engine::Vec2 to) {
    const float h = kDragHole / 2;
    piece(parent, 0, 0, from.x - h, kHeight);
    piece(parent, from.x + h, 0, to.x - h, kHeight);
    piece(parent, to.x + h, 0, kWidth, kHeight);
    for (engine::Vec2 p : {from, to}) {
        piece(parent, p.x - h, p.y + h, p.x + h, kHeight);
        piece(parent, p.x - h, 0, p.x + h, p.y - h);
        circleIn(parent, p, kDragHole);
    }
}

void addPulse(engine::Node& parent, engine::Vec2 aim) {
    auto c = engine::Sprite::createWithSpriteFrameName("guide_circle.png");
    c->setName("circle");
    c->setPosition(aim);
    c->setScale(0.7f);
    c->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(kBeat, 1), engine::ScaleTo::create(kBeat, 0.7f)})));
    parent.addChild(c, 1);
}

// At x 1100 the plain hand would stand at 1130, almost at the mask's right edge of 1136.
bool mirroredHand(engine::Vec2 aim) { return aim.y < 100 || aim.x > 1070; }

void addHand(engine::Node& parent, engine::Vec2 aim, bool mirrored) {
    auto hand = engine::Sprite::createWithSpriteFrameName(mirrored ? "guide_hand_sp.png" : "guide_hand.png");
    hand->setName("hand");
    const engine::Vec2 nudge = mirrored ? engine::Vec2{-30, 30} : engine::Vec2{30, -30};
    if (mirrored) hand->setFlippedX(true);
    hand->setPosition(mirrored ? engine::Vec2{aim.x - 20, aim.y + 50} : engine::Vec2{aim.x + 30, aim.y - 35});
    hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(kBeat, nudge), engine::MoveBy::create(kBeat, {-nudge.x, -nudge.y})})));
    parent.addChild(hand, 2);
}

void addDragHand(engine::Node& parent, engine::Vec2 from, engine::Vec2 to) {
    const engine::Vec2 off{30, -35};
    auto hand = engine::Sprite::createWithSpriteFrameName("guide_hand.png");
    hand->setName("hand");
    hand->setPosition(from + off);
    hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveTo::create(1.5f, to + off), engine::MoveTo::create(0.5f, from + off)})));
    parent.addChild(hand, 2);
}

engine::Vec2 adapted(engine::Vec2 at, const json& adapter) {
    const std::optional<engine::Vec2> pair = pointOf(adapter);
    if (!pair || !Global::scrAdapter) return at;
    return pair->x == 0 ? Global::scrAdapter->fitPointY(at.x, at.y, *pair) : Global::scrAdapter->fitPoint(at.x, at.y, *pair);
}

std::optional<engine::Vec2> pointOf(const json& value) {
    if (!value.is_array() || value.size() != 2) return std::nullopt;
    const double x = number(value[0]), y = number(value[1]);
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    return engine::Vec2{static_cast<float>(x), static_cast<float>(y)};
}

std::optional<engine::Size> sizeOf(const json& value) {
    const std::optional<engine::Vec2> p = pointOf(value);
    if (!p) return std::nullopt;
    return engine::Size{p->x, p->y};
}

// GK_INDEX is -1 until initGuideManager sets it, so before that this answers true for an existing
// manager.
bool openingTutorial() { return Global::guide && Global::guide->GK_INDEX <= 6; }

void saveProgress(long long id, bool ended, long long mark) {
    if (!openingTutorial() || !Global::store) return;
    // An ended step keeps its own id with bCom true; initGuideManager moves on to the next step
    // when it reads that.
    GuidePlan plan{id, ended, ended ? -1 : mark};
    Global::store->setString(GuideManager::kMarkKey, plan.text());
    Global::store->flush();
}

}  // namespace guideparts
