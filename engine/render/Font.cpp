#include "engine/render/Font.h"

#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

bool ensureTtf() {
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        log(std::string("text: TTF_Init failed: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

#ifdef __EMSCRIPTEN__
// A page has no font configuration: the build packs one CJK face, and every family maps to it.
FontFace match(const std::string&, bool) {
    std::error_code ec;
    if (std::filesystem::exists(HG_WEB_FONT_FILE, ec)) return {HG_WEB_FONT_FILE, 0};
    return {};
}
#else
// '中' is the probe: a face without it is no use for the game's texts.
constexpr FcChar32 kCjkProbe = 0x4E2D;

// Best fontconfig match for a pattern; `needCjk` rejects faces that cannot draw Chinese.
FontFace match(const std::string& pattern, bool needCjk) {
    FontFace out;
    if (!FcInit()) return out;
    // fontconfig keeps its parsed configuration until FcFini; release it at exit for leak checks.
    static struct Release {
        ~Release() { FcFini(); }
    } release;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return out;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pat, &res);
    if (found) {
        FcChar8* file = nullptr;
        int index = 0;
        FcCharSet* cs = nullptr;
        bool hasCjk = FcPatternGetCharSet(found, FC_CHARSET, 0, &cs) == FcResultMatch && cs &&
                      FcCharSetHasChar(cs, kCjkProbe);
        if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file &&
            (hasCjk || !needCjk)) {
            out.file = reinterpret_cast<const char*>(file);
            if (FcPatternGetInteger(found, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
        }
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pat);
    return out;
}
#endif

bool isFontFileName(const std::string& name) {
    auto ext = std::filesystem::path(name).extension().string();
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".ttf" || ext == ".ttc" || ext == ".otf";
}

std::string resolveFile(const std::string& name) {
    std::string found = FileUtils::instance().resourcePath(name);
    return found.empty() ? name : found;
}

// A face's file, read once and shared by every size opened from it. SDL_ttf's glyph cache is
// small, so CJK texts keep loading outlines; from a file that was a few hundred small reads a
// frame. Kept for the whole run: the fonts opened from it are closed only at exit.
std::map<std::string, std::string>& fontFiles() {
    static std::map<std::string, std::string> files;
    return files;
}

const std::string* fontBytes(const std::string& file) {
    auto& files = fontFiles();
    if (auto it = files.find(file); it != files.end()) return it->second.empty() ? nullptr : &it->second;
    std::string& bytes = files[file];
    if (auto text = readFile(file)) bytes = std::move(*text);
    return bytes.empty() ? nullptr : &bytes;
}

// The page reads its face from memory too: there every file read crosses into the page's script.
TTF_Font* openFace(const FontFace& face, int size) {
    const std::string* bytes = fontBytes(face.file);
    if (!bytes) return TTF_OpenFontIndex(face.file.c_str(), size, face.index);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    return rw ? TTF_OpenFontIndexRW(rw, 1, size, face.index) : nullptr;
}

}  // namespace

const FontFace& Fonts::uiFace() {
    static const FontFace face = [] {
        for (const char* pattern : {"sans-serif:lang=zh-cn", "WenQuanYi Micro Hei",
                                    "Noto Sans CJK SC", "sans-serif"}) {
            FontFace f = match(pattern, std::string(pattern) != "sans-serif");
            if (!f.file.empty()) return f;
        }
        log("text: fontconfig found no UI font; labels will be empty");
        return FontFace{};
    }();
    return face;
}

FontFace Fonts::resolve(const std::string& font) {
    if (font.empty()) return uiFace();
    if (isFontFileName(font)) {
        // Every new text asks: looked up on disk once, and again only when files may have come
        // (a patch unpacked, see FileUtils::generation).
        static std::unordered_map<std::string, std::string> found;  // name -> file; empty: missing
        static uint64_t foundGeneration = 0;
        if (const uint64_t now = FileUtils::generation(); now != foundGeneration) {
            found.clear();
            foundGeneration = now;
        }
        auto it = found.find(font);
        if (it == found.end()) {
            std::string path = resolveFile(font);
            std::error_code ec;
            if (!std::filesystem::exists(path, ec)) path.clear();
            it = found.emplace(font, std::move(path)).first;
        }
        if (!it->second.empty()) return {it->second, 0};
        logOnce("font-missing:" + font, "text: font file \"" + font + "\" not found, using the UI font");
        return uiFace();
    }
    static std::map<std::string, FontFace> families;
    auto it = families.find(font);
    if (it == families.end()) {
        FontFace f = match(font + ":lang=zh-cn", true);
        it = families.emplace(font, f.file.empty() ? uiFace() : f).first;
    }
    return it->second;
}

TTF_Font* Fonts::open(const FontFace& face, int size, int outline) {
    if (face.file.empty() || size <= 0 || !ensureTtf()) return nullptr;
    using Key = std::tuple<std::string, int, int, int>;
    // Closed at exit so leak checks see a clean run.
    struct Opened : std::map<Key, TTF_Font*> {
        ~Opened() {
            for (auto& [k, f] : *this)
                if (f) TTF_CloseFont(f);
        }
    };
    fontFiles();  // made first, so the bytes outlive the fonts read from them
    static Opened opened;
    Key key{face.file, face.index, size, outline};
    if (auto it = opened.find(key); it != opened.end()) return it->second;
    TTF_Font* f = openFace(face, size);
    if (!f) {
        logOnce("font-open:" + face.file, "text: cannot open font \"" + face.file + "\": " + TTF_GetError());
    } else if (outline > 0) {
        TTF_SetFontOutline(f, outline);
    }
    opened[key] = f;  // a failed open is remembered too, so it is not retried every frame
    return f;
}

TTF_Font* Fonts::openNamed(const std::string& font, int size, int outline) {
    TTF_Font* f = open(resolve(font), size, outline);
    if (!f && !font.empty()) f = open(uiFace(), size, outline);
    return f;
}

}  // namespace engine

namespace engine {

std::vector<CodePoint> decodeUtf8(std::string_view s) {
    std::vector<CodePoint> out;
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t cp = 0xFFFD;
        if (len == 1) {
            cp = b;
        } else if (len > 1 && i + len <= s.size()) {
            cp = b & (0x7F >> len);
            for (size_t k = 1; k < len; ++k) {
                auto c = static_cast<unsigned char>(s[i + k]);
                if ((c & 0xC0) != 0x80) {
                    len = 0;
                    break;
                }
                cp = (cp << 6) | (c & 0x3F);
            }
            if (len == 0) cp = 0xFFFD;
        } else {
            len = 0;
        }
        if (len == 0) {
            out.push_back({0xFFFD, i, 1});
            ++i;
        } else {
            out.push_back({cp, i, len});
            i += len;
        }
    }
    return out;
}

namespace {

bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000;
}

bool isClosing(char32_t c) {
    static constexpr std::u32string_view k = U"，。、；：！？）》」』】〉”’…,.;:!?)]}%";
    return k.find(c) != std::u32string_view::npos;
}

bool isOpening(char32_t c) {
    static constexpr std::u32string_view k = U"（《「『【〈“‘([{";
    return k.find(c) != std::u32string_view::npos;
}

bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

bool canBreakBefore(char32_t prev, char32_t cur) {
    if (isClosing(cur) || isOpening(prev)) return false;
    if (isSpace(prev) != isSpace(cur)) return true;
    return isCjk(prev) || isCjk(cur);
}

}  // namespace

