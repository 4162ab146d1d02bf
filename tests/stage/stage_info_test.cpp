// The stage info dialog: what it shows for a stage's reply, its attack into a battle and the
// refusals, the report list and its replays, the sweep hand-over, and the elite flag on exactly
// the requests that carry it.
#include <optional>

#include "StageFixture.h"
#include "base/SceneKit.h"
#include "commonData/CombatInfo.h"
#include "tool/ExTool.h"
#include "tool/JsManager.h"
#include "tool/NativeSide.h"
#include "dialog/GKInfoDialog.h"
#include "dialog/GkMopLayer.h"
#include "dialog/StrategyDialog.h"

namespace {

// Builds a reply from the starred fixture. The patches follow the merge-patch rules: a member
// given as null removes that key, others replace or add. The first patch goes into the info
// record, the second onto the reply around it.
json stage(const json& infoPatch = json::object(), const json& topPatch = json::object()) {
    json s = json::parse(fixtures::read("stage/stage_info_starred.json"));
    // A null patch would replace the whole record.
    if (infoPatch.is_object()) s["info"].merge_patch(infoPatch);
    // The same guard for the outer patch: an empty pair of braces in a ShowCase becomes a null
    // json, which has to mean "no change".
    if (topPatch.is_object()) s.merge_patch(topPatch);
    return s;
}

// Looks the text up at the moment of the call, so it belongs in test bodies, which run after the
// fixture has loaded the table.
std::string S(const char* key) { return STRING.text(key); }

// "{key}" stands for the text of that key: the cases are written before the text table loads.
std::string expand(const std::string& pattern) {
    // "{ID_20} 8{ID_21}" becomes the text of ID_20, then " 8", then the text of ID_21. Text
    // outside braces is copied as it stands. Each opening brace needs its closing one, and braces
    // do not nest.
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        const size_t open = pattern.find('{', i);
        if (open == std::string::npos) {
            out += pattern.substr(i);
            break;
        }
        const size_t close = pattern.find('}', open);
        out += pattern.substr(i, open - i) + STRING.text(pattern.substr(open + 1, close - open - 1));
        i = close + 1;
    }
    return out;
}

}  // namespace

class StageInfo : public StageFixture {
protected:
    // The dialog is kept in the member as well as in the scene, so a test can still read its data
    // or remove it later. A second open() replaces the member but leaves an earlier dialog in the
    // scene.
    GKInfoDialog* open(const json& s = stage()) {
        dialog = GKInfoDialog::create(s);
        add(dialog);
        return dialog.get();
    }
    std::string caption(const std::string& button, const std::string& label = "Label_3") {
        auto* t = engine::ui::findWidgetAs<engine::ui::Text>(node("GKInfoDialog/" + button), label);
        return t ? t->getString() : "<none>";
    }
    std::shared_ptr<GKInfoDialog> dialog;
};

// --- what the dialog shows ---

struct ShowCase {
    const char* name;
    // The two patches handed to stage(): info for the stage record, top for the reply around it.
    // Empty braces leave the fixture as it is.
    json info;
    json top;
    std::string attempts, attackCaption;
    bool diamond;
    std::string roleExp, dropText;
    // Any other value is looked up in CombatInfo's quality colours.
    int dropQuality;  // 0: white
    bool owned;
    // An optional and not an empty string, because a hidden label and a shown label without text
    // are different results.
    std::optional<std::string> chance;  // none: hidden
    bool sweep;
};

class StageInfoShows : public StageInfo, public ::testing::WithParamInterface<ShowCase> {};

