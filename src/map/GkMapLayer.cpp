/*
 * Builds the map of one scene from its server reply, answers taps on it and shows what a finished
 * battle brought. init draws the whole layer from data_ and leaves plain pointers to the tappable
 * nodes, which touchEnded tests. After a battle updataLayer stamps the ids on the shared reply,
 * runs afterBattle, then redraw, which goes through init again. Moves to another map fetch a reply
 * first and swap this layer out only when that reply is accepted, so a refusal leaves the present
 * map standing. Reply callbacks hold weak pointers, since the layer may be gone by then.
 */
#include "map/GkMapLayer.h"

#include <algorithm>
#include <cmath>

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/EffectsInfo.h"
#include "commonData/MapInfo.h"
#include "commonData/StringTable.h"
#include "dataManager/GkDataManager.h"
#include "dialog/AttackNandiHintDialog.h"
#include "dialog/CommonDialog.h"
#include "engine/base/Log.h"
#include "dialog/DialogServices.h"
#include "dialog/FailDialog.h"
#include "dialog/GKFlipCardesDialog.h"
#include "dialog/GainHeroDialog.h"
#include "dialog/GoToEvaluate.h"
#include "dialog/HttpWaitDialog.h"
#include "dialog/PopupParts.h"
#include "dialog/UpGradeDialog.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "guide/GuideManager.h"
#include "guide/GuideTables.h"
#include "guide/PlotDialogueLayer.h"
#include "manager/BaseManager.h"
#include "manager/DialogManager.h"
#include "manager/GKManager.h"
#include "manager/LocalDataManager.h"
#include "manager/MusicManager.h"
#include "manager/ScreenAdapterManager.h"
#include "manager/UIManager.h"
#include "net/HttpManager.h"
#include "tool/CommonTool.h"
#include "tool/ExTool.h"

