// Test pictures and sheets written into a temp folder, with the caches pointed at it.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include "common/TestNames.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace rtest {

using namespace engine;

// Gives each test an empty folder of its own and points the texture cache's resolver at it, so a
// name such as "ui/sheet.png" means a file the test has just written. The helpers write a picture
// or text file and return its name, ready to hand to the caches. Log lines are collected along the
// way so that tests can count messages. The caches and the log sink are shared by the whole
// process, so they are emptied and reset around each test.
struct Fill {
    SDL_Rect rect;
    Color4B color;
};

class ArtFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests running side by side out of each other's
        // folders. What an earlier run left under the same name is removed first.
        dir_ = std::filesystem::temp_directory_path() /
               ("hg_render_" + std::to_string(::getpid()) + "_" +
                currentTestFileName());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::string root = dir_.string();
        TextureCache::instance().setResolver([root](const std::string& n) { return root + "/" + n; });
        SpriteFrameCache::instance().removeAllSpriteFrames();
        TextureCache::instance().removeAllTextures();
        setLogSink([this](const std::string& line) { logged_.push_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to go before the fixture does.
        setLogSink(nullptr);
        SpriteFrameCache::instance().removeAllSpriteFrames();
        TextureCache::instance().removeAllTextures();
        TextureCache::instance().setResolver(nullptr);
        std::filesystem::remove_all(dir_);
    }

    // A w x h picture: transparent, then the fills in order.
    std::string picture(const std::string& name, int w, int h, const std::vector<Fill>& fills) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0);
        // Filling replaces pixels and does not blend, so a later fill wins where two overlap,
        // alpha included.
        for (const Fill& f : fills) SDL_FillRect(s, &f.rect, SDL_MapRGBA(s->format, f.color.r, f.color.g, f.color.b, f.color.a));
        std::string path = (dir_ / name).string();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // Only a lower-case ".jpg" ending gives a JPEG; any other name is written as PNG. JPEG
        // keeps no transparency and may shift colours slightly.
        bool jpeg = name.size() > 4 && name.substr(name.size() - 4) == ".jpg";
        int rc = jpeg ? IMG_SaveJPG(s, path.c_str(), 95) : IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        EXPECT_EQ(rc, 0) << IMG_GetError();
        return name;
    }
    std::string solid(const std::string& name, int w, int h, Color4B c) { return picture(name, w, h, {{{0, 0, w, h}, c}}); }
    // Quadrants, as seen upright: top-left, top-right, bottom-left, bottom-right.
    std::string quadrants(const std::string& name, int w, int h, Color4B tl, Color4B tr, Color4B bl, Color4B br) {
        // The right and bottom parts take the remainder, so odd sizes leave no gap: a width of 5
        // splits into 2 and 3.
        return picture(name, w, h,
                       {{{0, 0, w / 2, h / 2}, tl}, {{w / 2, 0, w - w / 2, h / 2}, tr},
                        {{0, h / 2, w / 2, h - h / 2}, bl}, {{w / 2, h / 2, w - w / 2, h - h / 2}, br}});
    }
    std::string text(const std::string& name, const std::string& body) {
        // The temporary stream closes at the end of the statement, so the file is complete on
        // return. Folders are not created here, unlike in picture().
        std::ofstream(dir_ / name) << body;
        return name;
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    int loggedWith(const std::string& needle) const {
        int n = 0;
        // Counts lines, not occurrences: a line with the text twice adds 1.
        for (auto& l : logged_) n += l.find(needle) != std::string::npos;
        return n;
    }

    std::filesystem::path dir_;
    std::vector<std::string> logged_;
};

inline constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255}, kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

// Pixels compared by colour only (the frame buffer's alpha is not what tests look at).
inline bool sameRgb(Color4B a, Color4B b, int tolerance = 8) {
    // The tolerance holds for each channel by itself: with 8, a red of 247 still matches 255 and
    // 246 does not.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string rgb(Color4B c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

}  // namespace rtest
