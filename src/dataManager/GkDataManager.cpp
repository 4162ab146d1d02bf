#include "dataManager/GkDataManager.h"

void GkDataManager::initGkDataManager() {
    worldData = nullptr;
    cache.clear();
    currentGkList = nullptr;
    currentPoint = nullptr;
}
