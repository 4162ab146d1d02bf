// The general task's entry screen through injected touches: the heroes on their slots, choosing one
// on the target, the tap that opens the checkpoints, one touch at a time, a cancelled touch, the
// events it takes, and buying attempts in one confirmation.
#include "generaltask/GeneralTaskFixture.h"

#include "dialog/HintDialog.h"

namespace {

class GeneralTaskEntry : public GeneralTaskFixture {};

TEST_F(GeneralTaskEntry, OpensWithTheHeroesOnTheirSlots) {
    GeneralTaskEnterLayer* e = openEntry();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::HolyMountainTry});
    EXPECT_EQ(text("GeneralTaskEnterLayer/tims_ch"), "5");
    EXPECT_EQ(text("GeneralTaskEnterLayer/gold_str"), "1000");
    EXPECT_EQ(text("GeneralTaskEnterLayer/soul_str"), "1500");
    EXPECT_EQ(text("GeneralTaskEnterLayer/heroName"), STRING.text("ID_84"));
    // The world's six heroes stand on slots 1 to 6, and there is no node for a seventh.
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(heroAt(k), slot(k)) << k;
    EXPECT_EQ(node("GeneralTaskEnterLayer/hero_7"), nullptr);
    // Its two events, bound to it.
    Global::baseMgr->applyFn("general_updataGold", json(777));
    // One event is given a number and the other a numeric text, since the counters have to show
    // both forms.
    Global::baseMgr->applyFn("general_updataSoul", json("1600"));
    EXPECT_EQ(text("GeneralTaskEnterLayer/gold_str"), "777");
    EXPECT_EQ(text("GeneralTaskEnterLayer/soul_str"), "1600");
}

TEST_F(GeneralTaskEntry, AtMostEightHeroes) {
    json index = worldReply("generaltask", "index");
    // Four more on top of the world's six make ten heroes, of which eight get a node: hero_8
    // stands on its slot and hero_9 does not exist.
    for (int i = 0; i < 4; ++i) index["list"].push_back({{"id", 200 + i}, {"image", 9}, {"name", "兵"}});
    ASSERT_NE(openEntry(index), nullptr);
    EXPECT_EQ(heroAt(8), slot(8));
    EXPECT_EQ(node("GeneralTaskEnterLayer/hero_9"), nullptr);
}

TEST_F(GeneralTaskEntry, ANewEntryDropsTheOldOnesEventsFirst) {
    // Empty handlers take both names first, so that their absence afterwards shows that something
    // removed them.
    Global::baseMgr->registerFn("general_updataGold", [] {});
    Global::baseMgr->registerFn("general_updataSoul", [] {});
    // The entry is created but not opened through the interface. Holding it in e keeps it alive
    // through the checks, so the missing events cannot be the work of its destruction.
    auto e = GeneralTaskEnterLayer::create(worldReply("generaltask", "index"));
    EXPECT_FALSE(Global::baseMgr->isRegistered("general_updataGold"));
    EXPECT_FALSE(Global::baseMgr->isRegistered("general_updataSoul"));
}

