/*
 * Holds one process-wide sink and tick count, and formats events into lines for that sink.
 */
#include "combat/BattleTrace.h"

#include <cstdio>

#include "engine/director/Director.h"

namespace {

BattleTraceSink& sink() {
    // Created on first use, so it is ready even if a sink is set during static initialisation.
    static BattleTraceSink s;
    return s;
}
long long g_tick = 0;

}  // namespace

// Passing an empty function turns tracing off.
void setBattleTraceSink(BattleTraceSink s) { sink() = std::move(s); }
bool battleTraceOn() { return static_cast<bool>(sink()); }

void battleTrace(const std::string& event, const std::string& detail) {
    if (!sink()) return;
    char head[64];
    std::snprintf(head, sizeof head, "%lld %.3f ", g_tick, engine::Director::instance().clock());
    std::string line = head + event;
    if (!detail.empty()) line += " " + detail;
    sink()(line);
}

void setBattleTraceTick(long long tick) { g_tick = tick; }
long long battleTraceTick() { return g_tick; }
