// Pieces the reward and notice pop-ups share.
#pragma once

#include <memory>
#include <string>

#include "base/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace popup {

// A button of sheet frames (a missing frame shows a placeholder box).
std::shared_ptr<engine::ui::Button> frameButton(const std::string& normal, const std::string& pressed,
                                                const std::string& disabled = {});

}  // namespace popup
