/*
 * Shows one region as a draggable picture with an icon for each open scene, and leads on to a
 * scene's map, another region or the world. init turns the reply into sprites and records each
 * with its scene number in icons_, which touchEnded searches for the one under a tap. Every way
 * out asks GkDataManager for data, and its callback builds the next map and swaps it in for this
 * one. onEnter registers the touch listener, the guide window and the button event, and onExit
 * takes them off again.
 */
#include "map/ForceMapLayer.h"

#include <algorithm>
#include <map>

#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/MapInfo.h"
#include "dataManager/GkDataManager.h"
#include "dialog/DialogServices.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "manager/LocalDataManager.h"
#include "manager/MusicManager.h"
#include "manager/ScreenAdapterManager.h"
#include "tool/CommonTool.h"

namespace forcemap {

namespace {
// The scene entries by key; a list sent as an array is keyed from 1.
std::map<long long, const json*> byKey(const json& list) {
    // Holds pointers into `list`, so it is good only while `list` stands unchanged. The ordered
    // map also gives icons its lowest key first.
    std::map<long long, const json*> out;
    if (list.is_object()) {
        for (const auto& [k, v] : list.items()) {
            // Only a key that reads back unchanged is taken: "12" passes, while "012" and "12a"
            // fail the comparison.
            const long long key = jsonToInt(json(k), -1);
            if (key >= 0 && std::to_string(key) == k) out[key] = &v;
        }
    } else if (list.is_array()) {
        for (size_t i = 0; i < list.size(); ++i) out[static_cast<long long>(i + 1)] = &list[i];
    }
    return out;
}
}  // namespace

// Walks up to 11 consecutive keys from the lowest one. A gap ends the walk, so with keys 12, 13
// and 15 the last gets no icon; an empty list gives none at all.
std::vector<Icon> icons(const json& region) {
    const auto scenes = byKey(jsonGet(region, "list"));
    std::vector<Icon> out;
    if (scenes.empty()) return out;
    const long long lowest = scenes.begin()->first;
    for (long long key = lowest; key < lowest + 11; ++key) {
        auto it = scenes.find(key);
        if (it == scenes.end()) break;
        // A closed scene is skipped but still counts in the numbering, which comes from the key:
        // with 12 lowest, key 14 is scene 3 even when 13 is closed.
        if (jsonInt(*it->second, "openstatus") != 1) continue;
        auto next = scenes.find(key + 1);
        Icon icon;
        icon.key = key;
        icon.scene = static_cast<int>(key - lowest + 1);
        icon.cleared = jsonInt(*it->second, "status") == 1;
        // The arrow marks an open scene with no open one right after it: with 12 and 13 open and
        // 14 closed, 13 gets it.
        icon.arrow = next == scenes.end() || jsonInt(*next->second, "openstatus") != 1;
        out.push_back(icon);
    }
    return out;
}

}  // namespace forcemap

void ForceMapLayer::init(SharedJson region) {
    // A null reply becomes an empty value, so data_ can be dereferenced here and in initButton.
    data_ = region ? std::move(region) : std::make_shared<json>();
    const json& r = *data_;
    region_ = static_cast<int>(jsonInt(r, "id"));
    setName(typeName());
    // Kept as a member because onExit releases the frames and the texture by the same path.
    sheet_ = APP_DATA.COMBAT_PATH + "map/force_" + std::to_string(region_) + ".plist";
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet_);

    // The picture and the icons hang on this node, so a drag moves them together while the buttons
    // stay in place.
    fmLayer_ = engine::Node::create();
    fmLayer_->setName("fmLayer");
    addChild(fmLayer_, 0);
    auto picture = dialogkit::picture(std::to_string(region_) + ".jpg");
    picture->setName("force_picture");
    picture->setPosition(dialogkit::screenCentre());
    fmLayer_->addChild(picture, 0);

    const json& list = jsonGet(r, "list");
    const MapInfo& info = mapInfo();
    for (const forcemap::Icon& icon : forcemap::icons(r)) {
        // byKey numbers an array from 1, so key 1 is element 0 here.
        const json& entry = list.is_object() ? jsonGet(list, std::to_string(icon.key)) : jsonGet(list, size_t(icon.key - 1));
        auto sprite = dialogkit::picture(jsonStr(entry, "level") + "_" + jsonStr(entry, "stage") + "s.png");
        sprite->setName("scene_icon_" + std::to_string(icon.key));
        auto at = info.map_force_ini.find(static_cast<int>(icon.key));
        sprite->setPosition(at == info.map_force_ini.end() ? dialogkit::screenCentre() : at->second);
        fmLayer_->addChild(sprite, 1);
        if (icon.cleared) {
            auto flag = dialogkit::picture("guanqia_done_flag.png");
            flag->setName("cleared_flag");
            const engine::Size s = sprite->getContentSize();
            flag->setPosition(s.width / 2, s.height / 2);
            sprite->addChild(flag, 1);
        }
        if (icon.arrow) fmLayer_->addChild(campaign::bouncingArrow(sprite->getPosition() + engine::Vec2{0, 100}, 0.3f), 3);
        // A plain pointer is enough, since fmLayer_ owns the sprite.
        icons_.emplace_back(sprite.get(), icon.scene);
    }
    initButton();
}

