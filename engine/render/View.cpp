/*
 * Works out the scale and visible area that make the design fill the device.
 */
#include "engine/render/View.h"

#include <algorithm>

namespace engine {
namespace {

Size& designSlot() {
    static Size size{HG_DESIGN_WIDTH, HG_DESIGN_HEIGHT};
    return size;
}

}  // namespace

Size designSize() { return designSlot(); }

void setDesignSize(Size size) {
    // A zero side would make every scale infinite.
    if (size.width > 0 && size.height > 0) designSlot() = size;
}

View View::fit(Size device, Size design) {
    View v;
    v.design = design;
    v.device = device;
    if (device.width <= 0 || device.height <= 0) device = design;
    // The larger ratio covers both axes. A 1000x800 design on a 2000x1000 device gives max(2,
    // 1.25) = 2, visible 1000x500, origin (0, 150).
    v.scale = std::max(device.width / design.width, device.height / design.height);
    v.visible = Size(device.width / v.scale, device.height / v.scale);
    v.origin = Vec2((design.width - v.visible.width) / 2, (design.height - v.visible.height) / 2);
    return v;
}

}  // namespace engine
