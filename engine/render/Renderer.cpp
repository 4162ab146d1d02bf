#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
constexpr float kEps = 0.01f;
constexpr double kMaxStretchScreens = 4;
// Opaque draws smaller than this share of the target are not looked for as covers: they hide
// little, and every draw before them would be checked against each.
constexpr long kCoverShare = 32;
constexpr size_t kMaxCovers = 16;
// Changed areas redrawn apart at most; more are joined.
constexpr size_t kMaxChangedAreas = 128;
// What drawing an area apart costs beyond its pixels (every draw under it made once more), in
// pixels: two areas are joined where that adds fewer.
constexpr long kAreaCost = 512;
// A stretch up to this share of the target is kept from its first draw.
constexpr long kSmallStretchShare = 16;
// What a frame's draws cost to make again, in pixels of an unblended fill (rough, from the
// software renderer's profiles): a copy reads as well as writes, as moving a kept pixel does; a
// blended exact draw reads both; one SDL scales or turns goes through its generic blitters; and
// each draw made once more.
constexpr long kCopyWeight = 2;
constexpr long kBlendWeight = 6;
constexpr long kUnclippedWeight = 12;
constexpr long kMoveWeight = 2;
constexpr long kDrawOverhead = 512;
// How far ahead two frames' draws are searched for the next equal pair.
constexpr size_t kLookAhead = 48;
// A change cut around what stays unmoved is left whole past this many pieces.
constexpr size_t kMaxPieces = 16;

// A size within this much of a whole number of pixels is that number: the float error of a
// far-scrolled list's corners must not cut a row a pixel short in one frame and not the next.
constexpr float kWholeSize = 1e-3f;
float wholeIfNear(float size) {
    const float whole = std::round(size);
    return std::fabs(size - whole) < kWholeSize ? whole : size;
}

#ifdef __EMSCRIPTEN__
// Shows RGBA pixels in the page's canvas. The image is a view on the module's memory, made
// again only when that memory has grown or the pixels moved.
EM_JS(void, hg_show_on_canvas, (const void* pixels, int w, int h), {
    var c = Module['hgCanvas'] || (Module['hgCanvas'] = {});
    var canvas = Module['canvas'];
    if (c.canvas !== canvas) {
        c.canvas = canvas;
        c.ctx = canvas.getContext('2d');
    }
    if (c.buffer !== HEAPU8.buffer || c.pixels !== pixels || c.w !== w || c.h !== h) {
        c.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h);
        c.buffer = HEAPU8.buffer;
        c.pixels = pixels;
        c.w = w;
        c.h = h;
    }
    c.ctx.putImageData(c.image, 0, 0);
});

// The frame in the canvas's byte order (R, G, B, A), always opaque as a window shows it.
void showOnCanvas(SDL_Surface* s) {
    // Every pixel is written below: nothing to clear first.
    static std::unique_ptr<uint32_t[]> rgba;
    static size_t size = 0;
    const size_t w = size_t(s->w), h = size_t(s->h);
    if (size != w * h) {
        size = w * h;
        rgba.reset(new uint32_t[size]);
    }
    for (size_t y = 0; y < h; ++y) {
        const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * size_t(s->pitch));
        uint32_t* to = rgba.get() + y * w;
        for (size_t x = 0; x < w; ++x) {
            const uint32_t p = from[x];
            to[x] = 0xff000000u | (p & 0x0000ff00u) | (p >> 16 & 0xffu) | (p & 0xffu) << 16;
        }
    }
    hg_show_on_canvas(rgba.get(), s->w, s->h);
}
#endif

// Renderers with queued draws, never destroyed: textures may go after every renderer has.
std::vector<Renderer*>& pendingRenderers() {
    static auto* list = new std::vector<Renderer*>();
    return *list;
}

