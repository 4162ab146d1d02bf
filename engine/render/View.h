// Fill-and-crop: one scale factor makes the design area cover the device screen; the overflow on
// one axis is cut equally on both sides.
#pragma once

#include "engine/base/Types.h"

namespace engine {

// The design area: the app hands in its own before it opens a window; until then the one the
// build recorded.
Size designSize();
void setDesignSize(Size size);

struct View {
    Size design = designSize();
    Size device = designSize();
    float scale = 1;
    Vec2 origin;   // lower-left corner of the visible part, in design points
    Size visible = designSize();

    static View fit(Size device, Size design = designSize());
    // Design points (y up) to device pixels (y down) and back.
    Vec2 toDevice(Vec2 p) const { return {(p.x - origin.x) * scale, device.height - (p.y - origin.y) * scale}; }
    Vec2 toDesign(Vec2 px) const { return {px.x / scale + origin.x, (device.height - px.y) / scale + origin.y}; }
};

}  // namespace engine
