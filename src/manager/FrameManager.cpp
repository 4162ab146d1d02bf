/*
 * Keeps functions in insertion order under ids counted up from 1; removing an unknown id does
 * nothing.
 */
#include "manager/FrameManager.h"

#include <algorithm>

int FrameManager::insertfunc(Fn fn) {
    int id = nextId_++;
    fns_.emplace_back(id, std::move(fn));
    return id;
}

void FrameManager::delefunc(int id) {
    auto it = std::find_if(fns_.begin(), fns_.end(), [id](const auto& p) { return p.first == id; });
    if (it != fns_.end()) fns_.erase(it);
}
