// A picture in memory. The pixels are kept on the CPU side and uploaded to the renderer on first
// draw, so nodes can be built (and measured) before any renderer exists.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Texture {
public:
    // Takes ownership of the surface (converted to ARGB8888).
    explicit Texture(SDL_Surface* surface, std::string key = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& key() const { return key_; }
    // Never shared by two pictures, not even one made where a freed one stood.
    uint64_t id() const { return id_; }
    SDL_Surface* surface() const { return surface_; }
    // Every pixel fully opaque (read once, when made): such a picture can be drawn unblended.
    bool opaque() const { return opaque_; }
    // Every pixel the same (read once, when made): a copy of it, scaled or not, is a fill.
    bool uniform() const { return uniform_; }
    uint32_t uniformColor() const { return uniformColor_; }
    // The renderer-side texture, created on first use for that renderer.
    SDL_Texture* upload(SDL_Renderer* r);
    // The part `src` stretched to w x h pixels, made as the software renderer makes it before it
    // clips such a copy, kept while the same stretch is asked again (many sizes at a time).
    // Unless `now`, null the first time it is asked (a one-off stretch costs no extra copy);
    // null when it cannot be made.
    SDL_Texture* stretched(SDL_Renderer* r, int srcX, int srcY, int srcW, int srcH, int w, int h, bool now = false);
    // The same stretch kept as pixels, for the renderer to blend itself (same rules).
    SDL_Surface* stretchedPixels(SDL_Renderer* r, int srcX, int srcY, int srcW, int srcH, int w, int h, bool now = false);
    // The same stretch made for one draw, not kept: the caller frees it. Null when it cannot be made.
    SDL_Surface* stretchOnce(int srcX, int srcY, int srcW, int srcH, int w, int h) const;
    // What a part of the picture is made of, for drawing again only what a move changes: its
    // largest rectangle of fully opaque pixels, and the widest runs of columns over which each
    // row keeps one value, and of rows over which each column does. In the part's own pixels;
    // empty runs and a width of 0: none.
    struct Shape {
        int opaqueX = 0, opaqueY = 0, opaqueW = 0, opaqueH = 0;
        int evenX0 = 0, evenX1 = 0;  // every row the same over columns [evenX0, evenX1)
        int evenY0 = 0, evenY1 = 0;  // every column the same over rows [evenY0, evenY1)
    };
    // Of an unscaled part, read at its first asking; a picture keeps a few parts' (kShapesKept).
    Shape shapeOf(int srcX, int srcY, int srcW, int srcH);
    // Of a kept stretch (read with it); none when that stretch is not kept as pixels.
    std::optional<Shape> stretchedShape(SDL_Renderer* r, int srcX, int srcY, int srcW, int srcH, int w, int h);
    static constexpr size_t kShapesKept = 16;
    // Pinned textures survive the cache's clean-ups.
    bool pinned = false;
    // The renderer is going away: forget every texture made for it (it frees them itself).
    static void forgetRenderer(SDL_Renderer* r);

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* owner_ = nullptr;
    struct Stretch {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;
        SDL_Renderer* owner = nullptr;
        int key[6] = {0, 0, 0, 0, 0, 0};
        bool seen = false;
        Shape shape;
        bool shapeRead = false;
    };
    struct PartShape {
        int part[4];
        Shape shape;
    };
    std::vector<PartShape> shapes_;  // most recently asked first
    // Most recently asked first.
    std::vector<Stretch> stretches_;
    // Null the first time a stretch is asked unless `now`.
    Stretch* findStretch(SDL_Renderer* r, const int key[6], bool now);
    SDL_Surface* makeStretch(const int key[6]) const;
    int width_ = 0, height_ = 0;
    uint64_t id_ = 0;
    bool opaque_ = false;
    bool uniform_ = false;
    uint32_t uniformColor_ = 0;
    std::string key_;
};
using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
