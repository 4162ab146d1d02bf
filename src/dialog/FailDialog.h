// FailDialog: a lost stage battle. Offers to fight the stage again at once, and three ways to grow
// stronger, drawn in the layout's art and opened through the router, two of them gated by level.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "engine/input/Touch.h"
#include "tool/JsonRead.h"

class FailDialog : public kit::Screen<FailDialog> {
public:
    static constexpr kit::Files kFiles{.layout = "stage/failUI.json", .sheet = "pop/failUI.plist"};
    static inline const std::vector<std::string> kWidgets = {"Button_2", "Button_3"};
    static constexpr int kLinkHintZ = 60;
    static constexpr int kRetryHintZ = 500;
    static constexpr float kTapSlop = 10;    // a touch that moves this far is no tap
    static constexpr float kLinkRadius = 45;  // a link is hit strictly within this of its centre
    static constexpr int kArrowBelowLevel = 40;
    const char* typeName() const override { return "FailDialog"; }

    struct Link {
        engine::Vec2 centre;
        const char* key;   // router key
        int gate;          // player level it needs; 0: none
        int hint;          // fail_combat_str entry shown below the gate
    };
    static const std::array<Link, 3>& links();
    // The link a tap ending at `at` hits, tested in order; null for none.
    static const Link* linkAt(engine::Vec2 at);

    void onEnter() override;
    void onExit() override;

private:
    friend class kit::Screen<FailDialog>;
    void init(const json& record);
    void touchEnded(engine::Vec2 start, engine::Vec2 end);
    void retry();
    void onRetry(const json& reply);
    void close();

    json record_;
    engine::TouchListenerPtr listener_;
    bool busy_ = false;
};
