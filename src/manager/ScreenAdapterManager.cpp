/*
 * Turns the visible size of the screen into one margin per axis and uses those margins to shift
 * design points. The init methods set screenSize, DX and DY from the configured design size; the
 * fit methods and keepToEdge only read the margins, so before an init they move nothing. Each axis
 * is worked out on its own, from a given direction or else from the side of the centre the point
 * lies on.
 */
#include "manager/ScreenAdapterManager.h"

#include <algorithm>

#include "commonData/AppData.h"
#include "engine/base/Log.h"

ScreenAdapterManager::ScreenAdapterManager() : ScreenAdapterManager(APP_DATA) {}

ScreenAdapterManager::ScreenAdapterManager(const AppData& config) : config_(config) {}

// The larger ratio makes the design fill the device and crop the other axis. A 1920x1080 device
// with the 1136x768 design gives ratios 1.69 and 1.41, so 1.69 is used and 1136x639 stays visible.
engine::Size ScreenAdapterManager::visibleSizeFor(engine::Size device, engine::Size design) {
    if (device.width <= 0 || device.height <= 0) return design;
    float scale = std::max(device.width / design.width, device.height / design.height);
    return {device.width / scale, device.height / scale};
}

void ScreenAdapterManager::initScreenAdapterManager() {
    initScreenAdapterManager(source_ ? source_() : engine::Size{config_.APP_WIDTH, config_.APP_HEIGHT});
}

void ScreenAdapterManager::initScreenAdapterManager(engine::Size visible) {
    const float W = config_.APP_WIDTH, H = config_.APP_HEIGHT;
    if (visible.width <= 0 || visible.height <= 0) {
        // A window not yet sized: no margins rather than a division by zero.
        engine::log("initScreenAdapterManager: no visible size, margins 0");
        visible = {W, H};
    }
    screenSize = visible;
    // With a 1136x768 design and 1136x639 visible the scale is 1 either way, so DX is 0 and DY is
    // (768 - 639) / 2 = 64.5.
    float scale = config_.IS_OPEN_SCREEN_ZOOM ? std::min(W / visible.width, H / visible.height) : 1.0f;
    DX = (scale * W - visible.width) / 2;
    DY = (scale * H - visible.height) / 2;
}

namespace {

// A non-zero direction wins over the position. Without one, or with 0, the value moves towards the
// centre, and a value exactly on the centre stays.
float fitAxis(float v, float centre, float margin, std::optional<float> dir) {
    if (dir && *dir > 0) return v + margin;
    if (dir && *dir < 0) return v - margin;
    if (v > centre) return v - margin;
    if (v < centre) return v + margin;
    return v;
}

}  // namespace

engine::Vec2 ScreenAdapterManager::fitPoint(float x, float y, std::optional<engine::Vec2> direction) const {
    std::optional<float> dx, dy;
    if (direction) {
        dx = direction->x;
        dy = direction->y;
    }
    return {fitAxis(x, config_.APP_WIDTH / 2, DX, dx), fitAxis(y, config_.APP_HEIGHT / 2, DY, dy)};
}

engine::Vec2 ScreenAdapterManager::fitPointX(float x, float y, std::optional<engine::Vec2> direction) const {
    return {fitPoint(x, y, direction).x, y};
}

engine::Vec2 ScreenAdapterManager::fitPointY(float x, float y, std::optional<engine::Vec2> direction) const {
    return {x, fitPoint(x, y, direction).y};
}

engine::Vec2 ScreenAdapterManager::keepToEdge(engine::Vec2 at, engine::Vec2 edge) const {
    // The margins move a piece inward, away from the edge it keeps to.
    const engine::Vec2 inward(-edge.x, -edge.y);
    // The unpinned axis must not reach fitPoint: its direction of 0 would fall back to the centre
    // rule and still move it. Hence the one-axis variants below.
    if (edge.x != 0 && edge.y != 0) return fitPoint(at.x, at.y, inward);
    if (edge.x != 0) return fitPointX(at.x, at.y, inward);
    if (edge.y != 0) return fitPointY(at.x, at.y, inward);
    return at;
}
