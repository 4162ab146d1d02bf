// The web build's one-battle entry. The host page hands in a battle report as JSON text; the
// client plays it and tells the host through the host bridge (engine::jsManager().callJS(1))
// when the battle, or its result screen, is over. Nothing here reaches a desktop-only service.
#pragma once

#include <string>

namespace web {

// The web build's start-up, run once before the first report: start-up stage 1 (configuration,
// texts, session state, transport entries, screen adapter), the music manager, the dialog queue
// and the shared effects. IS_H5 of APP_DATA is set first. There is no tutorial, one-second
// timer, named events, router or player record. False (logged) when a stage failed; a second
// call does nothing and returns the first call's result.
bool webStartUp();

// Plays one report: decoded into COMBAT_INFO, sound and shake switches from the host's fields,
// the built-in first battles for `firstCombat`, the narrow battle points for a `screenScale`
// below 1.4 (for the rest of the run), the team battle for `GroupCombat`; then replaces the
// running scene, or runs the first one. Text that does not decode plays nothing: one log line,
// and the host is told the battle is over (callJS with 1).
void JsEnter(const std::string& reportJson);

}  // namespace web
