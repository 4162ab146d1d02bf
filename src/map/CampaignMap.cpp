/*
 * Free functions that keep no state of their own: they work on the node, listener or button set
 * the caller passes in, or on the HUD found through gameData.MAIN_LAYER. Touches run from the
 * dispatcher through the listener made by listen into the map's TouchTarget methods, until
 * unlisten takes that listener off. A change of map is buildMap followed by swapIn, and a build
 * that gives null leaves the old map standing. For the buttons, startButtons comes first, since it
 * sets up the opacity cascade that the fades of fadeButtons rely on.
 */
#include "map/CampaignMap.h"

#include <algorithm>

#include "base/Global.h"
#include "base/Screen.h"
#include "base/ScreenTable.h"
#include "commonData/AppData.h"
#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "manager/ScreenAdapterManager.h"
#include "menu/HeroInfoLayer.h"

namespace campaign {

engine::TouchListenerPtr listen(const std::weak_ptr<engine::Node>& owner, TouchTarget* target) {
    auto listener = engine::TouchListener::create();
    listener->setSwallowTouches(false);
    // The lock does two jobs: it proves that the raw `target` still exists, and it keeps the map
    // alive through the call even if the touch swaps it out.
    listener->onTouchBegan = [owner, target](engine::Touch& t, engine::TouchEvent&) {
        auto me = owner.lock();
        if (!me) return false;
        target->touchBegan(t.getLocation());
        return true;
    };
    listener->onTouchMoved = [owner, target](engine::Touch& t, engine::TouchEvent&) {
        if (auto me = owner.lock()) target->touchMoved(t.getLocation());
    };
    listener->onTouchEnded = [owner, target](engine::Touch& t, engine::TouchEvent&) {
        if (auto me = owner.lock()) target->touchEnded(t.getLocation());
    };
    // Registered by priority and not by node, so the map has to take it off itself through
    // unlisten.
    engine::Director::instance().eventDispatcher().addListenerWithFixedPriority(listener, kTouchPriority);
    return listener;
}

void unlisten(engine::TouchListenerPtr& listener) {
    if (listener) engine::Director::instance().eventDispatcher().removeListener(listener);
    listener.reset();
}

void dragWithin(engine::Node& layer, engine::Vec2 by) {
    const engine::Vec2 margin = Global::scrAdapter ? Global::scrAdapter->getDxAndDy() : engine::Vec2{0, 0};
    const engine::Vec2 at = layer.getPosition() + by;
    // With a margin of 40, a layer at 35 dragged by 10 stops at 40. Without an adapter both
    // margins are 0 and the layer is held at the origin.
    layer.setPosition(std::clamp(at.x, -margin.x, margin.x), std::clamp(at.y, -margin.y, margin.y));
}

engine::NodePtr bouncingArrow(engine::Vec2 at, float seconds) {
    auto arrow = dialogkit::picture("result_box_arrow.png");
    arrow->setName("frontier_arrow");
    arrow->setPosition(at);
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(seconds, {0, -20}), engine::MoveBy::create(seconds, {0, 20})})));
    return arrow;
}

void swapIn(engine::Node& map, const engine::NodePtr& next) {
    engine::Node* scene = map.getParent();
    if (!scene || !next) return;
    // Keeps `map` alive until this call is done: it is usually the caller.
    auto keep = map.self();
    // Removal goes by tag and must come first: with `next` already added, two children would share
    // the tag.
    const int tag = APP_DATA.BACKGROUND_LAYER_TAG;
    scene->removeChildByTag(tag);
    scene->addChild(next, 0, tag);
}

engine::NodePtr buildMap(const char* className, const SharedJson& data) {
    const ScreenRow* row = findScreen(className);
    if (!row || !row->factory) {
        engine::log(std::string("campaign: no row builds ") + className);
        return nullptr;
    }
    return row->factory(data);
}

namespace {
std::shared_ptr<HeroInfoLayer> hud() { return std::dynamic_pointer_cast<HeroInfoLayer>(gameData.MAIN_LAYER.lock()); }
}  // namespace

void hudArrange(int level) {
    if (auto h = hud()) h->arrangeRightDownItem(level);
}
void hudGift(const json& gift) {
    if (auto h = hud()) h->giftButton(gift);
}
void hudGift(int type, const SharedJson& reply, const char* field) {
    auto h = hud();
    if (!h) return;
    // An aliasing pointer: it points at the field but shares ownership of the whole reply, which
    // therefore lives as long as the button holds the record.
    SharedJson record;
    if (reply && reply->is_object())
        if (auto it = reply->find(field); it != reply->end() && it->is_object()) record = SharedJson(reply, &*it);
    // A missing field, or one that is not an object, becomes a fresh empty object with no tie to
    // the reply.
    h->giftButton(json{{"type", type}}, record ? record : std::make_shared<json>(json::object()));
}
void hudHideAllItems() {
    if (auto h = hud()) h->hideAllItems();
}

namespace {
constexpr int kFadeTag = 7301;
constexpr float kFade = 0.2f;
const engine::Vec2 kParked{0, -4000};

void labels(MapButtons& b, bool on) {
    for (engine::Node* l : {b.prevLabel, b.nextLabel})
        if (l) l->setVisible(on);
}
}  // namespace

void startButtons(MapButtons& b, bool shown, bool park) {
    if (!b.layer) return;
    // The fades act on the layer's opacity alone, so it must cascade to the widgets and through
    // them to their children.
    b.layer->setCascadeOpacityEnabled(true);
    for (engine::Node* n : {b.prev, b.next, b.back, b.grey, b.prevLabel, b.nextLabel})
        if (n) n->setCascadeOpacityEnabled(true);
    if (shown) return;
    b.layer->setOpacity(0);
    labels(b, false);
    if (park) b.layer->setPosition(kParked);
}

void fadeButtons(MapButtons& b, bool shown, bool park) {
    if (!b.layer) return;
    // An unfinished hide would otherwise still run its last step and park a layer that has just
    // been shown again.
    b.layer->stopActionByTag(kFadeTag);
    engine::ActionPtr action;
    if (shown) {
        b.layer->setPosition(0, 0);
        labels(b, true);
        action = engine::FadeIn::create(kFade);
    } else {
        // Copied because the callback runs after the fade, when the caller's reference may no
        // longer be valid.
        MapButtons copy = b;
        action = engine::Sequence::create({engine::FadeOut::create(kFade), engine::CallFunc::create([copy, park]() mutable {
                                               labels(copy, false);
                                               if (park) copy.layer->setPosition(kParked);
                                           })});
    }
    action->setTag(kFadeTag);
    b.layer->runAction(action);
}

}  // namespace campaign
