// Text to pixels: one call that the placeholder art and the labels share.
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/render/Texture.h"

namespace engine {

struct TextStyle {
    std::string font;          // a .ttf/.ttc file, a fontconfig family, or empty for the UI font
    float size = 20;           // in design points
    Color4B color{255, 255, 255, 255};
    float wrapWidth = 0;       // 0: one line per '\n'; otherwise lines break to fit (CJK and Latin)
    int align = 0;             // 0 left, 1 centre, 2 right (within wrapWidth or the widest line)
    float outline = 0;         // outline thickness in points, 0 for none
    Color4B outlineColor{0, 0, 0, 255};
};

// Renders text into a texture sized to the text; cached by text and style. Null for empty text
// or when no font can be found (logged once).
TexturePtr renderText(const std::string& utf8, const TextStyle& style);
// Size of the text in design points without rendering it.
Size measureText(const std::string& utf8, const TextStyle& style);

}  // namespace engine
