/*
 * Shows a row of production sites from the cached "workshop" record and runs their collect, unlock
 * and level-up requests. Unlocking and levelling take two steps: an ask method sends the request
 * with a null "t", and an event registered with baseMgr later runs lock or levelup, which sends it
 * again with "t" 1. Those replies are written into the cached record and the affected columns are
 * redrawn by create_item, so the record must change before the redraw. The Dialog and closing
 * flags hold back taps that would start something new.
 */
#include "ui/workshop/WorkShopLayer.h"

#include "base/Global.h"
#include "base/IconTextLine.h"
#include "base/SceneKit.h"
#include "commonData/StringTable.h"
#include "dialog/HintDialog.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "guide/GuideManager.h"
#include "guide/GuideTables.h"
#include "manager/BaseManager.h"
#include "tool/CommonTool.h"
#include "tool/Totals.h"
#include "ui/workshop/WorkShopUpLayer.h"

using kit::kHintZ;

namespace rules = workshopRules;
using engine::ui::findWidget;
using kit::line;
using kit::lineIcon;
using kit::lineText;
using kit::setFrame;
using kit::setText;
using kit::show;

namespace {

const std::vector<std::string> kMainWidgets = {"close", "stone_num", "site_list", "left_btn", "right_btn"};

using kit::addToScene;


std::string num(const json& v) { return numText(jsonToNum(v)); }

// Visibility and the enabled flag change together, so a hidden button is also disabled. A node
// that is no Widget is only shown or hidden.
void enable(engine::Node* node, bool on) {
    show(node, on);
    if (auto* w = dynamic_cast<engine::ui::Widget*>(node)) w->setEnabled(on);
}

}  // namespace

const std::vector<std::string> WorkShopLayer::kWidgets = kMainWidgets;

