/*
 * Shows the nation's ground, opens screens from three tap areas and keeps the side menu's plan row
 * up to date. A request goes out when the map is built and then on a timer; each reply passes
 * through answer, which either shows the kick-out hint or hands a payload to the base manager.
 * Entering and leaving the stage switch the HUD and a global flag in pairs, and leaving also ends
 * the polling.
 */
#include "map/NationMapLayer.h"

#include "base/Global.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "engine/action/Actions.h"
#include "manager/BaseManager.h"
#include "manager/MusicManager.h"
#include "manager/UIManager.h"
#include "menu/HeroInfoLayer.h"
#include "net/HttpManager.h"
#include "net/HttpMessage.h"

namespace nationmap {

namespace {
struct Spot {
    float minX, maxX, minY, maxY;
    const char* key;
};
constexpr Spot kSpots[] = {{530, 875, 450, 705, "fu_12"},
                           {420, 560, 196, 450, "country_storage"},
                           {580, 820, 90, 300, "sactifile"}};
}  // namespace

// A point on an edge belongs to no spot: (550, 450) lies on the line between the first two boxes
// and gives nothing, while (550, 451) gives "fu_12".
std::optional<std::string> spotAt(engine::Vec2 p) {
    for (const Spot& s : kSpots)
        if (p.x > s.minX && p.x < s.maxX && p.y > s.minY && p.y < s.maxY) return std::string(s.key);
    return std::nullopt;
}

// The payload's "text" changes type: status 1 gives a string ending in, say, "3/10", while the
// other marks are the numbers 1 and 2. A missing status reads as 0 and changes nothing.
json planFor(const json& reply) {
    if (!reply.is_object()) return nullptr;
    switch (jsonInt(reply, "status", 0)) {
        case 1: {
            const json& list = jsonGet(reply, "list");
            if (!list.is_object()) return nullptr;
            return {{"text", STRING.text("plan") + jsonStr(list, "plan", "0") + "/" + jsonStr(list, "value", "0")}};
        }
        case 2: return {{"text", 2}};
        case -2:
        case -3: return {{"text", 1}};
        default: return nullptr;
    }
}

bool kickedOut(const json& reply) { return reply.is_object() && jsonNum(reply, "status") == -1; }

}  // namespace nationmap

namespace {
// Null when the main layer is gone or is of another type, so callers test the result.
std::shared_ptr<HeroInfoLayer> hud() { return std::dynamic_pointer_cast<HeroInfoLayer>(gameData.MAIN_LAYER.lock()); }
}  // namespace

void NationMapLayer::init(long long level) {
    setName(typeName());
    lv_ = level;
    auto ground = dialogkit::picture("country_bg.jpg");
    ground->setName("country_bg");
    ground->setPosition(568, 384);
    addChild(ground, 0);
    auto gem = dialogkit::picture("countryhousepop_gem.png");
    gem->setName("gem");
    gem->setPosition(493, 450);
    gem->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(0.6f, {0, -7}), engine::MoveBy::create(0.6f, {0, 7})})));
    addChild(gem, 1);
    ask(false);
    // The first request above is not quiet; the repeats are. The timer holds the map weakly.
    schedule([w = weak()](float) {
        if (auto me = w.lock()) me->ask(true);
    }, nationmap::kPollSeconds, nationmap::kPollKey);
}

void NationMapLayer::ask(bool quiet) {
    std::weak_ptr<NationMapLayer> w = weak();
    // Every status is read: -1 is the kick-out hint, and 2, -2 and -3 mark the plan too.
    kit::post({.key = "get_expostulation_by_user", .quiet = quiet}, [w](const json& reply) {
        if (auto me = w.lock()) me->answer(reply);
    });
}

void NationMapLayer::answer(const json& reply) {
    // The side menu is gone once the map has left the stage.
    if (!isRunning()) return;
    // Checked before planFor, which returns null for -1 and would let the kick-out pass unnoticed.
    if (nationmap::kickedOut(reply)) {
        campaign::hint("you_are_kicked_out_country");
        return;
    }
    const json plan = nationmap::planFor(reply);
    if (!plan.is_null() && Global::baseMgr) Global::baseMgr->applyFn("expostulation_plan", plan);
}

// The HUD is arranged first and then given the nation's level; onExit passes 0 to take that back.
void NationMapLayer::onEnter() {
    Screen::onEnter();
    if (Global::musicManager) Global::musicManager->playBackMusicByKey("other");
    if (auto h = hud()) {
        h->arrangeRightDownItem(1);
        h->giftButton();
        h->enterKingdom(lv_);
    }
    gameData.IS_NATION_MAP = true;
    listener_ = campaign::listen(weak(), this);
}

void NationMapLayer::onExit() {
    if (auto h = hud()) h->enterKingdom(0);
    gameData.IS_NATION_MAP = false;
    campaign::unlisten(listener_);
    // Started only at the build: a map back from a pushed scene asks no more.
    unschedule(nationmap::kPollKey);
    Screen::onExit();
}

void NationMapLayer::touchBegan(engine::Vec2 p) { BeginPos = p; }

// Measures from where the touch began to where it ended, so a drag that returns to its start still
// counts as a tap.
void NationMapLayer::touchEnded(engine::Vec2 p) {
    if (p.distance(BeginPos) >= campaign::kTapSlack) return;
    const auto key = nationmap::spotAt(p);
    if (!key) return;
    kit::playClick();
    if (Global::uiMgr) Global::uiMgr->openui(*key);
}
