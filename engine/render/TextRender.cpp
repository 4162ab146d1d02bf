#include "engine/render/TextRender.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/render/Font.h"

namespace engine {

namespace {

struct Layout {
    std::vector<std::string> lines;
    std::vector<int> widths;
    int lineSkip = 0;
    int outline = 0;
    int width = 0, height = 0;  // the whole texture, outline included
    int boxWidth = 0;           // what the lines are aligned in, outline excluded
};

int pixelSize(float size) { return std::max(1, int(std::lround(size))); }

int textWidth(TTF_Font* f, std::string_view s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    std::string tmp(s);
    if (TTF_SizeUTF8(f, tmp.c_str(), &w, &h) != 0) return 0;
    return w;
}

bool layout(const std::string& utf8, const TextStyle& style, TTF_Font* f, Layout& out) {
    out.outline = style.outline > 0 ? std::max(1, int(std::lround(style.outline))) : 0;
    out.lineSkip = std::max(TTF_FontLineSkip(f), TTF_FontHeight(f));
    out.lines = breakLines(utf8, style.wrapWidth,
                           [f](std::string_view s) { return float(textWidth(f, s)); });
    int widest = 0;
    for (const auto& l : out.lines) {
        out.widths.push_back(textWidth(f, l));
        widest = std::max(widest, out.widths.back());
    }
    out.boxWidth = std::max(widest, int(std::ceil(style.wrapWidth)));
    out.width = out.boxWidth + 2 * out.outline;
    out.height = int(out.lines.size()) * out.lineSkip + 2 * out.outline;
    return out.width > 0 && out.height > 0;
}

// Straight-alpha "over" of src onto dst at (dx, dy), with src's alpha scaled by `alpha`.
void blendOver(SDL_Surface* dst, SDL_Surface* src, int dx, int dy, uint8_t alpha) {
    SDL_Surface* s = src->format->format == SDL_PIXELFORMAT_ARGB8888
                         ? src
                         : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return;
    SDL_LockSurface(dst);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        int ty = dy + y;
        if (ty < 0 || ty >= dst->h) continue;
        auto* sp = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        auto* dp = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < s->w; ++x) {
            int tx = dx + x;
            if (tx < 0 || tx >= dst->w) continue;
            uint32_t a = sp[x], b = dp[tx];
            float sa = float(a >> 24) / 255.f * float(alpha) / 255.f;
            if (sa <= 0) continue;
            float da = float(b >> 24) / 255.f;
            float oa = sa + da * (1 - sa);
            auto ch = [&](int shift) {
                float sc = float((a >> shift) & 0xFF), dc = float((b >> shift) & 0xFF);
                return uint32_t(std::lround((sc * sa + dc * da * (1 - sa)) / oa)) & 0xFF;
            };
            dp[tx] = (uint32_t(std::lround(oa * 255)) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
        }
    }
    SDL_UnlockSurface(s);
    SDL_UnlockSurface(dst);
    if (s != src) SDL_FreeSurface(s);
}

// What decides the pixels, and only that: the font's whole pixel size, the wrap width as the line
// breaking (whole widths against it) and the box (its ceiling) read it, the outline's whole
// width. A pulsing label that changes its size by fractions hits the same entry.
std::string cacheKey(const std::string& utf8, const TextStyle& st, bool colours) {
    std::string k;
    k.reserve(utf8.size() + st.font.size() + 64);
    k += st.font;
    k += '\x1f';
    const float wrap = st.wrapWidth;
    const int outline = st.outline > 0 ? std::max(1, int(std::lround(st.outline))) : 0;
    for (long v : {long(pixelSize(st.size)), wrap > 0 ? long(std::floor(wrap)) : -1L, wrap > 0 ? long(std::ceil(wrap)) : -1L,
                   long(outline), long(st.align)})
        k += std::to_string(v) + ',';
    if (colours)
        for (Color4B c : {st.color, st.outlineColor})
            for (uint8_t v : {c.r, c.g, c.b, c.a}) k += ',' + std::to_string(v);
    k += '\x1f';
    k += utf8;
    return k;
}

TexturePtr render(const std::string& utf8, const TextStyle& style) {
    int size = pixelSize(style.size);
    TTF_Font* f = Fonts::openNamed(style.font, size);
    if (!f) {
        logOnce("text-nofont", "text: no font available, text is not drawn");
        return nullptr;
    }
    Layout lay;
    if (!layout(utf8, style, f, lay)) return nullptr;
    TTF_Font* of = lay.outline ? Fonts::openNamed(style.font, size, lay.outline) : nullptr;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, lay.width, lay.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return nullptr;
    SDL_FillRect(target, nullptr, 0);
    const Color4B& c = style.color;
    const Color4B& oc = style.outlineColor;
    for (size_t i = 0; i < lay.lines.size(); ++i) {
        const std::string& line = lay.lines[i];
        if (line.empty()) continue;
        int x = lay.outline, y = lay.outline + int(i) * lay.lineSkip;
        if (style.align == 1) x += (lay.boxWidth - lay.widths[i]) / 2;
        else if (style.align == 2) x += lay.boxWidth - lay.widths[i];
        if (of) {
            // The outlined glyphs are larger by the outline on every side.
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(of, line.c_str(), SDL_Color{oc.r, oc.g, oc.b, 255})) {
                blendOver(target, s, x - lay.outline, y - lay.outline, oc.a);
                SDL_FreeSurface(s);
            }
        }
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{c.r, c.g, c.b, 255})) {
            blendOver(target, s, x, y, c.a);
            SDL_FreeSurface(s);
        }
    }
    return std::make_shared<Texture>(target, "text:" + utf8);
}

}  // namespace

TexturePtr renderText(const std::string& utf8, const TextStyle& style) {
    if (utf8.empty()) return nullptr;
    // Weak entries give the same texture to every label showing the same text and style; the
    // short strong queue keeps recently dropped ones for screens that rebuild their labels.
    static std::unordered_map<std::string, std::weak_ptr<Texture>> cache;
    static std::deque<TexturePtr> recent;
    constexpr size_t kRecent = 128;
    std::string key = cacheKey(utf8, style, true);
    if (auto it = cache.find(key); it != cache.end())
        if (TexturePtr t = it->second.lock()) return t;
    TexturePtr t = render(utf8, style);
    if (!t) return nullptr;
    if (cache.size() > 4 * kRecent)
        std::erase_if(cache, [](const auto& e) { return e.second.expired(); });
    cache[key] = t;
    recent.push_back(t);
    if (recent.size() > kRecent) recent.pop_front();
    return t;
}

Size measureText(const std::string& utf8, const TextStyle& style) {
    if (utf8.empty()) return {};
    // Laid out once per text and style: captions are measured every frame they change size.
    // Bounded: emptied when it holds this many.
    static std::unordered_map<std::string, Size> measured;
    constexpr size_t kMeasured = 4096;
    std::string key = cacheKey(utf8, style, false);
    if (auto it = measured.find(key); it != measured.end()) return it->second;
    TTF_Font* f = Fonts::openNamed(style.font, pixelSize(style.size));
    if (!f) return {};
    Layout lay;
    layout(utf8, style, f, lay);
    const Size size{float(lay.width), float(lay.height)};
    if (measured.size() >= kMeasured) measured.clear();
    measured.emplace(std::move(key), size);
    return size;
}

}  // namespace engine
