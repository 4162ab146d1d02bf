/*
 * Shows the player's VIP standing and a page of privileges and gifts for each level, all read from
 * the cached record in data_. init fills the header and builds the pages; fillPage draws
 * privileges, gift and claim button into each. A claim goes to the server, and on success claimed
 * moves the pages, redraws the buttons and lets get_result show what was won. Page numbers count
 * from 1 while the page view's index counts from 0, so each step between them adds or takes 1.
 * Results are added to the running scene, not to this layer.
 */
#include "ui/vip/VipSystemLayer.h"

#include <functional>
#include <numeric>

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/EffectsInfo.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/AttackNandiHintDialog.h"
#include "dialog/GainHeroDialog.h"
#include "dialog/HintDialog.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "guide/GuideTables.h"
#include "manager/GKManager.h"
#include "manager/UIManager.h"
#include "tool/SceneHelpers.h"
#include "ui/vip/VipRules.h"

using engine::ui::Text;
using kit::setText;
using kit::show;

namespace {

constexpr engine::Color3B kMagenta{255, 0, 255};
constexpr engine::Color3B kInk{90, 45, 0};
using kit::kHintZ;
constexpr int kGainHeroZ = 50;
constexpr int kAttackHintZ = 300;

// Anchored at the left edge, half way up, so `at` is where the text starts. It is drawn at 2,
// above the pictures at 1. The parent owns the node; the returned pointer is good only while it
// stays there.
Text* addText(engine::Node& parent, const std::string& name, const std::string& text, engine::Vec2 at,
              engine::Color3B colour = kInk, float size = 20) {
    auto t = Text::create(text, STRING.TYPE(), size);
    t->setName(name);
    t->setAnchorPoint({0, 0.5f});
    t->setTextColor({colour.r, colour.g, colour.b, 255});
    t->setPosition(at);
    parent.addChild(t, 2);
    return t.get();
}

engine::ui::ImageView* addPicture(engine::Node& parent, const std::string& name, const std::string& frame, engine::Vec2 at,
                                  float scale = 1) {
    auto p = engine::ui::ImageView::create(frame, engine::ui::TextureResType::Plist);
    p->setName(name);
    p->setPosition(at);
    p->setScale(scale);
    parent.addChild(p, 1);
    return p.get();
}

// A built row's parts moved onto `area`, the row's corner at `at`: a part the layout names is
// called <name>_<part>, an unnamed one `name` itself, as the page has always named them.
void layParts(engine::ui::Widget& row, engine::Node& area, engine::Vec2 at, const std::string& name) {
    // A row named "gift" with parts "icon" and "num" leaves "gift_icon" and "gift_num" on the
    // area.
    kit::moveParts(row, area, at, [&name](const engine::Node& part, size_t) {
        return part.getName().empty() ? name : name + "_" + part.getName();
    });
}

// Rows of `kind`, one an entry, laid on `area`: the first where its layout puts it, each next one
// its size further on, rightward by its width and downward by its height.
template <class Entry>
void lineUp(const std::string& screen, engine::Node& area, const kit::RowKind& kind, const std::vector<Entry>& entries,
            const std::function<void(engine::ui::Widget& row, const Entry& entry)>& fill) {
    kit::buildRows<Entry>(screen, kind, entries, [&](engine::ui::Widget& row, const Entry& e, size_t k) {
        // Filled before its parts are moved: fill looks them up inside the row, where they are no
        // longer found after layParts.
        fill(row, e);
        const engine::Size step = row.getContentSize();
        // k counts from 1, so the first row is not moved. Both directions apply at once: a row
        // sized 80 by 0 puts the third one 160 to the right at the same height, and one sized 0 by
        // 30 puts it 60 lower.
        const float before = static_cast<float>(k - 1);
        layParts(row, area, row.getPosition() + engine::Vec2{step.width * before, -step.height * before}, row.getName());
    });
}

struct Reward {
    std::string icon, amount;
};

void drawReward(engine::ui::Widget& row, const Reward& r) {
    kit::setFrame(engine::ui::findWidget(&row, "icon"), r.icon);
    setText(engine::ui::findWidget(&row, "num"), "x" + r.amount);
}

// The icon and amount of a reward-list slot; none for a kind the list does not give.
bool rewardOf(const json& slot, std::string& icon, std::string& amount) {
    // The kind decides which fields count: runes carry jadetype and jadenum, the other two share
    // getvalue. For an unknown kind both texts are left untouched.
    switch (jsonInt(slot, "gettype")) {
        case 1: icon = "silver.png", amount = jsonStr(slot, "getvalue"); return true;
        case 2: icon = vip::runeIcon(jsonGet(slot, "jadetype")), amount = jsonStr(slot, "jadenum"); return true;
        case 7: icon = "practicepop_ft.png", amount = jsonStr(slot, "getvalue"); return true;
        default: return false;
    }
}

// A server text put into a text of ours in place of its "%s", as it stands.
std::string fill(const std::string& format, const std::string& value) {
    const size_t at = format.find("%s");
    return at == std::string::npos ? format + value : format.substr(0, at) + value + format.substr(at + 2);
}

std::vector<std::string> widgetList() {
    return {"vip_exp",  "bar",        "now_vip",   "diff_caption", "diff",  "next_caption", "next_vip",
            "page_view", "page_left", "page_right", "pay_btn",     "close"};
}

}  // namespace

