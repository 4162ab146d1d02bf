// HornDialog: the horn ticker. Runs the horn lines of HORN_MEGS one after another, oldest first,
// across a clipped window in a bar near the top of the screen, then rises, fades and leaves.
// bHorn of HORN_MEGS is true while it is on stage. It takes no touches.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "tool/JsonRead.h"

class HornDialog : public kit::Screen<HornDialog> {
public:
    static constexpr kit::Files kFiles{.layout = "message/horn.json"};
    static inline const std::vector<std::string> kWidgets = {"horn_bg", "horn_window"};
    static inline const std::vector<std::string> kBuilt = {"horn_line"};
    static constexpr float kWindowWidth = 490, kWindowHeight = 35;
    static constexpr float kSpeed = 50;  // points a second
    static constexpr float kRise = 20, kRiseSeconds = 0.15f;
    static constexpr float kFont = 20;
    const char* typeName() const override { return "HornDialog"; }

    void onEnter() override;
    void onExit() override;

    // The label node of one horn line: its white prefix and coloured text side by side, each cut
    // into pieces so that no one texture grows past what a renderer can hold.
    static std::shared_ptr<engine::Node> initHornMeg(const json& record);
    // The whole width of a line's node.
    static float lineWidth(const engine::Node& line);

    // What a test reads back: the text of the line now running, and its time across.
    const std::string& current() const { return current_; }
    float runSeconds() const { return runSeconds_; }

private:
    friend class kit::Screen<HornDialog>;
    void init();
    void runLine(const json& record);
    void next();
    void leave();

    json first_;
    std::string current_;
    float runSeconds_ = 0;
    bool started_ = false;
};
