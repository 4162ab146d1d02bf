/*
 * Draws the islands of a chain reply on one background and turns touches into a drag of the whole
 * layer or a tap on one island. init keeps the reply, plan picks the entries to draw and the
 * marked one, and drawIsland files each drawn entry under the tag its picture gets. touchEnded
 * walks those same tags to find the tapped picture and hands its entry to beClick. The touch
 * listener exists only between onEnter and onExit.
 */
#include "map/IsLandMapLayer.h"

#include <string>

#include "base/Global.h"
#include "base/SceneKit.h"
#include "base/Screen.h"
#include "commonData/AppData.h"
#include "commonData/EffectsInfo.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "dialog/IsLandInfoDialog.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "manager/MusicManager.h"
#include "manager/ScreenAdapterManager.h"
#include "menu/HeroInfoLayer.h"
#include "net/HttpManager.h"
#include "net/HttpMessage.h"
#include "tool/CommonTool.h"

using kit::kHintZ;

namespace island {

// Zero is refused first because i - 1 would wrap around in an unsigned index. Entry 3 is element 2
// of an array but key "3" of an object.
const json& entry(const json& list, size_t i) {
    if (i == 0) return jsonNull();
    if (list.is_array()) return jsonGet(list, i - 1);
    return jsonGet(list, std::to_string(i));
}

bool isOpen(const json& island) { return jsonNum(island, "openstatus") == 1; }

// The reply counts y downwards and the layer upwards, so an island with y 200 stands at 518.
engine::Vec2 pointOf(const json& island) {
    return {static_cast<float>(jsonNum(island, "x")), static_cast<float>(718 - jsonNum(island, "y"))};
}

// The walk ends at the first gap or right after the frontier. With openstatus 1, 1, 0, 0 entries 1
// and 2 are drawn, and the marker stands on 2 because 3 is closed. If all three of three are open,
// the missing fourth puts it on 3. An empty list yields neither pictures nor marker.
Plan plan(const json& list) {
    Plan p;
    for (size_t i = 1; i <= kMaxIslands; ++i) {
        const json& e = entry(list, i);
        if (e.is_null()) break;
        const bool open = isOpen(e);
        if (open) p.drawn.push_back(i);
        const json& next = entry(list, i + 1);
        if (next.is_null()) {
            p.marker = i;
        } else if (open && jsonNum(next, "openstatus") == 0) {
            p.marker = i;
            break;
        }
    }
    return p;
}

}  // namespace island

namespace {

constexpr int kTouchPriority = 3;  // behind the HUD's 2
constexpr float kArrowRise = 100;

// Without a screen adapter both margins are zero, which pins the map in place.
engine::Vec2 cropMargins() { return Global::scrAdapter ? Global::scrAdapter->getDxAndDy() : engine::Vec2{0, 0}; }

float clampTo(float v, float limit) { return v < -limit ? -limit : (v > limit ? limit : v); }

}  // namespace

std::shared_ptr<IsLandMapLayer> IsLandMapLayer::create(const json& reply) {
    auto layer = std::make_shared<IsLandMapLayer>();
    layer->init(reply);
    return layer;
}

void IsLandMapLayer::init(const json& reply) {
    setName(typeName());
    // A reply that is no object becomes an empty one, so the background still appears, just
    // without islands.
    data_ = reply.is_object() ? reply : json::object();
    spriteIndex_ = 1;
    islands_.clear();

    auto bg = dialogkit::picture(kBackground);
    bg->setName("treasure_bg");
    bg->setPosition(568, 384);
    addChild(bg, -1);

    const json& list = jsonGet(data_, "list");
    const island::Plan p = island::plan(list);
    for (size_t i : p.drawn) drawIsland(island::entry(list, i));
    // The marked entry need not be a drawn one: in a list with no open island it is the last
    // entry.
    if (p.marker) addMarker(island::pointOf(island::entry(list, *p.marker)));

    CommonTool::mapNameBox(STRING.text("ID_48"));
}

// Tags count drawn islands, not chain entries: if entry 1 is closed and entry 2 open, entry 2 gets
// tag 1. Picture and stored entry must share the tag, and spriteIndex_ ends one past the last tag,
// which is the bound touchEnded uses.
void IsLandMapLayer::drawIsland(const json& entry) {
    const std::string icon = jsonStr(entry, "icon");
    auto picture = dialogkit::picture(icon + (jsonNum(entry, "killed") == 1 ? "_2.png" : "_1.png"));
    picture->setName("island_" + std::to_string(spriteIndex_));
    picture->setPosition(island::pointOf(entry));
    islands_[spriteIndex_] = entry;
    auto name = dialogkit::label(jsonStr(entry, "name"), 20);
    name->setName("island_name");
    name->setAnchorPoint({0.5f, 0.5f});
    name->setPosition(picture->getContentSize().width / 2, 0);
    picture->addChild(name, 1);
    addChild(picture, 0, spriteIndex_);
    ++spriteIndex_;
}

