// The SDL2 drawing backend: a window, or an offscreen software surface that needs no display and
// gives the same pixels on every run. Nodes draw in design points; the view maps them to pixels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/View.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace engine {

class Texture;

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class Renderer {
public:
    static std::unique_ptr<Renderer> createOffscreen(int width, int height);
    // Null when no window can be opened (no display).
    static std::unique_ptr<Renderer> createWindow(int width, int height, const std::string& title);
    ~Renderer();

    const View& view() const { return view_; }
    bool isOffscreen() const { return window_ == nullptr; }
    // For drawing straight through SDL: the frame's clear is done first.
    SDL_Renderer* sdl() const {
        flushClear();
        return renderer_;
    }
    SDL_Window* window() const { return window_; }

    void beginFrame(Color4B clear = {0, 0, 0, 255});
    void present();

    // quad: lower-left, lower-right, upper-left, upper-right corners in design points;
    // src: the part of the texture, in its pixels (y down).
    void drawTexture(Texture& tex, const PixelRect& src, const Vec2 quad[4], Color4B tint);
    void fillQuad(const Vec2 quad[4], Color4B color);
    // Triangles as consecutive vertex triples, in design points.
    void fillTriangles(const std::vector<Vec2>& tris, Color4B color);
    void drawLine(Vec2 a, Vec2 b, Color4B color, float width = 1);

    // Clip rectangles nest: each is cut by the one around it. In design points.
    void pushClip(const Rect& r);
    void popClip();

    bool saveScreenshot(const std::string& path);
    // Device pixel of the last drawn frame (before present in a window).
    Color4B readPixel(int x, int y);

    // Draw calls issued since beginFrame (for benchmarks).
    unsigned long drawCalls() const { return drawCalls_; }
    // Whether the last frame's clear was left out under an opaque full-screen draw.
    bool clearSkipped() const { return clearSkipped_; }

    // Shortcuts that leave every pixel as it is: opaque draws without blending (and no clear
    // under an opaque full-screen one), a stretch across the target's edge kept between frames,
    // and nodes out of view not drawn. Off only to prove that.
    void setOpaqueFastPath(bool on) { opaqueFast_ = on; }
    bool opaqueFastPath() const { return opaqueFast_; }
    void setCullingEnabled(bool on) { culling_ = on; }
    bool cullingEnabled() const { return culling_; }
    // True when a world-space (design points) box cannot reach any pixel inside the current
    // clip, or the screen when nothing clips.
    bool outOfView(const Rect& world) const;

private:
    Renderer() = default;
    void applyClip();
    void flushClear() const;
    // An upright stretched copy drawn from the picture's kept stretch; false when it must not be.
    bool copyStretched(Texture& tex, SDL_Texture* t, const SDL_Rect& s, const SDL_FRect& d, bool blended, Color4B tint);
    // Whether an opaque upright rectangle in device pixels covers the whole target, unclipped.
    bool coversTarget(float x, float y, float w, float h) const;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;
    View view_;
    std::vector<PixelRect> clips_;
    unsigned long drawCalls_ = 0;
    // The clear waits for the first draw: an opaque full-screen one makes it needless.
    mutable bool clearPending_ = false;
    mutable bool clearSkipped_ = false;
    Color4B clearColor_;
    bool opaqueFast_ = true;
    bool culling_ = true;
    bool software_ = false;
};

}  // namespace engine
