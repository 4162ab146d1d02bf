/*
 * Reads a drag step's two points and box size and judges the drag by both its ends. create returns
 * null unless all three read; afterwards pressPasses notes whether the press began in the first
 * box, and gestureDone relies on that note at the release.
 */
#include "guide/DragGuideLayer.h"

#include "engine/base/Log.h"
#include "guide/GuideStepParts.h"
#include "tool/CommonTool.h"

GuideStepLayerPtr DragGuideLayer::create(const json& step) {
    const json& place = jsonGet(step, "place");
    std::optional<engine::Vec2> from, to;
    if (place.is_array() && place.size() == 2) {
        from = guideparts::pointOf(place[0]);
        to = guideparts::pointOf(place[1]);
    }
    const std::optional<engine::Size> size = guideparts::sizeOf(jsonGet(step, "size"));
    if (!from || !to || !size) {
        engine::log("DragGuideLayer: step " + std::to_string(jsonInt(step, "id")) + " does not read");
        return nullptr;
    }
    auto layer = std::make_shared<DragGuideLayer>(step);
    layer->setName("DragGuideLayer");
    layer->from_ = *from;
    layer->to_ = *to;
    layer->size_ = *size;
    guideparts::loadSheet();
    guideparts::layDragMask(*layer, *from, *to);
    guideparts::addDragHand(*layer, *from, *to);
    return layer;
}

bool DragGuideLayer::pressPasses(engine::Vec2 at) {
    // Set anew on every press the base class passes in, so an earlier drag leaves nothing behind.
    pressedInside_ = CommonTool::containPointBuySize(at.x, at.y, from_.x, from_.y, size_);
    return pressedInside_;
}

bool DragGuideLayer::gestureDone(engine::Vec2 at) {
    // A release in the second box does not count if the press began elsewhere.
    return pressedInside_ && CommonTool::containPointBuySize(at.x, at.y, to_.x, to_.y, size_);
}
