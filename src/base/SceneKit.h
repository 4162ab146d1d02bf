// The small helpers of the screens: the running scene and what goes on it, the hint at its one
// z-order, a control switched on or off, and the names of numbered widgets.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

#include "commonData/StringTable.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace kit {

// Where a hint toast stands: over the screens and their pop-ups, under the spinner.
inline constexpr int kHintZ = 20;

// Null between two scenes.
engine::Scene* runningScene();
// Nothing is added while no scene runs.
void addToScene(const engine::NodePtr& node, int z);

// A text made already, as a hint toast at kHintZ.
void toast(const std::string& text);
// The text of `key` (its element or field where `part` names one), as a hint toast at kHintZ.
template <class... Part>
void hint(std::string_view key, const Part&... part) {
    toast(STRING.text(key, part...));
}

// Enabled, bright and taking touches together, or none of them; a node that is no widget is
// left alone.
void enable(engine::Node* node, bool on);
// A button's title; a node that is no button is left alone.
void setTitle(engine::Node* node, const std::string& text);

template <class T>
std::shared_ptr<T> named(std::shared_ptr<T> node, const std::string& name) {
    node->setName(name);
    return node;
}
// The name of a numbered widget or field: "slot_" and 3 give "slot_3".
template <std::integral I>
std::string nth(std::string_view part, I i) {
    return std::string(part) + std::to_string(i);
}

}  // namespace kit
