// Placeholder art: missing pictures and frames draw as a framed box with their name, so a screen
// with missing art still lays out and runs. Sizes come from res/placeholders.json. The box is a
// picture that stretches like the one it stands for; the name is drawn apart, at one size.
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

    // The box size for a picture: `known` when the caller knows the real size (a sheet frame
    // whose picture is missing), else the manifest's size for the name or its file name, else
    // the manifest's default (64 x 64 when it gives none).
    static Size sizeFor(const std::string& name, Size known = {});
    // A frame showing the placeholder box (without the name); marked `placeholder`.
    static SpriteFramePtr frame(const std::string& name, Size known = {});
    // The rendered name a node keeps between frames.
    struct NameCache {
        TexturePtr text;
        std::string name;
        int wrap = -1;
    };
    // Draws the file name of `name` centred on a box of `box` (content space, mapped by `world`),
    // wrapped to the box's width and clipped inside its frame.
    static void drawName(Renderer& r, const Affine& world, Size box, const std::string& name, uint8_t opacity,
                         NameCache& cache);

    // Replaces the manifest (the default one is loaded on first use). False when unreadable;
    // the sizes are then the built-in default only.
    static bool loadManifest(const std::string& path);
};

}  // namespace engine
