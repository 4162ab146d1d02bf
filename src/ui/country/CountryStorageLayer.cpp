/*
 * Shows the player's standing in the country, pays out the salary and takes donations in silver or
 * gold, with a ranking list beside them. The cached record in data_ feeds the whole screen: init
 * draws each part from it, and later replies are merged into it before the parts they touch are
 * drawn again. A donation refreshes the standing, the prices and the ranking, while a salary claim
 * only announces the amounts and darkens its button. The update methods may therefore be called
 * again at any time after init has opened the layout.
 */
#include "ui/country/CountryStorageLayer.h"

#include "base/Global.h"
#include "commonData/StringTable.h"
#include "dialog/DropHintLayer.h"
#include "engine/director/Director.h"
#include "engine/ui/TableView.h"
#include "manager/BaseManager.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"
#include "tool/Totals.h"
#include "ui/country/CountryTable.h"

using kit::setText;

namespace storageRules {

// The full bar is 550 wide and never drops below 45. With 1000 needed, 300 exp gives 165, while 50
// gives 27.5 and is raised to 45.
float barWidth(const json& country) {
    const double up = jsonNum(country, "levelupexp");
    // Written as a negation so that zero, negative and NaN values all stop here, before the
    // division.
    if (!(up > 0)) return 45;
    const double w = 550 * jsonNum(country, "exp") / up;
    return w > 45 ? static_cast<float>(w) : 45;
}

// Kind 1 is a silver donation, so the gold price stays as shown and the rest comes from the reply;
// any other kind keeps silver instead. From silver 100 and gold 10, a reply of 200 and 20 gives
// 200 and 10 for kind 1, but 100 and 20 for kind 2.
json donationAfter(const json& before, const json& replied, int kind) {
    json next = replied.is_object() ? replied : json::object();
    const char* kept = kind == 1 ? "gold" : "silver";
    if (before.is_object() && before.contains(kept))
        next[kept] = before[kept];
    else
        next.erase(kept);
    return next;
}

}  // namespace storageRules

namespace {

constexpr const char* kSheet = "pop/yizhengting";
constexpr const char* kWorshipSheet = "pop/guojiajisi.plist";
constexpr const char* kWorshipTexture = "pop/guojiajisi.png";
constexpr int kDropZ = 20;
const std::string kColon = "：";

constexpr kit::Refusal kSalary[] = {{2, {"today_had_receive"}}, {3, {"lv50_open"}},
                                    {-1, {"undefined_error"}},  {-2, {"undefined_error"}},
                                    {-3, {"get_house_info_fail"}}, {-4, {"get_house_fail"}},
                                    {-5, {"update_player_info_fail"}}};
constexpr kit::Refusal kDonate[] = {{2, {"country_full_lv"}},       {3, {"silver_not_enough"}},
                                    {4, {"no_gold"}},               {5, {"lv50_open"}},
                                    {-1, {"undefined_error"}},      {-2, {"get_house_rule_fail"}},
                                    {-3, {"deduct_silver_fail"}},   {-4, {"deduct_gold_fail"}},
                                    {-5, {"parameter_error"}},      {-6, {"get_member_info_fail"}},
                                    {-7, {"update_house_info_fail"}}, {-8, {"plus_house_fail"}}};

// A salary amount the record lacks is written into it as 0.
std::string amount(json& salary, const char* field) {
    // The caller's record itself is changed, not only the returned text: a salary that is missing
    // or null becomes an object here, so later reads by field find a value.
    if (!salary.is_object()) salary = json::object();
    if (!salary.contains(field) || salary[field].is_null()) salary[field] = 0;
    return jsonToStr(salary[field]);
}

std::string silverText(const json& v) { return CommonTool::NumToTenThousand(jsonToNum(v)); }

}  // namespace

void CountryStorageLayer::init() {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    Dialog = false;
    if (!openPop({kFiles.layout, &kWidgets, kSheet})) return;
    // This second sheet is loaded apart from the one openPop receives, and onExit is where it is
    // released.
    kit::loadSheet(kWorshipSheet);
    onClick("close", [](CountryStorageLayer& me) { me.closePop(); });
    onClick("get_btn", [](CountryStorageLayer& me) { me.takeSalary(); }, kit::Sound | kit::Latch);
    // The number is the donation kind, 1 for silver and 2 for gold, and it travels unchanged to
    // the server as type.
    onClick("silver_btn", [](CountryStorageLayer& me) { me.donate(1); }, kit::Sound | kit::Latch);
    onClick("diamond_btn", [](CountryStorageLayer& me) { me.donate(2); }, kit::Sound | kit::Latch);
    update_info();
    update_salary();
    update_donate();
    update_list();
    // A record without `get` counts as taken: the server refuses a second claim anyway.
    nationKit::light(widget("get_btn"), jsonToNum(jsonGet(*data_, "get"), 1) == 0);
}

void CountryStorageLayer::update_info() {
    const json& info = jsonGet(*data_, "info");
    const json& country = jsonGet(*data_, "country");
    setText(widget("country_lv"), STRING.text("country_lv") + jsonStr(info, "level"));
    setText(widget("contribute"), STRING.text("my_contribute") + jsonStr(info, "allcontribute"));
    setText(widget("my_rank"), STRING.text("my_rank") + jsonStr(info, "rank"));
    setText(widget("job_name"), STRING.text("my_job") + jsonStr(info, "job_name"));
    // Only the width follows the exp; the height stays 37.
    if (auto* bar = widget("bar")) bar->setContentSize({storageRules::barWidth(country), 37});
    setText(widget("percent"), jsonStr(country, "exp") + "/" + jsonStr(country, "levelupexp"));
}

