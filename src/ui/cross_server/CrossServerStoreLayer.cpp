/*
 * Draws the exploit store from one cached reply and sends the purchases. The record in data_ feeds
 * the strip, the item panel and the log alike, so init fetches it before anything is drawn. A tap
 * on a strip cell moves check_ and redraws the panel; buying sends the id of the item at check_
 * and writes the reply's exploits and log back into the same record. Places count from 1, with 0
 * for no selection, hence the minus one wherever the list is indexed.
 */
#include "ui/cross_server/CrossServerStoreLayer.h"

#include "base/PopScreen.h"
#include "base/SceneKit.h"
#include "commonData/StringTable.h"
#include "engine/base/FreeAside.h"
#include "engine/ui/ListView.h"
#include "guide/GuideTables.h"
#include "tool/CommonTool.h"
#include "ui/cross_server/CrossServerLayer.h"
#include "ui/cross_server/CrossServerRules.h"
#include "ui/arena/LadderWidgets.h"

using kit::kHintZ;

using kit::setFrame;
using kit::setText;
using kit::show;
namespace cr = crossRules;

using kit::enable;
using ladderUi::inside;

namespace {

// Maps the reply's refusal codes to entries of the string table. The otherwise hint in buy() uses
// the same text as code -3.
constexpr kit::Refusal kBuyRefusals[] = {
    {2, {"warena_level_not_enough_for_buy"}},      {3, {"warena_exploit_not_enough_for_buy"}},
    {-1, {"warena_buyitem_cannot_fetch_item"}},    {-2, {"warena_buyitem_reduce_exploit_error"}},
    {-3, {"warena_buyitem_error"}},                {-10, {"warena_rank_updating"}},
};

using kit::nth;

// Names every widget that init binds: ten fixed ones and four parts for each log row, 26 with
// kLogRows at 4. drawLog builds the row names in the same way, so both must keep the same
// prefixes.
std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close_btn", "exploit_lbl", "strip",     "item_panel", "item_name", "item_img",
                                  "item_add1", "item_add2",   "item_price", "buy_btn"};
    for (int i = 1; i <= CrossServerStoreLayer::kLogRows; ++i)
        for (const char* part : {"log_row_", "log_server_", "log_name_", "log_item_"}) w.push_back(nth(part, i));
    return w;
}

// A kind's picture at its scale on a picture widget; a kind without one hides it.
void drawKind(engine::Node* node, const json& type) {
    const cr::Kind kind = cr::rewardKind(type);
    // Visibility is set both ways because the panel's picture is reused: after an item without a
    // picture, the next one that has a picture must appear again.
    show(node, !kind.picture.empty());
    if (kind.picture.empty() || !node) return;
    setFrame(node, kind.picture);
    // Set on each draw for the same reason: a kind 6 item leaves the widget at 0.5, and a kind 1
    // item after it needs 1 again.
    node->setScale(kind.scale);
}

}  // namespace

const std::vector<std::string> CrossServerStoreLayer::kWidgets = widgetList();

// A long store's data goes on the worker: closing does not wait for it.
CrossServerStoreLayer::~CrossServerStoreLayer() {
    engine::freeAside(std::move(data_));
}

