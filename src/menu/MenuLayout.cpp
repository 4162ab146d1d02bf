/*
 * Decides which HUD buttons, trackers and nation rows appear and where they go. menuStateFrom
 * first reduces the player record to a small state; slotShown and trackerShown then test that
 * state, and the packing functions give the entries that pass consecutive points. Nothing is
 * remembered between calls, so a changed level or stage takes effect when the state is rebuilt and
 * packed again.
 */
#include "menu/MenuLayout.h"

#include <ctime>

namespace menu {

engine::Vec2 edgeOf(Corner c) {
    switch (c) {
        case Corner::TopLeft: return {-1, 1};
        case Corner::TopRight: return {1, 1};
        case Corner::BottomLeft: return {-1, -1};
        case Corner::BottomRight: return {1, -1};
    }
    // Reached only by a value outside the four corners; it gives no direction.
    return {0, 0};
}

MenuState menuStateFrom(const json& record, long long maxGk) {
    MenuState s;
    s.level = jsonInt(record, "level");
    s.stage = maxGk;
    s.guest = jsonInt(record, "guest") == 1;
    s.newgift = jsonInt(record, "newgift") == 1;
    s.levelgift = jsonInt(record, "levelgift") == 1;
    s.rebate_popo = jsonInt(record, "rebate_popo") == 1;
    s.first_recharge = jsonInt(record, "first_recharge");
    s.dailyStatus = jsonInt(jsonGet(record, "daily_task"), "status");
    return s;
}

// Where a case names both level and stage, both must be reached: slot 8 stays hidden at level 14
// until stage 27. An unlisted slot is hidden, so a new button needs its own case here.
bool slotShown(int slot, const MenuState& s) {
    switch (slot) {
        case 5: return s.stage >= 50;
        case 6: return true;
        case 7: return s.level >= 1 && s.stage >= 2;
        case 8: return s.level >= 14 && s.stage >= 27;
        case 9: return s.level >= 36;
        case 10: return s.level >= 51;
        case 11: return true;
        case 12: return s.level >= 29;
        case 21: return s.guest && s.stage >= 36;
        case 22: return s.newgift && s.stage >= 36;
        case 23: return s.levelgift && s.stage >= 29;
        case 24: return (s.first_recharge == 1 || s.first_recharge == 2) && s.stage >= 6;
        case 25: return s.stage >= 6;
        case 26: return s.level >= 91;
        case 27: return s.level >= 199;
        default: return false;
    }
}

namespace {
std::vector<Placed> pack(const std::vector<int>& slots, const std::vector<engine::Vec2>& points, const MenuState& s) {
    std::vector<Placed> out;
    // The next point is picked by how many slots are already placed, so a hidden slot leaves no
    // gap and later ones move up. Once the points run out, remaining slots are dropped, which
    // makes the order of the slot list their priority.
    for (int slot : slots)
        if (slotShown(slot, s) && out.size() < points.size()) out.push_back({slot, points[out.size()]});
    return out;
}
}  // namespace

std::vector<Placed> packUp(const MenuState& s) { return pack(kUpSlots, kUpPoints, s); }
std::vector<Placed> packDown(const MenuState& s) { return pack(kDownSlots, kDownPoints, s); }

bool trackerShown(int index, const MenuState& s) {
    switch (index) {
        case 0: return true;
        case 1: return s.dailyStatus != 0;
        case 2: return s.level >= 24;
        case 3: return s.stage >= 12;
        case 4: return s.stage >= 24;
        default: return false;
    }
}

std::vector<Placed> packLeft(const MenuState& s) {
    std::vector<Placed> out;
    // There is no size check as in pack, so kLeftPoints must hold a point for each of the five
    // trackers.
    for (int i = 0; i < 5; ++i)
        if (trackerShown(i, s)) out.push_back({i, kLeftPoints[out.size()]});
    return out;
}

// An unknown kind returns nullopt, which a caller can tell apart from a column of buttons.
std::optional<std::vector<Placed>> mapColumn(int kind) {
    const auto& p = kRightDownPoints;
    switch (kind) {
        case 0: return std::vector<Placed>{{3, {p[0].x, p[0].y + 30}}};
        case 1:
        case 4: return std::vector<Placed>{{2, p[0]}};
        case 2: return std::vector<Placed>{{2, p[0]}, {4, p[1]}};
        case 3: return std::vector<Placed>{{2, p[0]}, {1, p[1]}};
        default: return std::nullopt;
    }
}

// Each entry adds two rows, its picture and then its mark, so the result holds eight and the order
// matters. At level 19 entry 2 has the "_dis" picture and the country_20_open text; at 20 it gets
// the enter picture and the banquet key. Entries 3 and 4 stay closed at any level.
std::vector<NationRow> nationRows(long long level) {
    std::vector<NationRow> rows;
    for (int entry = 1; entry <= 4; ++entry) {
        const bool closed = entry >= 3 || (entry == 2 && level < 20);
        rows.push_back({true, "country_leftside" + std::to_string(entry) + (closed ? "_dis" : "_enable") + ".png", "", ""});
        NationRow mark;
        if (entry >= 3)
            mark.textKey = "coming_soon";
        else if (closed)
            mark.textKey = "country_20_open";
        else {
            mark.picture = "country_leftside_enter.png";
            mark.routerKey = entry == 1 ? "expostulation" : "banquet";
        }
        rows.push_back(mark);
    }
    return rows;
}

std::string dayText(long long unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124, 2 and 5 give "2024_3_5".
    return std::to_string(local.tm_year + 1900) + "_" + std::to_string(local.tm_mon + 1) + "_" +
           std::to_string(local.tm_mday);
}

}  // namespace menu
