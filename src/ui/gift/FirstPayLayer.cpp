/*
 * Shows the first top-up gifts as a table, claims them row by row and leads to the top-up screen
 * or the hero wheel. The table built by update_ui shares the record behind data_, so claimed
 * writes the reply into that same object before redrawing; a new pointer in data_ would leave the
 * table on the old rows. slotLook gives the pictures for both the rows and the list of drops.
 */
#include "ui/gift/FirstPayLayer.h"

#include "base/Global.h"
#include "engine/director/Director.h"
#include "engine/ui/TableView.h"
#include "manager/BaseManager.h"
#include "manager/UIManager.h"
#include "ui/gift/HeroRotateLayer.h"

namespace {

constexpr int kWheelZ = 10;

constexpr kit::Refusal kClaimRefusals[] = {{-1, "firstpaypop_reward_info_empty"}, {0, "activity_info_get_fail"}};

}  // namespace

// Kinds 1 and 2 are silver and diamonds, 3 is equipment and 4 to 6 are runes: kind 4 with value 10
// gives rune1.png and "x10". Kind 3 has to return before the lookup, because its place in icons is
// null.
gift::SlotLook FirstPayLayer::slotLook(const json& row, int slot) {
    static const char* const icons[] = {"silver.png", "diamond.png", nullptr, "rune1.png", "rune2.png", "rune3.png"};
    const long long kind = gift::slotKind(row, slot);
    if (kind == 3) return gift::equipmentSlot(row, slot, "equip");
    if (kind < 1 || kind > 6) return {};
    return {icons[kind - 1], "x" + gift::slotValue(row, slot)};
}

std::vector<DropHintEntry> FirstPayLayer::dropList(const json& row) {
    std::vector<DropHintEntry> drops;
    for (int k = 1; k <= gift::kSlots; ++k) {
        const long long kind = gift::slotKind(row, k);
        if (kind == 0) continue;
        const gift::SlotLook look = slotLook(row, k);
        // Equipment is listed by its record's name, where the table row shows "x1".
        if (kind == 3)
            drops.push_back({look.picture, jsonStr(gift::slotRecord(row, "equip", k), "name"), 0.55f});
        else
            drops.push_back({look.picture, "x" + gift::slotValue(row, k), 0.7f});
    }
    return drops;
}

void FirstPayLayer::init() {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    if (!openPop({kFiles.layout, &kWidgets, kFiles.sheet})) return;
    // Loaded before update_ui draws the rows; onExit unloads the same list.
    for (const std::string& sheet : kSheets) kit::loadSheet(sheet + ".plist");
    onClick("close", [](FirstPayLayer& me) { me.closePop(); });
    onClick("pay_btn", [](FirstPayLayer& me) { me.openTopUp(); });
    onClick("wheel_btn", [](FirstPayLayer& me) { me.openWheel(); }, kit::Sound | kit::Latch);
    update_ui();
}

void FirstPayLayer::update_ui() {
    // The table calls this function only after checking that the weak owner still lives, which is
    // what the raw `this` relies on.
    table_ = gift::buildTable(widget("list_panel"), table_, typeName(), weak(), data_,
                              [this](engine::ui::Widget* row, size_t index) { fillRow(row, index); });
}

void FirstPayLayer::fillRow(engine::ui::Widget* row, size_t index) {
    if (!row) return;
    const json& r = gift::rowAt(*data_, index);
    gift::drawRow(*row, r, jsonStr(r, "name"), gift::byStatus(jsonGet(r, "status")), &FirstPayLayer::slotLook);
    for (int k = 1; k <= gift::kSlots; ++k) {
        if (gift::slotKind(r, k) != 3) continue;
        // The item is copied into the callback, so it survives claimed overwriting the record.
        kit::onCell<FirstPayLayer>(*row, "reward_" + std::to_string(k), weak(), [item = gift::slotRecord(r, "equip", k)](FirstPayLayer&) {
            if (Global::uiMgr) Global::uiMgr->openui("look_item", item);
        });
    }
    // The request and claimed count rows from 1, the table from 0.
    const int place = static_cast<int>(index) + 1;
    kit::onCell<FirstPayLayer>(*row, "claim_btn", weak(), [place](FirstPayLayer& me) { me.get_reward(place); },
                               kit::Sound | kit::Latch);
}

void FirstPayLayer::get_reward(int row) {
    if (closing()) return;
    request({.key = "first_recharge_get", .fields = {{"id", row}}, .refusals = kClaimRefusals},
            [row](FirstPayLayer& me, const json& reply) { me.claimed(row, reply); });
}

void FirstPayLayer::claimed(int row, const json& reply) {
    if (Global::uiMgr) Global::uiMgr->openui("hero_info");
    *data_ = reply;
    kit::fireTotals(*data_, {.act = "all_act", .silver = "all_silver", .gold = "all_gold"});
    // A claim in rows 1 to 3 also scrolls the list on by one row; from row 4 it keeps its place.
    gift::redrawAfterClaim(table_, row < 4);
    gift::showDrops(dropList(gift::rowAt(*data_, static_cast<size_t>(row - 1))));
    if (Global::baseMgr) Global::baseMgr->registerFn("drop_hint_function", shared(), [](FirstPayLayer&) {});
}

void FirstPayLayer::openTopUp() {
    if (!beginClose()) return;
    // Leaving the parent may release the last owner, so this object is held until the method
    // returns.
    auto keep = shared();
    removeFromParent();
    if (Global::uiMgr) Global::uiMgr->openui("vippay");
}

void FirstPayLayer::openWheel() {
    if (closing()) return;
    request({.key = "first_recharge_list", .refusalField = "msg"}, [](FirstPayLayer&, const json& reply) {
        engine::Scene* scene = engine::Director::instance().getRunningScene();
        if (!scene) return;
        auto wheel = HeroRotateLayer::create(reply);
        wheel->setTag(HeroWheel::kTag);
        scene->addChild(wheel, kWheelZ);
    });
}

void FirstPayLayer::onExit() {
    for (const std::string& sheet : kSheets) kit::unloadSheet(sheet + ".plist", sheet + ".png");
    PopScreen::onExit();
}
