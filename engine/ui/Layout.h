// A panel: a widget with an optional background colour or picture that may clip its children.
#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// The colour and clipping setters only store a value, so they can be called in any order; the
// loader calls them once per field found in a layout file.
class Layout : public Widget {
public:
    enum class BackGroundColorType { None, Solid };

    static std::shared_ptr<Layout> create();
    Layout();
    const char* typeName() const override { return "Layout"; }

    void setBackGroundColorType(BackGroundColorType t) { bgType_ = t; }
    BackGroundColorType getBackGroundColorType() const { return bgType_; }
    void setBackGroundColor(Color3B c) { bgColor_ = c; }
    Color3B getBackGroundColor() const { return bgColor_; }
    void setBackGroundColorOpacity(uint8_t o) { bgOpacity_ = o; }
    uint8_t getBackGroundColorOpacity() const { return bgOpacity_; }
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::Local);
    void removeBackGroundImage();
    void setBackGroundImageScale9Enabled(bool on);
    void setBackGroundImageCapInsets(Rect insets);
    // Borrowed: bg_ keeps its hold on the picture, so the caller must not delete it. Null while
    // bg_ is empty.
    Picture* getBackGroundImage() const { return bg_.get(); }

    // Virtual, so a subclass can react to the switch even when the caller holds a plain Layout
    // reference, as the loader's readLayout does.
    virtual void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const { return clipping_; }

    void draw(Renderer& r, const Affine& world) override;
    bool drawBounds(Rect& out) const override;
    std::string describe() const override;

protected:
    bool clipsChildren() const override { return clipping_; }
    void beforeChildren(Renderer& r, const Affine& world) override;
    void afterChildren(Renderer& r) override;
    void onSizeChanged() override;

private:
    // Setting a colour does not change this, so code that wants a fill has to set Solid as well.
    BackGroundColorType bgType_ = BackGroundColorType::None;
    Color3B bgColor_;
    uint8_t bgOpacity_ = 255;
    PicturePtr bg_;
    bool bgScale9_ = false;
    Rect bgInsets_;
    bool clipping_ = false;
    // Kept apart from clipping_, which the public setter can change at any moment.
    bool clipPushed_ = false;
};
using LayoutPtr = std::shared_ptr<Layout>;

}  // namespace engine::ui
