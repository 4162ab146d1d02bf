// TalentLayer: the five account-wide talents, their stars and the star-up of the one shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "engine/input/Touch.h"
#include "tool/JsonRead.h"

// Star-up state lives partly in the shared record and partly in the two flags, which starUp
// settles again just before sending.
class TalentLayer : public kit::Screen<TalentLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "talent/wangguokeji_1.json", .cacheKey = "talent",
                                       .sheet = "pop/talent.plist", .texture = "pop/talent.png"};
    static constexpr int kTalents = 5;
    static constexpr float kChosenScale = 1.2f;
    // Defined in the source file, where a loop builds the numbered names.
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "TalentLayer"; }

    void onEnter() override;
    void onExit() override;

    void select_button(int position);
    void update_right_ui(int position);

    // What a test reads back.
    int shown() const { return shown_; }
    // Holds what the last starUp sent, or 0 after an untick, so ticking the box alone does not
    // change it.
    int protect() const { return protect_; }
    int success() const { return success_; }

private:
    friend class kit::Screen<TalentLayer>;
    void init();
    void choose(int position);
    void starUp();
    void close();
    const json& record(int position) const;

    // Returning true claims the touch, without which touchEnded would not be called for it.
    bool touchBegan(engine::Touch&) { return true; }
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch& touch);

    std::shared_ptr<json> data_;  // the cached "talent" reply, changed in place
    // Counts from 1 and starts at the talent that init draws.
    int shown_ = 1;
    int protect_ = 0;
    int success_ = 0;
    engine::TouchListenerPtr listener_;
};
