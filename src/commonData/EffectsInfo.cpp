/*
 * Builds the game's short visual effects as nodes that already carry their running actions; the
 * caller adds the node to a scene and places it. Frame animations load their sheet, collect
 * numbered frames and play them, with placeholders standing in for frames the cache lacks. Some
 * effects remove themselves when they finish, while the looping ones and the fall box stay until
 * their owner removes them. Where a speed is taken, durations are divided by it.
 */
#include "commonData/EffectsInfo.h"

#include <cstdio>
#include <string>

#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "dialog/VipLayerEffects.h"
#include "engine/action/Actions.h"
#include "engine/action/Animate.h"
#include "engine/action/Ease.h"
#include "engine/base/Log.h"
#include "engine/render/Placeholder.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ParticleSystem.h"
#include "tool/CommonTool.h"

namespace EffectsInfo {

namespace {

using engine::FiniteTimeActionPtr;
using engine::NodePtr;

const char* kEquipSheet = "effects/equipEffectsPls.plist";
const char* kEffectsSheet = "effects/effectsRes.plist";
const char* kInheritSheet = "effects/inheritEffectsPls.plist";
const char* kStarBoxSheet = "pop/StarBoxAndGkCardePls.plist";

// Does not report failure to the caller: frameNamed covers absent frames, so effects still build
// when a sheet is missing.
void loadSheet(const char* sheet) {
    auto& cache = engine::SpriteFrameCache::instance();
    const std::string path = APP_DATA.COMBAT_PATH + sheet;
    if (cache.isSheetLoaded(path)) return;
    if (!cache.addSpriteFramesWithFile(path))
        engine::logOnce("EffectsInfo:" + path, "EffectsInfo: sheet " + path + " missing; placeholders shown");
}

// Looks the name up across the whole cache, so the sheet holding the frame has to be loaded before
// this call.
engine::SpriteFramePtr frameNamed(const std::string& name) {
    if (auto f = engine::SpriteFrameCache::instance().getSpriteFrame(name)) return f;
    return engine::Placeholder::frame(name);
}

// "name_%d.png" frames first to last.
std::vector<engine::SpriteFramePtr> frames(const char* format, int last) {
    // Numbering starts at 1, so a last of 10 asks for _1 to _10. Pass at least 1: animated() takes
    // the first element and must not get an empty list.
    std::vector<engine::SpriteFramePtr> out;
    char name[128];
    for (int i = 1; i <= last; ++i) {
        std::snprintf(name, sizeof name, format, i);
        out.push_back(frameNamed(name));
    }
    return out;
}

std::shared_ptr<engine::Sprite> spriteOf(const std::string& frameName) {
    return engine::Sprite::createWithSpriteFrame(frameNamed(frameName));
}

// A sprite on the first frame of the animation (every frame animation starts on frame 1).
std::shared_ptr<engine::Sprite> animated(const std::vector<engine::SpriteFramePtr>& f) {
    return engine::Sprite::createWithSpriteFrame(f.front());
}

// At speed 2, 0.2 seconds becomes 0.1. The test is written as a negation so that NaN, like zero
// and negative speeds, falls back to 1.
float by(double seconds, double speed) {
    // A speed that divides nothing sensibly plays at normal time.
    if (!(speed > 0)) speed = 1;
    return float(seconds / speed);
}

// The sheet's "name_%d.png" frames played `loops` times, then the sprite leaves its parent.
std::shared_ptr<engine::Sprite> playedOnce(const char* sheet, const char* format, int last, float delay, unsigned loops = 1) {
    loadSheet(sheet);
    auto f = frames(format, last);
    auto sprite = animated(f);
    // RemoveSelf ends the sequence, so callers need not clean up, but they should not count on the
    // sprite still being in the scene after the last loop.
    sprite->runAction(engine::Sequence::create(
        {engine::Animate::create(engine::Animation::create(f, delay, loops)), engine::RemoveSelf::create()}));
    return sprite;
}

}  // namespace

NodePtr colourBarEffects() {
    // A missing particle file still gives a running emitter with default settings.
    auto confetti = engine::ParticleSystem::create(APP_DATA.COMBAT_PATH + "effects/caidai.plist");
    confetti->setName("caidai");
    // The top centre of the 1136 x 768 design screen.
    confetti->setPosition(568, 768);
    return confetti;
}

NodePtr equipEffects(const json& quality) {
    static const char* formats[] = {"equip_green_eff_%d.png", "equip_blue_eff_%d.png",
                                    "equip_golden_eff_%d.png", "equip_purple_eff_%d.png",
                                    "equip_red_eff_%d.png"};
    long long q = jsonToInt(quality, 0);
    // Qualities 2 to 6 map to formats 0 to 4. Any other quality gets an empty node, so the caller
    // can add the result without a check.
    if (q < 2 || q > 6) return engine::Node::create();
    loadSheet(kEquipSheet);
    auto f = frames(formats[q - 2], 10);
    auto sprite = animated(f);
    // One pass lasts 10 x 0.08 = 0.8 seconds, so this many repeats run for about nine days,
    // endless in practice.
    sprite->runAction(engine::Repeat::create(engine::Animate::create(engine::Animation::create(f, 0.08f)), 999999));
    return sprite;
}

// Two timelines must agree here. The chest waits 0.2 and shakes 4 x 0.07, ending at 0.48 seconds;
// the group drops for 0.2 and waits 0.28, opening the chest at the same 0.48. Change one and the
// other has to follow. No sheet is loaded here, so the fall frames must already be in the cache or
// placeholders are shown.
NodePtr fallBoxEffects(int kind, double speed) {
    auto group = engine::Node::create();
    auto light = spriteOf("fallLight.png");
    light->runAction(engine::RepeatForever::create(engine::RotateBy::create(by(2, speed), 360)));
    group->addChild(light);
    auto chest = spriteOf("fallBox1.png");
    group->addChild(chest, 1, kClosedChestTag);

    chest->runAction(engine::Sequence::create(
        {engine::DelayTime::create(by(0.2, speed)), engine::RotateBy::create(by(0.07, speed), 30),
         engine::RotateBy::create(by(0.07, speed), -30), engine::RotateBy::create(by(0.07, speed), 30),
         engine::RotateBy::create(by(0.07, speed), -30)}));

    engine::Node* g = group.get();  // the call is the group's own action: it dies with the group
    // Captures by value, since it runs after this function has returned. A shared pointer to the
    // group would close an ownership cycle through the group's own action, hence the raw one.
    auto open = [g, kind, speed] {
        g->removeChildByTag(kClosedChestTag);
        g->addChild(spriteOf("fallBox2.png"), 1, kOpenChestTag);
        auto reward = spriteOf(kind == 1 ? "fallItems.png" : "fallCard.png");
        reward->setPosition(-20, 20);
        g->addChild(reward, 2);
        const float bob = by(0.2, speed);
        // The reward rises 40 and then bobs by 5, ending on a downward step: from y 20 it comes to
        // rest at 20 + 40 - 5 = 55.
        reward->runAction(engine::Sequence::create(
            {engine::MoveBy::create(by(0.15, speed), {0, 40}), engine::MoveBy::create(bob, {0, -5}),
             engine::MoveBy::create(bob, {0, 5}), engine::MoveBy::create(bob, {0, -5}),
             engine::MoveBy::create(bob, {0, 5}), engine::MoveBy::create(bob, {0, -5})}));
    };
    // The drop is relative, so the group ends 60 below wherever the caller placed it.
    group->runAction(engine::Sequence::create(
        {engine::MoveBy::create(by(0.2, speed), {0, -60}), engine::DelayTime::create(by(0.28, speed)),
         engine::CallFunc::create(open)}));
    return group;
}

NodePtr combatAddBloodEffects(double speed) {
    // Two loops of ten frames at 0.05 seconds last one second at speed 1.
    return playedOnce(kEffectsSheet, "add_blood_%d.png", 10, by(0.05, speed), 2);
}

NodePtr heroDieEffects(double speed) { return playedOnce(kEffectsSheet, "hero_die_%d.png", 9, by(0.08, speed)); }

NodePtr heroInheriEffects() { return playedOnce(kInheritSheet, "inherit_eff_%d.png", 26, 0.08f); }

NodePtr upgradeEffects() {
    loadSheet(kEffectsSheet);
    auto badge = spriteOf("upgrade_eff.png");
    // Starts invisible at scale 0, pops past full size and jitters around it before settling at
    // 1.0. The whole run takes 0.17 + 4 x 0.01 + 0.5 + 0.3 = 1.01 seconds.
    badge->setScale(0);
    badge->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.17f, 1.1f), engine::ScaleTo::create(0.01f, 0.9f),
         engine::ScaleTo::create(0.01f, 1.1f), engine::ScaleTo::create(0.01f, 0.9f),
         engine::ScaleTo::create(0.01f, 1.0f), engine::DelayTime::create(0.5f),
         engine::FadeOut::create(0.3f), engine::RemoveSelf::create()}));
    return badge;
}

