// A developer viewer of walking figures: a touch makes two figures walk to its x. Nothing in the
// game opens it; the table of screens does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "engine/input/Touch.h"
#include "tool/DragonNode.h"

class TouchTestLayer : public kit::Screen<TouchTestLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "devview/touch_test.json"};
    static inline const std::vector<std::string> kWidgets = {"login_bg"};
    static constexpr float kSpeed = 800;  // points per second, of the first figure
    static constexpr int kPriority = -1;
    const char* typeName() const override { return "TouchTestLayer"; }

    // The walk to x: both figures take the time the first needs.
    void walkTo(float x);
    engine::DragonNode* walker(int i) const { return walkers_[static_cast<size_t>(i)].get(); }

    void onEnter() override;
    void onExit() override;

private:
    friend class kit::Screen<TouchTestLayer>;
    void init();
    std::shared_ptr<engine::DragonNode> figure(int model, int colour, engine::Vec2 at, int action,
                                               const std::string& name);

    std::vector<std::shared_ptr<engine::DragonNode>> walkers_;
    engine::TouchListenerPtr listener_;
};
