// LvOpenFuncInfo: the icon of the function a new level opens, by icon number.
#pragma once

#include <string>

#include "tool/JsonRead.h"

namespace LvOpenFuncInfo {

// The frame of "ID_" + number; the default entry for a number the table lacks.
std::string image(const json& iconNumber);

}  // namespace LvOpenFuncInfo

// The picture of a reward code that the level rewards, the stage chests and the flip cards share
// (1 to 3 and 5 to 9); null for the others, which each table draws its own way.
const char* rewardPicture(long long code);
// The level reward's icon by its type; any other type shows silver.
std::string upgradeRewardIcon(const json& type);