const std::vector<std::string> VipSystemLayer::kWidgets = widgetList();

// Everything after openPop needs the widgets it loads, so a failed opening stops here with no
// handlers bound and no pages built.
void VipSystemLayer::init() {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    if (!openPop({kFiles.layout, &kWidgets, "pop/vipsystem", WinID::GameTopUp})) return;
    onClick("close", [](VipSystemLayer& me) { me.close(); });
    onClick("pay_btn", [](VipSystemLayer& me) { me.openTopUp(); });
    onClick("page_left", [](VipSystemLayer& me) { me.turn(-1); }, kit::Quiet);
    onClick("page_right", [](VipSystemLayer& me) { me.turn(1); }, kit::Quiet);
    initHeader();
    initPage();
}

void VipSystemLayer::initHeader() {
    const json& d = *data_;
    setText(widget("vip_exp"), jsonStr(d, "exp") + "/" + jsonStr(d, "top_exp"));
    setText(widget("now_vip"), jsonStr(d, "level"));
    // From the last level on there is no next one: the caption changes to the maximum text and the
    // three widgets about the next level are hidden. Their texts are still set below, which does
    // no harm while hidden.
    const bool top = jsonInt(d, "level") >= vip::kPages;
    if (top) setText(widget("diff_caption"), STRING.text("you_vip_max"));
    show(widget("diff"), !top);
    show(widget("next_caption"), !top);
    show(widget("next_vip"), !top);
    setText(widget("diff"), jsonStr(d, "diff"));
    setText(widget("next_vip"), jsonStr(d, "next_level"));

    auto* bar = widget<engine::ui::LoadingBar>("bar");
    if (!bar) return;
    bar->setPercent(0);
    const float goal = vip::expPercent(jsonGet(d, "exp"), jsonGet(d, "top_exp"));
    // Shared, because the callback must carry the time from one call to the next.
    auto elapsed = std::make_shared<float>(0);
    // Fills the bar from 0 to the goal in kBarTime, measured by the summed dt and not by the
    // number of calls. Capping the share at 1 makes the last call land exactly on the goal. The
    // callback holds this and bar as plain pointers, so the schedule must not outlive the layer.
    schedule(
        [this, bar, goal, elapsed](float dt) {
            *elapsed += dt;
            const float done = std::min(1.0f, *elapsed / kBarTime);
            bar->setPercent(goal * done);
            if (done >= 1) unschedule("vip_bar");
        },
        0, "vip_bar");
}

engine::ui::PageView* VipSystemLayer::pages() const { return widget<engine::ui::PageView>("page_view"); }

// The list is keyed by the page number as text, "1" upward, not by position. The reference points
// into data_ and lasts only as long as that record is left unchanged.
const json& VipSystemLayer::entry(int n) const { return jsonGet(jsonGet(*data_, "list"), std::to_string(n)); }