namespace gkmap {

namespace {
// The list comes in two shapes: an array, where id 1 is element 0, or an object keyed by the id as
// text, such as "12". The id >= 1 test keeps id 0 from wrapping to a huge index in the cast to
// size_t.
const json& stageEntry(const json& scene, long long id) {
    const json& list = jsonGet(scene, "list");
    if (list.is_array()) return id >= 1 ? jsonGet(list, static_cast<size_t>(id - 1)) : jsonNull();
    return jsonGet(list, std::to_string(id));
}
bool has(const json& scene, long long id) { return stageEntry(scene, id).is_object(); }
}  // namespace

// Turns a record's coordinates into a layer position. y is subtracted because the record counts
// downwards while the layer counts upwards: x 100, y 200 lands at (150, 518).
engine::Vec2 place(const json& record) {
    return {static_cast<float>(jsonNum(record, "x") + 50), static_cast<float>(718 - jsonNum(record, "y"))};
}

// Picks the stages to draw, starting at "first" and ending at the first missing id or at the
// limit. The limit starts at 4 and grows as stages with openstatus 1 are counted: four of them
// raise it to 7, seven raise it to 10. With only three such stages among the first four, the map
// stops at four.
std::vector<Stage> window(const json& scene) {
    std::vector<Stage> out;
    const long long first = jsonInt(scene, "first");
    size_t limit = 4;
    int opened = 0;
    for (long long id = first; id <= first + 20 && out.size() < limit; ++id) {
        const json& e = stageEntry(scene, id);
        if (!e.is_object()) break;
        Stage s;
        s.id = id;
        s.openStatus = jsonInt(e, "openstatus") == 1;
        // Either field opens the stage, but only openstatus counts towards the limit and the
        // frontier marks below.
        s.open = jsonInt(e, "status") == 1 || s.openStatus;
        s.star = static_cast<int>(std::clamp<long long>(jsonInt(e, "star"), 0, 3));
        s.boss = jsonInt(e, "type") == 4;
        s.box = jsonGet(e, "box").is_object();
        if (s.openStatus) {
            ++opened;
            // Raised before the loop condition is tested again, so the fourth open stage lets the
            // fifth be read at once.
            if (opened == 4) limit = 7;
            if (opened == 7) limit = 10;
            // Marks the frontier. If stages 1 and 2 are open and 3 is not, stage 2 gets circle and
            // arrow and stage 1 gets neither. The next entry is looked up in the reply, not in the
            // output, because it has not been added yet.
            if (has(scene, id + 1)) {
                s.circle = s.arrow = jsonInt(stageEntry(scene, id + 1), "openstatus") != 1;
            } else {
                // With no next entry this is the end of the list: the arrow stays, and the circle
                // goes once the stage has a star.
                s.arrow = true;
                s.circle = jsonInt(e, "star") == 0;
            }
        }
        out.push_back(s);
    }
    return out;
}

// Lays dots 30 units apart from a towards b, leaving out a itself. A distance of 100 gives n =
// 3.33 and dots at 30, 60 and 90; at exactly 90 the third dot falls on b.
std::vector<Dot> dots(engine::Vec2 a, engine::Vec2 b) {
    std::vector<Dot> out;
    const float d = a.distance(b);
    const float n = d / 30;
    // Under 30 units there is no room for a dot. Returning here also keeps a zero distance, where
    // a equals b, out of the divisions below.
    if (n < 1) return out;
    const engine::Vec2 step{(b.x - a.x) / n, (b.y - a.y) / n};
    // The angle from the upward vertical, in degrees, and the clockwise turn that lays the dot's
    // x axis along the path.
    const float alpha = std::acos(std::clamp((b.y - a.y) / d, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
    // acos gives 0 to 180 and cannot tell left from right, so the side is chosen by x. A path
    // straight right has alpha 90 and turns 0; straight left also has alpha 90 and turns -180;
    // straight up turns -90.
    const float rotation = b.x > a.x ? alpha - 90 : -90 - alpha;
    for (int k = 1; static_cast<float>(k) <= n; ++k)
        out.push_back({{a.x + step.x * static_cast<float>(k), a.y + step.y * static_cast<float>(k)}, rotation});
    return out;
}

// Month and day carry no leading zero, so March is written 3, not 03. afterBattle compares the
// result with REGISTER_TIME as text, so both must keep the same form.
std::string localDay(std::time_t at) {
    std::tm t{};
    localtime_r(&at, &t);
    return std::to_string(t.tm_year + 1900) + "_" + std::to_string(t.tm_mon + 1) + "_" + std::to_string(t.tm_mday);
}

}  // namespace gkmap

namespace {

// Null until the data manager exists; callers test for that and then do nothing.
GkDataManager* cache() { return Global::dataManager ? Global::dataManager->GkDataM.get() : nullptr; }

using kit::named;

}  // namespace

// The reply holds two keys that differ only in case: "ID" is the region and "id" the scene. Both
// getters dereference data_, so init must have set it first.
int GkMapLayer::region() const { return static_cast<int>(jsonInt(*data_, "ID")); }
int GkMapLayer::scene() const { return static_cast<int>(jsonInt(*data_, "id")); }

// Also used by redraw on a live layer, so it first undoes everything an earlier call built.
void GkMapLayer::init(SharedJson sceneReply) {
    removeAllChildren();
    // These hold plain pointers to the children just removed; a leftover entry would be hit-tested
    // after its node had gone.
    markers_.clear();
    Boxs.clear();
    buttons_ = {};
    enterSp_ = nullptr;
    spriteIndex = 1;
    setName(typeName());

    // Set before anything else is drawn, because scene() and region() read it. A null reply
    // becomes an empty object; a reply of another type is replaced in place, so its other holders
    // see the empty object too.
    data_ = sceneReply ? std::move(sceneReply) : std::make_shared<json>();
    if (!data_->is_object()) *data_ = json::object();
    json& d = *data_;
    gameData.LOCATION[2] = scene();
    gameData.LOCATION[1] = region();

    gkLayer_ = engine::Node::create();
    gkLayer_->setName("gkLayer");
    addChild(gkLayer_, 0);
    // Kept in a member because onExit needs the same path to drop the texture. Region 2, scene 3
    // gives "res/image/map/2_3.jpg".
    back_image_name = "res/image/map/" + std::to_string(region()) + "_" + std::to_string(scene()) + ".jpg";
    auto picture = dialogkit::picture(back_image_name);
    picture->setName("gk_picture");
    picture->setPosition(dialogkit::screenCentre());
    gkLayer_->addChild(picture, 0);

    enterDoorSprite();
    // The kind of map is derived from the stage numbers: a first id of 2000 or more is an elite
    // map, 1999 or less is not.
    gameData.IS_ELITE_GK = jsonInt(d, "first") >= 2000;
    if (!jsonHas(d, "advanced") || d["advanced"].is_null()) d["advanced"] = 0;

    // drawStage appends each marker's position in stage order, and dreawLine then joins
    // neighbours, so the order of this list is the course of the path.
    std::vector<engine::Vec2> path;
    for (const gkmap::Stage& s : gkmap::window(d)) {
        const json* entry = stageEntry(s.id);
        drawStage(s, entry ? *entry : jsonNull(), path);
    }
    dreawLine(path);

    // A map built for a scene that is not running yet (the main scene under construction)
    // shows its banner and notice when it enters, not on the scene that is going away.
    noticesDue_ = true;
    // After a redraw the layer is already running and no onEnter will follow, so the notices have
    // to be shown here.
    if (isRunning()) showNotices();
    initButton();
}

// Clears the flag first, so that one build shows its notices once, whether init or onEnter gets
// here.
void GkMapLayer::showNotices() {
    noticesDue_ = false;
    CommonTool::mapNameBox(mapInfo().sceneName(region(), scene()));
    if (Global::gkManager && Global::gkManager->MAX_GK == 20 && region() == 1 && scene() == 3)
        if (auto* running = engine::Director::instance().getRunningScene()) running->addChild(AttackNandiHintDialog::create(3), 40);
}

// Draws one stage with its marks and its box, and records it for touchEnded. The picture's ending
// follows the state, with status tested before openstatus: a stage with both at 1 gets "_2", one
// with openstatus alone "_1", and one with neither "_3".
void GkMapLayer::drawStage(const gkmap::Stage& s, const json& entry, std::vector<engine::Vec2>& path) {
    const std::string suffix = jsonInt(entry, "status") == 1 ? "_2" : jsonInt(entry, "openstatus") == 1 ? "_1" : "_3";
    auto marker = named(dialogkit::picture(jsonStr(entry, "heroimage") + suffix + ".png"), "gk_marker_" + std::to_string(s.id));
    const engine::Vec2 at = gkmap::place(entry);
    marker->setPosition(at);
    if (s.boss) marker->setScale(1.2f);
    marker->setTag(spriteIndex++);
    gkLayer_->addChild(marker, 2);
    path.push_back(at);

    if (!jsonStr(entry, "name").empty()) {
        auto drop = named(dialogkit::picture("drop_icon.png"), "drop_mark");
        drop->setPosition(85, 25);
        drop->setScale(0.7f);
        marker->addChild(drop, 1);
    }
    // Three stars are drawn on an open stage, the earned ones first: with star = 2 the ones at x
    // 25 and 50 are lit and the one at 75 is the background. A closed stage shows none.
    if (s.open)
        for (int i = 0; i < 3; ++i) {
            auto star = named(dialogkit::picture(i < s.star ? "combat_finish_star.png" : "combat_finish_star_background.png"),
                              i < s.star ? "star_on" : "star_off");
            star->setPosition(25.0f + 25.0f * static_cast<float>(i), 5);
            star->setScale(0.2f);
            marker->addChild(star, 1);
        }
    // Circle and arrow are children of the map layer, not of the marker, so the larger scale of a
    // boss marker does not reach them.
    if (s.circle) {
        auto circle = named(EffectsInfo::pveGuideEffects(), "frontier_circle");
        circle->setPosition(at);
        gkLayer_->addChild(circle, 3);
    }
    if (s.arrow) gkLayer_->addChild(campaign::bouncingArrow(at + engine::Vec2{0, 100}, 0.3f), 3);
    // The star count is stored with the node because stageClick passes it on to the stage dialog.
    markers_.push_back({marker.get(), s.id, s.star});

    // A box has its own place in the reply and is tied to its stage by a dotted line.
    if (s.box) {
        const json& box = jsonGet(entry, "box");
        const engine::Vec2 boxAt = gkmap::place(box);
        dreawLineByTwoCp(at, boxAt);
        const long long status = jsonInt(box, "status");
        const char* file = status == 0 ? "gk_box_item_0.png" : status == 1 ? "gk_box_item_1.png" : "gk_box_item_2.png";
        auto sprite = named(dialogkit::picture(file), "gk_box_" + std::to_string(s.id));
        sprite->setPosition(boxAt);
        // Only status 1 glows, the same status that boxClick lets the player open.
        if (status == 1) {
            auto glow = named(EffectsInfo::gkBoxEffects(), "box_glow");
            glow->setPosition(50, 50);
            sprite->addChild(glow, 2);
        }
        gkLayer_->addChild(sprite, 2);
        Boxs.push_back({sprite.get(), s.id});
    }
}

// The door shows where it leads, not where the player is: with the elite flag set it takes the
// common pictures, matching the switch in doorClick. A scene without a door place leaves enterSp_
// null, which the hit test accepts.
void GkMapLayer::enterDoorSprite() {
    const auto at = mapInfo().doorPlace(region(), scene());
    if (!at) return;
    const bool elite = gameData.IS_ELITE_GK;
    auto door = named(dialogkit::picture(elite ? "enter_common_door.png" : "enter_elite_door.png"), "gk_door");
    door->setPosition(*at);
    auto light = named(dialogkit::picture(elite ? "enter_common_light.png" : "enter_elite_light.png"), "door_light");
    light->setPosition(58, 65);
    light->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, 100)));
    door->addChild(light, 2);
    gkLayer_->addChild(door, 1);
    enterSp_ = door.get();
}

