// The rows of the table of screens for activities, tasks and timed events.
#include "ui/screens/AreaScreens.h"

#include "guide/GuideManager.h"
#include "ui/redpacket/RedPacketLayer.h"
#include "ui/beat/BeatLayer.h"
#include "ui/beat/BeatSelectLayer.h"
#include "ui/beat/GiveScoreLayer.h"
#include "ui/beat/ScoreRankLayer.h"
#include "ui/blackmarket/BlackMarketLayer.h"
#include "ui/tree/TreeBlessLayer.h"
#include "ui/tree/TreeLayer.h"
#include "ui/dailyactivity/DailyActivityLayer.h"
#include "ui/dailymission/DailyMissionLayer.h"
#include "ui/dailyreward/DailyRewardLayer.h"
#include "ui/drink/DrinkLayer.h"
#include "ui/hitegg/EggBreakLayer.h"
#include "ui/hitegg/GetTenRewardLayer.h"
#include "ui/hitegg/HitEggLayer.h"
#include "ui/hitegg/PreviewRewardLayer.h"
#include "ui/lottery/LotteryLayer.h"
#include "ui/mainmission/MainMissionLayer.h"
#include "ui/twist_egg/TwistEggDoubleLayer.h"
#include "ui/twist_egg/TwistEggLayer.h"
#include "ui/zhuanzhuanle/zhuanzhuanle.h"
#include "ui/zhengzhanjingsu/JingSuLayer.h"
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
        readsCache({.name = "zhuanzhuanle",
                    .module = "src.ui.zhuanzhuanle.zhuanzhuanle",
                    .layouts = {zhuanzhuanle::kLayout, zhuanzhuanle::kRankRow.layout, zhuanzhuanle::kPlate.layout},
                    .widgets = &zhuanzhuanle::kWidgets,
                    .built = {"rank_entry_1"},
                    .cacheKey = zhuanzhuanle::kCacheKey,
                    .routerKeys = {"fu_17"},
                    .factory = [](SharedJson) -> NodePtr { return zhuanzhuanle::create(); },
                    .fixture = "world/springlottery/index.json"}),
        readsCache({.name = "JingSuLayer",
                    .layouts = {JingSuLayer::kLayout, JingSuLayer::kCell.layout},
                    .widgets = &JingSuLayer::kWidgets,
                    .built = {"race_page_1", "race_cell_1", "dot_1"},
                    .cacheKey = JingSuLayer::kCacheKey,
                    .routerKeys = {"fu_18"},
                    .factory = [](SharedJson) -> NodePtr { return JingSuLayer::create(); },
                    .fixture = "world/jingsu/index.json"}),
        readsCache({.name = "BlackMarketLayer",
                    .layouts = {BlackMarketLayer::kLayout},
                    .widgets = &BlackMarketLayer::kWidgets,
                    .cacheKey = BlackMarketLayer::kCacheKey,
                    .routerKeys = {"fu_20"},
                    .factory = [](SharedJson) -> NodePtr { return BlackMarketLayer::create(); },
                    .fixture = "world/blackmarket/index.json"}),
        readsCache({.name = "LevyListLayer",
                    .layouts = {LevyListLayer::kLayout, LevyListLayer::kRow.layout},
                    .widgets = &LevyListLayer::kWidgets,
                    .built = {"levy_row_1", "progress_num", "progress_shine"},
                    .cacheKey = LevyListLayer::kCacheKey,
                    .routerKeys = {"fu_14"},
                    .factory = [](SharedJson) -> NodePtr { return LevyListLayer::create(); },
                    .fixture = "world/exercise/index.json"}),
        readsCache({.name = "DailyRewardLayer",
                    .layouts = {DailyRewardLayer::kLayout, DailyRewardLayer::kRow.layout},
                    .widgets = &DailyRewardLayer::kWidgets,
                    .built = {"day_list", "day_row_4"},
                    .cacheKey = DailyRewardLayer::kCacheKey,
                    .routerKeys = {"fu_32"},
                    .factory = [](SharedJson) -> NodePtr { return DailyRewardLayer::create(); },
                    .fixture = "world/dailyreward/index.json"}),
        readsCache({.name = "DrinkLayer",
                    .layouts = {DrinkLayer::kLayout},
                    .widgets = &DrinkLayer::kWidgets,
                    .windowId = WinID::JoyWine,
                    .cacheKey = DrinkLayer::kCacheKey,
                    .routerKeys = {"fu_38"},
                    .factory = [](SharedJson) -> NodePtr { return DrinkLayer::create(); },
                    .fixture = "world/drink/index.json"}),
        readsCache({.name = "TreasureMapLayer",
                    .layouts = {TreasureMapLayer::kLayout, TreasureMapLayer::kRow.layout},
                    .widgets = &TreasureMapLayer::kWidgets,
                    .built = {"team_list", "team_row_1"},
                    .windowId = WinID::TreasureMap,
                    .cacheKey = TreasureMapLayer::kCacheKey,
                    .routerKeys = {"fu_35"},
                    .factory = [](SharedJson) -> NodePtr { return TreasureMapLayer::create(); },
                    .fixture = "world/treasuremap/index.json"}),
        readsCache({.name = "LotteryLayer",
                    .layouts = {LotteryLayer::kLayout},
                    .widgets = &LotteryLayer::kWidgets,
                    .windowId = WinID::LuckyDraw,
                    .cacheKey = LotteryLayer::kCacheKey,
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
                    .cacheKey = HitEggLayer::kCacheKey,
                    .routerKeys = {"fu_34"},
                    .factory = [](SharedJson) -> NodePtr { return HitEggLayer::create(); },
                    .fixture = "world/hit_egg/index.json"}),
        // Its eggs' countdowns, as the first tick draws them.
        readsCache({.name = "HitEggLayer cooling down",
                    .layouts = {HitEggLayer::kLayout, HitEggLayer::kCountdownBg.layout, HitEggLayer::kCountdown.layout},
                    .widgets = &HitEggLayer::kWidgets,
                    .built = {"cd_2", "cd_bg_2"},
                    .windowId = WinID::GoldenEggs,
                    .cacheKey = HitEggLayer::kCacheKey,
                    .factory = [](SharedJson) -> NodePtr {
                        auto screen = HitEggLayer::create();
                        screen->cd_state();
                        return screen;
                    },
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
        readsCache({.name = "DailyMissionLayer",
                    .layouts = {DailyMissionLayer::kLayout},
                    .widgets = &DailyMissionLayer::kWidgets,
                    .windowId = WinID::DailyTasks,
                    .cacheKey = DailyMissionLayer::kCacheKey,
                    .routerKeys = {"fu_39"},
                    .factory = [](SharedJson) -> NodePtr { return DailyMissionLayer::create(); },
                    .fixture = "world/task/index.json"}),
        readsCache({.name = "TwelveStarLayer",
                    .layouts = {TwelveStarLayer::kLayout},
                    .widgets = &TwelveStarLayer::kWidgets,
                    .windowId = WinID::Astrology_12,
                    .cacheKey = TwelveStarLayer::kCacheKey,
                    .routerKeys = {"fu_44"},
                    .factory = [](SharedJson) -> NodePtr { return TwelveStarLayer::create(); },
                    .fixture = "world/twelve_star/index.json"}),
        readsCache({.name = "MainMissionLayer",
                    .layouts = {MainMissionLayer::kHeader.layout, MainMissionLayer::kQuest.layout},
                    .built = {"quest_close", "quest_list", "quest_row_1", "quest_row_2"},
                    .windowId = WinID::MainTask,
                    .cacheKey = MainMissionLayer::kCacheKey,
                    .routerKeys = {"fu_55"},
                    .factory = [](SharedJson) -> NodePtr { return MainMissionLayer::create(); },
                    .fixture = "world/main_quest/index.json"}),
        readsCache({.name = "ZhengShouLayer",
                    .layouts = {ZhengShouLayer::kLayout},
                    .widgets = &ZhengShouLayer::kWidgets,
                    .windowId = WinID::LevySilver,
                    .cacheKey = ZhengShouLayer::kCacheKey,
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
        readsCache({.name = "TwistEggLayer",
                    .module = "src.ui.twist_egg.TwistEggLayer",
                    .layouts = {TwistEggLayer::kLayout},
                    .widgets = &TwistEggLayer::kWidgets,
                    .windowId = WinID::Astrology_12,
                    .cacheKey = TwistEggLayer::kCacheKey,
                    .routerKeys = {"niudan"},
                    .factory = [](SharedJson) -> NodePtr { return TwistEggLayer::create(); },
                    .fixture = "world/jadegacha/index.json"}),
        // Opened by the machine only, which hands it the result under "niudan_fanbei".
        readsCache({.name = "TwistDoubleLayer",
                    .module = "src.ui.twist_egg.TwistEggDoubleLayer",
                    .layouts = {TwistDoubleLayer::kLayout},
                    .widgets = &TwistDoubleLayer::kWidgets,
                    .windowId = WinID::Astrology_12,
                    .cacheKey = TwistEggLayer::kHandOver,
                    .factory = [](SharedJson) -> NodePtr { return TwistDoubleLayer::create(nullptr); },
                    .fixture = "world/jadegacha/index.json"}),
        readsCache({.name = "BeatLayer",
                    .layouts = {BeatLayer::kLayout, BeatLayer::kRow.layout},
                    .widgets = &BeatLayer::kWidgets,
                    .built = {"beat_row_1", "beat_row_2"},
                    .cacheKey = BeatLayer::kCacheKey,
                    .routerKeys = {"beat"},
                    .factory = [](SharedJson) -> NodePtr { return BeatLayer::create(); },
                    .fixture = "world/beatenbox/index.json"}),
        {.name = "BeatRewardPopup",
         .layouts = {BeatLayer::kRewardLayout},
         .widgets = &BeatLayer::kRewardWidgets,
         .factory = [](SharedJson reply) -> NodePtr {
             return BeatLayer::rewardPopup(jsonGet(jsonGet(reply ? *reply : json(), "reward"), size_t{1}));
         },
         .fixture = "world/beatenbox/index.json"},
        {.name = "BeatSelectLayer",
         .layouts = {BeatSelectLayer::kLayout},
         .widgets = &BeatSelectLayer::kWidgets,
         .factory = [](SharedJson) -> NodePtr { return BeatSelectLayer::create(std::weak_ptr<BeatHost>()); }},
        {.name = "GiveScoreLayer",
         .layouts = {GiveScoreLayer::kLayout},
         .widgets = &GiveScoreLayer::kWidgets,
         .factory = [](SharedJson reply) -> NodePtr {
             return GiveScoreLayer::create(reply ? *reply : json(), std::weak_ptr<BeatHost>());
         },
         .fixture = "world/beatenbox/get_pay_chip_info.json"},
        {.name = "ScoreRankLayer",
         .layouts = {ScoreRankLayer::kLayout, ScoreRankLayer::kRow.layout},
         .widgets = &ScoreRankLayer::kWidgets,
         .built = {"rank_row_1", "rank_row_5"},
         .factory = [](SharedJson reply) -> NodePtr { return ScoreRankLayer::create(reply ? *reply : json()); },
         .fixture = "world/beatenbox/get_rank_list.json"},
        {.name = "TreeLayer",
         .layouts = {TreeLayer::kLayout, TreeLayer::kItem.layout},
         .widgets = &TreeLayer::kWidgets,
         .built = {"tree_item_1"},
         .routerKeys = {"tree"},
         .factory = [](SharedJson reply) -> NodePtr { return TreeLayer::create(reply ? *reply : json()); },
         .fixture = "world/sacredtree/index.json"},
        {.name = "TreeBlessLayer",
         .layouts = {TreeBlessLayer::kLayout},
         .widgets = &TreeBlessLayer::kWidgets,
         .factory = [](SharedJson reply) -> NodePtr { return TreeBlessLayer::create(reply ? *reply : json()); },
         .fixture = "world/sacredtree/index.json"},
        {.name = "EggBreakLayer",
         .layouts = {EggBreakLayer::kLayout},
         .widgets = &EggBreakLayer::kWidgets,
         .windowId = WinID::GEDialog,
         .routerKeys = {"egg_break"},
         .factory = [](SharedJson record) -> NodePtr { return EggBreakLayer::create(record ? *record : json()); },
         .fixture = "wheel/egg_break.json"},
        readsCache({.name = "DailyActivityLayer",
                    .module = "src.ui.dailyactivity.DailyActivity",
                    .layouts = {DailyActivityLayer::kLayout, DailyActivityLayer::kTile.layout},
                    .widgets = &DailyActivityLayer::kWidgets,
                    .built = {"hub_pages", "tile_31", "tile_32", "tile_33", "tile_34", "mark_1"},
                    .windowId = WinID::DailyActivities,
                    .cacheKey = DailyActivityLayer::kCacheKey,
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
                    .cacheKey = RedPacketLayer::kCacheKey,
                    .routerKeys = {"redpacket"},
                    .factory = [](SharedJson) -> NodePtr { return RedPacketLayer::create(); },
                    .fixture = "world/redpacket/index.json"}),
    };
}

}  // namespace screenRows
