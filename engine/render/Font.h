// Font lookup and the cache of opened fonts. The UI font is a CJK face found through fontconfig,
// because the game's texts are mostly Chinese and the default sans face draws boxes for them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontFace {
    std::string file;
    int index = 0;
    bool operator==(const FontFace&) const = default;
};

class Fonts {
public:
    // The CJK UI font; empty file when fontconfig finds nothing usable.
    static const FontFace& uiFace();
    // Resolves a label's font: empty → the UI font; a name ending in .ttf/.ttc/.otf → that file
    // (a resource name unless absolute), the UI font when missing (logged once); anything
    // else is a fontconfig family, the UI font when that family cannot draw Chinese.
    static FontFace resolve(const std::string& font);
    // An opened font, cached by face, pixel size and outline; null when it cannot be opened.
    // The fonts stay open for the run (they are few and the cache is what keeps text cheap).
    static TTF_Font* open(const FontFace& face, int size, int outline = 0);
    // Opens a font for a style's font name (resolve + open, falling back to the UI font).
    static TTF_Font* openNamed(const std::string& font, int size, int outline = 0);
};

// Splits text into lines: at every '\n', and where `width` > 0 wherever the next piece would not
// fit, as `measure` judges: between any two CJK characters (never before closing punctuation or
// after opening punctuation), at spaces for Latin, and inside a word only when it alone is too long.
std::vector<std::string> breakLines(const std::string& utf8, float width,
                                    const std::function<float(std::string_view)>& measure);
// The code points of UTF-8 text with their byte offsets; bad bytes come out as U+FFFD one by one.
struct CodePoint {
    char32_t cp;
    size_t offset, length;
};
std::vector<CodePoint> decodeUtf8(std::string_view utf8);

}  // namespace engine
