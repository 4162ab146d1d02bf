// The rows of the table of screens for activities, tasks and timed events. Until a screen is built,
// its row has no factory and its router key opens a stand-in.
#include "ui/screens/AreaScreens.h"

#include "guide/GuideManager.h"
#include "ui/redpacket/RedPacketLayer.h"

namespace screenRows {

using engine::NodePtr;

std::vector<ScreenRow> activities() {
    return {
        {.name = "LevyListLayer", .cacheKey = "levylist", .routerKeys = {"fu_14"}},
        {.name = "zhuanzhuanle", .cacheKey = "springlottery", .routerKeys = {"fu_17"}},
        {.name = "JingSuLayer", .cacheKey = "jingsu", .routerKeys = {"fu_18"}},
        {.name = "BlackMarketLayer", .cacheKey = "blackmarket", .routerKeys = {"fu_20"}},
        {.name = "DailyRewardLayer", .cacheKey = "dailyreward", .routerKeys = {"fu_32"}},
        {.name = "LotteryLayer", .windowId = WinID::LuckyDraw, .cacheKey = "lottery",
         .routerKeys = {"fu_33"}},
        {.name = "HitEggLayer", .windowId = WinID::GoldenEggs, .cacheKey = "hit_egg",
         .routerKeys = {"fu_34"}},
        {.name = "TreasureMapLayer", .windowId = WinID::TreasureMap, .cacheKey = "treasuremap",
         .routerKeys = {"fu_35"}},
        {.name = "DrinkLayer", .windowId = WinID::JoyWine, .cacheKey = "drink", .routerKeys = {"fu_38"}},
        {.name = "DailyMissionLayer", .windowId = WinID::DailyTasks, .cacheKey = "dailytask",
         .routerKeys = {"fu_39"}},
        {.name = "TwelveStarLayer", .windowId = WinID::Astrology_12, .cacheKey = "twelve_star",
         .routerKeys = {"fu_44"}},
        {.name = "MainMissionLayer", .windowId = WinID::MainTask, .cacheKey = "main_quest",
         .routerKeys = {"fu_55"}},
        {.name = "ZhengShouLayer", .windowId = WinID::LevySilver, .cacheKey = "zhengshou",
         .routerKeys = {"fu_59"}},
        {.name = "ZhenShouWanFaLayer", .routerKeys = {"zhengshouwanfa"}},
        {.name = "EggBreakLayer", .windowId = WinID::GEDialog, .routerKeys = {"egg_break"}},
        {.name = "TwistEggLayer", .windowId = WinID::Astrology_12, .cacheKey = "niudan",
         .routerKeys = {"niudan"}},
        {.name = "BeatLayer", .cacheKey = "beaten", .routerKeys = {"beat"}},
        {.name = "TreeLayer", .routerKeys = {"tree"}},
        {.name = "DailyActivityLayer", .windowId = WinID::DailyActivities, .cacheKey = "activity",
         .routerKeys = {"fu_13"}},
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
