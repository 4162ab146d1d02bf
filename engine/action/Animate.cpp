/*
 * Turns the progress of an interval into a frame index and shows that frame on a sprite. Starting
 * finds the sprite and saves its current frame, each update picks a frame from the progress, and
 * stopping puts the saved one back if the animation asks.
 */
#include "engine/action/Animate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {

std::shared_ptr<Animate> Animate::create(AnimationPtr animation) {
    if (!animation) {
        log("Animate: no animation to play");
        return nullptr;
    }
    auto a = std::make_shared<Animate>();
    // Copied once, and before the move below empties the pointer.
    a->duration_ = animation->getDuration() * float(animation->getLoops());
    a->animation_ = std::move(animation);
    return a;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = nodeAs<Sprite>(target);
    if (!sprite_) logOnce("animate-not-sprite", "Animate: the target is not a sprite; nothing plays");
    original_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
    anyShown_ = false;
}

void Animate::stop() {
    if (sprite_ && target_ && animation_->getRestoreOriginalFrame()) sprite_->setSpriteFrame(original_);
    sprite_ = nullptr;
    original_.reset();
    ActionInterval::stop();
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    const unsigned loops = animation_->getLoops();
    if (!sprite_ || !target_ || frames.empty() || loops == 0) return;
    const size_t n = frames.size();
    size_t index = n - 1;  // the end shows the last frame, not the first of a next loop
    if (t < 1.0f) {
        // With 4 frames, 2 loops and t = 0.625, pos is 1.25, its fraction 0.25, and the index 1.
        // An ease that dips below 0 holds at the first frame.
        double pos = std::max(0.0, double(t)) * loops;
        pos -= std::floor(pos);
        index = std::min(n - 1, size_t(pos * double(n)));
    }
    // anyShown_ makes the first update after a start set its frame even if shown_ holds the same
    // index from an earlier run.
    if (anyShown_ && index == shown_) return;
    sprite_->setSpriteFrame(frames[index]);
    shown_ = index;
    anyShown_ = true;
}

ActionPtr Animate::clone() const { return create(animation_); }

FiniteTimeActionPtr Animate::reverse() const {
    std::vector<SpriteFramePtr> frames(animation_->getFrames().rbegin(), animation_->getFrames().rend());
    auto back = Animation::create(std::move(frames), animation_->getDelayPerUnit(), animation_->getLoops());
    back->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(back);
}

}  // namespace engine
