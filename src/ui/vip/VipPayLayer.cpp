/*
 * Lists the products and starts one payment at a time. updateUI binds each button to a product
 * number, and pay looks that product up again and asks the vippay rules for the route: prepay
 * first and then topUp, or topUp directly. Both routes latch before anything is sent, and paying()
 * reads that latch to refuse further taps. The latch has no timer: it counts as released once the
 * callback counter moves, the bound passes or unlatch runs.
 */
#include "ui/vip/VipPayLayer.h"

#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/DataFile.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "manager/UIManager.h"
#include "splash/SdkData.h"
#include "tool/ExTool.h"

namespace {

std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"text", "close"};
    for (int k = 1; k <= VipPayLayer::kButtons; ++k) {
        const std::string n = std::to_string(k);
        for (const char* part : {"btn", "price_", "gold_box_", "gold_", "badge_", "add_gold_"}) w.push_back(part + n);
    }
    return w;
}

// How far icon and amount move right when the bonus badge takes the button's left side.
constexpr float kBadgeShift = 40;

// Read once, at first use, and kept for the whole run; 5 seconds apply when the document has no
// such number.
double latchSeconds() {
    static const double seconds = [] {
        json doc = loadDataJson("data/topup.json", [](const json& d) { return jsonNum(d, "pay_latch_seconds") > 0; });
        return jsonNum(doc, "pay_latch_seconds", 5);
    }();
    return seconds;
}

double now() { return engine::Director::instance().clock(); }

// Taken as a copy at the tap, so a prepay order is paid with the same server and user it was
// requested for.
vippay::PaySession session() {
    const json& hero = gameData.HERO_INFO ? *gameData.HERO_INFO : jsonNull();
    return {APP_DATA.CHANNEL,      gameData.ServerID,       jsonToStr(gameData.TOKEN_UID),
            gameData.TOKEN.value_or(""), jsonStr(hero, "nickname"), jsonStr(hero, "level")};
}

}  // namespace

const std::vector<std::string> VipPayLayer::kWidgets = widgetList();

void VipPayLayer::init() {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    if (!openPop({kFiles.layout, &kWidgets, "pop/chongzhi"})) return;
    onClick("close", [](VipPayLayer& me) { me.closePop(); });
    updateUI();
}

void VipPayLayer::updateUI() {
    const auto products = jsonList(*data_, "list");
    const vippay::BonusForm bonus = vippay::bonusForm(*data_);
    kit::show(widget("text"), bonus.notice);
    for (int k = 1; k <= kButtons; ++k) {
        const std::string n = std::to_string(k);
        // The list may be shorter than the six buttons; a button without a product object is
        // hidden and gets no handler.
        const bool has = static_cast<size_t>(k) <= products.size() && products[k - 1].get().is_object();
        kit::show(widget("btn" + n), has);
        if (!has) continue;
        const json& product = products[k - 1];
        kit::setText(widget("price_" + n), vippay::priceLabel(product));
        kit::setText(widget("gold_" + n), jsonStr(product, "gold"), {0, 0, 0});
        kit::show(widget("badge_" + n), bonus.badges);
        kit::setText(widget("add_gold_" + n), jsonStr(product, "add_gold"));
        // The shift adds to the current position, so a second run on the same widgets would move
        // the box another 40 points. init calls this once.
        if (engine::Node* box = widget("gold_box_" + n); box && bonus.badges) {
            const engine::Vec2 p = box->getPosition();
            box->setPosition({p.x + kBadgeShift, p.y});
        }
        onClick("btn" + n, [k](VipPayLayer& me) { me.pay(k); });
    }
}

// With a latch at clock 100 and a bound of 5, a tap at 104 is refused and one at 105 goes through.
// Any change of the callback counter ends the wait earlier.
bool VipPayLayer::paying() const {
    return latchedAt_ >= 0 && now() < latchedAt_ + latchSeconds() && sdkData.BUY_CALLBACKS == latchedCallbacks_;
}

void VipPayLayer::latch() {
    latchedAt_ = now();
    latchedCallbacks_ = sdkData.BUY_CALLBACKS;
}

// -1 lies outside the clock values paying() accepts, so the next tap passes at once.
void VipPayLayer::unlatch() { latchedAt_ = -1; }

void VipPayLayer::pay(int button) {
    if (!APP_DATA.IS_XOCDE || !APP_DATA.IS_OPEN_SDK) return;
    if (paying()) return;
    const auto products = jsonList(*data_, "list");
    if (button < 1 || static_cast<size_t>(button) > products.size()) return;
    const json& product = products[button - 1];
    const vippay::PaySession s = session();
    if (auto order = vippay::prepayFor(s, product)) {
        latch();
        prepay(s, *order);
        return;
    }
    auto texts = vippay::directTexts(s, product);
    if (!texts) {
        engine::log("VipPayLayer: product " + jsonStr(product, "id") + " has no readable price; not paid");
        return;
    }
    sdkData.PRODUCT_ID = jsonStr(product, "id");
    // The counter is noted before the SDK is called, so even a callback during that call differs
    // from it and ends the wait.
    latch();
    topUp(*texts);
}

// The session travels by value into the reply handler. An order that is taken keeps the latch,
// because the SDK's answer is still to come; every other outcome drops it.
void VipPayLayer::prepay(const vippay::PaySession& session, const vippay::Prepay& order) {
    // Only an order starts the payment; anything else lets the next tap start over.
    request({.base = APP_DATA.T2_URL,
             .c = order.controller,
             .m = "prepay",
             .fields = order.body,
             .refusalField = "msg",
             .check = vippay::isOrder,
             .onEnd = [w = weak()](kit::Outcome how) {
                 if (auto me = w.lock(); me && how != kit::Outcome::Taken) me->unlatch();
             }},
            [session](VipPayLayer& me, const json& reply) { me.topUp(vippay::prepayTexts(session, jsonGet(reply, "info"))); });
}

void VipPayLayer::topUp(const vippay::TopUpTexts& t) {
    if (Global::exTool) Global::exTool->topUpByAnySDK(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9]);
}

// The base class runs first. The player screen opens only when this one was closed on a scene that
// goes on, not when the scene itself is torn down.
void VipPayLayer::onExit() {
    PopScreen::onExit();
    if (closedOnLiveScene() && Global::uiMgr) Global::uiMgr->openui("hero_info");
}
