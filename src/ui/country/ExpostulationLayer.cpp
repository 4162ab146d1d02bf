/*
 * Shows the remonstrance lists and posts the actions on their rows. One record, `data_`, holds
 * `list` and `free_support`, and the table reads its rows straight from it; a tab's reply replaces
 * `list` and reloads the same table. `type_` says which tab the list belongs to and `adopt_`
 * whether adoptable rows get a button, so both must be set before a reload. Row buttons carry the
 * entry's id, not its index, because claims and adoptions remove entries and shift the rest.
 */
#include "ui/country/ExpostulationLayer.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/StringTable.h"
#include "dialog/HintDialog.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "tool/SceneHelpers.h"
#include "tool/Totals.h"
#include "ui/country/BringUpExpostulationLayer.h"

using engine::ui::findWidget;
using nationKit::Piece;

namespace expostulationRows {

// `silver` and `contribute` are field names, so one function serves both the put_ and the sup_
// pair. Values 500 and 20 read as 500 with the silver text, a comma, then 20 with the contribution
// text.
std::vector<Piece> rewardLine(const char* caption, const json& entry, const char* silver, const char* contribute) {
    return {{STRING.text(caption), kBrown},
            nationKit::icon("silver.png", 0.4f),
            {jsonStr(entry, silver) + STRING.text("silver") + "，" + jsonStr(entry, contribute) +
             STRING.text("country_contribute")}};
}

// Spacing follows the number of lines: four lines on a height of 110 sit at 88, 66, 44 and 22,
// three at 82.5, 55 and 27.5. A row without `row_bg` falls back to kRowSize.
void drawLines(engine::ui::Widget& row, const std::vector<std::vector<Piece>>& lines) {
    engine::Node* bg = findWidget(&row, "row_bg");
    const float h = bg ? bg->getContentSize().height : kRowSize.height;
    for (size_t i = 0; i < lines.size(); ++i) {
        auto l = nationKit::line("line" + std::to_string(i + 1), lines[i]);
        l->setPosition(20, h * float(lines.size() - i) / float(lines.size() + 1));
        row.addChild(l);
    }
}

void costMark(engine::ui::Widget& row, const std::vector<Piece>& mark) {
    engine::Node* cost = findWidget(&row, "cost");
    if (!cost) return;
    cost->removeAllChildren();
    if (mark.empty()) return;
    auto l = nationKit::line("mark", mark);
    // A line starts at x 0 and grows to the right, so moving it back by half its width centres it
    // on the `cost` node: a mark 80 wide starts at -40.
    l->setPosition(-l->getContentSize().width / 2, 0);
    cost->addChild(l);
}

void rowButton(engine::ui::Widget& row, const std::string& label, bool on, bool low) {
    auto* b = engine::ui::findWidgetAs<engine::ui::Button>(&row, "row_btn");
    if (!b) return;
    b->setTitleText(label);
    nationKit::light(b, on);
    // With the row height of 110 the button sits at 35.2 when low, leaving room for the cost mark
    // above, and at 55 otherwise.
    b->setPositionY(low ? kRowSize.height * 0.32f : kRowSize.height / 2);
}

// Ids are compared by their text, and the first match wins. Callers must handle -1, since the list
// can change between a tap and its reply.
long indexOfId(const json& list, const json& id) {
    long at = 0;
    for (const json& e : jsonList(list)) {
        if (jsonToStr(jsonGet(e, "id")) == jsonToStr(id)) return at;
        ++at;
    }
    return -1;
}

}  // namespace expostulationRows

namespace expostulationRules {

// The order matters: status 2 wins whatever `support` says. The test for text keeps an entry with
// no `support` value from passing as 0 and offering a button. With status 1, support 0 and free
// support 1 the button is lit, low and free; once support becomes 1 it is dimmed and reads as
// going.
Look runningLook(const json& entry, const json& freeSupport) {
    if (jsonToInt(jsonGet(entry, "status")) == 2) return {"complete", true, false, false};
    if (jsonToNum(jsonGet(entry, "support")) == 0 && !jsonToStr(jsonGet(entry, "support")).empty())
        return {"support", true, true, jsonToNum(freeSupport) == 1};
    return {"going", false, false, false};
}

// Goes by status alone, so a running entry that is already supported still maps to Support; the
// dimmed button from runningLook is what stops its taps.
Act actOf(const json& entry) {
    switch (jsonToInt(jsonGet(entry, "status"))) {
        case 1: return Act::Support;
        case 2: return Act::Claim;
        default: return Act::Nothing;
    }
}

}  // namespace expostulationRules

