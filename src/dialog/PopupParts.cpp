/*
 * Makes pop-up buttons whose images are looked up as sheet frames rather than separate files.
 */
#include "dialog/PopupParts.h"

namespace popup {

std::shared_ptr<engine::ui::Button> frameButton(const std::string& normal, const std::string& pressed,
                                                const std::string& disabled) {
    return engine::ui::Button::create(normal, pressed, disabled, engine::ui::TextureResType::Plist);
}

}  // namespace popup
