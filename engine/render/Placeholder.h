// Placeholder art: missing pictures and frames draw as a framed box with their name, so a screen
// with missing art still lays out and runs. Sizes come from res/placeholders.json.
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

class Placeholder {
public:
    static constexpr Color4B kFrameColor{255, 0, 255, 255};
    static constexpr Color4B kFillColor{48, 48, 48, 200};
    static constexpr int kBorder = 2;

    // The box size for a picture: `known` when the caller knows the real size (a sheet frame
    // whose picture is missing), else the manifest's size for the name or its file name, else
    // the manifest's default (64 x 64 when it gives none).
    static Size sizeFor(const std::string& name, Size known = {});
    // A frame showing the placeholder; marked `placeholder`.
    static SpriteFramePtr frame(const std::string& name, Size known = {});

    // Replaces the manifest (the default one is loaded on first use). False when unreadable;
    // the sizes are then the built-in default only.
    static bool loadManifest(const std::string& path);
};

}  // namespace engine
