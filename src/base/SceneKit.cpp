/*
 * Puts nodes and hints on the running scene and sets the state of widgets handed over as plain
 * nodes.
 */
#include "base/SceneKit.h"

#include "base/Screen.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace kit {

engine::Scene* runningScene() { return engine::Director::instance().getRunningScene(); }

void addToScene(const engine::NodePtr& node, int z) {
    if (engine::Scene* scene = runningScene()) scene->addChild(node, z);
}

void toast(const std::string& text) { showHint(text, kHintZ); }

void enable(engine::Node* node, bool on) {
    // The cast gives null for a null node as well, so the result of a failed lookup can be passed
    // straight in.
    if (auto* w = dynamic_cast<engine::ui::Widget*>(node)) {
        w->setEnabled(on);
        w->setBright(on);
        w->setTouchEnabled(on);
    }
}

void setTitle(engine::Node* node, const std::string& text) {
    if (auto* b = dynamic_cast<engine::ui::Button*>(node)) b->setTitleText(text);
}

}  // namespace kit
