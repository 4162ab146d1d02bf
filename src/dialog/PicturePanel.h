// A picture over a shade, in the centre of the design area, with a close button on its upper
// right corner: the rules and information pages of the event screens.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Scene.h"

namespace popup {

// The layer, named `name`; its picture and button are `name` + "_pic" and `name` + "_close".
std::shared_ptr<engine::Layer> picturePanel(const std::string& name, const std::string& picture);

}  // namespace popup