void GkMapLayer::dreawLine(const std::vector<engine::Vec2>& points) {
    // Written as i + 1 < size() because size() - 1 would wrap on an empty list. At most 20
    // stretches are drawn.
    for (size_t i = 0; i + 1 < points.size() && i < 20; ++i) dreawLineByTwoCp(points[i], points[i + 1]);
}

void GkMapLayer::dreawLineByTwoCp(engine::Vec2 a, engine::Vec2 b) {
    for (const gkmap::Dot& dot : gkmap::dots(a, b)) {
        auto sprite = named(dialogkit::picture("gk_line.png"), "gk_dot");
        sprite->setPosition(dot.at);
        sprite->setRotation(dot.rotation);
        gkLayer_->addChild(sprite, 0);
    }
}

// If the layout cannot be bound, buttons_ stays as init emptied it, and hideOrShowButton
// recognises that by its null layer.
void GkMapLayer::initButton() {
    if (!bind(kFiles.layout, kWidgets)) return;
    root()->setLocalZOrder(2);
    buttons_ = {root(), widget("prev_btn"), widget("next_btn"), widget("back_btn"), widget("grey_btn"),
                widget("prev_lbl"), widget("next_lbl")};
    auto text = [](engine::Node* n, const std::string& s) {
        if (auto* t = dynamic_cast<engine::ui::Text*>(n)) t->setString(s);
    };
    const MapInfo& info = mapInfo();
    const int s = scene(), r = region();
    const bool hasPrev = s > 1;
    if (buttons_.prev) buttons_.prev->setVisible(hasPrev);
    if (buttons_.prevLabel) buttons_.prevLabel->setVisible(hasPrev);
    if (hasPrev) text(buttons_.prevLabel, info.sceneName(r, s - 1));
    // Exactly one of the three forward buttons is meant to show. In a region of 5 scenes, scene 5
    // shows back; scene 3 shows next when next_status is 1 and grey otherwise.
    const bool last = s >= mapForceAllGk(r);
    const bool next = !last && jsonInt(*data_, "next_status") == 1;
    if (buttons_.back) buttons_.back->setVisible(last);
    if (buttons_.next) buttons_.next->setVisible(next);
    if (buttons_.grey) buttons_.grey->setVisible(!last && !next);
    text(buttons_.nextLabel, last ? info.back : info.sceneName(r, s + 1));

    // Read at the moment of the click, so buttons hidden with the HUD ignore it. The click sound
    // is played here, and the handlers are registered Quiet, so an ignored click makes no sound.
    auto live = [] {
        if (!gameData.IS_XBUT) return false;
        kit::playClick();
        return true;
    };
    // toScene does no range check of its own; it relies on this button being hidden in scene 1 and
    // the next one in the last scene.
    onClick("prev_btn", [live](GkMapLayer& me) { if (live()) me.toScene(me.scene() - 1, gameData.IS_ELITE_GK ? 2 : 1); }, kit::Quiet);
    onClick("next_btn", [live](GkMapLayer& me) { if (live()) me.toScene(me.scene() + 1, gameData.IS_ELITE_GK ? 2 : 1); }, kit::Quiet);
    onClick("back_btn", [live](GkMapLayer& me) { if (live()) me.toRegion(); }, kit::Quiet);
    campaign::startButtons(buttons_, gameData.IS_XBUT, false);
}

