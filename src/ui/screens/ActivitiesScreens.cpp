// The rows of the table of screens for activities, tasks and timed events. Until a screen is built,
// its row has no factory and its router key opens a stand-in.
#include "ui/screens/AreaScreens.h"

#include "guide/GuideManager.h"
#include "ui/redpacket/RedPacketLayer.h"
#include "ui/dailyactivity/DailyActivityLayer.h"
#include "ui/dailymission/DailyMissionLayer.h"
#include "ui/dailyreward/DailyRewardLayer.h"
#include "ui/levylist/LevyListLayer.h"
#include "ui/mainmission/MainMissionLayer.h"
#include "manager/UIManager.h"
#include "ui/treasuremap/TreasureMapLayer.h"
#include "ui/twelvestar/TwelveStarLayer.h"
#include "ui/zhengshou/ZhengShouLayer.h"

namespace screenRows {

using engine::NodePtr;

std::vector<ScreenRow> activities() {
    return {
        readsCache({.name = "LevyListLayer",
                    .layouts = {LevyListLayer::kLayout, LevyListLayer::kRow.layout},
                    .widgets = &LevyListLayer::kWidgets,
                    .built = {"levy_row_1", "progress_num", "progress_shine"},
                    .cacheKey = "levylist",
                    .routerKeys = {"fu_14"},
                    .factory = [](SharedJson) -> NodePtr { return LevyListLayer::create(); },
                    .fixture = "world/exercise/index.json"}),
        {.name = "zhuanzhuanle", .cacheKey = "springlottery", .routerKeys = {"fu_17"}},
        {.name = "JingSuLayer", .cacheKey = "jingsu", .routerKeys = {"fu_18"}},
        {.name = "BlackMarketLayer", .cacheKey = "blackmarket", .routerKeys = {"fu_20"}},
        readsCache({.name = "DailyRewardLayer",
                    .layouts = {DailyRewardLayer::kLayout, DailyRewardLayer::kRow.layout},
                    .widgets = &DailyRewardLayer::kWidgets,
                    .built = {"day_list", "day_row_4"},
                    .cacheKey = "dailyreward",
                    .routerKeys = {"fu_32"},
                    .factory = [](SharedJson) -> NodePtr { return DailyRewardLayer::create(); },
                    .fixture = "world/dailyreward/index.json"}),
        {.name = "LotteryLayer", .windowId = WinID::LuckyDraw, .cacheKey = "lottery",
         .routerKeys = {"fu_33"}},
        {.name = "HitEggLayer", .windowId = WinID::GoldenEggs, .cacheKey = "hit_egg",
         .routerKeys = {"fu_34"}},
        readsCache({.name = "TreasureMapLayer",
                    .layouts = {TreasureMapLayer::kLayout, TreasureMapLayer::kRow.layout},
                    .widgets = &TreasureMapLayer::kWidgets,
                    .built = {"team_list", "team_row_1"},
                    .windowId = WinID::TreasureMap,
                    .cacheKey = "treasuremap",
                    .routerKeys = {"fu_35"},
                    .factory = [](SharedJson) -> NodePtr { return TreasureMapLayer::create(); },
                    .fixture = "world/treasuremap/index.json"}),
        {.name = "DrinkLayer", .windowId = WinID::JoyWine, .cacheKey = "drink", .routerKeys = {"fu_38"}},
        readsCache({.name = "DailyMissionLayer",
                    .layouts = {DailyMissionLayer::kLayout},
                    .widgets = &DailyMissionLayer::kWidgets,
                    .windowId = WinID::DailyTasks,
                    .cacheKey = "dailytask",
                    .routerKeys = {"fu_39"},
                    .factory = [](SharedJson) -> NodePtr { return DailyMissionLayer::create(); },
                    .fixture = "world/task/index.json"}),
        readsCache({.name = "TwelveStarLayer",
                    .layouts = {TwelveStarLayer::kLayout},
                    .widgets = &TwelveStarLayer::kWidgets,
                    .windowId = WinID::Astrology_12,
                    .cacheKey = "twelve_star",
                    .routerKeys = {"fu_44"},
                    .factory = [](SharedJson) -> NodePtr { return TwelveStarLayer::create(); },
                    .fixture = "world/twelve_star/index.json"}),
        readsCache({.name = "MainMissionLayer",
                    .layouts = {MainMissionLayer::kHeader.layout, MainMissionLayer::kQuest.layout},
                    .built = {"quest_close", "quest_list", "quest_row_1", "quest_row_2"},
                    .windowId = WinID::MainTask,
                    .cacheKey = "main_quest",
                    .routerKeys = {"fu_55"},
                    .factory = [](SharedJson) -> NodePtr { return MainMissionLayer::create(); },
                    .fixture = "world/main_quest/index.json"}),
        readsCache({.name = "ZhengShouLayer",
                    .layouts = {ZhengShouLayer::kLayout},
                    .widgets = &ZhengShouLayer::kWidgets,
                    .windowId = WinID::LevySilver,
                    .cacheKey = "zhengshou",
                    .routerKeys = {"fu_59"},
                    // The levy ranking hands itself over; the HUD and add_silver hand nothing.
                    .factory = [](SharedJson) -> NodePtr {
                        return ZhengShouLayer::create(Global::uiMgr ? Global::uiMgr->handedScreen()
                                                                    : std::weak_ptr<engine::Node>{});
                    },
                    .fixture = "world/zhengshou/index.json"}),
        {.name = "ZhenShouWanFaLayer",
         .layouts = {ZhenShouWanFaLayer::kLayout},
         .routerKeys = {"zhengshouwanfa"},
         .factory = [](SharedJson) -> NodePtr { return ZhenShouWanFaLayer::create(); }},
        {.name = "EggBreakLayer", .windowId = WinID::GEDialog, .routerKeys = {"egg_break"}},
        {.name = "TwistEggLayer", .windowId = WinID::Astrology_12, .cacheKey = "niudan",
         .routerKeys = {"niudan"}},
        {.name = "BeatLayer", .cacheKey = "beaten", .routerKeys = {"beat"}},
        {.name = "TreeLayer", .routerKeys = {"tree"}},
        readsCache({.name = "DailyActivityLayer",
                    .module = "src.ui.dailyactivity.DailyActivity",
                    .layouts = {DailyActivityLayer::kLayout, DailyActivityLayer::kTile.layout},
                    .widgets = &DailyActivityLayer::kWidgets,
                    .built = {"hub_pages", "tile_31", "tile_32", "tile_33", "tile_34", "mark_1"},
                    .windowId = WinID::DailyActivities,
                    .cacheKey = "activity",
                    .routerKeys = {"fu_13"},
                    // The router hands over the page, when the opening asked for one.
                    .factory = [](SharedJson given) -> NodePtr {
                        const json& page = given ? *given : jsonNull();
                        if (!page.is_number() && !page.is_string()) return DailyActivityLayer::create();
                        return DailyActivityLayer::create(std::optional<int>(static_cast<int>(jsonToInt(page))));
                    },
                    .fixture = "world/activity/index.json"}),
        readsCache({.name = "RedPacketLayer",
                    .layouts = {RedPacketLayer::kLayout, RedPacketLayer::kPage.layout},
                    .widgets = &RedPacketLayer::kWidgets,
                    .built = {"packet_1"},
                    .cacheKey = "redpacket",
                    .routerKeys = {"redpacket"},
                    .factory = [](SharedJson) -> NodePtr { return RedPacketLayer::create(); },
                    .fixture = "world/redpacket/index.json"}),
    };
}

}  // namespace screenRows
