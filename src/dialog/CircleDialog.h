// CircleDialog: the notice viewer. One personal notice at a time from the bubble's list of ids,
// with next and close, and for notices about a fight the sender's card and the replay.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "tool/JsonRead.h"

class CircleDialog : public engine::Layer {
public:
    enum class Action { None, Close, Next, Replay };

    // The first notice's reply and the bubble's ids (an array, or an object keyed "1", "2", ...).
    static std::shared_ptr<CircleDialog> create(const json& reply, const json& ids);
    const char* typeName() const override { return "CircleDialog"; }

    // Draws the notice held in data and sets up both buttons.
    void initUI();

    // What a test reads back.
    size_t index() const { return index_; }
    const json& data() const { return data_; }

    static constexpr float kButtonY = 60;
    static constexpr float kLabelSize = 22;

private:
    void init(const json& reply, const json& ids);
    void act(Action action);
    void next();
    void close();
    void setButton(engine::ui::Button& button, engine::Label& label, Action action, const char* key);

    json data_;
    std::vector<json> uids_;
    size_t index_ = 1;
    bool asking_ = false;
    std::shared_ptr<engine::Sprite> panel_;
    std::shared_ptr<engine::ui::Button> left_, right_;
    std::shared_ptr<engine::Label> leftLabel_, rightLabel_;
    Action leftAction_ = Action::None, rightAction_ = Action::None;
};

namespace noticeRules {
// Kinds 3, 4 and 9 are about a fight: a sender link and a replay. Every other kind, those the
// bubbles know without content of their own included, reads as a plain text notice.
bool aboutAFight(long long kind);
struct Buttons {
    CircleDialog::Action left, right;
};
Buttons buttonsFor(long long kind, bool last);
}  // namespace noticeRules
