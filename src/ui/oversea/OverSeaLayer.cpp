/*
 * Runs the trade hub on one cached record that its steps share. Opening it applies the button
 * state, the countdown and the counters, then draws the ships. After that a one-second timer
 * drives the clock and a slower one re-reads the current page; a good reply replaces the goods,
 * end time and ships in the record, restarts the clock and redraws the sea. The button state is
 * kept in the record too, and the countdown is decided from it, so a change of state shows in the
 * clock only at the next update_cd.
 */
#include "ui/oversea/OverSeaLayer.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/StringTable.h"
#include "dialog/ConfirmDialog.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "guide/GuideTables.h"
#include "manager/BaseManager.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"
#include "ui/oversea/OverSeaRules.h"
#include "ui/oversea/OverTradeLogLayer.h"
#include "ui/oversea/OverTradeRuleLayer.h"
#include "ui/oversea/OverTradeShipInfo.h"

using kit::setText;
using kit::show;

namespace {

constexpr int kShipLayerZ = 5;
constexpr float kBob = 10, kBobTime = 2;
constexpr engine::Color3B kOwnColour{255, 220, 0}, kOtherColour{255, 255, 255};

using kit::addToScene;

// A null node, or one that is no widget, is passed over, because the cast then gives null.
void light(engine::Node* node, bool on) {
    if (auto* w = dynamic_cast<engine::ui::Widget*>(node)) {
        w->setBright(on);
        w->setTouchEnabled(on);
        // Greyed too: without the art an unlit button would look like a lit one.
        w->setColor(on ? engine::Color3B{255, 255, 255} : engine::Color3B{120, 120, 120});
    }
}

}  // namespace

void OverSeaLayer::init() {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    engine::Node* root = openPop({kFiles.layout, &kWidgets, kFiles.sheet, WinID::OverseasTrade});
    if (!root) return;
    onClick("close", [](OverSeaLayer& me) { me.closePop(); });
    onClick("trade_record", [](OverSeaLayer& me) { me.openLog(); }, kit::Sound | kit::Latch);
    onClick("wanfa_btn", [](OverSeaLayer& me) {
        if (!me.closing()) addToScene(OverTradeRuleLayer::create(), kPopupZ);
    });
    onClick("buy_btn", [](OverSeaLayer& me) {
        if (!me.closing() && Global::uiMgr) Global::uiMgr->openui("oversea_buy", me.shared());
    });
    onClick("zudui_btn", [](OverSeaLayer& me) {
        if (!me.closing() && Global::uiMgr) Global::uiMgr->openui("oversea_team", me.shared());
    });

    update_button(jsonInt(*data_, "btn_status"));
    update_cd(jsonInt(*data_, "endtime"));
    update_info();
    get_result();

    // Whether there is more than one page is decided here, once: later pages reported by a
    // refresh do not light the buttons.
    const bool paged = jsonNum(jsonGet(*data_, "team"), "allpage") != 1;
    light(widget("page_up"), paged);
    light(widget("page_down"), paged);

    auto layer = engine::Node::create();
    layer->setName("ship_layer");
    // ships_ is a bare pointer that update_ship draws into; the node lives on as a child of the
    // popup's root.
    ships_ = layer.get();
    root->addChild(layer, kShipLayerZ);
    // Must be set before update_ship, which colours the label of the ship with this id as the
    // player's own.
    myTeamId_ = jsonGet(jsonGet(*data_, "info"), "team");
    update_ship();
    page_ = 1;
    setText(widget("page_num"), std::to_string(page_));
    schedule([this](float) { refresh(); }, kRefreshEvery, "oversea_refresh");
    onClick("page_up", [](OverSeaLayer& me) { me.turnPage(-1); });
    onClick("page_down", [](OverSeaLayer& me) { me.turnPage(1); });
}

// Both timers and the handler for kGetEvent are dropped before the base class leaves, so neither
// runs on a layer that is off the scene.
void OverSeaLayer::onExit() {
    unschedule("oversea_cd");
    unschedule("oversea_refresh");
    if (Global::baseMgr) Global::baseMgr->unRegisterFn(kGetEvent, this);
    PopScreen::onExit();
}