NodePtr combatFinishSterEffects() {
    // PLAY_TIME serves as the speed here, so a larger value shortens the star; at 1 it lasts 8 x
    // 0.04 = 0.32 seconds.
    auto sprite = playedOnce(kStarBoxSheet, "zl_star_eff_%d.png", 8, by(0.04, gameData.PLAY_TIME));
    sprite->setScale(1.5f);
    return sprite;
}

NodePtr gkBoxEffects() {
    loadSheet(kStarBoxSheet);
    auto sprite = spriteOf("zl_box_can_effects_1.png");
    // A full turn takes 0.6 seconds, and the spin goes on until the node is removed.
    sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.3f, 180)));
    return sprite;
}

NodePtr getGiftEffects() {
    loadSheet(kEffectsSheet);
    auto group = engine::Node::create();
    auto shine = spriteOf("battleend_win_shine.png");
    shine->setScale(1.5f);
    shine->runAction(engine::RepeatForever::create(engine::RotateBy::create(3, 180)));
    group->addChild(shine);
    auto caption = spriteOf("get_box_gift_str.png");
    caption->setScale(1.3f);
    caption->runAction(engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.9f),
                                                 engine::ScaleTo::create(0.1f, 1.0f),
                                                 engine::DelayTime::create(1.0f)}));
    group->addChild(caption, 1);
    // The 1.2 seconds match the caption's 0.1 + 0.1 + 1.0. Removing the group also ends the shine,
    // whose rotation would otherwise never stop.
    group->runAction(engine::Sequence::create({engine::DelayTime::create(1.2f), engine::RemoveSelf::create()}));
    return group;
}

