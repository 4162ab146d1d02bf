/*
 * Turns the replies of overseas trade into what the screens show, without touching a widget or
 * keeping state. A seat counts as held when its member id is not 0, and ids are compared through
 * sameId; the label, ownership and seat-button rules build on these two tests. For the log,
 * seatRoles first settles whose name and silver an entry is about, and logLine then picks the icon
 * and the wording.
 */
#include "ui/oversea/OverSeaRules.h"

#include <array>
#include <cstdio>

#include "commonData/StringTable.h"
#include "tool/ChatLine.h"
#include "tool/CommonTool.h"

namespace oversea {

StateLook stateLook(long long state) {
    switch (state) {
        case 0: return {true, false, false};
        case 1:
        case 2: return {false, true, false};
        case 3: return {false, false, true};
        default: return {false, false, false};
    }
}

std::string clockText(long long seconds) {
    if (seconds < 0) seconds = 0;
    char text[8];
    // The remainders keep both parts below 60, so five characters and the end mark fit the buffer.
    // 3725 seconds are 62 minutes and 5 seconds, shown as 02:05.
    std::snprintf(text, sizeof text, "%02lld:%02lld", (seconds / 60) % 60, seconds % 60);
    return text;
}

std::optional<engine::Vec2> seaPoint(long long site) {
    static constexpr std::array<engine::Vec2, 8> kPoints = {{
        {290, 450}, {170, 370}, {290, 310}, {460, 450}, {460, 320}, {630, 450}, {730, 300}, {800, 450}}};
    // Checked before the cast below, where a site of 0 would wrap round to a huge index.
    if (site < 1 || site > 8) return std::nullopt;
    return kPoints[static_cast<size_t>(site - 1)];
}

namespace {

bool seatHeld(const json& v) { return jsonToNum(v) != 0; }

std::string cut6(const std::string& name) { return name.substr(0, chat::utf8Cut(name, 6)); }

}  // namespace

bool twoSeats(const json& ship) { return seatHeld(jsonGet(ship, "member1")) && seatHeld(jsonGet(ship, "member2")); }

// Goes by the goods and not by the member id, unlike twoSeats, since the result chooses which
// goods picture is drawn.
int drawnSeat(const json& ship) { return jsonNum(ship, "member1_commodity") != 0 ? 1 : 2; }

// "Alexander" and "Bo" give "Alexan--Bo". With one seat held, the first name that is not empty is
// used, seat 1 before seat 2.
std::string shipLabel(const json& ship) {
    if (twoSeats(ship)) return cut6(jsonStr(ship, "member1_name")) + "--" + cut6(jsonStr(ship, "member2_name"));
    const std::string first = jsonStr(ship, "member1_name");
    return first.empty() ? jsonStr(ship, "member2_name") : first;
}

std::string shipPicture(const json& goods) { return "overseastradepop_ship" + jsonToStr(goods) + ".png"; }

bool sameId(const json& a, const json& b) {
    const bool readable = (a.is_number() || a.is_string()) && (b.is_number() || b.is_string());
    // The fallbacks differ on purpose: two texts that are no numbers become -1 and -2 and so do
    // not match each other.
    return readable && jsonToNum(a, -1) == jsonToNum(b, -2);
}

bool ownShip(const json& ship, const json& uid) {
    if (twoSeats(ship)) return sameId(jsonGet(ship, "member1"), uid) || sameId(jsonGet(ship, "member2"), uid);
    const char* seat = seatHeld(jsonGet(ship, "member1")) ? "member1" : "member2";
    return sameId(jsonGet(ship, seat), uid);
}

bool seatTaken(const json& ship, int k) { return seatHeld(jsonGet(ship, k == 1 ? "member1" : "member2")); }

// The slots are looked up by number as text, "1" for slot 1, so a list that came as an array gives
// null for each slot. The result refers into `page`, which must outlive it.
const json& slotShip(const json& page, int slot) {
    const json& list = jsonGet(page, "list");
    return list.is_object() ? jsonGet(list, std::to_string(slot)) : jsonNull();
}

// Tells whether seat k offers joining, leaving or sailing alone. For a player of team 7, ship 7
// with only seat 1 taken gives Leave on seat 1 and SailAlone on seat 2; a free seat of another
// ship, or of an empty slot, is JoinDimmed. With team 0 a free seat is Join.
Seat seatButton(const json& ship, int k, const json& teamid) {
    const bool listed = ship.is_object();
    const bool taken = listed && seatTaken(ship, k);
    // A listed ship with both seats taken is about to sail: nothing of it can be joined or left.
    if (listed && seatTaken(ship, 1) && seatTaken(ship, 2)) return Seat::Hidden;
    if (jsonToNum(teamid) == 0) return taken ? Seat::Hidden : Seat::Join;
    const bool own = listed && sameId(jsonGet(ship, "id"), teamid);
    if (own) return taken ? Seat::Leave : Seat::SailAlone;
    return taken ? Seat::Hidden : Seat::JoinDimmed;
}

json joinId(const json& ship, int k) {
    if (ship.is_object() && !seatTaken(ship, k)) return jsonGet(ship, "id");
    return 0;
}

bool oneSeatEntry(const json& entry) {
    return jsonNum(entry, "member1") == 0 || jsonNum(entry, "member2") == 0;
}

Roles seatRoles(const json& entry, const json& uid) {
    if (sameId(jsonGet(entry, "member1"), uid)) return {1, 2};
    if (sameId(jsonGet(entry, "member2"), uid)) return {2, 1};
    // The player is in neither seat here, as in an entry about robbing others. If seat 1 is empty,
    // the name has to come from seat 2; otherwise seat 1 names the ship.
    if (jsonNum(entry, "member1") == 0) return {1, 2};
    return {1, 1};
}

LogLine logLine(const json& entry, const json& uid) {
    static const std::string kReport = "worldarena_report.png";
    const Roles r = seatRoles(entry, uid);
    const bool one = oneSeatEntry(entry);
    const std::string other = jsonStr(entry, r.other == 1 ? "member1_name" : "member2_name");
    // The share of the player's own seat, used when a voyage ends or is robbed; `got` below is the
    // entry's total, used when the player was the robber.
    const std::string silver = CommonTool::NumToTenThousand(jsonNum(entry, r.own == 1 ? "member1_get" : "member2_get"));
    const std::string got = CommonTool::NumToTenThousand(jsonNum(entry, "get"));
    const std::string first = jsonStr(entry, "member1_name"), second = jsonStr(entry, "member2_name");
    const std::string robber = jsonStr(entry, "attack_nickname");
    auto words = [](const char* key, std::initializer_list<std::string> args) {
        return StringTable::fill(STRING.text(key), args);
    };
    std::string icon = kReport, kind;
    switch (jsonInt(entry, "type")) {
        case 1:
            icon = "overseastradepop_icon1.png";
            kind = STRING.text("trade_start");
            break;
        case 2:
            icon = "overseastradepop_icon1.png";
            kind = words("you2_trade_start", {other});
            break;
        case 3: kind = one ? words("you_rob1", {other, got}) : words("you_rob2", {first, second, got}); break;
        case 4: kind = one ? words("you_rob1_fail", {other}) : words("you_rob2_fail", {first, second}); break;
        case 5:
            kind = one ? words("you1_defense_success", {robber}) : words("you2_defense_success", {robber, other});
            break;
        case 6:
            kind = one ? words("you1_defense_fail", {robber, silver}) : words("you2_defense_fail", {robber, other, silver});
            break;
        case 7:
            icon = "worshippop_type2.png";
            kind = one ? words("you1_trade_finish", {silver}) : words("you2_trade_finish", {other, silver});
            break;
        // An unknown type still gives a line, with the date alone and no trailing blank.
        default: return {kReport, jsonStr(entry, "dateline")};
    }
    return {icon, jsonStr(entry, "dateline") + " " + kind};
}

}  // namespace oversea
