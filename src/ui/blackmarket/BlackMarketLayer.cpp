/*
 * Runs a market screen of numbered offer slots that can be bought, locked against a refresh, or
 * refreshed together. The state sits in the record behind data_: "list" maps slot numbers to
 * offers, "info" holds the countdown, the refresh terms and the rune amounts. A tap passes its
 * guards, sometimes a confirmation, and then becomes a request; the reply handler writes the
 * answer into the record first and redraws from it afterwards. The functions in the market
 * namespace work out prices, pictures, colours and hit tests from the values passed to them, while
 * BlackMarketLayer owns the widgets, the requests and the touch listener.
 */
#include "ui/blackmarket/BlackMarketLayer.h"

#include <cctype>
#include <cmath>

#include "base/Global.h"
#include "base/IconTextLine.h"
#include "base/SceneKit.h"
#include "commonData/CombatInfo.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/GainHeroDialog.h"
#include "dialog/HintDialog.h"
#include "dialog/KillMessageDialog.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "manager/BaseManager.h"
#include "tool/CommonTool.h"

namespace market {

namespace {

// Each table pairs a reply code with the text key of its hint. The codes are local to one request:
// -1 means something different for locking, buying and refreshing, though 2 is the market's end in
// all three.
constexpr kit::Refusal kLockRefusals[] = {{2, {"blackmarket_end"}}, {-1, {"blackmarket_lock"}}, {-2, {"blackmarket_info"}}};
constexpr kit::Refusal kBuyRefusals[] = {{2, {"blackmarket_end"}},
                                         {-1, {"blackmarket_buyerror_noinfo"}},
                                         {-2, {"blackmarket_buyerror_notinlist"}},
                                         {-3, {"blackmarket_buyerror_cannot_get_iteminfo"}},
                                         {-4, {"blackmarket_buyerror_nosilver"}},
                                         {-5, {"blackmarket_buyerror_nogold"}},
                                         {-6, {"blackmarket_buyerror_jade1"}},
                                         {-7, {"blackmarket_buyerror_jade2"}},
                                         {-8, {"blackmarket_buyerror_jade3"}},
                                         {-9, {"blackmarket_buyerror_general_is_own"}}};
constexpr kit::Refusal kRefreshRefusals[] = {{2, {"blackmarket_end"}},
                                             {-1, {"blackmarket_refresh_noinfo"}},
                                             {-2, {"blackmarket_refresh_nogold"}},
                                             {-3, {"blackmarket_refresh_alllock"}},
                                             {-4, {"blackmarket_refresh_errorlist"}}};

// The decimal digits of a discount as a whole number over a power of ten; none for what is not a
// plain positive decimal of a few places.
std::optional<std::pair<long long, long long>> decimal(const json& v) {
    // Numbers and strings take the same path through text, so 9.5 and "9.5" both give digits 95
    // and scale 10, with no binary rounding in between.
    std::string s = v.is_number() ? numText(jsonToNum(v)) : jsonToStr(v);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t at = 0;
    while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
    long long digits = 0, scale = 1;
    bool point = false, any = false;
    for (; at < s.size(); ++at) {
        const char c = s[at];
        // A second point is not caught here and falls through to the digit test, which rejects it,
        // as it does a sign, an exponent or a space inside the number.
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        // Checked before the digit is added, so neither digits nor scale can outgrow the range
        // listPrice counts on; a seventh decimal place is refused here.
        if (digits > 1'000'000'000 || (point && scale >= 1'000'000)) return std::nullopt;
        digits = digits * 10 + (c - '0');
        if (point) scale *= 10;
        any = true;
    }
    // An empty string or a lone point has no digit and is no number, while "7." passes as 7.
    if (!any) return std::nullopt;
    return std::make_pair(digits, scale);
}

using kit::addToScene;

}  // namespace

// Works the price before the discount back from the price asked, with the discount in tenths: 70
// at 7 gives 100. Fractions round up, so 100 at 9.5 is 10000 / 95 = 105.26 and shows as 106.
long long listPrice(const json& buyValue, const json& discount) {
    const long long price = jsonToInt(buyValue);
    // Below 10^11 at six decimals the product stays inside 64 bits.
    if (const auto d = decimal(discount); d && d->first > 0 && price >= 0 && price < 100'000'000'000LL) {
        const long long top = price * 10 * d->second;
        // Adding the divisor less one makes the whole-number division round up: (10000 + 94) / 95
        // = 106. An exact quotient stays as it is.
        return (top + d->first - 1) / d->first;
    }
    // Reached when the discount is no plain decimal, is zero, or the price is outside the exact
    // range. A discount of zero or less returns the price unchanged, which also avoids dividing by
    // zero.
    const double d = jsonToNum(discount);
    if (d <= 0) return price;
    return static_cast<long long>(std::ceil(static_cast<double>(price) * 10 / d));
}

// Each half step below 9.5 is one quality grade: 9 gives 1, 7 gives 5 and 6 gives 7. Values
// between the half steps, or outside grades 1 to 7, stay white; the fallback 9.5 comes to 0 and so
// is white too.
engine::Color3B nameColour(const json& discount) {
    const double q = (9.5 - jsonToNum(discount, 9.5)) * 2;
    if (q != std::floor(q) || q < 1 || q > 7) return engine::Color3B{255, 255, 255};
    return CombatInfo().qualityColor(static_cast<long long>(q));
}

// Type 5 is the one kind whose picture comes from the offer itself, through its image field; the
// others have a fixed picture, and an unknown type gets an empty name.
std::string offerPicture(const json& offer) {
    switch (jsonInt(offer, "type")) {
        case 1: return "blackmarket_silver.png";
        case 2: return "barpop_lv1.png";
        case 3: return "barpop_lv2.png";
        case 4: return "barpop_lv3.png";
        case 5: return "b" + jsonStr(offer, "image") + ".png";
        case 6: return "blackmarket_act.png";
        default: return "";
    }
}

// Codes count from 1, so code 3 reads index 2, rune1. The range check must stay ahead of the
// lookup, as the code comes from the record.
std::string currencyPicture(const json& buyType) {
    static const char* const names[] = {"silver", "diamond", "rune1", "rune2", "rune3"};
    const long long code = jsonToInt(buyType);
    return code >= 1 && code <= 5 ? std::string(names[code - 1]) + ".png" : "";
}

RefreshLook refreshLook(const json& times, const json& price) {
    const long long left = jsonToInt(times);
    if (left > 0) return {StringTable::fill(STRING.text("free_refresh"), {std::to_string(left)}), false};
    // With no free refresh left, the title shows the price, and the run of spaces leaves a gap for
    // the diamond that drawRefresh lays over the middle of the button.
    return {STRING.text("refresh") + "     x" + jsonToStr(price), true};
}

// Looks for an offer a refresh would throw away: discount 7 and status 0. A locked offer does not
// count, since refreshed leaves a slot of status 1 alone.
bool warnsBeforeRefresh(const json& list) {
    for (const json& o : jsonList(list))
        if (jsonNum(o, "discount") == 7 && jsonInt(o, "status") == 0) return true;
    return false;
}

bool covered(const engine::Node& screen) {
    const engine::Node* scene = screen.getParent();
    if (!scene) return false;
    for (const engine::NodePtr& child : scene->getChildren()) {
        // Only visible nodes with a higher z-order than the screen can cover it; a sibling on the
        // same level is passed over.
        if (child.get() == &screen || child->getLocalZOrder() <= screen.getLocalZOrder() || !child->isVisible()) continue;
        // A modal dialog: a confirmation, a gained hero, or anything on a touch blocker.
        if (dynamic_cast<const ConfirmDialog*>(child.get()) || dynamic_cast<const GainHeroDialog*>(child.get())) return true;
        for (const engine::NodePtr& part : child->getChildren())
            if (dynamic_cast<const KillMessageDialog*>(part.get())) return true;
    }
    return false;
}

// Tests the touch in the space of the mark's parent, because the mark's position and scaled size
// are given there. The position is taken as the centre, and kLockGrow is added to the full width
// and height, half of it on either side. Visibility plays no part: the mark of an unlocked offer
// is hidden, yet a tap on its place must still lock it.
bool hitsMark(const engine::Node& mark, engine::Vec2 world) {
    const engine::Node* parent = mark.getParent();
    const engine::Vec2 at = parent ? parent->convertToNodeSpace(world) : world;
    const engine::Size s = mark.getContentSize();
    const float halfW = (s.width * std::fabs(mark.getScaleX()) + kLockGrow) / 2;
    const float halfH = (s.height * std::fabs(mark.getScaleY()) + kLockGrow) / 2;
    const engine::Vec2 p = mark.getPosition();
    return std::fabs(at.x - p.x) <= halfW && std::fabs(at.y - p.y) <= halfH;
}

}  // namespace market

void BlackMarketLayer::init() {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    // Later code indexes the record by field name, so anything other than an object is replaced by
    // an empty one before it is used.
    if (!data_->is_object()) *data_ = json::object();
    cd_ = jsonInt(jsonGet(*data_, "info"), "cd");
    // If the layout does not open, nothing is hooked up or scheduled, as the steps below work on
    // its widgets.
    if (!openPop({kFiles.layout, &kWidgets, kFiles.sheet})) return;
    onClick("close", [](BlackMarketLayer& me) { me.closePop(); });
    for (int slot = 1; slot <= market::kSlots; ++slot)
        onClick("buy_" + std::to_string(slot), [slot](BlackMarketLayer& me) { me.askBuy(slot); }, kit::Sound | kit::Latch);
    onClick("refresh_btn", [](BlackMarketLayer& me) { me.askRefresh(); }, kit::Sound | kit::Latch);
    // The first call fills the label at once; the timer would leave it unset for a second. The
    // timer holds the screen weakly, so it does not keep a closed one alive.
    tick();
    std::weak_ptr<BlackMarketLayer> w = weak();
    // Past zero it goes on counting: the market's end closes nothing here.
    schedule(
        [w](float) {
            if (auto me = w.lock()) me->tick();
        },
        1.0f, "blackmarket_cd");
    drawBalances();
    drawOffers();
    const json& info = jsonGet(*data_, "info");
    drawRefresh(jsonGet(info, "times"), jsonGet(info, "price"));
}

// The lock marks have no click handler of their own. Their taps arrive through this listener,
// which lives from onEnter to onExit, and onTouchEnded finds the slot by position.
void BlackMarketLayer::onEnter() {
    PopScreen::onEnter();
    lockListener_ = kit::listenAhead(weak(), &BlackMarketLayer::onTouchBegan, &BlackMarketLayer::onTouchMoved,
                                     &BlackMarketLayer::onTouchEnded);
}

void BlackMarketLayer::onExit() {
    kit::stopListening(lockListener_);
    PopScreen::onExit();
}

// Shows the value before lowering it, so a countdown of 10 reads 10 on opening and 9 a second
// later.
void BlackMarketLayer::tick() {
    kit::setText(widget("cd_lbl"), kit::countdownText(cd_));
    --cd_;
}

// Gives write access to a slot inside the record. Indexing a missing slot creates it as null, so
// callers check is_object before using the result as an offer. A list that is not an object is
// replaced by an empty one.
json& BlackMarketLayer::offer(int slot) {
    json& list = (*data_)["list"];
    if (!list.is_object()) list = json::object();
    return list[std::to_string(slot)];
}

// Silver and gold come from the hero's data, the three rune amounts from this market's info
// record, where bought writes a new amount after a rune purchase.
void BlackMarketLayer::drawBalances() {
    const json& hero = gameData.HERO_INFO ? *gameData.HERO_INFO : jsonNull();
    kit::setText(widget("silver_lbl"), CommonTool::NumToTenThousand(jsonNum(hero, "silver")));
    kit::setText(widget("gold_lbl"), jsonStr(hero, "gold", "0"));
    const json& info = jsonGet(*data_, "info");
    for (int k = 1; k <= 3; ++k)
        kit::setText(widget("rune" + std::to_string(k) + "_lbl"), jsonStr(info, "get" + std::to_string(k), "0"));
}

void BlackMarketLayer::drawOffers() {
    for (int slot = 1; slot <= market::kSlots; ++slot) {
        const std::string n = std::to_string(slot);
        // Read through jsonGet rather than offer, so drawing adds no empty slots to the record. A
        // slot without an offer has its whole item hidden and its widgets left untouched.
        const json& o = jsonGet(jsonGet(*data_, "list"), n);
        kit::show(widget("item_" + n), o.is_object());
        if (!o.is_object()) continue;
        kit::setText(widget("discount_" + n), jsonStr(o, "discount"));
        kit::setText(widget("price_" + n), jsonStr(o, "buy_value"));
        kit::setText(widget("old_price_" + n), std::to_string(market::listPrice(jsonGet(o, "buy_value"), jsonGet(o, "discount"))));
        const std::string currency = market::currencyPicture(jsonGet(o, "buy_type"));
        kit::setFrame(widget("price_icon_" + n), currency);
        kit::setFrame(widget("old_icon_" + n), currency);
        kit::show(widget("lock_" + n), jsonInt(o, "status") != 0);
        kit::setFrame(widget("pic_" + n), market::offerPicture(o));
        std::string name = jsonStr(o, "name");
        const long long kind = jsonInt(o, "type");
        // Type 5 carries a name without an amount. The others append "x" and the value, which is
        // shortened for silver, type 1, as large sums are in the balance.
        if (kind != 5)
            name += "x" + (kind == 1 ? CommonTool::NumToTenThousand(jsonNum(o, "value")) : jsonStr(o, "value"));
        kit::setText(widget("name_" + n), name, market::nameColour(jsonGet(o, "discount")));
    }
}

void BlackMarketLayer::drawRefresh(const json& times, const json& price) {
    auto* button = widget<engine::ui::Button>("refresh_btn");
    if (!button) return;
    const market::RefreshLook look = market::refreshLook(times, price);
    button->setTitleText(look.text);
    // The icon is found again by its name, so repeated redraws neither stack a second diamond nor
    // leave one behind when a free refresh returns.
    engine::NodePtr diamond = button->getChildByName("refresh_diamond");
    if (look.diamond && !diamond) {
        auto icon = engine::ui::ImageView::create("diamond.png", engine::ui::TextureResType::Plist);
        icon->setName("refresh_diamond");
        icon->setScale(market::kDiamondScale);
        const engine::Size s = button->getContentSize();
        icon->setPosition({s.width / 2, s.height / 2});
        button->addChild(icon, 1);
    } else if (!look.diamond && diamond) {
        diamond->removeFromParent();
    }
}

void BlackMarketLayer::onTouchEnded(engine::Touch& touch) {
    // A confirmation over the market asks about one offer, a dialog over it takes the touch:
    // the locks wait until they are gone.
    if (Dialog || closing() || waiting() || market::covered(*this)) return;
    for (int slot = 1; slot <= market::kSlots; ++slot) {
        auto* mark = widget("lock_" + std::to_string(slot));
        if (mark && market::hitsMark(*mark, touch.getLocation())) {
            lock(slot);
            return;
        }
    }
}

// The request carries the status plus one: 1 to lock an offer at 0, and 2 to unlock one at 1. The
// stored status changes only in the reply handler, so a refused request leaves the mark as it was.
void BlackMarketLayer::lock(int slot) {
    const json& o = offer(slot);
    if (!o.is_object()) return;
    kit::playClick();
    const long long status = jsonInt(o, "status");
    request({.key = "lock_blackmarket", .fields = {{"site", slot}, {"status", status + 1}}, .refusalField = "",
             .refusals = market::kLockRefusals},
            [slot](BlackMarketLayer& me, const json&) {
                // The slot is looked up anew because the record may have changed while the request
                // was out.
                json& o = me.offer(slot);
                if (!o.is_object()) return;
                o["status"] = jsonInt(o, "status") == 0 ? 1 : 0;
                kit::show(me.widget("lock_" + std::to_string(slot)), jsonInt(o, "status") != 0);
            });
}

// Type 5 asks for confirmation first; other offers are bought straight away. The offer is copied
// here, so the text and the id belong to the same offer.
void BlackMarketLayer::askBuy(int slot) {
    if (Dialog || closing()) return;
    const json o = offer(slot);
    if (!o.is_object()) return;
    if (jsonInt(o, "type") != 5) {
        buy(slot, jsonGet(o, "id"));
        return;
    }
    // The confirmation buys the offer it names, whatever happens to the slot meanwhile.
    const json id = jsonGet(o, "id");
    // The function is registered under the name that setFunc gives the dialog below. The two
    // strings must stay equal, or confirming would not lead to this purchase.
    if (Global::baseMgr)
        Global::baseMgr->registerFn("black_buy", shared(), [slot, id](BlackMarketLayer& me) { me.buy(slot, id); });
    const std::string text = StringTable::fill(STRING.text("ID_110"), {numText(jsonNum(o, "buy_value")), jsonStr(o, "name")});
    auto content = kit::line("black_buy_ask", {{kit::lineText(STRING.text("ID_109"), 24, "ask_text"), 1.0f},
                                               {kit::lineIcon(market::currencyPicture(jsonGet(o, "buy_type")), "ask_icon"), 1.0f},
                                               {kit::lineText(text, 24, "ask_price"), 1.0f}});
    auto dialog = ConfirmDialog::create(content, std::static_pointer_cast<DialogOwner>(shared()));
    dialog->setName("black_buy_confirm");
    dialog->setFunc(STRING.text("confirm"), "black_buy");
    market::addToScene(dialog, market::kConfirmZ);
}

// May run from a confirmation some time after the tap, hence the second check for closing. The
// request sends the id alone; the slot only tells bought where the replacement goes.
void BlackMarketLayer::buy(int slot, const json& id) {
    if (closing()) return;
    request({.key = "buy_blackmarket", .fields = {{"id", id}}, .refusalField = "", .refusals = market::kBuyRefusals},
            [slot](BlackMarketLayer& me, const json& reply) { me.bought(slot, reply); });
}

void BlackMarketLayer::bought(int slot, const json& reply) {
    // The lock stays with the slot, whatever the new offer says.
    const bool locked = jsonInt(offer(slot), "status") != 0;
    const json& next = jsonGet(jsonGet(reply, "list"), std::to_string(slot));
    // A reply without an offer for this slot leaves the old one in place.
    if (next.is_object()) {
        offer(slot) = next;
        offer(slot)["status"] = locked ? 1 : 0;
    }
    kit::fireTotals(reply, {.act = "all_act", .silver = "all_silver", .gold = "all_gold"});
    const long long sub = jsonInt(reply, "sub_type");
    // Sub types 3 to 5 are the rune currencies and map to get1 to get3, so 4 updates get2. This is
    // stored before drawBalances, which reads those fields.
    if (sub >= 3 && sub <= 5 && jsonHas(reply, "surplus")) {
        json& info = (*data_)["info"];
        if (!info.is_object()) info = json::object();
        info["get" + std::to_string(sub - 2)] = jsonGet(reply, "surplus");
    }
    drawBalances();
    drawOffers();
    showBought(reply);
}

void BlackMarketLayer::showBought(const json& reply) {
    // For get_type 5 the value is an object with a name and an image; for the other types handled
    // here it is an amount to print.
    const json& value = jsonGet(reply, "get_value");
    auto toast = [&value](const char* icon) {
        market::addToScene(HintDialog::createWithNode(kit::line(
                               "bought", {{kit::lineText(STRING.text("congratulation"), 24, "bought_text"), 1.0f},
                                          {kit::lineIcon(icon, "bought_icon"), 1.0f},
                                          {kit::lineText("x" + jsonToStr(value), 24, "bought_amount"), 1.0f}})),
                           market::kHintZ);
    };
    switch (jsonInt(reply, "get_type")) {
        case 1: toast("silver.png"); break;
        case 2:
        case 3:
        case 4: {
            // Types 2 to 4 become card grades 1 to 3, so type 3 picks the text for grade 2.
            const int grade = static_cast<int>(jsonInt(reply, "get_type")) - 1;
            kit::showHint(STRING.text("congratulation") + STRING.text("tufei_card", grade) + "x" + jsonToStr(value),
                          market::kHintZ);
            break;
        }
        case 5:
            market::addToScene(GainHeroDialog::create({{"name", jsonGet(value, "name")}, {"image", jsonGet(value, "image")}}),
                               market::kGainZ);
            break;
        case 6: toast("act.png"); break;
        default: break;
    }
}

// Refreshes at once unless an unlocked offer at discount 7 would be lost; then the player has to
// confirm, and the registered "refresh" function does the work.
void BlackMarketLayer::askRefresh() {
    if (Dialog || closing()) return;
    if (!market::warnsBeforeRefresh(jsonGet(*data_, "list"))) {
        refresh();
        return;
    }
    if (Global::baseMgr) Global::baseMgr->registerFn("refresh", shared(), [](BlackMarketLayer& me) { me.refresh(); });
    auto content = engine::Node::create();
    content->setName("refresh_warning");
    auto warn = engine::ui::Text::create(STRING.text("have_purple_not_to_buy"), STRING.TYPE(), 24);
    warn->setName("warning_text");
    // Turns off sizing to the text, so that the 440 by 90 box set next holds and a long warning
    // wraps inside it.
    warn->ignoreContentAdaptWithSize(false);
    warn->setContentSize({440, 90});
    warn->setAnchorPoint({0, 1});
    warn->setPosition({0, 0});
    content->addChild(warn);
    auto check = engine::ui::Text::create(STRING.text("check_clock"), STRING.TYPE(), 22);
    check->setName("warning_check");
    check->setAnchorPoint({0, 1});
    // Both texts hang from their upper left corner: the warning covers 0 down to -90, so this line
    // starts 10 below it.
    check->setPosition({0, -100});
    content->addChild(check);
    auto dialog = ConfirmDialog::create(engine::NodePtr(content), std::static_pointer_cast<DialogOwner>(shared()));
    dialog->setName("refresh_confirm");
    dialog->setFunc(STRING.text("refresh"), "refresh");
    market::addToScene(dialog, market::kWarningZ);
}

void BlackMarketLayer::refresh() {
    if (closing()) return;
    request({.key = "refresh_blackmarket", .refusals = market::kRefreshRefusals,
             .otherwise = kit::Hint{"blackmarket_cannot_refresh"}},
            [](BlackMarketLayer& me, const json& reply) { me.refreshed(reply); });
}

void BlackMarketLayer::refreshed(const json& reply) {
    kit::fireTotals(reply, {.gold = "all_gold"});
    for (int slot = 1; slot <= market::kSlots; ++slot) {
        const json& next = jsonGet(jsonGet(reply, "list"), std::to_string(slot));
        // Locked slots keep their offer even when the reply brings another, and so does a slot the
        // reply leaves out. The rest are replaced whole, status included.
        if (jsonInt(offer(slot), "status") == 1 || !next.is_object()) continue;
        offer(slot) = next;
    }
    json& info = (*data_)["info"];
    if (!info.is_object()) info = json::object();
    for (const char* f : {"times", "price"})
        if (jsonHas(reply, f)) info[f] = jsonGet(reply, f);
    drawBalances();
    drawOffers();
    drawRefresh(jsonGet(info, "times"), jsonGet(info, "price"));
}
