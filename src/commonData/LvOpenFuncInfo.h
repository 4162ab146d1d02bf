// LvOpenFuncInfo: the icon of the function a new level opens, by icon number.
#pragma once

#include <string>

#include "tool/JsonRead.h"

namespace LvOpenFuncInfo {

// The frame of "ID_" + number; the default entry for a number the table lacks.
std::string image(const json& iconNumber);

}  // namespace LvOpenFuncInfo

// The level reward's icon by its type; any other type shows silver.
std::string upgradeRewardIcon(const json& type);
