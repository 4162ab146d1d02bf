// A label drawn from a strip picture of fixed-size glyph cells (digit strips): the cell of a
// character is its distance from the first character, read left to right, then row by row.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

struct TextStyle;

class LabelAtlas : public Node {
public:
    static std::shared_ptr<LabelAtlas> create(const std::string& text, const std::string& stripFile,
                                              int itemWidth, int itemHeight, char32_t startChar = '0');
    LabelAtlas();
    const char* typeName() const override { return "LabelAtlas"; }

    // One cell per character; characters outside the strip leave their cell empty.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getStripFile() const { return strip_; }
    // True when the strip picture was missing: its characters are then drawn from the UI font.
    bool isPlaceholder() const { return placeholder_; }

    void draw(Renderer& r, const Affine& world) override;
    std::string describe() const override;

private:
    void drawGlyphs(Renderer& r, const Affine& world, Color4B tint) const;
    // Rows from the top of a rendered "0" to the middle of its ink; -1 when it has none.
    float digitInkMiddle(const TextStyle& style) const;
    mutable float inkSize_ = -1, inkMid_ = -1;
    std::string text_;
    std::string strip_;
    TexturePtr texture_;
    bool placeholder_ = false;
    int itemW_ = 0, itemH_ = 0;
    char32_t start_ = '0';
};
using LabelAtlasPtr = std::shared_ptr<LabelAtlas>;

}  // namespace engine
