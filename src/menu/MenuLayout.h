// The HUD's menu rules as plain functions over the player record: which slot and tracker each
// gate shows, and the points the packing gives them. The HUD applies them; tests read them.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Types.h"
#include "tool/JsonRead.h"

namespace menu {

// Which visible corner a design point keeps to when the screen adapter fits it.
enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };
// The edge vector of the screen adapter's keepToEdge for a corner.
engine::Vec2 edgeOf(Corner c);

// What the gates read, taken once from the record and the highest stage.
struct MenuState {
    long long level = 0;
    long long stage = 0;  // the highest stage fought
    bool guest = false, newgift = false, levelgift = false, rebate_popo = false;
    long long first_recharge = 0;
    long long dailyStatus = 0;  // daily_task.status
};
MenuState menuStateFrom(const json& record, long long maxGk);

// Slots 5 to 12 and 21 to 27 by their gates; the map column (1 to 4) goes by map kind instead.
bool slotShown(int slot, const MenuState& s);

struct Placed {
    int id;  // a slot number, or a tracker index for the left column
    engine::Vec2 at;
    bool operator==(const Placed&) const = default;
};

inline const std::vector<engine::Vec2> kUpPoints = {{289, 651}, {385, 651}, {481, 651}, {585, 651}, {689, 651}};
inline const std::vector<engine::Vec2> kDownPoints = {{995, 49}, {910, 49}, {825, 49}, {740, 49}, {655, 49},
                                                      {570, 49}, {485, 49}, {400, 49}, {315, 49}, {953, 150}};
inline const std::vector<engine::Vec2> kRightDownPoints = {{1083, 134}, {1083, 219}, {1083, 304}};
inline const std::vector<engine::Vec2> kLeftPoints = {{98, 615}, {102, 548}, {102, 482}, {102, 411}, {102, 340}};
inline constexpr Corner kUpCorner = Corner::TopLeft, kDownCorner = Corner::BottomRight,
                        kRightDownCorner = Corner::BottomRight, kLeftCorner = Corner::TopLeft;

inline const std::vector<int> kUpSlots = {21, 22, 23, 24, 25};
inline const std::vector<int> kDownSlots = {5, 6, 7, 8, 9, 10, 11, 12, 26, 27};

// The shown slots of each row on their design points, in packing order.
std::vector<Placed> packUp(const MenuState& s);
std::vector<Placed> packDown(const MenuState& s);

// Left column trackers, by index into kTrackers.
struct Tracker {
    const char* name;  // the box's widget
    const char* key;   // the router key a tap opens
};
inline const Tracker kTrackers[] = {{"ZX", "fu_55"}, {"RC", "fu_57"}, {"ZS", "fu_59"}, {"XL", "fu_61"}, {"YXB", "fu_64"}};
bool trackerShown(int index, const MenuState& s);
std::vector<Placed> packLeft(const MenuState& s);

// The map column for a map kind; nothing for a kind outside 0 to 4 (the column stays as it is).
std::optional<std::vector<Placed>> mapColumn(int kind);

// The eight rows of the nation panel for a nation level.
struct NationRow {
    bool header = false;
    std::string picture;   // header picture, or the mark's picture (empty: a text mark)
    std::string textKey;   // the mark's text key when it is a text
    std::string routerKey; // what a tap opens; empty: the row takes no tap
};
std::vector<NationRow> nationRows(long long nationLevel);

// Today's date as the role's creation day is stored: year_month_day without leading zeros.
std::string dayText(long long unixSeconds);

}  // namespace menu