// Each case is a patch on one starred stage together with everything the dialog should then show,
// so a change to one rule also reveals effects on the other fields.
TEST_P(StageInfoShows, TheStageAsItsReplySays) {
    const ShowCase& c = GetParam();
    open(stage(c.info, c.top));
    EXPECT_EQ(textOf("GKInfoDialog/Label_8_0_1_4"), expand(c.attempts));
    EXPECT_EQ(caption("Button_2"), expand(c.attackCaption));
    // The diamond goes with a priced extra attack; the node is absent otherwise and not merely
    // hidden.
    EXPECT_EQ(node("GKInfoDialog/attack_diamond") != nullptr, c.diamond);
    EXPECT_EQ(textOf("GKInfoDialog/Label_8_0_1_5"), expand(c.roleExp));
    EXPECT_EQ(textOf("GKInfoDialog/Label_8"), expand(c.dropText));
    auto* drop = dynamic_cast<engine::ui::Text*>(node("GKInfoDialog/Label_8"));
    ASSERT_TRUE(drop);
    // Quality 0 has no entry to look up in these cases and stands for plain white.
    const engine::Color3B want = c.dropQuality ? CombatInfo().qualityColor(c.dropQuality) : engine::Color3B(255, 255, 255);
    EXPECT_EQ(drop->getTextColor(), engine::Color4B(want));
    EXPECT_EQ(shown("GKInfoDialog/Image_28"), c.owned);
    EXPECT_EQ(shown("GKInfoDialog/Label_8_0"), c.chance.has_value());
    if (c.chance) {
        EXPECT_EQ(textOf("GKInfoDialog/Label_8_0"), expand(*c.chance));
        // After the drop line as finally written.
        auto* chance = node("GKInfoDialog/Label_8_0");
        EXPECT_FLOAT_EQ(chance->getPositionX(), drop->getPositionX() + drop->getContentSize().width);
        EXPECT_FLOAT_EQ(chance->getPositionY(), drop->getPositionY());
    }
    EXPECT_EQ(shown("GKInfoDialog/Button_21"), c.sweep);
}

// Patterns for expand() and not finished texts, because the cases are built before a fixture has
// loaded the table.
const char* const kEightLeft = "{ID_20} 8{ID_21}";
// A first clear shows 120, twice the 60 of a repeated one, and carries a closing text that the
// plain line lacks.
const char* const kFirstExp = "{ID_22} +120{ID_24}";
const char* const kPlainExp = "{ID_22} +60";

// A maxtimes of 0 means unlimited and wins over nowmaxtimes 0, so the attack keeps its normal
// caption and shows no diamond. With a limit and none left the caption changes, and the diamond
// appears just when coin has a price. Numbers may arrive as text, as "0" and "20" do. A recruit
// rate with the general not owned replaces the drop line by ID_125 in quality 2; an owned general
// keeps the drop line and shows the badge. A getrate of 2 selects the second chance text and 0
// hides the label.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageInfoShows,
    ::testing::Values(
        ShowCase{"plain", {}, {}, kEightLeft, "{atk}", false, kFirstExp, "青龙刀碎片", 4, false, "{ID_123}", true},
        ShowCase{"unlimited_whatever_is_left", {{"maxtimes", 0}, {"nowmaxtimes", 0}, {"coin", 5}}, {},
                 "{ID_20} {ID_25}", "{atk}", false, kFirstExp, "青龙刀碎片", 4, false, "{ID_123}", true},
        ShowCase{"none_left_with_a_price", {{"nowmaxtimes", "0"}, {"coin", "20"}}, {},
                 "{ID_20} 0{ID_21}", "{insist_atk}", true, kFirstExp, "青龙刀碎片", 4, false, "{ID_123}", true},
        ShowCase{"none_left_without_a_price", {{"nowmaxtimes", 0}}, {}, "{ID_20} 0{ID_21}", "{insist_atk}",
                 false, kFirstExp, "青龙刀碎片", 4, false, "{ID_123}", true},
        ShowCase{"drop_kind_3", {{"gettype", 3}}, {}, kEightLeft, "{atk}", false, kFirstExp, "{ID_14}", 0, false,
                 "{ID_123}", true},
        ShowCase{"drop_kind_4", {{"gettype", "4"}}, {}, kEightLeft, "{atk}", false, kFirstExp, "{ID_14}", 0, false,
                 "{ID_123}", true},
        ShowCase{"recruit_not_owned", {{"recruitrate", "30"}, {"own_general", 0}}, {}, kEightLeft, "{atk}", false,
                 kFirstExp, "{ID_125}", 2, false, "{ID_123}", true},
        ShowCase{"recruit_owned", {{"recruitrate", 30}, {"own_general", "1"}}, {}, kEightLeft, "{atk}", false, kFirstExp,
                 "青龙刀碎片", 4, true, "{ID_123}", true},
        ShowCase{"owned_without_recruit", {{"recruitrate", 0}, {"own_general", 1}}, {}, kEightLeft, "{atk}", false,
                 kFirstExp, "青龙刀碎片", 4, true, "{ID_123}", true},
        ShowCase{"second_chance_after_recruit_line", {{"getrate", 2}, {"recruitrate", 30}, {"own_general", 0}}, {},
                 kEightLeft, "{atk}", false, kFirstExp, "{ID_125}", 2, false, "{ID_124}", true},
        ShowCase{"no_chance", {{"getrate", 0}}, {}, kEightLeft, "{atk}", false, kFirstExp, "青龙刀碎片", 4, false,
                 std::nullopt, true},
        ShowCase{"no_sweep", {}, {{"mop_up", 0}}, kEightLeft, "{atk}", false, kFirstExp, "青龙刀碎片", 4, false,
                 "{ID_123}", false},
        // The first-clear flag is compared as it arrives: only the number 1 counts.
        ShowCase{"first_as_text", {{"first", "1"}}, {}, kEightLeft, "{atk}", false, kPlainExp, "青龙刀碎片", 4, false,
                 "{ID_123}", true},
        ShowCase{"cleared", {{"first", 0}}, {}, kEightLeft, "{atk}", false, kPlainExp, "青龙刀碎片", 4, false,
                 "{ID_123}", true}),
    [](const ::testing::TestParamInfo<ShowCase>& i) { return std::string(i.param.name); });

