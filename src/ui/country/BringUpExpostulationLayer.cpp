/*
 * Shows the remonstrance templates on offer and sends the two requests that change them. The
 * cached record is copied into data_, and its "list" is the one source the table's row count and
 * row contents are read from. A tap on a row leads to put(), the refresh button to renew(). Both
 * replies write the new offer into data_ first and reload the table afterwards, since the reload
 * draws whatever data_ holds at that moment.
 */
#include "ui/country/BringUpExpostulationLayer.h"

#include "commonData/StringTable.h"
#include "engine/ui/TableView.h"
#include "tool/SceneHelpers.h"
#include "tool/Totals.h"
#include "ui/country/ExpostulationLayer.h"

using nationKit::Piece;

namespace bringUpRules {

// Works on a copy, so the caller can assign the result over the list it passed in. With three rows
// and `at` 1, rows 0 and 2 stay and row 1 becomes the reply's entry 0; with `at` 3 nothing is
// replaced.
json offerAfterPut(const json& list, size_t at, const json& replied) {
    json next = json::array();
    for (const json& e : jsonList(list)) next.push_back(e);
    const json& first = jsonGet(replied, size_t(0));
    if (at < next.size() && first.is_object()) next[at] = first;
    return next;
}

}  // namespace bringUpRules

namespace {

namespace rows = expostulationRows;

// Status numbers belong to their own request: -2 is an unknown id here but a lack of gold in
// kRenew, so the two tables cannot be merged.
constexpr kit::Refusal kPut[] = {{-1, {"have_not_enter_the_country"}}, {-2, {"expostulation_id_not_exist"}},
                                 {-3, {"get_jy_fail"}},                {-4, {"no_gold"}},
                                 {-5, {"expostulation_same2"}},        {-6, {"add_expostulation_fail"}},
                                 {-7, {"lv_to_low_to_expostulation"}}};
constexpr kit::Refusal kRenew[] = {{-2, {"no_gold"}}, {-3, {"refresh_fail"}}};

}  // namespace

void BringUpExpostulationLayer::init() {
    data_ = *kit::cachedRecord(kFiles.cacheKey);
    // The keyed write of "list" below needs an object to land in.
    if (!data_.is_object()) data_ = json::object();
    // Built apart and assigned afterwards, because the loop is still reading the old list out of
    // data_.
    json offer = json::array();
    for (const json& e : jsonList(data_, "list")) offer.push_back(e);
    data_["list"] = offer;
    // The sheet is the remonstrance screen's, below this one.
    if (!openPop({kFiles.layout, &kWidgets, "", 0, false})) return;
    onClick("close", [](BringUpExpostulationLayer& me) { me.closePop(); });
    onClick("refresh_btn", [](BringUpExpostulationLayer& me) { me.renew(); }, kit::Sound | kit::Latch);
    update_list();
}

void BringUpExpostulationLayer::update_list() {
    table_ = nationKit::buildTable(
        popRoot(), typeName(), weak(), {&rows::kRow, rows::kRowSize, {720, 450}, {210, 140}, "offer_list"},
        [w = weak()] {
            // The table may ask for its count after the screen has gone; it then gets 0 rows.
            auto me = w.lock();
            return me ? jsonListSize(jsonGet(me->data_, "list")) : size_t(0);
        },
        [this](engine::ui::Widget& row, size_t index) { fillRow(row, index); });
}

void BringUpExpostulationLayer::fillRow(engine::ui::Widget& row, size_t index) {
    const json& e = jsonGet(jsonGet(data_, "list"), index);
    rows::drawLines(row, {{{STRING.text("expostulation") + "：", rows::kBrown},
                           {jsonStr(e, "name"), get_item_color(jsonGet(e, "quality"))}},
                          {{STRING.text("expostulation_text"), rows::kBrown},
                           {jsonStr(e, "description")},
                           {jsonStr(e, "value"), rows::kRed},
                           {STRING.text("ID_21")}},
                          rows::rewardLine("expostulation_reward", e, "put_value", "put_contribute"),
                          rows::rewardLine("support_reward", e, "sup_value", "sup_contribute")});
    rows::rowButton(row, STRING.text("expostulation"), true, true);
    rows::costMark(row, {nationKit::icon("diamond.png", 0.7f), {jsonStr(e, "put_price") + STRING.text("gold")}});
    // The id is copied into the handler beside the index, because the offer can change between
    // drawing the row and the reply to its tap.
    kit::onCell<BringUpExpostulationLayer>(row, "row_btn", weak(), [index, id = jsonGet(e, "id")](BringUpExpostulationLayer& me) {
        me.put(index, id);
    }, kit::Sound | kit::Latch);
}

void BringUpExpostulationLayer::put(size_t at, const json& id) {
    if (closing()) return;
    request({.key = "expostulation_put", .fields = {{"id", id}}, .refusalField = "", .refusals = kPut},
            [at, id](BringUpExpostulationLayer& me, const json& reply) {
        totals::fire(reply, {totals::kGold});
        // The row put forward is the one asked about, wherever it stands now.
        size_t row = at;
        // Kept signed until tested: a negative result means the id is not in the list, and
        // converted to size_t it would become a huge index. In that case the tapped index is used.
        const long byId = rows::indexOfId(jsonGet(me.data_, "list"), id);
        if (byId >= 0) row = size_t(byId);
        me.data_["list"] = bringUpRules::offerAfterPut(jsonGet(me.data_, "list"), row, jsonGet(reply, "list"));
        // Only one row has changed, so the player's scroll position is kept.
        if (me.table_) me.table_->reloadDataKeepingOffset();
    });
}

void BringUpExpostulationLayer::renew() {
    if (closing()) return;
    request({.key = "expostulation_refresh", .refusalField = "", .refusals = kRenew},
            [](BringUpExpostulationLayer& me, const json& reply) {
        // Checked before anything is touched: a reply without a readable list shows the hint and
        // leaves both the totals and the old offer as they were.
        if (!jsonGet(reply, "list").is_array() && !jsonGet(reply, "list").is_object()) {
            kit::showHint(STRING.text("undefined_error"), 20);
            return;
        }
        totals::fire(reply, {totals::kGold});
        json offer = json::array();
        for (const json& e : jsonList(reply, "list")) offer.push_back(e);
        me.data_["list"] = offer;
        if (me.table_) me.table_->reloadData();
    });
}