namespace {

namespace rows = expostulationRows;
constexpr const char* kSheet = "pop/guojiajisi";
constexpr int kOverZ = 10;
using kit::kHintZ;
constexpr const char* kSelected = "tufeiaixia.png";
constexpr const char* kOther = "tufei.png";

// Each request has its own table because the codes differ in meaning: -2 is
// get_expostulation_list_fail for an offer but job_too_low for an adoption.
constexpr kit::Refusal kRunning[] = {{-1, {"have_not_enter_the_country"}}, {-3, {"get_expostulation_tmpl_fail"}}};
constexpr kit::Refusal kAdoptable[] = {{-1, {"have_not_enter_the_country"}}, {-2, {"no_expostulation"}},
                                       {-3, {"get_expostulation_tmpl_fail"}}};
constexpr kit::Refusal kOffer[] = {{-1, {"have_not_enter_the_country"}}, {-2, {"get_expostulation_list_fail"}},
                                   {-3, {"undefined_error"}}};
constexpr kit::Refusal kSupport[] = {{-1, {"have_not_enter_the_country"}}, {-2, {"get_expostulation_info_fail"}},
                                     {-3, {"get_expostulation_tmpl_fail"}}, {-4, {"support_lv_low_for_business"}},
                                     {-5, {"self_expostulation"}},          {-6, {"no_gold"}},
                                     {-7, {"support_lv_low_for_soul"}}};
constexpr kit::Refusal kAdopt[] = {{-1, {"have_not_enter_the_country"}}, {-2, {"job_too_low"}},
                                   {-3, {"get_expostulation_info_fail"}}, {-4, {"expostulation_is_accept"}},
                                   {-5, {"expostulation_complete"}},      {-6, {"expostulation_same2"}},
                                   {-7, {"expostulation_accpet_fail"}}};

// A tab's list, or an empty one where the reply has none.
json listOf(const json& reply) {
    json out = json::array();
    for (const json& e : jsonList(reply, "list")) out.push_back(e);
    return out;
}

// Takes indexOfId's result as it is: -1, or an index past the end, leaves the list unchanged.
void removeAt(json& list, long at) {
    if (list.is_array() && at >= 0 && size_t(at) < list.size()) list.erase(list.begin() + at);
}

}  // namespace

void ExpostulationLayer::init() {
    // The cached record is brought to a fixed shape, an object whose `list` is an array, so that
    // later code can write and erase entries in it.
    data_ = kit::cachedRecord(kFiles.cacheKey);
    if (!data_->is_object()) *data_ = json::object();
    (*data_)["list"] = listOf(*data_);
    if (!openPop({kFiles.layout, &kWidgets, kSheet})) return;
    onClick("close", [](ExpostulationLayer& me) { me.closePop(); });
    for (int i = 1; i <= 3; ++i)
        onClick("list" + std::to_string(i) + "_btn", [i](ExpostulationLayer& me) { me.tab(i); }, kit::Sound | kit::Latch);
    // Set before update_list, because buildTable reloads at once and fillRow reads type_ to choose
    // the row's form.
    type_ = 1;
    update_list();
    setLooks(1);
    adopt_ = false;
    showNoData(jsonListSize(jsonGet(*data_, "list")) == 0);
}

// Covers buttons 1 and 2 only: the third opens a dialog over the current list and never becomes
// the selected tab.
void ExpostulationLayer::setLooks(int selected) {
    for (int i = 1; i <= 2; ++i)
        if (auto* b = widget<engine::ui::Button>("list" + std::to_string(i) + "_btn")) {
            b->loadTextureNormal(i == selected ? kSelected : kOther, engine::ui::TextureResType::Plist);
            b->loadTexturePressed(kSelected, engine::ui::TextureResType::Plist);
        }
}

// The old picture is removed first, so repeated calls leave at most one.
void ExpostulationLayer::showNoData(bool on) {
    if (auto old = getChildByName("nodata")) old->removeFromParent();
    if (!on) return;
    auto pic = engine::ui::ImageView::create("expostulationpop_nodata.png", engine::ui::TextureResType::Plist);
    pic->setName("nodata");
    pic->setPosition({APP_DATA.APP_WIDTH / 2, APP_DATA.APP_HEIGHT / 2});
    addChild(pic, 5);
}

