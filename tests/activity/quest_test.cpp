// The quests: the rows around the two section headers, the go jumps (each closing the screen
// and its blocker), type 20 and unknown types, and a claim rebuilt from the server's new list.
#include "activity/ActivityFixture.h"

#include "dialog/KillMessageDialog.h"
#include "engine/ui/ListView.h"
#include "ui/mainmission/MainMissionLayer.h"

namespace {

// Checks how a quest list becomes rows and buttons, then how the live screen jumps, claims and
// closes. The rule tests feed small lists straight to the quest functions; the others open the
// screen on a server reply, tap a row's button, and read the router, the requests, the hints and
// the blocker. Rows count the section headers as well, so a quest's row number is not its place in
// the list. The jump test swaps the global UI manager for a recording router, which has to be
// undone before the screen can be opened again.
json quests(std::initializer_list<int> types) {
    json list = json::array();
    for (int t : types) list.push_back({{"type", t}, {"name", "q" + std::to_string(list.size() + 1)}, {"status", 0}});
    return list;
}

// Each row as "H1", "H2" or the quest's place from 1.
std::vector<std::string> shape(const json& list) {
    std::vector<std::string> out;
    // A header value of 0 marks a quest row, and the quest index starts at 0, hence the added 1.
    for (const quest::Row& r : quest::rows(list))
        out.push_back(r.header ? "H" + std::to_string(r.header) : std::to_string(r.quest + 1));
    return out;
}

TEST(QuestRules, RowsAroundTheHeaders) {
    using V = std::vector<std::string>;
    // The first header appears only when the list begins with type 1. The second comes before the
    // first type 2 quest, or at the end when there is none, so even an empty list yields it.
    EXPECT_EQ(shape(quests({1, 1, 2})), (V{"H1", "1", "2", "H2", "3"}));
    EXPECT_EQ(shape(quests({2, 2})), (V{"H2", "1", "2"}));
    EXPECT_EQ(shape(quests({1, 1})), (V{"H1", "1", "2", "H2"}));
    // The list may also be an object keyed "1", "2", with types as text; it gives the same kind of
    // rows as an array.
    EXPECT_EQ(shape(json{{"1", {{"type", "1"}}}, {"2", {{"type", 2}}}}), (V{"H1", "1", "H2", "2"}));
    EXPECT_EQ(shape(json::array()), (V{"H2"}));
}

TEST(QuestRules, Buttons) {
    struct Case {
        json quest;
        const char* label;
        bool enabled;
        quest::Action action;
    };
    // An unfinished quest offers the jump, except for task type 20, which is disabled. A finished
    // one can be claimed whatever its task type. An unknown or absent status leaves the button
    // enabled, but without a label or an action.
    const Case cases[] = {
        {{{"status", 0}, {"task_type", 2}}, "go", true, quest::Action::Go},
        {{{"status", "0"}, {"task_type", "20"}}, "no_complete", false, quest::Action::None},
        {{{"status", 1}, {"task_type", 20}}, "complete", true, quest::Action::Claim},
        {{{"status", 4}, {"task_type", 2}}, nullptr, true, quest::Action::None},
        {{{"task_type", 2}}, nullptr, true, quest::Action::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quest.dump());
        const quest::Button b = quest::button(c.quest);
        // A null label is compared as an empty string, because building a std::string from a null
        // pointer is undefined.
        EXPECT_EQ(b.label ? std::string(b.label) : "", c.label ? std::string(c.label) : "");
        EXPECT_EQ(b.enabled, c.enabled);
        EXPECT_EQ(b.action, c.action);
    }
}

class Quests : public ActivityFixture {
protected:
    // Without a reply the server's current answer is used. The result is null when the screen did
    // not open or is of another type, so callers assert it first.
    MainMissionLayer* open(std::optional<json> reply = std::nullopt) {
        if (reply) server->setReply("main_quest", "index", reply->dump());
        return dynamic_cast<MainMissionLayer*>(openKey("fu_55", "MainMissionLayer"));
    }
    std::string row(int r) const { return "MainMissionLayer/quest_row_" + std::to_string(r); }
    // The blocker is a child of the scene, not of the screen, and is told from other blockers by
    // its name.
    bool blockerUp() const {
        for (const auto& c : scene()->getChildren())
            if (c->getName() == "quest_blocker") return true;
        return false;
    }
};

TEST_F(Quests, RowsShowTheQuestAndItsReward) {
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(blockerUp());
    // Row 1 is the first header, rows 2 and 3 its quests, and row 4 the second header, which makes
    // row 7 the third quest below it.
    EXPECT_EQ(text(row(1) + "/header_lbl"), STRING.text("mission_title", 1));
    EXPECT_EQ(text(row(2) + "/target_lbl"), STRING.text("target") + "攻克虎牢关");
    EXPECT_TRUE(showsFrame(row(2) + "/reward_pic", "silver.png"));
    EXPECT_EQ(text(row(2) + "/reward_num"), "x20000");
    EXPECT_EQ(text(row(2) + "/desc_title"), STRING.text("ID_15") + "：");
    EXPECT_TRUE(shown(row(2) + "/done_stamp"));
    EXPECT_EQ(title(row(2) + "/quest_btn"), STRING.text("complete"));
    EXPECT_FALSE(shown(row(3) + "/done_stamp"));
    EXPECT_EQ(title(row(3) + "/quest_btn"), STRING.text("go"));
    EXPECT_EQ(text(row(4) + "/header_lbl"), STRING.text("mission_title", 2));
    EXPECT_EQ(title(row(7) + "/quest_btn"), STRING.text("no_complete"));
    EXPECT_FALSE(enabled(row(7) + "/quest_btn"));
}

TEST_F(Quests, EveryJumpOpensItsKeyAndClosesTheScreen) {
    struct Case {
        int taskType;
        const char* key;  // null: the hint instead
        json arg = nullptr;
    };
    // Built from the quest's missionlevel 3 and missionstage 7. Its type is 1 although the quest
    // itself has type 2, so it is not copied from the quest. The other jumps pass no argument,
    // recorded as null.
    const json stage{{"type", 1}, {"l", 3}, {"s", 7}};
    const Case cases[] = {
        {1, "mainTaskBack", stage}, {2, "fu_8"}, {3, "fu_48"}, {4, "fu_9"}, {5, "fu_7"}, {6, "fu_7"},
        {7, "fu_54"}, {8, "fu_64"}, {9, "fu_64"}, {10, "fu_36"}, {11, "fu_40"}, {12, "fu_39"},
        {13, "fu_39"}, {14, "fu_43"}, {15, "fu_10"}, {16, "fu_10"}, {17, "fu_44"}, {18, "fu_44"},
        {19, "fu_52"}, {21, nullptr}, {0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taskType);
        runMainScene();
        // The case before left its recording router here, and the screen needs a real manager to
        // open.
        Global::uiMgr = std::make_shared<UIManager>();
        const json side{{"type", 2}, {"name", "side"}, {"status", 0}, {"task_type", c.taskType},
                        {"missionlevel", 3}, {"missionstage", 7}, {"task_id", 9}};
        // A lone type 2 quest gives the rows H2, 1, so its button is in row 2.
        const json reply{{"status", 1}, {"list", json::array({side})}};
        ASSERT_NE(open(reply), nullptr);
        auto router = std::make_shared<ArgRouter>();
        Global::uiMgr = router;
        const long long before = notices();
        ASSERT_TRUE(harness->tap(row(2) + "/quest_btn"));
        // One frame is enough for the jump itself; the screen's closing is checked later, after
        // more time has run.
        harness->step(1.0f / 60);
        if (c.key) {
            ASSERT_EQ(router->opened.size(), 1u);
            EXPECT_EQ(router->opened[0].first, c.key);
            EXPECT_EQ(router->opened[0].second, c.arg);
        } else {
            EXPECT_TRUE(router->opened.empty());
            EXPECT_TRUE(hinted("undefined_error"));
        }
        // These checks stand outside the branch because an unknown task type closes the screen
        // too, after showing its hint.
        harness->run(0.25f);
        EXPECT_EQ(node("MainMissionLayer"), nullptr);
        EXPECT_FALSE(blockerUp());
        EXPECT_EQ(notices(), before + 1);
    }
}

TEST_F(Quests, ClosingTakesOnlyItsOwnBlocker) {
    auto other = KillMessageDialog::create();
    other->setName("other_blocker");
    // Added first and under the dialog class's shared tag, so a removal that went by tag could
    // take this one instead of the screen's own.
    scene()->addChild(other, 10, KillMessageDialog::kTag);
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(harness->tap("MainMissionLayer/quest_close"));
    harness->run(0.3f);
    EXPECT_EQ(node("MainMissionLayer"), nullptr);
    EXPECT_FALSE(blockerUp());
    EXPECT_NE(node("other_blocker"), nullptr);
}

TEST_F(Quests, AClaimPaysFetchesTheRecordAndRebuildsFromTheTop) {
    recordEvents({"updataPower", "updataSilver", "updataGold"});
    MainMissionLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    server->clearRequests();
    const long long before = notices();
    // Two taps before any reply must still send one claim, or the reward would be asked for twice.
    tapTwiceAtOnce(row(2) + "/quest_btn");
    EXPECT_EQ(sent("get_task_reward", "index"), 1u);
    EXPECT_EQ(lastField("get_task_reward", "index", "id"), "101");
    EXPECT_EQ(sent("member", "index"), 1u);
    // Comparing with a one-element list checks the amount and also that the event fired just once.
    EXPECT_EQ(fired["updataPower"], std::vector<json>{150});
    EXPECT_EQ(fired["updataGold"], std::vector<json>{1250000});
    EXPECT_EQ(notices(), before + 1);
    EXPECT_NE(node("hint_picture"), nullptr);
    // The screen now holds the list from the claim's reply, so row 2 shows a different quest.
    ASSERT_EQ(jsonListSize(jsonGet(layer->data(), "list")), 4u);
    EXPECT_EQ(text(row(2) + "/target_lbl"), STRING.text("target") + "收复汜水关");
    auto* list = dynamic_cast<engine::ui::ListView*>(node("MainMissionLayer/quest_list"));
    ASSERT_NE(list, nullptr);
    // The inner container is placed by its bottom edge, so the top of the list is a negative y: a
    // view 400 high over 900 of rows is at its top at -500.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, list->getContentSize().height - list->getInnerContainerSize().height);
}

TEST_F(Quests, ClaimRefusalsKeepTheList) {
    // Each known refusal has its own hint; a status outside them, here 3, falls back to the
    // general one.
    const std::pair<int, const char*> cases[] = {{-1, "missionpop_mission_not_found"},     {-2, "missionpop_uncompleted"},
                                                 {-3, "missionpop_get_mission_reward_fail"}, {-4, "missionpop_had_received"},
                                                 {-5, "warena_fetch_reward_error"},        {3, "undefined_error"}};
    for (const auto& [status, hint] : cases) {
        SCOPED_TRACE(status);
        runMainScene();
        MainMissionLayer* layer = open();
        ASSERT_NE(layer, nullptr);
        // A copy, so a change the refused claim made to the screen's data would show in the
        // comparison.
        const json before = layer->data();
        server->setReply("get_task_reward", "index", json{{"status", status}}.dump());
        server->clearRequests();
        ASSERT_TRUE(harness->tap(row(2) + "/quest_btn"));
        settle();
        EXPECT_TRUE(hinted(hint));
        EXPECT_EQ(layer->data(), before);
        // The member record is fetched only after a claim that paid.
        EXPECT_EQ(sent("member", "index"), 0u);
    }
}

}  // namespace
