// The soul bag's arithmetic: slot numbers over pages, slot states, page buttons, landing slots.
#include <gtest/gtest.h>

#include "ui/soul/SoulRules.h"

namespace {

namespace sr = soulRules;

// Twelve slots make a page, so the first argument is added to twelve for each page before it: slot
// 12 of page 2 is 24, slot 1 of page 3 is 25.
TEST(SoulRules, BagSlotsCountOverAllPages) {
    EXPECT_EQ(sr::bagSlot(1, 1), 1);
    EXPECT_EQ(sr::bagSlot(12, 2), 24);
    EXPECT_EQ(sr::bagSlot(1, 3), 25);
    struct Case {
        long long slot, all;
        bool entry;
        sr::Slot state;
    };
    // The boundary is the second number: slot 18 of 18 is open, slot 19 is locked, and an entry in
    // it does not lift the lock.
    for (const Case& c : {Case{5, 18, true, sr::Slot::Filled}, Case{18, 18, false, sr::Slot::Open},
                          Case{19, 18, false, sr::Slot::Locked}, Case{19, 18, true, sr::Slot::Locked}})
        EXPECT_EQ(sr::slotState(c.slot, c.all, c.entry), c.state) << c.slot;
}

TEST(SoulRules, PageButtonsAndLandingSlots) {
    struct Case {
        long long page, pages;
        sr::PageButtons buttons;
    };
    // The second flag is still true on the last page and drops at page 3 of 2; page 1 of 0 keeps
    // it.
    for (const Case& c : {Case{1, 2, {false, true}}, Case{2, 2, {true, true}}, Case{3, 2, {true, false}},
                          Case{1, 0, {false, true}}})
        EXPECT_EQ(sr::pageButtons(c.page, c.pages), c.buttons) << c.page << "/" << c.pages;
    struct Landing {
        long long souluse;
        int slot;
    };
    // There is no wrap by twelve: 11 lands on 12, while both 12 and 30 land on 1.
    for (const Landing& l : {Landing{0, 1}, Landing{3, 4}, Landing{11, 12}, Landing{12, 1}, Landing{30, 1}})
        EXPECT_EQ(sr::landingSlot(l.souluse), l.slot) << l.souluse;
}

}  // namespace