// During the novice guide the request is dropped, so the buttons stay as they are.
void GkMapLayer::hideOrShowButton(const json& shown) {
    if ((Global::guide && Global::guide->isNoviceGuide()) || !buttons_.layer) return;
    campaign::fadeButtons(buttons_, jsonToBool(shown), true);
}

// Takes in the result of a battle and draws the map afresh. Without a shared reply it falls back
// on the layer's own data, and failing that on an empty object.
void GkMapLayer::updataLayer(const json&) {
    // The reply itself, not the copy handed in: the cache, the HUD and this map share it.
    SharedJson reply = gameData.GK_DATA ? gameData.GK_DATA : data_;
    if (!reply) reply = std::make_shared<json>(json::object());
    if (!reply->is_object()) *reply = json::object();
    // The report names the region "l" and the scene "s". They are copied to the reply as "ID" and
    // "id", since the redraw reads its place from there.
    const SharedJson report = gameData.COMBAT_INFO;
    if (report && report->is_object()) {
        (*reply)["id"] = jsonGet(*report, "s");
        (*reply)["ID"] = jsonGet(*report, "l");
        // What this shows hangs on the running scene or waits in the dialog queue, so the redraw
        // that follows does not remove it with the layer's children.
        afterBattle(*report);
    }
    redraw(reply);
}

