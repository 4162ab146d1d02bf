// The two built-in reports of a new role's scripted first battles, in the server's form. Each is
// decoded once, on first use; every later call hands back the same record, so what a caller
// changes on it (next_combat, a replay's reset of first) stays for the rest of the run.
#pragma once

#include "commonData/GameData.h"

// The first battle, after role creation and the opening story (and the web host's first battle).
SharedJson FirstCombatInfo();
// The second, played at the end of the first.
SharedJson FirstBossCombatInfo();

// Data files, by lookup name (the writable folder's copy wins).
inline constexpr const char* kFirstCombatFile = "data/first_combat_info.json";
inline constexpr const char* kFirstBossCombatFile = "data/first_boss_combat_info.json";