TEST_F(StageInfo, ShowsTitlePictureBadgeAndReportButton) {
    // Type 3 selects one of four badge pictures, Image_11; the loop below makes sure the other
    // three stay hidden.
    open(stage({{"type", 3}}));
    EXPECT_EQ(textOf("GKInfoDialog/Label_8_0_1_3"), "黄巾力士(Lv.5)");
    EXPECT_EQ(textOf("GKInfoDialog/Label_8_0_1"), S("ID_23") + " +80" + S("ID_24"));
    EXPECT_TRUE(shown("GKInfoDialog/Button_2_0"));
    EXPECT_EQ(caption("Button_2_0"), S("strategy"));
    EXPECT_EQ(caption("Button_21", "Label_23"), S("ID_121"));
    ASSERT_TRUE(node("GKInfoDialog/enemy_picture"));
    EXPECT_EQ(node("GKInfoDialog/enemy_picture")->getPosition(), engine::Vec2(440, 455));
    EXPECT_TRUE(shown("GKInfoDialog/Image_11"));
    for (const char* other : {"Image_5", "Image_9", "Image_17"}) EXPECT_FALSE(shown(std::string("GKInfoDialog/") + other));
    // The attack button stands where the tutorial's tap aims.
    auto* attack = node("GKInfoDialog/Button_2");
    EXPECT_EQ(attack->getPosition(), engine::Vec2(662, 286));
    EXPECT_EQ(attack->getContentSize(), engine::Size(180, 50));
}

TEST_F(StageInfo, CloseRemovesTheDialogWithTheClickSound) {
    open();
    tap("GKInfoDialog/Button_13");
    EXPECT_EQ(node("GKInfoDialog"), nullptr);
    EXPECT_EQ(clicks, 1);
    // Closing must not be taken for an attack: no request leaves.
    EXPECT_TRUE(sent("map", "action").empty());
}

// --- attack ---