TEST_F(GeneralTaskEntry, ChoosingAHeroByDragging) {
    ASSERT_NE(openEntry(), nullptr);
    struct Step {
        const char* what;
        int from;                    // the slot dragged from; 0 the target
        engine::Vec2 to;
        int chosen;                  // the slot on the target after it
        const char* name;
    };
    // The steps run on one screen and each starts from the choice the one before left. The second
    // drops 30 and 20 points off the centre, which still counts as the target, and the hero then
    // snaps to the centre.
    const Step steps[] = {
        {"hero 1 dropped on the target", 1, kTarget, 1, "张飞"},
        {"hero 2 sends hero 1 back", 2, kTarget + engine::Vec2{30, -20}, 2, "关羽"},
        {"hero 2 dragged off clears the choice", 0, {600, 200}, 0, nullptr},
        {"dropped beside the target: back to its slot", 3, {700, 650}, 0, nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        drag(s.from ? slot(s.from) : kTarget, s.to);
        EXPECT_EQ(entry()->selectedSlot(), s.chosen);
        EXPECT_EQ(text("GeneralTaskEnterLayer/heroName"), s.name ? std::string(s.name) : STRING.text("ID_84"));
        // Checking all six heroes shows that a replaced hero went home: after the second step hero
        // 1 must be back on slot 1 while hero 2 is on the target.
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(heroAt(k), k == s.chosen ? kTarget : slot(k)) << k;
        // A count left above zero would mean that the screen still believes a finger is down.
        EXPECT_EQ(entry()->touchesDown(), 0);
    }
    // No drag opened the checkpoints.
    EXPECT_EQ(sent("generaltask", "get_list"), 0u);
}

TEST_F(GeneralTaskEntry, TappingTheTarget) {
    ASSERT_NE(openEntry(), nullptr);
    // Nothing chosen: the hint above the hints, nothing sent.
    tapAt(kTarget);
    EXPECT_TRUE(hinted("ID_85"));
    bool high = false;
    // The hint is searched among the scene's direct children by its text, because the check
    // concerns its local z order, 60, and not just that it was shown.
    for (const auto& c : scene()->getChildren())
        if (auto* h = dynamic_cast<HintDialog*>(c.get()); h && h->label && h->label->getString() == STRING.text("ID_85"))
            high = h->getLocalZOrder() == 60;
    EXPECT_TRUE(high);
    EXPECT_EQ(sent("generaltask", "get_list"), 0u);
    // A drop on the target chooses without opening; a tap then opens.
    drag(slot(1), kTarget);
    EXPECT_EQ(sent("generaltask", "get_list"), 0u);
    screenshot("generaltask_entry_hero_on_target", "generaltask-screens");
    struct Case {
        engine::Vec2 at;
        bool opens;
    };
    // The miss comes first, since a hit leaves the list open over the entry. 86 points straight
    // above the centre does nothing, while {60, 50}, about 78 points away, opens the list.
    for (const Case& c : {Case{kTarget + engine::Vec2{0, 86}, false}, Case{kTarget + engine::Vec2{60, 50}, true}}) {
        tapAt(c.at);
        EXPECT_EQ(list() != nullptr, c.opens);
    }
    // The first request asks for page 0; which page is then shown comes from the reply.
    EXPECT_EQ(sentField("generaltask", "get_list", "p"), "0");
    EXPECT_EQ(entry()->selectedSlot(), 1);
}

TEST_F(GeneralTaskEntry, OpeningTheListIsRefusedByItsStatus) {
    struct Case {
        json reply;
        const char* hint;
    };
    // The text "1x" is no number and must not pass for status 1; it gets the same hint as -3.
    for (const Case& c : {Case{json{{"status", -1}}, "lv_to_low_to_func"}, Case{json{{"status", -3}}, "can_not_buy_times_yet"},
                          Case{json{{"status", "1x"}}, "can_not_buy_times_yet"}}) {
        // A fresh main scene for each case removes the previous entry and its chosen hero.
        runMainScene();
        ASSERT_NE(openEntry(), nullptr);
        reply("generaltask", "get_list", c.reply);
        drag(slot(1), kTarget);
        tapAt(kTarget);
        EXPECT_TRUE(hinted(c.hint)) << c.hint;
        EXPECT_EQ(list(), nullptr);
        // Dialog is what tells the entry that something lies over it. Left set after a refusal, it
        // would leave the screen taking no touches.
        EXPECT_FALSE(entry()->Dialog);
    }
}

TEST_F(GeneralTaskEntry, ASecondFingerIsIgnored) {
    ASSERT_NE(openEntry(), nullptr);
    harness->touchDown(slot(1), 0);
    harness->step(1.0f / 60);
    // The second finger lands on hero 2 while the first still holds hero 1. It is counted, hence 2
    // touches down, but its moves leave hero 2 on its slot.
    harness->touchDown(slot(2), 1);
    harness->step(1.0f / 60);
    harness->touchMove(engine::Vec2{700, 300}, 1);
    harness->step(1.0f / 60);
    EXPECT_EQ(heroAt(2), slot(2));
    EXPECT_EQ(entry()->touchesDown(), 2);
    // Lifting the ignored finger over the target must not drop the first finger's hero there, so
    // nothing is chosen yet.
    harness->touchUp(kTarget, 1);
    harness->step(1.0f / 60);
    EXPECT_EQ(entry()->selectedSlot(), 0);
    // The first finger has kept its hero through all this and can finish the drag as usual.
    harness->touchMove(kTarget, 0);
    harness->step(1.0f / 60);
    harness->touchUp(kTarget, 0);
    settle();
    EXPECT_EQ(entry()->selectedSlot(), 1);
    EXPECT_EQ(entry()->touchesDown(), 0);
}

TEST_F(GeneralTaskEntry, ACancelledTouchEndsWithoutADrop) {
    ASSERT_NE(openEntry(), nullptr);
    // Hero 2 is chosen beforehand, so a cancel has a choice to preserve.
    drag(slot(2), kTarget);
    // Slot 1 picks up a hero that is not chosen, and 0 picks up the chosen one from the target.
    // After the cancel the first is back on its slot and the second back on the target, with the
    // choice unchanged.
    for (int from : {1, 0}) {
        SCOPED_TRACE(from);
        harness->touchDown(from ? slot(from) : kTarget, 0);
        harness->step(1.0f / 60);
        harness->touchMove(engine::Vec2{650, 250}, 0);
        harness->step(1.0f / 60);
        // The cancel goes straight to the event dispatcher for touch 0, and no release follows it.
        engine::Director::instance().eventDispatcher().touchCancel(0);
        harness->step(1.0f / 60);
        EXPECT_EQ(entry()->touchesDown(), 0);
        EXPECT_EQ(entry()->selectedSlot(), 2);
        EXPECT_EQ(heroAt(1), slot(1));
        EXPECT_EQ(heroAt(2), kTarget);
    }
    // The screen still takes the next touch.
    tapAt(kTarget);
    EXPECT_NE(list(), nullptr);
}

TEST_F(GeneralTaskEntry, BuyingTwiceInOneConfirmation) {
    ASSERT_NE(openEntry(), nullptr);
    int golds = 0;
    json gold;
    count("updataGold", golds, gold);
    ASSERT_TRUE(harness->tap("GeneralTaskEnterLayer/buy_btn"));
    settle();
    // A request with t 0 opens the confirmation with the price and the purchases left; pressing
    // its right button sends t 1, which buys.
    EXPECT_EQ(lastField("general_buy", "index", "t"), "0");
    ASSERT_NE(confirmation(), nullptr);
    EXPECT_TRUE(entry()->Dialog);
    EXPECT_EQ(confirmLabel("cost_gold"), "20");
    EXPECT_EQ(confirmLabel("buy_left"), StringTable::fill(STRING.text("today_last_times"), {"3"}));
    // The entry's own event is its own; count it besides.
    Global::baseMgr->applyFn("general_updataGold", json(0));
    // The entry's gold now reads 0, so the totals expected below have to come from the purchase.
    // Round 1 gives price 30, 6 attempts and 980 gold, round 2 gives 40, 7 and 960.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        reply("general_buy", "index", json{{"status", 1}, {"price", 20 + 10 * round}, {"times", 5 + round}, {"all_gold", 1000 - 20 * round}});
        ASSERT_TRUE(harness->tap("ConfirmDialog/right_btn"));
        settle();
        EXPECT_EQ(lastField("general_buy", "index", "t"), "1");
        // The confirmation stays up after a purchase and shows the next price, which is what
        // allows buying again without reopening it.
        ASSERT_NE(confirmation(), nullptr);
        EXPECT_EQ(golds, round);
        EXPECT_EQ(jsonToInt(gold), 1000 - 20 * round);
        EXPECT_EQ(text("GeneralTaskEnterLayer/gold_str"), std::to_string(1000 - 20 * round));
        EXPECT_EQ(text("GeneralTaskEnterLayer/tims_ch"), std::to_string(5 + round));
        // The attempts are checked in the entry's data as well as in its label, as the two could
        // drift apart.
        EXPECT_EQ(jsonInt(entry()->data(), "number"), 5 + round);
        EXPECT_EQ(confirmLabel("cost_gold"), std::to_string(20 + 10 * round));
        EXPECT_EQ(confirmLabel("buy_left"), StringTable::fill(STRING.text("today_last_times"), {std::to_string(5 + round)}));
    }
    // A refusal of either step only says so.
    reply("general_buy", "index", json{{"status", 0}});
    ASSERT_TRUE(harness->tap("ConfirmDialog/right_btn"));
    settle();
    EXPECT_TRUE(hinted("can_not_buy_times_yet"));
    // 7 is the count from the second round, so the refusal has left it alone.
    EXPECT_EQ(text("GeneralTaskEnterLayer/tims_ch"), "7");
    // A success whose totals are no numbers changes no counter.
    reply("general_buy", "index", json{{"status", 1}, {"times", json::object()}, {"all_gold", "lots"}});
    ASSERT_TRUE(harness->tap("ConfirmDialog/right_btn"));
    settle();
    EXPECT_EQ(text("GeneralTaskEnterLayer/tims_ch"), "7");
    EXPECT_EQ(jsonInt(entry()->data(), "number"), 7);
    // Still 2: neither the refusal nor the unreadable total may announce new gold, or the other
    // listeners would take it over.
    EXPECT_EQ(golds, 2);
    EXPECT_EQ(confirmLabel("buy_left"), StringTable::fill(STRING.text("today_last_times"), {"7"}));
    // The screen takes no touch while the confirmation is up.
    drag(slot(1), kTarget);
    EXPECT_EQ(entry()->selectedSlot(), 0);
}

TEST_F(GeneralTaskEntry, PicturesAtBothShapes) {
    picturesAtBothShapes("generaltask-screens", {{"fu_45", "GeneralTaskEnterLayer"}});
}

}  // namespace
