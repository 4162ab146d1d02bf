/*
 * Lets the player pick one of four sweep counts, confirm the price and collect results in a
 * growing list. A touch moves check_, and the button either sweeps at once when the price is 0 or
 * opens a confirmation whose event leads to the same sweep method. The reply updates the gold, the
 * tower screen's attempts, the result list and the prices. Positions run from 1 to 4 in the
 * widgets and from 0 to 3 in the arrays.
 */
#include "ui/tower/TowerMopLayer.h"

#include "base/Global.h"
#include "base/ListKit.h"
#include "commonData/StringTable.h"
#include "dialog/KillMessageDialog.h"
#include "dialog/MopEntry.h"
#include "engine/director/Director.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "manager/BaseManager.h"
#include "tool/CommonTool.h"
#include "tool/SceneHelpers.h"
#include "tool/Totals.h"

namespace {

// Shares its order with kPriceKeys and the numbered widgets: index 1 is 10 sweeps, priced by
// ten_sub and shown by the widgets ending in 2. A change to one needs the same change in the
// others.
constexpr long long kCounts[TowerMopLayer::kChoices] = {5, 10, 50, 100};
constexpr const char* kPriceKeys[TowerMopLayer::kChoices] = {"five_sub", "ten_sub", "fifty_sub", "hundred_sub"};
constexpr kit::Refusal kMopRefusals[] = {
    {2, "bag_is_full"},           {3, "no_gold"},           {-1, "lv_not_enough"},      {-2, "get_activity_info_fail"},
    {-3, "get_guan_info_fail"},   {-4, "towerworld_get_map_fail"}, {-5, "checkpoints_close"}, {-6, "checkpoints_close"},
    {-7, "parameter_error"},      {-8, "deduct_gold_fail"}, {-9, "deduct_gold_fail"},   {-10, "get_soul_info_fail"},
    {-11, "add_soul_fail"},       {-12, "towerworld_get_price_fail"}};
constexpr int kConfirmZ = 20;
const engine::Color3B kSoulGreen{0, 120, 0};

// Joins this dialog's own names with the choice widgets from mopEntry, so the two sweep dialogs'
// lists stay in step.
std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close", "btn", "train_list"};
    for (const std::string& part : mopEntry::choiceWidgets()) w.push_back(part);
    return w;
}

}  // namespace

const std::vector<std::string> TowerMopLayer::kWidgets = widgetList();

