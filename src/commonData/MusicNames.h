// MUSIC_NAMES: file names of the shared sound effects, under APP_DATA.MUSIC_PATH.
#pragma once

struct MusicNamesTable {
    const char* CLICK_BUTTON = "UI_click.mp3";
};

inline constexpr MusicNamesTable MUSIC_NAMES{};