// Rows are read from data_ at each reload, not from a copy, so a changed list needs no new table.
// The fill callback can hold a plain `this` because buildTable checks the weak owner right before
// calling it.
void ExpostulationLayer::update_list() {
    table_ = nationKit::buildTable(
        popRoot(), typeName(), weak(), {&rows::kRow, rows::kRowSize, {720, 420}, {210, 140}, "proposal_list"},
        [w = weak()] {
            auto me = w.lock();
            return me ? jsonListSize(jsonGet(*me->data_, "list")) : size_t(0);
        },
        [this](engine::ui::Widget& row, size_t index) { fillRow(row, index); });
}

void ExpostulationLayer::fillRow(engine::ui::Widget& row, size_t index) {
    using rows::kBlack;
    using rows::kBrown;
    const json& e = jsonGet(jsonGet(*data_, "list"), index);
    std::vector<Piece> second = {{STRING.text("expostulation_texttext"), kBrown},
                                 {jsonStr(e, "description")},
                                 {jsonStr(e, "value"), rows::kRed}};
    // Running proposals add their progress: plan 3 of value 10 shows as (3/10). Adoptable ones
    // show the bare text.
    second.push_back({type_ == 1 ? STRING.text("ID_21") + "(" + jsonStr(e, "plan") + "/" + jsonStr(e, "value") + ")"
                                 : STRING.text("ID_21")});
    rows::drawLines(row, {{{jsonStr(e, "job"), kBrown},
                           {"【" + jsonStr(e, "nickname") + "】"},
                           {STRING.text("expostulation") + "：", kBrown},
                           {jsonStr(e, "name"), get_item_color(jsonGet(e, "quality"))}},
                          second,
                          rows::rewardLine("expostulation_reward", e, "put_value", "put_contribute"),
                          rows::rewardLine("support_reward", e, "sup_value", "sup_contribute")});
    // A copy, since `e` refers into data_ and the list may be replaced or shortened before the
    // button is tapped.
    const json id = jsonGet(e, "id");
    if (type_ == 2) {
        rows::costMark(row, {});
        // Without the right to adopt, the row is for reading only: the button is hidden and gets
        // no handler.
        kit::show(findWidget(&row, "row_btn"), adopt_);
        if (!adopt_) return;
        rows::rowButton(row, STRING.text("adopt"), true, false);
        kit::onCell<ExpostulationLayer>(row, "row_btn", weak(), [id](ExpostulationLayer& me) { me.adoptOne(id); },
                                        kit::Sound | kit::Latch);
        return;
    }
    const expostulationRules::Look look = expostulationRules::runningLook(e, jsonGet(*data_, "free_support"));
    rows::rowButton(row, STRING.text(look.label), look.enabled, look.low);
    // Only an unsupported running proposal has a cost mark. A sup_price of 50 gives the diamond
    // icon and 50 with the gold text, unless the free support is still there.
    if (look.low)
        rows::costMark(row, look.free ? std::vector<Piece>{{STRING.text("first_free")}}
                                      : std::vector<Piece>{nationKit::icon("diamond.png", 0.7f),
                                                           {jsonStr(e, "sup_price") + STRING.text("gold")}});
    else
        rows::costMark(row, {});
    // The handler keeps the act chosen when the row was drawn. It is registered as Quiet, and the
    // click is played in the Support branch alone.
    kit::onCell<ExpostulationLayer>(row, "row_btn", weak(), [act = expostulationRules::actOf(e), id](ExpostulationLayer& me) {
        if (act == expostulationRules::Act::Support) {
            kit::playClick();
            me.support(id);
        } else if (act == expostulationRules::Act::Claim) {
            me.claim(id);
        }
    }, kit::Quiet | kit::Latch);
}

void ExpostulationLayer::tab(int which) {
    // While a tab's request is out, further taps are dropped, the third button's included. Both
    // the reply and the failure callback clear tabOut_; otherwise the tabs would stay dead.
    if (closing() || tabOut_) return;
    if (which == 3) {
        bringUp();
        return;
    }
    setLooks(which);
    tabOut_ = true;
    // A tab's list comes with status 1 and also with -2 (the running tab) or 2 (the adoptable tab).
    kit::post({.key = which == 1 ? "expostulation" : "expostulation_authstr"}, [w = weak(), which](const json& reply) {
        auto me = w.lock();
        if (!me) return;
        me->tabOut_ = false;
        if (!me->closing()) me->tabReply(which, reply);
    }, [w = weak()] {
        if (auto me = w.lock()) me->tabOut_ = false;
    });
}