void CrossServerStoreLayer::init() {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    // The sheet is named through CrossServerLayer because this screen's own kFiles has none.
    kit::openWithSheet(*this, CrossServerLayer::kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    CommonTool::FadeIn(root);
    onClick("close_btn", [](CrossServerStoreLayer& me) { me.closeScreen(); });
    onClick("buy_btn", [](CrossServerStoreLayer& me) { me.buy(); }, kit::Sound | kit::Latch);

    setText(widget("exploit_lbl"), jsonStr(*data_, "exploit"));
    fillStrip();
    // Starts on the first item. An empty list selects 0, which makes drawItem hide the panel and
    // disable the buy button.
    select(jsonListSize(jsonGet(*data_, "list")) > 0 ? 1 : 0);
    drawLog();
}

void CrossServerStoreLayer::onEnter() {
    engine::Layer::onEnter();
    kit::pushWin(WinID::DailyActivities);
}

void CrossServerStoreLayer::onExit() {
    // Undoes the push of onEnter before the base class leaves, the reverse of the order on
    // entering.
    kit::popWin(WinID::DailyActivities);
    engine::Layer::onExit();
}

void CrossServerStoreLayer::closeScreen() {
    // When beginClose refuses, no fade is started, so a repeated press does not run the removal
    // twice.
    if (!beginClose()) return;
    CommonTool::FadeOutAndRemove(this);
}

void CrossServerStoreLayer::fillStrip() {
    auto* strip = widget<engine::ui::ListView>("strip");
    if (!strip) return;
    // Emptied first, so filling again would replace the cells instead of adding to them.
    strip->removeAllItems();
    const std::vector<kit::ListEntry> items = kit::listRows(jsonGet(*data_, "list"));
    kit::fillList<kit::ListEntry>(*strip, typeName(), kCell, items,
                                  [this](engine::ui::Widget& cell, const kit::ListEntry& e, size_t at) {
                                      drawKind(engine::ui::findWidget(&cell, "kind_img"), jsonGet(*e.record, "type"));
                                      // The cell keeps a weak handle and its place, not the
                                      // record. select reads that place as counted from 1.
                                      kit::onCell<CrossServerStoreLayer>(cell, "", weak(),
                                                                         [at](CrossServerStoreLayer& me) { me.select(at); });
                                  });
}

// Takes the place unchecked; drawItem and buy both compare it with the list before they index.
void CrossServerStoreLayer::select(size_t place) {
    check_ = place;
    drawItem();
}

void CrossServerStoreLayer::drawItem() {
    const auto items = jsonList(jsonGet(*data_, "list"));
    // An empty store shows no item and sells nothing.
    const bool any = check_ >= 1 && check_ <= items.size();
    show(widget("item_panel"), any);
    enable(widget("buy_btn"), any);
    if (!any) return;
    // Place 1 reads items[0]. The return above is what keeps a place of 0 from wrapping round to a
    // huge index.
    const json& item = items[check_ - 1].get();
    setText(widget("item_name"), cr::itemName(jsonGet(item, "type"), jsonGet(item, "name")));
    drawKind(widget("item_img"), jsonGet(item, "type"));
    const std::string master = " x " + STRING.text("master_lv");
    setText(widget("item_add1"), jsonStr(item, "add1") + master);
    setText(widget("item_add2"), jsonStr(item, "add2") + master);
    setText(widget("item_price"), jsonStr(item, "exploit"));
}

void CrossServerStoreLayer::drawLog() {
    const auto log = jsonList(jsonGet(*data_, "log"));
    for (int i = 1; i <= kLogRows; ++i) {
        // A row is shown only for an entry that is an object. With two entries, rows 3 and 4 are
        // hidden and their old texts are left alone, since nobody sees them.
        const bool on = i <= static_cast<int>(log.size()) && log[i - 1].get().is_object();
        show(widget(nth("log_row_", i)), on);
        if (!on) continue;
        const json& e = log[i - 1].get();
        setText(widget(nth("log_server_", i)), cr::serverLabel(jsonGet(e, "groupname"), jsonGet(e, "sid")));
        setText(widget(nth("log_name_", i)), jsonStr(e, "nickname"));
        setText(widget(nth("log_item_", i)), cr::itemName(jsonGet(e, "type"), jsonGet(e, "name")));
    }
}

void CrossServerStoreLayer::buy() {
    const auto items = jsonList(jsonGet(*data_, "list"));
    // The list is read again at the press and the place checked against it, so an empty store
    // sends no request.
    if (check_ < 1 || check_ > items.size()) return;
    request({.key = "worldarena_exchange",
             .fields = {{"id", jsonGet(items[check_ - 1].get(), "id")}},
             .refusals = kBuyRefusals,
             .otherwise = kit::Hint{"warena_buyitem_error"}},
            [](CrossServerStoreLayer& me, const json& reply) {
                // Runs with the reply to a purchase. The item list is not touched, so check_ still
                // points at the same item and the player can buy it again without selecting it
                // anew.
                kit::showHint(STRING.text("warena_buyitem_success"), kHintZ);
                // The exploits and the log the reply carries; the HUD is not told.
                if (jsonHas(reply, "exploit")) {
                    (*me.data_)["exploit"] = reply["exploit"];
                    setText(me.widget("exploit_lbl"), jsonStr(reply, "exploit"));
                }
                // A reply without a log keeps the old one, and the redraw below then shows the
                // same rows.
                if (jsonHas(reply, "log")) (*me.data_)["log"] = reply["log"];
                me.drawLog();
            });
}
