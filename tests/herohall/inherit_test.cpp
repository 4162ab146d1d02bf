// The inheritance as the player meets it: opened through the router, heroes dragged into and
// between the slots by touches, modes chosen, the free period counting, and the inheritance
// with its check and its question.
#include "herohall/HallFixture.h"

#include "commonData/StringTable.h"
#include "ui/mainMap/HeroInheritLayer.h"

namespace {

using engine::Vec2;

constexpr const char* H = "HeroInheritLayer/";
// Where the layout puts the list's frames, the slots and the mode boxes.
Vec2 frameAt(int k) { return {150.0f + 115.0f * float((k - 1) % 4), 600.0f - 130.0f * float((k - 1) / 4)}; }
// kOutside lies on neither a slot nor a mode box, so a drop there should change nothing but the
// dragged hero's own slot.
constexpr Vec2 kSlot1{200, 230}, kSlot2{450, 230}, kOutside{330, 420};
// The boxes stand in one column, 95 apart going down: box 3 is at 570 - 190 = 380.
Vec2 boxAt(int k) { return {615, 570.0f - 95.0f * float(k - 1)}; }

// The helpers look nodes up by path at each call instead of keeping pointers, so they go on
// working when the screen rebuilds a slot or a test starts afresh.
class Inherit : public HallFixture {
protected:
    // A given index reply has to be set before the screen is opened, because opening is what asks
    // for it. Without one the world's usual answer is used.
    HeroInheritLayer* open(std::optional<json> index = std::nullopt) {
        if (index) reply("general_inherit", "index", *index);
        ui().openui("fu_50");
        settleAll();
        return screen();
    }
    // Null when the screen is not in the tree, which the closing test relies on.
    HeroInheritLayer* screen() const { return dynamic_cast<HeroInheritLayer*>(node("HeroInheritLayer")); }
    void drag(Vec2 from, Vec2 to) {
        harness->drag(from, to);
        settle();
    }
    // Both slots filled: hero 1 gives, hero 3 receives.
    void fillBoth() {
        drag(frameAt(1), kSlot1);
        drag(frameAt(3), kSlot2);
    }
    // Reads the level label of the hero in slot k, and gives "<empty>" when the slot holds none,
    // so a comparison fails with a readable text.
    std::string slotHero(int k) const {
        engine::Node* n = node(std::string(H) + "slot_" + std::to_string(k) + "/slot_hero/lv");
        return n ? text(std::string(H) + "slot_" + std::to_string(k) + "/slot_hero/lv") : "<empty>";
    }
};

TEST_F(Inherit, OpensWithTheListTheModesAndTheFreePeriodCounting) {
    HeroInheritLayer* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(Global::guide->winStack().empty());
    EXPECT_EQ(text(std::string(H) + "frame_1/list_hero_1/name"), "赵云");
    // The list holds six heroes, so the seventh frame stays without one.
    EXPECT_NE(node(std::string(H) + "frame_6/list_hero_6"), nullptr);
    EXPECT_EQ(node(std::string(H) + "frame_7/list_hero_7"), nullptr);
    EXPECT_EQ(text(std::string(H) + "slot_cap_1"), STRING.text("ID_56"));
    EXPECT_EQ(text(std::string(H) + "mode_exp_2"), STRING.text("ID_64") + "70%");
    EXPECT_EQ(text(std::string(H) + "mode_attr_3"), STRING.text("ID_65") + "60%");
    // With both slots empty there is no pair to preview or inherit and no giver whose experience
    // could be shown.
    EXPECT_FALSE(shown(std::string(H) + "preview_btn"));
    EXPECT_FALSE(shown(std::string(H) + "inherit_btn"));
    EXPECT_FALSE(shown(std::string(H) + "exp_panel"));
    EXPECT_FALSE(shown(std::string(H) + "vip_mark_1"));  // below VIP 7
    EXPECT_EQ(node(std::string(H) + "vip_text_1"), nullptr);
    EXPECT_EQ(text(std::string(H) + "countdown"), STRING.text("ID_58") + "01:01:40");
    // One second of running time must take exactly one second off the countdown.
    harness->run(1.0f);
    EXPECT_EQ(text(std::string(H) + "countdown"), STRING.text("ID_58") + "01:01:39");
    EXPECT_EQ(s->boxID(), 1);
}

TEST_F(Inherit, AtVipSevenEachRowCarriesItsMark) {
    (*gameData.HERO_INFO)["vip"] = "7";
    // The VIP level is set before opening, so the rows are built with it; here it is text, not a
    // number.
    ASSERT_NE(open(), nullptr);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_TRUE(shown(std::string(H) + "vip_mark_" + std::to_string(k)));
        EXPECT_EQ(text(std::string(H) + "vip_text_" + std::to_string(k)), STRING.text("ID_66"));
    }
}

