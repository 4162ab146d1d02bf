// The gift screens' rows: a table of 135-point rows filling from the top, three in view, each row
// a caption, up to four reward slots joined by plus signs and a claim button; the screen gives
// its own kind table and its own mapping of a row's state. A reused row is emptied and drawn
// again from its own record.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "dialog/DropHintLayer.h"
#include "tool/JsonRead.h"

namespace engine::ui {
class TableView;
class TableViewCell;
}  // namespace engine::ui

namespace gift {

constexpr float kRowHeight = 135, kRowWidth = 600, kViewHeight = 3 * kRowHeight;
constexpr float kMoveTime = 0.2f;
constexpr int kSlots = 4;
constexpr int kDropZ = 20;

inline const kit::RowKind kRow = {"gift/gift_row.json",
                                  {"row_bg", "caption", "box_1", "box_2", "box_3", "box_4", "reward_1", "reward_2",
                                   "reward_3", "reward_4", "plate_1", "plate_2", "plate_3", "plate_4", "amount_1",
                                   "amount_2", "amount_3", "amount_4", "plus_1", "plus_2", "plus_3", "claim_btn"},
                                  "gift_row_"};

enum class RowState { Claimable, NotYet, Claimed };
// The first top-up's `status`: 1 claimable, 2 claimed, anything else not earned.
RowState byStatus(const json& status);
// The level and new-server gifts' `type`: 1 claimable, 3 claimed, anything else not yet.
RowState byType(const json& type);

struct ClaimLook {
    const char* label;  // a text key
    bool enabled;
};
ClaimLook claimLook(RowState state);

// How one slot is drawn: no picture hides it.
struct SlotLook {
    std::string picture;  // a sheet frame
    std::string label;
    json quality = nullptr;  // an equipment's quality: its glow over the picture
    bool plate = false;      // a base plate under the picture
};
using SlotOf = std::function<SlotLook(const json& row, int slot)>;
// An equipment slot: its picture by `getvalue`, the glow of its record under `field`, a plate.
SlotLook equipmentSlot(const json& row, int slot, const char* field);
// Kinds 1 to 5 as the level and new-server gifts share them: silver, diamonds, leap cards, an
// equipment (its record under `equipField`), stamina; nothing for any other kind.
SlotLook sharedSlot(const json& row, int slot, const char* equipField);

// Row `index` (from 0) of a reply's `list`; null past its end.
const json& rowAt(const json& data, size_t index);
// The kind code and amount of slot N of a row (`gettype`N, `getvalue`N).
long long slotKind(const json& row, int slot);
std::string slotValue(const json& row, int slot);
// The record of slot N in a row's object keyed "1" to "4" (`equip`, `information`, `soul`, `hero`).
const json& slotRecord(const json& row, const char* field, int slot);

// Draws a record on a row of kRow: background, caption, slots, plus signs, claim button.
void drawRow(engine::Node& row, const json& record, const std::string& caption, RowState state, const SlotOf& slotOf);
// The same for a screen whose button says its own text (the sign-in's day labels).
void drawRow(engine::Node& row, const json& record, const std::string& caption, bool highlighted,
             const std::string& claimText, bool claimLive, const SlotOf& slotOf);

// The table of `data`'s `list` inside `panel`, in place of `old`, asking `fill` only while
// `owner` lives; `fill` gets the cell already emptied and a fresh row on it (null when the row
// layout does not load). Null without a panel.
using Fill = std::function<void(engine::ui::Widget* row, size_t index)>;
engine::ui::TableView* buildTable(engine::Node* panel, engine::ui::TableView* old, const std::string& screen,
                                  std::weak_ptr<engine::Node> owner, std::shared_ptr<const json> data, Fill fill);

// Offsets below the table's top, in points.
float offset(const engine::ui::TableView& table);
void setOffset(engine::ui::TableView& table, float offset);
// The furthest a list of `rows` scrolls.
float endOffset(size_t rows);
// Row `index` (from 0) at the top of the view, held at the end.
float rowAtTop(size_t index, size_t rows);
// The first row whose state is claimable, or -1.
long firstClaimable(const std::vector<RowState>& states);
// Reloads the table from its source and puts it back where it was.
void reloadKeeping(engine::ui::TableView& table);
// One row further over 0.2 s, held at the end.
void scrollOneRow(engine::ui::TableView& table);
// After a claim: redrawn where it was, then one row further when `further`.
void redrawAfterClaim(engine::ui::TableView* table, bool further);
// The first row of `list` whose `type` is claimable at the top, the position computed for a list
// of `rows`; the start when none is.
void openAtFirstClaimable(engine::ui::TableView& table, const json& list, size_t rows);

// The drop list on the running scene at z 20.
void showDrops(const std::vector<DropHintEntry>& drops);

}  // namespace gift