void ForceMapLayer::initButton() {
    // Without its layout the map runs on with buttons_ empty, and the start and fade calls do
    // nothing on a null layer.
    if (!bind(kFiles.layout, kWidgets)) return;
    root()->setLocalZOrder(2);
    buttons_ = {root(), widget("prev_btn"), widget("next_btn"), widget("back_btn"), widget("grey_btn"),
                widget("prev_lbl"), widget("next_lbl")};
    const MapInfo& info = mapInfo();
    // The cast also gives null for a missing widget, so absent labels need no test of their own.
    auto text = [](engine::Node* n, const std::string& s) {
        if (auto* t = dynamic_cast<engine::ui::Text*>(n)) t->setString(s);
    };
    const bool hasPrev = region_ > 1;
    if (buttons_.prev) buttons_.prev->setVisible(hasPrev);
    if (buttons_.prevLabel) buttons_.prevLabel->setVisible(hasPrev);
    if (hasPrev) text(buttons_.prevLabel, info.forceName(region_ - 1));
    // The right-hand side has three exclusive states. If the highest open region is 10, region 10
    // shows the back button; region 4 shows the live arrow when next_status is 1 and the grey one
    // otherwise.
    const bool last = region_ >= openMaxMapSceneId();
    const bool next = !last && jsonInt(*data_, "next_status") == 1;
    if (buttons_.back) buttons_.back->setVisible(last);
    if (buttons_.next) buttons_.next->setVisible(next);
    if (buttons_.grey) buttons_.grey->setVisible(!last && !next);
    text(buttons_.nextLabel, last ? info.back : info.forceName(region_ + 1));

    // Hidden buttons are only transparent here, because `park` is false and the layer stays in
    // place. This test is what refuses a press on them, before the click sound.
    auto live = [](ForceMapLayer&) {
        if (!gameData.IS_XBUT) return false;
        kit::playClick();
        return true;
    };
    onClick("prev_btn", [live](ForceMapLayer& me) { if (live(me)) me.toRegion(me.region_ - 1); }, kit::Quiet);
    onClick("next_btn", [live](ForceMapLayer& me) { if (live(me)) me.toRegion(me.region_ + 1); }, kit::Quiet);
    onClick("back_btn", [live](ForceMapLayer& me) { if (live(me)) me.toWorld(); }, kit::Quiet);
    campaign::startButtons(buttons_, gameData.IS_XBUT, false);
}

void ForceMapLayer::hideOrShowButton(const json& shown) {
    if ((Global::guide && Global::guide->isNoviceGuide()) || !buttons_.layer) return;
    campaign::fadeButtons(buttons_, jsonToBool(shown), false);
}

void ForceMapLayer::onEnter() {
    Screen::onEnter();
    if (Global::musicManager) Global::musicManager->playBackMusicByKey("other");
    if (Global::baseMgr)
        Global::baseMgr->registerFn(campaign::kHideOrShowEvent, shared(), [](ForceMapLayer& me, const json& shown) {
            me.hideOrShowButton(shown);
        });
    // All three LOCATION entries are filled in before saveLocation is called, so that the saved
    // place is this region with no scene chosen.
    gameData.LOCATION[0] = 2;
    if (Global::guide) Global::guide->pushWin(WinID::ForcedMap);
    campaign::hudArrange(2);
    campaign::hudGift(2, data_, "info");
    gameData.LOCATION[1] = region_;
    gameData.LOCATION[2] = 0;
    if (Global::localData) Global::localData->saveLocation();
    listener_ = campaign::listen(weak(), this);
    // On the scene it enters, not on one that is going away while the main scene is built.
    if (!bannerShown_) {
        // Set once for the object, so entering the stage again does not repeat the name.
        bannerShown_ = true;
        CommonTool::mapNameBox(mapInfo().forceName(region_));
    }
}

