// A picture with a different colour in every pixel, so a misplaced or wrongly clipped copy shows.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "engine/render/Texture.h"

namespace rtest {

// shade shifts the blue channel, for a second picture of the same size that differs everywhere.
inline engine::TexturePtr gradient(int w, int h, uint8_t alpha = 255, uint8_t shade = 0) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[y * (s->pitch / 4) + x] = uint32_t(alpha) << 24 | uint32_t(x * 255 / w) << 16 |
                                         uint32_t(y * 255 / h) << 8 | uint32_t((x + y + shade) & 0xFF);
    return std::make_shared<engine::Texture>(s, "gradient");
}

}  // namespace rtest
