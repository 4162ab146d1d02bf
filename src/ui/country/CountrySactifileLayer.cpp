/*
 * Shows three offerings with their prices, sends the chosen one to the server and draws the newest
 * lines of the log. All drawing reads the cached record in data_, which init fetches before
 * anything else. A successful worship writes the reply back into that record, then redraws only
 * what changed: the count, the buttons and the log. The done_ flag ties the parts together, since
 * once set it blocks further requests for as long as this layer lives.
 */
#include "ui/country/CountrySactifileLayer.h"

#include "base/SceneKit.h"
#include "commonData/HeroInfo.h"
#include "commonData/StringTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "tool/Totals.h"
#include "ui/country/CountryTable.h"

using kit::setText;

namespace sactifileRules {

// Builds a new array, so the result can be assigned over the log it was read from. With rows a, b,
// c and a worship w it gives w, b, c, the length unchanged; an empty log gives just w.
json logAfter(const json& log, const json& worship) {
    json next = json::array();
    for (const json& r : jsonList(log)) next.push_back(r);
    if (next.empty())
        next.push_back(worship);
    else
        next[0] = worship;
    return next;
}

// Meeting the level exactly is enough: a need of 3 passes at VIP 3 and fails at VIP 2.
bool vipReaches(const json& offering, double vip) { return vip >= jsonNum(offering, "need_vip"); }

}  // namespace sactifileRules

namespace {

constexpr const char* kSheet = "pop/guojiajisi";
constexpr kit::Refusal kWorship[] = {{-1, {"have_not_enter_the_country"}}, {-2, {"had_worship_today"}},
                                     {-3, {"get_worship_info_fail"}},      {-4, {"silver_not_enough"}},
                                     {-5, {"no_gold"}},                    {-6, {"worship_need_vip_fail"}},
                                     {-7, {"worship_times_full"}}};

// Joins a name and a number, so n("btn", 2) is the btn2 listed in kWidgets.
constexpr auto& n = kit::nth<int>;

}  // namespace

void CountrySactifileLayer::init() {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    // Widgets can be looked up only after the layout has opened, so a failure ends init here, with
    // data_ already set.
    if (!openPop({kFiles.layout, &kWidgets, kSheet})) return;
    onClick("close", [](CountrySactifileLayer& me) { me.closePop(); });
    setText(widget("last"), jsonStr(*data_, "now_times"));
    update_ui();
    update_log();
}

void CountrySactifileLayer::update_ui() {
    const bool open = jsonToNum(jsonGet(*data_, "status")) == 1 && !done_;
    const double vip = heroInfo::number("vip");
    for (int i = 1; i <= 3; ++i) {
        // Widgets count from 1 and the list from 0, so btn1 shows list entry 0.
        const json& o = jsonGet(jsonGet(*data_, "list"), size_t(i - 1));
        setText(widget(n("contribute", i)), "x" + jsonStr(o, "get_value"));
        setText(widget(n("silver", i)), "x" + jsonStr(o, "price"));
        kit::setFrame(widget(n("sp", i)), jsonInt(o, "type") == 2 ? "diamond.png" : "silver.png");
        auto* button = widget<engine::ui::Button>(n("btn", i));
        const bool reached = sactifileRules::vipReaches(o, vip);
        // The is_object test keeps the button dark for an entry the list lacks, whatever the VIP
        // comparison says about it.
        nationKit::light(button, open && reached && o.is_object());
        // Below the needed level the price and its icon are hidden, and the button's title names
        // the VIP level instead.
        kit::show(widget(n("sp", i)), reached);
        kit::show(widget(n("silver", i)), reached);
        if (button) button->setTitleText(reached ? "" : StringTable::fill(STRING.text("vip_open"), {jsonStr(o, "need_vip")}));
        onClick(n("btn", i), [i](CountrySactifileLayer& me) { me.worship(i); }, kit::Sound | kit::Latch);
    }
}

void CountrySactifileLayer::dimAll() {
    for (int i = 1; i <= 3; ++i) nationKit::light(widget(n("btn", i)), false);
}

// The id sent is the button's number, 1 to 3, not a field of the offering.
void CountrySactifileLayer::worship(int id) {
    if (closing() || done_) return;
    request({.key = "countrysacrifice_action", .fields = {{"id", id}}, .refusalField = "", .refusals = kWorship},
            [](CountrySactifileLayer& me, const json& reply) {
        me.done_ = true;
        totals::fire(reply, {totals::kGold, totals::kSilver});
        if (jsonHas(reply, "now_times")) {
            (*me.data_)["now_times"] = jsonGet(reply, "now_times");
            setText(me.widget("last"), jsonStr(reply, "now_times"));
        }
        // update_ui is not run again after a worship, so the buttons have to be darkened here.
        me.dimAll();
        kit::showHint(STRING.text("jisi_success"), 20);
        // Puts the reply into the shape update_log reads; the amount arrives as get but a log row
        // calls it get_value.
        const json row = {{"nickname", jsonGet(reply, "nickname")},
                          {"get_value", jsonGet(reply, "get")},
                          {"type", jsonGet(reply, "type")}};
        (*me.data_)["log_list"] = sactifileRules::logAfter(jsonGet(*me.data_, "log_list"), row);
        me.update_log();
    });
}

void CountrySactifileLayer::update_log() {
    engine::Node* root = popRoot();
    if (!root) return;
    // The list is rebuilt from scratch on each call, and without this removal the new one would
    // lie over the old.
    if (auto old = root->getChildByName("log_list")) old->removeFromParent();
    auto list = engine::ui::ListView::create();
    list->setName("log_list");
    list->setDirection(engine::ui::ScrollView::Direction::Vertical);
    list->setBounceEnabled(false);
    list->setContentSize({890, 115});
    list->setPosition({115, 142});
    size_t shown = 0;
    for (const json& r : jsonList(jsonGet(*data_, "log_list"))) {
        // Four rows of 28 take 112 of the list's height of 115, so the lines fit without
        // scrolling.
        if (shown == kLogLines) break;
        ++shown;
        auto row = engine::ui::Widget::create();
        row->setName(n("log_", int(shown)));
        row->setContentSize({890, 28});
        row->setTouchEnabled(false);
        // The offering's type picks the picture in the middle of the sentence: type 2 uses
        // countryworshippo_type2.png.
        auto text = nationKit::line(
            "line", {{jsonStr(r, "nickname")},
                     {STRING.text("pass")},
                     nationKit::icon("countryworshippo_type" + jsonStr(r, "type") + ".png", 1, "offering"),
                     {"，" + STRING.text("gain") + jsonStr(r, "get_value") + STRING.text("country_contribute")}});
        text->setPosition(15, 14);
        row->addChild(text);
        list->pushBackCustomItem(row);
    }
    root->addChild(list);
}
