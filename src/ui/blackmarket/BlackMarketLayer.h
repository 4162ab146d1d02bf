// BlackMarketLayer: three discounted offers for silver, diamonds or runes. An offer can be
// locked so that a refresh keeps it, bought (the slot gets a new offer), or refreshed away.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/PopScreen.h"
#include "base/SceneKit.h"
#include "dialog/ConfirmDialog.h"
#include "engine/base/Types.h"
#include "engine/input/Touch.h"

namespace market {

constexpr int kSlots = 3;
constexpr int kConfirmZ = 15, kWarningZ = 20, kGainZ = 20;
using kit::kHintZ;
constexpr float kLockGrow = 25;
constexpr float kDiamondScale = 0.7f;

// The price before the discount, `buy_value` × 10 ÷ `discount` rounded up, worked out on the
// discount's decimal digits so that 100 at 6.5 is 154, not a float's guess; a discount of 0 or
// less (or none) has no list price to show, so the price itself is shown.
long long listPrice(const json& buyValue, const json& discount);
// The name's quality colour (9.5 − discount) × 2; white for what is not a colour 1 to 7.
engine::Color3B nameColour(const json& discount);
// The offer's picture by its kind; empty for a kind the market does not know.
std::string offerPicture(const json& offer);
// The picture of a price currency code; empty for an unknown one.
std::string currencyPicture(const json& buyType);
struct RefreshLook {
    std::string text;
    bool diamond;
};
RefreshLook refreshLook(const json& times, const json& price);
// A refresh would throw away an unlocked purple (discount exactly 7) offer.
bool warnsBeforeRefresh(const json& list);
// Whether a modal dialog lies over the screen on its scene.
bool covered(const engine::Node& screen);
// Whether a touch at `world` hits the mark's box, grown by kLockGrow, whether it is shown or not.
bool hitsMark(const engine::Node& mark, engine::Vec2 world);

}  // namespace market

class BlackMarketLayer : public kit::PopScreen<BlackMarketLayer>, public DialogOwner {
public:
    static constexpr kit::Files kFiles{.layout = "blackmarket/heishi_1.json", .cacheKey = "blackmarket",
                                       .sheet = "pop/heishi"};
    static inline const std::vector<std::string> kWidgets = {
        "cd_lbl",   "silver_lbl", "gold_lbl",     "rune1_lbl",    "rune2_lbl",     "rune3_lbl",  "refresh_btn",
        "close",    "item_1",     "item_2",       "item_3",       "pic_1",         "pic_2",      "pic_3",
        "name_1",   "name_2",     "name_3",       "discount_1",   "discount_2",    "discount_3", "price_1",
        "price_2",  "price_3",    "price_icon_1", "price_icon_2", "price_icon_3",  "old_price_1", "old_price_2",
        "old_price_3", "old_icon_1", "old_icon_2", "old_icon_3",  "lock_1",        "lock_2",     "lock_3",
        "buy_1",    "buy_2",      "buy_3"};
    const char* typeName() const override { return "BlackMarketLayer"; }

    void onEnter() override;
    void onExit() override;
    const json& data() const { return *data_; }

private:
    friend class kit::Screen<BlackMarketLayer>;
    void init();
    void tick();
    void drawBalances();
    void drawOffers();
    void drawRefresh(const json& times, const json& price);
    json& offer(int slot);
    bool onTouchBegan(engine::Touch&) { return true; }
    void onTouchMoved(engine::Touch&) {}
    void onTouchEnded(engine::Touch& touch);
    void lock(int slot);
    void askBuy(int slot);
    void buy(int slot, const json& id);
    void bought(int slot, const json& reply);
    void showBought(const json& reply);
    void askRefresh();
    void refresh();
    void refreshed(const json& reply);

    std::shared_ptr<json> data_;
    long long cd_ = 0;
    engine::TouchListenerPtr lockListener_;
};