void IsLandMapLayer::addMarker(engine::Vec2 at) {
    if (auto ring = EffectsInfo::pveGuideEffects()) {
        ring->setName("marker_ring");
        ring->setPosition(at);
        addChild(ring, island::kMarkerZ);
    }
    auto arrow = dialogkit::picture("result_box_arrow.png");
    arrow->setName("marker_arrow");
    arrow->setPosition(at.x, at.y + kArrowRise);
    addChild(arrow, island::kMarkerZ);
    // Both moves are relative and cancel out, so the arrow does not creep away over many rounds.
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(0.3f, {0, -20}), engine::MoveBy::create(0.3f, {0, 20})})));
}

void IsLandMapLayer::updataLayer(const json& reply) {
    // The old children must go first, since init restarts the tags at 1 and a tap would otherwise
    // find stale pictures.
    removeAllChildren();
    init(reply);
}

void IsLandMapLayer::beClick(const json& entry) {
    static constexpr kit::Refusal kRefusals[] = {{4, {"re_enter_jyd"}}};
    // The record is shared: the id of an earlier tap must not ride along.
    kit::send(self(),
              {.key = kMissionKey,
               .fields = {{"id", jsonGet(entry, "id")}},
               .refusals = kRefusals,
               .otherwise = kit::Hint{"can_not_get_hero_error"},
               .refusalZ = kHintZ},
              [](const json& reply) {
                  // The pop-up goes on the running scene and the callback captures nothing of this
                  // layer, so it does not depend on the layer still existing when the reply
                  // arrives.
                  if (engine::Scene* scene = engine::Director::instance().getRunningScene())
                      scene->addChild(IsLandInfoDialog::create(reply), kDialogZ);
              });
}

void IsLandMapLayer::onEnter() {
    Layer::onEnter();
    if (Global::musicManager) Global::musicManager->playBackMusicByKey("other");
    if (auto hud = std::dynamic_pointer_cast<HeroInfoLayer>(gameData.MAIN_LAYER.lock())) {
        hud->arrangeRightDownItem(4);
        hud->giftButton();
    }
    listener_ = engine::TouchListener::create();
    // The callbacks hold the layer weakly; once it is gone, a touch is simply not claimed.
    std::weak_ptr<engine::Node> w = self();
    listener_->onTouchBegan = [w](engine::Touch& t, engine::TouchEvent&) {
        auto me = w.lock();
        return me && static_cast<IsLandMapLayer*>(me.get())->touchBegan(t);
    };
    listener_->onTouchMoved = [w](engine::Touch& t, engine::TouchEvent&) {
        if (auto me = w.lock()) static_cast<IsLandMapLayer*>(me.get())->touchMoved(t);
    };
    listener_->onTouchEnded = [w](engine::Touch& t, engine::TouchEvent&) {
        if (auto me = w.lock()) static_cast<IsLandMapLayer*>(me.get())->touchEnded(t);
    };
    engine::Director::instance().eventDispatcher().addListenerWithFixedPriority(listener_, kTouchPriority);
}

void IsLandMapLayer::onExit() {
    // Each entry makes a new listener, so the old one has to leave or a re-entered layer would
    // react twice.
    if (listener_) engine::Director::instance().eventDispatcher().removeListener(listener_);
    listener_.reset();
    Layer::onExit();
}

bool IsLandMapLayer::touchBegan(engine::Touch& touch) {
    // BeginPos stays put for the tap test, while dCP follows the finger.
    BeginPos = dCP = touch.getLocation();
    return true;
}

void IsLandMapLayer::touchMoved(engine::Touch& touch) {
    const engine::Vec2 p = touch.getLocation();
    const engine::Vec2 m = cropMargins();
    const engine::Vec2 at = getPosition();
    // Steps are taken from the last point, not the first, so a drag reverses at once at the
    // margin. With a margin of 40, moving 10 from x 35 stops at 40, and moving 10 back gives 30.
    setPosition(clampTo(at.x + (p.x - dCP.x), m.x), clampTo(at.y + (p.y - dCP.y), m.y));
    dCP = p;
}

void IsLandMapLayer::touchEnded(engine::Touch& touch) {
    const engine::Vec2 end = touch.getLocation();
    // Only the distance between start and end counts, so a drag that returns to within the slack
    // is still a tap.
    if (end.distance(BeginPos) >= island::kTapSlack) return;
    // The pictures are children of the moved layer, so its offset is taken off the touch point.
    // Where pictures overlap, the lowest tag wins.
    const engine::Vec2 p{end.x - getPosition().x, end.y - getPosition().y};
    for (int tag = 1; tag < spriteIndex_; ++tag) {
        auto node = getChildByTag(tag);
        if (!node || !CommonTool::containPointBuyNode(p.x, p.y, *node)) continue;
        beClick(islands_[tag]);
        return;
    }
}
