// The talk box of the story dialogue and of the tutorial's dialogue steps: a nine-slice box
// standing on a base line, its wrapped text and the bobbing arrow at its lower right.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace talkbox {

inline constexpr engine::Size kSize{949, 192};

struct Parts {
    std::shared_ptr<engine::Sprite> box;
    std::shared_ptr<engine::Label> text;
};

// Adds the box (z 2), the text (z 3) and the arrow (z 3) to `parent`, centred on `centreX`.
Parts add(engine::Node& parent, float centreX, float baseY, const std::string& text);

// A listener at `priority` that swallows every touch and calls `next` on each release while
// `owner` lives; the caller removes it when the owner leaves.
engine::TouchListenerPtr listenForReleases(const std::weak_ptr<engine::Node>& owner,
                                           std::function<void(engine::Node&)> next, int priority);

}  // namespace talkbox
