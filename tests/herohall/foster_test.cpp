// The cultivation as the player meets it: opened through the router past its level gate, heroes
// and modes picked, a roll with its reports and events, the pending panel, save, give up and
// the two ways out.
#include "herohall/HallFixture.h"

#include "commonData/StringTable.h"
#include "engine/ui/ListView.h"
#include "guide/GuideTables.h"
#include "ui/foster/FosterLayer.h"

namespace {

using engine::Vec2;

// Drives the cultivation screen by touches and compares what it shows with the requests it sends,
// the events it fires and the tutorial reports it makes. Replies come from the sample world unless
// a test sets its own. A roll takes the screen from the current panel to a pending one, and a
// successful save or give-up takes it back. Tests that loop over cases call fresh() first, so that
// screens, replies and requests of one case do not reach the next.
constexpr const char* H = "FosterLayer/";
// The point of mode box k, counted from 1: box 1 lies at x 130 and box 4 at 130 + 245 × 3 = 865.
// It serves both as the place to press and as the place where the selection mark is expected.
Vec2 boxAt(int k) { return {130.0f + 245.0f * float(k - 1), 425}; }

class Foster : public HallFixture {
protected:
    // A given index has to be set before the router call, because the opening itself sends that
    // request. The result is null if the screen did not open. The pointer is borrowed from the
    // scene, so after a close ask screen() again instead of keeping it.
    FosterLayer* open(std::optional<json> index = std::nullopt) {
        if (index) reply("cultivate", "index", *index);
        ui().openui("fu_9");
        settleAll();
        return screen();
    }
    FosterLayer* screen() const { return dynamic_cast<FosterLayer*>(node("FosterLayer")); }
    // Returned by value, so a case can edit its own copy and pass it to open().
    json world() const { return worldReply("cultivate", "index"); }
    // The panel is a name prefix, "cur_" or "up_": line("up_", 1) reads FosterLayer/up_val_1.
    std::string line(const char* panel, int k) const { return text(std::string(H) + panel + "val_" + std::to_string(k)); }
    void pickHero(size_t place) { tapNode(std::string(H) + "foster_hero_" + std::to_string(place)); }
};

TEST_F(Foster, TheGateAndTheIndexRefusals) {
    // Level 35 is one short of the gate, which refuses before anything is sent; from 36 on the
    // request goes out and its status decides.
    setLevel(35);
    ui().openui("fu_9");
    settle();
    EXPECT_EQ(count("cultivate", "index"), 0u);
    EXPECT_EQ(lastHint(), STRING.text("fail_combat_str", 2));
    setLevel(36);
    // Status 2 has a text of its own, while 5 ends in the general error text; neither may leave a
    // screen behind.
    for (const auto& [status, hint] : {std::pair{2, "have_no_hero_ready"}, std::pair{5, "undefined_error"}}) {
        reply("cultivate", "index", {{"status", status}});
        ui().openui("fu_9");
        settle();
        EXPECT_EQ(screen(), nullptr);
        EXPECT_EQ(lastHint(), STRING.text(hint));
    }
}

TEST_F(Foster, OpensOnTheFirstHeroAndMarksTheCeilingAtLevelPlusTwenty) {
    const long long before = notices();
    FosterLayer* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(notices(), before + 1);
    // The opening puts its window id on the tutorial's stack; closing has to take it off again,
    // which the leaving test checks.
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::ToCultivate});
    EXPECT_EQ(s->selected(), 1u);
    EXPECT_EQ(s->mode(), 1);
    EXPECT_TRUE(shown(std::string(H) + "foster_hero_1/selected"));
    EXPECT_EQ(text(std::string(H) + "cur_head"), "赵云 Lv.29");
    EXPECT_EQ(text(std::string(H) + "mode_price_1"), "2000" + STRING.text("silver"));
    EXPECT_EQ(text(std::string(H) + "mode_price_3"), "50" + STRING.text("gold"));
    EXPECT_FALSE(shown(std::string(H) + "up_panel"));
    EXPECT_TRUE(shown(std::string(H) + "roll_btn"));
    EXPECT_EQ(title(std::string(H) + "roll_btn"), STRING.text("peiyang", 5));

    struct Case {
        json level, bonus;
        bool mark;
    };
    // The mark appears once the bonus reaches level + 20: at level 29 the ceiling is 49, so 49 is
    // marked and 48 is not, and "50" shows that text and values past the ceiling count too. At
    // level 1 the ceiling is 21.
    const Case cases[] = {{29, 49, true}, {29, 48, false}, {"29", "50", true}, {1, 21, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonus.dump());
        fresh();
        json index = world();
        index["list"]["1"]["level"] = c.level;
        index["list"]["1"]["wuliup"] = c.bonus;
        // The type is fixed at 1 so that the first line is the main attribute, expected in red,
        // and the second stays black.
        index["list"]["1"]["type"] = 1;
        ASSERT_NE(open(index), nullptr);
        const std::string value = jsonToStr(index["list"]["1"]["wuli"]) + " + " + jsonToStr(c.bonus);
        EXPECT_EQ(line("cur_", 1), value + (c.mark ? STRING.text("ID_127") : ""));
        EXPECT_EQ(textColor(std::string(H) + "cur_val_1"), (engine::Color4B{220, 30, 30, 255}));
        EXPECT_EQ(textColor(std::string(H) + "cur_val_2"), (engine::Color4B{0, 0, 0, 255}));
    }
}

