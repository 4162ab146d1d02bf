// The rows of the table of screens for the challenge modes: tower, trials, arenas, team dungeon and
// world boss. Until a screen is built, its row has no factory and its router key opens a stand-in.
#include "ui/screens/AreaScreens.h"

#include "base/Global.h"
#include "guide/GuideManager.h"
#include "manager/UIManager.h"
#include "ui/arena/ArenaLayer.h"
#include "ui/arena/RankRewardLayer.h"
#include "ui/boss/BossFinishLayer.h"
#include "ui/boss/BossLayer.h"
#include "ui/dungeon/DungeonLayer.h"

namespace screenRows {

using engine::NodePtr;

std::vector<ScreenRow> challenge() {
    return {
        // The team dungeon, once per panel that its reply chooses: the team list, the creation
        // panel, the player's own team.
        readsCache({.name = "DungeonLayer",
                    .layouts = {DungeonLayer::kLayout, DungeonLayer::kStageRow.layout, DungeonLayer::kTeamRow.layout},
                    .widgets = &DungeonLayer::kWidgets,
                    .built = {"stage_row_1", "team_row_1"},
                    .windowId = WinID::MoreHeroComabt,
                    .cacheKey = "dungeon",
                    .routerKeys = {"fu_36", "into_team"},
                    .factory = [](SharedJson) -> NodePtr { return DungeonLayer::create(); },
                    .fixture = "world/dungeon/index.json"}),
        readsCache({.name = "DungeonLayer (creation)",
                    .layouts = {DungeonLayer::kLayout, DungeonLayer::kStageRow.layout},
                    .widgets = &DungeonLayer::kWidgets,
                    .windowId = WinID::MoreHeroComabt,
                    .cacheKey = "dungeon",
                    .factory = [](SharedJson) -> NodePtr { return DungeonLayer::create(); },
                    .fixture = "teamdungeon/no_teams.json"}),
        readsCache({.name = "DungeonLayer (own team)",
                    .layouts = {DungeonLayer::kLayout, DungeonLayer::kStageRow.layout},
                    .widgets = &DungeonLayer::kWidgets,
                    .windowId = WinID::MoreHeroComabt,
                    .cacheKey = "dungeon",
                    // Drawn for the team in the cached record, as the team invitation opens it.
                    .factory = [](SharedJson) -> NodePtr {
                        auto dungeon = DungeonLayer::create();
                        dungeon->upadate_myteam();
                        return dungeon;
                    },
                    .fixture = "teamdungeon/own_team.json"}),
        readsCache({.name = "DungeonLayer (purchase)",
                    .layouts = {DungeonLayer::kLayout, DungeonLayer::kStageRow.layout, DungeonLayer::kBuyRow.layout},
                    .widgets = &DungeonLayer::kWidgets,
                    .windowId = WinID::MoreHeroComabt,
                    .cacheKey = "dungeon",
                    // The purchase dialog over the screen, for the price in the reply it is given.
                    .factory = [](SharedJson reply) -> NodePtr {
                        auto dungeon = DungeonLayer::create();
                        dungeon->buy_times(reply ? *reply : jsonNull());
                        return dungeon;
                    },
                    .fixture = "teamdungeon/purchase.json"}),
        {.name = "BossLayer",
         .layouts = {BossLayer::kLayout},
         .widgets = &BossLayer::kWidgets,
         .routerKeys = {"fu_40"},
         .factory = [](SharedJson reply) -> NodePtr { return BossLayer::create(reply ? *reply : jsonNull()); },
         .fixture = "world/worldboss/index.json"},
        {.name = "BossFinishLayer",
         .layouts = {BossFinishLayer::kLayout},
         .widgets = &BossFinishLayer::kWidgets,
         .routerKeys = {"fu_40"},
         .factory = [](SharedJson reply) -> NodePtr { return BossFinishLayer::create(reply ? *reply : jsonNull()); },
         .fixture = "teamdungeon/boss_over.json"},
        {.name = "tower_scene", .windowId = WinID::HolySoulMap, .cacheKey = "tower_scene",
         .routerKeys = {"fu_42"}},
        {.name = "tower_mission", .cacheKey = "tower_mission", .routerKeys = {"tower_mission"}},
        {.name = "GeneralTaskEnterLayer", .windowId = WinID::HolyMountainTry, .routerKeys = {"fu_45"}},
        readsCache({.name = "ArenaLayer",
                    .layouts = {ArenaLayer::kLayout},
                    .widgets = &ArenaLayer::kWidgets,
                    .windowId = WinID::HeroLadderList,
                    .cacheKey = "arena",
                    .routerKeys = {"fu_64"},
                    .factory = [](SharedJson) -> NodePtr { return ArenaLayer::create(); },
                    .fixture = "world/arena/index.json"}),
        readsCache({.name = "RankRewarLayer",
                    .layouts = {RankRewarLayer::kLayout},
                    .widgets = &RankRewarLayer::kWidgets,
                    .cacheKey = "rank_reward",
                    .routerKeys = {"rank_reward"},
                    // Opened over the arena, which it holds still while it is up.
                    .factory = [](SharedJson) -> NodePtr {
                        return RankRewarLayer::create(Global::uiMgr ? Global::uiMgr->handedScreen()
                                                                    : std::weak_ptr<engine::Node>{});
                    },
                    .fixture = "world/get_reward_list/index.json"}),
        {.name = "CrossServerLayer", .windowId = WinID::DailyActivities, .cacheKey = "cross_server",
         .routerKeys = {"cross_server"}},
        {.name = "CrossServerRankLayer", .windowId = WinID::DailyActivities, .cacheKey = "cross_server_main",
         .routerKeys = {"cross_server_main"}},
        {.name = "CrossServerStoreLayer", .windowId = WinID::DailyActivities, .cacheKey = "cross_server_store",
         .routerKeys = {"cross_server_store"}},
    };
}

}  // namespace screenRows