// Goes through the report in a fixed order: dialogs are queued as hero, level-up, plot, new map,
// and the queue is started only when all are in. There is no early return, because the guide has
// to be resumed at the end whatever the outcome.
void GkMapLayer::afterBattle(const json& report) {
    const json& info = jsonGet(report, "info");
    engine::Scene* running = engine::Director::instance().getRunningScene();
    DialogManager* queue = Global::dialogManager.get();
    auto enqueue = [queue](engine::NodePtr dialog) {
        if (queue && dialog) queue->addDialog(std::move(dialog));
    };

    const long long gettype = jsonInt(info, "gettype");
    if ((gettype == 1 || gettype == 2) && running) {
        const engine::Vec2 bag = gameData.IS_XBUT ? gameData.BEIBAO_POINT : gkmap::kBagWhileHudHidden;
        auto flight = engine::Layer::create();
        flight->setName("drop_flight");
        auto item = dialogkit::picture(jsonStr(info, "itemid") + ".png");
        item->setName("drop_item");
        item->setPosition(gkmap::kDropFrom);
        flight->addChild(item, 0);
        // The layer moves so that the item, fixed inside it, ends on the bag.
        flight->runAction(engine::Sequence::create({engine::MoveTo::create(gkmap::kDropFlight, bag - gkmap::kDropFrom),
                                                    engine::RemoveSelf::create()}));
        running->addChild(flight, gkmap::kDropZ);
    }

    const json& hero = jsonGet(info, "generalinfo");
    if (jsonInt(hero, "status") == 1) enqueue(GainHeroDialog::create(hero));

    const json& levelUp = jsonGet(info, "levelup_reward");
    // A null, the number 0 and the string "0" all mean that no level was gained; anything else,
    // such as an object with a level, counts as a reward.
    const bool levelled = !levelUp.is_null() && !(levelUp.is_number() && jsonToInt(levelUp) == 0) &&
                          !(levelUp.is_string() && levelUp.get<std::string>() == "0");
    if (levelled) enqueue(UpGradeDialog::create(levelUp));

    // Three outcomes: below 0 is a defeat with its own dialog, above 0 a victory, and exactly 0
    // shows and logs neither, though it is still reported below as not passed.
    const long long win = jsonInt(info, "win");
    // Region, scene and stage joined into one key, such as "2_3_17".
    const std::string key = jsonStr(report, "l") + "_" + jsonStr(report, "s") + "_" + jsonStr(report, "gkID_Force");
    const bool analytics = APP_DATA.IS_OPEN_DATAEYE && Global::exTool;
    if (win < 0) {
        if (running)
            running->addChild(FailDialog::create(json{{"l", jsonGet(report, "l")},
                                                      {"s", jsonGet(report, "s")},
                                                      {"id", jsonGet(report, "gkID_Force")}}),
                              gkmap::kFailZ);
        if (analytics) Global::exTool->dataEyeFailGK(key);
    } else if (win > 0 && analytics) {
        Global::exTool->dataEyeCompleteGK(key);
    }

    const json& lines = jsonGet(report, "dialogue");
    if (jsonListSize(lines) > 0) enqueue(PlotDialogueLayer::create(lines));

    const bool elite = gameData.IS_ELITE_GK;
    const long long gkID = jsonInt(report, "gkID");
    const int pass = win > 0 ? 1 : 0;
    const bool boss = jsonInt(info, "type") == 4;
    if (!elite && Global::gkManager) Global::gkManager->requestGk(gkID, pass, key, boss);

    const bool firstWin = jsonInt(info, "first") != 0 && win > 0;
    const json& newMap = guideTables().newGkHint(gkID);
    // Needs a first victory over a boss stage and a table row for that stage; a stage without a
    // row opens nothing new.
    if (firstWin && boss && newMap.is_object() && queue) {
        auto box = CommonDialog::create(STRING.text("open_new_gk"));
        box->setName("new_map_notice");
        std::weak_ptr<GkMapLayer> w = weak();
        // The box owns its button callback, so a strong pointer to the box inside it would be a
        // cycle and the box would never be freed.
        std::weak_ptr<CommonDialog> wb = box;
        const long long mapID = jsonInt(newMap, "mapID");
        box->setCentreBtn(STRING.text("confirm"), [w, wb, mapID] {
            if (auto b = wb.lock()) b->removeFromParent();
            kit::finishADialog();
            kit::playClick();
            if (auto me = w.lock()) me->newMapNotice(mapID);
        });
        enqueue(box);
    }

    if (gkID == 90 && gameData.IS_SHOW_TIGER_HERO) {
        // Cleared before the day is compared, so a battle on another day uses the hint up as well.
        gameData.IS_SHOW_TIGER_HERO = false;
        if (running && gkmap::localDay(std::time(nullptr)) == gameData.REGISTER_TIME)
            running->addChild(AttackNandiHintDialog::create(2), gkmap::kTigerHintZ);
    }

    if ((APP_DATA.CHANNEL == 1300 || APP_DATA.CHANNEL == 1301) && Global::gkManager &&
        Global::gkManager->MAX_GK == gkmap::kEvaluateStage && firstWin && running)
        running->addChild(GoToEvaluate::create(), gkmap::kEvaluateZ);

    if (queue) queue->startShow();
    if (Global::guide) {
        // Balances the pause the result screen made before the stage data was updated.
        Global::guide->resume();
        if (win > 0 && !elite) Global::guide->requestGuideByGk(gkID);
        // Independent of the victory and elite tests above: a gained level is enough.
        if (levelled) Global::guide->requestGuideByGrade(jsonGet(levelUp, "level"));
    }
}

