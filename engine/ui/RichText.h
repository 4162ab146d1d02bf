// Runs of coloured text of their own sizes, pictures and line breaks, laid out left to right and
// wrapped to the width when one is set. Lines sit on their lowest element.
#pragma once

#include <vector>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

struct RichElement {
    enum class Kind { Text, Image, NewLine };
    Kind kind = Kind::Text;
    int tag = 0;
    Color3B color = Color3B::white();
    uint8_t opacity = 255;
    std::string text;  // the text, or the picture's name
    std::string font;
    float fontSize = 20;
    TextureResType resType = TextureResType::Local;

    static RichElement makeText(int tag, Color3B color, uint8_t opacity, const std::string& text,
                                const std::string& font, float fontSize);
    static RichElement makeImage(int tag, Color3B color, uint8_t opacity, const std::string& picture,
                                 TextureResType type = TextureResType::Local);
    static RichElement makeNewLine(int tag = 0);
};

class RichText : public Widget {
public:
    static std::shared_ptr<RichText> create();
    const char* typeName() const override { return "RichText"; }

    void pushBackElement(const RichElement& e);
    void insertElement(const RichElement& e, size_t index);
    void removeElement(size_t index);
    void removeAllElements();
    const std::vector<RichElement>& getElements() const { return elements_; }
    // 0: one line until a line break; otherwise lines wrap to this width.
    void setWrapWidth(float w);
    float getWrapWidth() const { return wrap_; }
    void setVerticalSpace(float s);
    // Lays the elements out now (also done on entering the stage and before drawing).
    void formatText();
    // Widths of the laid-out lines, top first.
    const std::vector<float>& getLineWidths();
    Size getMeasuredSize();

    void onEnter() override;
    std::string describe() const override;

protected:
    void beforeChildren(Renderer& r, const Affine& world) override;

private:
    std::vector<RichElement> elements_;
    std::vector<NodePtr> rendered_;
    std::vector<float> lineWidths_;
    float wrap_ = 0, vspace_ = 0;
    bool dirty_ = true;
};
using RichTextPtr = std::shared_ptr<RichText>;

}  // namespace engine::ui
