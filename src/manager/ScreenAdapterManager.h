// ScreenAdapterManager: the margins that the fill-and-crop screen mode cuts off, and the moving of
// design points near the edges inward by those margins.
#pragma once

#include <functional>
#include <optional>

#include "engine/base/Types.h"

struct AppData;

class ScreenAdapterManager {
public:
    ScreenAdapterManager();
    explicit ScreenAdapterManager(const AppData& config);

    // Where the visible size comes from: the renderer supplies it; without a source the whole
    // design area counts as visible (no margins).
    void setVisibleSizeSource(std::function<engine::Size()> source) { source_ = std::move(source); }

    void initScreenAdapterManager();
    void initScreenAdapterManager(engine::Size visible);

    engine::Vec2 fitPoint(float x, float y, std::optional<engine::Vec2> direction = std::nullopt) const;
    engine::Vec2 fitPointX(float x, float y, std::optional<engine::Vec2> direction = std::nullopt) const;
    engine::Vec2 fitPointY(float x, float y, std::optional<engine::Vec2> direction = std::nullopt) const;
    // A design point kept at its distance from a visible edge or corner: edge is -1, 0 or 1 on
    // each axis (left/bottom, not pinned, right/top); an axis not pinned is left alone.
    engine::Vec2 keepToEdge(engine::Vec2 at, engine::Vec2 edge) const;
    engine::Vec2 getDxAndDy() const { return {DX, DY}; }
    engine::Size getScreenSize() const { return screenSize; }

    // The part of the design area a device of this size shows in fill-and-crop mode.
    static engine::Size visibleSizeFor(engine::Size device, engine::Size design = {1136, 768});

    engine::Size screenSize{1136, 768};
    float DX = 0;
    float DY = 0;

private:
    const AppData& config_;
    std::function<engine::Size()> source_;
};
