// A message of texts and icons set left to right on one line, as toasts and
// confirmations show a price or an amount beside its picture.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/scene/Node.h"

namespace kit {

// Each piece at its scale, 4 points apart, centred vertically on y 0; the line is named `name`.
engine::NodePtr line(const std::string& name, std::initializer_list<std::pair<engine::NodePtr, float>> pieces);
// Its pieces: a text in the UI font, and a picture from a loaded sheet, each named for finding.
engine::NodePtr lineText(const std::string& text, float size, const char* name);
engine::NodePtr lineIcon(const std::string& frame, const char* name);

}  // namespace kit
