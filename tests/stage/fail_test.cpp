// The defeat dialog: its three links with their level gates and the tap rules, the arrow below
// level 40, and the retry with its own elite test and the stage fields of the report.
#include "StageFixture.h"
#include "dialog/FailDialog.h"

class Defeat : public StageFixture {
protected:
    // Writes the level into the hero record before the dialog is built, since the arrow and the
    // link gates depend on it. The default record, mission 103, lies below the elite border of
    // 1500.
    FailDialog* open(long long level, const json& record = json{{"l", "1"}, {"s", "2"}, {"id", "103"}}) {
        (*gameData.HERO_INFO)["level"] = level;
        fail = FailDialog::create(record);
        add(fail, 30);
        return fail.get();
    }
    // Works by points because the links are circles given by a centre and not named widgets.
    // Different start and end points make a drag, equal ones a tap.
    void touch(engine::Vec2 from, engine::Vec2 to) {
        harness->touchDown(from);
        harness->touchMove(to);
        harness->touchUp(to);
        harness->step(1.0f / 60);
    }
    // Asks the main scene and not the running one, so the answer still holds while a battle is on
    // top.
    bool open() const { return main->getChildByName("FailDialog") != nullptr; }
    std::shared_ptr<FailDialog> fail;
};

struct LinkCase {
    const char* name;
    long long level;
    int link;  // 1 to 3
    const char* opened;  // router key, or null for the hint
    int hint;            // fail_combat_str entry when refused
};

class DefeatLinks : public Defeat, public ::testing::WithParamInterface<LinkCase> {};

// The click sounds for a refused link as well. An opened link closes the dialog, while a refused
// one leaves it standing with the hint above it.
TEST_P(DefeatLinks, OpenTheirScreenOrShowTheirGate) {
    const LinkCase& c = GetParam();
    open(c.level);
    // Links are numbered from 1 in the cases and from 0 in the table.
    const engine::Vec2 centre = FailDialog::links()[static_cast<size_t>(c.link - 1)].centre;
    touch(centre, centre);
    EXPECT_EQ(clicks, 1);
    if (c.opened) {
        EXPECT_EQ(router->opened, std::vector<std::string>{c.opened});
        EXPECT_FALSE(open());
    } else {
        EXPECT_TRUE(router->opened.empty());
        EXPECT_TRUE(open());
        EXPECT_EQ(hints(), std::vector<std::string>{STRING.text("fail_combat_str", c.hint)});
        EXPECT_EQ(hintZ(), FailDialog::kLinkHintZ);
    }
}

// The cases sit on both sides of each gate: link 1 opens from level 14, link 2 from level 36. The
// hint number 0 is a filler for cases that open.
INSTANTIATE_TEST_SUITE_P(Gates, DefeatLinks,
                         ::testing::Values(LinkCase{"strengthen_at_13", 13, 1, nullptr, 1},
                                           LinkCase{"strengthen_at_14", 14, 1, "fu_8", 0},
                                           LinkCase{"cultivate_at_35", 35, 2, nullptr, 2},
                                           LinkCase{"cultivate_at_36", 36, 2, "fu_9", 0},
                                           // The training hall's own gate is the router's.
                                           LinkCase{"training_at_5", 5, 3, "fu_48", 0}),
                         [](const ::testing::TestParamInfo<LinkCase>& i) { return std::string(i.param.name); });

// Level 50 passes the gates, so whatever is not opened here failed on the geometry alone.
TEST_F(Defeat, OnlyATapWithinTheRadiusHitsALink) {
    open(50);
    const engine::Vec2 c = FailDialog::links()[0].centre;
    // The touch ends 10 from the centre, well inside the radius, so the movement is what rules it
    // out.
    touch(c, {c.x + 10, c.y});  // moved 10: no tap
    touch({c.x + 45, c.y}, {c.x + 45, c.y});  // exactly 45 from the centre
    touch({c.x, c.y - 60}, {c.x, c.y - 60});
    EXPECT_TRUE(router->opened.empty());
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(open());
    touch({c.x + 9.5f, c.y + 44}, {c.x + 9.5f, c.y + 44});  // moved 0, 45.01 away: still no link
    EXPECT_TRUE(router->opened.empty());
    // The border is exclusive: 45 misses above, 44.9 hits here.
    touch({c.x + 44.9f, c.y}, {c.x + 44.9f, c.y});
    EXPECT_EQ(router->opened, std::vector<std::string>{"fu_8"});
}

