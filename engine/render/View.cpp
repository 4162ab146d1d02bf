#include "engine/render/View.h"

#include <algorithm>

namespace engine {

View View::fit(Size device, Size design) {
    View v;
    v.design = design;
    v.device = device;
    if (device.width <= 0 || device.height <= 0) device = design;
    v.scale = std::max(device.width / design.width, device.height / design.height);
    v.visible = Size(device.width / v.scale, device.height / v.scale);
    v.origin = Vec2((design.width - v.visible.width) / 2, (design.height - v.visible.height) / 2);
    return v;
}

}  // namespace engine
