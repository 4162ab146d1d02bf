// MEG_COLOR: text colours of chat message types, indexed by type + 1 (1 to 12).
#pragma once

#include <array>

#include "engine/base/Types.h"

class MegColorTable {
public:
    // Entry 1 to 12; any other index is white (logged once).
    engine::Color3B operator[](int index) const;
    // The colour of a chat message type; type 101 is drawn like type 1.
    engine::Color3B forType(int type) const;
    static constexpr int size() { return 12; }
};

extern const MegColorTable MEG_COLOR;
