// A picture inside a widget: a file or a sheet frame, stretched or nine-sliced to the size the
// widget gives it. Widgets hold these rather than sprites so one place knows the sprite API.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Picture : public Node {
public:
    static std::shared_ptr<Picture> create();
    Picture();
    const char* typeName() const override { return "Picture"; }

    // An empty name clears the picture. False when the picture is missing (a placeholder shows).
    bool load(const std::string& name, TextureResType type);
    const std::string& file() const { return name_; }
    TextureResType resType() const { return type_; }
    bool empty() const { return name_.empty(); }
    // The picture's own size in points (0 when empty).
    Size naturalSize() const { return natural_; }
    void setScale9(bool on, Rect capInsets);
    bool isScale9() const { return scale9_; }
    Rect capInsets() const { return insets_; }
    // The size drawn; 0 x 0 means the natural size.
    void setDisplaySize(Size s);
    void setFlipped(bool x, bool y);
    // A missing picture is shown as a placeholder box; false hides its name.
    bool isPlaceholder() const;
    void setPlaceholderNameShown(bool on);
    std::string describe() const override;

private:
    void rebuild();
    std::string name_;
    TextureResType type_ = TextureResType::Local;
    Size natural_;
    Size display_;
    bool scale9_ = false;
    Rect insets_;
    bool flipX_ = false, flipY_ = false;
    bool placeholderName_ = true;
    NodePtr sprite_;
};
using PicturePtr = std::shared_ptr<Picture>;

// A widget that shows its own text (a title, a label among its children) shows the frames of its
// missing pictures without their names, so the two never print over each other.
void hidePlaceholderNamesUnderText(const Node& widget, std::initializer_list<Picture*> pictures);

}  // namespace engine::ui