// Counts from 1; 0 means there is no page view.
int VipSystemLayer::shownPage() const {
    auto* view = pages();
    return view ? static_cast<int>(view->getCurPageIndex()) + 1 : 0;
}

void VipSystemLayer::initPage() {
    auto* view = pages();
    if (!view) return;
    std::vector<int> numbers(vip::kPages);
    std::iota(numbers.begin(), numbers.end(), 1);
    const auto built = kit::buildRows<int>(typeName(), kPage, numbers,
                                           [this](engine::ui::Widget& page, const int& n, size_t) { fillPage(page, n); });
    // Added in order, so page n sits at index n - 1, which setClaim and showPage rely on.
    for (const auto& page : built) view->addPage(page);
    if (built.size() < numbers.size()) return;
    view->setCurPageIndex(0);
}

void VipSystemLayer::fillPage(engine::ui::Widget& page, int n) {
    const json& e = entry(n);
    const std::string level = "VIP" + std::to_string(n);
    setText(engine::ui::findWidget(&page, "title_left"), level + STRING.text("function_introduce"));
    setText(engine::ui::findWidget(&page, "title_right"), level + STRING.text("feedback"));
    if (engine::Node* column = engine::ui::findWidget(&page, "left_col")) fillPrivileges(*column, e);
    if (engine::Node* area = engine::ui::findWidget(&page, "gift_area")) fillGift(*area, n, e);
    // Drawn on the page directly: setClaim looks pages up in the view, and this one is added there
    // only after all are built.
    drawClaim(page, jsonGet(e, "status"));
    // The number is captured by value, so each button claims its own page whichever one is shown.
    if (engine::Node* b = engine::ui::findWidget(&page, "claim"))
        kit::onCell<VipSystemLayer>(*b, "", weak(), [n](VipSystemLayer& me) { me.claim(n); });
}

// Stacks the privileges downward from the column's top edge. Each text is anchored at its upper
// left corner, and `top` falls by the same height the text area was given, so a two-row privilege
// pushes the next one down by twice kRowHeight.
void VipSystemLayer::fillPrivileges(engine::Node& column, const json& e) {
    float top = column.getContentSize().height;
    int k = 0;
    for (const std::string& piece : vip::privilegeRows(jsonStr(e, "left"))) {
        const int rows = vip::rowsOf(piece);
        auto t = Text::create(piece, STRING.TYPE(), 18);
        t->setName("privilege_" + std::to_string(++k));
        t->setTextAreaSize({kColumnWidth, kRowHeight * rows});
        t->setAnchorPoint({0, 1});
        t->setTextColor({kInk.r, kInk.g, kInk.b, 255});
        t->setPosition({0, top});
        column.addChild(t, 1);
        top -= kRowHeight * rows;
    }
}

