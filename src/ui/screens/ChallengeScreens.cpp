// The rows of the table of screens for the challenge modes: tower, trials, arenas, team dungeon and
// world boss.
#include "ui/screens/AreaScreens.h"

#include "base/Global.h"
#include "guide/GuideManager.h"
#include "manager/UIManager.h"
#include "ui/arena/ArenaLayer.h"
#include "ui/arena/RankRewardLayer.h"
#include "ui/generalTask/GeneralTaskBetLayer.h"
#include "ui/generalTask/GeneralTaskEnterLayer.h"
#include "ui/generalTask/GeneralTaskSelectDialog.h"
#include "ui/tower/TowerLayer.h"
#include "ui/tower/TowerMissonLayer.h"
#include "ui/tower/TowerMopLayer.h"
#include "ui/tower/TowerRewardLayer.h"
#include "ui/boss/BossFinishLayer.h"
#include "ui/boss/BossLayer.h"
#include "ui/dungeon/DungeonLayer.h"
#include "ui/cross_server/AllServerRewardLayer.h"
#include "ui/cross_server/CorssServerRankLayer.h"
#include "ui/cross_server/CrossServerLayer.h"
#include "ui/cross_server/CrossServerStoreLayer.h"

namespace screenRows {

using engine::NodePtr;

// Each call builds a fresh table by value. A row names its fields by designated initialisers,
// which C++ accepts only in the order ScreenRow declares them; a field left out keeps its default.
// In this table a cacheKey is set just on the rows wrapped in readsCache, and most of those
// factories ignore their argument because the screen finds its data by itself. The other rows are
// given the reply directly, save the two whose create() takes nothing.
std::vector<ScreenRow> challenge() {
    // The braces form a std::initializer_list, whose elements are const, so each row is copied
    // into the vector and every field of ScreenRow must be copyable. Row names are unique, but
    // router keys are not: BossLayer and BossFinishLayer both carry fu_40, so a lookup by key can
    // meet more than one row. Each lambda states NodePtr as its return type, so that a pointer to
    // a concrete screen converts on return.
    return {
        // The team dungeon, once per panel that its reply chooses: the team list, the creation
        // panel, the player's own team.
        readsCache({.name = "DungeonLayer",
                    .layouts = {DungeonLayer::kFiles.layout, DungeonLayer::kStageRow.layout,
                                DungeonLayer::kTeamRow.layout},
                    .widgets = &DungeonLayer::kWidgets,
                    .built = {"stage_row_1", "team_row_1"},
                    .windowId = WinID::MoreHeroComabt,
                    .cacheKey = DungeonLayer::kFiles.cacheKey,
                    .routerKeys = {"fu_36", "into_team"},
                    .factory = [](SharedJson) -> NodePtr { return DungeonLayer::create(); },
                    .fixture = "world/dungeon/index.json"}),
        readsCache({.name = "DungeonLayer (creation)",
                    .layouts = {DungeonLayer::kFiles.layout, DungeonLayer::kStageRow.layout},
                    .widgets = &DungeonLayer::kWidgets,
                    .windowId = WinID::MoreHeroComabt,
                    .cacheKey = DungeonLayer::kFiles.cacheKey,
                    .factory = [](SharedJson) -> NodePtr { return DungeonLayer::create(); },
                    .fixture = "teamdungeon/no_teams.json"}),
        readsCache({.name = "DungeonLayer (own team)",
                    .layouts = {DungeonLayer::kFiles.layout, DungeonLayer::kStageRow.layout},
                    .widgets = &DungeonLayer::kWidgets,
                    .windowId = WinID::MoreHeroComabt,
                    .cacheKey = DungeonLayer::kFiles.cacheKey,
                    // Drawn for the team in the cached record, as the team invitation opens it.
                    .factory = [](SharedJson) -> NodePtr {
                        // Held under the type create() returns, not as NodePtr, so that the next
                        // call can reach upadate_myteam(); the conversion to NodePtr happens at
                        // the return.
                        auto dungeon = DungeonLayer::create();
                        // Called on the finished screen, so it has to follow create(). The
                        // factory's argument is unnamed and unused. With the layouts and window
                        // equal to those of the creation row, this call and the fixture are what
                        // set the two forms apart.
                        dungeon->upadate_myteam();
                        return dungeon;
                    },
                    .fixture = "teamdungeon/own_team.json"}),
        readsCache({.name = "DungeonLayer (purchase)",
                    .layouts = {DungeonLayer::kFiles.layout, DungeonLayer::kStageRow.layout,
                                DungeonLayer::kBuyRow.layout},
                    .widgets = &DungeonLayer::kWidgets,
                    .windowId = WinID::MoreHeroComabt,
                    .cacheKey = DungeonLayer::kFiles.cacheKey,
                    // The purchase dialog over the screen, for the price in the reply it is given.
                    .factory = [](SharedJson reply) -> NodePtr {
                        // create() takes no arguments here either, so the reply plays no part in
                        // building the screen underneath. It is used by the next call alone.
                        auto dungeon = DungeonLayer::create();
                        // The reply may be a null pointer, so it is tested before it is
                        // dereferenced, and JSON null goes to buy_times() in its place. The dialog
                        // is therefore asked for in both cases, after the screen it belongs to has
                        // been made.
                        dungeon->buy_times(reply ? *reply : jsonNull());
                        return dungeon;
                    },
                    .fixture = "teamdungeon/purchase.json"}),
        {.name = "BossLayer",
         .layouts = {BossLayer::kFiles.layout},
         .widgets = &BossLayer::kWidgets,
         .routerKeys = {"fu_40"},
         .factory = [](SharedJson reply) -> NodePtr { return BossLayer::create(reply ? *reply : jsonNull()); },
         .fixture = "world/worldboss/index.json"},
        {.name = "BossFinishLayer",
         .layouts = {BossFinishLayer::kFiles.layout},
         .widgets = &BossFinishLayer::kWidgets,
         .routerKeys = {"fu_40"},
         .factory = [](SharedJson reply) -> NodePtr { return BossFinishLayer::create(reply ? *reply : jsonNull()); },
         .fixture = "teamdungeon/boss_over.json"},
        readsCache({.name = "tower_scene",
                    .layouts = {tower_scene::kFiles.layout},
                    .widgets = &tower_scene::kWidgets,
                    .windowId = WinID::HolySoulMap,
                    .cacheKey = tower_scene::kFiles.cacheKey,
                    .routerKeys = {"fu_42"},
                    .factory = [](SharedJson) -> NodePtr { return tower_scene::create(); },
                    .fixture = "world/tower/scene.json"}),
        readsCache({.name = "tower_mission",
                    .layouts = {tower_mission::kFiles.layout, tower_mission::kRow.layout},
                    .widgets = &tower_mission::kWidgets,
                    .built = {"floor_table", "floor_row_1"},
                    .cacheKey = tower_mission::kFiles.cacheKey,
                    .routerKeys = {"tower_mission"},
                    // Given the scene number it was opened with.
                    .factory = [](SharedJson scene) -> NodePtr {
                        // A missing scene counts as scene 1, and 1 is also passed to jsonToInt
                        // along with the value. The result stays in a long long until the range
                        // check below is done, so the comparison sees the full number before it is
                        // narrowed to int.
                        const long long s = scene ? jsonToInt(*scene, 1) : 1;
                        // Scene numbers start at 1, so anything lower is raised to it: 0 and -3
                        // both open scene 1, while 7 stays 7. The conditional mixes int and long
                        // long and so yields a long long, which is why the cast is wrapped round
                        // the whole expression instead of round s.
                        return tower_mission::create(static_cast<int>(s < 1 ? 1 : s));
                    },
                    .fixture = "world/tower/misson_list.json"}),
        {.name = "TowerMopLayer",
         .layouts = {TowerMopLayer::kFiles.layout},
         .widgets = &TowerMopLayer::kWidgets,
         .factory = [](SharedJson reply) -> NodePtr { return TowerMopLayer::create(reply ? *reply : json::object()); },
         .fixture = "world/tower/get_mopup_price.json"},
        readsCache({.name = "TowerRewardLayer",
                    .layouts = {TowerRewardLayer::kFiles.layout},
                    .widgets = &TowerRewardLayer::kWidgets,
                    .cacheKey = TowerRewardLayer::kFiles.cacheKey,
                    .factory = [](SharedJson) -> NodePtr { return TowerRewardLayer::create(); },
                    .fixture = "world/tower/reward_info.json"}),
        {.name = "GeneralTaskEnterLayer",
         .layouts = {GeneralTaskEnterLayer::kFiles.layout},
         .widgets = &GeneralTaskEnterLayer::kWidgets,
         .built = {"hero_1"},
         .windowId = WinID::HolyMountainTry,
         .routerKeys = {"fu_45"},
         .factory = [](SharedJson reply) -> NodePtr { return GeneralTaskEnterLayer::create(reply ? *reply : json::object()); },
         .fixture = "world/generaltask/index.json"},
        // Opened by the entry screen over itself; built alone it answers to no entry.
        {.name = "GeneralTaskSelectDialog",
         .layouts = {GeneralTaskSelectDialog::kFiles.layout, GeneralTaskSelectDialog::kPortrait.layout,
                     GeneralTaskSelectDialog::kCover.layout},
         .widgets = &GeneralTaskSelectDialog::kWidgets,
         .built = {"cp_avatar_1"},
         .factory = [](SharedJson reply) -> NodePtr {
             // The second argument is an empty pointer spelled with its full type, so it matches
             // an entry-screen parameter exactly. A null reply becomes an empty object, not JSON
             // null. Because json::object() is a temporary, the conditional yields a temporary
             // too, so a reply that is present is copied for the call.
             return GeneralTaskSelectDialog::create(reply ? *reply : json::object(), std::shared_ptr<GeneralTaskEnterLayer>());
         },
         .fixture = "world/generaltask/get_list.json"},
        {.name = "GeneralTaskBetLayer",
         .layouts = {GeneralTaskBetLayer::kFiles.layout},
         .widgets = &GeneralTaskBetLayer::kWidgets,
         .factory = [](SharedJson) -> NodePtr { return GeneralTaskBetLayer::create(); }},
        readsCache({.name = "ArenaLayer",
                    .layouts = {ArenaLayer::kFiles.layout},
                    .widgets = &ArenaLayer::kWidgets,
                    .windowId = WinID::HeroLadderList,
                    .cacheKey = ArenaLayer::kFiles.cacheKey,
                    .routerKeys = {"fu_64"},
                    .factory = [](SharedJson) -> NodePtr { return ArenaLayer::create(); },
                    .fixture = "world/arena/index.json"}),
        readsCache({.name = "RankRewarLayer",
                    .layouts = {RankRewarLayer::kFiles.layout},
                    .widgets = &RankRewarLayer::kWidgets,
                    .cacheKey = RankRewarLayer::kFiles.cacheKey,
                    .routerKeys = {"rank_reward"},
                    // Opened over the arena, which it holds still while it is up.
                    .factory = [](SharedJson) -> NodePtr {
                        // Looked up when the factory runs, not when the table is built, so it
                        // finds the screen handed over at that moment. The result is a weak
                        // pointer: it does not keep the arena alive, and locking it gives null
                        // once the arena is gone. Without a UI manager an empty weak pointer is
                        // passed, which locks to null in the same way. Its type is spelled out
                        // because both arms of the conditional need a common type.
                        return RankRewarLayer::create(Global::uiMgr ? Global::uiMgr->handedScreen()
                                                                    : std::weak_ptr<engine::Node>{});
                    },
                    .fixture = "world/get_reward_list/index.json"}),
        readsCache({.name = "CrossServerLayer",
                    .layouts = {CrossServerLayer::kFiles.layout},
                    .widgets = &CrossServerLayer::kWidgets,
                    .windowId = WinID::DailyActivities,
                    .cacheKey = CrossServerLayer::kFiles.cacheKey,
                    .routerKeys = {"cross_server"},
                    .factory = [](SharedJson) -> NodePtr { return CrossServerLayer::create(); },
                    .fixture = "world/worldarena/index.json"}),
        readsCache({.name = "CrossServerRankLayer",
                    .layouts = {CrossServerRankLayer::kFiles.layout, CrossServerRankLayer::kReportRow.layout},
                    .widgets = &CrossServerRankLayer::kWidgets,
                    .windowId = WinID::DailyActivities,
                    .cacheKey = CrossServerRankLayer::kFiles.cacheKey,
                    .routerKeys = {"cross_server_main"},
                    .factory = [](SharedJson) -> NodePtr { return CrossServerRankLayer::create(); },
                    .fixture = "world/worldarena/arena.json"}),
        readsCache({.name = "CrossServerStoreLayer",
                    .layouts = {CrossServerStoreLayer::kFiles.layout, CrossServerStoreLayer::kCell.layout},
                    .widgets = &CrossServerStoreLayer::kWidgets,
                    .windowId = WinID::DailyActivities,
                    .cacheKey = CrossServerStoreLayer::kFiles.cacheKey,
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
