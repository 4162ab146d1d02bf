// The rows of the table of screens for the challenge modes: tower, trials, arenas, team dungeon and
// world boss. Until a screen is built, its row has no factory and its router key opens a stand-in.
#include "ui/screens/AreaScreens.h"

#include "base/Global.h"
#include "guide/GuideManager.h"
#include "manager/UIManager.h"
#include "ui/arena/ArenaLayer.h"
#include "ui/arena/RankRewardLayer.h"
#include "ui/cross_server/AllServerRewardLayer.h"
#include "ui/cross_server/CorssServerRankLayer.h"
#include "ui/cross_server/CrossServerLayer.h"
#include "ui/cross_server/CrossServerStoreLayer.h"

namespace screenRows {

using engine::NodePtr;

std::vector<ScreenRow> challenge() {
    return {
        {.name = "DungeonLayer", .windowId = WinID::MoreHeroComabt, .cacheKey = "dungeon",
         .routerKeys = {"fu_36", "into_team"}},
        {.name = "BossLayer", .routerKeys = {"fu_40"}},
        {.name = "BossFinishLayer", .routerKeys = {"fu_40"}},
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
        readsCache({.name = "CrossServerLayer",
                    .layouts = {CrossServerLayer::kLayout},
                    .widgets = &CrossServerLayer::kWidgets,
                    .windowId = WinID::DailyActivities,
                    .cacheKey = "cross_server",
                    .routerKeys = {"cross_server"},
                    .factory = [](SharedJson) -> NodePtr { return CrossServerLayer::create(); },
                    .fixture = "world/worldarena/index.json"}),
        readsCache({.name = "CrossServerRankLayer",
                    .layouts = {CrossServerRankLayer::kLayout},
                    .widgets = &CrossServerRankLayer::kWidgets,
                    .windowId = WinID::DailyActivities,
                    .cacheKey = "cross_server_main",
                    .routerKeys = {"cross_server_main"},
                    .factory = [](SharedJson) -> NodePtr { return CrossServerRankLayer::create(); },
                    .fixture = "world/worldarena/arena.json"}),
        readsCache({.name = "CrossServerStoreLayer",
                    .layouts = {CrossServerStoreLayer::kLayout, CrossServerStoreLayer::kCell.layout},
                    .widgets = &CrossServerStoreLayer::kWidgets,
                    .windowId = WinID::DailyActivities,
                    .cacheKey = "cross_server_store",
                    .routerKeys = {"cross_server_store"},
                    .factory = [](SharedJson) -> NodePtr { return CrossServerStoreLayer::create(); },
                    .fixture = "world/worldarena/shop.json"}),
        // Built by the main scene from the player record's server_reward; no layout of its own.
        {.name = "AllServerRewardLayer",
         .built = {std::begin(AllServerRewardLayer::kBuilt), std::end(AllServerRewardLayer::kBuilt)},
         .windowId = WinID::DailyActivities,
         .factory = [](SharedJson) -> NodePtr { return AllServerRewardLayer::create(); }},
    };
}

}  // namespace screenRows