TEST_F(StageInfo, AttackStoresTheMarkedReportAndPushesTheBattle) {
    // The guide has to be listening before the attack, or the report step would go uncounted.
    guidesteps::listen();
    // The count is compared with its value from before and not with a fixed number, so earlier
    // steps do not matter.
    const long long before = guidesteps::reports();
    open();
    tap("GKInfoDialog/Button_2");
    settle();
    const auto out = sent("map", "action");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(field(out[0], "id"), "103");
    EXPECT_EQ(field(out[0], "l"), "1");
    EXPECT_EQ(field(out[0], "s"), "1");
    // On a normal stage the elite field is left out altogether, not sent with another value.
    EXPECT_FALSE(hasField(out[0], "a"));

    EXPECT_TRUE(battlePushed());
    ASSERT_TRUE(gameData.COMBAT_INFO);
    const json& report = *gameData.COMBAT_INFO;
    EXPECT_EQ(report["gkID"], json(3));  // the stage id as a number
    EXPECT_EQ(report["gkID_Force"], json("103"));
    EXPECT_EQ(report["l"], json("1"));
    EXPECT_EQ(report["s"], json("1"));
    EXPECT_EQ(jsonStr(jsonGet(report, "info"), "battle_type"), "map_action");
    EXPECT_EQ(gameData.Attack_GK, json(3));
    // The layer to update after the battle is held weakly, so the entry does not keep the stage
    // map alive.
    EXPECT_EQ(gameData.COMBAT_UPDATA_LAYER.lock(), stageMap);
    EXPECT_EQ(guidesteps::reports(), before + 1);
    // Looked up on the main scene, because the running scene is now the battle.
    EXPECT_EQ(main->getChildByName("GKInfoDialog"), nullptr);
}

TEST_F(StageInfo, AttackTellsTheAnalyticsWhenTheyAreOn) {
    engine::RecordingNativeSide native;
    engine::RecordingJsManager host;
    // The tool is built on the two local recorders, so it is dropped at the end of the test,
    // before they go out of scope.
    Global::exTool = std::make_shared<ExTool>(native, host, APP_DATA);
    for (bool on : {false, true}) {
        APP_DATA.IS_OPEN_DATAEYE = on;
        // Empties the recorder so that each pass counts its own calls.
        native.clear();
        open();
        tap("GKInfoDialog/Button_2");
        settle();
        const auto calls = native.callsOf("dataEyeBeginGK");
        ASSERT_EQ(calls.size(), on ? 1u : 0u);
        if (on) {
            // The first argument is the stage id, the second joins l, s and the mission id: 1, 1
            // and 103 give "1_1_103".
            EXPECT_EQ(calls[0].args, (std::vector<std::string>{"3", "1_1_103"}));
        }
        // The battle has to leave before the next pass, whose dialog is added to the main scene
        // and tapped there.
        engine::Director::instance().popScene();
        harness->step(1.0f / 60);
    }
    Global::exTool.reset();
}

struct Refusal {
    int status;
    const char* key;
};

class StageInfoRefusals : public StageInfo, public ::testing::WithParamInterface<Refusal> {};

// An earlier attack is planted first, so the test can tell "left alone" from "never set". A
// refusal must change neither the stored report nor the stage, and the dialog stays open for
// another try.
TEST_P(StageInfoRefusals, ShowTheirTextAndLeaveTheLastAttackAlone) {
    const json lastReport = {{"gkID", 1}};
    gameData.COMBAT_INFO = std::make_shared<json>(lastReport);
    gameData.Attack_GK = 1;
    open();
    server->setReply("map", "action", json{{"status", GetParam().status}}.dump());
    tap("GKInfoDialog/Button_2");
    settle();
    // For these two statuses the toast becomes an offer to buy, which hints() reports by its
    // marker in place of the text.
    const bool offer = GetParam().status == -1 || GetParam().status == -7;
    EXPECT_EQ(hints(), std::vector<std::string>{offer ? kBuyPrompt : S(GetParam().key)});
    // Checks the key directly as well, since for the two offers the text cannot be read from the
    // screen.
    EXPECT_STREQ(GKInfoDialog::actionRefusalKey(GetParam().status), GetParam().key);
    EXPECT_EQ(hintZ(), kit::kHintZ);
    EXPECT_FALSE(battlePushed());
    EXPECT_TRUE(node("GKInfoDialog"));
    EXPECT_EQ(gameData.Attack_GK, json(1));
    ASSERT_TRUE(gameData.COMBAT_INFO);
    EXPECT_EQ(*gameData.COMBAT_INFO, lastReport);
    // Expired here means never set: the main scene's stage map is still alive.
    EXPECT_TRUE(gameData.COMBAT_UPDATA_LAYER.expired());
}

