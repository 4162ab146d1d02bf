/*
 * Fills five shop places from the cached goods list and sells one of them after a question. A
 * click on an open place leads to buy, which registers the purchase for that place and shows the
 * dialog; only the confirmed event sends the request. A successful reply updates the player's
 * silver and gold, moves the hub to state 1 and closes the shop. The hub is held weakly, so it may
 * be gone by then.
 */
#include "ui/oversea/OverTradeBuyLayer.h"

#include "base/Global.h"
#include "commonData/StringTable.h"
#include "engine/director/Director.h"
#include "engine/ui/Widget.h"
#include "manager/BaseManager.h"
#include "tool/CommonTool.h"
#include "ui/oversea/OverSeaLayer.h"

namespace {

// Names the close button and four widgets for each place, get_1 to btn_5, 21 in all. Places count
// from 1 here, while the goods list counts from 0.
std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close"};
    for (int i = 1; i <= OverTradeBuyLayer::kPlaces; ++i)
        for (const char* part : {"get_", "price_type_", "price_", "btn_"}) w.push_back(part + std::to_string(i));
    return w;
}

}  // namespace

const std::vector<std::string> OverTradeBuyLayer::kWidgets = widgetList();

void OverTradeBuyLayer::init(std::weak_ptr<OverSeaLayer> parent) {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    if (!openPop({kFiles.layout, &kWidgets, ""})) return;
    onClick("close", [](OverTradeBuyLayer& me) { me.closePop(); });
    update_ui(std::move(parent));
}

// Place i shows entry i - 1 of the list. With three goods, places 4 and 5 are hidden and take no
// touch.
void OverTradeBuyLayer::update_ui(std::weak_ptr<OverSeaLayer> parent) {
    super_ = std::move(parent);
    const auto goods = jsonList(*data_, "list");
    for (int i = 1; i <= kPlaces; ++i) {
        const std::string n = std::to_string(i);
        auto* button = widget<engine::ui::Widget>("btn_" + n);
        // A place the list leaves empty shows nothing that could be bought.
        const bool listed = goods.size() >= static_cast<size_t>(i);
        for (const char* part : {"get_", "price_type_", "price_", "btn_"}) kit::show(widget(part + n), listed);
        if (button) button->setTouchEnabled(listed);
        if (!listed) continue;
        const json& g = goods[static_cast<size_t>(i - 1)].get();
        kit::setText(widget("get_" + n), CommonTool::NumToTenThousand(jsonNum(g, "get")));
        kit::setText(widget("price_" + n), jsonStr(g, "buy_value"));
        const long long type = jsonInt(g, "buy_type");
        // A buy_type other than 1 or 2 leaves the picture that the layout came with.
        if (type == 1) kit::setFrame(widget("price_type_" + n), "silver.png");
        if (type == 2) kit::setFrame(widget("price_type_" + n), "diamond.png");
        if (!button) continue;
        button->setTag(i);
        // A place whose "open" is not 1 stays visible but grey and untouchable, and its button
        // text names the VIP level needed, "VIP3" and the word for open when need_vip is 3.
        const bool open = jsonToNum(jsonGet(g, "open")) == 1;
        button->setBright(open);
        button->setTouchEnabled(open);
        button->setColor(open ? engine::Color3B{255, 255, 255} : engine::Color3B{120, 120, 120});
        if (!open)
            kit::setText(engine::ui::findWidget(button, "text"),
                         "VIP" + jsonStr(g, "need_vip") + STRING.text("open"));
        onClick("btn_" + n, [i](OverTradeBuyLayer& me) { me.buy(i); }, kit::Sound | kit::Latch);
    }
}

void OverTradeBuyLayer::buy(int place) {
    static constexpr kit::Refusal kRefusals[] = {
        {2, {"no_country_no_func"}},  {3, {"lv_not_enough"}},     {-1, {"get_user_info_fail"}},
        {-2, {"you_had_buy_goods"}},  {-3, {"get_goods_info_fail"}}, {-4, {"vip_lv_too_low"}},
        {-5, {"silver_not_enough"}},  {-6, {"no_gold"}},          {-7, {"no_enough_trade_times"}}};
    if (closing() || Dialog) return;
    const auto goods = jsonList(*data_, "list");
    // The place is also the index into the list, less 1, so it is checked at both ends before use.
    if (place < 1 || static_cast<size_t>(place) > goods.size()) return;
    const std::string name = jsonStr(goods[static_cast<size_t>(place - 1)].get(), "name");
    auto dialog = ConfirmDialog::create(STRING.text("whether_buy") + name + "?", shared());
    dialog->setName("oversea_buy_confirm");
    // The purchase is of the place this question named, whatever was asked before it.
    if (Global::baseMgr)
        Global::baseMgr->registerFn(kBuyEvent, shared(), [place](OverTradeBuyLayer& me) {
            // The answer comes some time after the question, and the shop may have begun to close
            // in between.
            if (me.closing()) return;
            me.request({.key = "ovesea_buy_item", .fields = {{"id", place}}, .refusals = kRefusals},
                       [](OverTradeBuyLayer& m, const json& reply) {
                kit::fireTotals(reply, {.silver = "all_silver", .gold = "all_gold"});
                kit::showHint(STRING.text("oversea_buy_success"), 20);
                // State 1 darkens the hub's buy button and lights its team button.
                if (auto sea = m.super_.lock()) sea->update_button(1);
                m.beginClose();
                // Removing the layer may release the last other reference to it; this one keeps it
                // alive until the handler returns.
                auto keep = m.shared();
                m.removeFromParent();
            });
        });
    dialog->setFunc(STRING.text("buy"), kBuyEvent);
    if (auto* scene = engine::Director::instance().getRunningScene()) scene->addChild(dialog, 20);
}
