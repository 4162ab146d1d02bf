// CaptionInputDialog: where the player writes a stage's own comment. Confirming hands the text
// to the comment stream on the stage's info (the event zl_setNewInputMeg); nothing is stored here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Files.h"
#include "engine/scene/Scene.h"

namespace engine::ui {
class EditBox;
}

class CaptionInputDialog : public engine::Layer {
public:
    static constexpr int kMaxChars = 65;
    static constexpr kit::Files kFiles{.sheet = "pop/setting.plist"};
    static inline const std::vector<std::string> kBuilt = {"veil",      "exchange_bg", "title",      "input_box",
                                                           "close_btn", "reset_btn",   "confirm_btn"};

    static std::shared_ptr<CaptionInputDialog> create();
    const char* typeName() const override { return "CaptionInputDialog"; }

    void onExit() override;

private:
    void init();
    std::shared_ptr<engine::ui::EditBox> box_;
};
