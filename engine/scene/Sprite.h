// A picture in the scene: from a file, a sheet frame or a part of a texture; flipped, stretched
// to its content size, or drawn nine-sliced (caps kept, centre stretched to the preferred size).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Placeholder.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    static std::shared_ptr<Sprite> create();
    static std::shared_ptr<Sprite> create(const std::string& file);
    // rect: the part of the picture, in its pixels (y down from the top-left).
    static std::shared_ptr<Sprite> create(const std::string& file, const Rect& rect);
    static std::shared_ptr<Sprite> createWithSpriteFrameName(const std::string& name);
    static std::shared_ptr<Sprite> createWithSpriteFrame(SpriteFramePtr frame);
    static std::shared_ptr<Sprite> createWithTexture(TexturePtr texture);
    static std::shared_ptr<Sprite> createWithTexture(TexturePtr texture, const Rect& rect);
    Sprite();
    const char* typeName() const override { return "Sprite"; }

    // A missing picture or frame shows a placeholder box (logged once per name).
    void setTexture(const std::string& file);
    void setTexture(TexturePtr texture);
    TexturePtr getTexture() const { return frame_ ? frame_->texture : nullptr; }
    // A part of the current texture, in its pixels (y down); the content size follows.
    void setTextureRect(const Rect& rect);
    Rect getTextureRect() const { return frame_ ? frame_->rect : Rect(); }
    void setSpriteFrame(SpriteFramePtr frame);
    void setSpriteFrame(const std::string& frameName);
    SpriteFramePtr getSpriteFrame() const { return frame_; }
    bool isFrameDisplayed(const SpriteFramePtr& frame) const { return frame && frame == frame_; }
    bool isPlaceholder() const { return frame_ && frame_->placeholder; }
    // Whether a placeholder shows the missing picture's name (off under a widget's own text).
    void setPlaceholderNameShown(bool on) { placeholderName_ = on; }
    bool isPlaceholderNameShown() const { return placeholderName_; }

    void setFlippedX(bool on) { flipX_ = on; }
    void setFlippedY(bool on) { flipY_ = on; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    // Nine-slice: capInsets is the stretchable centre in the frame's pixels (y down from the
    // top-left); an empty rect means the middle third. The preferred size is the content size.
    void setScale9Enabled(bool on) { scale9_ = on; }
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    Rect getCapInsets() const { return capInsets_; }
    void setPreferredSize(Size size);
    Size getPreferredSize() const { return getContentSize(); }
    void setContentSize(Size size) override;

    void draw(Renderer& r, const Affine& world) override;
    bool drawBounds(Rect& out) const override;
    std::string describe() const override;

    // The picture's pixels that fall inside `part` (content space), as the whole sprite would
    // draw them (progress bars).
    void drawPart(Renderer& r, const Affine& world, const Rect& part, Color4B tint) const;
    // Textured triangles given in content space, as consecutive vertex triples (radial progress).
    void drawTriangles(Renderer& r, const Affine& world, const std::vector<Vec2>& tris, Color4B tint) const;

private:
    void showFrame(SpriteFramePtr frame, const std::string& source, bool fromFile);
    Affine flipped(const Affine& world) const;
    Rect imageArea() const;  // where the frame's pixels land in content space
    void drawNineSlice(Renderer& r, const Affine& world, Color4B tint) const;

    SpriteFramePtr frame_;
    std::string source_;  // the file or frame name, for the tree dump
    bool fromFile_ = false;
    bool flipX_ = false, flipY_ = false;
    bool scale9_ = false;
    bool sizeSet_ = false;  // a preferred size survives frame changes in nine-slice mode
    Rect capInsets_;
    bool placeholderName_ = true;
    Placeholder::NameCache placeholderLabel_;
};
using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
