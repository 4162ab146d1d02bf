/*
 * Builds the talk box for a parent node and supplies the touch listener that drives it. Box, text
 * and arrow are all added to the parent rather than to each other, so a caller that scales the box
 * must scale the text as well. The returned parts let it do so and change the text later.
 */
#include "guide/TalkBox.h"

#include "commonData/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"

namespace talkbox {

namespace {

constexpr engine::Size kTextArea{860, 100};
constexpr float kTextSize = 30;

}  // namespace

Parts add(engine::Node& parent, float centreX, float baseY, const std::string& text) {
    Parts parts;
    parts.box = engine::Sprite::createWithSpriteFrameName("guide_talkbox.png");
    parts.box->setName("talk_box");
    parts.box->setScale9Enabled(true);
    // Only a one-point patch at x 120 stretches, so the 120 points left of it keep their width.
    parts.box->setCapInsets({120, 0, 1, 1});
    parts.box->setContentSize(kSize);
    parts.box->setAnchorPoint({0.5f, 0});
    parts.box->setPosition(centreX, baseY);
    parent.addChild(parts.box, 2);

    parts.text = engine::Label::createWithSystemFont(text, STRING.TYPE(), kTextSize, kTextArea);
    parts.text->setName("content");
    parts.text->setAnchorPoint({0.5f, 0.5f});
    // The text centre lies 192 / 2 - 20 = 76 points above the base line, so its 100-point area
    // spans 26 to 126.
    parts.text->setPosition(centreX + 20, baseY + kSize.height / 2 - 20);
    parent.addChild(parts.text, 3);

    auto arrow = engine::Sprite::createWithSpriteFrameName("guide_down.png");
    arrow->setName("arrow");
    arrow->setPosition(centreX + kSize.width / 2 - 50, baseY + 30);
    // The two moves cancel out, so the arrow does not drift however long it repeats.
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(0.3f, {0, -8}), engine::MoveBy::create(0.3f, {0, 8})})));
    parent.addChild(arrow, 3);
    return parts;
}

engine::TouchListenerPtr listenForReleases(const std::weak_ptr<engine::Node>& owner,
                                           std::function<void(engine::Node&)> next, int priority) {
    auto listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    // Claiming the touch here is what brings its release to onTouchEnded.
    listener->onTouchBegan = [](engine::Touch&, engine::TouchEvent&) { return true; };
    listener->onTouchEnded = [owner, next = std::move(next)](engine::Touch&, engine::TouchEvent&) {
        // The lock also keeps the owner alive while next runs, even if next removes it from the
        // scene.
        if (auto me = owner.lock()) next(*me);
    };
    engine::Director::instance().eventDispatcher().addListenerWithFixedPriority(listener, priority);
    return listener;
}

}  // namespace talkbox
