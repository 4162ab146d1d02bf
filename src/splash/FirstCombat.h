// The hand-over from role creation to the scripted first battles.
#pragma once

// The first built-in report into COMBAT_INFO, marked so that the second one follows it.
void loadFirstCombat();
// The opening story's end: plays the report in COMBAT_INFO. The one place that opens the first
// battle.
void startFirstCombat();
