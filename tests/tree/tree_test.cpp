// The sacred tree: the bar, the watering buttons, a watering's toast and level-up, the list marks,
// the blessing and the refusals.
#include "tree/EventFixture.h"

#include "commonData/CombatInfo.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "ui/tree/TreeBlessLayer.h"
#include "ui/tree/TreeLayer.h"

namespace {

struct Bar {
    const char* name;
    double exp, levelup;
    // No value means that the bar is hidden, which differs from a width of 0.
    std::optional<float> width;
};

class TreeBar : public ::testing::TestWithParam<Bar> {};

// The full width is 420: 150 of 300 gives 210, and 600 of 300 is held at 420. A small ratio is
// raised to 40, so 15 of 300 gives 40 instead of 21, while 29 of 300 is just past that floor at
// 40.6. Experience of 0 hides the bar, and a need of 0 or less gives an empty bar where a plain
// division would give infinity or a negative width.
TEST_P(TreeBar, WidthOfTheRatio) {
    const auto w = tree::barWidth(GetParam().exp, GetParam().levelup);
    // Has to stop the test on a mismatch, since the next line reads the expected width whenever
    // the actual one is there.
    ASSERT_EQ(w.has_value(), GetParam().width.has_value());
    if (w) EXPECT_FLOAT_EQ(*w, *GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(Ratios, TreeBar,
                         ::testing::Values(Bar{"NoExpHidden", 0, 300, std::nullopt}, Bar{"Twentieth", 15, 300, 40.0f},
                                           Bar{"Half", 150, 300, 210.0f}, Bar{"JustAboveFloor", 29, 300, 40.6f},
                                           Bar{"NothingNeededEmpty", 50, 0, 0.0f}, Bar{"NegativeNeedEmpty", 50, -3, 0.0f},
                                           Bar{"PastFullHeld", 600, 300, 420.0f}),
                         [](const auto& i) { return std::string(i.param.name); });

class Tree : public EventFixture {
protected:
    // Runs half a second of frames after adding the layer, so checks and taps meet a screen that
    // has had time to open. The layer is also kept in the screen member for tests that read its
    // data or remove it.
    std::shared_ptr<TreeLayer> open(json reply) {
        screen = TreeLayer::create(reply);
        add(screen, 10);
        harness->run(0.5f, 1.0f / 30);
        return screen;
    }
    std::shared_ptr<TreeLayer> openWorld() { return open(fixture("sacredtree/index.json")); }
    // The plain fixture is a watering that levels the tree up. Changes replace whole top-level
    // keys and leave the others alone, so {"levelup", 0} gives the same reply without the reward
    // panel.
    json watering(json changes = json::object()) {
        json r = fixture("sacredtree/watering.json");
        r.update(changes);
        return r;
    }
    // Reads the node without a null check, so a screen must be open first.
    float barWidth() const { return node("TreeLayer/exp_bar")->getContentSize().width; }
    std::shared_ptr<TreeLayer> screen;
};

TEST_F(Tree, FreeWateringShowsItsWordInRedAndAPaidOneItsPriceInYellow) {
    openWorld();
    // Button_7_0 is the watering sent as type 1, which can be free; Button_7 is type 2 and shows a
    // price from the start.
    EXPECT_EQ(title("TreeLayer/Button_7_0"), STRING.text("this_free"));
    EXPECT_EQ(title("TreeLayer/Button_7"), "50");
    // This pointer is used again after the watering, so the test relies on the reply changing the
    // button in place and not replacing it.
    auto* first = dynamic_cast<engine::ui::Button*>(node("TreeLayer/Button_7_0"));
    EXPECT_EQ(first->getTitleRenderer()->getTextColor(), engine::Color4B(engine::Color3B{255, 0, 0}));
    EXPECT_NE(node("TreeLayer/Button_7_0")->describe().find("btn_gray_middle_0.png"), std::string::npos);
    // A time of 0 in the reply uses up the free watering: the word gives way to the price 20, and
    // colour and picture change with it.
    server->setReply("sacredtree", "watering", watering({{"levelup", 0}, {"time", 0}}).dump());
    ASSERT_TRUE(harness->tap("TreeLayer/Button_7_0"));
    settle();
    EXPECT_EQ(title("TreeLayer/Button_7_0"), "20");
    EXPECT_EQ(first->getTitleRenderer()->getTextColor(), engine::Color4B(engine::Color3B{255, 233, 0}));
    EXPECT_NE(node("TreeLayer/Button_7_0")->describe().find("huisezz.png"), std::string::npos);
    EXPECT_EQ(lastField("sacredtree", "watering", "type"), "1");
}

TEST_F(Tree, AClosedTreeDisablesBothWateringsUntilAReplyOpensThem) {
    json reply = fixture("sacredtree/index.json");
    reply["btn_status"] = 2;
    open(reply);
    EXPECT_FALSE(live("TreeLayer/Button_7_0"));
    EXPECT_FALSE(live("TreeLayer/Button_7"));
    // The harness still reports the tap as made on a disabled button, so the proof is the count of
    // requests below, not this result.
    ASSERT_TRUE(harness->tap("TreeLayer/Button_7"));
    settle();
    EXPECT_EQ(sent("sacredtree", "watering"), 0u);

    // The old screen has to go first, or the TreeLayer paths below could find it instead of the
    // new one.
    screen->removeFromParent();
    open(fixture("sacredtree/index.json"));
    server->setReply("sacredtree", "watering", watering({{"levelup", 0}, {"btn_status", 0}}).dump());
    ASSERT_TRUE(harness->tap("TreeLayer/Button_7"));
    settle();
    EXPECT_EQ(lastField("sacredtree", "watering", "type"), "2");
    EXPECT_TRUE(live("TreeLayer/Button_7_0"));
    EXPECT_TRUE(live("TreeLayer/Button_7"));
}

TEST_F(Tree, TheBarFollowsTheRecordAndTheName) {
    openWorld();
    EXPECT_TRUE(visible("TreeLayer/exp_bar"));
    // 120 / 300 * 420 = 168.
    EXPECT_FLOAT_EQ(barWidth(), 168.0f);  // 120 of 300
    EXPECT_EQ(labelText("TreeLayer/exp_lbl"), "120/300");
    auto* name = dynamic_cast<engine::ui::Text*>(node("TreeLayer/tree_name"));
    EXPECT_EQ(name->getTextColor(), engine::Color4B(CombatInfo().qualityColor(2)));
    // With no experience left the bar is hidden outright, not drawn at its smallest width of 40.
    server->setReply("sacredtree", "watering", watering({{"levelup", 0}, {"now_exp", 0}}).dump());
    ASSERT_TRUE(harness->tap("TreeLayer/Button_7"));
    settle();
    EXPECT_FALSE(visible("TreeLayer/exp_bar"));
}

struct Crit {
    int multiple;
    bool picture;
};

// Tree is already a test fixture, so just the parameter interface is added; TestWithParam would
// bring in a second Test base.
class TreeCrit : public Tree, public ::testing::WithParamInterface<Crit> {};

TEST_P(TreeCrit, TheToastShowsTheCritPictureOnlyAboveOne) {
    // Recording starts before the screen opens, so an event fired on opening would count too and
    // break the counts of one below.
    recordEvents({"updataSilver", "updataGold"});
    openWorld();
    server->setReply("sacredtree", "watering", watering({{"levelup", 0}, {"multiple", GetParam().multiple}}).dump());
    ASSERT_TRUE(harness->tap("TreeLayer/Button_7"));
    settle();
    // Asserted, not expected, because the checks after it look inside the toast.
    ASSERT_NE(node("water_toast"), nullptr);
    EXPECT_EQ(sceneZ("water_toast"), 30);
    EXPECT_EQ(node("water_toast/crit_pic") != nullptr, GetParam().picture);
    if (GetParam().picture) EXPECT_NE(node("water_toast/crit_pic")->describe().find("common_crit2.png"), std::string::npos);
    // Both cases look for the same 200: the multiple decides the picture and does not scale the
    // amount in the text.
    EXPECT_NE(labelText("water_toast/water_text").find("200"), std::string::npos);
    EXPECT_EQ(fired["updataSilver"].size(), 1u);
    EXPECT_EQ(fired["updataGold"].size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Multiples, TreeCrit, ::testing::Values(Crit{1, false}, Crit{2, true}),
                         [](const auto& i) { return "Multiple" + std::to_string(i.param.multiple); });

TEST_F(Tree, ALevelUpShowsItsToastAboveThePanelAndMarksTheListOnlyAfterTheButton) {
    openWorld();
    // The unchanged fixture reply, which carries the level-up.
    server->setReply("sacredtree", "watering", watering().dump());
    ASSERT_TRUE(harness->tap("TreeLayer/Button_7"));
    settle();
    engine::Node* panel = node("tree_reward_layer");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), 20);
    // The toast sits at 30 and the panel at 20, so the panel doesn't cover the message of the
    // watering that opened it.
    EXPECT_GT(sceneZ("water_toast"), panel->getLocalZOrder());
    EXPECT_EQ(labelText("tree_reward_layer/item_name"), "繁茂神树");
    // kinds 1 and 4 shown, 8 left out
    EXPECT_TRUE(visible("tree_reward_layer/reward_2"));
    EXPECT_FALSE(visible("tree_reward_layer/reward_3"));
    // the record took the new tree
    EXPECT_EQ(labelText("TreeLayer/tree_name"), "繁茂神树");
    EXPECT_EQ(labelText("TreeLayer/exp_lbl"), "20/500");
    // The tree record changes as soon as the reply arrives, but the list waits: its stamp comes
    // with the panel's button.
    EXPECT_FALSE(visible("TreeLayer/tree_item_2/got_stamp"));

    ASSERT_TRUE(harness->tap("tree_reward_layer/complete_btn"));
    // The tap is followed by one frame before the panel is looked up, so that its removal has
    // taken effect.
    harness->step(1.0f / 60);
    EXPECT_EQ(node("tree_reward_layer"), nullptr);
    EXPECT_TRUE(visible("TreeLayer/tree_item_2/got_stamp"));
    EXPECT_FALSE(visible("TreeLayer/tree_item_3/got_stamp"));
    auto* list = dynamic_cast<engine::ui::ListView*>(node("TreeLayer/tree_list"));
    // Still five items, so the mark is set on the existing row and no row is added. Row names
    // count from 1 and the items from 0, which makes tree_item_2 index 1.
    ASSERT_EQ(list->getItems().size(), 5u);
    EXPECT_EQ(list->getItems()[1]->getName(), "tree_item_2");
    // The layer's own data carries the mark as well as the picture, so a list built from it again
    // would agree.
    EXPECT_EQ(jsonInt(jsonList(screen->data(), "list")[1].get(), "status"), 1);
}

TEST_F(Tree, ALevelUpBeyondTheListMarksNothing) {
    openWorld();
    // The list has no entry for tree 9. The panel still opens and closes as usual, and the button
    // then finds nothing to mark.
    server->setReply("sacredtree", "watering", watering({{"tree_id", 9}}).dump());
    ASSERT_TRUE(harness->tap("TreeLayer/Button_7"));
    settle();
    ASSERT_TRUE(harness->tap("tree_reward_layer/complete_btn"));
    harness->step(1.0f / 60);
    // The entry with id 2 alone has status 1. Falling back to the last row, or taking the id as a
    // position, would show up here as another mark.
    for (const json& e : jsonList(screen->data(), "list")) EXPECT_EQ(jsonInt(e, "status"), jsonInt(e, "id") == 2 ? 1 : 0);
}

TEST_F(Tree, AnItemLeavesOutKindsZeroAndAboveSeven) {
    json reply = fixture("sacredtree/index.json");
    // Kinds 1 to 7 are shown. Of the four rewards, kinds 0 and 8 drop out and the rest close up:
    // kind 7 moves from third place to slot 1 and kind 1 from fourth to slot 2, which leaves slot
    // 3 hidden. The row is named tree_item_1 though its id is 2, since names follow position.
    reply["list"] = json::array({{{"id", 2}, {"name", "青翠神树"}, {"status", 0},
                                  {"reward", {{"1", {{"type", 0}, {"value", 9}}}, {"2", {{"type", 8}, {"value", 9}}},
                                              {"3", {{"type", 7}, {"value", 4}}}, {"4", {{"type", 1}, {"value", 60}}}}}}});
    open(reply);
    EXPECT_TRUE(visible("TreeLayer/tree_item_1/reward_1"));
    EXPECT_TRUE(visible("TreeLayer/tree_item_1/reward_2"));
    EXPECT_FALSE(visible("TreeLayer/tree_item_1/reward_3"));
    EXPECT_NE(node("TreeLayer/tree_item_1/reward_1")->describe().find("stone.png"), std::string::npos);
    // The 60 belongs to the fourth reward, so amounts move up together with their pictures.
    EXPECT_EQ(labelText("TreeLayer/tree_item_1/amount_2"), "x60");
}

struct Bless {
    int treeId;
    const char* expected;
};

class TreeBless : public Tree, public ::testing::WithParamInterface<Bless> {};

TEST_P(TreeBless, TheFirstTreeHasNoneLaterOnesTheirBonus) {
    json reply = fixture("sacredtree/index.json");
    // Name and buff are the same in both cases, so the id alone picks the text: tree 1 gets the
    // fixed sentence even with a buff of 3.
    reply["tree"] = {{"tree_id", GetParam().treeId}, {"name", "青翠神树"}, {"buff", 3}};
    open(reply);
    ASSERT_TRUE(harness->tap("TreeLayer/Button_23"));
    harness->run(0.5f, 1.0f / 30);
    const std::string expected = GetParam().treeId == 1 ? STRING.text("ID_14")
                                                        : std::string("青翠神树  ") + STRING.text("all_hero_add_hp") + "+3%";
    EXPECT_EQ(labelText("TreeBlessLayer/text"), expected);
    ASSERT_TRUE(harness->tap("TreeBlessLayer/close_btn"));
    harness->step(1.0f / 60);
    EXPECT_EQ(node("TreeBlessLayer"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Trees, TreeBless, ::testing::Values(Bless{1, ""}, Bless{2, ""}),
                         [](const auto& i) { return "Tree" + std::to_string(i.param.treeId); });

struct Refused {
    const char* reply;
    standin::Fault fault;
    // The key of the expected hint; empty where a case checks no particular text.
    const char* text;
};

class TreeRefused : public Tree, public ::testing::WithParamInterface<Refused> {};

TEST_P(TreeRefused, ShowsItsTextAndLeavesTheTreeAlone) {
    recordEvents({"updataSilver", "updataGold"});
    openWorld();
    // Set after the screen is open, so just the watering fails.
    answer("sacredtree", "watering", GetParam().reply, GetParam().fault);
    ASSERT_TRUE(harness->tap("TreeLayer/Button_7"));
    settle();
    // The two broken replies skip this check, but the ones below still hold for them: experience
    // unchanged, no panel, no gold event.
    if (*GetParam().text) EXPECT_NE(hints().find(STRING.text(GetParam().text)), std::string::npos) << hints();
    EXPECT_EQ(labelText("TreeLayer/exp_lbl"), "120/300");
    EXPECT_EQ(node("tree_reward_layer"), nullptr);
    EXPECT_TRUE(fired["updataGold"].empty());
    // the button is free again
    closePrompts();
    // The second tap must reach the server and bring in 20/500. A button left locked by the failed
    // request would keep 120/300.
    heal("sacredtree", "watering", watering({{"levelup", 0}}).dump());
    ASSERT_TRUE(harness->tap("TreeLayer/Button_7"));
    settle();
    EXPECT_EQ(labelText("TreeLayer/exp_lbl"), "20/500");
}

// Status -9 stands for codes with no text of their own and falls to the general error, even though
// the reply brings a message. Cases are named by index because two have an empty text and test
// names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Statuses, TreeRefused,
    ::testing::Values(Refused{R"({"status":-1})", standin::Fault::None, "activity_closed"},
                      Refused{R"({"status":-2})", standin::Fault::None, "get_user_info_fail"},
                      Refused{R"({"status":-3})", standin::Fault::None, "sacredtreepop_free_use_fail"},
                      Refused{R"({"status":-4})", standin::Fault::None, "gold_not_enough_for_star"},
                      Refused{R"({"status":-5})", standin::Fault::None, "sacredtreepop_is_full"},
                      Refused{R"({"status":-9,"meg":"x"})", standin::Fault::None, "undefined_error"},
                      Refused{"", standin::Fault::NotJson, ""}, Refused{"", standin::Fault::HttpError, ""}),
    [](const auto& i) { return "Case" + std::to_string(i.index); });

TEST_F(Tree, TheCountdownRunsUntilTheScreenLeaves) {
    json reply = fixture("sacredtree/index.json");
    // A reply without cd must still open the screen, with the time shown as 00:00.
    reply.erase("cd");
    open(reply);
    EXPECT_NE(labelText("TreeLayer/Label_26").find("00:00"), std::string::npos);
    ASSERT_TRUE(harness->tap("TreeLayer/close_btn"));
    harness->step(1.0f / 60);
    EXPECT_EQ(node("TreeLayer"), nullptr);
}

}  // namespace
