/*
 * Runs the treasure-map popup from a single record, data_, which server replies keep up to date. A
 * tapped button sends a request; its reply is merged into the record or replaces it, and the
 * update methods redraw from there. A timer does the same through poll, so the drawing code has to
 * cope with being run again and again on the same widgets. The order of the draws matters:
 * update_ui sets the three half buttons from the half alone, so setPanels(false) runs before it,
 * and update_myteam, which turns those buttons off for a team member, runs after it.
 */
#include "ui/treasuremap/TreasureMapLayer.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/StringTable.h"
#include "dialog/ConfirmDialog.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "guide/GuideTables.h"
#include "tool/SceneHelpers.h"

namespace {

constexpr float kHalfScale = 0.33f;
constexpr float kBob = 15, kBobTime = 2;

std::vector<std::string> widgetList() {
    return {"close",     "bg",          "name",         "last",       "refresh_cost", "sell_price",
            "lvup_cost", "pic",         "down_light",   "sell_btn",   "refresh_btn",  "lvup_btn",
            "team_area", "create_layer", "create_btn",  "dissolve_layer", "dissolve_btn", "team_name",
            "pos1",      "pos2",        "box1",         "box2"};
}

using kit::enable;

// A missing node counts as hidden, so a handler that asks about it does nothing.
bool visibleNow(engine::Node* node) { return node && node->isVisible(); }

std::string halfPicture(const json& quality) { return "pan" + jsonToStr(quality) + ".png"; }
std::string boxPicture(const json& quality) { return "titanspop_disc_box" + jsonToStr(quality) + ".png"; }

// The first entry of a team: its name and the half it holds.
const json& holder(const json& team) {
    // The list may be an array or an object keyed from "1". The empty check has to come first,
    // because an empty array has no element 0 to refer to.
    const json& list = jsonGet(team, "list");
    if (list.is_array()) return list.empty() ? jsonNull() : list[0];
    return jsonGet(list, "1");
}

// Draws a held half at the reduced scale. The cast lets plain nodes through with picture and scale
// alone, since only widgets have a touch setting.
void halfAt(engine::Node* slot, const json& quality) {
    kit::setFrame(slot, halfPicture(quality));
    if (slot) slot->setScale(kHalfScale);
    if (auto* w = dynamic_cast<engine::ui::Widget*>(slot)) w->setTouchEnabled(false);
}

// Sets the scale back to 1 because halfAt may have shrunk the same node on an earlier refresh,
// when the other slot was the empty one.
void emptyAt(engine::Node* slot, const char* frame) {
    kit::setFrame(slot, frame);
    if (slot) slot->setScale(1);
    if (auto* w = dynamic_cast<engine::ui::Widget*>(slot)) w->setTouchEnabled(false);
}

}  // namespace

const std::vector<std::string> TreasureMapLayer::kWidgets = widgetList();

void TreasureMapLayer::init() {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    if (!openPop({kFiles.layout, &kWidgets, "pop/taitan", WinID::TreasureMap})) return;
    onClick("close", [](TreasureMapLayer& me) { me.closePop(); });
    onClick("sell_btn", [](TreasureMapLayer& me) { me.sell(); }, kit::Sound | kit::Latch);
    onClick("refresh_btn", [](TreasureMapLayer& me) { me.refreshHalf(); }, kit::Sound | kit::Latch);
    onClick("lvup_btn", [](TreasureMapLayer& me) { me.levelUp(); }, kit::Sound | kit::Latch);
    // Each acts only while its panel is the one shown.
    onClick("create_btn", [](TreasureMapLayer& me) {
        // The panel is tested, not the button, because setPanels hides the panel node and leaves
        // the button's own flag alone. The click sound is played by hand after this test, so a tap
        // that is turned away here stays silent.
        if (!visibleNow(me.widget("create_layer"))) return;
        kit::playClick();
        me.createTeam();
    }, kit::Latch);
    onClick("dissolve_btn", [](TreasureMapLayer& me) {
        if (!visibleNow(me.widget("dissolve_layer"))) return;
        kit::playClick();
        me.exitTeam();
    }, kit::Latch);
    // Runs ahead of update_ui, which then narrows the buttons: setPanels(false) switches all three
    // on even when the player holds no half.
    setPanels(jsonInt(*data_, "team_status") == 1);
    update_ui();
    // Two opposite moves of 15 over 2 s each make a 4 s loop that ends where it began. It is
    // started here and not in update_ui, since every refresh would otherwise stack another loop on
    // the picture.
    if (engine::Node* pic = widget("pic"))
        pic->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(kBobTime, {0, -kBob}), engine::MoveBy::create(kBobTime, {0, kBob})})));
    update_team();
    // Has to follow update_ui, because it switches off the half buttons that update_ui may just
    // have enabled.
    if (jsonHas(jsonGet(*data_, "team"), "id")) update_myteam();
    // The timer holds a weak reference, so it neither keeps the screen alive nor calls into one
    // that is gone.
    schedule([w = weak()](float) {
        if (auto me = w.lock()) me->poll();
    }, kPoll, "poll");
}