// Statuses -1 to -7 have their own keys. 0 and 9 stand for anything else and fall back to the
// general error text.
INSTANTIATE_TEST_SUITE_P(Statuses, StageInfoRefusals,
                         ::testing::Values(Refusal{-1, "no_act"}, Refusal{-2, "cd_not_clean"}, Refusal{-3, "no_map_log"},
                                           Refusal{-4, "not_open_scene"}, Refusal{-5, "not_open_map"},
                                           Refusal{-6, "not_find_map_log"}, Refusal{-7, "no_gold"},
                                           Refusal{0, "undefined_error"}, Refusal{9, "undefined_error"}),
                         [](const ::testing::TestParamInfo<Refusal>& i) {
                             // The test framework accepts letters, digits and underscores in a
                             // case name, so the minus sign of "-1" has to be replaced.
                             return "status_" + caseName(std::to_string(i.param.status));
                         });

TEST_F(StageInfo, AFailedTransportOrUnreadableReplyLeavesTheDialogReadyToAttackAgain) {
    open();
    // Both failures run on the same dialog, so a button left blocked by the first would show up in
    // the second.
    for (standin::Fault fault : {standin::Fault::HttpError, standin::Fault::NotJson}) {
        server->setFault("map", "action", {fault});
        tap("GKInfoDialog/Button_2");
        settle();
        EXPECT_TRUE(node("GKInfoDialog"));
        EXPECT_FALSE(battlePushed());
        // Still null: the stage is noted for an accepted attack and not when the request goes out.
        EXPECT_TRUE(gameData.Attack_GK.is_null());
    }
    server->setFault("map", "action", {standin::Fault::None});
    tap("GKInfoDialog/Button_2");
    settle();
    // Two failed requests and the good one, so each of the three taps really reached the server.
    EXPECT_EQ(sent("map", "action").size(), 3u);
    EXPECT_TRUE(battlePushed());
}

TEST_F(StageInfo, AReplyAfterTheDialogClosedDoesNothing) {
    open();
    // The stalled request is still open when the dialog goes away.
    server->setFault("map", "action", {standin::Fault::Stall});
    tap("GKInfoDialog/Button_2");
    dialog->removeFromParent();
    // The scene and this member both hold the dialog. Clearing just one would leave it alive and
    // miss the case of a callback whose dialog is gone.
    dialog.reset();
    server->setFault("map", "action", {standin::Fault::None});
    settle();
    EXPECT_FALSE(battlePushed());
    EXPECT_TRUE(gameData.Attack_GK.is_null());
}

// --- the elite flag ---

TEST_F(StageInfo, EliteScenesSendTheFlagOnExactlyTheStageRequests) {
    for (bool elite : {false, true}) {
        SCOPED_TRACE(elite ? "elite" : "normal");
        // Without this the second pass would count the first pass's requests too, and the size
        // checks of 1 would fail.
        server->clearRequests();
        gameData.IS_ELITE_GK = elite;
        open();
        tap("GKInfoDialog/Button_2_0");
        settle();
        tap("StrategyDialog/Image_3/Button_7");
        settle();
        // The replay has pushed a battle; popping it brings the main scene back for the attack
        // that follows.
        engine::Director::instance().popScene();
        harness->step(1.0f / 60);
        // The report list lies over the info dialog and has to go before the attack button is
        // tapped.
        main->getChildByName("StrategyDialog")->removeFromParent();
        tap("GKInfoDialog/Button_2");
        settle();
        // The three requests of the stage: the list, a replay and the attack. Elite sends "2" with
        // each, normal sends no field.
        for (const char* m : {"report", "report_detail", "action"}) {
            const auto out = sent("map", m);
            ASSERT_EQ(out.size(), 1u) << m;
            EXPECT_EQ(field(out[0], "a"), elite ? "2" : "<absent>") << m;
        }
        engine::Director::instance().popScene();
        harness->step(1.0f / 60);
        main->removeAllChildren();
        // The map was removed with the other children but lives on in the fixture's pointer. It
        // needs its tag again, by which the next attack finds the background layer.
        main->addChild(stageMap, 0, APP_DATA.BACKGROUND_LAYER_TAG);
    }
}

// --- reports ---

class Reports : public StageInfo, public ::testing::WithParamInterface<std::pair<const char*, size_t>> {};

