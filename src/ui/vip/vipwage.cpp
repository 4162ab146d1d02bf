/*
 * Draws the daily salary popup from the cached "vipwage" record: a list of what the levels
 * receive, then the player's own three-part salary, where the record's "get" value decides what
 * the action button does. A successful claim shows its drops from the same cached record, while
 * the currency totals come from the claim's reply, and the button then turns grey. A player with
 * no salary due gets a button that closes the popup and opens another screen.
 */
#include "ui/vip/vipwage.h"

#include "base/Global.h"
#include "commonData/StringTable.h"
#include "dialog/DropHintLayer.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextAtlas.h"
#include "manager/BaseManager.h"
#include "manager/PathManager.h"
#include "manager/UIManager.h"

namespace {

constexpr int kDropZ = 20;

// Builds the bound names in a loop, since each of the three salary parts has its own box, icon and
// number: part 2 adds "box_2", "box_icon_2" and "box_num_2".
std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"list", "vip_wage_text", "action_btn", "vip_lbl"};
    for (int k = 1; k <= 3; ++k) {
        w.push_back("box_" + std::to_string(k));
        w.push_back("box_icon_" + std::to_string(k));
        w.push_back("box_num_" + std::to_string(k));
    }
    w.push_back("close");
    return w;
}

// One part of a salary: its icon (none for an unknown code) and "x" with the amount.
void drawPart(engine::Node* icon, engine::Node* amount, const json& reward, int part) {
    const std::string k = std::to_string(part);
    const std::string frame = vipwage::slotIcon(jsonGet(reward, "type" + k));
    kit::show(icon, !frame.empty());
    if (!frame.empty()) kit::setFrame(icon, frame);
    kit::setText(amount, "x" + jsonStr(reward, "get" + k));
}

}  // namespace

const std::vector<std::string> vipwage::kWidgets = widgetList();

// Rows, the player's own boxes and the claim's drops all take their icons from here, so a new code
// needs adding only once. The fallback 0 has no case and gives an empty name.
std::string vipwage::slotIcon(const json& code) {
    switch (jsonToInt(code, 0)) {
        case 1: return "silver.png";
        case 2: return "practicepop_ft.png";
        case 3: return "act.png";
        case 6: return "rune3.png";
        case 7: return "original_soul.png";
        case 9: return "prestige_icon.png";
        default: return {};
    }
}

void vipwage::init() {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    // The list and the salary are filled only once the popup has opened, because both look up its
    // widgets.
    if (!openPop({kFiles.layout, &kWidgets, "pop/vipwage", 0, false})) return;
    onClick("close", [](vipwage& me) { me.closePop(); });
    initList();
    initMine();
}

void vipwage::initList() {
    auto* list = widget<engine::ui::ListView>("list");
    if (!list) return;
    std::vector<kit::ListEntry> rows = kit::listRows(jsonGet(*data_, "list"));
    // Caps the rows at kLevels: 20 entries are cut to 14, while a shorter list keeps its length.
    if (rows.size() > kLevels) rows.resize(kLevels);
    // The digit image is the same for the whole list, so its path is looked up once and copied
    // into the row lambda.
    const std::string digits = PathManager().getPop("viprewardpop_vip_num.png");
    kit::fillList<kit::ListEntry>(*list, typeName(), kRow, rows,
                                  [digits](engine::ui::Widget& row, const kit::ListEntry& e, size_t at) {
        if (auto* n = engine::ui::findWidgetAs<engine::ui::TextAtlas>(&row, "vip_num"))
            n->setProperty(std::to_string(at), digits, 14, 19, '0');
        for (int part = 1; part <= 3; ++part)
            drawPart(engine::ui::findWidget(&row, "part_icon_" + std::to_string(part)),
                     engine::ui::findWidget(&row, "part_num_" + std::to_string(part)), *e.record, part);
    });
}

void vipwage::initMine() {
    const json& mine = jsonGet(*data_, "my_reward");
    const long long get = jsonInt(*data_, "get");
    // A "get" of 1 is a salary still to claim and 2 one already claimed. Both show the boxes; with
    // any other value the boxes are hidden and vip_wage_text takes their place.
    const bool due = get == 1 || get == 2;
    for (int part = 1; part <= 3; ++part) {
        const std::string k = std::to_string(part);
        kit::show(widget("box_" + k), due);
        if (due) drawPart(widget("box_icon_" + k), widget("box_num_" + k), mine, part);
    }
    kit::show(widget("vip_wage_text"), !due);
    // The level label depends only on the record carrying "vip", not on a salary being due.
    kit::show(widget("vip_lbl"), jsonHas(mine, "vip"));
    kit::setText(widget("vip_lbl"), "VIP" + jsonStr(mine, "vip"));
    auto* button = widget<engine::ui::Button>("action_btn");
    if (!button) return;
    if (!due) {
        button->setTitleText(STRING.text("go_vip"));
        onClick("action_btn", [](vipwage& me) { me.goVip(); });
        return;
    }
    button->setTitleText(STRING.text("complete"));
    // Already claimed: the button goes grey and no tap handler is attached.
    if (get == 2) {
        greyButton();
        return;
    }
    onClick("action_btn", [](vipwage& me) { me.claim(); });
}

// Used both on opening, for a salary already claimed, and right after a claim, where switching
// touch off stops a second request.
void vipwage::greyButton() {
    auto* button = widget<engine::ui::Button>("action_btn");
    if (!button) return;
    button->setBright(false);
    button->setTouchEnabled(false);
    button->setTitleText(STRING.text("today_already") + STRING.text("complete"));
}

void vipwage::claim() {
    static constexpr kit::Refusal kRefusals[] = {{-1, {"vipreward_fetch_no_salary"}},
                                                 {-2, {"undefined_error"}},
                                                 {-3, {"vipreward_fetch_ever"}},
                                                 {-5, {"activity_closed"}}};
    request({.key = "get_vipwage", .refusals = kRefusals}, [](vipwage& me, const json& reply) { me.claimed(reply); });
}

// The drops are read from the cached "my_reward", so they match the amounts shown in the boxes.
void vipwage::claimed(const json& reply) {
    const json& mine = jsonGet(*data_, "my_reward");
    std::vector<DropHintEntry> drops;
    for (int part = 1; part <= 3; ++part) {
        const std::string k = std::to_string(part);
        drops.push_back({slotIcon(jsonGet(mine, "type" + k)), "x" + jsonStr(mine, "get" + k), 0.7f});
    }
    // With no running scene the drop list is skipped, but the totals and the button are still
    // updated.
    if (engine::Scene* scene = engine::Director::instance().getRunningScene()) {
        auto layer = DropHintLayer::create(drops);
        layer->setName("DropHintLayer");
        scene->addChild(layer, kDropZ);
    }
    // Nothing follows this drop list.
    if (Global::baseMgr) Global::baseMgr->registerFn("drop_hint_function", [] {});
    kit::fireTotals(reply, {.act = "all_act", .silver = "all_silver", .gold = "all_gold"});
    greyButton();
}

void vipwage::goVip() {
    if (!beginClose()) return;
    // Removal may release the last other reference to this popup, so keep holds it until the
    // method ends.
    auto keep = shared();
    removeFromParent();
    if (Global::uiMgr) Global::uiMgr->openui("fu_16");
}
