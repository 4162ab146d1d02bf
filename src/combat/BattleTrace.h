// The playback's event lines: one line per event, with the loop's tick count and the clock, for
// the one-battle player's --trace and for tests. Nothing is written while no sink is set.
#pragma once

#include <functional>
#include <string>

using BattleTraceSink = std::function<void(const std::string& line)>;

void setBattleTraceSink(BattleTraceSink sink);
bool battleTraceOn();
// "<tick> <clock> <event>[ <detail>]": the tick is the loop's count (0 before the loop starts),
// the clock the director's, in seconds with three decimals.
void battleTrace(const std::string& event, const std::string& detail = {});
// The fighters' layer counts its ticks here; a new layer starts again from 0.
void setBattleTraceTick(long long tick);
long long battleTraceTick();
