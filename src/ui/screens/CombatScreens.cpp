// The rows of the table of screens for battle playback, the result screens, team battle and the
// developer viewers.
#include "ui/screens/AreaScreens.h"

#include "combat/CombatScene.h"
#include "combat/FinishLayers.h"
#include "combat/GroupCombatScene.h"
#include "combat/GuideDialog.h"
#include "combat/HeroTestLayer.h"
#include "combat/TouchTestLayer.h"
#include "combatFinish/GCombatFinishLayer.h"
#include "combatFinish/BasicFinishLayer.h"
#include "combatFinish/ItemDropPVELayer.h"
#include "commonData/FirstCombatInfo.h"
#include "guide/GuideManager.h"
#include "guide/PlotDialogueLayer.h"

namespace screenRows {

using engine::NodePtr;

namespace {

// A result screen over the report its fixture holds, built through the battle's own table.
#define FINISH_ROW(cls, fixtureFile)                                                                      \
    ScreenRow {                                                                                           \
        .name = cls, .layouts = {FinishLayer::kControls, BasicFinishLayer::kFiles.layout, FinishLayer::kRows},  \
        .widgets = &FinishLayer::kControlWidgets,                                                         \
        .built = {"BasicFinishLayer", "shine", "finish_panel", "share_btn", "confirm_btn"},               \
        .factory = [](SharedJson report) -> NodePtr {                                                     \
            gameData.COMBAT_INFO = report;                                                                \
            return createFinishLayer(cls);                                                                \
        },                                                                                                \
        .fixture = fixtureFile                                                                            \
    }

// FINISH_ROW has no parameter for a window, so a finish screen that needs one is wrapped in this
// call; at present that is PvEFinishLayer alone. The row is taken by value, one field is changed
// and the row is returned, leaving the rest as the macro set it. The parameter is an int, so the
// WinID constant has to convert to it implicitly.
ScreenRow withWindow(ScreenRow row, int windowId) {
    row.windowId = windowId;
    return row;
}

}  // namespace

// Battle data reaches these screens through gameData.COMBAT_INFO, not through create(), so every
// factory that needs it assigns it first. The assignment happens when a factory runs, not when the
// table is built, and it is not undone afterwards: the last battle shown stays in gameData.
std::vector<ScreenRow> combat() {
    // For the FINISH_ROW entries the first string is both the row's name and the key given to
    // createFinishLayer, so it must stay a key that function knows. The names of the other rows
    // are free text as far as their factories are concerned, which is how CombatScene can have
    // two.
    return {
        // The march-in: the native side is there and the scene is a fresh one.
        {.name = "CombatScene",
         .built = {"BackGoundLayer", "battle_bg", "left_name", "right_name", "LoadHerosLayer", "load_heros_str", "EffectsLayer"},
         .factory = [](SharedJson reply) -> NodePtr {
             // Set before create(), which takes no arguments. With no reply the scene falls back
             // to FirstCombatInfo(), so a missing reply still leaves a battle to play.
             gameData.COMBAT_INFO = reply ? reply : FirstCombatInfo();
             // COMBAT_CLEAN is global and keeps its value between factories, so both CombatScene
             // rows set it explicitly. Leaving it out would make the result depend on which row
             // ran before.
             gameData.COMBAT_CLEAN = true;
             return CombatScene::create();
         },
         .fixture = "battle/full_sides.json"},
        // A replay: the fighters stand at once with the skip and speed buttons.
        {.name = "CombatScene replayed",
         .built = {"BackGoundLayer", "RoleLayer", "skip_btn", "fast_btn", "normal_btn", "EffectsLayer"},
         .factory = [](SharedJson reply) -> NodePtr {
             gameData.COMBAT_INFO = reply ? reply : FirstCombatInfo();
             // This flag is the sole difference from the factory above: the reply, the fallback
             // and the fixture are the same. False gives the replayed form, true the march-in.
             gameData.COMBAT_CLEAN = false;
             return CombatScene::create();
         },
         .fixture = "battle/full_sides.json"},
        withWindow(FINISH_ROW("PvEFinishLayer", "battle/finish_stage_first_clear.json"), WinID::CombatFinish),
        FINISH_ROW("PvPFinishLayer", "battle/finish_arena_won.json"),
        FINISH_ROW("TryPkFinishLayer", "battle/finish_challenge_lost.json"),
        FINISH_ROW("WorldBossFinishLayer", "battle/finish_worldboss_won.json"),
        FINISH_ROW("MineFinishLayer", "battle/finish_mine_won.json"),
        FINISH_ROW("TowerFinishLayer", "battle/finish_tower_soul.json"),
        FINISH_ROW("IsLandFinishLayer", "battle/finish_island_won.json"),
        FINISH_ROW("GeneralTaskFinishLayer", "battle/finish_generaltask_bet1.json"),
        FINISH_ROW("AdvancementFinishLayer", "battle/finish_advancement_won.json"),
        {.name = "ItemDropPVELayer",
         .built = {"chest"},
         .factory = [](SharedJson report) -> NodePtr {
             // There is no fallback here, unlike the CombatScene rows. A null report is stored as
             // it is, so it replaces the battle left by an earlier factory instead of letting that
             // one show through.
             gameData.COMBAT_INFO = report;
             return ItemDropPVELayer::create();
         },
         .fixture = "battle/finish_stage_first_clear.json"},
        {.name = "PlotDialogueLayer",
         .built = {"bar_top", "bar_bottom", "portrait", "talk_box", "content", "arrow"},
         .factory = [](SharedJson) -> NodePtr {
             // The dialogue is fixed in the row, so it needs no fixture and leaves gameData alone.
             // The vector's type is spelled out so that each inner pair of braces is read as one
             // PlotDialogueLayer::Line, a number followed by its text. There are two lines, so the
             // dialogue has a next line to move on to.
             return PlotDialogueLayer::create(std::vector<PlotDialogueLayer::Line>{{0, "出发!"}, {12, "还没完呢。"}});
         }},
        {.name = "GroupCombatScene",
         .built = {"GCBackGroundLayer", "battle_elite", "GCombatLayer", "skip_btn", "attack_team", "defense_team",
                   "team_name", "blood", "GCEffectsLayer"},
         .factory = [](SharedJson reply) -> NodePtr {
             // The reply is stored without a fallback before the scene is created. The finish row
             // below reads the same fixture, so the team battle and its result screen are shown
             // for one and the same record.
             gameData.COMBAT_INFO = reply;
             return GroupCombatScene::create();
         },
         .fixture = "battle/team_hand_over.json"},
        {.name = "GCombatFinishLayer",
         .layouts = {GCombatFinishLayer::kFiles.layout, FinishLayer::kControls, BasicFinishLayer::kFiles.layout, FinishLayer::kRows},
         .widgets = &GCombatFinishLayer::kWidgets,
         .built = {"BasicFinishLayer", "shine", "share_btn", "replay_btn", "confirm_btn"},
         .factory = [](SharedJson reply) -> NodePtr {
             // Assigned again even though the team battle row stores the same fixture, because
             // rows may be run singly or in another order and this one cannot count on what
             // COMBAT_INFO already holds.
             gameData.COMBAT_INFO = reply;
             return GCombatFinishLayer::create();
         },
         .fixture = "battle/team_hand_over.json"},
        {.name = "GuideDialog",
         .built = {"guide_circle", "guide_hand"},
         .factory = [](SharedJson) -> NodePtr { return GuideDialog::create(); }},
        {.name = "HeroTestLayer",
         .layouts = {HeroTestLayer::kFiles.layout},
         .widgets = &HeroTestLayer::kWidgets,
         .built = {"hero_model"},
         .factory = [](SharedJson) -> NodePtr { return HeroTestLayer::create(); }},
        {.name = "TouchTestLayer",
         .layouts = {TouchTestLayer::kFiles.layout},
         .widgets = &TouchTestLayer::kWidgets,
         .built = {"walker_1", "walker_2", "showcase"},
         .factory = [](SharedJson) -> NodePtr { return TouchTestLayer::create(); }},
    };
}

}  // namespace screenRows
