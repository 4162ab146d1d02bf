// A TTF text widget: one line per '\n', or wrapped inside an area size, aligned in that area.
#pragma once

#include <string>

#include "engine/render/TextRender.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Text : public Widget {
public:
    static std::shared_ptr<Text> create(const std::string& text = {}, const std::string& font = {}, float size = 20);
    Text();
    const char* typeName() const override { return "Text"; }

    void setString(const std::string& utf8);
    const std::string& getString() const { return text_; }
    size_t getStringLength() const;
    // A .ttf/.ttc file or a fontconfig family; empty for the UI font.
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return style_.font; }
    void setFontSize(float size);
    float getFontSize() const { return style_.size; }
    void setTextColor(Color4B c);
    Color4B getTextColor() const { return style_.color; }
    // Width 0: no wrapping; height 0: as tall as the wrapped text.
    void setTextAreaSize(Size s);
    Size getTextAreaSize() const { return area_; }
    void setTextHorizontalAlignment(TextHAlignment a);
    TextHAlignment getTextHorizontalAlignment() const { return hAlign_; }
    void setTextVerticalAlignment(TextVAlignment a) { vAlign_ = a; }
    TextVAlignment getTextVerticalAlignment() const { return vAlign_; }
    void enableOutline(Color4B color, float size);
    void disableEffect();
    // The size of the text itself, whatever the area.
    Size getAutoRenderSize() const {
        settleContent();
        return measured_;
    }

    void draw(Renderer& r, const Affine& world) override;
    bool drawBounds(Rect& out) const override;
    std::string describe() const override;

protected:
    void layoutContent() override;

private:
    // A change that decides the size: laid out once before the size is read or the text drawn.
    void relayout();
    Rect textRect() const;
    std::string text_;
    // Rendered on the first draw after a change, then kept.
    TexturePtr texture_;
    bool textureStale_ = true;
    TextStyle style_;
    Size area_;
    Size measured_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
};
using TextPtr = std::shared_ptr<Text>;

}  // namespace engine::ui
