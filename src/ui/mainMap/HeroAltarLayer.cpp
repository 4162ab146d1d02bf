/*
 * Shows the hero roster as a paged grid beside a panel for one selected hero, and sends that hero
 * out, recalls or dismisses them through server requests. The roster stays read-only: heroData_
 * holds a changeable copy of the shown hero, and outShown_ holds the out flags changed since the
 * roster came, which pages built later also read. A tap runs from touchBegan through touchEnded to
 * select, whose reply moves the selection. Confirmed actions register a handler with
 * Global::baseMgr before their dialog opens. A finished dismissal replaces the whole screen with
 * one built from the reply.
 */
#include "ui/mainMap/HeroAltarLayer.h"

#include <cmath>

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/HeroRecords.h"
#include "commonData/StringTable.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "guide/GuideTables.h"
#include "manager/BaseManager.h"
#include "tool/CommonTool.h"
#include "tool/Totals.h"
#include "ui/hero/HeroTabBar.h"
#include "ui/mainMap/AltarRules.h"
#include "engine/base/FreeAside.h"

namespace ar = altarRules;
using kit::setFrame;
using kit::setText;
using kit::show;

namespace {

// Status codes of the go_battle reply that have their own text; the key names a string in the text
// table.
constexpr kit::Refusal kGoBattle[] = {{3, {"can_not_expedition"}}};
constexpr kit::Refusal kGoRest[] = {{4, {"unless_one_hero_expedition"}}};
constexpr kit::Refusal kSale[] = {
    {-1, {"vip_lv_not_enough"}},          {-2, {"musterpop_cd_not_end"}},
    {-3, {"musterpop_hero_not_own"}},     {-4, {"musterpop_can_not_sale"}},
    {-5, {"musterpop_only_mingjiang"}},   {-6, {"musterpop_get_price_fail"}},
    {-7, {"musterpop_cannot_stop_trainning"}}, {-8, {"musterpop_down_fail"}},
    {-9, {"musterpop_user_hero_fail"}},   {-10, {"musterpop_update_cd_fail"}},
    {-11, {"musterpop_add_gem_fail"}},
};
// Stars drawn at most: the row has room for this many.
constexpr long long kMaxStars = 10;
constexpr float kStarGap = 18;
constexpr engine::Color3B kMain{200, 30, 30};
constexpr engine::Color3B kOther{0, 0, 0};

// A reference to the function, so the calls below read shorter without a wrapper of their own.
constexpr auto& hint = kit::toast;

using kit::setTitle;

std::string skillLine(const json& record) { return jsonStr(record, "name") + "：" + jsonStr(record, "description"); }

std::vector<std::string> widgetList() {
    return {"btn1",       "btn2",      "btn3",       "btn4",      "close_btn",  "detail_panel", "hero_head",
            "hero_name",  "hero_lv",   "wuli_num",   "zhili_num", "tili_num",   "star_row",     "talent_lbl",
            "skill_lbl",  "goout_btn", "sale_btn",   "cd_panel",  "cd_time",    "sale_panel",   "sale_vip",
            "sale_ratio", "sale_head", "sale_rune",  "sale_num",  "sale_back",  "sale_ok",      "sale_close",
            "hero_grid"};
}

}  // namespace

// A long list's data goes on the worker: closing does not wait for it.
HeroAltarLayer::~HeroAltarLayer() {
    engine::freeAside(std::move(roster_));
}

const std::vector<std::string> HeroAltarLayer::kWidgets = widgetList();

// Positions count from 1, as the cell names do. An entry that is not an object reads as null, so
// callers handle a single kind of missing hero. The reference points into roster_ and lives as
// long as it does.
const json& HeroAltarLayer::entry(size_t index) const {
    const json& e = heroRecords::entry(jsonGet(*roster_, "list"), index);
    return e.is_object() ? e : jsonNull();
}

// The cell if its page is made now; a page made later draws its cells from the screen's state.
engine::Node* HeroAltarLayer::cell(size_t index) const {
    // Zero is refused before the subtraction, which would otherwise wrap around in size_t. Pages
    // count from 0 here: hero 9 gives (9-1)/9 = 0, hero 10 gives page 1.
    auto* view = widget<engine::ui::PageView>("hero_grid");
    if (!view || index < 1 || index > heroes_) return nullptr;
    return engine::ui::findWidget(view->madePage((index - 1) / ar::kPerPage), kCell.prefix + std::to_string(index));
}

