// The frame list: functions kept for a per-frame pass that is never started, so none of them
// runs. Start-up creates it and calls startFrame; nothing else uses it.
#pragma once

#include <functional>
#include <vector>

class FrameManager {
public:
    using Fn = std::function<void()>;
    // Does nothing: no frame callback ever runs.
    void startFrame() {}
    // There is no schedule to stop.
    void unframe() {}
    // Appends the function; the id stands for it in delefunc (functions do not compare).
    int insertfunc(Fn fn);
    // Removes the function added under that id.
    void delefunc(int id);
    size_t size() const { return fns_.size(); }

private:
    std::vector<std::pair<int, Fn>> fns_;
    int nextId_ = 1;
};