// Opens the map that the notice announced: a region map for a nonzero mapID, the world map for 0.
void GkMapLayer::newMapNotice(long long mapID) {
    std::weak_ptr<GkMapLayer> w = weak();
    if (mapID != 0) {
        GkDataManager* c = cache();
        if (!c) return;
        c->getForceData(
            [w, mapID](const SharedJson& reply) {
                auto me = w.lock();
                if (!me) return;
                if (jsonInt(*reply, "status") != 1) {
                    kit::showHint(STRING.text("you_have_no_shili"), gkmap::kNoRegionHintZ);
                    return;
                }
                (*reply)["id"] = mapID;
                campaign::swapIn(*me, campaign::buildMap("ForceMapLayer", reply));
            },
            mapID);
        return;
    }
    if (!Global::httpMgr) return;
    // Straight from the server: the cache is neither read nor filled here. Every status is read:
    // the world map takes any reply that is an object, as it does from the cache.
    createHttpWaitDialog();
    kit::post({.base = APP_DATA.T2_URL, .c = "map", .m = "index", .spinner = kit::Spinner::Kept}, [w](const json& reply) {
        // Comes before the check on the layer; otherwise a layer that had gone would leave the
        // wait dialog on the screen.
        removeHttpWaitDialog();
        auto me = w.lock();
        if (!me) return;
        // The world map reads its regions as they come, as it does from the cache.
        if (!reply.is_object()) {
            engine::log("GkMapLayer: the world reply is unreadable; the stage map stays");
            return;
        }
        campaign::swapIn(*me, campaign::buildMap("WorldMapLayer", std::make_shared<json>(reply)));
    });
}

void GkMapLayer::redraw(SharedJson reply) {
    // Read before init replaces gkLayer_, whose new instance starts at its home position. The
    // scroll is given back only once the guide's index is past kGuideHomeUpTo; until then, or
    // without a guide, the map stays at home.
    const engine::Vec2 scrolled = gkLayer_ ? gkLayer_->getPosition() : engine::Vec2{};
    removeAllChildren();
    campaign::hudGift(4, reply, "star");
    // The reply is moved away here, so the HUD call that needs it has to come first.
    init(std::move(reply));
    if (Global::guide && Global::guide->GK_INDEX > gkmap::kGuideHomeUpTo && gkLayer_) gkLayer_->setPosition(scrolled);
    hideOrShowButton(json(gameData.IS_XBUT));
}