void ForceMapLayer::onExit() {
    if (Global::guide) Global::guide->popWin(WinID::ForcedMap);
    if (Global::baseMgr) Global::baseMgr->unRegisterFn(campaign::kHideOrShowEvent, this);
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(sheet_);
    // Cuts the six characters of ".plist", so "force_3.plist" leads to "force_3.png".
    engine::TextureCache::instance().removeTexture(sheet_.substr(0, sheet_.size() - 6) + ".png");
    campaign::unlisten(listener_);
    Screen::onExit();
}

// begin_ stays put for the tap test in touchEnded, while last_ follows the finger so that each
// move passes on only its own step.
void ForceMapLayer::touchBegan(engine::Vec2 p) { begin_ = last_ = p; }

void ForceMapLayer::touchMoved(engine::Vec2 p) {
    if (Global::guide && Global::guide->isNoviceGuide()) return;
    campaign::dragWithin(*fmLayer_, p - last_);
    last_ = p;
}

void ForceMapLayer::touchEnded(engine::Vec2 p) {
    // Only the distance from start to end counts: 6 across and 8 up makes 10 and is a drag, but a
    // finger that wanders and comes back is still a tap.
    if (p.distance(begin_) >= campaign::kTapSlack) return;
    // Icons are placed in fmLayer_'s coordinates, so the drag offset comes off first: with the
    // layer at (20, 0), a tap at (300, 200) is tested at (280, 200).
    const engine::Vec2 local = p - fmLayer_->getPosition();
    for (auto [icon, scene] : icons_) {
        if (!CommonTool::containPointBuyNode(local.x, local.y, *icon)) continue;
        kit::playClick();
        beClick(scene);
        return;
    }
}

void ForceMapLayer::beClick(int scene) {
    GkDataManager* cache = Global::dataManager ? Global::dataManager->GkDataM.get() : nullptr;
    if (!cache) return;
    // The reply may come after this map is gone, so the callback holds it weakly and then drops
    // the answer.
    std::weak_ptr<ForceMapLayer> w = weak();
    const int region = region_;
    cache->getGkData(
        [w, region, scene](const SharedJson& reply) {
            auto me = w.lock();
            if (!me) return;
            // A refusal shows a hint and leaves this map in place; the ids are written only into
            // an accepted reply.
            if (jsonInt(*reply, "status") != 1) {
                campaign::hint("have_not_open_checkpoint");
                return;
            }
            (*reply)["id"] = scene;
            (*reply)["ID"] = region;
            if (Global::guide) Global::guide->stateMonitoring();
            campaign::swapIn(*me, campaign::buildMap("GkMapLayer", reply));
            campaign::hudHideAllItems();
        },
        region, scene, 1);
}

// Does not check the range itself: the buttons that call it are hidden in region 1 for the
// previous one, and in the last or a not yet open region for the next.
void ForceMapLayer::toRegion(int region) {
    GkDataManager* cache = Global::dataManager ? Global::dataManager->GkDataM.get() : nullptr;
    if (!cache) return;
    std::weak_ptr<ForceMapLayer> w = weak();
    cache->getForceData(
        [w, region](const SharedJson& reply) {
            auto me = w.lock();
            if (!me) return;
            if (jsonInt(*reply, "status") != 1) {
                campaign::hint("you_have_no_shili");
                return;
            }
            (*reply)["id"] = region;
            // `id` has to be in the reply by now, because init of the new map reads its region
            // number from it.
            campaign::swapIn(*me, campaign::buildMap("ForceMapLayer", reply));
        },
        region);
}

// Unlike the other two moves, this one tests no status and adds no id before the swap.
void ForceMapLayer::toWorld() {
    GkDataManager* cache = Global::dataManager ? Global::dataManager->GkDataM.get() : nullptr;
    if (!cache) return;
    std::weak_ptr<ForceMapLayer> w = weak();
    cache->getWorldData([w](const SharedJson& reply) {
        if (auto me = w.lock()) campaign::swapIn(*me, campaign::buildMap("WorldMapLayer", reply));
    });
}
