// The web build's host bridge: the one-battle entry tells its host page when it is over.
#pragma once

#include <memory>
#include <vector>

namespace engine {

class JsManager {
public:
    virtual ~JsManager() = default;
    // 1: the battle or its result screen is over.
    virtual void callJS(int code) = 0;
};

// The one instance; a desktop one that logs unless replaced.
JsManager& jsManager();
void setJsManager(std::shared_ptr<JsManager> manager);

class RecordingJsManager : public JsManager {
public:
    void callJS(int code) override { calls_.push_back(code); }
    const std::vector<int>& calls() const { return calls_; }

private:
    std::vector<int> calls_;
};

}  // namespace engine
