// What the ladder screens (the arena and the cross-server ones) share about their widgets.
#pragma once

#include "engine/base/Types.h"

namespace ladderUi {

// Strictly inside: a touch on the very edge of a name or a row is no tap on it.
inline bool inside(const engine::Rect& r, engine::Vec2 p) {
    return p.x > r.minX() && p.x < r.maxX() && p.y > r.minY() && p.y < r.maxY();
}

}  // namespace ladderUi