void TreasureMapLayer::onExit() {
    unschedule("poll");
    kit::PopScreen<TreasureMapLayer>::onExit();
}

void TreasureMapLayer::setHalfButtons(bool sell, bool refresh, bool lvup) {
    enable(widget("sell_btn"), sell);
    enable(widget("refresh_btn"), refresh);
    enable(widget("lvup_btn"), lvup);
}

// Swaps the two panels by both z-order and visibility, then sets all three half buttons alike.
// Being out of a team is not enough to sell or upgrade, so outside a team a call to update_ui
// should follow to take the half itself into account.
void TreasureMapLayer::setPanels(bool inTeam) {
    engine::Node* create = widget("create_layer");
    engine::Node* dissolve = widget("dissolve_layer");
    if (create) {
        create->setLocalZOrder(inTeam ? 1 : 2);
        create->setVisible(!inTeam);
    }
    if (dissolve) {
        dissolve->setLocalZOrder(inTeam ? 2 : 1);
        dissolve->setVisible(inTeam);
    }
    setHalfButtons(!inTeam, !inTeam, !inTeam);
}

void TreasureMapLayer::update_ui() {
    kit::setText(widget("last"), StringTable::fill(STRING.text("last_pan"), {jsonStr(*data_, "num")}));
    kit::setText(widget("refresh_cost"), jsonStr(*data_, "refresh_price"));
    // The amount stays in the record until a reply replaces it, so this can be true on many
    // refreshes in a row; showPayout decides whether a dialog really opens.
    if (jsonNum(*data_, "add_silver") > 0) showPayout();
    const json& half = jsonGet(*data_, "map");
    const bool have = jsonHas(half, "id");
    kit::show(widget("pic"), have);
    kit::show(widget("down_light"), have);
    engine::Node* caption = nullptr;
    if (engine::Node* lvup = widget("lvup_btn")) caption = lvup->getChildByTag(kCaptionTag).get();
    // Without an id there is no half to act on: the name becomes the "no_pan" text, all three
    // buttons go off, and the price labels keep their last text because the method returns before
    // them.
    if (!have) {
        kit::setText(widget("name"), STRING.text("no_pan"));
        setHalfButtons(false, false, false);
        return;
    }
    kit::setText(widget("name"),
                 jsonStr(half, "name") + "：" + STRING.text("part", static_cast<int>(jsonInt(half, "type"))),
                 get_item_color(jsonGet(half, "quality")));
    kit::setFrame(widget("pic"), halfPicture(jsonGet(half, "quality")));
    kit::setText(widget("sell_price"), jsonStr(half, "sale_price"));
    // A half at its top level can still be sold or refreshed. Only the upgrade button goes off,
    // with its caption changed and its cost shown as 0.
    const bool max = jsonInt(half, "ismax") == 1;
    setHalfButtons(true, true, !max);
    kit::setText(caption, STRING.text(max ? "pan_lv_max" : "pan_lv_up"));
    kit::setText(widget("lvup_cost"), max ? std::string("0") : jsonStr(half, "levelup_price"));
}

