// GroupCombatInfo: the layout of the three-lane team battle. Lanes run top to bottom; each
// lane has a team point per side, and up to nine figures stand around it.
#pragma once

#include <array>

#include "engine/base/Types.h"

struct GroupLaneSide {
    std::array<engine::Vec2, 9> cps;  // offsets from the team point, figure 1 to 9
    std::array<int, 9> z;
};

struct GroupCombatInfoTable {
    struct Lane {
        engine::Vec2 left, right;
    };
    std::array<Lane, 3> ArrCp;
    GroupLaneSide Left;
    GroupLaneSide Right;
};

extern const GroupCombatInfoTable GroupCombatInfo;
