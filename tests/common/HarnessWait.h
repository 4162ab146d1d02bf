// Waiting on the harness for a reply, and finding the nodes of one type among a parent's children.
#pragma once

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"

// Steps frames of 1/60 s until cond holds; false when it never does within maxFrames. Over
// loopback a reply needs real time, so each frame then also waits a millisecond; in-process
// replies come on the virtual clock alone.
inline bool pumpHarnessUntil(engine::Harness& harness, const std::function<bool()>& cond, int maxFrames,
                             bool realTime = true) {
    for (int i = 0; i < maxFrames; ++i) {
        if (cond()) return true;
        harness.step(1.0f / 60);
        if (realTime) std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