void WorkShopLayer::init() {
    Dialog = false;
    data_ = kit::cachedRecord(kFiles.cacheKey);
    // The sheet opened here is unloaded in onExit, so the two calls must stay paired.
    kit::openWithSheet(*this, kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    CommonTool::FadeIn(root);

    setText(widget("stone_num"), num(jsonGet(*data_, "all_jade")));

    auto* view = widget<engine::ui::ListView>("site_list");
    if (view) {
        view->setDirection(engine::ui::ScrollView::Direction::Horizontal);
        view->setBounceEnabled(false);
        std::vector<int> sites;
        for (int i = 1; i <= rules::kSites; ++i) sites.push_back(i);
        // Creates the columns and their tap handlers only; their contents come from create_item
        // below, which needs the columns to be in the view already.
        kit::fillList<int>(*view, typeName(), kSite, sites, [this](engine::ui::Widget& column, const int& site, size_t) {
            // Each column's buttons act on their own site, whatever the column shows at the tap.
            kit::onCell<WorkShopLayer>(column, "collect_btn", weak(), [site](WorkShopLayer& me) { me.get_reward(site); });
            kit::onCell<WorkShopLayer>(column, "unlock_btn", weak(), [site](WorkShopLayer& me) { me.askUnlock(site); });
            kit::onCell<WorkShopLayer>(column, "lvup_btn", weak(), [site](WorkShopLayer& me) { me.askLevelUp(site); });
        });
        for (int i = 1; i <= rules::kSites; ++i) create_item(i);
    }

    onClick("left_btn", [](WorkShopLayer& me) { me.scrollBy(-1); });
    onClick("right_btn", [](WorkShopLayer& me) { me.scrollBy(1); });
    onClick("close", [](WorkShopLayer& me) { me.close(); });
}

void WorkShopLayer::onEnter() {
    engine::Layer::onEnter();
    kit::pushWin(WinID::LevySilver);
}

// Undoes what the layer set up while alive: the window entry from onEnter, both event handlers and
// the sheet. The handlers are removed by owner, so the same event registered by another object is
// not named here.
void WorkShopLayer::onExit() {
    if (Global::guide) Global::guide->popWin(WinID::LevySilver);
    if (Global::baseMgr) {
        Global::baseMgr->unRegisterFn(kLevelEvent, this);
        Global::baseMgr->unRegisterFn(kUnlockEvent, this);
    }
    kit::unloadSheet(kFiles.sheet, kFiles.texture);
    engine::Layer::onExit();
}

// Returns the sites as an object keyed by number, converting the cached record in place. An array
// of three becomes keys "1", "2" and "3"; a missing or otherwise typed list becomes an empty
// object. Later calls find the object and return at once.
json& WorkShopLayer::list() {
    json& l = (*data_)["list"];
    if (l.is_object()) return l;
    // Sites that came as a list keep their places as keys "1", "2", ...
    json keyed = json::object();
    if (l.is_array())
        for (size_t i = 0; i < l.size(); ++i) keyed[std::to_string(i + 1)] = l[i];
    // Replaces the array only after the loop, because l is the very array being copied from.
    l = std::move(keyed);
    return l;
}

// A missing or malformed entry is created as an empty object in the cached list, so even a read
// can add a key. Check that the site is open before calling this for display, as create_item does,
// because openSites works from the same list.
json& WorkShopLayer::siteRecord(int site) {
    json& record = list()[std::to_string(site)];
    if (!record.is_object()) record = json::object();
    return record;
}

// --- the columns ---

void WorkShopLayer::create_item(int site) {
    // Redraws one column from the record. Sites count from 1 and items from 0, so site 1 is item
    // 0; a site outside the existing columns is ignored.
    auto* view = widget<engine::ui::ListView>("site_list");
    if (!view || site < 1 || site > static_cast<int>(view->getItems().size())) return;
    engine::Node* column = view->getItems()[static_cast<size_t>(site - 1)].get();
    // The open count is worked out afresh on each redraw, so a site just added by lock is drawn as
    // open without any separate flag.
    const int open = rules::openSites(list());
    const json& record = site <= open ? siteRecord(site) : jsonNull();
    const rules::SiteState state = rules::stateOf(site, open, record);
    // A full site still counts as open: it keeps its yield and collect button and loses only the
    // level-up button.
    const bool isOpen = state == rules::SiteState::Open || state == rules::SiteState::Full;

    setText(findWidget(column, "badge_num"), std::to_string(site));
    setText(findWidget(column, "volume_num"), isOpen ? num(jsonGet(record, "volume")) : "0");
    show(findWidget(column, "bar_bg"), true);

    show(findWidget(column, "level_pic"), isOpen);
    show(findWidget(column, "add_lbl"), isOpen);
    show(findWidget(column, "yield_lbl"), isOpen);
    enable(findWidget(column, "collect_btn"), isOpen);
    enable(findWidget(column, "lvup_btn"), state == rules::SiteState::Open);
    // A closed site has width 0. The bar is then hidden and keeps its old size, and is resized
    // only when there is something to show.
    const double width = isOpen ? rules::barWidth(record) : 0;
    engine::Node* bar = findWidget(column, "bar");
    show(bar, width > 0);
    if (bar && width > 0) bar->setContentSize({static_cast<float>(width), static_cast<float>(rules::kBarHeight)});
    if (isOpen) {
        // Stored levels start at 0 and the pictures at 1: level 0 shows practice_lv1.png and level
        // 4 shows practice_lv5.png.
        setFrame(findWidget(column, "level_pic"), "practice_lv" + numText(jsonNum(record, "level") + 1) + ".png");
        setText(findWidget(column, "add_lbl"), num(jsonGet(record, "add")) + STRING.text("every_hour"));
        setText(findWidget(column, "yield_lbl"), num(jsonGet(record, "yield")));
    }
    show(findWidget(column, "closed"), !isOpen);
    // Among the closed sites only the one whose state is Unlockable offers the button; the others
    // show just the closed cover.
    enable(findWidget(column, "unlock_btn"), state == rules::SiteState::Unlockable);
}

// Positions run from 0 to kLastPosition, each worth 25 percent of the scroll range: position 3
// scrolls to 75 and position 4 to the end. A step past either end changes nothing.
void WorkShopLayer::scrollBy(int step) {
    const int next = position_ + step;
    if (Dialog || next < 0 || next > kLastPosition) return;
    position_ = next;
    if (auto* view = widget<engine::ui::ListView>("site_list"))
        view->scrollToPercentHorizontal(25.0f * static_cast<float>(position_), 0.5f);
}

// --- requests ---

namespace {

// Each request's refusals; a status not listed shows the general failure text.
constexpr kit::Hint kVip{"vip_lv_to_caiji", kit::HintForm::Filled, 0, "viplevel", "vip_lv_too_low"};
// The same status means different things per request, so the tables cannot be merged: -4 is a
// failed collection here, the VIP refusal for an unlock and a lack of gold for a level-up.
constexpr kit::Refusal kCollectRefusals[] = {
    {2, {"lv_can_not_open_func"}}, {-1, {"caiji_site_not_exist"}}, {-2, {"caiji_site_close"}},
    {-3, {"current_0_for_get"}},   {-4, {"get_fail"}},
};
// Serves both the price query and the unlock itself.
constexpr kit::Refusal kUnlockRefusals[] = {
    {2, {"lv_can_not_open_func"}}, {-1, {"get_caiji_site_info_fail"}}, {-2, {"caiji_site_all_open"}},
    {-3, {"caiji_site_open"}},     {-4, kVip},                         {-5, {"blackmarket_refresh_nogold"}},
    {-6, {"open_fail"}},           {-7, {"deduct_gold_fail"}},
};
// Serves both the preview query and the level-up itself.
constexpr kit::Refusal kLevelUpRefusals[] = {
    {2, {"lv_can_not_open_func"}}, {-1, {"caiji_site_not_exist"}}, {-2, {"caiji_site_close"}},
    {-3, kVip},                    {-4, {"blackmarket_refresh_nogold"}}, {-5, {"level_up_fail"}},
    {-6, {"lv_is_full"}},
};

}  // namespace

void WorkShopLayer::get_reward(int site) {
    if (Dialog || closing() || site > rules::openSites(list())) return;
    // Sends the site number stored in the record, not the column's position.
    request({.key = "workshop_get_reward", .fields = {{"s", jsonGet(siteRecord(site), "site")}}, .refusals = kCollectRefusals},
        [site](WorkShopLayer& me, const json& reply) {
            // Without a numeric total the reply is treated as failed, before any widget or the
            // cached total has been touched.
            if (!totals::numeric(jsonGet(reply, "all_jade"))) {
                kit::showHint(STRING.text("undefined_error"), kHintZ);
                return;
            }
            auto* view = me.widget<engine::ui::ListView>("site_list");
            // The column is looked up again here, since the reply arrives after the tap and the
            // view must still hold it.
            if (view && site <= static_cast<int>(view->getItems().size())) {
                engine::Node* column = view->getItems()[static_cast<size_t>(site - 1)].get();
                show(findWidget(column, "bar"), false);
                setText(findWidget(column, "yield_lbl"), "0");
            }
            me.data_->operator[]("all_jade") = jsonGet(reply, "all_jade");
            setText(me.widget("stone_num"), num(jsonGet(reply, "all_jade")));
            addToScene(HintDialog::createWithNode(line("collected", {{lineText(STRING.text("congratulation"), 24, "collected_text"), 1.0f},
                                                                    {lineIcon("stone.png", "collected_icon"), 1.0f},
                                                                    {lineText(" " + num(jsonGet(reply, "add")), 24, "collected_count"),
                                                                     1.0f}})),
                       kHintZ);
        });
}

void WorkShopLayer::askUnlock(int site) {
    // Sites open strictly in order: with three open, only site 4 passes.
    if (Dialog || closing() || site != rules::openSites(list()) + 1) return;
    // The query names no site: the row still holds the one of the last unlock sent.
    request({.key = "open_workshop_site", .fields = {{"t", nullptr}}, .refusals = kUnlockRefusals}, [site](WorkShopLayer& me, const json& reply) {
        auto content = line("unlock_price", {{lineText(STRING.text("confrim_buy"), 24, "unlock_ask"), 1.0f},
                                            {lineIcon("diamond.png", "unlock_diamond"), 0.85f},
                                            {lineText(num(jsonGet(reply, "price")), 24, "unlock_price_num"), 1.0f},
                                            {lineText(STRING.text("unclock") + "?", 24, "unlock_what"), 1.0f}});
        auto dialog = ConfirmDialog::create(content, me.shared());
        dialog->setFunc(STRING.text("confirm"), kUnlockEvent);
        addToScene(dialog, kConfirmZ);
        // The handler is registered once the price has arrived and carries the tapped site, which
        // the price reply is not asked to return.
        if (Global::baseMgr) Global::baseMgr->registerFn(kUnlockEvent, me.shared(), [site](WorkShopLayer& s) { s.lock(site); });
    });
}

void WorkShopLayer::lock(int site) {
    // Runs from the confirm event, so the screen may have begun to close since the question was
    // put.
    if (closing()) return;
    request({.key = "open_workshop_site", .fields = {{"t", 1}, {"s", site}}, .refusals = kUnlockRefusals}, [site](WorkShopLayer& me, const json& reply) {
        // Only these two fields of the new record come from the reply, the rest being fixed
        // starting values, so only these two are checked. A bad reply leaves the list as it was.
        if (!totals::numeric(jsonGet(reply, "volume")) || !totals::numeric(jsonGet(reply, "add"))) {
            kit::showHint(STRING.text("undefined_error"), kHintZ);
            return;
        }
        totals::fire("updataGold", reply, "all_gold");
        // The record must be stored before the redraws below, since create_item derives the site's
        // state from the list.
        me.list()[std::to_string(site)] = {{"site", site},
                                           {"level", 0},
                                           {"full_level", 0},
                                           {"volume", jsonGet(reply, "volume")},
                                           {"add", jsonGet(reply, "add")},
                                           {"yield", 0}};
        me.create_item(site);
        // Opening a site changes its neighbour too: after site 4 opens, column 5 becomes the next
        // in line. The last site has no neighbour to redraw.
        if (site < rules::kSites) me.create_item(site + 1);
    });
}

void WorkShopLayer::askLevelUp(int site) {
    if (Dialog || closing() || site > rules::openSites(list())) return;
    // Registered before the query is sent, so the handler is in place by the time the preview
    // appears. It carries the site, as the preview is built from the reply alone.
    if (Global::baseMgr) Global::baseMgr->registerFn(kLevelEvent, shared(), [site](WorkShopLayer& me) { me.levelup(site); });
    request({.key = "workshop_levelup", .fields = {{"t", nullptr}, {"s", site}}, .refusals = kLevelUpRefusals}, [](WorkShopLayer&, const json& reply) {
        addToScene(WorkShopUpLayer::create(reply), kPreviewZ);
    });
}

void WorkShopLayer::levelup(int site) {
    if (closing()) return;
    request({.key = "workshop_levelup", .fields = {{"t", 1}, {"s", site}}, .refusals = kLevelUpRefusals}, [site](WorkShopLayer& me, const json& reply) {
        static constexpr const char* kCopied[] = {"volume", "yield", "level", "full_level", "add"};
        // All five fields are checked before the first is copied, so a reply with one bad value
        // cannot leave the record half updated.
        for (const char* field : kCopied)
            if (!totals::numeric(jsonGet(reply, field))) {
                kit::showHint(STRING.text("undefined_error"), kHintZ);
                return;
            }
        totals::fire("updataGold", reply, "all_gold");
        json& record = me.siteRecord(site);
        // Overwrites just these fields; others in the record, such as "site", which get_reward
        // sends, stay as they are.
        for (const char* field : kCopied) record[field] = jsonGet(reply, field);
        me.create_item(site);
        kit::showHint(STRING.text("practice_lv_up_success"), kHintZ);
    });
}

// --- leaving ---

void WorkShopLayer::close() {
    // A second tap during the fade stops here, so the layer is removed once.
    if (!beginClose()) return;
    CommonTool::FadeOut(this, [this] {
        // Removal can drop the last other reference while this callback still runs, so keep holds
        // the layer until it returns.
        auto keep = shared();
        removeFromParent();
    });
}
