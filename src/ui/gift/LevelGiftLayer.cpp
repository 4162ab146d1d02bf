/*
 * Lists the level gifts in a reused-row table and claims them by an id computed from the level.
 * data_ is shared with the table: init takes it from the cache, fillRow draws from it, and claimed
 * marks the row in it before the redraw, so the new state shows. A tap on the claim button runs
 * get_reward, and its reply runs claimed, which updates the totals, the table and the drop list in
 * that order.
 */
#include "ui/gift/LevelGiftLayer.h"

#include "base/Global.h"
#include "commonData/StringTable.h"
#include "engine/ui/TableView.h"
#include "guide/GuideTables.h"
#include "manager/BaseManager.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"
#include "ui/gift/GiftRules.h"

// Kinds 6 and 7 are this screen's own; the rest go to sharedSlot. A kind 6 slot reads x1 whatever
// its `getvalue` holds, while kind 7 shows that value.
gift::SlotLook LevelGiftLayer::slotLook(const json& row, int slot) {
    switch (gift::slotKind(row, slot)) {
        case 6: return {"soul_" + jsonStr(gift::slotRecord(row, "soul", slot), "image") + ".png", "x1", nullptr, true};
        case 7: return {"rune2.png", "x" + gift::slotValue(row, slot)};
        default: return gift::sharedSlot(row, slot, "information");
    }
}

// Builds on slotLook, so the list shows the pictures the row showed. Kinds 4 and 6 are labelled
// with their record's name, the others with the amount, as x50 for a `getvalue` of 50.
std::vector<DropHintEntry> LevelGiftLayer::dropList(const json& row) {
    std::vector<DropHintEntry> drops;
    for (int k = 1; k <= gift::kSlots; ++k) {
        const long long kind = gift::slotKind(row, k);
        if (kind == 0) continue;
        const gift::SlotLook look = slotLook(row, k);
        if (kind == 4)
            drops.push_back({look.picture, jsonStr(gift::slotRecord(row, "information", k), "name"), 0.55f});
        else if (kind == 6)
            drops.push_back({look.picture, jsonStr(gift::slotRecord(row, "soul", k), "name"), 0.55f});
        else
            drops.push_back({look.picture, "x" + gift::slotValue(row, k), 0.7f});
    }
    return drops;
}

void LevelGiftLayer::init() {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    if (!openPop({kFiles.layout, &kWidgets, kFiles.sheet, WinID::LevelGift})) return;
    onClick("close", [](LevelGiftLayer& me) { me.close(); });
    update_ui();
}

void LevelGiftLayer::update_ui() {
    // The fill holds a bare `this`; the weak owner passed beside it is what stops it being asked
    // after the layer has gone.
    table_ = gift::buildTable(widget("list_panel"), table_, typeName(), weak(), data_,
                              [this](engine::ui::Widget* row, size_t index) { fillRow(row, index); });
    if (table_) gift::openAtFirstClaimable(*table_, jsonGet(*data_, "list"), jsonListSize(jsonGet(*data_, "list")));
}

void LevelGiftLayer::fillRow(engine::ui::Widget* row, size_t index) {
    if (!row) return;
    const json& r = gift::rowAt(*data_, index);
    gift::drawRow(*row, r, STRING.text("level_gift_caption") + jsonStr(r, "level"), gift::byType(jsonGet(r, "type")),
                  &LevelGiftLayer::slotLook);
    for (int k = 1; k <= gift::kSlots; ++k) {
        const long long kind = gift::slotKind(r, k);
        if (kind == 0) continue;
        // Copied into the tap handler, which then needs nothing from the row. Slots of other kinds
        // still get a handler, because the guide hears of their taps too.
        const json item = kind == 4 ? gift::slotRecord(r, "information", k) : json();
        kit::onCell<LevelGiftLayer>(*row, "reward_" + std::to_string(k), weak(), [kind, item](LevelGiftLayer&) {
            kit::tellGuide();
            if (kind == 4 && Global::uiMgr) Global::uiMgr->openui("look_item", item);
        });
    }
    // The button keeps the id and not the index; claimed finds the row from it again.
    const long long giftid = gift::giftIdOf(jsonGet(r, "level"));
    kit::onCell<LevelGiftLayer>(*row, "claim_btn", weak(), [giftid](LevelGiftLayer& me) { me.get_reward(giftid); },
                                kit::Sound | kit::Latch);
}

float LevelGiftLayer::offset() const { return table_ ? gift::offset(*table_) : 0; }

void LevelGiftLayer::get_reward(long long giftid) {
    if (closing()) return;
    // Every refusal reads the same, whatever the server says.
    request({.key = "levelgift_get", .fields = {{"giftid", giftid}}, .refusalField = ""},
            [giftid](LevelGiftLayer& me, const json& reply) { me.claimed(giftid, reply); });
}

void LevelGiftLayer::claimed(long long giftid, const json& reply) {
    // The claimed row is the one whose level gave the id, wherever it stands.
    const long at = gift::rowOfGiftId(jsonGet(*data_, "list"), giftid);
    if (at >= 0) {
        auto rows = jsonList((*data_)["list"]);
        // Written through the reference into the shared record itself; byType reads 3 as claimed,
        // so this has to come before the redraw.
        rows[static_cast<size_t>(at)].get()["type"] = 3;
    }
    kit::fireTotals(reply, {.act = "all_act", .silver = "all_silver", .gold = "all_gold"});
    // Id 14 belongs to level 80 (80 / 5 - 2): claims up to level 75 move the list one row on,
    // later ones leave it where it is.
    gift::redrawAfterClaim(table_, giftid < 14);
    if (at >= 0) gift::showDrops(dropList(gift::rowAt(*data_, static_cast<size_t>(at))));
    // Registers a function that does nothing; NewServerGiftLayer puts its hero dialog under the
    // same key.
    if (Global::baseMgr) Global::baseMgr->registerFn("drop_hint_function", shared(), [](LevelGiftLayer&) {});
}

void LevelGiftLayer::close() {
    kit::PopScreen<LevelGiftLayer>::closePop();
}

void LevelGiftLayer::onExit() {
    // Once the fade has ended, the tutorial hears of the close before the window goes.
    if (closing() && closedOnLiveScene()) kit::tellGuide();
    PopScreen::onExit();
}
