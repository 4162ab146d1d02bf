// A text label drawn with a TTF font: wrapping in a box, alignment, outline. The text is rendered
// into a texture once per text and style; frames only draw that texture.
#pragma once

#include <memory>
#include <string>

#include "engine/render/TextRender.h"
#include "engine/scene/Node.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
    static std::shared_ptr<Label> create();
    // fontFile: a .ttf/.ttc (a resource name unless absolute); missing → the UI font.
    static std::shared_ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile,
                                                float size, Size dimensions = {0, 0},
                                                TextHAlignment hAlign = TextHAlignment::LEFT,
                                                TextVAlignment vAlign = TextVAlignment::TOP);
    // font: a family name or file; names that cannot draw Chinese give way to the UI font.
    static std::shared_ptr<Label> createWithSystemFont(const std::string& text, const std::string& font,
                                                       float size, Size dimensions = {0, 0},
                                                       TextHAlignment hAlign = TextHAlignment::LEFT,
                                                       TextVAlignment vAlign = TextVAlignment::TOP);
    Label();
    const char* typeName() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return style_.font; }
    void setFontSize(float size);
    float getFontSize() const { return style_.size; }
    // The colour the glyphs are rendered in; the node colour and opacity tint on top of it.
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return style_.color; }

    // A box for the text: width > 0 wraps the lines to it, height > 0 fixes the height and
    // places the text by the vertical alignment. {0, 0}: the box is the text's own size.
    void setDimensions(float width, float height);
    void setDimensions(Size s) { setDimensions(s.width, s.height); }
    Size getDimensions() const { return dims_; }
    void setWidth(float width) { setDimensions(width, dims_.height); }
    void setHeight(float height) { setDimensions(dims_.width, height); }
    void setHorizontalAlignment(TextHAlignment a);
    void setVerticalAlignment(TextVAlignment a);
    void setAlignment(TextHAlignment h) { setHorizontalAlignment(h); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    // outlineSize in points; <= 0 turns the outline off.
    void enableOutline(Color4B color, float outlineSize = 1);
    void disableEffect();

    // The texture the label currently shows (null for empty text or without a font).
    TexturePtr getTexture() const;

    void draw(Renderer& r, const Affine& world) override;
    bool drawBounds(Rect& out) const override;
    std::string describe() const override;

protected:
    void layoutContent() override;

private:
    // A change of the text or its style: measured once before the size is read, rendered once
    // when first drawn, however many setters ran in between.
    void refresh();
    // Where the texture is drawn, in content space.
    Rect textureRect() const;

    std::string text_;
    TextStyle style_;
    Size dims_;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    // The texture's size, as measured: the texture is rendered from the same lines.
    Size measured_;
    mutable TexturePtr texture_;
    mutable bool textureStale_ = true;
};
using LabelPtr = std::shared_ptr<Label>;

// The tree dump's form of a text: quoted, with quotes, backslashes and line breaks escaped.
std::string quoteText(const std::string& text);

}  // namespace engine
