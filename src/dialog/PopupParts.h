// Pieces the reward and notice pop-ups share.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace popup {

// A button of sheet frames (a missing frame shows a placeholder box).
std::shared_ptr<engine::ui::Button> frameButton(const std::string& normal, const std::string& pressed,
                                                const std::string& disabled = {});
// The touch blocker with the default veil, added to the running scene at z 5 under the pop-up;
// the pop-up keeps the handle and removes exactly this one.
std::weak_ptr<engine::Node> putBlocker();
void removeBlocker(const std::weak_ptr<engine::Node>& blocker);
// The image root's sheet, loaded into the frame cache.
void loadSheet(const std::string& underImageRoot);
// The sheet's frames and its picture (both under the image root) let go.
void unloadSheet(const std::string& sheet, const std::string& texture);
// Shrinks the pop-up away, then removes its blocker and the pop-up.
void scaleOutAndRemove(engine::Node* popup, std::weak_ptr<engine::Node> blocker);
// The dialog queue's "one finished", when there is a queue.
void finishADialog();

}  // namespace popup
