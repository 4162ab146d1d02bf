/*
 * Shows three tabs of offers, heroes on 1 and 2 and bundles on 3, and buys the selected one with
 * one of three runes. A list reply goes through initList(), which copies the entries into list_
 * and selects the first; select() then fills the matching panel. A hero is bought by way of a
 * confirm dialog and an event, a bundle directly, and both replies pass through paid() before
 * anything else is drawn. Cells count from 1 in clickId_, with 0 for none. While Dialog is set,
 * selecting, switching tabs and starting a purchase do nothing.
 */
#include "ui/mainMap/TavernLayer.h"

#include "base/Global.h"
#include "base/IconTextLine.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/StringTable.h"
#include "dialog/GainHeroDialog.h"
#include "dialog/HintDialog.h"
#include "engine/director/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "guide/GuideManager.h"
#include "guide/GuideTables.h"
#include "manager/BaseManager.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"
#include "tool/ExTool.h"
#include "tool/Totals.h"
#include "ui/mainMap/TavernRules.h"
#include "engine/base/FreeAside.h"

using kit::kHintZ;

namespace rules = tavernRules;
using kit::line;
using kit::lineIcon;
using kit::lineText;
using kit::setFrame;
using kit::setText;
using kit::show;

namespace {

// Reply codes paired with the string keys of their messages. The two requests need separate tables
// because the same code differs between them: -1 is get_hero_price_fail for a list and
// add_hero_fail for a purchase.
constexpr kit::Refusal kListRefusals[] = {
    {-1, {"get_hero_price_fail"}}, {-2, {"get_had_hero_list_fail"}}, {-3, {"bar_no_hero_info"}}, {5, {"barpop_lv_too_low"}}};
constexpr kit::Refusal kBuyRefusals[] = {{-1, {"add_hero_fail"}},      {-2, {"newbar_un_win"}},
                                         {-3, {"advancedpop_shengwang_buzu"}}, {2, {"buy_hero_fail"}},
                                         {3, {"jade_not_enough_for_hero"}},    {4, {"had_this_hero"}},
                                         {5, {"barpop_lv_too_low"}}};
constexpr int kMaxStars = 10;
const engine::Color3B kRed{255, 0, 0}, kBlack{0, 0, 0};

std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close",       "trade_btn",   "tavern_list", "hero_panel",  "card_panel",
                                  "hero_name",   "wuli_lbl",    "wuli_val",    "zhili_lbl",   "zhili_val",
                                  "tili_lbl",    "tili_val",    "talent_text", "skill_text",  "price_lbl",
                                  "recruit_btn", "recruit_lbl", "card_name",   "card_desc",   "card_tip",
                                  "card_caption", "buy_btn"};
    // Adds the numbered widgets, five for each of the three tabs and runes: tab_1, tab_light_1,
    // money_1, price_rune_1, card_rune_1 and so on. Names looked up later with widget() are built
    // the same way.
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        for (const char* part : {"tab_", "tab_light_", "money_", "price_rune_", "card_rune_"}) w.push_back(part + n);
    }
    return w;
}

std::string num(const json& v) { return numText(jsonToNum(v)); }

using kit::addToScene;

engine::ui::Text* textIn(engine::Node& row, const char* name) {
    return engine::ui::findWidgetAs<engine::ui::Text>(&row, name);
}


}  // namespace

// A long list's data goes on the worker: closing does not wait for it.
TavernLayer::~TavernLayer() {
    engine::freeAside(std::move(list_));
    engine::freeAside(std::move(data_));
}

const std::vector<std::string> TavernLayer::kWidgets = widgetList();

