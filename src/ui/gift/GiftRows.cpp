/*
 * Turns gift records into table rows and keeps the list's scroll position across reloads.
 * buildTable makes the table and calls the screen's fill function for each cell; that function can
 * use drawRow, which asks a slotOf function for each slot's look and draws the slots, plus signs
 * and claim button. Scrolling is counted as an offset from the top of the list, and offset and
 * setOffset convert between that and the container's own position. After a claim, redrawAfterClaim
 * reloads at the kept offset and may then move on one row.
 */
#include "ui/gift/GiftRows.h"

#include <algorithm>

#include "commonData/EffectsInfo.h"
#include "commonData/StringTable.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"

using engine::ui::findWidget;

namespace gift {

// Here 2 means claimed, while in byType it is 3 and a 2 falls to NotYet, so the two readers cannot
// be swapped.
RowState byStatus(const json& status) {
    switch (jsonToInt(status, 0)) {
        case 1: return RowState::Claimable;
        case 2: return RowState::Claimed;
        default: return RowState::NotYet;
    }
}

RowState byType(const json& type) {
    switch (jsonToInt(type, 0)) {
        case 1: return RowState::Claimable;
        case 3: return RowState::Claimed;
        default: return RowState::NotYet;
    }
}

ClaimLook claimLook(RowState state) {
    switch (state) {
        case RowState::Claimable: return {"complete", true};
        case RowState::Claimed: return {"already_complete", false};
        case RowState::NotYet: break;
    }
    // Reached for NotYet, and for a value outside the enumeration.
    return {"no_complete", false};
}

// The reference leads into `data`, so it must not be used after that record is overwritten. An
// index past the end gives the null record.
const json& rowAt(const json& data, size_t index) {
    const auto rows = jsonList(data, "list");
    return index < rows.size() ? rows[index].get() : jsonNull();
}

long long slotKind(const json& row, int slot) { return jsonInt(row, "gettype" + std::to_string(slot)); }

std::string slotValue(const json& row, int slot) { return jsonStr(row, "getvalue" + std::to_string(slot)); }

const json& slotRecord(const json& row, const char* field, int slot) {
    return jsonGet(jsonGet(row, field), std::to_string(slot));
}

// The slot's value names the picture, so 1203 gives "1203.png"; the quality comes from the slot's
// own record and picks the glow in drawSlot.
SlotLook equipmentSlot(const json& row, int slot, const char* field) {
    return {slotValue(row, slot) + ".png", "x1", jsonGet(slotRecord(row, field, slot), "quality"), true};
}

// These kind numbers differ from those of FirstPayLayer::slotLook: equipment is 4 here and 3
// there. An unknown kind gives an empty look, which hides the slot.
SlotLook sharedSlot(const json& row, int slot, const char* equipField) {
    const std::string amount = "x" + slotValue(row, slot);
    switch (slotKind(row, slot)) {
        case 1: return {"silver.png", amount};
        case 2: return {"diamond.png", amount};
        case 3: return {"practicepop_ft.png", amount};
        case 4: return equipmentSlot(row, slot, equipField);
        case 5: return {"act.png", amount};
        default: return {};
    }
}

namespace {

// Adds a glow without removing an earlier one, so it expects a newly built row, as buildTable's
// cells provide.
void drawSlot(engine::Node& row, int slot, const SlotLook& look) {
    const std::string n = std::to_string(slot);
    engine::Node* box = findWidget(&row, "box_" + n);
    kit::show(box, !look.picture.empty());
    if (look.picture.empty()) return;
    if (auto* pic = engine::ui::findWidgetAs<engine::ui::Button>(&row, "reward_" + n)) {
        pic->loadTextureNormal(look.picture, engine::ui::TextureResType::Plist);
        // The glow sits over the picture, fitted to the slot.
        auto glow = EffectsInfo::equipEffects(look.quality);
        if (glow->getContentSize().width > 0) {
            glow->setName("glow_" + n);
            const engine::Size want = pic->getContentSize();
            const engine::Size have = glow->getContentSize();
            // The smaller ratio keeps the whole glow inside the slot: an 80 by 80 slot and a 100
            // by 160 glow give min(0.8, 0.5) = 0.5.
            if (have.width > 0 && have.height > 0)
                glow->setScale(std::min(want.width / have.width, want.height / have.height));
            glow->setPosition({want.width / 2, want.height / 2});
            pic->addChild(glow, 1);
        }
    }
    kit::show(findWidget(&row, "plate_" + n), look.plate);
    kit::setText(findWidget(&row, "amount_" + n), look.label);
}

}  // namespace

void drawRow(engine::Node& row, const json& record, const std::string& caption, RowState state, const SlotOf& slotOf) {
    const ClaimLook look = claimLook(state);
    drawRow(row, record, caption, state == RowState::Claimable, STRING.text(look.label), look.enabled, slotOf);
}

void drawRow(engine::Node& row, const json& record, const std::string& caption, bool highlighted,
             const std::string& claimText, bool claimLive, const SlotOf& slotOf) {
    kit::setFrame(findWidget(&row, "row_bg"), highlighted ? "lingqudichen.png" : "jiangpinlan.png");
    kit::setText(findWidget(&row, "caption"), caption);
    bool filled[kSlots + 1] = {};
    for (int k = 1; k <= kSlots; ++k) {
        const SlotLook look = slotKind(record, k) == 0 ? SlotLook{} : slotOf(record, k);
        filled[k] = !look.picture.empty();
        drawSlot(row, k, look);
    }
    // plus_k stands between slots k and k + 1 and depends on the latter: with only slots 1 and 2
    // filled, plus_1 shows and plus_2 does not.
    for (int k = 1; k < kSlots; ++k) kit::show(findWidget(&row, "plus_" + std::to_string(k)), filled[k + 1]);
    if (auto* claim = engine::ui::findWidgetAs<engine::ui::Button>(&row, "claim_btn")) {
        claim->setTitleText(claimText);
        claim->setEnabled(claimLive);
        claim->setBright(claimLive);
        claim->setTouchEnabled(claimLive);
    }
}

// The panel owns the table and the caller gets a plain pointer, which ends with the table. The old
// table is removed here, so the caller has to replace its pointer with the result.
engine::ui::TableView* buildTable(engine::Node* panel, engine::ui::TableView* old, const std::string& screen,
                                  std::weak_ptr<engine::Node> owner, std::shared_ptr<const json> data, Fill fill) {
    if (!panel) return nullptr;
    if (old) old->removeFromParent();
    engine::ui::TableViewDataSource source;
    // The owner is held weakly, and once it is gone the list counts as empty. The record is
    // shared, so overwriting it in place and reloading shows the new rows.
    source.numberOfCellsInTableView = [owner, data](engine::ui::TableView*) -> size_t {
        return owner.lock() && data ? jsonListSize(jsonGet(*data, "list")) : 0;
    };
    source.tableCellSizeForIndex = [](engine::ui::TableView*, size_t) { return engine::Size{kRowWidth, kRowHeight}; };
    source.tableCellAtIndex = [owner, screen, fill](engine::ui::TableView* table, size_t index) {
        engine::ui::TableViewCellPtr cell = table->dequeueCell();
        if (!cell) cell = engine::ui::TableViewCell::create();
        // A reused row keeps nothing of the record it showed before.
        cell->removeAllChildren();
        if (!owner.lock()) return cell;
        auto row = kit::cellRow(screen, kRow, *cell, index);
        fill(row.get(), index);
        return cell;
    };
    auto table = engine::ui::TableView::create(std::move(source), {kRowWidth, kViewHeight});
    table->setName("gift_list");
    table->setDirection(engine::ui::ScrollView::Direction::Vertical);
    table->setBounceEnabled(true);
    engine::ui::TableView* raw = table.get();
    panel->addChild(table);
    raw->reloadData();
    return raw;
}

// The container's y is lowest at the top of the list. With a view of 400 and contents of 1000, top
// is -600, so a y of -450 is an offset of 150.
float offset(const engine::ui::TableView& table) {
    const float top = table.getContentSize().height - table.getInnerContainerSize().height;
    return table.getInnerContainerPosition().y - top;
}

// Does not limit `at`; callers pass a value already held to endOffset.
void setOffset(engine::ui::TableView& table, float at) {
    const float top = table.getContentSize().height - table.getInnerContainerSize().height;
    table.setInnerContainerPosition({0, top + at});
}

// With rows of 100 and a view of 350, say, 5 rows end at 150, while 3 rows fit and give 0.
float endOffset(size_t rows) { return std::max(0.0f, kRowHeight * static_cast<float>(rows) - kViewHeight); }

// With the same sizes, index 1 gives 100, but index 3 gives 150 instead of 300, since the list
// cannot scroll past its end.
float rowAtTop(size_t index, size_t rows) { return std::min(kRowHeight * static_cast<float>(index), endOffset(rows)); }

long firstClaimable(const std::vector<RowState>& states) {
    const auto it = std::find(states.begin(), states.end(), RowState::Claimable);
    return it == states.end() ? -1 : static_cast<long>(it - states.begin());
}

void reloadKeeping(engine::ui::TableView& table) {
    // Read before the reload rebuilds the list; the limit below uses the new row count, as the
    // list may have become shorter.
    const float kept = offset(table);
    table.reloadData();
    setOffset(table, std::min(kept, endOffset(table.numberOfCells())));
}

void scrollOneRow(engine::ui::TableView& table) {
    const float end = endOffset(table.numberOfCells());
    // A list that fits has nowhere to scroll, and its end of 0 would be a divisor below.
    if (end <= 0) return;
    const float to = std::min(offset(table) + kRowHeight, end);
    // The target is a share of the full scroll: from 0, with rows of 100 and an end of 150, it is
    // 66.7 percent, and the next step stops at 100.
    table.scrollToPercentVertical(to / end * 100, kMoveTime);
}

void redrawAfterClaim(engine::ui::TableView* table, bool further) {
    if (!table) return;
    reloadKeeping(*table);
    if (further) scrollOneRow(*table);
}

void openAtFirstClaimable(engine::ui::TableView& table, const json& list, size_t rows) {
    std::vector<RowState> states;
    for (const json& r : jsonList(list)) states.push_back(byType(jsonGet(r, "type")));
    const long first = firstClaimable(states);
    // Both -1, nothing claimable, and 0, already the first row, leave the list where it is.
    if (first > 0) setOffset(table, rowAtTop(static_cast<size_t>(first), rows));
}

void showDrops(const std::vector<DropHintEntry>& drops) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return;
    auto layer = DropHintLayer::create(drops);
    layer->setName("DropHintLayer");
    scene->addChild(layer, kDropZ);
}

}  // namespace gift