void TreasureMapLayer::showPayout() {
    // payout_ is a weak reference, so it tells whether the last dialog still exists without
    // keeping it alive. While it does, no second one is stacked on top.
    if (!payout_.expired()) return;
    const double now = engine::Director::instance().clock();
    // Closing the dialog does not bring it straight back. If it opened at clock 100, a refresh at
    // 130 is 30 later and returns, while one at 155 is past the gap of 52 and may open it again.
    // The very low starting value of payoutAt_ lets the first payout through.
    if (now - payoutAt_ < kPayoutGap) return;
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return;
    // Set only once a scene is known to exist, so a call without one does not use up the gap.
    payoutAt_ = now;
    auto dialog = ConfirmDialog::create(StringTable::fill(STRING.text("pan_success"), {jsonStr(*data_, "add_silver")}));
    dialog->setName("payout_dialog");
    dialog->setFunc(STRING.text("confirm"), "");
    dialog->setOneBtn();
    scene->addChild(dialog, kPayoutZ);
    payout_ = dialog;
}

// Rebuilds the whole list from the record. The old list is found by its tag and removed first;
// otherwise each poll would lay another list over the last one. The area widget only lends its
// size and position to the new list, which is added beside it under the layout root.
void TreasureMapLayer::update_team() {
    engine::Node* layoutRoot = popRoot();
    engine::Node* area = widget("team_area");
    if (!layoutRoot || !area) return;
    if (auto old = layoutRoot->getChildByTag(kListTag)) old->removeFromParent();
    auto list = engine::ui::ListView::create();
    list->setTag(kListTag);
    list->setName("team_list");
    list->setDirection(engine::ui::ScrollView::Direction::Vertical);
    list->setBounceEnabled(false);
    list->setItemsMargin(8);
    list->setContentSize(area->getContentSize());
    list->setPosition(area->getPosition());
    layoutRoot->addChild(list, 3);
    const std::vector<kit::ListEntry> teams = kit::listRows(jsonGet(*data_, "list"));
    // Two teams a row; a row without a second holds a null record there.
    using Pair = std::pair<kit::ListEntry, kit::ListEntry>;
    std::vector<Pair> rows;
    // Five teams give the rows (0, 1), (2, 3) and (4, empty). The bound check on i + 1 keeps the
    // last row of an odd count from reading past the end.
    for (size_t i = 0; i < teams.size(); i += 2)
        rows.push_back({teams[i], i + 1 < teams.size() ? teams[i + 1] : kit::ListEntry{0, nullptr}});
    kit::fillList<Pair>(*list, typeName(), kRow, rows, [this](engine::ui::Widget& row, const Pair& p, size_t) {
        for (int k = 1; k <= 2; ++k) {
            engine::Node* card = engine::ui::findWidget(&row, "card_" + std::to_string(k));
            // The first card always has a team, since a row is made only where one exists; the
            // second has one only if its record is not null, and is hidden otherwise.
            const kit::ListEntry* team = k == 1 ? &p.first : p.second.record ? &p.second : nullptr;
            kit::show(card, team != nullptr);
            if (!card || !team) continue;
            const json& e = holder(*team->record);
            const json& quality = jsonGet(e, "quality");
            kit::setText(engine::ui::findWidget(card, "card_name"), jsonStr(e, "nickname"));
            const long long held = jsonInt(e, "type");
            for (int slot = 1; slot <= 2; ++slot) {
                const std::string s = std::to_string(slot);
                kit::setFrame(engine::ui::findWidget(card, "slot_box_" + s), boxPicture(quality));
                engine::Node* half = engine::ui::findWidget(card, "slot_half_" + s);
                engine::Node* joinBtn = engine::ui::findWidget(card, "join_" + s);
                // The slot whose number equals the holder's type shows the half, and the other
                // offers a join button. With type 1, slot 1 gets the picture and slot 2 the
                // button.
                const bool holds = held == slot;
                kit::show(half, holds);
                kit::show(joinBtn, !holds);
                if (holds) {
                    halfAt(half, quality);
                    continue;
                }
                if (!joinBtn) continue;
                // Fades to about half opacity in 2 s and back to full in 1.5 s, so the open slot
                // keeps pulsing. The row is new on each rebuild, so the actions do not pile up.
                joinBtn->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    {engine::FadeTo::create(2, 128), engine::FadeTo::create(1.5f, 255)})));
                // The team id is copied into the handler, because a poll may replace the record
                // between drawing the row and the tap.
                kit::onCell<TreasureMapLayer>(*card, "join_" + s, weak(),
                                              [tid = jsonGet(*team->record, "id")](TreasureMapLayer& me) { me.join(tid); });
            }
        }
    });
}