// A reply without a list and one with an empty list are separate cases with the same result: the
// dialog opens with no slot filled.
TEST_P(Reports, TheListFillsAtMostSevenSlots) {
    json reply = fixture("world/map/report.json");
    const size_t entries = GetParam().second;
    if (std::string(GetParam().first) == "none") {
        reply.erase("list");
    } else {
        json list = json::array();
        // The fixture keeps its entries under the keys "1", "2" and so on; they are put into an
        // array here, which lets a case take the first n.
        for (size_t i = 0; i < entries; ++i) list.push_back(reply["list"][std::to_string(i + 1)]);
        reply["list"] = list;
    }
    server->setReply("map", "report", reply.dump());
    open();
    tap("GKInfoDialog/Button_2_0");
    settle();
    ASSERT_TRUE(node("StrategyDialog"));
    EXPECT_EQ(main->getChildByName("StrategyDialog")->getLocalZOrder(), GKInfoDialog::kReportsZ);
    EXPECT_TRUE(node("GKInfoDialog"));
    size_t filled = 0;
    for (size_t i = 0; i < StrategyDialog::kSlotNames.size(); ++i) {
        const std::string slot = "StrategyDialog/" + StrategyDialog::kSlotNames[i];
        if (!shown(slot)) continue;
        ++filled;
        // A gap would break the equality: with slot 0 hidden and slot 1 shown, i + 1 is 2 while
        // filled is 1.
        EXPECT_EQ(i + 1, filled) << "slots fill in order";
        EXPECT_EQ(textOf(slot + "/Label_4_0"), jsonStr(reply["list"][i], "nickname"));
        EXPECT_EQ(textOf(slot + "/Label_4"), "Lv." + jsonStr(reply["list"][i], "level"));
        EXPECT_EQ(textOf(slot + "/Label_8"), S("ID_126"));
    }
    // Ten entries fill seven slots; two, empty and none fill 2, 0 and 0.
    EXPECT_EQ(filled, std::min<size_t>(entries, 7));
}

INSTANTIATE_TEST_SUITE_P(Lists, Reports,
                         ::testing::Values(std::pair<const char*, size_t>{"ten", 10}, std::pair<const char*, size_t>{"two", 2},
                                           std::pair<const char*, size_t>{"empty", 0},
                                           std::pair<const char*, size_t>{"none", 0}),
                         [](const auto& i) { return std::string(i.param.first); });

TEST_F(StageInfo, ARefusedReportListShowsItsTextAndOpensNothing) {
    open();
    server->setReply("map", "report", R"({"status": -1})");
    tap("GKInfoDialog/Button_2_0");
    settle();
    EXPECT_EQ(node("StrategyDialog"), nullptr);
    // The refusal comes before the dialog is built, so the hint is all that appears.
    EXPECT_EQ(hints(), std::vector<std::string>{S("can_not_view_current_report")});
}

// A replay borrows the battle scene but is not an attack, so it must leave alone what the result
// of the last attack depends on.
TEST_F(StageInfo, AReplayMarksNothingAndKeepsTheLastAttack) {
    gameData.Attack_GK = 2;
    open();
    tap("GKInfoDialog/Button_2_0");
    settle();
    tap("StrategyDialog/Image_3_1/Button_7");
    settle();
    const auto out = sent("map", "report_detail");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(field(out[0], "id"), "9002");  // the third slot
    EXPECT_EQ(field(out[0], "mybattle_type"), "map_report_detail");
    ASSERT_TRUE(battlePushed());
    ASSERT_TRUE(gameData.COMBAT_INFO);
    // These are the fields an attack adds to the report; their absence is what tells a replay
    // apart.
    for (const char* added : {"l", "s", "gkID", "gkID_Force"}) EXPECT_FALSE(jsonHas(*gameData.COMBAT_INFO, added)) << added;
    EXPECT_TRUE(gameData.COMBAT_UPDATA_LAYER.expired());
    EXPECT_EQ(gameData.Attack_GK, json(2));
    // Back from the replay, the list and the dialog are where they were.
    engine::Director::instance().popScene();
    harness->step(1.0f / 60);
    EXPECT_TRUE(node("StrategyDialog"));
    EXPECT_TRUE(node("GKInfoDialog"));
}

