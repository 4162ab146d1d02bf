/*
 * Defines the two globals that the header declares extern.
 */
#include "commonData/GameData.h"

GameData gameData;
std::map<std::string, engine::Vec2> GiftBagCP;