// Draws the player's own team and switches to its panel. The setPanels call also turns off
// selling, refreshing and upgrading, so this goes last whenever update_ui runs in the same pass.
void TreasureMapLayer::update_myteam() {
    setPanels(true);
    const json& e = holder(jsonGet(*data_, "team"));
    kit::setText(widget("team_name"), jsonStr(e, "nickname"));
    const json& quality = jsonGet(e, "quality");
    const long long held = jsonInt(e, "type");
    // The held half goes in its own position and the other gets the empty-part picture. With any
    // type but 1 or 2, both positions keep what they showed before.
    if (held == 1) {
        halfAt(widget("pos1"), quality);
        emptyAt(widget("pos2"), "titanspop_part2.png");
    } else if (held == 2) {
        halfAt(widget("pos2"), quality);
        emptyAt(widget("pos1"), "titanspop_part1.png");
    }
    kit::setFrame(widget("box1"), boxPicture(quality));
    kit::setFrame(widget("box2"), boxPicture(quality));
}

void TreasureMapLayer::poll() {
    if (closing()) return;
    // A refused or failed poll shows nothing and leaves the buttons free.
    request({.base = APP_DATA.T2_URL, .c = "treasuremap", .m = "index", .otherwise = kit::Hint{"", kit::HintForm::Silent},
             .quiet = true, .latch = false},
            [](TreasureMapLayer& me, const json& reply) { me.polled(reply); });
}

// Replaces the whole record, so anything merged in since the last poll gives way to the server's
// version. Outside a team the panels are set before update_ui, and inside one update_myteam comes
// last, so the half buttons end in the right state either way.
void TreasureMapLayer::polled(const json& reply) {
    *data_ = reply;
    const bool inTeam = jsonInt(*data_, "team_status") == 1;
    if (!inTeam) setPanels(false);
    update_team();
    update_ui();
    if (inTeam) update_myteam();
}

// Takes the current half and the remaining count from the reply. If the new map has no id,
// update_ui falls into its empty state and disables the buttons.
void TreasureMapLayer::sell() {
    static constexpr kit::Refusal kRefusals[] = {{-1, {"activity_closed"}},
                                                 {-2, {"can_not_sell_in_team"}},
                                                 {-3, {"no_map_to_sell"}},
                                                 {-4, {"deduct_gold_fail"}}};
    request({.key = "treauremap_sale", .refusals = kRefusals}, [](TreasureMapLayer& me, const json& reply) {
        kit::fireTotals(reply, {.silver = "silver"});
        (*me.data_)["map"] = jsonGet(reply, "map");
        (*me.data_)["num"] = jsonGet(reply, "num");
        me.update_ui();
        kit::showHint(StringTable::fill(STRING.text("sale_success"), {jsonStr(reply, "add_silver")}), kPayoutZ);
    });
}

