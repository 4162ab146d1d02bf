// HornDialog: the horn ticker. Takes the oldest horn line of HORN_MEGS when it is built, runs
// it across a banner at the top of the screen, then the next queued line, and leaves when the
// queue is empty. bHorn of HORN_MEGS is true while it is on screen.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "tool/JsonRead.h"

class HornDialog : public engine::Layer {
public:
    static std::shared_ptr<HornDialog> create();
    const char* typeName() const override { return "HornDialog"; }

    void onEnter() override;
    void onExit() override;

    // The text of the line now shown.
    const std::string& current() const { return current_; }
    // The shown text of a horn line: its sender and its message with the link marks taken out.
    static std::string lineText(const json& line);
    static float lineSeconds();

private:
    void init();
    void runLine(const json& line);
    void next();

    std::shared_ptr<engine::Label> label_;
    std::string current_;
    json first_;  // taken from the queue when built, run once on screen
};
