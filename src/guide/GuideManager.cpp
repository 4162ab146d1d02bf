#include "guide/GuideManager.h"

#include <algorithm>

void GuideManager::popWin(int winId) {
    auto it = std::find(winStack_.begin(), winStack_.end(), winId);
    if (it != winStack_.end()) winStack_.erase(it);
}