void TreasureMapLayer::refreshHalf() {
    static constexpr kit::Refusal kRefusals[] = {{2, {"no_gold_for_refresh"}},    {-1, {"activity_closed"}},
                                                 {-2, {"can_not_refresh_in_team"}}, {-3, {"no_treasuremap"}},
                                                 {-4, {"deduct_gold_fail"}},        {-5, {"update_fail"}}};
    request({.key = "treauremap_refresh", .refusals = kRefusals}, [](TreasureMapLayer& me, const json& reply) {
        kit::fireTotals(reply, {.gold = "gold"});
        json& half = (*me.data_)["map"];
        // Only the type changes here, so name, quality and prices stay as they were. The object
        // check matters because writing a key into a null value would turn it into an object.
        if (half.is_object() && jsonHas(reply, "type")) half["type"] = jsonGet(reply, "type");
        me.update_ui();
    });
}

void TreasureMapLayer::levelUp() {
    static constexpr kit::Refusal kRefusals[] = {{0, {"wait_for_treasuremap_lvup"}}, {3, {"treasuremap_full_lv"}},
                                                 {-1, {"activity_closed"}},          {-2, {"can_not_lvup_in_team"}},
                                                 {-3, {"no_lvup_map"}},              {-4, {"deduct_gold_fail"}},
                                                 {-5, {"update_fail"}}};
    request({.key = "treauremap_levelup", .refusals = kRefusals}, [](TreasureMapLayer& me, const json& reply) {
        kit::fireTotals(reply, {.gold = "gold"});
        json& half = (*me.data_)["map"];
        const json& next = jsonGet(reply, "map");
        // Copies just the listed keys, and of those just the ones the reply holds. The half keeps
        // its id and type, which update_ui needs to show it at all and to name its part.
        if (half.is_object())
            for (const char* k : {"name", "levelup_price", "quality", "sale_price", "ismax"})
                if (jsonHas(next, k)) half[k] = jsonGet(next, k);
        me.update_ui();
    });
}

void TreasureMapLayer::createTeam() {
    static constexpr kit::Refusal kRefusals[] = {{2, {"have_team_already"}},
                                                 {-1, {"activity_closed"}},
                                                 {-2, {"treasure_map_no_exist"}},
                                                 {-3, {"create_team_fail"}}};
    request({.key = "treauremap_create", .refusals = kRefusals}, [](TreasureMapLayer& me, const json& reply) {
        (*me.data_)["team_status"] = 1;
        (*me.data_)["list"] = jsonGet(reply, "list");
        // The list is redrawn first, then the new team is stored, because update_myteam reads it
        // from the record and not from the reply.
        me.update_team();
        (*me.data_)["team"] = jsonGet(reply, "team");
        me.update_myteam();
    });
}

void TreasureMapLayer::exitTeam() {
    static constexpr kit::Refusal kRefusals[] = {
        {-1, {"activity_closed"}}, {-2, {"team_is_dissolve"}}, {-3, {"team_not_exist"}}};
    request({.key = "treasuremap_exit", .refusals = kRefusals}, [](TreasureMapLayer& me, const json& reply) {
        (*me.data_)["team_status"] = 0;
        (*me.data_)["list"] = jsonGet(reply, "list");
        me.update_team();
        // Brings the create panel back and turns all half buttons on; the update_ui call after it
        // then switches off those the current half does not allow.
        me.setPanels(false);
        me.update_ui();
    });
}

// Joins the team whose id the tapped card carried. The reply becomes the whole record and
// team_status is then set to 0, whatever the reply said, until the next poll. If it brings a
// positive add_silver, update_ui goes on to the payout dialog.
void TreasureMapLayer::join(const json& tid) {
    static constexpr kit::Refusal kRefusals[] = {{0, {"wait_for_join_team"}},      {2, {"you_had_join_a_team"}},
                                                 {3, {"team_have_treasuremap"}},   {4, {"treasuremap_not_match"}},
                                                 {-1, {"activity_closed"}},        {-2, {"team_get_treasuremap"}},
                                                 {-3, {"get_treasuremap_info_fail"}}};
    request({.key = "treasuremap_join", .fields = {{"tid", tid}}, .refusals = kRefusals},
            [](TreasureMapLayer& me, const json& reply) {
                *me.data_ = reply;
                (*me.data_)["team_status"] = 0;
                me.update_team();
                me.update_ui();
            });
}