void VipSystemLayer::fillGift(engine::Node& area, int n, const json& e) {
    const auto slots = jsonList(e, "right");
    // Kinds with a single gift read the first slot; an empty list gives a null record in its
    // place. Positions below are measured from the area's top through h.
    const json& first = slots.empty() ? jsonNull() : slots.front().get();
    const float h = area.getContentSize().height;
    switch (vip::giftKind(n)) {
        case vip::GiftKind::Rewards: {
            std::vector<Reward> rewards;
            for (const json& slot : slots) {
                Reward r;
                // Slots of an unknown kind are dropped before the rows are laid, so they leave no
                // gap.
                if (rewardOf(slot, r.icon, r.amount)) rewards.push_back(std::move(r));
            }
            lineUp<Reward>(typeName(), area, kSlot, rewards, drawReward);
            addPicture(area, "gift_box", "vip_gift_box.png", {300, h / 2});
            break;
        }
        case vip::GiftKind::Equipment: {
            addPicture(area, "item_box", "props_box_big_1.png", {60, h - 60});
            // Placed only when the quality has an effect; at 2 it lies over the box and the
            // picture, both at 1.
            if (auto glow = EffectsInfo::equipEffects(jsonGet(first, "quality"))) {
                glow->setPosition({60, h - 60});
                area.addChild(glow, 2);
            }
            addPicture(area, "item_pic", jsonStr(first, "id") + ".png", {60, h - 60});
            addText(area, "item_name", jsonStr(first, "name"), {130, h - 30}, kMagenta);
            addText(area, "item_level", STRING.text("needlevel") + ":" + jsonStr(first, "needlevel"), {130, h - 65});
            addText(area, "item_power", STRING.text("vaility") + ":" + jsonStr(first, "power"), {130, h - 100});
            break;
        }
        case vip::GiftKind::EquipmentSet: {
            addPicture(area, "item_box", "vip_equip_set.png", {60, h - 60});
            std::vector<std::string> pieces;
            // One line for each piece of the set: its name, then the level it needs in brackets.
            for (const json& slot : slots)
                pieces.push_back(jsonStr(slot, "name") + "(" + jsonStr(slot, "needlevel") + STRING.text("equire") + ")");
            lineUp<std::string>(typeName(), area, kSet, pieces, [](engine::ui::Widget& row, const std::string& piece) {
                setText(kit::partOf<Text>(row), piece);
            });
            break;
        }
        case vip::GiftKind::Hero: {
            // The slot's type tells two cases apart: 4 offers the hero with stats and stars, 2
            // shows the runes given in the hero's place. Another type leaves the area empty.
            if (jsonInt(first, "gettype") == 4) {
                addPicture(area, "item_box", "props_box_big_1.png", {60, h - 60});
                auto head = engine::ui::Button::create("a" + jsonStr(first, "image") + ".png", "", "",
                                                       engine::ui::TextureResType::Plist);
                head->setName("hero_head");
                head->setPosition({60, h - 60});
                area.addChild(head, 2);
                // The record is copied into the handler, so the detail screen gets this hero
                // without depending on the reference into data_.
                kit::onCell<VipSystemLayer>(*head, "", weak(), [hero = first](VipSystemLayer&) {
                    if (Global::uiMgr) Global::uiMgr->openui("look_hero_info", hero);
                });
                addText(area, "hero_name", jsonStr(first, "name"), {130, h - 25}, kMagenta);
                float y = h - 60;
                // Each name serves as both the caption's key and the record's field. The lines
                // stand 30 apart, at h - 60, h - 90 and h - 120.
                for (const char* stat : {"wuli", "zhili", "tili"}) {
                    addText(area, std::string("hero_") + stat, STRING.text(stat) + ":" + jsonStr(first, stat), {130, y});
                    y -= 30;
                }
                addText(area, "hero_star", STRING.text("star") + ":", {20, 40});
                // Bounded before the cast, because a negative count would turn into a huge vector
                // size. The vector's values are not used; only its length sets the number of
                // stars.
                const long long stars = std::clamp<long long>(jsonInt(first, "star"), 0, 10);
                lineUp<int>(typeName(), area, kStar, std::vector<int>(static_cast<size_t>(stars)),
                            [](engine::ui::Widget&, const int&) {});
            } else if (jsonInt(first, "gettype") == 2) {
                addPicture(area, "gift_box", "vip_gift_box.png", {60, h - 60});
                addText(area, "hero_had", fill(STRING.text("you_had_get_this_hero"), jsonStr(first, "generalname")),
                        {130, h - 30});
                addText(area, "change_to", STRING.text("reward_change_to"), {130, h - 65});
                const Reward rune{vip::runeIcon(jsonGet(first, "jadetype")), jsonStr(first, "jadenum")};
                // Built as a list of one to reuse the slot's layout, but laid at a fixed spot and
                // named "rune" instead of after the row.
                kit::buildRows<Reward>(typeName(), kSlot, {rune}, [&area, h](engine::ui::Widget& row, const Reward& r, size_t) {
                    drawReward(row, r);
                    layParts(row, area, {150, h - 100}, "rune");
                });
                addText(area, "back_80", STRING.text("back_80_percent"), {130, h - 135});
            }
            break;
        }
        case vip::GiftKind::Soul: {
            addPicture(area, "item_box", "props_box_big_1.png", {60, h - 60});
            addPicture(area, "soul_pic", "soul_" + jsonStr(first, "soul_level") + ".png", {60, h - 60});
            addText(area, "soul_name", jsonStr(first, "soul_name"), {130, h - 30});
            addText(area, "soul_level", "Lv:" + jsonStr(first, "soul_level"), {130, h - 65}, kMagenta);
            addText(area, "soul_add",
                    STRING.text("attribute") + ":" + STRING.text("anger") + "+" + jsonStr(first, "soul_addition"),
                    {130, h - 100});
            break;
        }
    }
}

