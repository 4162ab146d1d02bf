/*
 * Turns product and order records into the texts the payment call takes. prepayFor decides the
 * route: with a request, the reply must pass isOrder before prepayTexts reads it; without one,
 * directTexts builds the texts from the product alone. The functions keep no state, and the
 * position of each text in the array is the contract with the caller, which passes them on by
 * index.
 */
#include "ui/vip/VipPayRules.h"

#include <cctype>

#include "base/Refusal.h"

namespace vippay {

namespace {

const char* const kGoods = "钻石";

}  // namespace

std::string currencySign(const std::string& currency) {
    if (currency == "CNY") return "￥";
    if (currency == "TWD") return "NT$";
    return "$";
}

std::string priceLabel(const json& product) {
    return currencySign(jsonStr(product, "currency")) + "  " + jsonStr(product, "price");
}

// A `first` that cannot be read as a number becomes -1 and so falls under "any other value":
// badges without the notice.
BonusForm bonusForm(const json& productList) {
    const json& first = jsonGet(productList, "first");
    if (first.is_null()) return {false, false};
    const double f = jsonToNum(first, -1);
    if (f == 0) return {false, false};
    return {f == 1, true};
}

// Works on digits alone, so length cannot overflow. ".5" gives "1" and "007" gives "7", while
// "-5", "1e3", "1.2.3" and "." give an empty text.
std::string roundUpPrice(const json& price) {
    // From the decimal text itself, so no binary fraction can round 7.0000001 down or 6.5 up twice.
    std::string text = jsonToStr(price);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.erase(0, 1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    const size_t dot = text.find('.');
    std::string whole = text.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    if (whole.empty() && fraction.empty()) return "";
    for (char c : whole)
        if (!std::isdigit(static_cast<unsigned char>(c))) return "";
    bool up = false;
    for (char c : fraction) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return "";
        up = up || c != '0';
    }
    if (whole.empty()) whole = "0";
    // Adds one by hand, carrying over nines: "199.01" turns 99 into 00 and raises the 1, giving
    // "200". For "9.5" the carry runs off the front, so a 1 is inserted and "10" results.
    if (up) {
        size_t i = whole.size();
        while (i > 0 && whole[i - 1] == '9') whole[--i] = '0';
        if (i == 0)
            whole.insert(whole.begin(), '1');
        else
            ++whole[i - 1];
    }
    const size_t lead = whole.find_first_not_of('0');
    return lead == std::string::npos ? "0" : whole.substr(lead);
}

// The id is passed on as the JSON value it came as, number or text. An edition added here also
// needs its case in prepayTexts, or positions 8 and 9 stay empty.
std::optional<Prepay> prepayFor(const PaySession& s, const json& product) {
    const json& id = jsonGet(product, "id");
    switch (s.channel) {
        case 1003: return Prepay{"paymk", {{"id", id}}};
        case 1006: return Prepay{"payfalvie", {{"channel", 1006}, {"product_id", id}, {"serverid", s.serverId}}};
        case 1001: return Prepay{"paytessik", {{"channel", 1001}, {"product_id", id}, {"serverid", s.serverId}}};
        case 1011:
            return Prepay{"payquibra",
                          {{"channel", 1011}, {"product_id", id}, {"serverid", s.serverId}, {"quibra_uid", s.uid}}};
        default: return std::nullopt;
    }
}

bool isOrder(const json& reply) {
    return kit::statusOk(reply) && jsonGet(reply, "info").is_object() && jsonHas(jsonGet(reply, "info"), "orderid");
}

// Positions 4 to 7 stay empty for every prepay edition; only 8 and 9 depend on the channel.
TopUpTexts prepayTexts(const PaySession& s, const json& info) {
    TopUpTexts t;
    t[0] = jsonStr(info, "orderid");
    t[1] = kGoods;
    t[2] = jsonStr(info, "amount");
    t[3] = "10";
    switch (s.channel) {
        case 1003: t[9] = s.serverId; break;
        case 1006: t[8] = s.serverId; break;
        case 1001:
            t[8] = s.serverId;
            t[9] = s.uid;
            break;
        case 1011: t[9] = jsonStr(info, "submit_time"); break;
        default: break;
    }
    return t;
}

// Joined by hand, so uid comes first whatever order a JSON object would give its keys. Each value
// is dumped on its own for quoting and escaping, and invalid UTF-8 is replaced instead of
// throwing.
std::string uidTokenText(const std::string& uid, const std::string& token) {
    return "{\"uid\":" + json(uid).dump(-1, ' ', false, json::error_handler_t::replace) +
           ",\"token\":" + json(token).dump(-1, ' ', false, json::error_handler_t::replace) + "}";
}

// The price is rounded up here, though the button shows it as it came: "6.5" on the button is
// passed on as "7".
std::optional<TopUpTexts> directTexts(const PaySession& s, const json& product) {
    std::string price = roundUpPrice(jsonGet(product, "price"));
    if (price.empty()) return std::nullopt;
    return TopUpTexts{jsonStr(product, "id"), jsonStr(product, "name"), std::move(price), "1",
                      uidTokenText(s.uid, s.token), s.nickname, s.level, kGoods, "#" + s.serverId, s.token};
}

}  // namespace vippay
