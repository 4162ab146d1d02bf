// Waiting on the harness for what real time delivers (replies over loopback), and finding the
// nodes of one type among a parent's children.
#pragma once

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"

// Steps frames of 1/60 s until cond holds; false when it never does within maxFrames.
inline bool pumpHarnessUntil(engine::Harness& harness, const std::function<bool()>& cond, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (cond()) return true;
        harness.step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return cond();
}

template <class T>
std::vector<T*> childrenOfType(const engine::Node* parent) {
    std::vector<T*> out;
    if (!parent) return out;
    for (const auto& c : parent->getChildren())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}