TEST_F(Inherit, DraggingFillsMovesSwapsAndEmptiesTheSlots) {
    struct Drag {
        Vec2 from, to;
    };
    struct Case {
        const char* what;
        std::vector<Drag> drags;
        inheritRules::Slots slots;
        // Only a new giver costs a request. Filling the receiver or taking a hero out sends none.
        size_t asked;             // get_inherit_info sent
        // Heroes at places 1 and 3 have the ids 101 and 103, so the id shows which of them was
        // asked for.
        const char* lastGid;      // its gid, when asked
        int box;
    };
    // In the swap case, hero 1 dropped on slot 1 asks for 101, hero 3 on slot 2 asks for nothing,
    // and dragging slot 1 onto slot 2 gives {3, 1} and asks for 103: two requests, the last for
    // the new giver. The drop on box 3 leaves the slots alone but still chooses mode 3.
    const Case cases[] = {
        {"list to slot 1", {{frameAt(1), kSlot1}}, {1, 0}, 1, "101", 1},
        {"list to slot 2", {{frameAt(3), kSlot2}}, {0, 3}, 0, nullptr, 1},
        {"the slot-2 hero onto slot 1", {{frameAt(3), kSlot2}, {kSlot2, kSlot1}}, {3, 0}, 1, "103", 1},
        {"a list hero onto slot 1 while in slot 2", {{frameAt(3), kSlot2}, {frameAt(3), kSlot1}}, {3, 0}, 1, "103", 1},
        {"a swap asks for the new giver", {{frameAt(1), kSlot1}, {frameAt(3), kSlot2}, {kSlot1, kSlot2}}, {3, 1}, 2, "103", 1},
        {"a slot hero dropped outside", {{frameAt(1), kSlot1}, {kSlot1, kOutside}}, {0, 0}, 1, "101", 1},
        {"a list hero dropped outside", {{frameAt(1), kSlot1}, {frameAt(2), kOutside}}, {1, 0}, 1, "101", 1},
        {"a drop outside onto a shown box", {{frameAt(1), kSlot1}, {frameAt(2), boxAt(3)}}, {1, 0}, 1, "101", 3},
        {"a tap on a box", {{boxAt(2), boxAt(2)}}, {0, 0}, 0, nullptr, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case needs its own fresh world, since the request counts, the slots and the chosen
        // mode would otherwise carry over from the case before.
        fresh();
        HeroInheritLayer* s = open();
        ASSERT_NE(s, nullptr);
        for (const Drag& d : c.drags) drag(d.from, d.to);
        EXPECT_EQ(s->slots().giver, c.slots.giver);
        EXPECT_EQ(s->slots().receiver, c.slots.receiver);
        EXPECT_EQ(count("general_inherit", "get_inherit_info"), c.asked);
        // The cases without a request have no id to compare.
        if (c.lastGid) {
            EXPECT_EQ(sent("general_inherit", "get_inherit_info", "gid"), c.lastGid);
        }
        EXPECT_EQ(s->boxID(), c.box);
        // What the tree shows follows the slots.
        EXPECT_EQ(node(std::string(H) + "slot_1/slot_hero") != nullptr, c.slots.giver != 0);
        EXPECT_EQ(node(std::string(H) + "slot_2/slot_hero") != nullptr, c.slots.receiver != 0);
        EXPECT_EQ(shown(std::string(H) + "slot_cap_1"), c.slots.giver == 0);
        EXPECT_EQ(shown(std::string(H) + "slot_cap_2"), c.slots.receiver == 0);
        // The figure that follows the finger must be gone after a drop of any kind, also one that
        // changes nothing.
        EXPECT_EQ(node(std::string(H) + "drag_hero"), nullptr);
        // The two buttons need a complete pair; one filled slot is not enough.
        const bool both = c.slots.giver && c.slots.receiver;
        EXPECT_EQ(shown(std::string(H) + "preview_btn"), both);
        EXPECT_EQ(shown(std::string(H) + "inherit_btn"), both);
    }
}

TEST_F(Inherit, TheGiversRecordSetsExperienceAndPricesAndZerosWithoutOne) {
    HeroInheritLayer* s = open();
    ASSERT_NE(s, nullptr);
    // Dropping the giver asks for his record, which holds the experience and price of each mode.
    // The panel appears once it has arrived.
    drag(frameAt(1), kSlot1);
    EXPECT_TRUE(shown(std::string(H) + "exp_panel"));
    EXPECT_EQ(text(std::string(H) + "exp_val"), "12000");
    // Mode 1 costs nothing: its free mark stands in place of its price.
    EXPECT_FALSE(shown(std::string(H) + "price_1"));
    EXPECT_NE(node(std::string(H) + "free_mark_1"), nullptr);
    EXPECT_EQ(text(std::string(H) + "price_2"), "50");
    // Choosing another mode reads its own entry of the record, so the experience goes from 12000
    // to 21600.
    tapAt(boxAt(3));
    EXPECT_EQ(text(std::string(H) + "exp_val"), "21600");
    EXPECT_EQ(text(std::string(H) + "price_4"), "300");

    // A refused record leaves the one at hand; a hero taken out shows zeros.
    fresh();
    s = open();
    // The refusal is set after the opening and before the drop, as the drop sends the request it
    // answers.
    reply("general_inherit", "get_inherit_info", {{"status", 2}});
    drag(frameAt(2), kSlot1);
    EXPECT_EQ(lastHint(), STRING.text("hero_inherit_exp"));
    EXPECT_FALSE(shown(std::string(H) + "exp_panel"));  // no refresh
    // Choosing a mode forces the refresh that the refusal left out, and with no record at hand it
    // writes zeros.
    tapAt(boxAt(2));
    EXPECT_EQ(text(std::string(H) + "exp_val"), "0");
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(text(std::string(H) + "price_" + std::to_string(k)), "0") << k;
    // A price of 0 for want of a record is not a free mode: the mark appears only when a record
    // says that the mode costs nothing.
    EXPECT_EQ(node(std::string(H) + "free_mark_1"), nullptr);
}

TEST_F(Inherit, TheRecordsRefusals) {
    struct Case {
        json status;
        const char* hint;
    };
    // Status 7 stands for one that is not listed and falls back to the general error text.
    const Case cases[] = {{3, "your_lv_too_low"}, {2, "hero_inherit_exp"}, {-1, "get_inherit_rule_fail"}, {7, "undefined_error"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        fresh();
        HeroInheritLayer* s = open();
        reply("general_inherit", "get_inherit_info", {{"status", c.status}});
        drag(frameAt(1), kSlot1);
        EXPECT_EQ(lastHint(), STRING.text(c.hint));
        // A refusal does not undo the drop: the hero stays in the slot, only without a record.
        EXPECT_EQ(s->slots().giver, 1u);
        EXPECT_TRUE(s->netData().is_null());
    }
}

TEST_F(Inherit, TheFreePeriodWithAndWithoutTheFourthMode) {
    struct Case {
        const char* what;
        const char* fixture;
        // Seconds left until the fourth mode is free. Zero and negative values both mean it is
        // free now.
        long long endtime;
        // What the fourth mode should show: its row, the free mark, and the countdown. Mark and
        // countdown exclude each other, and without the row neither appears.
        bool rowFour, mark, countdown;
    };
    const Case cases[] = {
        {"free now, mode 4 offered", "world/general_inherit/index.json", 0, true, true, false},
        {"free long ago, mode 4 offered", "world/general_inherit/index.json", -30, true, true, false},
        {"free now, no mode 4", "inherit/three_modes.json", 0, false, false, false},
        {"counting, no mode 4", "inherit/three_modes.json", 50, false, false, false},
        {"counting, mode 4 offered", "world/general_inherit/index.json", 2, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        json index = json::parse(fixtures::read(c.fixture));
        // Only the remaining time is replaced, so the rest of the reply keeps the modes its
        // fixture offers.
        index["endtime"] = c.endtime;
        ASSERT_NE(open(index), nullptr);
        EXPECT_EQ(shown(std::string(H) + "mode_name_4"), c.rowFour);
        EXPECT_EQ(shown(std::string(H) + "box_4"), c.rowFour);
        EXPECT_EQ(node(std::string(H) + "free_period") != nullptr, c.mark);
        EXPECT_EQ(shown(std::string(H) + "countdown"), c.countdown);
        // The price is on show just while the countdown runs; once the mode is free the mark takes
        // its place.
        EXPECT_EQ(shown(std::string(H) + "price_4"), c.countdown);
        if (!c.rowFour) {
            // A hidden box is never chosen.
            tapAt(boxAt(4));
            // The box chosen at the opening has to stay, although the tap landed where the fourth
            // box would be.
            EXPECT_EQ(screen()->boxID(), 1);
        }
        if (c.mark) {
            // A refresh leaves mode 4's price to the free period.
            tapAt(boxAt(2));
            EXPECT_FALSE(shown(std::string(H) + "price_4"));
            EXPECT_NE(node(std::string(H) + "free_period"), nullptr);
        }
        if (c.countdown) {
            // At 0 the fourth mode turns free.
            harness->run(2.1f);
            // The case starts with 2 seconds, so 2.1 carry it just past the end without a new
            // index reply.
            EXPECT_NE(node(std::string(H) + "free_period"), nullptr);
            EXPECT_FALSE(shown(std::string(H) + "countdown"));
            EXPECT_FALSE(shown(std::string(H) + "price_4"));
        }
    }
}

TEST_F(Inherit, TheInheritanceAsksTheCheckAndTheQuestion) {
    struct Case {
        const char* what;
        // Used up in order, one for each go_inherit request.
        std::vector<std::string> replies;  // the check's, then the confirmed one's
        bool question;       // the max question comes
        // Counts only where the question comes; elsewhere it is not looked at.
        bool answer;         // the player confirms it
        size_t sends;        // go_inherit requests in all
        bool done;
        const char* hint;    // null: none
    };
    const std::string done = fixtures::read("world/general_inherit/go_inherit.json");
    // The first request is a check. A reply without max is already the finished inheritance, max 0
    // leads straight to a confirmed request, and max 1 asks the player first. A confirmed request
    // answered with max 1 again ends in an error instead of a second question, so the exchange
    // stops after two requests.
    const Case cases[] = {
        {"no max: done at once", {done}, false, false, 1, true, nullptr},
        {"max 0: confirmed without asking", {R"({"status":1,"max":0})", done}, false, false, 2, true, nullptr},
        {"max 1, confirmed", {R"({"status":1,"max":"1"})", done}, true, true, 2, true, nullptr},
        {"max 1, closed", {R"({"status":1,"max":1})"}, true, false, 1, false, nullptr},
        {"the confirmed answer asks again", {R"({"status":1,"max":0})", R"({"status":1,"max":1})"}, false, false, 2, false,
         "undefined_error"},
        {"refused, listed", {R"({"status":5})"}, false, false, 1, false, "hero_exp_too_low"},
        {"refused, unlisted", {R"({"status":-9})"}, false, false, 1, false, "vip_lv_too_low"},
        {"done without its heroes", {R"({"status":1,"gold":3})"}, false, false, 1, false, "undefined_error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        // Mode 4 free at first: a done inheritance starts its waiting again.
        json index = worldReply("general_inherit", "index");
        index["endtime"] = 0;
        HeroInheritLayer* s = open(index);
        ASSERT_NE(s, nullptr);
        fillBoth();
        // Mode 2 is chosen so that the type sent below differs from the mode the screen opens
        // with.
        tapAt(boxAt(2));
        // Queued after the opening and the drops, and before the button that leads to the first
        // request.
        for (const std::string& r : c.replies) server->queueReply("general_inherit", "go_inherit", r);
        std::vector<std::string> order;
        json gold;
        // Notes each updataGold event and keeps its value, which shows whether the gold was
        // announced and how often.
        record("updataGold", order, &gold);
        tapNode(std::string(H) + "inherit_btn");
        ASSERT_NE(node("hero_inher_confirm"), nullptr);
        EXPECT_TRUE(s->Dialog);
        drag(frameAt(2), kSlot1);  // nothing is dragged under the question
        EXPECT_EQ(s->slots().giver, 1u);
        // Confirming this first dialog sends the check, and a confirmed request follows at once
        // when no question is needed.
        tapNode("hero_inher_confirm/right_btn");
        // Looks at the last request so far. After max 0 the confirmed one has already gone out, so
        // it reads "1"; with a single request, or while the question still waits, it is the
        // check's "0".
        EXPECT_EQ(sent("general_inherit", "go_inherit", "confirm"), c.sends == 1 || c.question ? "0" : "1");
        if (c.question) {
            ASSERT_NE(node("hero_inher"), nullptr);
            // The dialog has to finish growing before a tap can be expected to land on its
            // buttons.
            harness->run(0.5f);  // its pop-in
            EXPECT_EQ(sent("general_inherit", "go_inherit", "confirm"), "0");
            tapNode(c.answer ? "hero_inher/right_btn" : "hero_inher/close_btn");
            harness->run(0.5f);
        }
        EXPECT_EQ(count("general_inherit", "go_inherit"), c.sends);
        EXPECT_EQ(sent("general_inherit", "go_inherit", "gid1"), "101");
        EXPECT_EQ(sent("general_inherit", "go_inherit", "gid2"), "103");
        EXPECT_EQ(sent("general_inherit", "go_inherit", "type"), "2");
        EXPECT_FALSE(s->Dialog);
        // The gold is announced once for a finished inheritance and not at all otherwise,
        // including a reply with status 1 and gold but without the heroes.
        EXPECT_EQ(order.size(), c.done ? 1u : 0u);
        if (c.hint) {
            EXPECT_EQ(lastHint(), STRING.text(c.hint));
        }
        if (c.done) {
            EXPECT_EQ(gold, json(470));
            EXPECT_NE(node(std::string(H) + "inherit_effect"), nullptr);
            // The giver falls back to level 1 and the receiver takes his new level from the reply,
            // both while standing in their slots.
            EXPECT_EQ(slotHero(1), "Lv.1");
            EXPECT_EQ(slotHero(2), "Lv.31");
            EXPECT_FALSE(shown(std::string(H) + "exp_panel"));
            // The giver's record no longer holds after the inheritance, so it is dropped, and with
            // it the panel and the prices.
            EXPECT_TRUE(s->netData().is_null());
            // Both heroes stay in their slots, so the pair is still complete and the button stays.
            EXPECT_TRUE(shown(std::string(H) + "inherit_btn"));
            EXPECT_EQ(text(std::string(H) + "price_2"), "0");
            // The free period starts again from the reply: a day to go.
            EXPECT_EQ(text(std::string(H) + "countdown"), STRING.text("ID_58") + "24:00:00");
            EXPECT_TRUE(shown(std::string(H) + "countdown"));
            EXPECT_TRUE(shown(std::string(H) + "price_4"));
            EXPECT_EQ(node(std::string(H) + "free_period"), nullptr);
            // Another mode shows zero until a giver is dropped again; the new level stays with the hero.
            tapAt(boxAt(3));
            EXPECT_EQ(text(std::string(H) + "exp_val"), "0");
            // Taking the giver out and dropping him again from the list proves that the list
            // carries the new level too, not only the figure in the slot.
            drag(kSlot1, kOutside);
            drag(frameAt(1), kSlot1);
            EXPECT_EQ(slotHero(1), "Lv.1");
        } else {
            // Without a finished inheritance the giver keeps his level and the free period goes
            // on.
            EXPECT_EQ(slotHero(1), "Lv.29");
            EXPECT_NE(node(std::string(H) + "free_period"), nullptr);
        }
    }
}

TEST_F(Inherit, ThePreviewAndTheHelpHoldTheScreensTouchesOff) {
    HeroInheritLayer* s = open();
    ASSERT_NE(s, nullptr);
    fillBoth();
    // Mode 3 is chosen so that the preview has to send the current mode, not the one from the
    // opening.
    tapAt(boxAt(3));
    tapNode(std::string(H) + "preview_btn");
    EXPECT_EQ(sent("general_inherit", "preview", "gid1"), "101");
    EXPECT_EQ(sent("general_inherit", "preview", "gid2"), "103");
    EXPECT_EQ(sent("general_inherit", "preview", "type"), "3");
    ASSERT_NE(node("HeroInheritPreviewDialog"), nullptr);
    // bclick is what keeps the screen from taking touches while a dialog lies over it; closing the
    // dialog must set it again.
    EXPECT_FALSE(s->bclick);
    const std::string P = "HeroInheritPreviewDialog/";
    EXPECT_EQ(text(P + "title"), STRING.text("ID_62"));
    EXPECT_EQ(at(P + "before_hero_1"), (Vec2{291, 462}));
    EXPECT_EQ(at(P + "after_hero_2"), (Vec2{653, 270}));
    // A raised value is written as the old one plus the gain and coloured red, while the one
    // beside it stays black.
    EXPECT_EQ(text(P + "a_wuli_2"), STRING.text("hero_achieve", "wuli") + STRING.text("colon") + "168 + 12");
    EXPECT_EQ(textColor(P + "a_wuli_2"), (engine::Color4B{220, 30, 30, 255}));
    EXPECT_EQ(textColor(P + "a_zhili_2"), (engine::Color4B{0, 0, 0, 255}));
    tapNode(P + "close_btn");
    harness->run(0.3f);
    EXPECT_EQ(node("HeroInheritPreviewDialog"), nullptr);
    EXPECT_TRUE(s->bclick);

    struct Refused {
        json status;
        const char* hint;
    };
    // The last case has a good status but a number where the heroes should be, and must end in the
    // error text like an unlisted status.
    for (const Refused& r : {Refused{-1, "heri_id_repeat"}, Refused{-4, "vip_lv_too_low"}, Refused{9, "undefined_error"},
                             Refused{1, "undefined_error"}}) {
        SCOPED_TRACE(r.hint);
        reply("general_inherit", "preview", {{"status", r.status}, {"before", 3}});
        tapNode(std::string(H) + "preview_btn");
        // A refused preview opens no dialog, so nothing covers the screen and the button can be
        // pressed again for the next case.
        EXPECT_EQ(node("HeroInheritPreviewDialog"), nullptr);
        EXPECT_EQ(lastHint(), STRING.text(r.hint));
    }

    tapNode(std::string(H) + "help_btn");
    ASSERT_NE(node("HeroInheritPlayerMethod"), nullptr);
    EXPECT_FALSE(s->bclick);
    // The same drag is made twice: under the help it leaves hero 1 as giver, and after closing it
    // puts hero 2 there. This shows that the help, not the drag, was the hindrance.
    drag(frameAt(2), kSlot1);
    EXPECT_EQ(s->slots().giver, 1u);
    tapNode("HeroInheritPlayerMethod/close_btn");
    harness->run(0.3f);
    EXPECT_EQ(node("HeroInheritPlayerMethod"), nullptr);
    EXPECT_TRUE(s->bclick);
    drag(frameAt(2), kSlot1);
    EXPECT_EQ(s->slots().giver, 2u);
}

TEST_F(Inherit, ClosingFadesAndGoes) {
    ASSERT_NE(open(), nullptr);
    tapNode(std::string(H) + "close_btn");
    // The screen outlives the tap because it fades first, so it is gone only after the running
    // time below.
    EXPECT_NE(screen(), nullptr);
    harness->run(0.3f);
    EXPECT_EQ(screen(), nullptr);
}

TEST_F(Inherit, PicturesAtBothShapes) {
    atBothShapes([this](const std::string& shape) {
        ASSERT_NE(open(), nullptr);
        // The preview button is on show only with both slots filled, so the pair has to come
        // before the tap on it.
        fillBoth();
        // The shape is part of the name, which keeps the pictures of the two shapes apart.
        screenshot("inherit_both_slots_" + shape, "herohall-screens");
        tapNode(std::string(H) + "preview_btn");
        // Gives the preview time to finish opening, so the picture does not catch it halfway.
        harness->run(0.4f);
        screenshot("inherit_preview_" + shape, "herohall-screens");
    });
}

}  // namespace