TEST_F(Foster, ModeBoxesAndTheFourthMode) {
    struct Case {
        const char* what;
        bool four;
        Vec2 down, up;
        int mode;
    };
    // Mode 1 is the one picked on opening, so an expected 1 means that the touch changed nothing.
    // The move of 10 goes from 5 left of box 2's point to 5 right of it: it starts and ends close
    // to that point, yet is taken as a drag and not as a pick.
    const Case cases[] = {
        {"box 3", true, boxAt(3), boxAt(3), 3},
        {"box 4 offered", true, boxAt(4), boxAt(4), 4},
        {"no rule 4: its place picks nothing", false, boxAt(4), boxAt(4), 1},
        {"a move of 10", true, boxAt(2) + Vec2{-5, 0}, boxAt(2) + Vec2{5, 0}, 1},
        {"the marked box", true, boxAt(1), boxAt(1), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        json index = world();
        // The fourth mode depends on the reply's rule list alone. Without key 4 its box, name,
        // price and badge are hidden, and its place must ignore touches as well.
        if (!c.four) index["rule"].erase("4");
        FosterLayer* s = open(index);
        ASSERT_NE(s, nullptr);
        for (const char* part : {"box_4", "mode_name_4", "mode_price_4", "vip_badge"})
            EXPECT_EQ(shown(std::string(H) + part), c.four) << part;
        press(c.down);
        release(c.up);
        settle();
        EXPECT_EQ(s->mode(), c.mode);
        EXPECT_EQ(at(std::string(H) + "mode_mark"), boxAt(c.mode));
    }
}

TEST_F(Foster, ARollReportsFiresInOrderAndLeavesAPendingRoll) {
    struct Case {
        const char* what;
        json task;   // the day's task
        bool counted;
    };
    // A roll counts for the day's task only if the task has type 7 and status 2; the other two
    // cases each break one of these conditions.
    const Case cases[] = {
        {"a cultivation task under way", {{"status", 2}, {"type", 7}, {"plan", 1}, {"value", 5}, {"name", "培养"}}, true},
        {"another kind of task", {{"status", 2}, {"type", 10}, {"plan", 1}, {"value", 5}, {"name", "竞技"}}, false},
        {"a task done", {{"status", 3}, {"type", 7}, {"plan", 5}, {"value", 5}, {"name", "培养"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        (*gameData.HERO_INFO)["daily_task"] = c.task;
        FosterLayer* s = open();
        ASSERT_NE(s, nullptr);
        // Picking mode 3 first makes the request's mode and the changed price differ from those of
        // the default mode.
        press(boxAt(3));
        release(boxAt(3));
        settle();
        std::vector<std::string> order;
        json task, gold, silver;
        // Registered after the opening, so the list holds only what the roll fires.
        record("updataDailyTask", order, &task);
        record("updataGold", order, &gold);
        record("updataSilver", order, &silver);
        const long long before = notices();
        tapNode(std::string(H) + "roll_btn");
        EXPECT_EQ(sent("cultivate", "roll", "gid"), "101");
        EXPECT_EQ(sent("cultivate", "roll", "mode"), "3");
        EXPECT_EQ(notices(), before + 1);
        // The whole list is compared, so the order counts too: the task comes before gold, and
        // gold before silver. Without a counted task its event is missing, not sent empty.
        const std::vector<std::string> expected =
            c.counted ? std::vector<std::string>{"updataDailyTask", "updataGold", "updataSilver"}
                      : std::vector<std::string>{"updataGold", "updataSilver"};
        EXPECT_EQ(order, expected);
        if (c.counted) {
            // One roll adds one to the task's progress, from 1 to 2.
            EXPECT_EQ(jsonInt(task, "plan"), 2);
        }
        EXPECT_EQ(gold, json(520));
        EXPECT_EQ(silver, json(21800));
        // Only the used mode's price changes.
        EXPECT_EQ(text(std::string(H) + "mode_price_3"), "2200" + STRING.text("gold"));
        EXPECT_EQ(text(std::string(H) + "mode_price_2"), "10" + STRING.text("gold"));
        EXPECT_TRUE(shown(std::string(H) + "up_panel"));
        EXPECT_FALSE(shown(std::string(H) + "roll_btn"));
        // With a roll pending the ordinary close button is gone along with the roll button, so the
        // way out is the pending panel's own close.
        EXPECT_FALSE(shown(std::string(H) + "close_btn"));
        EXPECT_TRUE(shown(std::string(H) + "cur_panel"));
        EXPECT_EQ(line("up_", 1), "150 + 52");  // no ceiling mark on a pending roll
        // The pending roll is stored in the hero's record under its own gid. Save and give-up send
        // this 9002, not the hero's 101 that the roll request carried.
        EXPECT_EQ(jsonInt(jsonGet(s->hero(1), "cultivate"), "gid"), 9002);
    }
}

TEST_F(Foster, TheArrowsBobByTheRolledBonus) {
    FosterLayer* s = open();
    ASSERT_NE(s, nullptr);
    tapNode(std::string(H) + "roll_btn");
    // wuli 49 → 52 up, zhili 10 → 7 down, tili 5 → 5 none.
    EXPECT_TRUE(showsFrame(std::string(H) + "up_arrow_1/arrow", "up_sign.png"));
    EXPECT_TRUE(showsFrame(std::string(H) + "up_arrow_2/arrow", "down_sign.png"));
    EXPECT_EQ(node(std::string(H) + "up_arrow_3/arrow"), nullptr);
    // Each bobs 5 points from its place and back: up for a higher roll, down for a lower one.
    float upLow = 1e9f, upHigh = -1e9f, downLow = 1e9f, downHigh = -1e9f;
    // Steps frame by frame for 45 / 60 = 0.75 s and keeps the extremes, because a single look
    // after a longer run could catch an arrow anywhere in its movement.
    for (int frame = 0; frame < 45; ++frame) {
        harness->step(1.0f / 60);
        upLow = std::min(upLow, at(std::string(H) + "up_arrow_1/arrow").y);
        upHigh = std::max(upHigh, at(std::string(H) + "up_arrow_1/arrow").y);
        downLow = std::min(downLow, at(std::string(H) + "up_arrow_2/arrow").y);
        downHigh = std::max(downHigh, at(std::string(H) + "up_arrow_2/arrow").y);
    }
    // Positions are relative to the arrow's holder, so rest is 0: the upward arrow ranges over 0
    // to 5 and the downward one over -5 to 0.
    EXPECT_NEAR(upLow, 0, 0.5);
    EXPECT_NEAR(upHigh, 5, 0.5);
    EXPECT_NEAR(downLow, -5, 0.5);
    EXPECT_NEAR(downHigh, 0, 0.5);
}

TEST_F(Foster, RollRefusalsChangeNothing) {
    struct Case {
        const char* reply;
        const char* hint;  // null: the transport's own
    };
    // The two balances' texts come as the offer to buy, not as a toast.
    const Case cases[] = {{R"({"status":3})", nullptr},
                          {R"({"status":-2})", "undefined_error"},
                          {R"({"status":1,"info":"x"})", "undefined_error"},
                          {"not json", nullptr},
                          {R"({"status":4})", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        fresh();
        FosterLayer* s = open();
        ASSERT_NE(s, nullptr);
        // Has to follow fresh(), which would clear it.
        server->setReply("cultivate", "roll", c.reply);
        std::vector<std::string> order;
        record("updataGold", order);
        tapNode(std::string(H) + "roll_btn");
        // A null hint skips only this text check; the checks after it apply to each refusal.
        if (c.hint) {
            EXPECT_EQ(lastHint(), STRING.text(c.hint));
        }
        EXPECT_TRUE(order.empty());
        EXPECT_FALSE(shown(std::string(H) + "up_panel"));
        EXPECT_TRUE(shown(std::string(H) + "roll_btn"));
        EXPECT_EQ(text(std::string(H) + "mode_price_1"), "2000" + STRING.text("silver"));
        // No pending roll may be stored either, or the hero would turn up with the pending panel
        // when chosen again.
        EXPECT_TRUE(jsonGet(s->hero(1), "cultivate").empty());
    }
}

TEST_F(Foster, SavingAndGivingUp) {
    struct Case {
        const char* what;
        const char* button;
        const char* reply;
        bool pendingAfter;
        const char* wuli;   // the current panel's force line afterwards
        const char* hint;
        long long reports;  // tutorial reports of the reply
    };
    // Only a good save moves the current line from 49 to the rolled 52. A refusal leaves both the
    // old line and the pending panel, so the player can try again. A status of 1 without the
    // bonuses is treated as a refused save.
    const Case cases[] = {
        {"saved", "save_btn", nullptr, false, "150 + 52", nullptr, 1},
        {"save refused", "save_btn", R"({"status":0})", true, "150 + 49", "save_fail", 1},
        {"save without its bonuses", "save_btn", R"({"status":1})", true, "150 + 49", "save_fail", 1},
        {"given up", "giveup_btn", nullptr, false, "150 + 49", nullptr, 0},
        {"give-up refused", "giveup_btn", R"({"status":-1})", true, "150 + 49", "undefined_error", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        FosterLayer* s = open();
        ASSERT_NE(s, nullptr);
        tapNode(std::string(H) + "roll_btn");
        // A null reply leaves the sample world's own answer in place. The roll has already been
        // answered by then, so only the second request is affected.
        if (c.reply) server->setReply("cultivate", std::string(c.button) == "save_btn" ? "save" : "giveup", c.reply);
        // Taken after the roll, which makes a report of its own that would otherwise be counted
        // here.
        const long long before = notices();
        tapNode(std::string(H) + c.button);
        EXPECT_EQ(sent("cultivate", std::string(c.button) == "save_btn" ? "save" : "giveup", "gid"), "9002");
        // A save makes its one report whether it is accepted or refused; a give-up makes none in
        // either case.
        EXPECT_EQ(notices() - before, c.reports);
        EXPECT_EQ(shown(std::string(H) + "up_panel"), c.pendingAfter);
        EXPECT_EQ(shown(std::string(H) + "roll_btn"), !c.pendingAfter);
        EXPECT_EQ(line("cur_", 1), std::string(c.wuli) + STRING.text("ID_127"));  // both at least level 29 + 20
        if (c.hint) {
            EXPECT_EQ(lastHint(), STRING.text(c.hint));
        }
    }
}

TEST_F(Foster, APendingHeroOpensPendingAndKeepsItAcrossAChoice) {
    FosterLayer* s = open(json::parse(fixtures::read("foster/pending_first.json")));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(shown(std::string(H) + "up_panel"));
    EXPECT_FALSE(shown(std::string(H) + "roll_btn"));
    EXPECT_EQ(line("up_", 1), "150 + 45");
    EXPECT_FALSE(shown(std::string(H) + "box_4"));
    // The pending roll belongs to the hero, not to the screen: choosing hero 2, who has none,
    // hides the panel, and returning to hero 1 brings it back with its gid 9001 intact.
    pickHero(2);
    EXPECT_EQ(s->selected(), 2u);
    EXPECT_FALSE(shown(std::string(H) + "up_panel"));
    EXPECT_TRUE(shown(std::string(H) + "foster_hero_2/selected"));
    EXPECT_FALSE(shown(std::string(H) + "foster_hero_1/selected"));
    pickHero(1);
    EXPECT_TRUE(shown(std::string(H) + "up_panel"));
    tapNode(std::string(H) + "save_btn");
    EXPECT_EQ(sent("cultivate", "save", "gid"), "9001");
}

TEST_F(Foster, TheArrowsScrollTheList) {
    json index = world();
    // Copies of hero 2 fill places 7 to 20, which makes the row long enough to scroll.
    for (int i = 7; i <= 20; ++i) index["list"][std::to_string(i)] = index["list"]["2"];
    FosterLayer* s = open(index);
    ASSERT_NE(s, nullptr);
    auto* list = dynamic_cast<engine::ui::ListView*>(node(std::string(H) + "hero_list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getItems().size(), 20u);
    tapNode(std::string(H) + "right_btn");
    // Gives the scroll time to finish before its position is read.
    harness->run(0.6f);
    EXPECT_EQ(s->arrowCounter(), 2);
    // The inner container moves towards negative x as the row scrolls right, so a larger x
    // afterwards means it came back. The counter falls by one for each left tap, 2, 1, 0, and at 0
    // the row is at its start again.
    const float end = list->getInnerContainerPosition().x;
    EXPECT_LT(end, 0);
    tapNode(std::string(H) + "left_btn");
    harness->run(0.6f);
    EXPECT_EQ(s->arrowCounter(), 1);
    EXPECT_GT(list->getInnerContainerPosition().x, end);
    tapNode(std::string(H) + "left_btn");
    harness->run(0.6f);
    EXPECT_EQ(s->arrowCounter(), 0);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 0);
}

TEST_F(Foster, LeavingByTheCurrentPanelReportsAndByThePendingPanelNot) {
    ASSERT_NE(open(), nullptr);
    // Read after the opening, which makes a report itself; the one counted below belongs to the
    // close.
    long long before = notices();
    tapNode(std::string(H) + "close_btn");
    harness->run(0.3f);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(notices(), before + 1);
    EXPECT_TRUE(Global::guide->winStack().empty());

    ASSERT_NE(open(), nullptr);
    tapNode(std::string(H) + "roll_btn");
    before = notices();
    tapNode(std::string(H) + "up_close_btn");
    // This way out leaves no screen once the tap has settled, whereas the close above is given 0.3
    // s first. The run that follows gives a late report the chance to show up before the count is
    // compared.
    EXPECT_EQ(screen(), nullptr);
    harness->run(0.3f);
    EXPECT_EQ(notices(), before);
}

TEST_F(Foster, AnEmptyListOpensWithNothingToRoll) {
    // The list is an empty array instead of the usual keyed object. The screen still opens, with a
    // blank heading and no hero to send a roll for.
    FosterLayer* s = open(json{{"status", 1}, {"rule", world()["rule"]}, {"list", json::array()}});
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(shown(std::string(H) + "roll_btn"));
    EXPECT_EQ(text(std::string(H) + "cur_head"), "");
    // The roll button is hidden, so the touch goes to a fixed point instead of a named node.
    tapAt({320, 125});
    EXPECT_EQ(count("cultivate", "roll"), 0u);
}

TEST_F(Foster, PicturesAtBothShapes) {
    picturesAtBothShapes("herohall-screens", {{"fu_9", "FosterLayer"}});
    // Set only after the first pair of pictures, which is meant to show the sample world's own
    // heroes.
    reply("cultivate", "index", json::parse(fixtures::read("foster/pending_first.json")));
    picturesAtBothShapes("herohall-screens/pending", {{"fu_9", "FosterLayer"}});
}

}  // namespace

namespace {

// The cultivation tutorial's steps on the real screen: the roll, the save and the close each
// bring the report that ends their step.
TEST_F(Foster, TheTutorialRollsSavesAndCloses) {
    // The tutorial has to stand at step 5 before the screen opens, so that it can follow the
    // screen from its first moment.
    guidesteps::runFrom("ID_25", 5);
    ASSERT_NE(open(), nullptr);
    for (long long id = 5; id <= 7; ++id) {
        SCOPED_TRACE(id);
        // A step shows only after the one before it has ended, so this stops the test at the first
        // tap whose report did not arrive.
        ASSERT_EQ(guidesteps::shownId(), id);
        // Taps where the tutorial points, not a named button, so a pointer beside its button fails
        // the test as well.
        harness->tap(guidesteps::shownPlace());
        settle();
        // Leaves time for the next step to appear, or after the last one for the screen to fade
        // out.
        harness->run(1.0f);
    }
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(count("cultivate", "roll"), 1u);
    EXPECT_EQ(sent("cultivate", "save", "gid"), "9002");
    EXPECT_FALSE(Global::guide->bGuide);  // the close ended the last step: the tutorial is over
}

}  // namespace
