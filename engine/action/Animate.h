// Plays a frame animation on a sprite: frames at equal steps, looped as the animation says,
// and the sprite's own frame shown again at the end when the animation asks for it.
#pragma once

#include <memory>

#include "engine/action/Action.h"
#include "engine/scene/Animation.h"

namespace engine {

class Sprite;

class Animate : public ActionInterval {
public:
    // Null when there is no animation. On a node that is not a sprite it does nothing.
    static std::shared_ptr<Animate> create(AnimationPtr animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionPtr clone() const override;
    // The frames in the opposite order.
    FiniteTimeActionPtr reverse() const override;
    AnimationPtr getAnimation() const { return animation_; }

private:
    AnimationPtr animation_;
    Sprite* sprite_ = nullptr;
    SpriteFramePtr original_;
    size_t shown_ = 0;
    bool anyShown_ = false;
};

}  // namespace engine
