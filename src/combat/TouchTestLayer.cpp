/*
 * Puts three skeleton figures on a layout and sends two of them to the x of each touch. init fills
 * walkers_, which walkTo reads; the listener made in onEnter calls walkTo and is removed again in
 * onExit.
 */
#include "combat/TouchTestLayer.h"

#include <cmath>

#include "combat/HeroTestLayer.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/ImageView.h"

void TouchTestLayer::init() {
    loadDevViewSheet();
    // Without the layout no figure is made and walkers_ stays empty, which is why walkTo tests for
    // it.
    if (!bind(kFiles.layout, kWidgets)) return;
    if (auto* bg = widget<engine::ui::ImageView>("login_bg"))
        bg->loadTexture("login_bg.jpg", engine::ui::TextureResType::Plist);
    walkers_.push_back(figure(22, 2, {200, 500}, engine::DragonNode::Stand, "walker_1"));
    walkers_.push_back(figure(26, 0, {200, 200}, engine::DragonNode::Stand, "walker_2"));
    // Not kept in walkers_, so touches never move this one.
    figure(26, 0, {500, 500}, 6, "showcase");
}

std::shared_ptr<engine::DragonNode> TouchTestLayer::figure(int model, int colour, engine::Vec2 at, int action,
                                                           const std::string& name) {
    auto node = engine::DragonNode::create(model, nullptr, colour);
    node->setName(name);
    node->setPosition(at);
    addChild(node, 1);
    node->playActionByID(action);
    return node;
}

void TouchTestLayer::walkTo(float x) {
    if (walkers_.empty()) return;
    // From x 200 to a touch at 600 this is 400 / 800 = 0.5 s.
    const float time = std::fabs(x - walkers_.front()->getPosition().x) / kSpeed;
    for (const auto& w : walkers_) {
        std::weak_ptr<engine::DragonNode> weakWalker = w;
        // Drops a walk still under way together with its pending Stand callback, which would
        // otherwise stop the walk animation halfway through the new move.
        w->stopAllActions();
        w->playActionByID(engine::DragonNode::Walk);
        w->runAction(engine::Sequence::create(
            {engine::MoveTo::create(time, {x, w->getPosition().y}), engine::CallFunc::create([weakWalker] {
                 if (auto me = weakWalker.lock()) me->playActionByID(engine::DragonNode::Stand);
             })}));
    }
}

void TouchTestLayer::onEnter() {
    Screen::onEnter();
    listener_ = engine::TouchListener::create();
    std::weak_ptr<TouchTestLayer> w = weak();
    listener_->onTouchBegan = [w](engine::Touch& t, engine::TouchEvent&) {
        if (auto me = w.lock()) me->walkTo(t.getLocation().x);
        return true;
    };
    engine::Director::instance().eventDispatcher().addListenerWithFixedPriority(listener_, kPriority);
}

void TouchTestLayer::onExit() {
    // The listener was added by priority and not for a node, so it is taken out by hand.
    if (listener_) engine::Director::instance().eventDispatcher().removeListener(listener_);
    listener_.reset();
    Screen::onExit();
}