void ExpostulationLayer::tabReply(int which, const json& reply) {
    // The second accepted status depends on the tab: -2 passes for the running one, yet for the
    // adoptable one it is a refusal shown as no_expostulation.
    const long long accepted = which == 1 ? -2 : 2;
    const bool ok = reply.is_object() && (kit::statusIs(reply, 1, true) || kit::statusIs(reply, accepted, true));
    if (!ok) {
        kit::showHint(kit::hintText(kit::refusalOf(reply, which == 1 ? std::span<const kit::Refusal>(kRunning)
                                                                     : std::span<const kit::Refusal>(kAdoptable),
                                                   {}, true),
                                    reply),
                      kHintZ);
        return;
    }
    // Set only after the status check, so a refused request leaves type_, the list and the rows
    // matching each other.
    type_ = which;
    (*data_)["list"] = listOf(reply);
    if (which == 1) {
        // A reply without `free_support` keeps the value known before.
        if (jsonHas(reply, "free_support")) (*data_)["free_support"] = jsonGet(reply, "free_support");
        showNoData(jsonListSize(jsonGet(*data_, "list")) == 0);
    } else {
        // Status 1 allows adopting; status 2 brings the same kind of list with the buttons hidden.
        adopt_ = kit::statusIs(reply, 1, true);
        showNoData(false);
    }
    if (table_) table_->reloadData();
}

void ExpostulationLayer::bringUp() {
    request({.key = "expostulation_list", .cache = "bringexpostulation", .refusalField = "", .refusals = kOffer},
            [](ExpostulationLayer&, const json&) {
        // The dialog goes on the running scene, not on this layer, so it is not removed along with
        // it.
        engine::Scene* scene = engine::Director::instance().getRunningScene();
        if (!scene) return;
        auto over = BringUpExpostulationLayer::create();
        scene->addChild(over, kOverZ);
    });
}

void ExpostulationLayer::support(const json& id) {
    request({.key = "expostulation_support", .fields = {{"id", id}}, .refusalField = "", .refusals = kSupport},
            [id](ExpostulationLayer& me, const json& reply) {
        totals::fire(reply, {totals::kGold});
        json& list = (*me.data_)["list"];
        // The entry is looked up again when the reply comes, as a tab reply may have replaced the
        // list meanwhile; at -1 no row is marked. Setting support to 1 makes runningLook dim the
        // button.
        const long at = rows::indexOfId(list, id);
        if (at >= 0) list[size_t(at)]["support"] = 1;
        // The free support is spent: the other rows must not keep offering it.
        if (jsonToNum(jsonGet(*me.data_, "free_support")) == 1) (*me.data_)["free_support"] = 0;
        // The number of rows is unchanged, so the scroll offset can be kept and the supported row
        // stays in view.
        if (me.table_) me.table_->reloadDataKeepingOffset();
    });
}

void ExpostulationLayer::claim(const json& id) {
    request({.key = "expostulation_get_reward", .fields = {{"id", id}}, .refusalField = ""},
            [id](ExpostulationLayer& me, const json& reply) {
        totals::fire(reply, {totals::kSilver});
        // A claimed proposal leaves the list at once, without asking for the list again.
        removeAt((*me.data_)["list"], rows::indexOfId(jsonGet(*me.data_, "list"), id));
        if (me.table_) me.table_->reloadData();
        auto toast = HintDialog::createWithNode(nationKit::line(
            "claim_reward", {{STRING.text("gain"), rows::kBlack, 22},
                             nationKit::icon("silver.png", 0.8f, "silver_icon"),
                             {"x" + jsonStr(reply, "get_value") + "，" + jsonStr(reply, "get_contribute") +
                                  STRING.text("country_contribute"),
                              rows::kBlack, 22}}));
        toast->setName("expostulation_reward");
        if (engine::Scene* scene = engine::Director::instance().getRunningScene()) scene->addChild(toast, kHintZ);
    });
}

void ExpostulationLayer::adoptOne(const json& id) {
    // A tap can arrive after a tab reply has changed the mode, so the right to adopt is checked
    // again here.
    if (!adopt_ || type_ != 2) return;
    request({.key = "expostulation_adopt", .fields = {{"id", id}}, .refusalField = "", .refusals = kAdopt},
            [id](ExpostulationLayer& me, const json&) {
        removeAt((*me.data_)["list"], rows::indexOfId(jsonGet(*me.data_, "list"), id));
        if (me.table_) me.table_->reloadData();
    });
}