SDL_Color sdlColor(Color4B c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

bool ensureVideoless() {
    // The software renderer on a surface needs no video subsystem; SDL itself still wants init.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0 && SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        log(std::string("SDL init failed: ") + SDL_GetError());
        return false;
    }
    return true;
}
}  // namespace

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
    ensureVideoless();
    std::unique_ptr<Renderer> r(new Renderer());
    r->target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!r->target_) {
        log(std::string("offscreen surface failed: ") + SDL_GetError());
        return nullptr;
    }
    r->renderer_ = SDL_CreateSoftwareRenderer(r->target_);
    if (!r->renderer_) {
        log(std::string("software renderer failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    r->view_ = View::fit(Size(float(width), float(height)));
    r->software_ = true;
    return r;
}

std::unique_ptr<Renderer> Renderer::createWindow(int width, int height, const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log(std::string("no display: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_SHOWN);
    if (!r->window_) {
        log(std::string("window failed: ") + SDL_GetError());
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    // The page draws as the headless player does, on a surface of its own that each frame is
    // shown from: the same pixels by the same paths, SDL's fast blitters for its format, and no
    // window surface in the canvas's byte order to draw on.
    r->target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (r->target_) r->renderer_ = SDL_CreateSoftwareRenderer(r->target_);
#else
    r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
#endif
    if (!r->renderer_) {
        log(std::string("renderer failed: ") + SDL_GetError());
        SDL_DestroyWindow(r->window_);
        r->window_ = nullptr;
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    r->software_ = SDL_GetRendererInfo(r->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    int ow = width, oh = height;
    SDL_GetRendererOutputSize(r->renderer_, &ow, &oh);
    r->view_ = View::fit(Size(float(ow), float(oh)));
    return r;
}

Renderer::~Renderer() {
    // Queued draws die with the target they were for.
    queue_.clear();
    auto& list = pendingRenderers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (renderer_) {
        Texture::forgetRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (target_) SDL_FreeSurface(target_);
    if (window_) SDL_DestroyWindow(window_);
}

void Renderer::textureGoing(const Texture* tex) {
    auto& list = pendingRenderers();
    for (size_t i = 0; i < list.size();) {
        Renderer* r = list[i];
        bool uses = std::any_of(r->queue_.begin(), r->queue_.end(), [tex](const Command& c) { return c.tex == tex; });
        if (uses && !r->flushing_)
            r->flush();  // leaves the list
        else
            ++i;
    }
}

void Renderer::beginFrame(Color4B clear) {
    flush();
    inFrame_ = true;
    frameBroken_ = false;
    drawCalls_ = 0;
    hiddenDraws_ = 0;
    clips_.clear();
    applyClip(nullptr);
    clearColor_ = clear;
    clearPending_ = true;
    clearSkipped_ = false;
    if (!opaqueFast_) flush();
}

PixelRect Renderer::withinClip(PixelRect r) const {
    int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    int x1 = std::min(r.x + r.w, int(view_.device.width)), y1 = std::min(r.y + r.h, int(view_.device.height));
    if (!clips_.empty()) {
        const PixelRect& c = clips_.back();
        x0 = std::max(x0, c.x);
        y0 = std::max(y0, c.y);
        x1 = std::min(x1, c.x + c.w);
        y1 = std::min(y1, c.y + c.h);
    }
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect Renderer::reachOf(float x0, float y0, float x1, float y1) const {
    // Two pixels of slack for SDL's own rounding (rotated copies round their box outwards).
    constexpr int kSlack = 2;
    int ix0 = int(std::floor(x0)) - kSlack, iy0 = int(std::floor(y0)) - kSlack;
    int ix1 = int(std::ceil(x1)) + kSlack, iy1 = int(std::ceil(y1)) + kSlack;
    return withinClip({ix0, iy0, ix1 - ix0, iy1 - iy0});
}

void Renderer::enqueue(Command& c) {
    c.clipped = !clips_.empty();
    if (c.clipped) c.clip = clips_.back();
    c.outerClip = clips_.size() > 1 ? clips_[clips_.size() - 2] : PixelRect{};
    if (!software_) {
        // Elsewhere only a cover of the whole target is sure to the pixel.
        const int w = int(view_.device.width), h = int(view_.device.height);
        if (c.cover.x != 0 || c.cover.y != 0 || c.cover.w != w || c.cover.h != h) c.cover = {};
    }
    if (queue_.empty() && !flushing_) pendingRenderers().push_back(this);
    queue_.push_back(c);
    if (!opaqueFast_) flush();
}

namespace {
[[gnu::always_inline]] inline bool empty(const PixelRect& r) { return r.w <= 0 || r.h <= 0; }

// What is left of `r` once `c` is drawn over it, when that is one rectangle; else `r` whole.
PixelRect remainder(PixelRect r, const PixelRect& c) {
    if (empty(r) || empty(c)) return r;
    const int rx1 = r.x + r.w, ry1 = r.y + r.h, cx1 = c.x + c.w, cy1 = c.y + c.h;
    if (c.x <= r.x && cx1 >= rx1) {
        if (c.y <= r.y && cy1 > r.y) {
            r.h = std::max(0, ry1 - cy1);
            r.y = std::min(cy1, ry1);
        } else if (cy1 >= ry1 && c.y < ry1) {
            r.h = c.y - r.y;
        }
    } else if (c.y <= r.y && cy1 >= ry1) {
        if (c.x <= r.x && cx1 > r.x) {
            r.w = std::max(0, rx1 - cx1);
            r.x = std::min(cx1, rx1);
        } else if (cx1 >= rx1 && c.x < rx1) {
            r.w = c.x - r.x;
        }
    }
    if (empty(r)) return {};
    return r;
}

bool same(const PixelRect& a, const PixelRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool same(const Color4B& a, const Color4B& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
[[gnu::always_inline]] inline long area(const PixelRect& r) { return empty(r) ? 0 : long(r.w) * r.h; }

[[gnu::always_inline]] inline PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// What is left of `r` outside `k`, as up to four rectangles added to `out`.
void cutAway(const PixelRect& r, const PixelRect& k, std::vector<PixelRect>& out) {
    const PixelRect i = intersection(r, k);
    if (empty(i)) {
        out.push_back(r);
        return;
    }
    const PixelRect parts[4] = {{r.x, r.y, r.w, i.y - r.y},
                                {r.x, i.y + i.h, r.w, r.y + r.h - i.y - i.h},
                                {r.x, i.y, i.x - r.x, i.h},
                                {i.x + i.w, i.y, r.x + r.w - i.x - i.w, i.h}};
    for (const PixelRect& p : parts)
        if (!empty(p)) out.push_back(p);
}

[[gnu::always_inline]] inline PixelRect hull(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool contains(const PixelRect& outer, const PixelRect& r) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w && r.y + r.h <= outer.y + outer.h;
}
}  // namespace

void Renderer::endFrame() {
    flush(true);
    inFrame_ = false;
}

void Renderer::flush(bool frameEnd) {
    if (flushing_) return;
    if (queue_.empty() && !clearPending_) {
        // Whoever draws straight through SDL next draws inside the current clip.
        applyClip(clips_.empty() ? nullptr : &clips_.back());
        return;
    }
    // Made before the frame's end (or outside a frame), these draws cannot be compared with a
    // whole frame: this frame is drawn whole and the next one too.
    const bool broken = !frameEnd || !inFrame_ || frameBroken_;
    if (!frameEnd) frameBroken_ = inFrame_;
    if (broken) keptValid_ = false;
    flushing_ = true;
    auto& list = pendingRenderers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    const size_t n = queue_.size();
    kept_.resize(n);
    covers_.clear();
    const PixelRect whole{0, 0, int(view_.device.width), int(view_.device.height)};
    const long bigCover = long(whole.w) * whole.h / kCoverShare;
    const bool skipping = opaqueFast_ && skipHidden_;
    // From the last draw back: what each draw still shows once the opaque ones after it are made.
    for (size_t i = n; i-- > 0;) {
        const Command& c = queue_[i];
        PixelRect r = c.reach;
        if (skipping)
            for (const PixelRect& cover : covers_) {
                r = remainder(r, cover);
                if (empty(r)) break;
            }
        kept_[i] = r;
        // Small covers hide little and would make this quadratic; past the limit the larger stay.
        const long area = long(c.cover.w) * c.cover.h;
        if (!opaqueFast_ || empty(c.cover) || area < bigCover) continue;
        if (covers_.size() < kMaxCovers) {
            covers_.push_back(c.cover);
            continue;
        }
        auto smallest = std::min_element(covers_.begin(), covers_.end(), [](const PixelRect& a, const PixelRect& b) {
            return long(a.w) * a.h < long(b.w) * b.h;
        });
        if (long(smallest->w) * smallest->h < area) *smallest = c.cover;
    }
    // Only what changed since the kept frame, when that frame is on the target as it was drawn.
    const bool comparing = !broken && changedOnly_ && opaqueFast_ && software_;
    if (comparing)
        for (Command& c : queue_) c.hash = hashOf(c);
    shiftApplied_ = false;
    const bool changedOnly = comparing && keptValid_ &&
                             clearPending_ && same(clearColor_, keptClear_) && findChanges();
    if (!changedOnly) {
        changes_.clear();
        changes_.push_back(whole);
    }
    if (changedOnly && shiftApplied_) moveKeptPixels(shift_);
    redrawnPixels_ = 0;
    for (const PixelRect& r : changes_) redrawnPixels_ += (unsigned long)area(r);
    bool clearing = false;
    if (clearPending_) {
        PixelRect r = whole;
        for (const PixelRect& cover : covers_) r = remainder(r, cover);
        clearPending_ = false;
        clearSkipped_ = empty(r);
        clearing = !clearSkipped_;
        if (clearing && !changedOnly) {
            applyClip(nullptr);
            SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
            SDL_RenderClear(renderer_);
        }
    }
    for (size_t i = 0; i < n; ++i)
        if (empty(kept_[i]) && !empty(queue_[i].reach)) ++hiddenDraws_;  // else outside its clip: nothing to draw
    // Only where clipping cannot move a pixel is the hidden part of a draw clipped away.
    auto clipOf = [&](const Command& c, const PixelRect& k) -> const PixelRect* {
        const bool narrowed = c.exact && software_ && !same(k, c.reach);
        return narrowed ? &k : (c.clipped ? &c.clip : nullptr);
    };
    if (!changedOnly) {
        for (size_t i = 0; i < n; ++i)
            if (!empty(kept_[i])) replay(queue_[i], clipOf(queue_[i], kept_[i]));
    } else {
        // Each area is drawn again from its clear up, so a pixel in two areas comes out the same
        // from each. Draws that must not be clipped lie wholly inside every area they touch.
        for (const PixelRect& area : changes_) {
            PixelRect left = area;
            if (clearing)
                for (const PixelRect& cover : covers_) left = remainder(left, cover);
            if (clearing && !empty(left)) {
                // SDL's clear ignores the clip: an unblended fill of the clear colour is the same.
                Command fill;
                fill.kind = Command::Kind::Fill;
                fill.blend = SDL_BLENDMODE_NONE;
                fill.color = clearColor_;
                fill.placed = area;
                if (!blendInPlace(fill, &area)) {
                    applyClip(&area);
                    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
                    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                    SDL_Rect a{area.x, area.y, area.w, area.h};
                    SDL_RenderFillRect(renderer_, &a);
                    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                }
            }
            forDrawsIn(area, [&](size_t i) {
                const Command& c = queue_[i];
                const PixelRect* clip = clipOf(c, kept_[i]);
                PixelRect part = intersection(clip ? *clip : whole, area);
                if (!empty(part)) replay(c, &part);
            });
        }
    }
    if (!broken) {
        // Kept as the target now shows them; the pointers are not used again.
        std::swap(keptDraws_, queue_);
        std::swap(keptShown_, kept_);
        std::swap(keptVertices_, vertices_);
        std::swap(keptIndices_, indices_);
        keptClear_ = clearColor_;
        keptValid_ = true;
    }
    queue_.clear();
    vertices_.clear();
    indices_.clear();
    applyClip(clips_.empty() ? nullptr : &clips_.back());
    flushing_ = false;
}

uint64_t Renderer::hashOf(const Command& c) const {
    // FNV-1a over what decides the pixels; equal draws hash equal, the rest is compared in full.
    uint64_t h = 1469598103934665603ull;
    // Eight bytes a step: a figure's vertices are most of what is hashed.
    auto mix = [&h](const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t w;
            std::memcpy(&w, b + i, 8);
            h = (h ^ w) * 1099511628211ull;
            h ^= h >> 29;
        }
        for (; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    const uint8_t flags[4] = {uint8_t(c.kind), uint8_t(c.blend), uint8_t(c.clipped), uint8_t(c.flipV)};
    mix(flags, sizeof flags);
    mix(&c.texId, sizeof c.texId);
    mix(c.src, sizeof c.src);
    mix(c.dst, sizeof c.dst);
    mix(&c.reach, sizeof c.reach);
    const uint8_t color[4] = {c.color.r, c.color.g, c.color.b, c.color.a};
    mix(color, sizeof color);
    if (c.vertexCount) mix(vertices_.data() + c.firstVertex, c.vertexCount * sizeof(SDL_Vertex));
    if (c.indexCount) mix(indices_.data() + c.firstIndex, c.indexCount * sizeof(int));
    return h;
}

bool Renderer::sameDraw(const Command& a, const Command& b) const {
    // a from this frame, b from the kept one.
    if (a.hash != b.hash || a.kind != b.kind || a.blend != b.blend || a.clipped != b.clipped || a.flipV != b.flipV ||
        a.texId != b.texId || a.degrees != b.degrees || a.quad != b.quad || a.vertexCount != b.vertexCount ||
        a.indexCount != b.indexCount || !same(a.reach, b.reach) || !same(a.color, b.color))
        return false;
    if (a.clipped && !same(a.clip, b.clip)) return false;
    if (!std::equal(a.src, a.src + 4, b.src) || std::memcmp(a.dst, b.dst, sizeof a.dst) != 0) return false;
    if (a.vertexCount &&
        std::memcmp(vertices_.data() + a.firstVertex, keptVertices_.data() + b.firstVertex,
                    a.vertexCount * sizeof(SDL_Vertex)) != 0)
        return false;
    return a.indexCount == 0 || std::equal(indices_.begin() + a.firstIndex,
                                           indices_.begin() + a.firstIndex + a.indexCount,
                                           keptIndices_.begin() + b.firstIndex);
}

void Renderer::addChange(const PixelRect& r) {
    if (empty(r)) return;
    // Areas may overlap (each is drawn again whole); two are joined where drawing them as one
    // costs no more than apart, and past the limit the two whose joining adds least.
    // One pass: an area joined may make another joinable that was passed; that costs a little
    // more drawing, never a wrong pixel.
    PixelRect joined = r;
    for (size_t i = 0; i < changes_.size();) {
        // Far apart, the hull's gap alone costs more than an area.
        const PixelRect& c = changes_[i];
        const int gapX = std::max(c.x - (joined.x + joined.w), joined.x - (c.x + c.w));
        const int gapY = std::max(c.y - (joined.y + joined.h), joined.y - (c.y + c.h));
        if (long(std::max(gapX, 0)) * std::max(joined.h, c.h) > kAreaCost ||
            long(std::max(gapY, 0)) * std::max(joined.w, c.w) > kAreaCost) {
            ++i;
            continue;
        }
        const PixelRect both = hull(c, joined);
        if (area(both) > area(changes_[i]) + area(joined) + kAreaCost) {
            ++i;
            continue;
        }
        joined = both;
        changes_[i] = changes_.back();
        changes_.pop_back();
    }
    changes_.push_back(joined);
    if (changes_.size() <= kMaxChangedAreas) return;
    size_t bi = 0, bj = 1;
    long best = 0;
    bool found = false;
    for (size_t i = 0; i < changes_.size(); ++i)
        for (size_t j = i + 1; j < changes_.size(); ++j) {
            const long added = area(hull(changes_[i], changes_[j])) - area(changes_[i]) - area(changes_[j]);
            if (!found || added < best) {
                best = added;
                bi = i;
                bj = j;
                found = true;
            }
        }
    const PixelRect both = hull(changes_[bi], changes_[bj]);
    changes_.erase(changes_.begin() + long(bj));
    changes_.erase(changes_.begin() + long(bi));
    addChange(both);
}

bool Renderer::movedDraw(const Command& a, const Command& b, const Shift& s) const {
    // Only exact draws (unscaled copies, copies of a kept stretch, fills) land on the same
    // pixels wherever they are placed; the rest are drawn again where they were and are.
    if (!a.exact || !b.exact || a.kind != b.kind || a.blend != b.blend || a.texId != b.texId ||
        a.flipV != b.flipV || a.stretchKept != b.stretchKept || a.vertexCount || b.vertexCount || !same(a.color, b.color))
        return false;
    const PixelRect &p = a.placed, &o = b.placed;
    if (p.w != o.w || p.h != o.h || p.x != o.x + s.dx || p.y != o.y + s.dy || !std::equal(a.src, a.src + 4, b.src))
        return false;
    if (!contains(s.area, a.reach) || !contains(s.area, b.reach)) return false;
    // Their clips cut the same pixels where the kept ones land: moved with them, or holding the area.
    const PixelRect whole{0, 0, int(view_.device.width), int(view_.device.height)};
    const PixelRect& ca = a.clipped ? a.clip : whole;
    const PixelRect& cb = b.clipped ? b.clip : whole;
    if (ca.w == cb.w && ca.h == cb.h && ca.x == cb.x + s.dx && ca.y == cb.y + s.dy) return true;
    return contains(ca, s.area) && contains(cb, s.area);
}

namespace {
// The rectangle holding both; an empty one adds nothing.
PixelRect join(const PixelRect& a, const PixelRect& b) {
    if (empty(a)) return b;
    if (empty(b)) return a;
    return hull(a, b);
}

PixelRect moved(PixelRect r, int dx, int dy) {
    r.x += dx;
    r.y += dy;
    return r;
}

// Where a draw over `e` whose pixels repeat along one axis over [from, to) (device pixels on that
// axis) differs from itself `step` pixels away: the run's two ends, each widened by the step.
void runEnds(const PixelRect& e, bool across, int from, int to, int step, PixelRect ends[2]) {
    const int at = across ? e.x : e.y, length = across ? e.w : e.h;
    const int a0 = at + std::min(0, step), a1 = from + std::max(0, step);
    const int b0 = to + std::min(0, step), b1 = at + length + std::max(0, step);
    ends[0] = across ? PixelRect{a0, e.y, a1 - a0, e.h} : PixelRect{e.x, a0, e.w, a1 - a0};
    ends[1] = across ? PixelRect{b0, e.y, b1 - b0, e.h} : PixelRect{e.x, b0, e.w, b1 - b0};
}
}  // namespace

const Texture::Shape* Renderer::queuedShape(size_t i) {
    if (!shapeKnown_[i]) {
        const std::optional<Texture::Shape> shape = shapeOf(queue_[i]);
        shapeHeld_[i] = shape.has_value();
        if (shape) shapes_[i] = *shape;
        shapeKnown_[i] = true;
    }
    return shapeHeld_[i] ? &shapes_[i] : nullptr;
}

bool Renderer::slid(size_t i, size_t j) {
    // The same exact draw, in the same clip, moved along one axis by less than a run of its
    // pixels that repeat along that axis: a fill, or a picture whose rows (columns) stay the same
    // over the run.
    const Command& a = queue_[i];
    const Command& b = keptDraws_[j];
    if (!a.exact || !b.exact || a.kind != b.kind || a.texId != b.texId || a.blend != b.blend || a.flipV != b.flipV ||
        a.stretchKept != b.stretchKept || a.vertexCount || b.vertexCount || a.placed.w != b.placed.w ||
        a.placed.h != b.placed.h || a.clipped != b.clipped || !same(a.color, b.color))
        return false;
    const int dx = a.placed.x - b.placed.x, dy = a.placed.y - b.placed.y;
    if ((dx != 0) == (dy != 0)) return false;
    if (!std::equal(a.src, a.src + 4, b.src) || (a.clipped && !same(a.clip, b.clip))) return false;
    if (a.kind == Command::Kind::Fill) return true;
    const Texture::Shape* shape = queuedShape(i);
    if (!shape) return false;
    return dx != 0 ? shape->evenX1 - shape->evenX0 > std::abs(dx) : shape->evenY1 - shape->evenY0 > std::abs(dy);
}

std::pair<int, int> Renderer::evenRun(const Command& c, const Texture::Shape* shape, bool across) {
    const int at = across ? c.placed.x : c.placed.y;
    if (c.kind == Command::Kind::Fill && c.exact) return {at, at + (across ? c.placed.w : c.placed.h)};
    if (shape) return {at + (across ? shape->evenX0 : shape->evenY0), at + (across ? shape->evenX1 : shape->evenY1)};
    return {0, 0};
}

void Renderer::addSlidChanges(size_t i, size_t j) {
    // Its pixels differ only at the run's two ends, each widened by the slide.
    const Command& a = queue_[i];
    const Command& b = keptDraws_[j];
    const bool across = a.placed.x != b.placed.x;
    const int step = across ? b.placed.x - a.placed.x : b.placed.y - a.placed.y;
    const auto [from, to] = evenRun(a, a.kind == Command::Kind::Fill ? nullptr : queuedShape(i), across);
    const PixelRect& e = a.placed;
    PixelRect ends[2];
    runEnds(e, across, from, to, step, ends);
    const PixelRect whole{0, 0, int(view_.device.width), int(view_.device.height)};
    const PixelRect within = a.clipped ? intersection(a.clip, whole) : whole;
    for (const PixelRect& end : ends) addChange(intersection(end, within));
}

long Renderer::matchDraws(const Shift* shift) {
    changes_.clear();
    unmatchedNew_.clear();
    unmatchedKept_.clear();
    keep_.clear();
    const size_t n = queue_.size(), m = keptDraws_.size();
    const int dx = shift ? shift->dx : 0, dy = shift ? shift->dy : 0;
    // Where the kept pixels land; elsewhere they stay as they were.
    const PixelRect landed = shift ? intersection(shift->area, moved(shift->area, dx, dy)) : PixelRect{};
    if (shift) {
        // What the move uncovers: a band along each edge it moved away from.
        const PixelRect& a = shift->area;
        if (dy != 0) addChange({a.x, dy > 0 ? a.y : a.y + a.h + dy, a.w, std::abs(dy)});
        if (dx != 0) addChange({dx > 0 ? a.x : a.x + a.w + dx, a.y, std::abs(dx), a.h});
    }
    // Drawn where they are, draws that slid along a run of repeating pixels are matched too.
    if (!shift) {
        shapeKnown_.assign(n, 0);
        shapeHeld_.assign(n, 0);
        shapes_.resize(n);
    }
    auto matches = [&](size_t i, size_t j) {
        return sameDraw(queue_[i], keptDraws_[j]) || (shift ? movedDraw(queue_[i], keptDraws_[j], *shift) : slid(i, j));
    };
    // Per draw of this frame: its twin in the kept frame, and whether it stayed where it was.
    constexpr size_t kNone = size_t(-1);
    twin_.assign(n, kNone);
    stayed_.assign(n, false);
    auto matched = [&](size_t i, size_t j) {
        twin_[i] = j;
        stayed_[i] = sameDraw(queue_[i], keptDraws_[j]);
        if (!shift && !stayed_[i]) addSlidChanges(i, j);
    };
    auto gone = [&](size_t j) {
        unmatchedKept_.push_back(j);
        addChange(keptShown_[j]);
        if (shift) addChange(intersection(moved(keptShown_[j], dx, dy), landed));
    };
    auto added = [&](size_t i) {
        unmatchedNew_.push_back(i);
        addChange(kept_[i]);
    };
    // Draws matched in order leave the pixels they show as they were when every draw showing
    // there is matched; the rest are changes. What a draw shows is what later opaque draws
    // leave of it.
    size_t i = 0, j = 0;
    while (i < n && j < m) {
        if (matches(i, j)) {
            matched(i++, j++);
            continue;
        }
        // The nearer of: draws gone before the next one of this frame, or new ones before the
        // next kept one.
        size_t k = j + 1, l = i + 1;
        const size_t kEnd = std::min(m, j + kLookAhead), lEnd = std::min(n, i + kLookAhead);
        while (k < kEnd && !matches(i, k)) ++k;
        while (l < lEnd && !matches(l, j)) ++l;
        if (k < kEnd && (l >= lEnd || k - j <= l - i)) {
            for (; j < k; ++j) gone(j);
        } else if (l < lEnd) {
            for (; i < l; ++i) added(i);
        } else {
            added(i++);
            gone(j++);
        }
    }
    for (; i < n; ++i) added(i);
    for (; j < m; ++j) gone(j);
    if (shift) addMovedChanges(landed);
    // A draw that must not be clipped and touches an area is drawn whole: the area grows to hold it.
    for (bool grown = true; grown;) {
        grown = false;
        for (size_t d = 0; d < n; ++d) {
            const Command& c = queue_[d];
            if (c.exact || empty(kept_[d])) continue;
            for (size_t a = 0; a < changes_.size(); ++a) {
                const PixelRect& area = changes_[a];
                if (empty(intersection(kept_[d], area)) || contains(area, c.reach)) continue;
                PixelRect bigger = hull(area, c.reach);
                changes_.erase(changes_.begin() + long(a));
                addChange(bigger);
                grown = true;
                break;
            }
        }
    }
    long changed = 0;
    for (const PixelRect& r : changes_) changed += area(r);
    return changed;
}

std::optional<Texture::Shape> Renderer::shapeOf(const Command& c) {
    if (c.kind != Command::Kind::Copy || !c.exact || !c.tex || c.flipV || c.vertexCount) return std::nullopt;
    if (c.stretchKept)
        return c.tex->stretchedShape(renderer_, c.src[0], c.src[1], c.src[2], c.src[3], c.placed.w, c.placed.h);
    if (c.placed.w != c.src[2] || c.placed.h != c.src[3]) return std::nullopt;  // stretched across the edge
    return c.tex->shapeOf(c.src[0], c.src[1], c.src[2], c.src[3]);
}

PixelRect Renderer::opaquePart(const Command& c, const Texture::Shape* shape) const {
    if (!empty(c.cover)) return c.cover;
    // A blended picture's opaque pixels come out as they are, whatever lies below, when the
    // renderer blends it itself untinted and unfaded.
    const Color4B& k = c.color;
    if (!shape || shape->opaqueW <= 0 || c.blend != SDL_BLENDMODE_BLEND || k.r != 255 || k.g != 255 || k.b != 255 ||
        k.a != 255 || !blendsInPlace())
        return {};
    // A few opaque pixels (a text's strokes) keep too little to be worth a place in the list.
    if (long(shape->opaqueW) * shape->opaqueH * 4 < long(c.placed.w) * c.placed.h) return {};
    return intersection({c.placed.x + shape->opaqueX, c.placed.y + shape->opaqueY, shape->opaqueW, shape->opaqueH}, c.reach);
}

void Renderer::addMovedChanges(const PixelRect& landed) {
    // The kept pixels move inside `landed` but for those under opaque draws that stayed (the
    // HUD's boxes) where nothing that moved is drawn over them: those keep what they show.
    constexpr size_t kNone = size_t(-1);
    const int dx = shift_.dx, dy = shift_.dy;
    const long bigCover = long(view_.device.width) * long(view_.device.height) / kCoverShare;
    movingCovers_.clear();
    movingShown_.clear();
    stillChanges_.clear();
    keep_.clear();
    for (size_t d = queue_.size(); d-- > 0;) {
        const size_t twin = twin_[d];
        if (twin == kNone) continue;
        const Command& c = queue_[d];
        if (!stayed_[d]) {
            // Where it shows in either frame, over what is drawn before it.
            if (!empty(kept_[d])) movingShown_.push_back(kept_[d]);
            if (!empty(keptShown_[twin])) movingShown_.push_back(keptShown_[twin]);
            if (!empty(c.cover) && movingCovers_.size() < kMaxCovers && area(c.cover) >= bigCover)
                movingCovers_.push_back(c.cover);
            continue;
        }
        const std::optional<Texture::Shape> read = empty(kept_[d]) ? std::nullopt : shapeOf(c);
        const Texture::Shape* shape = read ? &*read : nullptr;
        if (keep_.size() < kMaxKept) {
            const PixelRect shown = intersection(opaquePart(c, shape), kept_[d]);
            if (!empty(shown) && std::none_of(movingShown_.begin(), movingShown_.end(),
                                              [&](const PixelRect& r) { return !empty(intersection(r, shown)); }))
                keep_.push_back(shown);
        }
        // A draw that stayed is drawn again where it is and where the move took its kept
        // pixels, but for what opaque draws that moved hide of it.
        const PixelRect r = intersection(join(kept_[d], moved(keptShown_[twin], dx, dy)), landed);
        if (empty(r)) continue;
        // Where its pixels repeat along the move, a kept pixel moved over them lands under the same
        // one it left: only the ends of that run, widened by the move, change.
        const bool across = dx != 0 && dy == 0, down = dx == 0 && dy != 0;
        auto [from, to] = evenRun(c, shape, across);
        const int at = across ? c.reach.x : c.reach.y, length = across ? c.reach.w : c.reach.h;
        from = std::max(from, at);
        to = std::min(to, at + length);
        const int step = across ? dx : dy;
        pieces_.clear();
        if ((across || down) && to - from > std::abs(step)) {
            PixelRect ends[2];
            runEnds(c.reach, across, from, to, step, ends);
            for (const PixelRect& end : ends) pieces_.push_back(intersection(end, r));
        } else {
            pieces_.push_back(r);
        }
        for (PixelRect p : pieces_) {
            for (const PixelRect& cover : movingCovers_) p = remainder(p, cover);
            if (!empty(p)) stillChanges_.push_back(p);
        }
    }
    // What stays unmoved shows there as it did.
    for (const PixelRect& r : stillChanges_) {
        pieces_.assign(1, r);
        for (const PixelRect& k : keep_) {
            if (pieces_.size() > kMaxPieces) break;  // the rest drawn again: more than needed, never less
            if (std::none_of(pieces_.begin(), pieces_.end(), [&](const PixelRect& p) { return !empty(intersection(p, k)); }))
                continue;
            cut_.clear();
            for (const PixelRect& p : pieces_) cutAway(p, k, cut_);
            std::swap(pieces_, cut_);
        }
        for (const PixelRect& p : pieces_) addChange(p);
    }
}

bool Renderer::findShift(Shift& shift) const {
    // The move that most of this frame's largest unmatched draws share with their kept twins
    // (for each, the nearest unmatched kept draw in the order that it may be moved from). One draw
    // alone misleads where a row has just come into view: it has no twin, or one that is not its own.
    constexpr size_t kCandidates = 16;
    std::vector<size_t>& order = shiftScratch_;
    order.clear();
    for (size_t i : unmatchedNew_) {
        const Command& c = queue_[i];
        if (c.exact && c.vertexCount == 0) order.push_back(i);
    }
    if (order.empty()) return false;
    const auto larger = [this](size_t a, size_t b) { return area(queue_[a].reach) > area(queue_[b].reach); };
    if (order.size() > kCandidates) {
        std::partial_sort(order.begin(), order.begin() + long(kCandidates), order.end(), larger);
        order.resize(kCandidates);
    } else {
        std::sort(order.begin(), order.end(), larger);
    }
    const PixelRect whole{0, 0, int(view_.device.width), int(view_.device.height)};
    struct Vote {
        Shift shift;
        long weight = 0;
        size_t first = 0;  // the largest draw that voted for it, to break ties as before
    };
    std::vector<Vote> votes;
    for (size_t rank = 0; rank < order.size(); ++rank) {
        const size_t at = order[rank];
        const Command& c = queue_[at];
        const Command* from = nullptr;
        size_t fromAt = 0;
        bool clipMoved = false;
        for (size_t j : unmatchedKept_) {
            const Command& k = keptDraws_[j];
            if (!k.exact || k.texId != c.texId || k.kind != c.kind || k.placed.w != c.placed.w ||
                k.placed.h != c.placed.h || !std::equal(k.src, k.src + 4, c.src) || k.clipped != c.clipped)
                continue;
            // A clip of its own that moved with it (a name boxed in its list cell) tells how the
            // list moved inside its clip; one on its own (a name on a picture flying by) does not.
            const bool moves = k.clipped && !same(k.clip, c.clip);
            if (moves && (empty(c.outerClip) || !same(k.outerClip, c.outerClip) ||
                          !same(moved(k.clip, c.placed.x - k.placed.x, c.placed.y - k.placed.y), c.clip)))
                continue;
            const size_t apart = j > at ? j - at : at - j;
            const size_t fromApart = fromAt > at ? fromAt - at : at - fromAt;
            if (!from || apart < fromApart) {
                from = &k;
                fromAt = j;
                clipMoved = moves;
            }
        }
        if (!from) continue;
        Shift s;
        s.dx = c.placed.x - from->placed.x;
        s.dy = c.placed.y - from->placed.y;
        // The layer moves inside the clip it is drawn in (a list), or over the whole target.
        s.area = c.clipped ? intersection(clipMoved ? c.outerClip : c.clip, whole) : whole;
        if ((s.dx == 0 && s.dy == 0) || std::abs(s.dx) >= s.area.w || std::abs(s.dy) >= s.area.h) continue;
        auto v = std::find_if(votes.begin(), votes.end(), [&](const Vote& o) {
            return o.shift.dx == s.dx && o.shift.dy == s.dy && same(o.shift.area, s.area);
        });
        if (v == votes.end()) v = votes.insert(votes.end(), Vote{s, 0, rank});
        v->weight += area(c.reach);
    }
    if (votes.empty()) return false;
    const Vote* best = &votes.front();
    for (const Vote& v : votes)
        if (v.weight > best->weight || (v.weight == best->weight && v.first < best->first)) best = &v;
    shift = best->shift;
    return true;
}

bool Renderer::findChanges() {
    shiftApplied_ = false;
    indexDraws();
    const PixelRect wholeRect{0, 0, int(view_.device.width), int(view_.device.height)};
    const long whole = area(wholeRect);
    long changed = matchDraws(nullptr);
    // A small change is drawn again where it is.
    if (changed * 32 < whole) return true;
    // A large one (a layer moved as a whole, perhaps) takes the cheapest of: drawing the changed
    // areas, moving the kept pixels and drawing what the move leaves, and drawing the frame whole.
    const long wholeCost = drawCost(&wholeRect, 1);
    long best = wholeCost;
    bool inPlace = false;
    if (changed * 2 < whole) {
        const long c = drawCost(changes_.data(), changes_.size());
        inPlace = c < best;
        if (inPlace) best = c;
    }
    Shift shift;
    if (shifting_ && targetSurface() && findShift(shift)) {
        std::vector<PixelRect> unshifted;
        std::swap(unshifted, changes_);
        shift_ = shift;
        const long shifted = matchDraws(&shift);
        if (shifted * 2 < whole) {
            // Moving a pixel costs about what copying it does; those drawn again are not moved.
            const PixelRect landed = intersection(shift.area, moved(shift.area, shift.dx, shift.dy));
            long moving = area(landed);
            for (const PixelRect& r : changes_) moving -= area(intersection(r, landed));
            const long c = drawCost(changes_.data(), changes_.size()) + std::max(moving, 0L) * kMoveWeight;
            if (c < best) {
                shiftApplied_ = true;
                return true;
            }
        }
        std::swap(unshifted, changes_);
    }
    return inPlace;
}

void Renderer::indexDraws() {
    const int w = int(view_.device.width), h = int(view_.device.height);
    cellsX_ = (w + kCell - 1) / kCell;
    cellsY_ = (h + kCell - 1) / kCell;
    const size_t n = queue_.size();
    cellWords_ = (n + 63) / 64;
    cellDraws_.assign(size_t(cellsX_) * size_t(cellsY_) * cellWords_, 0);
    for (size_t i = 0; i < n; ++i) {
        const PixelRect k = intersection(kept_[i], {0, 0, w, h});
        if (empty(k)) continue;
        for (int cy = k.y / kCell; cy <= (k.y + k.h - 1) / kCell; ++cy)
            for (int cx = k.x / kCell; cx <= (k.x + k.w - 1) / kCell; ++cx)
                cellDraws_[(size_t(cy) * size_t(cellsX_) + size_t(cx)) * cellWords_ + i / 64] |= uint64_t(1) << (i % 64);
    }
}

template <class F>
void Renderer::forDrawsIn(const PixelRect& r, F&& f) const {
    // The draws whose cells the area touches, in their order, then tested one by one.
    const PixelRect a = intersection(r, {0, 0, int(view_.device.width), int(view_.device.height)});
    if (empty(a) || cellWords_ == 0) return;
    cellScratch_.assign(cellWords_, 0);
    for (int cy = a.y / kCell; cy <= (a.y + a.h - 1) / kCell; ++cy)
        for (int cx = a.x / kCell; cx <= (a.x + a.w - 1) / kCell; ++cx) {
            const uint64_t* cell = &cellDraws_[(size_t(cy) * size_t(cellsX_) + size_t(cx)) * cellWords_];
            for (size_t wd = 0; wd < cellWords_; ++wd) cellScratch_[wd] |= cell[wd];
        }
    for (size_t wd = 0; wd < cellWords_; ++wd)
        for (uint64_t bits = cellScratch_[wd]; bits; bits &= bits - 1) {
            const size_t i = wd * 64 + size_t(__builtin_ctzll(bits));
            if (!empty(intersection(kept_[i], a))) f(i);
        }
}

long Renderer::drawCost(const PixelRect* areas, size_t count) const {
    // Every draw showing in an area is made there again; one that must not be clipped, whole.
    long total = 0;
    for (size_t a = 0; a < count; ++a)
        forDrawsIn(areas[a], [&](size_t i) {
            const Command& c = queue_[i];
            const long weight = c.blend != SDL_BLENDMODE_NONE ? (c.exact ? kBlendWeight : kUnclippedWeight)
                                : c.kind == Command::Kind::Fill ? 1
                                                               : kCopyWeight;
            total += kDrawOverhead + (c.exact ? area(intersection(kept_[i], areas[a])) : area(c.reach)) * weight;
        });
    return total;
}

SDL_Surface* Renderer::targetSurface() const {
    if (target_) return target_;
    if (!software_ || !window_) return nullptr;
    // The software renderer of a window draws into the window's surface.
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s || s->w != int(view_.device.width) || s->h != int(view_.device.height)) return nullptr;
    return s;
}

void Renderer::moveKeptPixels(const Shift& shift) {
    SDL_Surface* s = targetSurface();
    if (!s) return;
    SDL_RenderFlush(renderer_);
    const PixelRect to = intersection(shift.area, moved(shift.area, shift.dx, shift.dy));
    if (empty(to)) return;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
    // Pixels drawn again or kept where they are need not move.
    std::vector<PixelRect>& skip = skipped_;
    skip.clear();
    for (const PixelRect& r : changes_) skip.push_back(intersection(r, to));
    for (const PixelRect& k : keep_) skip.push_back(intersection(k, to));
    std::erase_if(skip, [](const PixelRect& r) { return empty(r); });
    const int bpp = s->format->BytesPerPixel;
    auto* pixels = static_cast<unsigned char*>(s->pixels);
    // Bands of rows with the same skipped rectangles, swept from the top: each band's spans to
    // move are what its skipped rectangles leave of the row.
    std::vector<int>& ys = bandEdges_;
    ys.assign({to.y, to.y + to.h});
    for (const PixelRect& k : skip) {
        ys.push_back(k.y);
        ys.push_back(k.y + k.h);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::sort(skip.begin(), skip.end(), [](const PixelRect& a, const PixelRect& b) { return a.y < b.y; });
    std::vector<std::pair<int, int>>& spans = spans_;
    std::vector<std::pair<int, int>>& active = activeSpans_;
    bands_.clear();
    spans.clear();
    size_t next = 0;
    std::vector<PixelRect>& live = liveSkips_;
    live.clear();
    for (size_t b = 0; b + 1 < ys.size(); ++b) {
        const int y0 = ys[b], y1 = ys[b + 1];
        if (y0 < to.y || y1 > to.y + to.h) continue;
        std::erase_if(live, [y0](const PixelRect& k) { return k.y + k.h <= y0; });
        for (; next < skip.size() && skip[next].y <= y0; ++next)
            if (skip[next].y + skip[next].h > y0) live.push_back(skip[next]);
        active.clear();
        for (const PixelRect& k : live) active.push_back({k.x, k.x + k.w});
        std::sort(active.begin(), active.end());
        const size_t first = spans.size();
        int x = to.x;
        for (auto [a, e] : active) {
            if (a > x) spans.push_back({x, a});
            x = std::max(x, e);
        }
        if (x < to.x + to.w) spans.push_back({x, to.x + to.w});
        // Within a row, the spans in the order that never reads pixels already overwritten.
        if (shift.dx > 0) std::reverse(spans.begin() + long(first), spans.end());
        bands_.push_back({y0, y1, first, spans.size()});
    }
    // Rows in the order that never reads one already overwritten.
    auto moveBand = [&](const Band& band) {
        for (int r = 0; r < band.y1 - band.y0; ++r) {
            const int y = shift.dy > 0 ? band.y1 - 1 - r : band.y0 + r;
            unsigned char* row = pixels + long(y) * s->pitch;
            const unsigned char* from = pixels + long(y - shift.dy) * s->pitch;
            for (size_t i = band.first; i < band.last; ++i) {
                auto [a, e] = spans[i];
                std::memmove(row + long(a) * bpp, from + long(a - shift.dx) * bpp, size_t(e - a) * size_t(bpp));
            }
        }
    };
    if (shift.dy > 0)
        for (size_t b = bands_.size(); b-- > 0;) moveBand(bands_[b]);
    else
        for (const Band& band : bands_) moveBand(band);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

void Renderer::applyClip(const PixelRect* p) {
    if (!p) {
        if (clipApplied_) SDL_RenderSetClipRect(renderer_, nullptr);
        clipApplied_ = false;
        return;
    }
    if (clipApplied_ && same(*p, appliedClip_)) return;
    clipApplied_ = true;
    appliedClip_ = *p;
    // An empty clip must clip everything; SDL takes a zero-size rect as "no clip".
    SDL_Rect r{p->x, p->y, std::max(p->w, 1), std::max(p->h, 1)};
    if (p->w <= 0 || p->h <= 0) r = SDL_Rect{-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

namespace {
// x / 255 for x up to 255 * 255, exactly (in 16-bit lanes too: nothing passes 65535).
inline uint32_t by255(uint32_t x) {
    x += 1;
    return (x + (x >> 8)) >> 8;
}
#if defined(__SSE2__)
inline __m128i by255(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(1));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Two ARGB pixels widened to 16-bit lanes: the source faded by `fade`, premultiplied, over the
// target, as SDL's blitter does it (a fully opaque pixel premultiplies to itself).
inline __m128i fadeOver(__m128i src, __m128i dst, __m128i fade, __m128i alphaLanes) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i a = by255(_mm_mullo_epi16(alpha, fade));
    __m128i premul = by255(_mm_mullo_epi16(src, a));
    premul = _mm_or_si128(_mm_andnot_si128(alphaLanes, premul), _mm_and_si128(alphaLanes, a));
    const __m128i left = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(premul, by255(_mm_mullo_epi16(left, dst)));
}
#endif

inline uint32_t fadeOver(uint32_t s, uint32_t t, uint32_t fade) {
    const uint32_t a = by255((s >> 24) * fade);
    const uint32_t r = by255(((s >> 16) & 0xFF) * a), g = by255(((s >> 8) & 0xFF) * a), b = by255((s & 0xFF) * a);
    const uint32_t left = 255 - a;
    return (a + by255(left * (t >> 24))) << 24 | (r + by255(left * ((t >> 16) & 0xFF))) << 16 |
           (g + by255(left * ((t >> 8) & 0xFF))) << 8 | (b + by255(left * (t & 0xFF)));
}

// SDL's blitter for a picture with its own alpha, unmodulated, works in 8-bit steps: each
// channel is (source * a >> 8) + (target * (255 - a) >> 8), the alpha channel as if the source's
// were 255; fully clear pixels leave the target and fully opaque ones replace it.
inline uint32_t alphaOver(uint32_t s, uint32_t t) {
    const uint32_t a = s >> 24;
    if (a == 255) return s;
    if (a == 0) return t;
    const uint32_t left = 255 - a;
    auto mix = [&](uint32_t sc, uint32_t tc) { return ((sc * a) >> 8) + ((tc * left) >> 8); };
    return mix(255, t >> 24) << 24 | mix((s >> 16) & 0xFF, (t >> 16) & 0xFF) << 16 |
           mix((s >> 8) & 0xFF, (t >> 8) & 0xFF) << 8 | mix(s & 0xFF, t & 0xFF);
}

#if defined(__SSE2__)
inline __m128i alphaOver(__m128i src, __m128i dst, __m128i alphaLanes) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i full = _mm_set1_epi16(255);
    const __m128i s = _mm_or_si128(_mm_andnot_si128(alphaLanes, src), _mm_and_si128(alphaLanes, full));
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, a), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(dst, _mm_sub_epi16(full, a)), 8));
}

// Four pixels: the clear and opaque ones taken as SDL takes them.
inline __m128i alphaOver4(__m128i s4, __m128i t4, __m128i alphaLanes) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = alphaOver(_mm_unpacklo_epi8(s4, zero), _mm_unpacklo_epi8(t4, zero), alphaLanes);
    const __m128i high = alphaOver(_mm_unpackhi_epi8(s4, zero), _mm_unpackhi_epi8(t4, zero), alphaLanes);
    __m128i out = _mm_packus_epi16(low, high);
    const __m128i alpha = _mm_srli_epi32(s4, 24);
    const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    out = _mm_or_si128(_mm_andnot_si128(opaque, out), _mm_and_si128(opaque, s4));
    return _mm_or_si128(_mm_andnot_si128(clear, out), _mm_and_si128(clear, t4));
}
#endif

enum class Blend { Faded, OwnAlpha, Fill };

// One row: a picture's pixels (or the fill's colour) over the target's.
template <Blend kMode>
void blendRow(const uint32_t* src, uint32_t* dst, int w, uint32_t fade, uint32_t color) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i fades = _mm_set1_epi16(short(fade)), zero = _mm_setzero_si128();
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i alphas = _mm_set1_epi32(int(0xFF000000u));
    // Four pixels, or the last one to three of the row through a copy.
    auto four = [&](const uint32_t* from, uint32_t* to) {
        const __m128i s4 = kMode == Blend::Fill ? _mm_set1_epi32(int(color))
                                                : _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        if constexpr (kMode != Blend::Fill) {
            // Clear pixels leave the target as it is (both blitters agree), unread.
            const __m128i a = _mm_and_si128(s4, alphas);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) return;
            // Opaque pixels unfaded come out as they are in both blitters' arithmetic.
            if ((kMode == Blend::OwnAlpha || fade == 255) && _mm_movemask_epi8(_mm_cmpeq_epi32(a, alphas)) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to), s4);
                return;
            }
        }
        const __m128i t4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to));
        __m128i out;
        if constexpr (kMode == Blend::OwnAlpha) {
            out = alphaOver4(s4, t4, alphaLanes);
        } else {
            const __m128i low = fadeOver(_mm_unpacklo_epi8(s4, zero), _mm_unpacklo_epi8(t4, zero), fades, alphaLanes);
            const __m128i high = fadeOver(_mm_unpackhi_epi8(s4, zero), _mm_unpackhi_epi8(t4, zero), fades, alphaLanes);
            out = _mm_packus_epi16(low, high);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), out);
    };
    for (; x + 4 <= w; x += 4) four(kMode == Blend::Fill ? nullptr : src + x, dst + x);
    if (x < w) {
        // Clear source pixels past the row's end leave the copy of the target as it was.
        const size_t left = size_t(w - x) * sizeof(uint32_t);
        alignas(16) uint32_t from[4] = {0, 0, 0, 0}, to[4] = {0, 0, 0, 0};
        if (kMode != Blend::Fill) std::memcpy(from, src + x, left);
        std::memcpy(to, dst + x, left);
        four(from, to);
        std::memcpy(dst + x, to, left);
    }
#else
    for (; x < w; ++x) {
        const uint32_t s = kMode == Blend::Fill ? color : src[x];
        dst[x] = kMode == Blend::OwnAlpha ? alphaOver(s, dst[x]) : fadeOver(s, dst[x], fade);
    }
#endif
}
}  // namespace

bool Renderer::blendsInPlace() const {
    SDL_Surface* to = targetSurface();
    return to && to->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(to);
}

bool Renderer::blendInPlace(const Command& c, const PixelRect* clip) {
    // SDL's software renderer blends through generic blitters and fills; these are the same
    // arithmetic, four pixels at a time: a faded picture, a picture with its own alpha, and a
    // translucent fill.
    const Color4B& k = c.color;
    if (c.kind == Command::Kind::Fill && c.blend == SDL_BLENDMODE_NONE) {
        // SDL fills with stores that pass the cache by, so what is drawn over the fill next reads
        // it back from memory: an area redrawn over a filled ground cost several whole fills.
        // Plain stores of the same value keep it in the cache.
        SDL_Surface* to = software_ && opaqueFast_ ? targetSurface() : nullptr;
        if (!to || to->format->BytesPerPixel != 4 || SDL_MUSTLOCK(to)) return false;
        PixelRect d = intersection(c.placed, {0, 0, to->w, to->h});
        if (clip) d = intersection(d, *clip);
        if (empty(d)) return true;
        SDL_RenderFlush(renderer_);
        const uint32_t value = SDL_MapRGBA(to->format, k.r, k.g, k.b, k.a);
        for (int y = 0; y < d.h; ++y)
            std::fill_n(reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(to->pixels) + long(d.y + y) * to->pitch) + d.x,
                        d.w, value);
        return true;
    }
    if (c.kind == Command::Kind::Copy && c.blend == SDL_BLENDMODE_NONE && c.exact && !c.flipV && c.tex && k.r == 255 &&
        k.g == 255 && k.b == 255 && k.a == 255 && (c.stretchKept || (c.placed.w == c.src[2] && c.placed.h == c.src[3]))) {
        // An opaque picture unscaled (or its kept stretch) and unmodulated: SDL copies its rows as
        // they are, through a queue and a blit set up for each draw.
        SDL_Surface* from = c.stretchKept ? c.tex->stretchedPixels(renderer_, c.src[0], c.src[1], c.src[2], c.src[3],
                                                                   c.placed.w, c.placed.h, true)
                                          : c.tex->surface();
        SDL_Surface* to = software_ && opaqueFast_ ? targetSurface() : nullptr;
        if (!from || !to || from->format->format != to->format->format || to->format->BytesPerPixel != 4 ||
            SDL_MUSTLOCK(from) || SDL_MUSTLOCK(to))
            return false;
        PixelRect d = intersection(c.placed, {0, 0, to->w, to->h});
        if (clip) d = intersection(d, *clip);
        if (empty(d)) return true;
        const int sx = (c.stretchKept ? 0 : c.src[0]) + d.x - c.placed.x;
        const int sy = (c.stretchKept ? 0 : c.src[1]) + d.y - c.placed.y;
        if (sx < 0 || sy < 0 || sx + d.w > from->w || sy + d.h > from->h) return false;
        SDL_RenderFlush(renderer_);
        for (int y = 0; y < d.h; ++y)
            std::memcpy(static_cast<unsigned char*>(to->pixels) + long(d.y + y) * to->pitch + long(d.x) * 4,
                        static_cast<const unsigned char*>(from->pixels) + long(sy + y) * from->pitch + long(sx) * 4,
                        size_t(d.w) * 4);
        return true;
    }
    if (!software_ || !opaqueFast_ || c.blend != SDL_BLENDMODE_BLEND || !c.exact || c.flipV) return false;
    const bool fill = c.kind == Command::Kind::Fill;
    if (fill) {
        // Only where the software renderer's rounding of the rectangle is plainly its own.
        for (float v : c.dst)
            if (v != std::floor(v) || v < 0) return false;
    } else if (c.kind != Command::Kind::Copy || !c.tex || k.r != 255 || k.g != 255 || k.b != 255 ||
               (!c.stretchKept && (c.placed.w != c.src[2] || c.placed.h != c.src[3]))) {
        return false;
    }
    // A kept stretch is made again if it was let go since it was queued.
    SDL_Surface* from = fill ? nullptr
                        : c.stretchKept ? c.tex->stretchedPixels(renderer_, c.src[0], c.src[1], c.src[2], c.src[3],
                                                                 c.placed.w, c.placed.h, true)
                                        : c.tex->surface();
    SDL_Surface* to = targetSurface();
    if ((!fill && (!from || from->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(from))) || !to ||
        to->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(to))
        return false;
    PixelRect d = intersection(c.placed, {0, 0, to->w, to->h});
    if (clip) d = intersection(d, *clip);
    if (empty(d)) return true;
    // The part of the picture it comes from, inside the picture.
    const int sx = fill ? 0 : (c.stretchKept ? 0 : c.src[0]) + d.x - c.placed.x;
    const int sy = fill ? 0 : (c.stretchKept ? 0 : c.src[1]) + d.y - c.placed.y;
    if (!fill && (sx < 0 || sy < 0 || sx + d.w > from->w || sy + d.h > from->h)) return false;
    SDL_RenderFlush(renderer_);
    const uint32_t fade = fill ? 255 : k.a;
    const uint32_t color = uint32_t(k.a) << 24 | uint32_t(k.r) << 16 | uint32_t(k.g) << 8 | k.b;
    // Unscaled and unfaded, SDL blends with its own-alpha blitter; otherwise with its generic one.
    const bool ownAlpha = !fill && !c.stretchKept && fade == 255;
    for (int y = 0; y < d.h; ++y) {
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(to->pixels) + long(d.y + y) * to->pitch) + d.x;
        if (fill) {
            blendRow<Blend::Fill>(nullptr, dst, d.w, fade, color);
            continue;
        }
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(from->pixels) +
                                                            long(sy + y) * from->pitch) + sx;
        if (ownAlpha) blendRow<Blend::OwnAlpha>(src, dst, d.w, fade, color);
        else blendRow<Blend::Faded>(src, dst, d.w, fade, color);
    }
    return true;
}

