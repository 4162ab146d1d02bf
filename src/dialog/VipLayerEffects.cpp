/*
 * Plays a timed celebration that a touch can end. init starts the confetti and two timers: one
 * calls showPicture, the other sets REMOVE. The listener made in onEnter reads REMOVE and fading_
 * to decide whether a touch starts the fade, after which the layer removes itself. onExit takes
 * the listener out, signals the end of the pop-up and lets the guide go on.
 */
#include "dialog/VipLayerEffects.h"

#include "base/Global.h"
#include "commonData/EffectsInfo.h"
#include "dialog/DialogServices.h"
#include "dialog/PopupParts.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "guide/GuideManager.h"

std::shared_ptr<VipLayerEffects> VipLayerEffects::create() {
    auto v = std::make_shared<VipLayerEffects>();
    v->init();
    return v;
}

void VipLayerEffects::init() {
    setName("VipLayerEffects");
    // The closing fade runs on this layer alone; cascading carries it to the children.
    setCascadeOpacityEnabled(true);
    kit::loadSheet("effects/effectsRes.plist");
    // Its opener centres the celebration; the confetti keeps to the top centre of the screen.
    auto confetti = EffectsInfo::colourBarEffects();
    // Turns a screen position into one relative to the centre: with the centre at (568, 384), a
    // point at (568, 768) becomes (0, 384).
    confetti->setPosition(confetti->getPosition() - dialogkit::screenCentre());
    addChild(confetti, 100);
    REMOVE = false;
    // The picture has grown to full size at about 1.8 s, which leaves some 1.2 s to look at it
    // before a touch can close the layer.
    scheduleOnce([this](float) { showPicture(); }, 1.5f, "vip1_picture");
    scheduleOnce([this](float) { REMOVE = true; }, 3.0f, "vip1_closable");
}

void VipLayerEffects::showPicture() {
    auto group = engine::Node::create();
    group->setName("vip1_group");
    addChild(group, 1);
    auto shine = dialogkit::picture("battleend_win_shine.png");
    shine->setName("shine");
    shine->setScale(2);
    group->addChild(shine, 0);
    shine->runAction(engine::RepeatForever::create(engine::RotateBy::create(3, 180)));

    auto picture = engine::Sprite::create("res/image/effects/get_vip1_effects.png");
    picture->setName("vip1_picture");
    picture->setScale(0);
    group->addChild(picture, 1);
    // The twinkles sit on the picture in its own points, its bottom left at (0, 0).
    engine::Node* raw = picture.get();
    // The twinkles are added only once the picture has its full size. The picture owns this
    // action, so the callback holds a plain pointer to it; a shared one would be a cycle.
    picture->runAction(engine::Sequence::create({engine::ScaleTo::create(0.3f, 1), engine::CallFunc::create([raw] {
        int i = 0;
        for (engine::Vec2 at : {engine::Vec2{134, 137}, engine::Vec2{510, 137}}) {
            auto light = dialogkit::picture("topUp_small_light.png");
            light->setName("twinkle_" + std::to_string(++i));
            light->setPosition(at);
            light->setOpacity(0);
            raw->addChild(light, 1);
            // One round takes 0.9 s: 0.4 s of fading in, turning and fading out, then 0.5 s dark.
            // Opacity 0 beforehand avoids a flash at the start.
            light->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::FadeIn::create(0.1f), engine::RotateBy::create(0.2f, 50), engine::FadeOut::create(0.1f),
                 engine::DelayTime::create(0.5f)})));
        }
    })}));
}

void VipLayerEffects::onEnter() {
    Layer::onEnter();
    listener_ = engine::TouchListener::create();
    listener_->setSwallowTouches(true);
    std::weak_ptr<engine::Node> w = self();
    listener_->onTouchBegan = [w](engine::Touch&, engine::TouchEvent&) {
        auto me = std::static_pointer_cast<VipLayerEffects>(w.lock());
        if (!me) return false;
        // fading_ keeps further touches during the half second of fading from starting a second
        // fade.
        if (me->REMOVE && !me->fading_) {
            me->fading_ = true;
            me->runAction(engine::Sequence::create({engine::FadeOut::create(0.5f), engine::RemoveSelf::create()}));
        }
        return true;
    };
    // A fixed-priority listener is not bound to the node, so onExit has to remove it.
    engine::Director::instance().eventDispatcher().addListenerWithFixedPriority(listener_, kTouchPriority);
}

void VipLayerEffects::onExit() {
    if (listener_) engine::Director::instance().eventDispatcher().removeListener(listener_);
    listener_.reset();
    kit::finishADialog();
    // The flip-card dialog that shows it paused the tutorial; this releases that pause.
    if (Global::guide) Global::guide->resume();
    Layer::onExit();
}
