/*
 * Builds the frame list of an animation from ready frames, cached frame names or whole picture
 * files. The two lookups by name always append one frame, with a placeholder for a missing
 * picture, so the frame count and duration stay as planned.
 */
#include "engine/scene/Animation.h"

#include "engine/base/Log.h"
#include "engine/render/Placeholder.h"
#include "engine/render/TextureCache.h"

namespace engine {

std::shared_ptr<Animation> Animation::create() { return std::make_shared<Animation>(); }

std::shared_ptr<Animation> Animation::create(std::vector<SpriteFramePtr> frames, float delayPerUnit, unsigned loops) {
    auto a = create();
    for (auto& f : frames) a->addSpriteFrame(std::move(f));
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    return a;
}

void Animation::addSpriteFrame(SpriteFramePtr frame) {
    // A null frame is skipped, which also shortens getDuration by one delay.
    if (frame) frames_.push_back(std::move(frame));
}

void Animation::addSpriteFrameWithName(const std::string& name) {
    if (SpriteFramePtr f = SpriteFrameCache::instance().getSpriteFrame(name)) {
        frames_.push_back(std::move(f));
        return;
    }
    logOnce("frame-missing:" + name, "missing sprite frame: " + name);
    frames_.push_back(Placeholder::frame(name));
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    // No log here: addImage has already reported a missing picture.
    TexturePtr tex = TextureCache::instance().addImage(file);
    frames_.push_back(tex ? SpriteFrame::create(tex, Rect(0, 0, float(tex->width()), float(tex->height())), file)
                          : Placeholder::frame(file));
}

}  // namespace engine
