// The start-up stages. Stage 1 (game_login_pre_init) loads the configuration, texts and local
// storage and sets the transport's entries of Global; stage 2 (game_enter_init) creates the
// remaining services; stage 3 (game_loading_pic) loads the common sprite sheets. Each stage runs
// to the end or stops at the first module that cannot be loaded (false then, logged).
#pragma once
#include <string>

bool game_login_pre_init();
bool game_enter_init();
void game_loading_pic();

// The boot step: file lookup, edition copy, loader, design size, splash scene. Runs under the
// top-level error handler; false when a step failed (the boot stops there).
bool boot();

// Hands the layout loader the text table (textKey) and the screen adapter's edges (pin).
// Stage 1 does it once both exist.
void wireLayoutHooks();

// The top-level error handler: prints the error and its trace between separator lines.
void __G__TRACKBACK__(const std::string& error, const std::string& trace = "");

// The four common sheets stage 3 keeps for the whole run, under COMBAT_PATH.
inline constexpr const char* kCommonSheets[] = {"common", "item", "bg", "common2"};
