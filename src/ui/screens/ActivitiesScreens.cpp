// The rows of the table of screens for activities, tasks and timed events. Until a screen is built,
// its row has no factory and its router key opens a stand-in.
#include "ui/screens/AreaScreens.h"

#include "guide/GuideManager.h"
#include "ui/redpacket/RedPacketLayer.h"
#include "ui/dailyactivity/DailyActivityLayer.h"
#include "ui/dailymission/DailyMissionLayer.h"
#include "ui/dailyreward/DailyRewardLayer.h"
#include "ui/hitegg/EggBreakLayer.h"
#include "ui/hitegg/GetTenRewardLayer.h"
#include "ui/hitegg/HitEggLayer.h"
#include "ui/hitegg/PreviewRewardLayer.h"
#include "ui/lottery/LotteryLayer.h"
#include "ui/mainmission/MainMissionLayer.h"

namespace screenRows {

using engine::NodePtr;

std::vector<ScreenRow> activities() {
    return {
        {.name = "LevyListLayer", .cacheKey = "levylist", .routerKeys = {"fu_14"}},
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
        readsCache({.name = "LotteryLayer",
                    .layouts = {LotteryLayer::kLayout},
                    .widgets = &LotteryLayer::kWidgets,
                    .windowId = WinID::LuckyDraw,
                    .cacheKey = "lottery",
                    .routerKeys = {"fu_33"},
                    .factory = [](SharedJson) -> NodePtr { return LotteryLayer::create(); },
                    .fixture = "world/lottery/index.json"}),
        // Given the gift panel's reply, over whatever wheel the cache holds.
        {.name = "LotteryLayer with its gift panel",
         .layouts = {LotteryLayer::kLayout, LotteryLayer::kGiftRow.layout},
         .built = {"gift_row_1"},
         .factory = [](SharedJson gifts) -> NodePtr {
             auto wheel = LotteryLayer::create();
             wheel->update_rolegift(gifts ? *gifts : json());
             return wheel;
         },
         .fixture = "world/rolegift/index.json"},
        readsCache({.name = "HitEggLayer",
                    .layouts = {HitEggLayer::kLayout},
                    .widgets = &HitEggLayer::kWidgets,
                    .built = {"caption"},
                    .windowId = WinID::GoldenEggs,
                    .cacheKey = "hit_egg",
                    .routerKeys = {"fu_34"},
                    .factory = [](SharedJson) -> NodePtr { return HitEggLayer::create(); },
                    .fixture = "world/hit_egg/index.json"}),
        // The eggs' own pop-ups, which no router key opens.
        {.name = "GetTenRewardLayer",
         .layouts = {GetTenRewardLayer::kLayout},
         .widgets = &GetTenRewardLayer::kWidgets,
         .built = {"reward_box_1"},
         .windowId = WinID::GEDialog,
         .factory = [](SharedJson record) -> NodePtr { return GetTenRewardLayer::create(record ? *record : json()); },
         .fixture = "wheel/ten_reward.json"},
        {.name = "PreviewRewardLayer",
         .layouts = {PreviewRewardLayer::kLayout, PreviewRewardLayer::kPage.layout},
         .widgets = &PreviewRewardLayer::kWidgets,
         .built = {"preview_page_1", "dot_1"},
         .windowId = WinID::GEDialog,
         .factory = [](SharedJson eggs) -> NodePtr {
             return PreviewRewardLayer::create(eggs ? jsonGet(*eggs, "preview") : jsonNull());
         },
         .fixture = "world/hit_egg/index.json"},
        {.name = "TreasureMapLayer", .windowId = WinID::TreasureMap, .cacheKey = "treasuremap",
         .routerKeys = {"fu_35"}},
        {.name = "DrinkLayer", .windowId = WinID::JoyWine, .cacheKey = "drink", .routerKeys = {"fu_38"}},
        readsCache({.name = "DailyMissionLayer",
                    .layouts = {DailyMissionLayer::kLayout},
                    .widgets = &DailyMissionLayer::kWidgets,
                    .windowId = WinID::DailyTasks,
                    .cacheKey = "dailytask",
                    .routerKeys = {"fu_39"},
                    .factory = [](SharedJson) -> NodePtr { return DailyMissionLayer::create(); },
                    .fixture = "world/task/index.json"}),
        {.name = "TwelveStarLayer", .windowId = WinID::Astrology_12, .cacheKey = "twelve_star",
         .routerKeys = {"fu_44"}},
        readsCache({.name = "MainMissionLayer",
                    .layouts = {MainMissionLayer::kHeader.layout, MainMissionLayer::kQuest.layout},
                    .built = {"quest_close", "quest_list", "quest_row_1", "quest_row_2"},
                    .windowId = WinID::MainTask,
                    .cacheKey = "main_quest",
                    .routerKeys = {"fu_55"},
                    .factory = [](SharedJson) -> NodePtr { return MainMissionLayer::create(); },
                    .fixture = "world/main_quest/index.json"}),
        {.name = "ZhengShouLayer", .windowId = WinID::LevySilver, .cacheKey = "zhengshou",
         .routerKeys = {"fu_59"}},
        {.name = "ZhenShouWanFaLayer", .routerKeys = {"zhengshouwanfa"}},
        {.name = "EggBreakLayer",
         .layouts = {EggBreakLayer::kLayout},
         .widgets = &EggBreakLayer::kWidgets,
         .windowId = WinID::GEDialog,
         .routerKeys = {"egg_break"},
         .factory = [](SharedJson record) -> NodePtr { return EggBreakLayer::create(record ? *record : json()); },
         .fixture = "wheel/egg_break.json"},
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