std::vector<std::string> breakLines(const std::string& utf8, float width,
                                    const std::function<float(std::string_view)>& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = utf8.find('\n', start);
        std::string_view para(utf8.data() + start, (nl == std::string::npos ? utf8.size() : nl) - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (width <= 0) {
            lines.emplace_back(para);
        } else {
            auto cps = decodeUtf8(para);
            size_t n = cps.size();
            auto bytes = [&](size_t a, size_t b) {  // code points [a, b) without trailing spaces
                while (b > a && isSpace(cps[b - 1].cp)) --b;
                if (b == a) return std::string_view{};
                return para.substr(cps[a].offset, cps[b - 1].offset + cps[b - 1].length - cps[a].offset);
            };
            if (n == 0) lines.emplace_back();
            size_t s = 0;
            while (s < n) {
                size_t lastBreak = 0, i = s;
                for (; i < n; ++i) {
                    if (i > s && canBreakBefore(cps[i - 1].cp, cps[i].cp)) lastBreak = i;
                    if (i > s && !isSpace(cps[i].cp) && measure(bytes(s, i + 1)) > width) break;
                }
                if (i == n) {
                    lines.emplace_back(bytes(s, n));
                    break;
                }
                size_t cut = lastBreak > s ? lastBreak : i;
                lines.emplace_back(bytes(s, cut));
                s = cut;
                while (s < n && isSpace(cps[s].cp)) ++s;
            }
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace engine
