// A label drawn from a bitmap font (the text .fnt format: info/common/page/chars/char/kerning
// lines). When the .fnt or one of its page pictures is missing, the text is drawn with the UI
// TTF font instead, so the screen still reads.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

struct BMFontGlyph {
    int x = 0, y = 0, width = 0, height = 0;  // in the page picture, y down
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int page = 0;
};

struct BMFont {
    std::string face;
    int size = 0;
    int lineHeight = 0;
    int base = 0;
    std::map<int, std::string> pages;  // page id -> picture file as written in the .fnt
    std::map<char32_t, BMFontGlyph> glyphs;
    std::map<std::pair<char32_t, char32_t>, int> kerning;

    // Parses .fnt text; null when it holds no common line or no glyphs.
    static std::shared_ptr<BMFont> parse(const std::string& text);
    // Loads a .fnt by name (through the texture cache's file lookup), cached by name.
    static std::shared_ptr<const BMFont> load(const std::string& fntFile);
};

class LabelBMFont : public Node {
public:
    static std::shared_ptr<LabelBMFont> create(const std::string& text, const std::string& fntFile);
    LabelBMFont();
    const char* typeName() const override { return "LabelBMFont"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getFntFile() const { return fnt_; }
    // True when the label is drawn with the TTF fallback.
    bool isFallback() const { return !font_; }

    void draw(Renderer& r, const Affine& world) override;
    std::string describe() const override;

private:
    struct Quad {
        Rect dst;  // content space, y up
        int page;
        BMFontGlyph glyph;
    };
    void layout();

    std::string text_;
    std::string fnt_;
    std::shared_ptr<const BMFont> font_;
    std::map<int, TexturePtr> pages_;
    std::vector<Quad> quads_;
    TexturePtr fallback_;
    float fallbackSize_ = 20;
};
using LabelBMFontPtr = std::shared_ptr<LabelBMFont>;

}  // namespace engine
