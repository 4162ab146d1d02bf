// The player's daily task as the screens that advance it see it.
#pragma once

namespace dailyTask {

// Moves the player's daily task on by `by` when it is of this type and under way (status 2):
// the HUD redraws its tracker from the event.
void count(int type, double by = 1);

}  // namespace dailyTask