// Writes the state into the record as well as lighting the buttons, because update_cd reads it
// from there. It does not start or stop the countdown itself.
void OverSeaLayer::update_button(long long state) {
    (*data_)["btn_status"] = state;
    const oversea::StateLook look = oversea::stateLook(state);
    light(widget("buy_btn"), look.buy);
    light(widget("zudui_btn"), look.team);
}

// Only state 3 runs the clock; in any other state the labels are hidden and the seconds ignored.
// The old timer is dropped first because each good refresh comes through here again, and a changed
// state must also stop a clock already running.
void OverSeaLayer::update_cd(long long seconds) {
    const bool running = oversea::stateLook(jsonInt(*data_, "btn_status")).countdown;
    show(widget("time"), running);
    show(widget("time_sp"), running);
    unschedule("oversea_cd");
    if (!running) return;
    remaining_ = seconds;
    schedule([this](float) { tick(); }, 1.0f, "oversea_cd");
}

// Shows the time left and then takes a second off. With 2 left, the ticks show 00:02 and 00:01,
// and the third one ends the voyage, so 00:00 is not shown.
void OverSeaLayer::tick() {
    if (closing()) return;
    if (remaining_ <= 0) {
        unschedule("oversea_cd");
        refresh();
        show(widget("time"), false);
        show(widget("time_sp"), false);
        // With state 0 stored, the reply to the refresh above cannot start the countdown again
        // when it reaches update_cd.
        update_button(0);
        // The silver of the reply held now: the refresh just sent has not answered yet.
        get_result();
        return;
    }
    setText(widget("time"), oversea::clockText(remaining_));
    --remaining_;
}

void OverSeaLayer::update_info() {
    const json& info = jsonGet(*data_, "info");
    setText(widget("rob_times"), jsonStr(info, "robtimes"));
    setText(widget("trade_times"), jsonStr(info, "times"));
}

void OverSeaLayer::refresh() {
    if (closing()) return;
    setText(widget("page_num"), std::to_string(page_));
    // The reply may come after the layer is gone; a weak pointer lets it lapse without keeping the
    // layer alive.
    std::weak_ptr<OverSeaLayer> w = weak();
    // Quiet: any status but 1 changes nothing and shows nothing.
    kit::post({.key = "oversea_refresh", .fields = {{"p", page_}}, .quiet = true}, [w](const json& reply) {
        if (auto me = w.lock()) me->refreshed(reply);
    });
}

// Takes over the goods, trade, end time and team page of a reply with status 1. The button state
// is not read from the reply, so update_cd goes by the one already in the record. A new "get" is
// stored without opening the dialog.
void OverSeaLayer::refreshed(const json& reply) {
    if (closing() || jsonToNum(jsonGet(reply, "status")) != 1) return;
    json& d = *data_;
    d["get"] = jsonGet(reply, "get");
    d["trade"] = jsonGet(reply, "trade");
    d["endtime"] = jsonGet(reply, "endtime");
    update_cd(jsonInt(reply, "endtime"));
    d["team"] = jsonGet(reply, "team");
    update_ship();
}

// The last page comes from the team page held now, so a refresh can move that limit. The page
// number changes at once and the ships follow with the reply: from page 2 of 3 a step forward asks
// for page 3, and a further step does nothing.
void OverSeaLayer::turnPage(int step) {
    if (step < 0 && page_ == 1) return;
    if (step > 0 && page_ == jsonInt(jsonGet(*data_, "team"), "allpage")) return;
    page_ += step;
    refresh();
}

// Announces the silver gained, if there is any above 0. The handler behind the confirm button is
// empty, as there is nothing left to do once the player has read it.
void OverSeaLayer::get_result() {
    const double get = jsonNum(*data_, "get");
    if (get <= 0) return;
    auto dialog = ConfirmDialog::create(StringTable::fill(STRING.text("trade_get"), {CommonTool::NumToTenThousand(get)}));
    dialog->setName("trade_get_confirm");
    if (Global::baseMgr) Global::baseMgr->registerFn(kGetEvent, shared(), [](OverSeaLayer&) {});
    dialog->setFunc(STRING.text("confirm"), kGetEvent);
    addToScene(dialog, kConfirmZ);
}

