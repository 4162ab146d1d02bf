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

// Builds the rows afresh on each call and returns them by value. A row wrapped in readsCache names
// a cacheKey: its factory first puts the given reply, if that is an object and Global::dataMgr is
// set, into the reply cache under that key, then runs the lambda written here. So a reply given to
// the RedPacketLayer row is stored under "redpacket", and RedPacketLayer::init reads its list back
// from there. A row without the wrapper names no cacheKey, and a factory there that uses its reply
// passes it, or part of it, straight to the screen.
std::vector<ScreenRow> activities() {
    // The designated initialisers have to keep the order in which ScreenRow declares its fields,
    // so a field added to a row goes in its declared place. widgets takes only the address of a
    // class's list, so that list has to outlive the rows, as a static member does. A wrapped
    // lambda that leaves its SharedJson unnamed relies on the cache alone: given a null reply, it
    // creates the screen over whatever the key already holds. DailyActivityLayer's is the one
    // wrapped lambda that also reads the value it is given.
    return {
        readsCache({.name = "zhuanzhuanle",
                    .module = "src.ui.zhuanzhuanle.zhuanzhuanle",
                    .layouts = {zhuanzhuanle::kFiles.layout, zhuanzhuanle::kRankRow.layout,
                                zhuanzhuanle::kPlate.layout},
                    .widgets = &zhuanzhuanle::kWidgets,
                    .built = {"rank_entry_1"},
                    .cacheKey = zhuanzhuanle::kFiles.cacheKey,
                    .routerKeys = {"fu_17"},
                    .factory = [](SharedJson) -> NodePtr { return zhuanzhuanle::create(); },
                    .fixture = "world/springlottery/index.json"}),
        readsCache({.name = "JingSuLayer",
                    .layouts = {JingSuLayer::kFiles.layout, JingSuLayer::kCell.layout},
                    .widgets = &JingSuLayer::kWidgets,
                    .built = {"race_page_1", "race_cell_1", "dot_1"},
                    .cacheKey = JingSuLayer::kFiles.cacheKey,
                    .routerKeys = {"fu_18"},
                    .factory = [](SharedJson) -> NodePtr { return JingSuLayer::create(); },
                    .fixture = "world/jingsu/index.json"}),
        readsCache({.name = "BlackMarketLayer",
                    .layouts = {BlackMarketLayer::kFiles.layout},
                    .widgets = &BlackMarketLayer::kWidgets,
                    .cacheKey = BlackMarketLayer::kFiles.cacheKey,
                    .routerKeys = {"fu_20"},
                    .factory = [](SharedJson) -> NodePtr { return BlackMarketLayer::create(); },
                    .fixture = "world/blackmarket/index.json"}),
        readsCache({.name = "LevyListLayer",
                    .layouts = {LevyListLayer::kFiles.layout, LevyListLayer::kRow.layout},
                    .widgets = &LevyListLayer::kWidgets,
                    .built = {"levy_row_1", "progress_num", "progress_shine"},
                    .cacheKey = LevyListLayer::kFiles.cacheKey,
                    .routerKeys = {"fu_14"},
                    .factory = [](SharedJson) -> NodePtr { return LevyListLayer::create(); },
                    .fixture = "world/exercise/index.json"}),
        readsCache({.name = "DailyRewardLayer",
                    .layouts = {DailyRewardLayer::kFiles.layout, DailyRewardLayer::kRow.layout},
                    .widgets = &DailyRewardLayer::kWidgets,
                    .built = {"day_list", "day_row_4"},
                    .cacheKey = DailyRewardLayer::kFiles.cacheKey,
                    .routerKeys = {"fu_32"},
                    .factory = [](SharedJson) -> NodePtr { return DailyRewardLayer::create(); },
                    .fixture = "world/dailyreward/index.json"}),
        readsCache({.name = "DrinkLayer",
                    .layouts = {DrinkLayer::kFiles.layout},
                    .widgets = &DrinkLayer::kWidgets,
                    .windowId = WinID::JoyWine,
                    .cacheKey = DrinkLayer::kFiles.cacheKey,
                    .routerKeys = {"fu_38"},
                    .factory = [](SharedJson) -> NodePtr { return DrinkLayer::create(); },
                    .fixture = "world/drink/index.json"}),
        readsCache({.name = "TreasureMapLayer",
                    .layouts = {TreasureMapLayer::kFiles.layout, TreasureMapLayer::kRow.layout},
                    .widgets = &TreasureMapLayer::kWidgets,
                    .built = {"team_list", "team_row_1"},
                    .windowId = WinID::TreasureMap,
                    .cacheKey = TreasureMapLayer::kFiles.cacheKey,
                    .routerKeys = {"fu_35"},
                    .factory = [](SharedJson) -> NodePtr { return TreasureMapLayer::create(); },
                    .fixture = "world/treasuremap/index.json"}),
        readsCache({.name = "LotteryLayer",
                    .layouts = {LotteryLayer::kFiles.layout},
                    .widgets = &LotteryLayer::kWidgets,
                    .windowId = WinID::LuckyDraw,
                    .cacheKey = LotteryLayer::kFiles.cacheKey,
                    .routerKeys = {"fu_33"},
                    .factory = [](SharedJson) -> NodePtr { return LotteryLayer::create(); },
                    .fixture = "world/lottery/index.json"}),
        // Given the gift panel's reply, over whatever wheel the cache holds.
        {.name = "LotteryLayer with its gift panel",
         .layouts = {LotteryLayer::kFiles.layout, LotteryLayer::kGiftRow.layout},
         .built = {"gift_row_1"},
         .factory = [](SharedJson gifts) -> NodePtr {
             // create is given no record, so the wheel depends on what was cached earlier.
             // Wrapping this row in readsCache under LotteryLayer's key would overwrite the
             // wheel's record with the gift panel's reply.
             auto wheel = LotteryLayer::create();
             // The screen has to exist first, as this is a member call on the finished wheel, and
             // the row's gift_row_1 depends on it. A null pointer is turned into a default json
             // value, so the call is made either way. The conditional produces a temporary copy of
             // the reply that lasts only until the call returns, so no reference to it may be
             // kept.
             wheel->update_rolegift(gifts ? *gifts : json());
             return wheel;
         },
         .fixture = "world/rolegift/index.json"},
        readsCache({.name = "HitEggLayer",
                    .layouts = {HitEggLayer::kFiles.layout},
                    .widgets = &HitEggLayer::kWidgets,
                    .built = {"caption"},
                    .windowId = WinID::GoldenEggs,
                    .cacheKey = HitEggLayer::kFiles.cacheKey,
                    .routerKeys = {"fu_34"},
                    .factory = [](SharedJson) -> NodePtr { return HitEggLayer::create(); },
                    .fixture = "world/hit_egg/index.json"}),
        // Its eggs' countdowns, as the first tick draws them.
        readsCache({.name = "HitEggLayer cooling down",
                    .layouts = {HitEggLayer::kFiles.layout, HitEggLayer::kCountdownBg.layout,
                                HitEggLayer::kCountdown.layout},
                    .widgets = &HitEggLayer::kWidgets,
                    .built = {"cd_2", "cd_bg_2"},
                    .windowId = WinID::GoldenEggs,
                    .cacheKey = HitEggLayer::kFiles.cacheKey,
                    .factory = [](SharedJson) -> NodePtr {
                        // By the time this runs, readsCache has stored the given reply under the
                        // key that the plain HitEggLayer row uses too, so the eggs' record is in
                        // place for create. This row has no routerKeys; fu_34 belongs to the plain
                        // row.
                        auto screen = HitEggLayer::create();
                        // Called by hand so that the countdowns are there at once, without waiting
                        // for the scheduler. It has to come before the screen is returned: the row
                        // lists cd_2 and cd_bg_2 among its built nodes, which the plain row does
                        // not, and they belong to the countdowns drawn here.
                        screen->cd_state();
                        return screen;
                    },
                    .fixture = "world/hit_egg/index.json"}),
        // The eggs' own pop-ups, which no router key opens.
        {.name = "GetTenRewardLayer",
         .layouts = {GetTenRewardLayer::kFiles.layout},
         .widgets = &GetTenRewardLayer::kWidgets,
         .built = {"reward_box_1"},
         .windowId = WinID::GEDialog,
         .factory = [](SharedJson record) -> NodePtr { return GetTenRewardLayer::create(record ? *record : json()); },
         .fixture = "wheel/ten_reward.json"},
        {.name = "PreviewRewardLayer",
         .layouts = {PreviewRewardLayer::kFiles.layout, PreviewRewardLayer::kPage.layout},
         .widgets = &PreviewRewardLayer::kWidgets,
         .built = {"preview_page_1", "dot_1"},
         .windowId = WinID::GEDialog,
         .factory = [](SharedJson eggs) -> NodePtr {
             // Only the "preview" part is passed on, although the row's fixture is the same index
             // reply that HitEggLayer uses, so the pop-up does not receive the rest of the record.
             // With no reply it gets a null json value, and no null pointer is dereferenced. As
             // the row is not wrapped in readsCache, its factory does not replace the egg screen's
             // cached record.
             return PreviewRewardLayer::create(eggs ? jsonGet(*eggs, "preview") : jsonNull());
         },
         .fixture = "world/hit_egg/index.json"},
        readsCache({.name = "DailyMissionLayer",
                    .layouts = {DailyMissionLayer::kFiles.layout, DailyMissionLayer::kStars.layout,
                                DailyMissionLayer::kExtra.layout},
                    .widgets = &DailyMissionLayer::kWidgets,
                    .windowId = WinID::DailyTasks,
                    .cacheKey = DailyMissionLayer::kFiles.cacheKey,
                    .routerKeys = {"fu_39"},
                    .factory = [](SharedJson) -> NodePtr { return DailyMissionLayer::create(); },
                    .fixture = "world/task/index.json"}),
        readsCache({.name = "TwelveStarLayer",
                    .layouts = {TwelveStarLayer::kFiles.layout},
                    .widgets = &TwelveStarLayer::kWidgets,
                    .windowId = WinID::Astrology_12,
                    .cacheKey = TwelveStarLayer::kFiles.cacheKey,
                    .routerKeys = {"fu_44"},
                    .factory = [](SharedJson) -> NodePtr { return TwelveStarLayer::create(); },
                    .fixture = "world/twelve_star/index.json"}),
        readsCache({.name = "MainMissionLayer",
                    .layouts = {MainMissionLayer::kHeader.layout, MainMissionLayer::kQuest.layout},
                    .built = {"quest_close", "quest_list", "quest_row_1", "quest_row_2"},
                    .windowId = WinID::MainTask,
                    .cacheKey = MainMissionLayer::kFiles.cacheKey,
                    .routerKeys = {"fu_55"},
                    .factory = [](SharedJson) -> NodePtr { return MainMissionLayer::create(); },
                    .fixture = "world/main_quest/index.json"}),
        readsCache({.name = "ZhengShouLayer",
                    .layouts = {ZhengShouLayer::kFiles.layout},
                    .widgets = &ZhengShouLayer::kWidgets,
                    .windowId = WinID::LevySilver,
                    .cacheKey = ZhengShouLayer::kFiles.cacheKey,
                    .routerKeys = {"fu_59"},
                    // The levy ranking hands itself over; the HUD and add_silver hand nothing.
                    .factory = [](SharedJson) -> NodePtr {
                        // The handed screen is looked up each time the factory runs, not when the
                        // table is built, so it is the one the manager holds at that opening. It
                        // comes through the manager because the factory's one parameter carries
                        // the reply. The weak pointer does not keep the handed screen alive, so it
                        // has to be locked and tested before use. Without a manager an empty weak
                        // pointer of the same type is passed, and locking that gives null.
                        return ZhengShouLayer::create(Global::uiMgr ? Global::uiMgr->handedScreen()
                                                                    : std::weak_ptr<engine::Node>{});
                    },
                    .fixture = "world/zhengshou/index.json"}),
        {.name = "ZhenShouWanFaLayer",
         .layouts = {ZhenShouWanFaLayer::kFiles.layout},
         .routerKeys = {"zhengshouwanfa"},
         .factory = [](SharedJson) -> NodePtr { return ZhenShouWanFaLayer::create(); }},
        readsCache({.name = "TwistEggLayer",
                    .module = "src.ui.twist_egg.TwistEggLayer",
                    .layouts = {TwistEggLayer::kFiles.layout},
                    .widgets = &TwistEggLayer::kWidgets,
                    .windowId = WinID::Astrology_12,
                    .cacheKey = TwistEggLayer::kFiles.cacheKey,
                    .routerKeys = {"niudan"},
                    .factory = [](SharedJson) -> NodePtr { return TwistEggLayer::create(); },
                    .fixture = "world/jadegacha/index.json"}),
        // Opened by the machine only, which hands it the result under "niudan_fanbei".
        readsCache({.name = "TwistDoubleLayer",
                    .module = "src.ui.twist_egg.TwistEggDoubleLayer",
                    .layouts = {TwistDoubleLayer::kFiles.layout},
                    .widgets = &TwistDoubleLayer::kWidgets,
                    .windowId = WinID::Astrology_12,
                    .cacheKey = TwistEggLayer::kHandOver,
                    .factory = [](SharedJson) -> NodePtr { return TwistDoubleLayer::create(nullptr); },
                    .fixture = "world/jadegacha/index.json"}),
        readsCache({.name = "BeatLayer",
                    .layouts = {BeatLayer::kFiles.layout, BeatLayer::kRow.layout},
                    .widgets = &BeatLayer::kWidgets,
                    .built = {"beat_row_1", "beat_row_2"},
                    .cacheKey = BeatLayer::kFiles.cacheKey,
                    .routerKeys = {"beat"},
                    .factory = [](SharedJson) -> NodePtr { return BeatLayer::create(); },
                    .fixture = "world/beatenbox/index.json"}),
        {.name = "BeatRewardPopup",
         .layouts = {BeatLayer::kRewardLayout},
         .widgets = &BeatLayer::kRewardWidgets,
         .factory = [](SharedJson reply) -> NodePtr {
             // Takes the second entry of "reward", as jsonGet counts list places from 0: for a
             // list [a, b, c] the pop-up is given b. The conditional makes a temporary copy of the
             // reply that lives to the end of this statement, so the nested calls belong in one
             // expression; a reference into the copy kept for a later statement would dangle.
             // rewardPopup needs no BeatLayer object, and the row accordingly lists kRewardLayout
             // and kRewardWidgets instead of the layer's own.
             return BeatLayer::rewardPopup(jsonGet(jsonGet(reply ? *reply : json(), "reward"), size_t{1}));
         },
         .fixture = "world/beatenbox/index.json"},
        {.name = "BeatSelectLayer",
         .layouts = {BeatSelectLayer::kFiles.layout},
         .widgets = &BeatSelectLayer::kWidgets,
         .factory = [](SharedJson) -> NodePtr { return BeatSelectLayer::create(std::weak_ptr<BeatHost>()); }},
        {.name = "GiveScoreLayer",
         .layouts = {GiveScoreLayer::kFiles.layout},
         .widgets = &GiveScoreLayer::kWidgets,
         .factory = [](SharedJson reply) -> NodePtr {
             // Passes the whole reply and an empty host. Locking an empty weak pointer returns
             // null, so a screen made by this row has no BeatHost to call, and code that reaches
             // for the host has to test for null first. The BeatSelectLayer row passes the same
             // empty host.
             return GiveScoreLayer::create(reply ? *reply : json(), std::weak_ptr<BeatHost>());
         },
         .fixture = "world/beatenbox/get_pay_chip_info.json"},
        {.name = "ScoreRankLayer",
         .layouts = {ScoreRankLayer::kFiles.layout, ScoreRankLayer::kRow.layout},
         .widgets = &ScoreRankLayer::kWidgets,
         .built = {"rank_row_1", "rank_row_5"},
         .factory = [](SharedJson reply) -> NodePtr { return ScoreRankLayer::create(reply ? *reply : json()); },
         .fixture = "world/beatenbox/get_rank_list.json"},
        {.name = "TreeLayer",
         .layouts = {TreeLayer::kFiles.layout, TreeLayer::kItem.layout},
         .widgets = &TreeLayer::kWidgets,
         .built = {"tree_item_1"},
         .routerKeys = {"tree"},
         .factory = [](SharedJson reply) -> NodePtr { return TreeLayer::create(reply ? *reply : json()); },
         .fixture = "world/sacredtree/index.json"},
        {.name = "TreeBlessLayer",
         .layouts = {TreeBlessLayer::kFiles.layout},
         .widgets = &TreeBlessLayer::kWidgets,
         .factory = [](SharedJson reply) -> NodePtr { return TreeBlessLayer::create(reply ? *reply : json()); },
         .fixture = "world/sacredtree/index.json"},
        {.name = "EggBreakLayer",
         .layouts = {EggBreakLayer::kFiles.layout},
         .widgets = &EggBreakLayer::kWidgets,
         .windowId = WinID::GEDialog,
         .routerKeys = {"egg_break"},
         .factory = [](SharedJson record) -> NodePtr { return EggBreakLayer::create(record ? *record : json()); },
         .fixture = "wheel/egg_break.json"},
        readsCache({.name = "DailyActivityLayer",
                    .module = "src.ui.dailyactivity.DailyActivity",
                    .layouts = {DailyActivityLayer::kFiles.layout, DailyActivityLayer::kTile.layout},
                    .widgets = &DailyActivityLayer::kWidgets,
                    .built = {"hub_pages", "tile_31", "tile_32", "tile_33", "tile_34", "mark_1"},
                    .windowId = WinID::DailyActivities,
                    .cacheKey = DailyActivityLayer::kFiles.cacheKey,
                    .routerKeys = {"fu_13"},
                    // The router hands over the page, when the opening asked for one.
                    .factory = [](SharedJson given) -> NodePtr {
                        // The one parameter carries two kinds of value: an index reply, which is
                        // an object, or the page to open at. readsCache stores only objects, so a
                        // page given as a number or string does not overwrite the cached activity
                        // record. A null pointer is read here as a null json value.
                        const json& page = given ? *given : jsonNull();
                        // Anything that is neither a number nor a string counts as no page asked
                        // for. Given an index reply, the wrapper has already cached it and create
                        // runs without a page; given 3 or "3", the cache stays as it was and the
                        // value is passed on below. Without this test a whole reply object would
                        // go into jsonToInt as if it were a page.
                        if (!page.is_number() && !page.is_string()) return DailyActivityLayer::create();
                        // The optional keeps a page of 0 distinct from no page at all, which a
                        // plain int could not express.
                        return DailyActivityLayer::create(std::optional<int>(static_cast<int>(jsonToInt(page))));
                    },
                    .fixture = "world/activity/index.json"}),
        readsCache({.name = "RedPacketLayer",
                    .layouts = {RedPacketLayer::kFiles.layout, RedPacketLayer::kPage.layout},
                    .widgets = &RedPacketLayer::kWidgets,
                    .built = {"packet_1"},
                    .cacheKey = RedPacketLayer::kFiles.cacheKey,
                    .routerKeys = {"redpacket"},
                    .factory = [](SharedJson) -> NodePtr { return RedPacketLayer::create(); },
                    .fixture = "world/redpacket/index.json"}),
    };
}

}  // namespace screenRows