// Each registration made here (window, event, touch listener) is undone in onExit; add to both
// together.
void GkMapLayer::onEnter() {
    Screen::onEnter();
    if (Global::musicManager) Global::musicManager->playBackMusicByKey("other");
    if (Global::baseMgr)
        Global::baseMgr->registerFn(campaign::kHideOrShowEvent, shared(), [](GkMapLayer& me, const json& shown) {
            me.hideOrShowButton(shown);
        });
    // Completes LOCATION, whose slots 1 and 2 were filled by init, before saveLocation is called
    // below.
    gameData.LOCATION[0] = 3;
    if (Global::guide) Global::guide->pushWin(WinID::GKMap);
    campaign::hudArrange(3);
    campaign::hudGift(3, data_, "star");
    if (Global::localData) Global::localData->saveLocation();
    listener_ = campaign::listen(weak(), this);
    if (noticesDue_) showNotices();
}

void GkMapLayer::onExit() {
    if (Global::guide) Global::guide->popWin(WinID::GKMap);
    if (Global::baseMgr) Global::baseMgr->unRegisterFn(campaign::kHideOrShowEvent, this);
    engine::TextureCache::instance().removeTexture(back_image_name);
    campaign::unlisten(listener_);
    Screen::onExit();
}

void GkMapLayer::touchBegan(engine::Vec2 p) { begin_ = last_ = p; }

void GkMapLayer::touchMoved(engine::Vec2 p) {
    if (Global::guide && Global::guide->isNoviceGuide()) return;
    campaign::dragWithin(*gkLayer_, p - last_);
    // Moved along with the finger, so the next call drags by the new step alone and not by the
    // whole way from the start.
    last_ = p;
}

// Lists the nodes in the order in which touchEnded tests them; keep the two in step.
std::vector<const engine::Node*> GkMapLayer::pickNodes() const {
    std::vector<const engine::Node*> out;
    if (enterSp_) out.push_back(enterSp_);
    for (const Box& b : Boxs) out.push_back(b.node);
    for (const Marker& m : markers_) out.push_back(m.node);
    return out;
}

// Only the start and end points are compared, so a finger that wanders off and comes back still
// counts as a tap. The first hit wins, in the order door, boxes, stages, so one tap opens one
// thing even where nodes overlap.
void GkMapLayer::touchEnded(engine::Vec2 p) {
    if (p.distance(begin_) >= campaign::kTapSlack) return;
    // The nodes are placed inside gkLayer_, which may be dragged: with the layer at (-50, 0), a
    // tap at (300, 200) is tested at (350, 200).
    const engine::Vec2 local = p - gkLayer_->getPosition();
    auto hit = [&](const engine::Node* n) { return n && CommonTool::containPointBuyNode(local.x, local.y, *n); };
    if (hit(enterSp_)) {
        kit::playClick();
        doorClick();
        return;
    }
    for (const Box& b : Boxs)
        if (hit(b.node)) {
            kit::playClick();
            boxClick(b);
            return;
        }
    for (const Marker& m : markers_)
        if (hit(m.node)) {
            kit::playClick();
            stageClick(m);
            return;
        }
}

// The writable counterpart of gkmap::stageEntry, reading the same two list shapes. It points
// straight into data_, so the result lasts only as long as the list is unchanged. The contains
// test matters because operator[] on a missing key would add it to the shared reply.
json* GkMapLayer::stageEntry(long long id) {
    json* list = data_->is_object() && data_->contains("list") ? &(*data_)["list"] : nullptr;
    if (!list) return nullptr;
    if (list->is_array()) return id >= 1 && static_cast<size_t>(id) <= list->size() ? &(*list)[static_cast<size_t>(id - 1)] : nullptr;
    if (!list->is_object()) return nullptr;
    auto it = list->find(std::to_string(id));
    return it == list->end() ? nullptr : &*it;
}

void GkMapLayer::stageClick(const Marker& m) {
    if (!Global::httpMgr) return;
    const json* found = stageEntry(m.id);
    const json& entry = found ? *found : jsonNull();
    json fields{{"id", jsonGet(entry, "missionid")}, {"l", jsonGet(entry, "missionlevel")}, {"s", jsonGet(entry, "missionstage")}};
    if (gameData.IS_ELITE_GK) fields["a"] = 2;
    // Copied now because the reply comes later, when a redraw may have emptied markers_.
    const int star = m.star;
    // The tutorial looks again at every reply, a refusal too.
    request({.base = APP_DATA.T2_URL,
             .c = "map",
             .m = "mission",
             .fields = std::move(fields),
             .otherwise = kit::Hint{"have_not_open_checkpoint"},
             .onEnd = [](kit::Outcome how) {
                 if (how != kit::Outcome::Failed && Global::guide) Global::guide->stateMonitoring();
             }},
            [star](GkMapLayer& me, const json& reply) {
                std::weak_ptr<GkMapLayer> w = me.weak();
                // A copy, since the reply is read-only here and the dialog also needs the star
                // count.
                auto info = std::make_shared<json>(reply);
                (*info)["star"] = star;
                // May run at once or only after the plot has played, so it checks the layer again
                // and looks up the running scene afresh.
                auto openInfo = [w, info] {
                    if (w.expired() || !Global::uiMgr) return;
                    auto* running = engine::Director::instance().getRunningScene();
                    auto dialog = Global::uiMgr->buildScreen("", "GKInfoDialog", *info);
                    // A dialog that already has a parent is on show and must not be added a second
                    // time.
                    if (running && dialog && !dialog->getParent()) running->addChild(dialog, 10);
                };
                const json& lines = jsonGet(reply, "dialogue");
                if (jsonListSize(lines) == 0) {
                    openInfo();
                    return;
                }
                auto plot = PlotDialogueLayer::create(lines);
                plot->setBackFn(openInfo);
                if (auto* running = engine::Director::instance().getRunningScene()) running->addChild(plot, 1000);
            });
}

