#include "engine/render/Placeholder.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRender.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
constexpr Size kBuiltInDefault{64, 64};
constexpr int kMaxSide = 4096;

struct Manifest {
    bool loaded = false;
    Size fallback = kBuiltInDefault;
    std::unordered_map<std::string, Size> sizes;
};

Manifest& manifest() {
    static Manifest m;
    return m;
}

bool readSize(const nlohmann::json& v, Size& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    float w = v[0].get<float>(), h = v[1].get<float>();
    if (!(w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide)) return false;
    out = Size(w, h);
    return true;
}

void ensureManifest() {
    if (!manifest().loaded) Placeholder::loadManifest(TextureCache::instance().resolve("placeholders.json"));
}

std::string fileNameOf(const std::string& name) {
    auto slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

TexturePtr paint(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto mapped = [&](Color4B c) { return SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a); };
    SDL_FillRect(s, nullptr, mapped(Placeholder::kFrameColor));
    int b = Placeholder::kBorder;
    if (w > 2 * b && h > 2 * b) {
        SDL_Rect inner{b, b, w - 2 * b, h - 2 * b};
        SDL_FillRect(s, &inner, mapped(Placeholder::kFillColor));
    }
    return std::make_shared<Texture>(s, "placeholder");
}
}  // namespace

bool Placeholder::loadManifest(const std::string& path) {
    Manifest& m = manifest();
    m = Manifest{};
    m.loaded = true;
    std::ifstream in(path);
    if (!in) {
        logOnce("placeholder-manifest:" + path, "placeholder manifest missing: " + path);
        return false;
    }
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        log("placeholder manifest unreadable: " + path);
        return false;
    }
    if (j.contains("default") && !readSize(j["default"], m.fallback)) log("placeholder manifest: bad default size");
    if (j.contains("sizes") && j["sizes"].is_object())
        for (auto& [key, value] : j["sizes"].items()) {
            Size sz;
            if (readSize(value, sz))
                m.sizes[key] = sz;
            else
                log("placeholder manifest: bad size for " + key);
        }
    return true;
}

Size Placeholder::sizeFor(const std::string& name, Size known) {
    if (known.width >= 1 && known.height >= 1) return known;
    ensureManifest();
    const Manifest& m = manifest();
    if (auto it = m.sizes.find(name); it != m.sizes.end()) return it->second;
    if (auto it = m.sizes.find(fileNameOf(name)); it != m.sizes.end()) return it->second;
    return m.fallback;
}

SpriteFramePtr Placeholder::frame(const std::string& name, Size known) {
    Size size = sizeFor(name, known);
    int w = std::clamp(int(std::lround(size.width)), 1, kMaxSide);
    int h = std::clamp(int(std::lround(size.height)), 1, kMaxSide);
    // Boxes carry no name, so they are shared by size; they only exist while art is missing.
    // Never destroyed, like the texture cache.
    static auto* boxes = new std::map<std::pair<int, int>, TexturePtr>();
    TexturePtr& tex = (*boxes)[{w, h}];
    if (!tex) tex = paint(w, h);
    auto f = SpriteFrame::create(tex, Rect(0, 0, float(w), float(h)), name);
    f->originalSize = size;
    f->placeholder = true;
    return f;
}

}  // namespace engine

namespace engine {

void Placeholder::drawName(Renderer& r, const Affine& world, Size box, const std::string& name, uint8_t opacity,
                           NameCache& cache) {
    if (opacity == 0 || name.empty()) return;
    Rect hull = world.hull(Rect(0, 0, box.width, box.height));
    Rect inner(hull.minX() + kBorder, hull.minY() + kBorder, hull.size.width - 2 * kBorder,
               hull.size.height - 2 * kBorder);
    if (inner.size.width < 1 || inner.size.height < 1) return;
    int width = std::max(8, int(inner.size.width) - 4);
    if (!cache.text || width != cache.wrap || name != cache.name) {
        TextStyle style;
        style.size = kNameSize;
        style.color = kNameColor;
        style.wrapWidth = float(width);
        style.align = 1;
        cache.text = renderText(fileNameOf(name), style);
        cache.wrap = width;
        cache.name = name;
    }
    const TexturePtr& text = cache.text;
    if (!text) return;
    // Whole points, so the name stays sharp wherever the box lands.
    float tw = float(text->width()), th = float(text->height());
    float x = std::round(hull.midX() - tw / 2), y = std::round(hull.midY() - th / 2);
    Vec2 q[4] = {{x, y}, {x + tw, y}, {x, y + th}, {x + tw, y + th}};
    r.pushClip(inner);
    r.drawTexture(*text, PixelRect{0, 0, text->width(), text->height()}, q, Color4B(255, 255, 255, opacity));
    r.popClip();
}

}  // namespace engine
