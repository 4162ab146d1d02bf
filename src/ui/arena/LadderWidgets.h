// What the ladder screens (the arena and the cross-server ones) do to their widgets alike.
#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace ladderUi {

// A control on or off: enabled, bright and taking touches together.
inline void enable(engine::Node* node, bool on) {
    if (auto* w = dynamic_cast<engine::ui::Widget*>(node)) {
        w->setEnabled(on);
        w->setBright(on);
        w->setTouchEnabled(on);
    }
}

// Strictly inside: a touch on the very edge of a name or a row is no tap on it.
inline bool inside(const engine::Rect& r, engine::Vec2 p) {
    return p.x > r.minX() && p.x < r.maxX() && p.y > r.minY() && p.y < r.maxY();
}

}  // namespace ladderUi
