// nameData: the four role-name part lists, read from a data file that a patch may replace.
#pragma once

#include "tool/CommonTool.h"

inline constexpr const char* kNameDataFile = "data/name_data.json";

// Read on first use and kept for the run. Lists of a file that is unusable stay empty (the name
// field then starts empty and the player types a name).
const RoleNameLists& nameData();
// Reads the lists from a decoded file: entries that are not text are left out.
RoleNameLists nameListsFrom(const json& doc);
