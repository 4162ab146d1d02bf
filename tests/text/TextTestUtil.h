// Helpers shared by the text and effect tests: pictures written at run time and a look at the
// drawn frame through the harness.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "engine/base/Types.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"

namespace texttest {

// A fresh folder for this test program's fixtures, removed when the program ends.
inline std::filesystem::path tempDir() {
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("hg_text_tests_" + std::to_string(getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static Folder folder;
    return folder.path;
}

// Writes a PNG whose pixel (x, y) (y down) is colorAt(x, y); returns its absolute path.
inline std::string writePng(const std::string& name, int w, int h,
                            const std::function<engine::Color4B(int, int)>& colorAt) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            engine::Color4B c = colorAt(x, y);
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
            row[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
        }
    std::string path = (tempDir() / name).string();
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

inline std::string writeFile(const std::string& name, const std::string& text) {
    std::string path = (tempDir() / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The box (design points, y up) of pixels brighter than `threshold` inside `area`, after drawing
// one frame. Empty when nothing is lit.
inline engine::Rect litBox(engine::Harness& h, const engine::Rect& area, int threshold = 100) {
    engine::Director::instance().drawScene();
    auto& r = h.renderer();
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (int y = int(area.minY()); y < int(area.maxY()); ++y)
        for (int x = int(area.minX()); x < int(area.maxX()); ++x) {
            engine::Vec2 d = r.view().toDevice({float(x) + 0.5f, float(y) + 0.5f});
            engine::Color4B c = r.readPixel(int(d.x), int(d.y));
            if (std::max({c.r, c.g, c.b}) > threshold) {
                minX = std::min(minX, float(x));
                maxX = std::max(maxX, float(x + 1));
                minY = std::min(minY, float(y));
                maxY = std::max(maxY, float(y + 1));
            }
        }
    if (maxX < minX) return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace texttest
