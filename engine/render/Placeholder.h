// Placeholder art: missing pictures and frames draw as a stand-in, so a screen with missing art
// still lays out, runs and reads. res/placeholders.json gives each picture its box size and,
// by name or pattern, what kind of stand-in it gets: a framed box with its name (the default),
// a button with a caption, a digit strip, a star, a bar, an outline, a mask, a faint decoration,
// a plain ground, or a nameless panel for text to sit on. The box is a picture that stretches
// like the one it stands for; names and captions are drawn apart, at a readable size.
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

class Renderer;

class Placeholder {
public:
    static constexpr Color4B kFrameColor{255, 0, 255, 255};
    static constexpr Color4B kFillColor{48, 48, 48, 255};
    static constexpr int kBorder = 2;
    // The name's size in design points, whatever the box's size or scale.
    static constexpr float kNameSize = 14;
    static constexpr Color4B kNameColor{235, 235, 235, 255};

    enum class Kind { Box, Button, Digits, Star, Bar, Outline, Mask, Decoration, Ground, Panel };
    // An outline's: a ring, an arrow pointing up-left, or one pointing down-left; a mask's ring is a
    // round hole.
    enum class Shape { None, Ring, Arrow, ArrowDown };
    // What a missing picture is drawn as.
    struct Look {
        Kind kind = Kind::Box;
        std::string caption;  // a button's
        std::string chars;    // a digit strip's cells, in order from its first character
        Color4B color;        // the kind's own colour when the manifest gives one
        bool hasColor = false;
        bool lit = true;  // a star
        Shape shape = Shape::None;
    };
    // The first kind rule whose pattern ('*' any run, '?' one character) matches the name or its
    // file name; a plain box when none does.
    static Look lookFor(const std::string& name);

    // The box size for a picture: `known` when the caller knows the real size (a sheet frame
    // whose picture is missing), else the manifest's size for the name or its file name, else
    // the manifest's default (64 x 64 when it gives none).
    static Size sizeFor(const std::string& name, Size known = {});
    // A frame showing the placeholder (without name or caption); marked `placeholder`.
    static SpriteFramePtr frame(const std::string& name, Size known = {});
    // The rendered name or caption a node keeps between frames.
    struct NameCache {
        TexturePtr text;
        std::string name;
        int wrap = -1;
        float size = 0;
        // What the last draw worked out, kept while the name, the box and the manifest stay.
        float boxHeight = -1;
        unsigned manifest = 0;
        bool says = false;
    };
    // Draws what a box of `box` (content space, mapped by `world`) says over itself: a plain
    // box its file name, a button its caption (when it has one), wrapped to the
    // box's width and clipped inside it; the other kinds say nothing.
    static void drawName(Renderer& r, const Affine& world, Size box, const std::string& name, uint8_t opacity,
                         NameCache& cache);

    // Replaces the manifest (the default one is loaded on first use). False when unreadable;
    // the sizes are then the built-in default only and every picture a plain box.
    static bool loadManifest(const std::string& path);
};

}  // namespace engine
