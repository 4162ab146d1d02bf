// The gift row piece: which slots and plus signs show, the claim button by each screen's state
// mapping, and a row the table reuses while scrolling drawn again from its own record.
#include "gift/GiftFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/gift/FirstPayLayer.h"
#include "ui/gift/GiftRows.h"

namespace {

// Draws gift rows from hand-made records, first as single rows loaded outside any list, then
// inside a real table that scrolls. The single-row tests pass the record, a row state and a
// slot-look function to the drawing call and read the widgets back. The scrolling test goes
// through the first top-up screen instead, because reused cells only occur there. The record
// builder gives slot k the amount 10 times k, so an amount drawn in the wrong slot is noticed.
json slots(std::initializer_list<int> kinds) {
    json row = {{"name", "r"}, {"status", 1}};
    int k = 0;
    for (int kind : kinds) {
        ++k;
        row["gettype" + std::to_string(k)] = kind;
        row["getvalue" + std::to_string(k)] = 10 * k;
    }
    // Slots not named get kind 0 and no amount. With two kinds given, k leaves the first loop at
    // 2, so this one starts at 3 and fills slots 3 and 4.
    for (++k; k <= 4; ++k) row["gettype" + std::to_string(k)] = 0;
    return row;
}

// Gives any kind the same icon and "x" with the amount, so these tests depend on which slots are
// drawn and not on how a kind looks.
gift::SlotLook plainSlot(const json& row, int slot) { return {"silver.png", "x" + gift::slotValue(row, slot)}; }

struct Filled {
    const char* name;
    json row;
    std::vector<bool> boxes;  // slots 1 to 4
    std::vector<bool> plus;   // after slots 1 to 3
};

class GiftRowSlots : public GiftFixture, public ::testing::WithParamInterface<Filled> {};

// Plus sign k stands between slots k and k + 1 and follows the later one. With kinds 1, 0, 5 the
// first plus is hidden because slot 2 is empty, and the second shows because slot 3 is filled,
// even though nothing stands directly before it.
TEST_P(GiftRowSlots, KindZeroHiddenPlusBeforeEachFilledSlot) {
    const Filled& c = GetParam();
    auto row = kit::loadRow("GiftRowTest", gift::kRow, 1);
    ASSERT_NE(row, nullptr);
    gift::drawRow(*row, c.row, "caption", gift::RowState::Claimable, plainSlot);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(engine::ui::findWidget(row.get(), "box_" + std::to_string(k))->isVisible(), c.boxes[k - 1]) << k;
        auto* amount = dynamic_cast<engine::ui::Text*>(engine::ui::findWidget(row.get(), "amount_" + std::to_string(k)));
        ASSERT_NE(amount, nullptr);
        // A hidden slot's text is left unchecked, as it may hold anything.
        if (c.boxes[k - 1]) EXPECT_EQ(amount->getString(), "x" + std::to_string(10 * k));
    }
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(engine::ui::findWidget(row.get(), "plus_" + std::to_string(k))->isVisible(), c.plus[k - 1]) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Slots, GiftRowSlots,
    ::testing::Values(Filled{"Four", slots({1, 2, 3, 4}), {1, 1, 1, 1}, {1, 1, 1}},
                      Filled{"Three", slots({1, 2, 3}), {1, 1, 1, 0}, {1, 1, 0}},
                      Filled{"Two", slots({1, 2}), {1, 1, 0, 0}, {1, 0, 0}},
                      Filled{"None", slots({}), {0, 0, 0, 0}, {0, 0, 0}},
                      Filled{"GapAfterTheFirst", slots({1, 0, 5}), {1, 0, 1, 0}, {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The mapping is a function pointer, so one test covers both ways of reading a state. The value is
// JSON because a state may come as a number or as text, such as 1 or "2".
struct State {
    const char* name;
    gift::RowState (*map)(const json&);
    json value;
    const char* label;
    bool live;
    const char* background;
};

class GiftRowButton : public GiftFixture, public ::testing::WithParamInterface<State> {};

TEST_P(GiftRowButton, LabelStateAndBackground) {
    const State& c = GetParam();
    auto row = kit::loadRow("GiftRowTest", gift::kRow, 1);
    ASSERT_NE(row, nullptr);
    gift::drawRow(*row, slots({1}), "caption", c.map(c.value), plainSlot);
    auto* b = dynamic_cast<engine::ui::Button*>(engine::ui::findWidget(row.get(), "claim_btn"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getTitleText(), STRING.text(c.label));
    // A live button needs all three flags on. For the other cases one flag off is enough to pass,
    // so they don't pin down which one the drawing clears.
    EXPECT_EQ(b->isEnabled() && b->isTouchEnabled() && b->isBright(), c.live);
    EXPECT_TRUE(framed(engine::ui::findWidget(row.get(), "row_bg"), c.background));
}

// The first top-up reads `status`, the level and new-server gifts `type`.
INSTANTIATE_TEST_SUITE_P(
    Screens, GiftRowButton,
    ::testing::Values(State{"FirstPayEarned", gift::byStatus, 1, "complete", true, "lingqudichen.png"},
                      State{"FirstPayClaimed", gift::byStatus, "2", "already_complete", false, "jiangpinlan.png"},
                      State{"FirstPayNotEarned", gift::byStatus, 0, "no_complete", false, "jiangpinlan.png"},
                      State{"FirstPayOdd", gift::byStatus, "x", "no_complete", false, "jiangpinlan.png"},
                      State{"TypeClaimable", gift::byType, "1", "complete", true, "lingqudichen.png"},
                      State{"TypeNotYet", gift::byType, 2, "no_complete", false, "jiangpinlan.png"},
                      State{"TypeClaimed", gift::byType, 3, "already_complete", false, "jiangpinlan.png"}),
    [](const auto& info) { return std::string(info.param.name); });

class GiftRowReuse : public GiftFixture {};

// Nine rows are more than the view keeps, so jumping to the end has to redraw cells that showed
// earlier rows.
TEST_F(GiftRowReuse, ARowReusedOnScrollingIsDrawnFromItsOwnRecord) {
    json list = json::array();
    for (int i = 1; i <= 9; ++i) {
        // Odd rows hold four slots, even ones one: a reused row must lose the slots it showed.
        json r = i % 2 ? slots({1, 2, 4, 6}) : slots({2});
        r["name"] = "row " + std::to_string(i);
        // Row 9 alone is claimable, so a button left over from another row shows up at the end of
        // the list.
        r["status"] = i == 9 ? 1 : 0;
        list.push_back(r);
    }
    openWith<FirstPayLayer>("first_recharge", {{"status", 1}, {"list", list}});
    auto* t = table("FirstPayLayer");
    ASSERT_NE(t, nullptr);
    // Counted before the jump, as the measure for reuse; one extra cell is tolerated afterwards.
    const size_t built = t->usedCells().size();
    t->jumpToPercentVertical(100);
    harness->step(1.0f / 60);
    EXPECT_LE(t->usedCells().size(), built + 1) << "cells are reused, not added";
    for (int i = 7; i <= 9; ++i) {
        const std::string r = "FirstPayLayer/gift_row_" + std::to_string(i) + "/";
        ASSERT_NE(node(r + "caption"), nullptr) << i;
        EXPECT_EQ(labelText(r + "caption"), "row " + std::to_string(i));
        // Row 8 has a single slot, so its second box and first plus must be hidden even if its
        // cell last drew a four-slot row. Rows 7 and 9 must show both again.
        EXPECT_EQ(shown(r + "box_2"), i % 2 == 1) << i;
        EXPECT_EQ(shown(r + "plus_1"), i % 2 == 1) << i;
        EXPECT_EQ(title(r + "claim_btn"), STRING.text(i == 9 ? "complete" : "no_complete")) << i;
    }
    EXPECT_EQ(node("FirstPayLayer/gift_row_1"), nullptr) << "a row out of view is not kept";
}

}  // namespace