void TavernLayer::init(const json& reply, int tab) {
    Dialog = false;
    // From here on data_ points to an object whose "jade" is an object too, whatever the reply
    // held. drawBalance() and paid() index it by key without checking again, and indexing a json
    // value of another type by key would throw.
    data_ = std::make_shared<json>(reply.is_object() ? reply : json::object());
    if (!(*data_)["jade"].is_object()) (*data_)["jade"] = json::object();
    kit::openWithSheet(*this, kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    CommonTool::FadeIn(root);

    onClick("close", [](TavernLayer& me) { me.close(); });
    // The tab, recruit and buy handlers call playClick() themselves, after their own checks, so a
    // tap that is turned down stays silent.
    for (int t = 1; t <= 3; ++t)
        onClick("tab_" + std::to_string(t), [t](TavernLayer& me) { me.switchTab(t); }, kit::Quiet | kit::Latch);
    onClick("trade_btn", [](TavernLayer& me) { me.toRuneTrade(); });
    onClick("recruit_btn", [](TavernLayer& me) { me.askRecruit(); }, kit::Quiet | kit::Latch);
    onClick("buy_btn", [](TavernLayer& me) { me.buyBundle(); }, kit::Quiet | kit::Latch);

    // The caller's tab says which kind of entries the first reply holds; a value outside 1 to 3
    // counts as tab 1. It must be set before initList(), which takes the cell layout from it.
    markID_ = tab >= 1 && tab <= 3 ? tab : 1;
    for (int t = 1; t <= 3; ++t) show(widget("tab_light_" + std::to_string(t)), t == markID_);
    // Drawn over the tabs.
    if (engine::Node* trade = widget("trade_btn")) trade->setLocalZOrder(4);
    for (int rune = 1; rune <= 3; ++rune) drawBalance(rune);
    if (APP_DATA.IS_OPEN_DATAEYE && Global::exTool)
        for (int rune = 1; rune <= 3; ++rune)
            Global::exTool->dataEyeSetCoinNum("jade_" + std::to_string(rune), rules::balance((*data_)["jade"], rune));
    // Comes last because it selects the first cell, and a bundle's details compare its price with
    // the balances prepared above.
    initList(jsonGet(*data_, "list"));
}

void TavernLayer::onEnter() {
    engine::Layer::onEnter();
    kit::pushWin(WinID::HeroTavern);
    // The confirm dialog knows the recruit only by this event name, so heroRecruit() runs through
    // the manager. onExit() takes the handler out again, which pairs the registration with the
    // time the screen is shown.
    if (Global::baseMgr) Global::baseMgr->registerFn(kRecruitEvent, shared(), [](TavernLayer& me) { me.heroRecruit(); });
}

void TavernLayer::onExit() {
    if (Global::guide) Global::guide->popWin(WinID::HeroTavern);
    if (Global::baseMgr) Global::baseMgr->unRegisterFn(kRecruitEvent, this);
    kit::unloadSheet(kFiles.sheet, kFiles.texture);
    engine::Layer::onExit();
}

void TavernLayer::drawBalance(int rune) {
    setText(widget("money_" + std::to_string(rune)), numText(rules::balance((*data_)["jade"], rune)));
}

void TavernLayer::drawRune(const std::string& prefix, int rune) {
    // A rune outside 1 to 3 matches no icon and hides all three.
    for (int r = 1; r <= 3; ++r) show(widget(prefix + std::to_string(r)), r == rune);
}

json* TavernLayer::selectedEntry() {
    // Turns the cell number into an index, so cell 1 is list_[0]. The result points into list_ and
    // goes stale when initList() rebuilds it, which is why the purchases copy the entry before
    // sending anything.
    if (clickId_ < 1 || static_cast<size_t>(clickId_) > list_.size()) return nullptr;
    return &list_[static_cast<size_t>(clickId_ - 1)];
}

// --- the list ---

void TavernLayer::initList(const json& list) {
    auto* view = widget<engine::ui::ListView>("tavern_list");
    if (!view) return;
    view->removeAllItems();
    view->setDirection(engine::ui::ScrollView::Direction::Horizontal);
    view->setBounceEnabled(true);
    list_ = json::array();
    const std::vector<kit::ListEntry> entries = rules::cells(list);
    // The entries point at records inside the reply, which the screen does not keep. Copying them
    // in the same order makes list_[at - 1] the record of row `at` for as long as the list is
    // shown.
    for (const kit::ListEntry& e : entries) list_.push_back(*e.record);
    // markID_ is the tab that is lit, listTab_ the tab whose entries are in list_. They differ
    // between a tap on a tab and its reply, so details and purchases go by listTab_.
    listTab_ = markID_;
    const bool bundles = listTab_ == 3;
    const int tab = listTab_;
    kit::fillList<kit::ListEntry>(*view, typeName(), bundles ? kCardCell : kHeroCell, entries,
                                  [this, bundles, tab](engine::ui::Widget& row, const kit::ListEntry&, size_t at) {
        // The screen's copy: a row made later shows what a purchase changed since.
        const json& entry = list_[at - 1];
        if (bundles) {
            // The picture is chosen by the bundle's position: 2 gives barpop_lv2.png.
            setFrame(engine::ui::findWidget(&row, "picture"), "barpop_lv" + jsonStr(entry, "position") + ".png");
            setText(textIn(row, "name"), jsonStr(entry, "name"));
        } else {
            const json& info = jsonGet(entry, "info");
            setFrame(engine::ui::findWidget(&row, "portrait"), "b" + jsonStr(info, "image") + ".png");
            setText(textIn(row, "name"), jsonStr(info, "name"));
            setFrame(engine::ui::findWidget(&row, "type_icon"), jsonInt(info, "type") == 1 ? "herotype1.png" : "herotype2.png");
            const long long stars = jsonInt(info, "star");
            // All ten stars are set, not just those to be lit: with 3 stars, star_1 to star_3 show
            // and star_4 to star_10 are hidden.
            for (int k = 1; k <= kMaxStars; ++k) show(engine::ui::findWidget(&row, "star_" + std::to_string(k)), k <= stars);
            // The caption number decides three things at once: 1 shows the recruit button in the
            // details, 2 the isown mark on the row, 3 the closed mark.
            const int caption = rules::recruitCaption(entry, tab);
            show(engine::ui::findWidget(&row, "isown"), caption == 2);
            show(engine::ui::findWidget(&row, "closed"), caption == 3);
        }
        // select() updates the rows that exist at that moment; a row made later takes its mark
        // from clickId_ here.
        show(engine::ui::findWidget(&row, "selected"), static_cast<int>(at) == clickId_);
        kit::onCell<TavernLayer>(row, "", weak(), [at](TavernLayer& me) { me.select(at); }, kit::Quiet);
    });
    view->jumpToPercentHorizontal(0);
    // An empty tab selects nothing, and its panels' buttons have nothing to act on.
    if (list_.empty()) {
        // With 0, selectedEntry() gives null, which stops both askRecruit() and buyBundle().
        clickId_ = 0;
        show(widget("hero_panel"), false);
        show(widget("card_panel"), false);
        return;
    }
    // Clearing the old selection first matters: if cell 1 had been selected in the previous list,
    // select(1) would return at once and leave the old details standing. It also keeps this
    // automatic selection silent, since select() clicks only when something was selected before.
    clickId_ = 0;
    select(1);
}

void TavernLayer::select(size_t index) {
    if (Dialog || static_cast<int>(index) == clickId_ || index < 1 || index > list_.size()) return;
    auto* view = widget<engine::ui::ListView>("tavern_list");
    if (!view) return;
    if (clickId_ != 0) kit::playClick();
    clickId_ = static_cast<int>(index);
    for (size_t i = 0; i < view->itemCount(); ++i) show(engine::ui::findWidget(view->madeItem(i), "selected"), i + 1 == index);
    // The panel follows the tab the entries came from, because a bundle and a hero have different
    // fields.
    if (listTab_ == 3)
        showCardInfo(list_[index - 1]);
    else
        showHeroInfo(list_[index - 1]);
}

void TavernLayer::switchTab(int tab) {
    if (tab == markID_ || Dialog) return;
    kit::playClick();
    for (int t = 1; t <= 3; ++t) show(widget("tab_light_" + std::to_string(t)), t == tab);
    // Set before the request so that the reply can be matched against it. If tab 2 and then tab 3
    // are tapped, the reply for 2 finds markID_ at 3 and is dropped. Until the reply comes, the
    // old list stays up and usable.
    markID_ = tab;
    request({.base = APP_DATA.T2_URL, .c = "tavern", .m = "get_list",
             .fields = {{"page", 1}, {"perpage", 9}, {"tab", tab}}, .refusals = kListRefusals},
            [tab](TavernLayer& me, const json& reply) {
                // A reply to an earlier tab, should one come late, draws nothing over this one.
                if (me.markID_ != tab) return;
                if (tab == 2) kit::tellGuide();
                me.initList(jsonGet(reply, "list"));
            });
}

// --- details ---

void TavernLayer::showHeroInfo(const json& hero) {
    show(widget("card_panel"), false);
    show(widget("hero_panel"), true);
    const json& info = jsonGet(hero, "info");
    const long long type = jsonInt(info, "type");
    setText(widget("hero_name"), jsonStr(info, "name"));
    for (const char* attr : {"wuli", "zhili", "tili"})
        setText(widget(std::string(attr) + "_lbl"), STRING.text("hero_achieve", attr) + STRING.text("colon_china"));
    // Red marks the attribute that goes with the hero's type: wuli for type 1, zhili for type 2.
    // With another type both are black, and tili takes no colour here.
    setText(widget("wuli_val"), num(jsonGet(info, "wuli")) + " ", type == 1 ? kRed : kBlack);
    setText(widget("zhili_val"), num(jsonGet(info, "zhili")) + " ", type == 2 ? kRed : kBlack);
    setText(widget("tili_val"), num(jsonGet(info, "tili")) + " ");
    const json& talent = jsonGet(info, "talent");
    setText(widget("talent_text"), STRING.text("talent") + "-" + jsonStr(talent, "name") + STRING.text("colon_china") +
                                       jsonStr(talent, "description"));
    const json& skill = jsonGet(info, "skill");
    setText(widget("skill_text"), STRING.text("skill") + "-" + jsonStr(skill, "name") + STRING.text("colon_china") +
                                      jsonStr(skill, "description"));
    // Uses the same rule as the row's marks, so the two agree. The button's visibility also acts
    // as a guard, since askRecruit() refuses when it is hidden.
    const int caption = rules::recruitCaption(hero, listTab_);
    show(widget("recruit_btn"), caption == 1);
    setText(widget("recruit_lbl"), STRING.text("zhaomu", caption));
    setText(widget("price_lbl"), STRING.text("need") + STRING.text("colon") + num(jsonGet(hero, "price")));
    drawRune("price_rune_", rules::runeOf(hero));
}

void TavernLayer::showCardInfo(const json& bundle) {
    show(widget("hero_panel"), false);
    show(widget("card_panel"), true);
    const std::string times = num(jsonGet(bundle, "times"));
    setText(widget("card_name"), jsonStr(bundle, "name"));
    // bundleText() picks which "tufei" text describes the bundle, and the number of times fills
    // its gap.
    setText(widget("card_desc"), StringTable::fill(STRING.text("tufei", rules::bundleText(bundle)), {times}));
    setText(widget("card_tip"), STRING.text("tufei", 4));
    setText(widget("card_caption"), STRING.text("buy") + " X" + times + "  " + STRING.text("need") + STRING.text("colon") +
                                        num(jsonGet(bundle, "price")));
    const int rune = rules::runeOf(bundle);
    drawRune("card_rune_", rune);
    // A balance equal to the price is enough: at a price of 100, 100 shows the button and 99 hides
    // it. buyBundle() relies on this visibility instead of comparing again, so the details must be
    // redrawn whenever the balance changes.
    show(widget("buy_btn"), rules::balance((*data_)["jade"], rune) >= jsonNum(bundle, "price"));
}

// --- purchases ---

void TavernLayer::askRecruit() {
    engine::Node* button = widget("recruit_btn");
    json* hero = selectedEntry();
    if (Dialog || !hero || listTab_ == 3 || !button || !button->isVisible()) return;
    kit::playClick();
    // The hero and its cell are kept as they were when asked about. The answer comes later through
    // an event that carries no data, and heroRecruit() works from these two and not from the
    // selection of that moment.
    click_data = *hero;
    clickCell_ = static_cast<size_t>(clickId_);
    const int rune = rules::runeOf(*hero);
    auto content = line("recruit_price", {{lineText(STRING.text("ID_109"), 25, "recruit_ask"), 1.0f},
                                          {lineIcon("rune" + std::to_string(rune) + ".png", "recruit_rune"), 1.0f},
                                          {lineText(StringTable::fill(STRING.text("ID_110"),
                                                                   {num(jsonGet(*hero, "price")),
                                                                    jsonStr(jsonGet(*hero, "info"), "name")}),
                                                 25, "recruit_what"),
                                           1.0f}});
    auto dialog = ConfirmDialog::create(content, shared());
    // Confirming fires kRecruitEvent, which onEnter() tied to heroRecruit(); nothing is sent to
    // the server before that.
    dialog->setFunc(STRING.text("confirm"), kRecruitEvent);
    addToScene(dialog, kConfirmZ);
}

void TavernLayer::heroRecruit() {
    if (closing() || !click_data.is_object()) return;
    // Local copies travel with the request, because another askRecruit() could overwrite
    // click_data and clickCell_ before the reply arrives.
    const json hero = click_data;
    const size_t cell = clickCell_;
    request({.base = APP_DATA.T2_URL, .c = "tavern", .m = "buy", .fields = {{"generalid", jsonGet(hero, "generalid")}},
             .refusals = kBuyRefusals},
            [hero, cell](TavernLayer& me, const json& reply) {
                // paid() goes first: when it refuses the reply, the hero is not marked as owned
                // and no gain dialog opens.
                if (!me.paid(reply)) return;
                if (cell >= 1 && cell <= me.list_.size()) {
                    json& entry = me.list_[cell - 1];
                    entry["isown"] = 1;
                    if (me.clickId_ == static_cast<int>(cell)) me.showHeroInfo(entry);
                    if (auto* view = me.widget<engine::ui::ListView>("tavern_list"))
                        show(engine::ui::findWidget(view->madeItem(cell - 1), "isown"), true);
                }
                const json& info = jsonGet(hero, "info");
                // Name and image come from the copied hero, so the dialog is right even if list_
                // has been rebuilt in the meantime.
                addToScene(GainHeroDialog::create({{"name", jsonGet(info, "name")}, {"image", jsonGet(info, "image")}}), kGainZ);
            });
}

void TavernLayer::buyBundle() {
    engine::Node* button = widget("buy_btn");
    json* bundle = selectedEntry();
    // Bundles exist only on tab 3, so generalid here is a bundle's and the recruit path excludes
    // that tab in turn. Unlike a recruit, the purchase is sent without a confirm dialog.
    if (Dialog || !bundle || listTab_ != 3 || !button || !button->isVisible()) return;
    kit::playClick();
    // A copy, since a tab switch may rebuild list_ and leave `bundle` dangling before the reply is
    // handled.
    const json entry = *bundle;
    const size_t cell = static_cast<size_t>(clickId_);
    request({.base = APP_DATA.T2_URL, .c = "tavern", .m = "buy", .fields = {{"generalid", jsonGet(entry, "generalid")}},
             .refusals = kBuyRefusals},
            [entry, cell](TavernLayer& me, const json& reply) {
                if (!me.paid(reply)) return;
                // Redraws the details against the new balance, which hides the button once the
                // bundle costs too much. It is skipped when another cell or tab is shown by now;
                // clickId_ equal to `cell` also means the index lies within the current list.
                if (me.listTab_ == 3 && me.clickId_ == static_cast<int>(cell)) me.showCardInfo(me.list_[cell - 1]);
                const std::string times = "X" + num(jsonGet(entry, "times"));
                addToScene(HintDialog::createWithNode(line("bundle_bought",
                                                           {{lineText(STRING.text("buy_succeed") + "!" + STRING.text("gain"), 24,
                                                                   "bought_text"),
                                                             1.0f},
                                                            {lineIcon("practicepop_ft.png", "bought_icon"), 0.8f},
                                                            {lineText(times, 24, "bought_count"), 1.0f}})),
                           kToastZ);
            });
}

// The paid rune's new balance (none given is 0). A reply that names no rune, or whose balance is
// not a number, is refused as unreadable: nothing is drawn or kept from it.
bool TavernLayer::paid(const json& reply) {
    // The reply's balance replaces the old one, with no subtraction here. A type of 2 with jade
    // 340 stores 340 under "2" and redraws money_2 alone.
    const long long rune = jsonInt(reply, "type");
    const json& jade = jsonGet(reply, "jade");
    if (rune < 1 || rune > 3 || (!jade.is_null() && !totals::numeric(jade))) {
        kit::showHint(STRING.text("undefined_error"), kHintZ);
        return false;
    }
    (*data_)["jade"][std::to_string(rune)] = jsonToNum(jade);
    drawBalance(static_cast<int>(rune));
    return true;
}

// --- leaving ---

void TavernLayer::close() {
    // beginClose() lets one way out through, so a second tap, or the trade button during the fade,
    // does nothing.
    if (!beginClose()) return;
    CommonTool::FadeOut(this, [this] {
        // Removal may drop the last reference to the screen, so this one keeps it alive until the
        // callback is done. The guide is told after the removal, when onExit() has already popped
        // the tavern from its windows.
        auto keep = shared();
        removeFromParent();
        kit::tellGuide();
    });
}

void TavernLayer::toRuneTrade() {
    if (!beginClose()) return;
    auto keep = shared();
    // Leaves without a fade, so that the tavern's onExit() has popped its window and unloaded its
    // sheet before the next screen opens.
    removeFromParent();
    if (Global::uiMgr) Global::uiMgr->openui("fu_51");
}
