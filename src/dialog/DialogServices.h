// The services the dialog kit reaches: the named events its buttons fire, the click sound and
// the screen router the buy prompts open. Start-up wires them; unset ones are skipped.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Screen.h"
#include "engine/base/Types.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Label.h"

class BaseManager;

struct DialogServices {
    BaseManager* events = nullptr;
    // Plays a sound effect by file name (playEffects of the music manager).
    std::function<void(const std::string& file)> playEffect;
    // openui of the screen router, by router key.
    std::function<void(const std::string& key)> openui;
};

DialogServices& dialogServices();

namespace dialogkit {

// A picture by name: the sheet frame when a loaded sheet has it, else the file (a placeholder
// box when that is missing too).
std::shared_ptr<engine::Sprite> picture(const std::string& name);
// A label in the interface font.
std::shared_ptr<engine::Label> label(const std::string& text, float size, engine::Size box = {0, 0},
                                     engine::TextHAlignment align = engine::TextHAlignment::LEFT);
// The design screen and its centre.
engine::Size screenSize();
engine::Vec2 screenCentre();

}  // namespace dialogkit

namespace engine::ui {
class Button;
enum class TextureResType;
}

namespace dialogkit {

// Where a picture of that name comes from: a loaded sheet's frame when one has it, else the file.
engine::ui::TextureResType pictureKind(const std::string& name);

// A button with the three "btn_zhong" pictures (normal, pressed, disabled).
std::shared_ptr<engine::ui::Button> zhongButton();
// A label centred on a button.
std::shared_ptr<engine::Label> buttonLabel(engine::ui::Button& button, const std::string& text, float size);

}  // namespace dialogkit
