#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <vector>
#include <unordered_set>

#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Whether every pixel is opaque, and whether every pixel is the first one.
void readPixels(SDL_Surface* s, bool& opaque, bool& uniform) {
    opaque = uniform = false;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
    opaque = uniform = true;
    const uint32_t first = *static_cast<const uint32_t*>(s->pixels);
    for (int y = 0; y < s->h && (opaque || uniform); ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            opaque = opaque && (row[x] >> 24) == 0xFF;
            uniform = uniform && row[x] == first;
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

// The shape of the w x h pixels at (x, y), each row `pitch` bytes after the last.
Texture::Shape readShape(const SDL_Surface* s, int x0, int y0, int w, int h) {
    Texture::Shape shape;
    if (w <= 0 || h <= 0) return shape;
    auto row = [&](int y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + long(y0 + y) * s->pitch) + x0;
    };
    // An opaque part (every stretch of an opaque picture) is its own largest opaque rectangle.
    bool opaque = true;
    for (int y = 0; y < h && opaque; ++y) {
        const uint32_t* px = row(y);
        uint32_t all = 0xFF000000u;
        for (int x = 0; x < w; ++x) all &= px[x];
        opaque = (all >> 24) == 0xFF;
    }
    if (opaque) {
        shape.opaqueW = w;
        shape.opaqueH = h;
    }
    // Else the largest opaque rectangle: per row, the largest under the histogram of opaque runs
    // ending there.
    std::vector<int> height(size_t(w) + 1, 0), stack;
    // Per column from the second: the same as the one before it in every row.
    std::vector<char> sameColumn(size_t(w), 1);
    long best = 0;
    int bestRun = 0, bestRunAt = 0, run = 0;
    for (int y = 0; y < h; ++y) {
        const uint32_t* px = row(y);
        for (int x = 1; x < w; ++x)
            if (px[x] != px[x - 1]) sameColumn[size_t(x)] = 0;
        int lowest = opaque ? 0 : h, highest = 0;
        for (int x = 0; x < w && !opaque; ++x) {
            const int tall = (px[x] >> 24) == 0xFF ? height[size_t(x)] + 1 : 0;
            height[size_t(x)] = tall;
            lowest = std::min(lowest, tall);
            highest = std::max(highest, tall);
        }
        // A row of equal heights holds one rectangle, the whole width; one of none holds none.
        if (lowest == highest && highest > 0 && long(highest) * w > best) {
            best = long(highest) * w;
            shape.opaqueX = 0;
            shape.opaqueY = y - highest + 1;
            shape.opaqueW = w;
            shape.opaqueH = highest;
        }
        stack.clear();
        // No rectangle ending in this row can be larger than its tallest run across the width.
        const bool beatable = !opaque && lowest != highest && long(highest) * w > best;
        for (int x = 0; x <= w && beatable; ++x) {
            while (!stack.empty() && height[size_t(stack.back())] >= height[size_t(x)]) {
                const int tall = height[size_t(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                if (long(tall) * (x - left) > best) {
                    best = long(tall) * (x - left);
                    shape.opaqueX = left;
                    shape.opaqueY = y - tall + 1;
                    shape.opaqueW = x - left;
                    shape.opaqueH = tall;
                }
            }
            stack.push_back(x);
        }
        // Rows the same as the one before.
        if (y > 0 && std::equal(px, px + w, row(y - 1))) {
            if (++run > bestRun) {
                bestRun = run;
                bestRunAt = y;
            }
        } else {
            run = 0;
        }
    }
    if (bestRun > 0) {
        shape.evenY0 = bestRunAt - bestRun;
        shape.evenY1 = bestRunAt + 1;
    }
    run = bestRun = 0;
    for (int x = 1; x < w; ++x) {
        run = sameColumn[size_t(x)] ? run + 1 : 0;
        if (run > bestRun) {
            bestRun = run;
            bestRunAt = x;
        }
    }
    if (bestRun > 0) {
        shape.evenX0 = bestRunAt - bestRun;
        shape.evenX1 = bestRunAt + 1;
    }
    return shape;
}

// Never destroyed: textures held by other statics may be freed after it otherwise.
std::unordered_set<Texture*>& live() {
    static auto* s = new std::unordered_set<Texture*>();
    return *s;
}
}  // namespace

void Texture::forgetRenderer(SDL_Renderer* r) {
    for (Texture* t : live())
        if (t->owner_ == r) {
            t->texture_ = nullptr;
            t->owner_ = nullptr;
        }
    for (Texture* t : live())
        t->stretches_.erase(std::remove_if(t->stretches_.begin(), t->stretches_.end(),
                                           [r](const Stretch& s) {
                                               if (s.owner != r) return false;
                                               if (s.surface) SDL_FreeSurface(s.surface);
                                               return true;
                                           }),
                            t->stretches_.end());
}

Texture::Texture(SDL_Surface* surface, std::string key) : key_(std::move(key)) {
    static std::atomic<uint64_t> made{0};
    id_ = ++made;
    live().insert(this);
    if (!surface) return;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surface_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
    } else {
        surface_ = surface;
    }
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
        if (width_ > 0 && height_ > 0) readPixels(surface_, opaque_, uniform_);
        if (uniform_) uniformColor_ = *static_cast<const uint32_t*>(surface_->pixels);
    }
}

