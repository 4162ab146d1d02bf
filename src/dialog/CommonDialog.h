// CommonDialog: a message box over a touch blocker, with up to three buttons. A button calls
// its function and does nothing else; the function closes the box itself.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

class KillMessageDialog;

class CommonDialog : public engine::Layer {
public:
    static std::shared_ptr<CommonDialog> create(const std::string& text);
    const char* typeName() const override { return "CommonDialog"; }

    void setLeftBtn(const std::string& label, std::function<void()> fn);
    void setRightBtn(const std::string& label, std::function<void()> fn);
    void setCentreBtn(const std::string& label, std::function<void()> fn);

    std::shared_ptr<KillMessageDialog> blocker;
    std::shared_ptr<engine::Sprite> bg;
    std::shared_ptr<engine::Label> text;

    static constexpr float kTextLeft = 375, kTextMiddle = 370;
    static constexpr float kButtonY = 285, kLeftX = 450, kRightX = 686, kCentreX = 568;

private:
    void init(const std::string& message);
    void addButton(const std::string& name, float x, const std::string& label, std::function<void()> fn);
};