TEST_F(Defeat, TheArrowShowsBelowLevelForty) {
    for (long long level : {39, 40}) {
        open(level);
        EXPECT_EQ(node("FailDialog/fail_arrow") != nullptr, level < 40) << level;
        // The dialog must go before the next pass, or the path could find the arrow of the level
        // 39 dialog while checking level 40.
        fail->removeFromParent();
    }
}

TEST_F(Defeat, RetrySendsTheEliteFlagAboveMission1500) {
    for (const char* id : {"1500", "1501"}) {
        server->clearRequests();
        open(50, json{{"l", "3"}, {"s", "2"}, {"id", id}});
        // A refused reply keeps the battle from being pushed, so the dialog is still there for the
        // clean-up at the end of the pass.
        server->setReply("map", "action", R"({"status": -2})");
        tap("FailDialog/Button_2");
        settle();
        const auto out = sent("map", "action");
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(field(out[0], "id"), id);
        EXPECT_EQ(field(out[0], "l"), "3");
        EXPECT_EQ(field(out[0], "s"), "2");
        // Mission 1500 itself still counts as normal; the flag with the value 2 starts at 1501.
        EXPECT_EQ(field(out[0], "a"), std::string(id) == "1500" ? "<absent>" : "2");
        clearPopups();
        fail->removeFromParent();
    }
}

TEST_F(Defeat, ARetryPlaysTheReportWithTheStageLastAttacked) {
    gameData.Attack_GK = 7;
    // Set against the record on purpose: mission 103 is below the border, so the request goes out
    // without the flag whatever the global says.
    gameData.IS_ELITE_GK = true;  // the retry's elite test is its own
    const long long before = guidesteps::reports();
    open(50);
    tap("FailDialog/Button_2");
    settle();
    EXPECT_FALSE(hasField(sent("map", "action").at(0), "a"));
    ASSERT_TRUE(battlePushed());
    EXPECT_FALSE(open());
    ASSERT_TRUE(gameData.COMBAT_INFO);
    const json& report = *gameData.COMBAT_INFO;
    // The report takes its stage from two places: gkID is the stage last attacked, 7, while
    // gkID_Force, l and s come from the record the dialog was opened with.
    EXPECT_EQ(report["gkID"], json(7));
    EXPECT_EQ(report["gkID_Force"], json("103"));
    EXPECT_EQ(report["l"], json("1"));
    EXPECT_EQ(report["s"], json("2"));
    EXPECT_EQ(gameData.COMBAT_UPDATA_LAYER.lock(), stageMap);
    EXPECT_EQ(guidesteps::reports(), before);
}

TEST_F(Defeat, ARefusedRetryShowsItsTextAboveTheDialog) {
    open(50);
    server->setReply("map", "action", R"({"status": -4})");
    tap("FailDialog/Button_2");
    settle();
    EXPECT_EQ(hints(), std::vector<std::string>{STRING.text("not_open_scene")});
    EXPECT_EQ(hintZ(), FailDialog::kRetryHintZ);
    EXPECT_TRUE(open());
    EXPECT_FALSE(battlePushed());
}

TEST_F(Defeat, TheDialogSwallowsTouchesAndCloses) {
    bool below = false;
    auto listener = engine::TouchListener::create();
    listener->onTouchBegan = [&below](engine::Touch&, engine::TouchEvent&) { return below = true; };
    // The listener hangs on the stage map, which lies below the dialog in the scene, so the dialog
    // gets the touch first and can swallow it.
    engine::Director::instance().eventDispatcher().addListenerWithSceneGraphPriority(listener, stageMap.get());
    open(50);
    touch({100, 700}, {100, 700});
    EXPECT_FALSE(below);
    tap("FailDialog/Button_3");
    // Closing gets half a second of frames before the check.
    settle(30);
    EXPECT_FALSE(open());
    // The callback writes to a local variable, so the listener may not outlive this test.
    engine::Director::instance().eventDispatcher().removeListener(listener);
}