void GkMapLayer::boxClick(const Box& b) {
    if (Global::guide) Global::guide->stateMonitoring();
    json* entry = stageEntry(b.stage);
    json* box = entry && entry->is_object() && entry->contains("box") ? &(*entry)["box"] : nullptr;
    // A stage without a box record gives -1, which falls through to the second hint.
    const long long status = box ? jsonInt(*box, "status") : -1;
    if (status == 0) return campaign::hint("gk_gift_carde", 4);
    if (status != 1) return campaign::hint("gk_gift_carde", 5);
    auto* running = engine::Director::instance().getRunningScene();
    if (!running) return;
    // The cards get the cached reply's own box record: opening it shows on every holder.
    const SharedJson record(data_, box);
    // record shares ownership of the whole reply while pointing at the box inside it, so the box
    // outlives this layer if the cards are still open.
    running->addChild(GKFlipCardesDialog::create(record, b.node->self()), 10);
}

// Switches between the common and the elite map of the same scene. The "advanced" test guards only
// the way in; leaving the elite map is always tried.
void GkMapLayer::doorClick() {
    GkDataManager* c = cache();
    if (!c) return;
    const bool elite = gameData.IS_ELITE_GK;
    if (!elite && jsonInt(*data_, "advanced") != 1) return campaign::hint("elite_notOpen_hint");
    const int r = gameData.LOCATION[1], s = gameData.LOCATION[2];
    std::weak_ptr<GkMapLayer> w = weak();
    c->getGkData(
        [w, r, s, elite](const SharedJson& reply) {
            auto me = w.lock();
            if (!me) return;
            if (jsonInt(*reply, "status") != 1) return campaign::hint("have_not_open_checkpoint");
            (*reply)["id"] = s;
            (*reply)["ID"] = r;
            // Changed only once the reply is accepted, so a refusal keeps the present mode, and
            // before the build, because enterDoorSprite reads the flag before init derives it from
            // the reply.
            gameData.IS_ELITE_GK = !elite;
            campaign::swapIn(*me, campaign::buildMap("GkMapLayer", reply));
        },
        r, s, elite ? 1 : 2);
}

// version picks the map's kind, 1 for common and 2 for elite. Region and scene are written onto
// the reply before the build, since the new map reads its place from there.
void GkMapLayer::toScene(int s, long long version) {
    GkDataManager* c = cache();
    if (!c) return;
    const int r = region();
    std::weak_ptr<GkMapLayer> w = weak();
    c->getGkData(
        [w, r, s](const SharedJson& reply) {
            auto me = w.lock();
            if (!me) return;
            if (jsonInt(*reply, "status") != 1) return campaign::hint("have_not_open_checkpoint");
            (*reply)["id"] = s;
            (*reply)["ID"] = r;
            campaign::swapIn(*me, campaign::buildMap("GkMapLayer", reply));
        },
        r, s, version);
}

// Goes back to the map of the current region. The number is copied before the request, so the
// callback does not depend on data_, which a redraw may replace meanwhile.
void GkMapLayer::toRegion() {
    GkDataManager* c = cache();
    if (!c) return;
    const int r = region();
    std::weak_ptr<GkMapLayer> w = weak();
    c->getForceData(
        [w, r](const SharedJson& reply) {
            auto me = w.lock();
            if (!me) return;
            if (jsonInt(*reply, "status") != 1) return campaign::hint("you_have_no_shili");
            (*reply)["id"] = r;
            campaign::swapIn(*me, campaign::buildMap("ForceMapLayer", reply));
        },
        r);
}
