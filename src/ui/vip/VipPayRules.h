// The top-up screen's decisions over the product list and the prepay reply: what a product button
// shows, which edition pays through a prepay order and with which request, and the ten texts the
// native payment call is given.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "tool/JsonRead.h"

namespace vippay {

// The currency's sign; an unknown code shows "$".
std::string currencySign(const std::string& currency);
// The sign, two blanks and the price as it came.
std::string priceLabel(const json& product);

// What `first` asks of the screen: the notice, and the bonus badge on each button.
struct BonusForm {
    bool notice;
    bool badges;
};
// 1: notice and badges; 0 (or no `first`): neither; any other value: badges alone.
BonusForm bonusForm(const json& productList);

// The price rounded up to a whole number, as decimal text ("6.5" gives "7", "30" and "6.00" give
// "30" and "6"); empty when it is no decimal number.
std::string roundUpPrice(const json& price);

// The session values the payment passes on.
struct PaySession {
    int channel = 0;
    std::string serverId;
    std::string uid;
    std::string token;
    std::string nickname;
    std::string level;
};

// The prepay request of an edition that pays through an order: its controller and the body fields
// the screen sets. None for an edition that hands the product to the SDK at once.
struct Prepay {
    std::string controller;
    json body;
};
std::optional<Prepay> prepayFor(const PaySession& s, const json& product);

// The order a prepay reply gives: only a success carrying `info` with an `orderid` pays.
bool isOrder(const json& reply);

using TopUpTexts = std::array<std::string, 10>;
// The ten texts of a prepay edition from the order's `info`.
TopUpTexts prepayTexts(const PaySession& s, const json& info);
// The ten texts of the direct path; none when the price is unreadable.
std::optional<TopUpTexts> directTexts(const PaySession& s, const json& product);
// {"uid":"…","token":"…"}, escaped, without blanks.
std::string uidTokenText(const std::string& uid, const std::string& token);

}  // namespace vippay
