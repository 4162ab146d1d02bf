#include "engine/render/Texture.h"

#include <SDL.h>

#include <unordered_set>

namespace engine {

namespace {
bool allOpaque(SDL_Surface* s) {
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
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
}

Texture::Texture(SDL_Surface* surface, std::string key) : key_(std::move(key)) {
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
        opaque_ = width_ > 0 && height_ > 0 && allOpaque(surface_);
    }
}

Texture::~Texture() {
    live().erase(this);
    if (texture_) SDL_DestroyTexture(texture_);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* Texture::upload(SDL_Renderer* r) {
    if (!surface_ || !r) return nullptr;
    if (texture_ && owner_ == r) return texture_;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTextureFromSurface(r, surface_);
    owner_ = r;
    if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    return texture_;
}

}  // namespace engine