// Redraws the button only; the status in data_ stays as it was fetched.
void VipSystemLayer::setClaim(int n, const json& status) {
    auto* view = pages();
    auto page = view ? view->getPage(static_cast<size_t>(n - 1)) : nullptr;
    if (page) drawClaim(*page, status);
}

// A page without a claim button is skipped. The label and all three button flags follow the one
// state, so a button that looks dim also takes no touch.
void VipSystemLayer::drawClaim(engine::Node& page, const json& status) {
    auto* b = engine::ui::findWidgetAs<engine::ui::Button>(&page, "claim");
    if (!b) return;
    const vip::ClaimState state = vip::claimState(status);
    b->setTitleText(STRING.text(state.label));
    b->setEnabled(state.enabled);
    b->setBright(state.enabled);
    b->setTouchEnabled(state.enabled);
}

void VipSystemLayer::turn(int by) {
    auto* view = pages();
    if (!view) return;
    // Signed, so a step left from the first page gives -1 and is refused; a step right from the
    // last is refused by the page count.
    const long to = view->getCurPageIndex() + by;
    if (to < 0 || to >= static_cast<long>(view->getPages().size())) return;
    view->scrollToPage(to);
}

// Does not check the range: callers pass 1 to kPages, as claim and afterClaim both stop at the
// last page.
void VipSystemLayer::showPage(int n) {
    if (auto* view = pages()) view->scrollToPage(n - 1);
}

// The answer may come after the screen has gone or while it is closing, so the layer is held
// weakly and checked first. Nothing on the page changes before the server has accepted.
void VipSystemLayer::claim(int n) {
    std::weak_ptr<VipSystemLayer> w = weak();
    // Status -4 also turns to the next page.
    kit::post({.key = "get_gift", .fields = {{"l", n}}}, [w, n](const json& reply) {
        auto me = w.lock();
        if (!me || me->closing()) return;
        if (!kit::statusOk(reply)) {
            kit::showHint(kit::refusalText(reply, vip::kClaimRefusals), kHintZ);
            // -3 and -4 show the same text, but only -4 moves on, and not from the last page.
            if (kit::statusIs(reply, -4, true) && n < vip::kPages) me->showPage(n + 1);
            return;
        }
        me->claimed(n, reply);
    });
}

// The next page's claim opens only when the player's level reaches it: after page 3 at level 5,
// page 4 is shown and opened; at level 3 it is shown with its button left alone. On the last page
// only its own button changes to claimed.
void VipSystemLayer::claimed(int n, const json& reply) {
    kit::tellGuide();
    const vip::AfterClaim next = vip::afterClaim(n, jsonInt(*data_, "level"));
    if (next.page != n) {
        showPage(next.page);
        if (next.openNext) setClaim(next.page, 1);
    }
    setClaim(n, 2);
    get_result(n, reply);
}

