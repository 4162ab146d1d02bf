#include "manager/UIManager.h"

#include "engine/base/Log.h"

void UIManager::openui(const std::string& key, const json&) {
    opened_.push_back(key);
    engine::log("openui: no opener for \"" + key + "\" yet");
}
