// ConfirmDialog: a confirmation panel with a close button and one action button that fires a
// named event. The screen that opens it passes itself as the owner and ignores its own taps
// while `Dialog` is true.
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "base/Screen.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

class KillMessageDialog;

// A screen that may own confirmation dialogs.
struct DialogOwner {
    bool Dialog = false;
};

class ConfirmDialog : public engine::Layer {
public:
    using Content = std::variant<std::string, engine::NodePtr>;

    static std::shared_ptr<ConfirmDialog> create(Content content, std::shared_ptr<DialogOwner> owner = nullptr);
    const char* typeName() const override { return "ConfirmDialog"; }

    // Adds the action button; a tap closes the dialog at once (unless keepOpen) and then fires
    // eventName with no payload.
    void setFunc(const std::string& label, const std::string& eventName, bool keepOpen = false);
    // Hides the close button and centres the action button; after setFunc.
    void setOneBtn();
    void setCloselbl(const std::string& text);

    void onExit() override;

    std::shared_ptr<KillMessageDialog> blocker;
    std::shared_ptr<engine::Sprite> confirm_bg;
    engine::NodePtr menu;
    std::shared_ptr<engine::ui::Button> close_btn;
    std::shared_ptr<engine::Label> close_btn_label;
    std::shared_ptr<engine::ui::Button> right_btn;
    std::shared_ptr<engine::Label> right_btn_label;

    // The content's top-left corner, from the panel's top-left.
    static constexpr float kContentLeft = 40, kContentTop = 80;
    static constexpr float kButtonY = 60;

private:
    void init(Content content, std::shared_ptr<DialogOwner> owner);
    void onClose();
    void onAction();

    std::weak_ptr<DialogOwner> owner_;
    std::string eventName_;
    bool keepOpen_ = false;
    kit::CloseLatch close_;
};