TEST_F(StageInfo, ARefusedReplayShowsItsTextAndPlaysNothing) {
    // The list dialog is added directly, without the info dialog, since a replay needs nothing
    // from it.
    add(StrategyDialog::create(fixture("stage/report_list_10.json")), 20);
    server->setReply("map", "report_detail", R"({"status": -3})");
    tap("StrategyDialog/Image_3/Button_7");
    settle();
    EXPECT_EQ(hints(), std::vector<std::string>{S("can_not_view_current_report")});
    EXPECT_FALSE(battlePushed());
    EXPECT_TRUE(node("StrategyDialog"));
}

// The kind of the list decides which controller and method a replay asks. A kind without a route,
// such as "arena", gives two empty names and not an error.
TEST(ReportKinds, NameTheirReplayRequests) {
    const std::pair<const char*, StrategyDialog::Replay> cases[] = {
        {"map_report_detail", {"map", "report_detail"}},
        {"tower_get_report_info", {"tower", "get_report_info"}},
        {"generaltask_get_report", {"generaltask", "get_report"}},
        {"island_get_report_info", {"island", "get_report_info"}},
        {"arena", {}}};
    for (const auto& [kind, want] : cases) {
        const auto got = StrategyDialog::replayOf(kind);
        EXPECT_EQ(got.c + "/" + got.m, want.c + "/" + want.m) << kind;
    }
}

// The flag belongs to the map's requests. The global is set here, yet a tower replay must go out
// without it.
TEST_F(StageInfo, OtherReplaysNeverCarryTheEliteFlag) {
    gameData.IS_ELITE_GK = true;
    json list = fixture("stage/report_list_10.json");
    // Changing the kind in the list is enough to send the replay to the tower's route; the reply
    // itself is borrowed from the map.
    list["mybattle_type"] = "tower_get_report_info";
    server->setReply("tower", "get_report_info", fixtures::read("world/map/report_detail.json"));
    auto reports = StrategyDialog::create(list);
    add(reports, 20);
    tap("StrategyDialog/Image_3/Button_7");
    settle();
    const auto out = sent("tower", "get_report_info");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FALSE(hasField(out[0], "a"));
    EXPECT_EQ(field(out[0], "mybattle_type"), "tower_get_report_info");
    EXPECT_TRUE(battlePushed());
}

// --- sweep ---

TEST_F(StageInfo, SweepHandsTheRecordToTheSweepDialogAndLeaves) {
    // One price arrives as the text "0", the other is removed, because null in a merge patch
    // deletes the key. Both must come out as 0.
    open(stage({{"five_sub", "0"}, {"hundred_sub", nullptr}}));
    const json record = GKInfoDialog::sweepRecord(dialog->data());
    EXPECT_EQ(record["num"], json({5, 10, 50, 100}));
    // Runs parallel to num: 5 sweeps cost 0, 10 cost 10, 50 cost 40 and 100 cost 0.
    EXPECT_EQ(record["diamond"], json({0, 10, 40, 0}));
    EXPECT_EQ(record["mop_times"], json(7));
    EXPECT_EQ(record["id"], json("103"));
    tap("GKInfoDialog/Button_21");
    // The info dialog gives way to the sweep dialog, unlike the report list, which opens over it.
    EXPECT_EQ(main->getChildByName("GKInfoDialog"), nullptr);
    auto mop = main->getChildByName("GkMopLayer");
    ASSERT_TRUE(mop);
    EXPECT_EQ(mop->getLocalZOrder(), GKInfoDialog::kSweepZ);
}

TEST_F(StageInfo, AHiddenSweepButtonTakesNoTap) {
    open(stage({}, {{"mop_up", 0}}));
    // Taps the point where the button would be, since a hidden button still has its place in the
    // layout.
    harness->tap(engine::Harness::centerOf(node("GKInfoDialog/Button_21")));
    harness->step(1.0f / 60);
    EXPECT_TRUE(node("GKInfoDialog"));
    EXPECT_EQ(node("GkMopLayer"), nullptr);
    // No click sound either: the touch never reached the button's handler.
    EXPECT_EQ(clicks, 0);
}
