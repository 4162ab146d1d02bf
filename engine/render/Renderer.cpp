#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
constexpr float kEps = 0.01f;
constexpr double kMaxStretchScreens = 4;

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
    r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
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
    if (renderer_) {
        Texture::forgetRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (target_) SDL_FreeSurface(target_);
    if (window_) SDL_DestroyWindow(window_);
}

void Renderer::beginFrame(Color4B clear) {
    drawCalls_ = 0;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clearColor_ = clear;
    clearPending_ = true;
    clearSkipped_ = false;
    if (!opaqueFast_) flushClear();
}

void Renderer::flushClear() const {
    if (!clearPending_) return;
    clearPending_ = false;
    // The clip is left as it is: the clear goes first, before anything could have set one.
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(renderer_);
}

bool Renderer::coversTarget(float x, float y, float w, float h) const {
    if (!clearPending_ || !opaqueFast_ || !clips_.empty()) return false;
    return x <= 0 && y <= 0 && x + w >= view_.device.width && y + h >= view_.device.height;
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

void Renderer::present() {
    flushClear();
    if (window_) SDL_RenderPresent(renderer_);
}

void Renderer::drawTexture(Texture& tex, const PixelRect& src, const Vec2 quad[4], Color4B tint) {
    if (tint.a == 0 || src.w <= 0 || src.h <= 0) return;
    SDL_Texture* t = tex.upload(renderer_);
    if (!t) return;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    Vec2 bl = view_.toDevice(quad[0]), br = view_.toDevice(quad[1]), tl = view_.toDevice(quad[2]);
    Vec2 u = br - bl, v = tl - bl;
    SDL_Rect s{src.x, src.y, src.w, src.h};
    ++drawCalls_;
    float dot = u.x * v.x + u.y * v.y;
    float lu = u.length(), lv = v.length();
    if (lu < kEps || lv < kEps) return;
    if (std::fabs(dot) <= kEps * lu * lv) {
        // A rectangle, maybe rotated or mirrored: the copy path is the fast one in software.
        double angle = std::atan2(u.y, u.x);
        Vec2 up(std::sin(float(angle)), -std::cos(float(angle)));
        bool flipV = (up.x * v.x + up.y * v.y) < 0;
        Vec2 c = bl + (u + v) * 0.5f;
        SDL_FRect d{c.x - lu / 2, c.y - lv / 2, lu, lv};
        // Upright and opaque: blending would give the same pixels, slower.
        bool upright = std::fabs(u.y) <= kEps && u.x > 0 && !flipV;
        const bool unblended = upright && opaqueFast_ && tint.a == 255 && tex.opaque();
        if (unblended) {
            if (coversTarget(d.x, d.y, d.w, d.h)) {
                clearPending_ = false;
                clearSkipped_ = true;
            }
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        }
        flushClear();
        const double degrees = angle * 180.0 / M_PI;
        if (!flipV && int(degrees / 360) == degrees / 360 && copyStretched(tex, t, s, d, !unblended, tint)) return;
        SDL_RenderCopyExF(renderer_, t, &s, &d, degrees, nullptr, flipV ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        return;
    }
    Vec2 tr = view_.toDevice(quad[3]);
    float tw = float(tex.width()), th = float(tex.height());
    float u0 = src.x / tw, u1 = (src.x + src.w) / tw, v0 = src.y / th, v1 = (src.y + src.h) / th;
    SDL_Color col = sdlColor(tint);
    SDL_Vertex vs[4] = {
        {{bl.x, bl.y}, col, {u0, v1}}, {{br.x, br.y}, col, {u1, v1}},
        {{tl.x, tl.y}, col, {u0, v0}}, {{tr.x, tr.y}, col, {u1, v0}}};
    int idx[6] = {0, 1, 2, 2, 1, 3};
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    flushClear();
    SDL_RenderGeometry(renderer_, t, vs, 4, idx, 6);
}

bool Renderer::copyStretched(Texture& tex, SDL_Texture* t, const SDL_Rect& s, const SDL_FRect& d, bool blended,
                             Color4B tint) {
    if (!software_ || !opaqueFast_) return false;
    // The software renderer's own rounding of the copy's rectangle.
    const int x = int(d.x), y = int(d.y), w = int(d.w), h = int(d.h);
    if (w == s.w && h == s.h) return false;
    // Stretched inside the target, it scales straight into it; across an edge it scales the
    // whole picture into a scratch surface every time, and that scratch is what is kept here.
    const int tw = int(view_.device.width), th = int(view_.device.height);
    if (x >= 0 && y >= 0 && x + w <= tw && y + h <= th) return false;
    // A stretch far larger than the screen is not worth keeping in memory.
    if (double(w) * h > kMaxStretchScreens * double(tw) * th) return false;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    if (SDL_GetTextureScaleMode(t, &scale) != 0 || scale != SDL_ScaleModeNearest) return false;
    SDL_Texture* pre = tex.stretched(renderer_, s.x, s.y, s.w, s.h, w, h);
    if (!pre) return false;
    SDL_SetTextureBlendMode(pre, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(pre, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(pre, tint.a);
    SDL_FRect whole{d.x, d.y, float(w), float(h)};
    SDL_RenderCopyF(renderer_, pre, nullptr, &whole);
    return true;
}

void Renderer::fillQuad(const Vec2 quad[4], Color4B color) {
    if (color.a == 0) return;
    Vec2 bl = view_.toDevice(quad[0]), br = view_.toDevice(quad[1]), tl = view_.toDevice(quad[2]),
         tr = view_.toDevice(quad[3]);
    ++drawCalls_;
    if (std::fabs(bl.y - br.y) < kEps && std::fabs(bl.x - tl.x) < kEps) {
        SDL_FRect r{std::min(bl.x, br.x), std::min(tl.y, bl.y), std::fabs(br.x - bl.x), std::fabs(bl.y - tl.y)};
        bool unblended = opaqueFast_ && color.a == 255;
        if (unblended && coversTarget(r.x, r.y, r.w, r.h)) {
            clearPending_ = false;
            clearSkipped_ = true;
        }
        flushClear();
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        if (unblended) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(renderer_, &r);
        if (unblended) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    flushClear();
    SDL_Color c = sdlColor(color);
    SDL_Vertex vs[4] = {{{bl.x, bl.y}, c, {0, 0}}, {{br.x, br.y}, c, {0, 0}}, {{tl.x, tl.y}, c, {0, 0}},
                        {{tr.x, tr.y}, c, {0, 0}}};
    int idx[6] = {0, 1, 2, 2, 1, 3};
    SDL_RenderGeometry(renderer_, nullptr, vs, 4, idx, 6);
}

void Renderer::fillTriangles(const std::vector<Vec2>& tris, Color4B color) {
    if (color.a == 0 || tris.size() < 3) return;
    SDL_Color c = sdlColor(color);
    std::vector<SDL_Vertex> vs;
    vs.reserve(tris.size());
    for (auto& p : tris) {
        Vec2 d = view_.toDevice(p);
        vs.push_back({{d.x, d.y}, c, {0, 0}});
    }
    ++drawCalls_;
    flushClear();
    SDL_RenderGeometry(renderer_, nullptr, vs.data(), int(vs.size() / 3 * 3), nullptr, 0);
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
    clips_.push_back(p);
    applyClip();
}

void Renderer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void Renderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const PixelRect& p = clips_.back();
    // An empty clip must clip everything; SDL takes a zero-size rect as "no clip".
    SDL_Rect r{p.x, p.y, std::max(p.w, 1), std::max(p.h, 1)};
    if (p.w == 0 || p.h == 0) r = SDL_Rect{-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

bool Renderer::saveScreenshot(const std::string& path) {
    int w = int(view_.device.width), h = int(view_.device.height);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    flushClear();
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) log("screenshot failed: " + path + ": " + SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

Color4B Renderer::readPixel(int x, int y) {
    SDL_Rect r{x, y, 1, 1};
    uint32_t px = 0;
    flushClear();
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4) != 0) return {0, 0, 0, 0};
    return Color4B(uint8_t(px >> 16), uint8_t(px >> 8), uint8_t(px), uint8_t(px >> 24));
}

}  // namespace engine
