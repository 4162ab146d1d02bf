/*
 * Works out where a tap step points and judges presses against a box around that point. create
 * resolves the target and size before it builds anything and returns null if either is missing;
 * init then draws the mask and hand. The base class asks pressPasses on a press and gestureDone on
 * a release.
 */
#include "guide/ClickGuideLayer.h"

#include "commonData/GameData.h"
#include "engine/base/Log.h"
#include "guide/GuideStepParts.h"
#include "tool/CommonTool.h"

std::optional<engine::Vec2> ClickGuideLayer::aimOf(const json& step) {
    const json& place = jsonGet(step, "place");
    if (place.is_string()) {
        // The HUD's points are adapted already.
        auto it = GiftBagCP.find(place.get_ref<const std::string&>());
        if (it == GiftBagCP.end()) return std::nullopt;
        return it->second;
    }
    const std::optional<engine::Vec2> at = guideparts::pointOf(place);
    if (!at) return std::nullopt;
    return guideparts::adapted(*at, jsonGet(step, "adapter"));
}

GuideStepLayerPtr ClickGuideLayer::create(const json& step) {
    const std::optional<engine::Vec2> aim = aimOf(step);
    const std::optional<engine::Size> size = guideparts::sizeOf(jsonGet(step, "size"));
    if (!aim || !size) {
        engine::log("ClickGuideLayer: step " + std::to_string(jsonInt(step, "id")) + " has no target on screen yet");
        return nullptr;
    }
    auto layer = std::make_shared<ClickGuideLayer>(step);
    layer->setName("ClickGuideLayer");
    layer->aim_ = *aim;
    layer->size_ = *size;
    layer->init();
    return layer;
}

void ClickGuideLayer::init() {
    guideparts::loadSheet();
    const json& cover = jsonGet(step_, "cover");
    // Only a literal false leaves the mask out; a missing or non-boolean value keeps it.
    if (!(cover.is_boolean() && !cover.get<bool>())) guideparts::layMask(*this, aim_);
    guideparts::addPulse(*this, aim_);
    guideparts::addHand(*this, aim_, guideparts::mirroredHand(aim_));
    // Records the step as begun, with no success reports counted yet.
    guideparts::saveProgress(jsonInt(step_, "id"), false, 0);
}

bool ClickGuideLayer::pressPasses(engine::Vec2 at) { return CommonTool::containPointBuySize(at.x, at.y, aim_.x, aim_.y, size_); }

bool ClickGuideLayer::gestureDone(engine::Vec2 at) {
    // A tap may drift up to 10 points: pressed at (100, 100), a release at (106, 108) still
    // counts, one at (108, 108) does not.
    return CommonTool::distance(press_, at) <= 10 && pressPasses(press_) && pressPasses(at);
}
