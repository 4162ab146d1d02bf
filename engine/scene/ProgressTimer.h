// Shows part of a sprite by a percentage: a bar growing from a midpoint, or a radial sweep
// clockwise from twelve o'clock around the midpoint.
#pragma once

#include <memory>

#include "engine/scene/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    static std::shared_ptr<ProgressTimer> create(SpritePtr sprite);
    const char* typeName() const override { return "ProgressTimer"; }

    void setSprite(SpritePtr sprite);
    SpritePtr getSprite() const { return sprite_; }
    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    // 0..100; values outside are clamped.
    void setPercentage(float p);
    float getPercentage() const { return percentage_; }
    // Bar: where the bar grows from, (0..1, 0..1) of the sprite. Radial: the centre of the sweep.
    void setMidpoint(Vec2 m);
    Vec2 getMidpoint() const { return midpoint_; }
    // Bar: per axis, 1 grows with the percentage and 0 stays full; (1,0) is a horizontal bar.
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return barChangeRate_; }
    // Radial: sweep counter-clockwise instead.
    void setReverseDirection(bool on) { reverse_ = on; }
    bool isReverseDirection() const { return reverse_; }

    void draw(Renderer& r, const Affine& world) override;
    std::string describe() const override;

private:
    SpritePtr sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
};

}  // namespace engine