// Picks the result's form by the same giftKind that drew the page, but reads the reply's own
// fields, which differ from the slot's: silver here, getvalue there. Without a running scene
// nothing is shown.
void VipSystemLayer::get_result(int n, const json& reply) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return;
    auto toast = [scene](const engine::NodePtr& content) {
        auto hint = HintDialog::createWithNode(content);
        hint->setName("vip_gift_result");
        scene->addChild(hint, kHintZ);
    };
    auto line = engine::Node::create();
    float x = 0;
    // Lays the parts left to right with 10 points between them, so the order of the calls is the
    // order on screen. The width counts after scaling: an icon 100 wide at 0.6 takes 60, and the
    // next part starts at 70. Text and icons are anchored at their left edge for this. The
    // parameter n is the node here, not the page.
    auto put = [&](const engine::NodePtr& n) {
        n->setPosition({x, 0});
        x += n->getContentSize().width * n->getScaleX() + 10;
        line->addChild(n);
    };
    auto text = [](const std::string& s, engine::Color3B c = {255, 255, 255}) {
        auto t = Text::create(s, STRING.TYPE(), 22);
        t->setAnchorPoint({0, 0.5f});
        t->setTextColor({c.r, c.g, c.b, 255});
        return t;
    };
    auto icon = [](const std::string& frame) {
        auto p = engine::ui::ImageView::create(frame, engine::ui::TextureResType::Plist);
        p->setAnchorPoint({0, 0.5f});
        p->setScale(0.6f);
        return p;
    };
    switch (vip::giftKind(n)) {
        case vip::GiftKind::Rewards:
            // The new silver total is announced to the rest of the game; the "silver" shown below
            // is the amount won.
            kit::fireTotals(reply, {.silver = "all_silver"});
            put(text(STRING.text("congratulation")));
            put(icon(vip::runeIcon(jsonGet(reply, "jadetype"))));
            put(text("x" + jsonStr(reply, "jadenum")));
            put(icon("silver.png"));
            put(text("x" + jsonStr(reply, "silver")));
            // Not every reply carries this reward, so icon and amount appear only when the field
            // is there.
            if (jsonHas(reply, "freeleap")) {
                put(icon("practicepop_ft.png"));
                put(text("x" + jsonStr(reply, "freeleap")));
            }
            toast(line);
            break;
        case vip::GiftKind::Equipment: {
            const auto equips = jsonList(reply, "equip");
            const json& item = equips.empty() ? jsonNull() : equips.front().get();
            put(text(STRING.text("congratulation")));
            put(text(jsonStr(item, "itemname"), get_item_color(jsonGet(item, "itemquality"))));
            toast(line);
            break;
        }
        case vip::GiftKind::EquipmentSet: {
            // A fixed text: nothing from the reply is shown for a set.
            auto hint = HintDialog::create(STRING.text("you_get_item_set"));
            hint->setName("vip_gift_result");
            scene->addChild(hint, kHintZ);
            break;
        }
        case vip::GiftKind::Soul:
            put(text(STRING.text("congratulation")));
            put(icon(vip::runeIcon(jsonGet(reply, "jadetype"))));
            put(text("x" + jsonStr(reply, "jadenum")));
            put(text(jsonStr(reply, "soul_name"), get_item_color(jsonGet(reply, "soul_quality"))));
            toast(line);
            break;
        case vip::GiftKind::Hero: {
            const json& general = jsonGet(reply, "general");
            // Without a hero record in the reply no dialog opens, and the claim ends with the
            // buttons redrawn.
            if (general.is_object())
                scene->addChild(GainHeroDialog::create({{"image", jsonGet(general, "image")}, {"name", jsonGet(general, "name")}}),
                                kGainHeroZ);
            break;
        }
    }
}

// beginClose lets only one closing through, so a second tap ends here. The layer is held in `keep`
// because leaving the parent may release the last other reference while this method still runs.
// The top-up screen opens after this one has left the scene.
void VipSystemLayer::openTopUp() {
    if (!beginClose()) return;
    auto keep = shared();
    removeFromParent();
    if (Global::uiMgr) Global::uiMgr->openui("vippay");
}

// The guide is told before closing starts; going to the top-up screen does not tell it.
void VipSystemLayer::close() {
    kit::tellGuide();
    closePop();
}

void VipSystemLayer::onExit() {
    PopScreen::onExit();
    // The attack hint once a run, for a player of level 4 past the sixth stage.
    const json& hero = gameData.HERO_INFO ? *gameData.HERO_INFO : jsonNull();
    // The level is the player's own from the game data, not the VIP level in data_, and must be
    // exactly 4.
    if (!closedOnLiveScene() || !Global::gkManager || Global::gkManager->MAX_GK < 6 || jsonInt(hero, "level") != 4 ||
        gameData.SHOW_ATTACK_SHENGLIU_HIT)
        return;
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return;
    // Set only once a scene is there to show the hint, so leaving without one keeps it for a later
    // time.
    gameData.SHOW_ATTACK_SHENGLIU_HIT = true;
    scene->addChild(AttackNandiHintDialog::create(), kAttackHintZ);
}