Texture::~Texture() {
    Renderer::textureGoing(this);
    live().erase(this);
    if (texture_) SDL_DestroyTexture(texture_);
    for (Stretch& s : stretches_) {
        if (s.texture) SDL_DestroyTexture(s.texture);
        if (s.surface) SDL_FreeSurface(s.surface);
    }
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* Texture::upload(SDL_Renderer* r) {
    if (!surface_ || !r) return nullptr;
    if (texture_ && owner_ == r) return texture_;
    if (texture_) {
        Renderer::textureGoing(this);
        SDL_DestroyTexture(texture_);
    }
    texture_ = SDL_CreateTextureFromSurface(r, surface_);
    owner_ = r;
    if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    return texture_;
}

}  // namespace engine

namespace engine {

Texture::Stretch* Texture::findStretch(SDL_Renderer* r, const int key[6], bool now) {
    // A box shared by placeholders of one size is stretched to many sizes in one frame (the
    // HUD's boxes alone pass 32), some of them changing every frame (icons pulse). At most this
    // many a picture, each no larger than the target (or four targets across its edge).
    constexpr size_t kKept = 96;
    auto found = std::find_if(stretches_.begin(), stretches_.end(),
                              [&](const Stretch& s) { return s.owner == r && std::equal(key, key + 6, s.key); });
    if (found == stretches_.end()) {
        if (stretches_.size() >= kKept) {
            if (stretches_.back().texture) SDL_DestroyTexture(stretches_.back().texture);
            if (stretches_.back().surface) SDL_FreeSurface(stretches_.back().surface);
            stretches_.pop_back();
        }
        Stretch fresh;
        fresh.owner = r;
        std::copy(key, key + 6, fresh.key);
        fresh.seen = true;
        stretches_.insert(stretches_.begin(), fresh);
        if (!now) return nullptr;
    } else if (found != stretches_.begin()) {
        std::rotate(stretches_.begin(), found, found + 1);
    }
    return &stretches_.front();
}

SDL_Surface* Texture::makeStretch(const int key[6]) const {
    // Scaled unblended and unmodulated, as the software renderer scales before it blends.
    SDL_Surface* tmp = SDL_CreateRGBSurfaceWithFormat(0, key[4], key[5], 0, surface_->format->format);
    if (!tmp) return nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
    SDL_GetSurfaceBlendMode(surface_, &mode);
    SDL_GetSurfaceColorMod(surface_, &cr, &cg, &cb);
    SDL_GetSurfaceAlphaMod(surface_, &ca);
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceColorMod(surface_, 255, 255, 255);
    SDL_SetSurfaceAlphaMod(surface_, 255);
    SDL_Rect from{key[0], key[1], key[2], key[3]}, to{0, 0, key[4], key[5]};
    const bool ok = SDL_BlitScaled(surface_, &from, tmp, &to) == 0;
    SDL_SetSurfaceBlendMode(surface_, mode);
    SDL_SetSurfaceColorMod(surface_, cr, cg, cb);
    SDL_SetSurfaceAlphaMod(surface_, ca);
    if (!ok) {
        SDL_FreeSurface(tmp);
        return nullptr;
    }
    return tmp;
}

SDL_Texture* Texture::stretched(SDL_Renderer* r, int srcX, int srcY, int srcW, int srcH, int w, int h, bool now) {
    if (!surface_ || !r || w <= 0 || h <= 0) return nullptr;
    const int key[6] = {srcX, srcY, srcW, srcH, w, h};
    Stretch* s = findStretch(r, key, now);
    if (!s) return nullptr;
    if (s->texture) return s->texture;
    if (s->surface) return s->texture = SDL_CreateTextureFromSurface(r, s->surface);
    if (!s->seen) return nullptr;  // could not be made before
    // Asked twice: keep it.
    s->seen = false;
    if (SDL_Surface* tmp = makeStretch(key)) {
        s->texture = SDL_CreateTextureFromSurface(r, tmp);
        SDL_FreeSurface(tmp);
    }
    return s->texture;
}

SDL_Surface* Texture::stretchedPixels(SDL_Renderer* r, int srcX, int srcY, int srcW, int srcH, int w, int h, bool now) {
    if (!surface_ || !r || w <= 0 || h <= 0) return nullptr;
    const int key[6] = {srcX, srcY, srcW, srcH, w, h};
    Stretch* s = findStretch(r, key, now);
    if (!s) return nullptr;
    if (s->surface) return s->surface;
    if (!s->seen) return nullptr;
    s->seen = false;
    return s->surface = makeStretch(key);
}

SDL_Surface* Texture::stretchOnce(int srcX, int srcY, int srcW, int srcH, int w, int h) const {
    if (!surface_ || w <= 0 || h <= 0) return nullptr;
    const int key[6] = {srcX, srcY, srcW, srcH, w, h};
    return makeStretch(key);
}

Texture::Shape Texture::shapeOf(int srcX, int srcY, int srcW, int srcH) {
    const int part[4] = {srcX, srcY, srcW, srcH};
    auto found = std::find_if(shapes_.begin(), shapes_.end(),
                              [&](const PartShape& p) { return std::equal(part, part + 4, p.part); });
    if (found == shapes_.end()) {
        if (shapes_.size() >= kShapesKept) shapes_.pop_back();
        PartShape fresh{{srcX, srcY, srcW, srcH}, {}};
        // Only a part inside the picture is read; any other stays without a shape.
        if (surface_ && !SDL_MUSTLOCK(surface_) && srcX >= 0 && srcY >= 0 && srcX + srcW <= width_ && srcY + srcH <= height_)
            fresh.shape = readShape(surface_, srcX, srcY, srcW, srcH);
        shapes_.insert(shapes_.begin(), fresh);
        return shapes_.front().shape;
    }
    if (found != shapes_.begin()) std::rotate(shapes_.begin(), found, found + 1);
    return shapes_.front().shape;
}

std::optional<Texture::Shape> Texture::stretchedShape(SDL_Renderer* r, int srcX, int srcY, int srcW, int srcH, int w,
                                                      int h) {
    const int key[6] = {srcX, srcY, srcW, srcH, w, h};
    auto found = std::find_if(stretches_.begin(), stretches_.end(),
                              [&](const Stretch& s) { return s.owner == r && std::equal(key, key + 6, s.key); });
    if (found == stretches_.end() || !found->surface || SDL_MUSTLOCK(found->surface)) return std::nullopt;
    if (!found->shapeRead) {
        found->shape = readShape(found->surface, 0, 0, found->surface->w, found->surface->h);
        found->shapeRead = true;
    }
    return found->shape;
}

}  // namespace engine
