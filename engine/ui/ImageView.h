// A picture widget (file or sheet frame), optionally nine-sliced to a set size.
#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// The widget owns the size and flip state, and the child picture is only a view of it. Settings
// made directly on the picture are overwritten by the next layout.
class ImageView : public Widget {
public:
    static std::shared_ptr<ImageView> create(const std::string& name = {}, TextureResType type = TextureResType::Local);
    ImageView();
    const char* typeName() const override { return "ImageView"; }

    void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(Rect insets);
    // Never null, and still owned by the widget.
    Picture* getVirtualRenderer() const { return picture_.get(); }
    void setFlippedX(bool f) override;
    void setFlippedY(bool f) override;
    std::string describe() const override { return Widget::describe() + picture_->describe(); }

protected:
    void beforeChildren(Renderer& r, const Affine& world) override;
    void onSizeChanged() override;

private:
    void layoutPicture();
    // Created once in the constructor; loadTexture changes its contents and keeps the node.
    PicturePtr picture_;
    bool scale9_ = false;
    // Kept even while scale9_ is off, so it is ready when that is turned on.
    Rect insets_;
};
using ImageViewPtr = std::shared_ptr<ImageView>;

}  // namespace engine::ui
