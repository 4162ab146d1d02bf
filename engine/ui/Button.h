// A button: normal, pressed and disabled pictures (files or sheet frames, replaceable at run
// time), an optional title, and a small zoom while pressed.
#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// The pictures are child nodes that stay for the button's whole life; loading swaps what they
// hold, not the nodes. Which one shows is worked out afresh from the widget's enabled, bright and
// highlighted state, so no separate state is stored here that could drift from it.
class Button : public Widget {
public:
    static std::shared_ptr<Button> create(const std::string& normal = {}, const std::string& pressed = {},
                                          const std::string& disabled = {}, TextureResType type = TextureResType::Local);
    Button();
    const char* typeName() const override { return "Button"; }

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::Local);
    // Replaces one picture and lays out all three again, since a new normal picture can change the
    // size the others are fitted to.
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::Local);
    // The button keeps ownership of the returned picture; a caller must not delete it.
    Picture* getRendererNormal() const { return normal_.get(); }
    Picture* getRendererClicked() const { return pressed_.get(); }
    Picture* getRendererDisabled() const { return disabled_.get(); }
    // The picture on show for the current state.
    Picture* shownPicture() const;

    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(Rect insets);

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(Color3B c);
    void setTitleFontSize(float size);
    void setTitleFontName(const std::string& font);
    // Null until one of the title setters has run.
    Text* getTitleRenderer() const { return title_.get(); }

    // Scale feedback: the pictures grow by zoomScale while pressed.
    void setPressedActionEnabled(bool on) { pressedAction_ = on; onPressStateChanged(); }
    bool isPressedActionEnabled() const { return pressedAction_; }
    void setZoomScale(float z) { zoom_ = z; }
    float getZoomScale() const { return zoom_; }

    void setFlippedX(bool f) override;
    void setFlippedY(bool f) override;
    std::string describe() const override;

protected:
    void beforeChildren(Renderer& r, const Affine& world) override;
    void onPressStateChanged() override;
    void onSizeChanged() override;

private:
    void layoutPictures();
    // Set in the constructor and never null afterwards. A missing picture is an empty one, which
    // is why the code tests empty() and not the pointer.
    PicturePtr normal_, pressed_, disabled_;
    TextPtr title_;
    bool scale9_ = false;
    // Passed on to all three pictures together with scale9_ at each layout.
    Rect insets_;
    bool pressedAction_ = true;
    // Growth added to 1 while pressed: 0.1 gives a scale of 1.1.
    float zoom_ = 0.1f;
};
using ButtonPtr = std::shared_ptr<Button>;

}  // namespace engine::ui