// Redraws the sea from scratch. Ships without a sea point are logged and skipped but still
// counted: if the second of three has site 9, the rows are named ship_1 and ship_3.
void OverSeaLayer::update_ship() {
    if (!ships_) return;
    ships_->removeAllChildren();
    // A ship keeps its place in the page's list as its name, drawn or not.
    struct Ship {
        // Points into the record's team list, so it holds only until a refresh replaces that list;
        // these entries must not outlive this call.
        const json* record;
        size_t index;
        engine::Vec2 at;
    };
    std::vector<Ship> ships;
    size_t index = 0;
    for (const json& ship : jsonList(jsonGet(*data_, "team"), "list")) {
        ++index;
        if (const std::optional<engine::Vec2> at = oversea::seaPoint(jsonInt(ship, "site")))
            ships.push_back({&ship, index, *at});
        else
            engine::log("overseas trade: ship " + jsonStr(ship, "id") + " has no sea point for site " +
                        jsonStr(ship, "site") + "; not drawn");
    }
    kit::buildRows<Ship>(typeName(), kShip, ships, [this](engine::ui::Widget& row, const Ship& s, size_t) {
        row.setName(kShip.prefix + std::to_string(s.index));
        row.setPosition(s.at);
        ships_->addChild(row.shared_from_this());
        buildShip(row, *s.record);
    });
}

void OverSeaLayer::buildShip(engine::ui::Widget& row, const json& ship) {
    auto seat = [this, &row, &ship](const char* name, const json& goods) {
        auto* b = engine::ui::findWidgetAs<engine::ui::Button>(&row, name);
        if (!b) return b;
        b->loadTextureNormal(oversea::shipPicture(goods), engine::ui::TextureResType::Plist);
        // The click keeps its own copy of the ship, since the next refresh replaces the list that
        // the reference points into.
        kit::onCell<OverSeaLayer>(*b, "", weak(), [record = ship](OverSeaLayer& me) { me.openShip(record); });
        return b;
    };
    engine::ui::Button* first = nullptr;
    if (oversea::twoSeats(ship)) {
        first = seat("seat_1", jsonGet(ship, "member1_commodity"));
        seat("seat_2", jsonGet(ship, "member2_commodity"));
    } else {
        // A lone trader is drawn in the first seat whichever seat it holds. With goods 3 in seat 2
        // only, "seat_1" shows the picture of ship 3 and "seat_2" is removed.
        const int drawn = oversea::drawnSeat(ship);
        first = seat("seat_1", jsonGet(ship, drawn == 1 ? "member1_commodity" : "member2_commodity"));
        row.removeChildByName("seat_2");
    }
    if (auto* label = engine::ui::findWidgetAs<engine::ui::Text>(&row, "ship_name")) {
        // The name hangs below the first seat, whatever its picture's height.
        if (first) label->setPositionY(label->getPositionY() - first->getContentSize().height / 2);
        setText(label, oversea::shipLabel(ship), oversea::sameId(jsonGet(ship, "id"), myTeamId_) ? kOwnColour : kOtherColour);
    }
    // The two moves are relative and cancel out, so a ship is back at its sea point every four
    // seconds and does not drift.
    row.runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(kBobTime, {0, -kBob}), engine::MoveBy::create(kBobTime, {0, kBob})})));
}

void OverSeaLayer::openShip(const json& ship) {
    if (closing()) return;
    addToScene(OverTradeShipInfo::create(ship, jsonGet(*data_, "trade"), weak()), kPopupZ);
}

// The log opens only once its first page has arrived. Closing is checked again in the reply,
// because the hub may have begun to close during the wait.
void OverSeaLayer::openLog() {
    if (closing()) return;
    request({.key = "oversea_trade_log", .fields = {{"p", 1}}, .cache = "trade_log", .refusalField = ""},
            [](OverSeaLayer& me, const json&) {
                if (!me.closing()) addToScene(OverTradeLogLayer::create(), kPopupZ);
            });
}