void Renderer::replay(const Command& c, const PixelRect* clip) {
    if (blendInPlace(c, clip)) return;
    applyClip(clip);
    const Color4B& k = c.color;
    switch (c.kind) {
        case Command::Kind::Copy: {
            SDL_Texture* t = c.sdlTex;
            SDL_SetTextureBlendMode(t, SDL_BlendMode(c.blend));
            SDL_SetTextureColorMod(t, k.r, k.g, k.b);
            SDL_SetTextureAlphaMod(t, k.a);
            SDL_Rect s{c.src[0], c.src[1], c.src[2], c.src[3]};
            SDL_FRect d{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
            const bool cut = c.clipped && c.tex->opaque() && k.a == 255 &&
                             !contains(c.clip, {int(d.x), int(d.y), int(d.w), int(d.h)});
            if (!c.flipV && int(c.degrees / 360) == c.degrees / 360 &&
                copyStretched(*c.tex, t, s, d, c.blend != SDL_BLENDMODE_NONE, k, c.stretchKept, cut))
                return;
            SDL_RenderCopyExF(renderer_, t, &s, &d, c.degrees, nullptr, c.flipV ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
            return;
        }
        case Command::Kind::Geometry: {
            static constexpr int kQuad[6] = {0, 1, 2, 2, 1, 3};
            if (c.sdlTex) {
                SDL_SetTextureBlendMode(c.sdlTex, SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(c.sdlTex, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.sdlTex, 255);
            }
            const int* indices = c.quad ? kQuad : (c.indexCount ? indices_.data() + c.firstIndex : nullptr);
            const int count = c.quad ? 6 : int(c.indexCount);
            // Untextured triangles blend by the draw mode: opaque ones need none.
            const bool unblended = !c.sdlTex && c.blend == SDL_BLENDMODE_NONE;
            if (unblended) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(renderer_, c.sdlTex, vertices_.data() + c.firstVertex, int(c.vertexCount), indices, count);
            if (unblended) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            return;
        }
        case Command::Kind::Fill: {
            SDL_FRect r{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
            SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
            const bool unblended = c.blend == SDL_BLENDMODE_NONE;
            if (unblended) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRectF(renderer_, &r);
            if (unblended) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            return;
        }
    }
}

bool Renderer::outOfView(const Rect& world) const {
    if (!culling_) return false;
    Vec2 a = view_.toDevice(world.origin), b = view_.toDevice(Vec2(world.maxX(), world.maxY()));
    float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    float cx0 = 0, cy0 = 0, cx1 = view_.device.width, cy1 = view_.device.height;
    if (!clips_.empty()) {
        const PixelRect& c = clips_.back();
        cx0 = float(c.x);
        cy0 = float(c.y);
        cx1 = float(c.x + c.w);
        cy1 = float(c.y + c.h);
        if (c.w <= 0 || c.h <= 0) return true;
    }
    // A pixel of slack: rounding never drops an edge that would have touched a pixel.
    constexpr float kSlack = 1;
    return x1 < cx0 - kSlack || x0 > cx1 + kSlack || y1 < cy0 - kSlack || y0 > cy1 + kSlack;
}

Affine Renderer::onWholePixels(const Affine& world) const {
    if (world.b != 0 || world.c != 0 || view_.scale <= 0) return world;
    // A quarter pixel past the whole one: what lies a whole or a half point from the origin is
    // then rounded (and cut down to a whole pixel) the same way wherever the origin is, despite
    // the float error of a far-scrolled content.
    constexpr float kPast = 0.25f;
    const Vec2 at = view_.toDevice({world.tx, world.ty});
    Affine snapped = world;
    snapped.tx += (std::round(at.x - kPast) + kPast - at.x) / view_.scale;
    snapped.ty -= (std::round(at.y - kPast) + kPast - at.y) / view_.scale;
    return snapped;
}

void Renderer::present() {
    flush();
#ifdef __EMSCRIPTEN__
    if (window_ && target_) {
        SDL_RenderFlush(renderer_);
        showOnCanvas(target_);
        return;
    }
#endif
    if (window_) SDL_RenderPresent(renderer_);
}

void Renderer::drawTexture(Texture& tex, const PixelRect& src, const Vec2 quad[4], Color4B tint) {
    if (tint.a == 0 || src.w <= 0 || src.h <= 0) return;
    SDL_Texture* t = tex.upload(renderer_);
    if (!t) return;
    Vec2 bl = view_.toDevice(quad[0]), br = view_.toDevice(quad[1]), tl = view_.toDevice(quad[2]);
    Vec2 u = br - bl, v = tl - bl;
    ++drawCalls_;
    float dot = u.x * v.x + u.y * v.y;
    float lu = wholeIfNear(u.length()), lv = wholeIfNear(v.length());
    if (lu < kEps || lv < kEps) return;
    Command c;
    c.tex = &tex;
    c.sdlTex = t;
    c.texId = tex.id();
    c.color = tint;
    Vec2 tr = view_.toDevice(quad[3]);
    const float hx0 = std::min({bl.x, br.x, tl.x, tr.x}), hx1 = std::max({bl.x, br.x, tl.x, tr.x});
    const float hy0 = std::min({bl.y, br.y, tl.y, tr.y}), hy1 = std::max({bl.y, br.y, tl.y, tr.y});
    if (std::fabs(dot) <= kEps * lu * lv) {
        // A rectangle, maybe rotated or mirrored: the copy path is the fast one in software.
        double angle = std::atan2(u.y, u.x);
        Vec2 up(std::sin(float(angle)), -std::cos(float(angle)));
        bool flipV = (up.x * v.x + up.y * v.y) < 0;
        Vec2 mid = bl + (u + v) * 0.5f;
        SDL_FRect d{mid.x - lu / 2, mid.y - lv / 2, lu, lv};
        // Upright and opaque: blending would give the same pixels, slower.
        bool upright = std::fabs(u.y) <= kEps && u.x > 0 && !flipV;
        const bool unblended = upright && opaqueFast_ && tint.a == 255 && tex.opaque();
        c.kind = Command::Kind::Copy;
        c.blend = unblended ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        c.flipV = flipV;
        c.degrees = angle * 180.0 / M_PI;
        c.src[0] = src.x;
        c.src[1] = src.y;
        c.src[2] = src.w;
        c.src[3] = src.h;
        c.dst[0] = d.x;
        c.dst[1] = d.y;
        c.dst[2] = d.w;
        c.dst[3] = d.h;
        const bool straight = upright && int(c.degrees / 360) == c.degrees / 360;
        if (straight) {
            // The software renderer's own rounding of the copy's rectangle.
            const PixelRect placed{int(d.x), int(d.y), int(d.w), int(d.h)};
            const int tw = int(view_.device.width), th = int(view_.device.height);
            const bool acrossEdge = placed.x < 0 || placed.y < 0 || placed.x + placed.w > tw || placed.y + placed.h > th;
            // Across the target's edge a stretch is made apart and then copied unscaled.
            c.exact = (placed.w == src.w && placed.h == src.h) || acrossEdge;
            c.placed = placed;
            // An opaque stretch is drawn from a kept stretch too: then it may be clipped like an
            // unscaled copy. A small one is made at once (icons pulse in size); a large one from
            // the second time its size is asked, so a panel growing frame by frame makes no
            // stretches. An opaque one that a clip cuts is its whole stretch clipped all the same
            // (see copyStretched). A tinted one is its kept stretch tinted (SDL samples first, then
            // tints); only an untinted one is kept as pixels for the renderer to copy itself.
            const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
            const bool inTarget = placed.x >= 0 && placed.y >= 0 && placed.x + placed.w <= tw && placed.y + placed.h <= th;
            // Asked only of a stretch that may be kept.
            const auto nearest = [t] {
                SDL_ScaleMode scale = SDL_ScaleModeNearest;
                return SDL_GetTextureScaleMode(t, &scale) == 0 && scale == SDL_ScaleModeNearest;
            };
            const bool small = long(placed.w) * placed.h * kSmallStretchShare <= long(tw) * th;
            if (!c.exact && unblended && target_ && software_ && nearest()) {
                c.stretchKept =
                    white && blendsInPlace()
                        ? tex.stretchedPixels(renderer_, src.x, src.y, src.w, src.h, placed.w, placed.h, small) != nullptr
                        : tex.stretched(renderer_, src.x, src.y, src.w, src.h, placed.w, placed.h, small) != nullptr;
                c.exact = c.stretchKept;
            }
            // A blended stretch inside the target that nothing clips: kept, blended by the
            // renderer itself when untinted (SDL scales first, then blends, the same way).
            if (!c.exact && !unblended && target_ && software_ && opaqueFast_ && inTarget && placed.w > 0 &&
                placed.h > 0 && (clips_.empty() || contains(clips_.back(), placed)) && nearest() && blendsInPlace()) {
                c.stretchKept =
                    white ? tex.stretchedPixels(renderer_, src.x, src.y, src.w, src.h, placed.w, placed.h, small) != nullptr
                          : tex.stretched(renderer_, src.x, src.y, src.w, src.h, placed.w, placed.h, small) != nullptr;
                c.exact = c.stretchKept;
            }
            // A picture of one colour, opaque and untinted, is a fill wherever it lands.
            if (unblended && white && tex.uniform() && placed.w > 0 && placed.h > 0) {
                const uint32_t u = tex.uniformColor();
                c = Command{};
                c.kind = Command::Kind::Fill;
                c.blend = SDL_BLENDMODE_NONE;
                c.color = Color4B(uint8_t(u >> 16), uint8_t(u >> 8), uint8_t(u), 255);
                c.dst[0] = d.x;
                c.dst[1] = d.y;
                c.dst[2] = d.w;
                c.dst[3] = d.h;
                c.exact = true;
                c.placed = placed;
                c.reach = c.cover = withinClip(placed);
                enqueue(c);
                return;
            }
            // An exact draw touches its rectangle and nothing else.
            c.reach = c.exact ? withinClip(placed)
                              : reachOf(float(placed.x), float(placed.y), float(placed.x + placed.w), float(placed.y + placed.h));
            if (unblended) c.cover = withinClip(placed);
        } else {
            c.reach = reachOf(hx0, hy0, hx1, hy1);
        }
        enqueue(c);
        return;
    }
    float tw = float(tex.width()), th = float(tex.height());
    float u0 = src.x / tw, u1 = (src.x + src.w) / tw, v0 = src.y / th, v1 = (src.y + src.h) / th;
    SDL_Color col = sdlColor(tint);
    c.kind = Command::Kind::Geometry;
    c.firstVertex = unsigned(vertices_.size());
    c.vertexCount = 4;
    c.quad = true;
    vertices_.push_back({{bl.x, bl.y}, col, {u0, v1}});
    vertices_.push_back({{br.x, br.y}, col, {u1, v1}});
    vertices_.push_back({{tl.x, tl.y}, col, {u0, v0}});
    vertices_.push_back({{tr.x, tr.y}, col, {u1, v0}});
    c.reach = reachOf(hx0, hy0, hx1, hy1);
    enqueue(c);
}
bool Renderer::copyStretched(Texture& tex, SDL_Texture* t, const SDL_Rect& s, const SDL_FRect& d, bool blended,
                             Color4B tint, bool inside, bool cut) {
    // SDL scales a clipped copy from the part of the picture the clip leaves, rounded, so the
    // pixels it shows would slide as a list scrolls it under its clip. An opaque one cut by a clip
    // is drawn here as its whole stretch, clipped, with the shortcuts or without: the way SDL
    // draws one that the target's edge cuts, and a hardware renderer any. (A translucent one is
    // left to SDL: its blending of an unscaled copy rounds apart from that of a scaled one.)
    if (!software_ || (!opaqueFast_ && !cut)) return false;
    // The software renderer's own rounding of the copy's rectangle.
    const int x = int(d.x), y = int(d.y), w = int(d.w), h = int(d.h);
    if (w == s.w && h == s.h) return false;
    // Stretched inside the target, it scales straight into it (the same pixels as its kept
    // stretch when nothing clips it and it is unblended and unmodulated); across an edge it
    // scales the whole picture into a scratch surface every time, and that scratch is kept here.
    const int tw = int(view_.device.width), th = int(view_.device.height);
    const bool inTarget = x >= 0 && y >= 0 && x + w <= tw && y + h <= th;
    if (!inside && !cut && inTarget) return false;
    // A stretch far larger than the screen is not worth keeping in memory.
    if (double(w) * h > kMaxStretchScreens * double(tw) * th) return false;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    if (SDL_GetTextureScaleMode(t, &scale) != 0 || scale != SDL_ScaleModeNearest) return false;
    SDL_Texture* pre = opaqueFast_ && (inside || !inTarget) ? tex.stretched(renderer_, s.x, s.y, s.w, s.h, w, h, inside) : nullptr;
    // Cut and not kept (the first time, or no shortcuts): one made for this draw alone.
    SDL_Texture* once = nullptr;
    if (!pre && cut) {
        if (SDL_Surface* made = tex.stretchOnce(s.x, s.y, s.w, s.h, w, h)) {
            once = SDL_CreateTextureFromSurface(renderer_, made);
            SDL_FreeSurface(made);
        }
        pre = once;
    }
    if (!pre) return false;
    SDL_SetTextureBlendMode(pre, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(pre, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(pre, tint.a);
    SDL_FRect whole{d.x, d.y, float(w), float(h)};
    SDL_RenderCopyF(renderer_, pre, nullptr, &whole);
    if (once) SDL_DestroyTexture(once);
    return true;
}

void Renderer::fillQuad(const Vec2 quad[4], Color4B color) {
    if (color.a == 0) return;
    Vec2 bl = view_.toDevice(quad[0]), br = view_.toDevice(quad[1]), tl = view_.toDevice(quad[2]),
         tr = view_.toDevice(quad[3]);
    ++drawCalls_;
    Command c;
    c.color = color;
    if (std::fabs(bl.y - br.y) < kEps && std::fabs(bl.x - tl.x) < kEps) {
        SDL_FRect r{std::min(bl.x, br.x), std::min(tl.y, bl.y), wholeIfNear(std::fabs(br.x - bl.x)),
                    wholeIfNear(std::fabs(bl.y - tl.y))};
        const bool unblended = opaqueFast_ && color.a == 255;
        c.kind = Command::Kind::Fill;
        c.blend = unblended ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        c.dst[0] = r.x;
        c.dst[1] = r.y;
        c.dst[2] = r.w;
        c.dst[3] = r.h;
        c.exact = true;
        // The software renderer's own rounding of a filled rectangle.
        const PixelRect placed{int(r.x), int(r.y), std::max(int(r.w), 1), std::max(int(r.h), 1)};
        c.placed = placed;
        c.reach = withinClip(placed);
        if (unblended) c.cover = withinClip(placed);
        enqueue(c);
        return;
    }
    SDL_Color col = sdlColor(color);
    c.kind = Command::Kind::Geometry;
    c.blend = opaqueFast_ && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    c.firstVertex = unsigned(vertices_.size());
    c.vertexCount = 4;
    c.quad = true;
    for (Vec2 p : {bl, br, tl, tr}) vertices_.push_back({{p.x, p.y}, col, {0, 0}});
    c.reach = reachOf(std::min({bl.x, br.x, tl.x, tr.x}), std::min({bl.y, br.y, tl.y, tr.y}),
                      std::max({bl.x, br.x, tl.x, tr.x}), std::max({bl.y, br.y, tl.y, tr.y}));
    enqueue(c);
}

void Renderer::fillTriangles(const std::vector<Vec2>& tris, Color4B color) {
    if (color.a == 0 || tris.size() < 3) return;
    SDL_Color col = sdlColor(color);
    Command c;
    c.kind = Command::Kind::Geometry;
    c.color = color;
    // Opaque triangles blended give the same pixels, slower.
    c.blend = opaqueFast_ && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    c.firstVertex = unsigned(vertices_.size());
    c.vertexCount = unsigned(tris.size() / 3 * 3);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (size_t i = 0; i < c.vertexCount; ++i) {
        Vec2 d = view_.toDevice(tris[i]);
        vertices_.push_back({{d.x, d.y}, col, {0, 0}});
        x0 = std::min(x0, d.x);
        y0 = std::min(y0, d.y);
        x1 = std::max(x1, d.x);
        y1 = std::max(y1, d.y);
    }
    ++drawCalls_;
    c.reach = reachOf(x0, y0, x1, y1);
    enqueue(c);
}

void Renderer::drawTriangles(Texture& tex, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
    if (vertices.empty() || indices.empty()) return;
    SDL_Texture* t = tex.upload(renderer_);
    if (!t) return;
    Command c;
    c.kind = Command::Kind::Geometry;
    c.tex = &tex;
    c.sdlTex = t;
    c.texId = tex.id();
    c.firstVertex = unsigned(vertices_.size());
    c.vertexCount = unsigned(vertices.size());
    c.firstIndex = unsigned(indices_.size());
    c.indexCount = unsigned(indices.size());
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const SDL_Vertex& v : vertices) {
        vertices_.push_back(v);
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    ++drawCalls_;
    c.reach = reachOf(x0, y0, x1, y1);
    enqueue(c);
}

void Renderer::drawLine(Vec2 a, Vec2 b, Color4B color, float width) {
    Vec2 d = b - a;
    float len = d.length();
    if (len <= 0) return;
    Vec2 n = Vec2(-d.y, d.x) * (width / 2 / len / view_.scale);
    Vec2 quad[4] = {a - n, b - n, a + n, b + n};
    fillQuad(quad, color);
}

void Renderer::pushClip(const Rect& r) {
    Vec2 a = view_.toDevice(r.origin), b = view_.toDevice(Vec2(r.maxX(), r.maxY()));
    PixelRect p;
    p.x = int(std::floor(std::min(a.x, b.x)));
    p.y = int(std::floor(std::min(a.y, b.y)));
    p.w = int(std::ceil(std::max(a.x, b.x))) - p.x;
    p.h = int(std::ceil(std::max(a.y, b.y))) - p.y;
    if (!clips_.empty()) {
        const PixelRect& o = clips_.back();
        int x0 = std::max(p.x, o.x), y0 = std::max(p.y, o.y);
        int x1 = std::min(p.x + p.w, o.x + o.w), y1 = std::min(p.y + p.h, o.y + o.h);
        p = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    // Queued draws carry their own clip; SDL's is set when they are made.
    clips_.push_back(p);
}

void Renderer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

bool Renderer::readFrame(std::vector<uint32_t>& pixels) {
    const int w = int(view_.device.width), h = int(view_.device.height);
    pixels.resize(size_t(w) * size_t(h));
    flush();
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
}

bool Renderer::saveScreenshot(const std::string& path) {
    int w = int(view_.device.width), h = int(view_.device.height);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    flush();
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) log("screenshot failed: " + path + ": " + SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

Color4B Renderer::readPixel(int x, int y) {
    SDL_Rect r{x, y, 1, 1};
    uint32_t px = 0;
    flush();
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4) != 0) return {0, 0, 0, 0};
    return Color4B(uint8_t(px >> 16), uint8_t(px >> 8), uint8_t(px), uint8_t(px >> 24));
}

}  // namespace engine
