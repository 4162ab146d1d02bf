// The SDL2 drawing backend: a window, or an offscreen software surface that needs no display and
// gives the same pixels on every run. Nodes draw in design points; the view maps them to pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/Texture.h"
#include "engine/render/View.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Vertex;

namespace engine {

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
    // For drawing straight through SDL: the draws queued so far are made first, and the next
    // frame is drawn whole (what was drawn here is not known).
    SDL_Renderer* sdl() {
        flush();
        keptValid_ = false;
        return renderer_;
    }
    SDL_Window* window() const { return window_; }

    // A frame's draws are queued and made at its end (or when the target is read or drawn on
    // straight through SDL, or a picture queued goes), so that draws hidden under later opaque
    // ones can be left out.
    void beginFrame(Color4B clear = {0, 0, 0, 255});
    void endFrame();
    void present();

    // quad: lower-left, lower-right, upper-left, upper-right corners in design points;
    // src: the part of the texture, in its pixels (y down).
    void drawTexture(Texture& tex, const PixelRect& src, const Vec2 quad[4], Color4B tint);
    void fillQuad(const Vec2 quad[4], Color4B color);
    // Triangles as consecutive vertex triples, in design points.
    void fillTriangles(const std::vector<Vec2>& tris, Color4B color);
    // Textured triangles, vertices in device pixels with texture coordinates 0..1.
    void drawTriangles(Texture& tex, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
    void drawLine(Vec2 a, Vec2 b, Color4B color, float width = 1);

    // Clip rectangles nest: each is cut by the one around it. In design points.
    void pushClip(const Rect& r);
    void popClip();

    bool saveScreenshot(const std::string& path);
    // The last drawn frame, ARGB, row after row.
    bool readFrame(std::vector<uint32_t>& pixels);
    // Device pixel of the last drawn frame (before present in a window).
    Color4B readPixel(int x, int y);

    // Draw calls issued since beginFrame (for benchmarks).
    unsigned long drawCalls() const { return drawCalls_; }
    // Whether the last frame's clear was left out under an opaque full-screen draw.
    bool clearSkipped() const { return clearSkipped_; }
    // Draws of the last frame left out, wholly hidden under later opaque ones.
    unsigned long hiddenDraws() const { return hiddenDraws_; }
    // Device pixels drawn again in the last frame (the whole target when it was drawn whole).
    unsigned long redrawnPixels() const { return redrawnPixels_; }
    // How far the kept pixels were moved in the last frame, for a layer that moved as a whole
    // (0, 0: not moved).
    int shiftedX() const { return shiftApplied_ ? shift_.dx : 0; }
    int shiftedY() const { return shiftApplied_ ? shift_.dy : 0; }
    // A texture is about to go or change: the draws queued with it are made first.
    static void textureGoing(const Texture* tex);

    // Shortcuts that leave every pixel as it is: opaque draws without blending, draws (and the
    // clear) hidden under later opaque ones left out, a stretch across the target's edge kept
    // between frames, and nodes out of view not drawn. Off only to prove that.
    void setOpaqueFastPath(bool on) { opaqueFast_ = on; }
    bool opaqueFastPath() const { return opaqueFast_; }
    // Only the leaving out of hidden draws, for measuring it against the rest.
    void setHiddenDrawSkipping(bool on) { skipHidden_ = on; }
    // Where the target keeps its pixels between frames (the software renderer), a frame draws
    // again only where its draws differ from the last frame's. Off to measure or prove it.
    void setChangedOnly(bool on) {
        changedOnly_ = on;
        keptValid_ = false;
    }
    // Where a layer moved as a whole, its kept pixels are moved and only the strip it uncovers
    // and what changed on top are drawn again. Off to measure or prove it.
    void setShifting(bool on) { shifting_ = on; }
    // The target's pixels were lost (a window resized or shown again): draw the next frame whole.
    void invalidate() { keptValid_ = false; }
    void setCullingEnabled(bool on) { culling_ = on; }
    bool cullingEnabled() const { return culling_; }
    // True when a world-space (design points) box cannot reach any pixel inside the current
    // clip, or the screen when nothing clips.
    bool outOfView(const Rect& world) const;
    // An upright transform moved by less than a pixel so that its origin lands on a whole device
    // pixel (a quarter past it); any other as it is.
    Affine onWholePixels(const Affine& world) const;

private:
    // One queued draw, with all the state SDL needs to make it.
    struct Command {
        enum class Kind : uint8_t { Copy, Geometry, Fill };
        Kind kind = Kind::Copy;
        int blend = 0;  // SDL_BlendMode
        bool clipped = false;
        // Clipping it further leaves the rest of its pixels as they are (unscaled copies, fills).
        bool exact = false;
        bool flipV = false;
        bool stretchKept = false;  // a stretch inside the target, drawn from the picture's kept one
        PixelRect clip;
        // The clip it was drawn in before its own innermost one (w == 0 with a single clip: the
        // target), to tell a list that moves clips of its own along with it.
        PixelRect outerClip;
        // The picture drawn: the pointers are used only while queued, the id to compare frames.
        Texture* tex = nullptr;
        SDL_Texture* sdlTex = nullptr;
        uint64_t texId = 0;
        int src[4] = {0, 0, 0, 0};
        float dst[4] = {0, 0, 0, 0};
        double degrees = 0;
        Color4B color;
        unsigned firstVertex = 0, vertexCount = 0;
        unsigned firstIndex = 0, indexCount = 0;
        bool quad = false;  // four vertices drawn as two triangles
        uint64_t hash = 0;  // of what it draws, to compare frames quickly
        // Device pixels it may touch, and those it surely covers with opaque ones (w == 0: none).
        PixelRect reach, cover;
        // An exact draw's rectangle in the software renderer's own rounding, unclipped.
        PixelRect placed;
    };
    // The kept pixels of `area` moved by (dx, dy): those landing inside it are kept.
    struct Shift {
        PixelRect area;
        int dx = 0, dy = 0;
    };

    Renderer() = default;
    void applyClip(const PixelRect* clip);
    // Queues a command with the current clip; made at once when the shortcuts are off.
    void enqueue(Command& c);
    // frameEnd: the frame's own end, where only what changed may be drawn again.
    void flush(bool frameEnd = false);
    void replay(const Command& c, const PixelRect* clip);
    // An unscaled blended picture or a translucent fill blended straight into the target; false
    // where SDL must do it.
    bool blendInPlace(const Command& c, const PixelRect* clip);
    // The target is one the renderer can blend into itself.
    bool blendsInPlace() const;
    // Where this frame's draws differ from the kept frame's, as a few rectangles (they may
    // overlap), each wholly holding every draw that must not be clipped and shows in it; the
    // kept pixels are moved first where that costs less (shiftApplied_). False: draw it whole.
    bool findChanges();
    // Which queued draws show in each cell of the target (kept_), for finding those an area
    // touches; forDrawsIn calls f with each, in their order.
    void indexDraws();
    template <class F>
    void forDrawsIn(const PixelRect& area, F&& f) const;
    static constexpr int kCell = 64;
    std::vector<uint64_t> cellDraws_;
    mutable std::vector<uint64_t> cellScratch_;
    int cellsX_ = 0, cellsY_ = 0;
    size_t cellWords_ = 0;
    // What drawing this frame again in the given areas costs, in pixels of an unblended copy.
    long drawCost(const PixelRect* areas, size_t count) const;
    // The ordered matching of this frame's draws with the kept frame's, with the kept pixels
    // moved by `shift` when given; the changed areas it leaves, and their total.
    long matchDraws(const Shift* shift);
    // A layer moved as a whole: the move most of this frame's largest unmatched draws share with
    // their kept twins.
    bool findShift(Shift& shift) const;
    // The changes a move of the kept pixels (shift_) adds, around what stays unmoved.
    void addMovedChanges(const PixelRect& landed);
    void moveKeptPixels(const Shift& shift);
    // Whether queued draw i is kept draw j slid along a run of its repeating pixels, and the
    // changes that leaves (the run's ends).
    bool slid(size_t i, size_t j);
    void addSlidChanges(size_t i, size_t j);
    const Texture::Shape* queuedShape(size_t i);
    // Where along one axis (across: x) a draw's pixels repeat, in device pixels: all of an exact
    // fill, the even run of a picture of that shape; empty otherwise.
    static std::pair<int, int> evenRun(const Command& c, const Texture::Shape* shape, bool across);
    std::vector<Texture::Shape> shapes_;
    std::vector<char> shapeKnown_, shapeHeld_;
    // What a queued exact copy's picture is made of; none when not known.
    std::optional<Texture::Shape> shapeOf(const Command& c);
    // The device pixels a queued draw surely makes opaque whatever lies below (w == 0: none).
    PixelRect opaquePart(const Command& c, const Texture::Shape* shape) const;
    SDL_Surface* targetSurface() const;
    void addChange(const PixelRect& r);
    uint64_t hashOf(const Command& c) const;
    bool sameDraw(const Command& a, const Command& b) const;
    // a (this frame) is b (kept) moved by the shift, to the pixel.
    bool movedDraw(const Command& a, const Command& b, const Shift& s) const;
    // The device pixels a box may touch, within the current clip and the target.
    PixelRect reachOf(float x0, float y0, float x1, float y1) const;
    PixelRect withinClip(PixelRect r) const;
    // An upright stretched copy drawn from the picture's kept stretch; false when it must not be.
    // inside: a stretch inside the target, drawn from its kept stretch (made now when missing);
    // cut: one that its clip cuts.
    bool copyStretched(Texture& tex, SDL_Texture* t, const SDL_Rect& s, const SDL_FRect& d, bool blended, Color4B tint,
                       bool inside, bool cut);
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;
    View view_;
    std::vector<PixelRect> clips_;
    unsigned long drawCalls_ = 0;
    unsigned long hiddenDraws_ = 0;
    std::vector<Command> queue_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    // The draws of the last frame made whole or in part, as the target now shows them.
    std::vector<Command> keptDraws_;
    std::vector<PixelRect> keptShown_;  // per kept draw: what it showed
    std::vector<SDL_Vertex> keptVertices_;
    std::vector<int> keptIndices_;
    bool keptValid_ = false;
    Color4B keptClear_;
    std::vector<PixelRect> changes_;
    // Draws left unmatched by the last matching (indices into queue_ and keptDraws_).
    std::vector<size_t> unmatchedNew_, unmatchedKept_;
    mutable std::vector<size_t> shiftScratch_;
    // Per queued draw, from the last matching: its twin in the kept frame, and whether it stayed.
    std::vector<size_t> twin_;
    std::vector<bool> stayed_;
    std::vector<PixelRect> movingCovers_, movingShown_, stillChanges_;
    // What opaque draws that stayed while the kept pixels moved cover: not moved.
    std::vector<PixelRect> keep_;
    std::vector<PixelRect> pieces_, cut_;
    static constexpr size_t kMaxKept = 128;
    std::vector<PixelRect> skipped_;
    std::vector<std::pair<int, int>> spans_, activeSpans_;
    struct Band {
        int y0, y1;
        size_t first, last;  // its spans
    };
    std::vector<Band> bands_;
    std::vector<int> bandEdges_;
    std::vector<PixelRect> liveSkips_;
    Shift shift_;
    bool shiftApplied_ = false;
    bool shifting_ = true;
    bool inFrame_ = false;
    bool frameBroken_ = false;  // part of the frame was made before its end
    bool changedOnly_ = true;
    unsigned long redrawnPixels_ = 0;
    std::vector<PixelRect> covers_;
    std::vector<PixelRect> kept_;  // per queued command: what is left to draw of it
    bool flushing_ = false;
    bool clipApplied_ = false;
    PixelRect appliedClip_;
    // The clear waits for the frame's end: an opaque full-screen draw makes it needless.
    bool clearPending_ = false;
    bool clearSkipped_ = false;
    Color4B clearColor_;
    bool opaqueFast_ = true;
    bool skipHidden_ = true;
    bool culling_ = true;
    bool software_ = false;
};

}  // namespace engine