// Wraps a copy of the reply, so both ways of creating the screen run through the shared-pointer
// version.
void HeroAltarLayer::init(const json& roster) { init(std::make_shared<const json>(roster)); }

void HeroAltarLayer::init(std::shared_ptr<const json> roster) {
    Dialog = false;
    // From here roster_ is never null and holds an object, which lets the rest of the screen
    // dereference it without checks. A null or malformed roster becomes an empty one.
    roster_ = roster && roster->is_object() ? std::move(roster) : std::make_shared<const json>(json::object());
    kit::openWithSheet(*this, kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    CommonTool::FadeIn(root);

    heroTab::bind(*root, heroTab::Altar, weak(), [](engine::Node& me) { static_cast<HeroAltarLayer&>(me).fadeAndClose(); });
    onClick("close_btn", [](HeroAltarLayer& me) { me.fadeAndClose(); });
    onClick("goout_btn", [](HeroAltarLayer& me) { me.goOut(); }, kit::Sound | kit::Latch);
    onClick("sale_btn", [](HeroAltarLayer& me) { me.askSale(); }, kit::Sound | kit::Latch);
    // Undoes what showQuote did to the two panels' visibility; nothing has been sent to the server
    // for good at this point, since the quote was asked with confirm 0.
    onClick("sale_back", [](HeroAltarLayer& me) {
        show(me.widget("sale_panel"), false);
        show(me.widget("detail_panel"), true);
    });
    onClick("sale_ok", [](HeroAltarLayer& me) { me.confirmSale(); });
    // Leaves at once: no fade, and the tutorial is not told.
    onClick("sale_close", [](HeroAltarLayer& me) {
        if (me.beginClose()) me.removeFromParent();
    });

    show(widget("sale_panel"), false);
    // Must run before showHeroInfo below: this may show the sale button, and showHeroInfo then
    // hides it again when there is no hero to dismiss.
    startCooldown();
    // Set before the grid is built, because the page builder and cell() both use it as their upper
    // bound.
    heroes_ = ar::heroCount(*roster_);
    buildGrid();
    click_id_ = 1;
    if (engine::Node* first = cell(1)) show(engine::ui::findWidget(first, "selected"), true);
    // The opening details come from the roster's own "first" record, so no request is needed until
    // another hero is tapped.
    showHeroInfo(jsonGet(*roster_, "first"));
    // Runs once a second for the life of the screen; tick returns at once while no cooldown is
    // running.
    schedule([this](float) { tick(); }, 1.0f, "altar_cooldown");
}

void HeroAltarLayer::onEnter() {
    engine::Layer::onEnter();
    listener_ = kit::enterStage(WinID::HeroAltar, weak(), &HeroAltarLayer::touchBegan, &HeroAltarLayer::touchMoved,
                                &HeroAltarLayer::touchEnded);
}

void HeroAltarLayer::onExit() {
    unschedule("altar_cooldown");
    // Drops the handlers that recall and confirmSale may have registered, so a later event does
    // not reach a screen that has left.
    if (Global::baseMgr)
        for (const char* event : {"hero_sleep_ask", "zhejiu_tip"}) Global::baseMgr->unRegisterFn(event, this);
    kit::leaveStage(WinID::HeroAltar, listener_, kFiles.sheet, kFiles.texture);
    engine::Layer::onExit();
}

void HeroAltarLayer::fadeAndClose() {
    if (!beginClose()) return;
    // The fade finishes later, when the screen may already be gone; a weak pointer lets the
    // callback notice that instead of keeping the screen alive.
    std::weak_ptr<HeroAltarLayer> w = weak();
    CommonTool::FadeOut(this, [w] {
        auto me = w.lock();
        if (!me) return;
        kit::tellGuide();
        me->removeFromParent();
    });
}

// --- the grid ---

void HeroAltarLayer::buildGrid() {
    auto* view = widget<engine::ui::PageView>("hero_grid");
    engine::Node* root = this->root();
    if (!view || !root) return;
    const size_t pages = ar::pageCount(heroes_);
    // Prepared once and shared by the pages, which are built later. It stays null for an empty
    // roster or a failed load, and the page builder then adds no cells.
    cellLayout_ = heroes_ > 0 ? kit::prepareRow(typeName(), kCell) : nullptr;
    // Shared by the calls of the page builder, so the cell layout is checked on the first cell
    // made and not again for the others.
    auto cellsChecked = std::make_shared<bool>(false);
    // Page and slot both count from 1: page 2, slot 3 gives (2-1)*9+3 = 12.
    const auto indexOf = [](size_t page, size_t i) { return (page - 1) * ar::kPerPage + i; };
    kit::fillPages(
        *view, typeName(), kPage, pages,
        [this, cellsChecked, indexOf](engine::ui::Widget& sheet, size_t p) {
            // Looked up anew, since this lambda runs again whenever a later page comes into view.
            auto* grid = widget<engine::ui::PageView>("hero_grid");
            if (grid) sheet.setContentSize(grid->getContentSize());
            sheet.setTouchEnabled(false);
            for (size_t i = 1; i <= ar::kPerPage; ++i) {
                const size_t index = indexOf(p, i);
                // The last page may be partly filled: with 20 heroes, page 3 stops after slot 2,
                // as slot 3 would be index 21.
                if (index > heroes_ || !cellLayout_) break;
                auto c = kit::makeRow(*cellLayout_, kCell, index);
                if (!c) return;
                if (!std::exchange(*cellsChecked, true)) kit::checkRow(typeName(), kCell, *c);
                engine::Node* spot = engine::ui::findWidget(&sheet, "cell_" + std::to_string(i));
                // The page layout decides where a cell goes; the computed position serves when the
                // layout has no such slot.
                c->setPosition(spot ? spot->getPosition() : ar::cellAt(i));
                const json& h = entry(index);
                setFrame(c.get(), heroRecords::bigBoxFrame(heroRecords::quality(h)));
                setFrame(engine::ui::findWidget(c.get(), "head"), heroRecords::headPicture(h));
                setText(engine::ui::findWidget(c.get(), "name"), jsonStr(h, "name"));
                // A flag changed on this screen wins over the roster, which still tells the state
                // from when it was fetched. Without this, a page built after a send-out would show
                // the old flag.
                auto out = outShown_.find(index);
                show(engine::ui::findWidget(c.get(), "out_flag"), out != outShown_.end() ? out->second : ar::isOut(h));
                // Reads the current selection, so a page made after a tap still marks the right
                // cell.
                show(engine::ui::findWidget(c.get(), "selected"), index == click_id_);
                sheet.addChild(c, 1);
            }
        },
        [this](const std::string& name) {
            // Hero i sits on the page that the first i heroes fill.
            const size_t i = kit::numberAfter(name, kCell.prefix);
            // Lets a cell be found by name before its page exists: hero 12 needs two pages, so it
            // sits on page 2. A number beyond the roster gives 0.
            return i <= heroes_ ? ar::pageCount(i) : 0;
        });

    // Dots lie at depth 3 and the marker at 4, so the marker covers the dot of the current page.
    kit::addPageDots(*root, pages, [pages](size_t k) { return engine::Vec2{ar::dotX(k, pages), ar::kDotY}; }, 3);
    if (pages > 0) kit::addPageMarker(*root, {ar::dotX(1, pages), ar::kDotY}, 4);
    pageIndex_ = 1;
    // The view reports pages from 0, while pageIndex_ and the dot positions count from 1.
    view->addEventListener([w = weak()](engine::ui::PageView* sender, engine::ui::PageView::EventType) {
        if (auto me = w.lock()) me->turnedTo(static_cast<int>(sender->getCurPageIndex()) + 1);
    });
}

void HeroAltarLayer::turnedTo(int page) {
    // touchEnded passes this to ar::pick, so it has to follow the view even when the marker widget
    // is missing.
    pageIndex_ = page;
    const size_t pages = ar::pageCount(heroes_);
    if (engine::Node* marker = widget("dot_marker"); marker && page >= 1)
        marker->setPosition({ar::dotX(static_cast<size_t>(page), pages), ar::kDotY});
}

void HeroAltarLayer::markOut(size_t index, bool out) {
    // Recorded before the cell is looked up, and even if there is none: a page not yet made reads
    // this entry when it is built.
    outShown_[index] = out;
    if (engine::Node* c = cell(index)) show(engine::ui::findWidget(c, "out_flag"), out);
}

bool HeroAltarLayer::touchBegan(engine::Touch& touch) {
    // Kept for touchEnded, which compares it with the release point to tell a tap from a page
    // swipe.
    begin_ = touch.getLocation();
    return true;
}

void HeroAltarLayer::touchEnded(engine::Touch& touch) {
    // Nothing is picked under a confirmation or the dismissal panel.
    if (closing() || Dialog || waiting()) return;
    // The grid stays in place beneath the dismissal panel, so a tap there must not change the hero
    // being quoted.
    if (engine::Node* sale = widget("sale_panel"); sale && sale->isVisible()) return;
    const engine::Vec2 end = touch.getLocation();
    if (!ar::isTap(begin_, end)) return;
    kit::playClick();
    // Turns the point into a roster index by way of the current page; a tap that hits no hero
    // gives none and selects nothing.
    if (auto index = ar::pick(end, pageIndex_, heroes_)) select(*index);
}

void HeroAltarLayer::select(size_t index) {
    // The hero already shown is not fetched again.
    if (index == click_id_) return;
    // A look-up: taps stay free while it is out. A success without details takes the refusals' text.
    request({.base = APP_DATA.T2_URL, .c = "muster", .m = "get_general_info", .fields = {{"gid", jsonGet(entry(index), "id")}},
             .otherwise = kit::Hint{"can_not_get_hero_data"}, .latch = false},
            [index](HeroAltarLayer& me, const json& reply) {
                // Selection and panel change together here, after the details have arrived. A
                // refused or malformed reply leaves the former hero shown and marked.
                const json& info = jsonGet(reply, "info");
                if (!info.is_object()) {
                    hint(STRING.text("can_not_get_hero_data"));
                    return;
                }
                me.showHeroInfo(info);
                // click_id_ still names the former hero here; it has to be cleared before the
                // assignment below overwrites it.
                if (engine::Node* old = me.cell(me.click_id_)) show(engine::ui::findWidget(old, "selected"), false);
                if (engine::Node* now = me.cell(index)) show(engine::ui::findWidget(now, "selected"), true);
                me.click_id_ = index;
                kit::tellGuide();
            });
}

// --- the detail panel ---

void HeroAltarLayer::showHeroInfo(const json& details) {
    // An own copy, because a send-out or recall later writes "goout" into it. Anything but an
    // object becomes an empty record, which blanks the panel.
    heroData_ = details.is_object() ? details : json::object();
    const json& h = heroData_;
    // A record without an id counts as no hero: texts go blank and the buttons are hidden.
    const bool any = jsonHas(h, "id");
    setFrame(widget("hero_head"), any ? heroRecords::headPicture(h) : "");
    show(widget("hero_head"), any);
    setText(widget("hero_name"), jsonStr(h, "name"));
    setText(widget("hero_lv"), any ? "Lv." + numText(jsonNum(h, "level")) : "");
    // Type 1 puts the main colour on wuli; every other type puts it on zhili.
    const bool strength = jsonInt(h, "type") == 1;
    setText(widget("wuli_num"), numText(jsonNum(h, "wuli")), strength ? kMain : kOther);
    setText(widget("zhili_num"), numText(jsonNum(h, "zhili")), strength ? kOther : kMain);
    setText(widget("tili_num"), numText(jsonNum(h, "tili")));
    if (engine::Node* row = widget("star_row")) {
        // The row is drawn anew for each hero; otherwise the stars of the former one would remain
        // beneath.
        row->removeAllChildren();
        // A count of 12 is cut to 10, the last star then standing at 18*9 = 162. Zero or less
        // draws none.
        const long long stars = std::min(jsonInt(h, "star"), kMaxStars);
        for (long long k = 0; k < stars; ++k) {
            auto star = engine::ui::ImageView::create("star.png", engine::ui::TextureResType::Plist);
            star->setName("star_" + std::to_string(k + 1));
            star->setPosition({kStarGap * static_cast<float>(k), 0});
            row->addChild(star);
        }
    }
    setText(widget("talent_lbl"), any ? skillLine(jsonGet(h, "talent")) : "");
    setText(widget("skill_lbl"), any ? skillLine(jsonGet(h, "skill")) : "");
    // ID_49 labels the button while the hero is out, when a press recalls; ID_50 labels it
    // otherwise, when a press sends out.
    setTitle(widget("goout_btn"), STRING.text(ar::isOut(h) ? "ID_49" : "ID_50"));
    // Without a hero there is nothing to send out or dismiss.
    show(widget("goout_btn"), any);
    // Hides without ever showing: whether the button may be seen with a hero present is up to the
    // cooldown.
    if (!any) show(widget("sale_btn"), false);
}

// --- dismissal cooldown ---

void HeroAltarLayer::startCooldown() {
    const ar::Sale state = ar::saleState(*roster_);
    // Rounded up so that the countdown does not end early: 59.2 seconds left starts at 60.
    dTime_ = state == ar::Sale::Cooling ? static_cast<long long>(std::ceil(jsonNum(*roster_, "sale_cd"))) : 0;
    // Open shows the button and Cooling shows the countdown; in a state that is neither, both stay
    // hidden.
    show(widget("sale_btn"), state == ar::Sale::Open);
    show(widget("cd_panel"), state == ar::Sale::Cooling);
    if (state == ar::Sale::Cooling) setText(widget("cd_time"), ar::cooldownText(dTime_, STRING.text("day_char")));
}

void HeroAltarLayer::tick() {
    // Zero means that nothing is counting, so the button and panel keep what startCooldown gave
    // them.
    if (dTime_ <= 0) return;
    --dTime_;
    if (dTime_ > 0) {
        setText(widget("cd_time"), ar::cooldownText(dTime_, STRING.text("day_char")));
        return;
    }
    show(widget("cd_panel"), false);
    // The button returns only with a hero in the panel, the same rule that showHeroInfo keeps.
    show(widget("sale_btn"), jsonHas(heroData_, "id"));
}

// --- send-out and recall ---

void HeroAltarLayer::confirmWith(const char* textKey, const char* event) {
    // One name serves both as the dialog's node name and as the event tied to its confirm button,
    // so callers must register a handler under that event first.
    auto dialog = ConfirmDialog::create(STRING.text(textKey), std::static_pointer_cast<DialogOwner>(shared()));
    dialog->setName(event);
    dialog->setFunc(STRING.text("confirm"), event);
    if (auto* scene = engine::Director::instance().getRunningScene()) scene->addChild(dialog, kConfirmZ);
}

void HeroAltarLayer::goOut() {
    // A copy, since heroData_ may be replaced before the answer comes.
    const json gid = jsonGet(heroData_, "id");
    if (ar::isOut(heroData_)) {
        recall(gid, 0);
        return;
    }
    const size_t index = click_id_;
    request({.base = APP_DATA.T2_URL, .c = "muster", .m = "go_battle", .fields = {{"confrim", 0}, {"gid", gid}},
             .refusals = kGoBattle},
            [index](HeroAltarLayer& me, const json&) {
                me.markOut(index, true);
                setTitle(me.widget("goout_btn"), STRING.text("ID_49"));
                // Keeps the panel's record in step, so the next press sees the hero as out and
                // recalls instead of sending out again.
                me.heroData_["goout"] = 1;
                kit::tellGuide();
            });
}

// Called with 0 from the button and with 1 after the player confirms. It reads the statuses itself
// because one of them is a question rather than a refusal.
void HeroAltarLayer::recall(const json& gid, int confrim) {
    std::weak_ptr<HeroAltarLayer> w = weak();
    const size_t index = click_id_;
    // Status 2 asks to confirm the recall first.
    kit::post({.base = APP_DATA.T2_URL, .c = "muster", .m = "go_rest", .fields = {{"confrim", confrim}, {"gid", gid}}},
              [w, gid, confrim, index](const json& reply) {
                  auto me = w.lock();
                  if (!me || me->closing()) return;
                  if (kit::statusOk(reply)) {
                      totals::fire("zlupdataCombatNumber", reply, "combat");
                      me->markOut(index, false);
                      // The grid flag belongs to the recalled hero, but the button and "goout"
                      // belong to the one shown, who may have changed by the time the reply comes.
                      if (jsonGet(me->heroData_, "id") == gid) {
                          setTitle(me->widget("goout_btn"), STRING.text("ID_50"));
                          me->heroData_["goout"] = 0;
                      }
                      return;
                  }
                  // A confirmed recall that still fails ends with a message, so the question
                  // cannot come up in a loop.
                  if (confrim == 1) {
                      hint(STRING.text("undefined_error"));
                      return;
                  }
                  if (kit::statusIs(reply, 2, true)) {
                      // The confirmed recall is for the hero asked about.
                      if (Global::baseMgr)
                          Global::baseMgr->registerFn("hero_sleep_ask", me, [gid](HeroAltarLayer& m) { m.recall(gid, 1); });
                      me->confirmWith("hero_sleep_ask", "hero_sleep_ask");
                      return;
                  }
                  hint(kit::refusalText(reply, kGoRest));
              });
}

// --- dismissal ---

void HeroAltarLayer::askSale() {
    // With confirm 0 the server quotes the terms; confirmSale sends the same action with 1 to
    // carry it out.
    request({.base = APP_DATA.T2_URL, .c = "muster", .m = "sale_general",
             .fields = {{"confirm", 0}, {"gid", jsonGet(heroData_, "id")}}, .refusals = kSale},
            [](HeroAltarLayer& me, const json& reply) { me.showQuote(reply); });
}

void HeroAltarLayer::showQuote(const json& reply) {
    const json& rule = jsonGet(reply, "rule");
    const json& reward = jsonGet(reply, "reward");
    // Checked before the panels are touched, so a malformed quote leaves the details in view.
    if (!rule.is_object() || !reward.is_object()) {
        hint(STRING.text("undefined_error"));
        return;
    }
    if (engine::Node* detail = widget("detail_panel")) {
        detail->setVisible(false);
        detail->setLocalZOrder(0);
    }
    if (engine::Node* sale = widget("sale_panel")) {
        sale->setVisible(true);
        sale->setLocalZOrder(2);
    }
    setText(widget("sale_vip"), "VIP" + jsonStr(rule, "vip"));
    setText(widget("sale_ratio"), jsonStr(rule, "ratio"));
    setFrame(widget("sale_head"), heroRecords::headPicture(heroData_));
    setFrame(widget("sale_rune"), "rune" + jsonStr(reward, "type") + ".png");
    setText(widget("sale_num"), "X" + jsonStr(reward, "num"));
}

void HeroAltarLayer::confirmSale() {
    // Fixed when the question is raised, so the confirmed request names the hero that was quoted.
    const json gid = jsonGet(heroData_, "id");
    if (Global::baseMgr) Global::baseMgr->registerFn("zhejiu_tip", shared(), [gid](HeroAltarLayer& me) {
        me.request({.base = APP_DATA.T2_URL, .c = "muster", .m = "sale_general", .fields = {{"confirm", 1}, {"gid", gid}},
                    .refusals = kSale},
                   [](HeroAltarLayer& m, const json& reply) { m.sold(reply); });
    });
    confirmWith("zhejiu_tip", "zhejiu_tip");
}

void HeroAltarLayer::sold(const json& reply) {
    const json& list = jsonGet(reply, "list");
    // The reply doubles as the next roster, so without a list the present screen stays open.
    if (!list.is_object() && !list.is_array()) {
        hint(STRING.text("undefined_error"));
        return;
    }
    if (!beginClose()) return;
    // The old screen leaves first, so the tutorial window is popped and then pushed again.
    auto keep = shared();
    // Read before the removal, after which this screen no longer has a parent to ask.
    engine::Node* parent = getParent();
    removeFromParent();
    if (parent) parent->addChild(HeroAltarLayer::create(reply), kZ);
}