void CountryStorageLayer::update_salary() {
    if (!data_->is_object()) *data_ = json::object();
    // A reference into the record, so the zeros that amount fills in stay there for takeSalary to
    // read. Asking for a missing key creates it as null, which amount then turns into an object.
    json& salary = (*data_)["salary"];
    setText(widget("act"), STRING.text("act") + kColon + amount(salary, "act"));
    // Called for its effect alone: it makes sure silver exists before the next line reads and
    // formats it.
    amount(salary, "silver");
    setText(widget("silver"), STRING.text("silver") + kColon + silverText(salary["silver"]));
    setText(widget("soul"), STRING.text("soul") + kColon + amount(salary, "soul"));
}

void CountryStorageLayer::update_donate() {
    const json& d = jsonGet(*data_, "donate");
    const std::string silver = jsonStr(d, "silver"), gold = jsonStr(d, "gold"), give = jsonStr(d, "contribute");
    setText(widget("diamond_donation"), gold);
    setText(widget("silver_donation"), silver);
    // Both halves end in the same contribution: with silver 1000, gold 10 and contribute 5, the
    // tip says that 1000 silver gives 5 and that 10 gold gives 5.
    setText(widget("tip"), STRING.text("ID_15") + kColon + silver + STRING.text("silver") + " = " + give +
                               STRING.text("contribute") + "," + gold + STRING.text("gold") + " = " + give +
                               STRING.text("contribute"));
}

void CountryStorageLayer::update_list() {
    // The table is built once. Later calls only reload it, which is enough because its callbacks
    // read the list from data_ each time.
    if (table_) {
        table_->reloadData();
        return;
    }
    engine::Node* root = popRoot();
    table_ = nationKit::buildTable(
        root, typeName(), weak(), {&kRankRow, {360, 40}, {360, 200}, {500, 290}, "rank_list"},
        [w = weak()] {
            // The table may ask for its size when the layer is gone; the weak pointer then yields
            // no rows.
            auto me = w.lock();
            return me ? jsonListSize(jsonGet(*me->data_, "list")) : size_t(0);
        },
        [this](engine::ui::Widget& row, size_t index) { fillRow(row, index); });
}

// Sets all three labels and the tap handler on each call, so a row widget filled again for another
// index keeps nothing of the former player.
void CountryStorageLayer::fillRow(engine::ui::Widget& row, size_t index) {
    const json& r = jsonGet(jsonGet(*data_, "list"), index);
    setText(engine::ui::findWidget(&row, "rank"), jsonStr(r, "rank"));
    setText(engine::ui::findWidget(&row, "nickname"), jsonStr(r, "nickname"));
    setText(engine::ui::findWidget(&row, "contribute"), jsonStr(r, "contribute"));
    // The uid is copied into the handler because a donation can replace the whole list while the
    // row is still on screen.
    kit::onCell<CountryStorageLayer>(row, "nickname", weak(), [uid = jsonGet(r, "uid")](CountryStorageLayer& me) {
        if (me.Dialog || me.closing()) return;
        kit::playClick();
        if (Global::uiMgr) Global::uiMgr->openui("friend_info", uid, me.shared());
    }, kit::Quiet);
}

void CountryStorageLayer::takeSalary() {
    if (closing()) return;
    request({.key = "country_get_salary", .refusalField = "", .refusals = kSalary},
            [](CountryStorageLayer& me, const json& reply) {
        // The hint shows the amounts from the stored salary, which update_salary has already
        // completed with zeros; the reply is used only for the totals below.
        json& salary = (*me.data_)["salary"];
        const std::vector<DropHintEntry> drops = {
            {"act.png", "x" + amount(salary, "act"), 1},
            {"silver.png", "x" + silverText(jsonGet(salary, "silver")), 1},
            {"original_soul.png", "x" + amount(salary, "soul"), 1}};
        if (engine::Scene* scene = engine::Director::instance().getRunningScene()) {
            auto layer = DropHintLayer::create(drops);
            layer->setName("DropHintLayer");
            scene->addChild(layer, kDropZ);
        }
        // The function registered under this name does nothing, so a call to it leaves this screen
        // as it is.
        if (Global::baseMgr) Global::baseMgr->registerFn("drop_hint_function", me.shared(), [](CountryStorageLayer&) {});
        // Each pair names an event and the reply field it goes with, so act belongs to
        // updataPower.
        totals::fire(reply, {{"updataPower", "act"}, {"updataSilver", "silver"}});
        nationKit::light(me.widget("get_btn"), false);
    });
}

void CountryStorageLayer::donate(int kind) {
    // Kinds other than 1 and 2 stop here, before a request goes out.
    if (closing() || (kind != 1 && kind != 2)) return;
    request({.key = "country_donate", .fields = {{"type", kind}}, .refusalField = "", .refusals = kDonate},
            [kind](CountryStorageLayer& me, const json& reply) {
        json& d = *me.data_;
        // Each part the reply carries replaces the stored one whole; a part it lacks keeps its old
        // value.
        for (const char* part : {"list", "info", "country"})
            if (jsonHas(reply, part)) d[part] = jsonGet(reply, part);
        // The old prices are still in the record when donationAfter reads them, and the merged
        // result must be stored before update_donate draws it.
        d["donate"] = storageRules::donationAfter(jsonGet(d, "donate"), jsonGet(reply, "donate"), kind);
        totals::fire(reply, {{"updataGold", "gold"}, {"updataSilver", "silver"}});
        kit::showHint(STRING.text("donate_get"), 20);
        me.update_info();
        me.update_donate();
        me.update_list();
    });
}

// Releases the worship sheet that init loaded, then hands over to the base class, whose own exit
// work would be lost without the call.
void CountryStorageLayer::onExit() {
    kit::unloadSheet(kWorshipSheet, kWorshipTexture);
    PopScreen::onExit();
}