void TowerMopLayer::init(const json& reply) {
    // The whole reply is kept, not just the prices, because sweep takes the floor id from it.
    data_ = reply.is_object() ? reply : json::object();
    const json& info = jsonGet(data_, "info");
    // Prices are appended in kPriceKeys order, which lets price find them by position.
    for (const char* key : kPriceKeys) diamond_data_.push_back(jsonNum(info, key));
    // The veil is up at once.
    addChild(KillMessageDialog::create(), 0);
    kit::loadSheet(kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    // The shared layout's stage-sweep and training parts are not this dialog's.
    for (const char* other : {"remain_label", "result_list", "free_line"}) kit::show(widget(other), false);
    kit::show(widget("train_list"), true);
    if (auto* list = widget<engine::ui::ListView>("train_list")) list->setBounceEnabled(false);
    for (int i = 1; i <= kChoices; ++i) {
        const std::string n = std::to_string(i);
        kit::setText(widget("use" + n), std::to_string(kCounts[i - 1]) + STRING.text("ID_21"));
        kit::setFrame(widget("img" + n), "diamond.png");
    }
    // The prices must be in diamond_data_ by now, and the widgets bound.
    drawPrices();
    check_ = 1;
    update_check();
    onClick("close", [](TowerMopLayer& me) {
        if (me.beginClose()) me.removeFromParent();
    });
    onClick("btn", [](TowerMopLayer& me) { me.pressSweep(); }, kit::Sound | kit::Latch);
}

// Turns a position into an array index: position 3 reads element 2, the price for 50 sweeps.
double TowerMopLayer::price(int position) const {
    return jsonToNum(jsonGet(diamond_data_, static_cast<size_t>(position - 1)));
}

void TowerMopLayer::drawPrices() {
    for (int i = 1; i <= kChoices; ++i) kit::setText(widget("num_" + std::to_string(i)), numText(price(i)) + STRING.text("gold"));
}

void TowerMopLayer::update_check() {
    // Writes each mark's visibility, so exactly the one equal to check_ is shown and the former
    // one goes out.
    for (int i = 1; i <= kChoices; ++i) kit::show(widget("check_" + std::to_string(i)), i == check_);
}

// Picks the choice whose mark lies under the released touch and stops at the first hit. Visibility
// is not tested, so a hidden mark can be hit, and that is how another choice gets selected.
void TowerMopLayer::touchEnded(engine::Touch& touch) {
    // The open confirmation sweeps the choice it priced.
    if (Dialog || closing()) return;
    const engine::Vec2 at = touch.getLocation();
    for (int i = 1; i <= kChoices; ++i) {
        engine::Node* mark = widget("check_" + std::to_string(i));
        if (!mark || !mark->getParent()) continue;
        // The point is converted into the space of the mark's parent, the space in which the
        // mark's own position is given.
        const engine::Vec2 p = mark->getParent()->convertToNodeSpace(at);
        if (!CommonTool::containPointBuyNode(p.x, p.y, *mark)) continue;
        kit::playClick();
        check_ = i;
        update_check();
        return;
    }
}

// A choice that costs nothing goes straight to the sweep; any other price opens the confirmation
// first.
void TowerMopLayer::pressSweep() {
    if (closing()) return;
    const double cost = price(check_);
    if (cost == 0) {
        mop();
        return;
    }
    auto content = mopEntry::priceLine(cost, 23);
    auto confirm = ConfirmDialog::create(engine::NodePtr(content), std::static_pointer_cast<DialogOwner>(shared()));
    confirm->setName("ConfirmDialog");
    // Registered last, so the confirmation open now sweeps this floor whichever sweep dialog
    // registered the name before.
    const int position = check_;
    if (Global::baseMgr)
        Global::baseMgr->registerFn(kConfirmEvent, shared(), [position](TowerMopLayer& me) { me.sweep(position); });
    // The confirm button carries only the event's name; the function registered above supplies the
    // position to sweep.
    confirm->setFunc(STRING.text("confirm"), kConfirmEvent);
    if (engine::Scene* scene = engine::Director::instance().getRunningScene()) scene->addChild(confirm, kConfirmZ);
}

void TowerMopLayer::mop() { sweep(check_); }

// Both the free and the confirmed path end here. The range check comes first because position - 1
// indexes kCounts: position 2 sends 10, while 0 or 5 sends nothing.
void TowerMopLayer::sweep(int position) {
    if (closing() || position < 1 || position > kChoices) return;
    const long long count = kCounts[position - 1];
    // `count` travels with the handler, so the result line names the sweeps that were requested
    // even if another choice is ticked before the reply.
    request({.key = "tower_mop_up", .fields = {{"id", jsonGet(data_, "id")}, {"times", count}}, .refusals = kMopRefusals,
             .otherwise = kit::Hint{"undefined_error"}},
            [count](TowerMopLayer& me, const json& reply) {
                totals::fire("updataGold", reply, "gold");
                // Reaches tower_mission through its event, which updates the record and label
                // there. The value is checked first, so a reply without a number fires nothing.
                if (Global::baseMgr && totals::numeric(jsonGet(reply, "times")))
                    Global::baseMgr->applyFn("updata_tower_times", jsonGet(reply, "times"));
                const json& info = jsonGet(reply, "info");
                me.addResult(info, count);
                // Prices may change after a sweep. Only the numeric ones in the reply replace the
                // old, so a missing key keeps its last price when they are redrawn.
                for (int i = 0; i < kChoices; ++i)
                    if (totals::numeric(jsonGet(info, kPriceKeys[i]))) me.diamond_data_[static_cast<size_t>(i)] = jsonNum(info, kPriceKeys[i]);
                me.drawPrices();
            });
}

// Builds one result row, fills it and then appends it. A missing list or row ends the work
// quietly, and the prices are still refreshed by the caller.
void TowerMopLayer::addResult(const json& info, long long count) {
    auto* list = widget<engine::ui::ListView>("train_list");
    if (!list) return;
    auto row = mopEntry::nextRow(typeName(), *list);
    if (!row) return;
    using engine::ui::findWidget;
    // The icon first: the amount is placed after it.
    kit::setFrame(findWidget(row.get(), "mop_player_icon"), "original_soul.png");
    // With a count of 10 and a soul value of 30, the row gets the text for 10 sweeps and the
    // amount "+30".
    mopEntry::fill(*row, kRowWidth, kRowHeight,
                   {StringTable::fill(STRING.text("mop"), {std::to_string(count)}), STRING.text("gain") + ":",
                    "+" + jsonStr(info, "soul"), "", ""});
    if (auto* amount = engine::ui::findWidgetAs<engine::ui::Text>(row.get(), "mop_player_amount"))
        amount->setTextColor({kSoulGreen.r, kSoulGreen.g, kSoulGreen.b, 255});
    // The second gain line is the stage sweep's; the hero soul takes its place.
    engine::Node* second = findWidget(row.get(), "mop_hero");
    // These parts are hidden whether or not a hero soul was gained, so a row without one shows a
    // single gain.
    for (const char* part : {"mop_hero", "mop_hero_icon", "mop_hero_amount"}) kit::show(findWidget(row.get(), part), false);
    const json& soul = jsonGet(info, "hero_soul");
    // A soul without a name adds no second line. Level 3, name N and number 2 read "Lv.3 N*2".
    if (auto* item = engine::ui::findWidgetAs<engine::ui::Text>(row.get(), "mop_item"); item && jsonHas(soul, "name")) {
        item->setString("Lv." + jsonStr(soul, "level") + " " + jsonStr(soul, "name") + "*" + jsonStr(soul, "num"));
        const engine::Color3B c = get_item_color(jsonGet(soul, "quality"));
        item->setTextColor({c.r, c.g, c.b, 255});
        // Hiding a node keeps its position, so the text can still be moved to the height of the
        // hidden line.
        if (second) item->setPositionY(second->getPositionY());
        item->setVisible(true);
    }
    list->pushBackCustomItem(row);
    // The layout is done before scrolling so that the list's bottom already includes the new row.
    list->doLayout();
    list->scrollToBottom(0.5f, true);
}

void TowerMopLayer::onEnter() {
    kit::Screen<TowerMopLayer>::onEnter();
    kit::loadSheet(kFiles.sheet);
    // Listening starts on entry and ends in onExit. The listener gets a weak reference, so it does
    // not keep the dialog alive.
    listener_ = kit::listenAhead(weak(), &TowerMopLayer::touchBegan, &TowerMopLayer::touchMoved, &TowerMopLayer::touchEnded);
}

void TowerMopLayer::onExit() {
    kit::stopListening(listener_);
    kit::unloadSheet(kFiles.sheet, kFiles.texture);
    kit::Screen<TowerMopLayer>::onExit();
}