NodePtr pveGuideEffects() {
    auto circle = spriteOf("pvp_yellow_circle.png");
    circle->setScale(0.5f);
    // Growing and fading run as separate loops of 0.8 seconds each, so equal durations keep them
    // in step. The zero-length steps snap scale and opacity back to their start for the next
    // pulse.
    circle->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.8f, 1.5f), engine::ScaleTo::create(0.0f, 0.5f)})));
    circle->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeTo::create(0.8f, 150), engine::FadeTo::create(0.0f, 255)})));
    return circle;
}

NodePtr starPointEffects(const std::vector<engine::Vec2>& points) {
    auto light = spriteOf("topUp_small_light.png");
    light->setOpacity(0);
    engine::Node* l = light.get();  // the call is the light's own action
    // Each 0.4-second cycle begins by picking a random point while the light is fully transparent,
    // so the jump is not seen. The points are copied because the loop outlives the caller's
    // vector. With an empty list the light twinkles where it was placed.
    auto hop = [l, points] {
        if (!points.empty()) l->setPosition(points[size_t(CommonTool::random(0, int(points.size()) - 1))]);
        l->setOpacity(0);
        l->setRotation(0);
    };
    light->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::CallFunc::create(hop), engine::FadeIn::create(0.1f), engine::RotateTo::create(0.2f, 50),
         engine::FadeOut::create(0.1f)})));
    return light;
}

NodePtr getVip1Effects() { return VipLayerEffects::create(); }

}  // namespace EffectsInfo
