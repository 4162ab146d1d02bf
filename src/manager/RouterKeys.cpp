/*
 * Holds the fixed data that ties a key string to a request, the screen it leads to and the hint
 * texts for refused replies. keyRows builds the main table once and fills in the cache entries
 * from the table of screens; findKeyRow puts an index by key over that same table. Keys that one
 * plain row cannot describe are kept apart: codeRows gives them named rows, and codeOpened lists
 * the screen classes that go with them. Everything is built on first use and is constant
 * afterwards, so callers may keep the references and pointers they get.
 */
#include "manager/RouterKeys.h"

#include <map>
#include <string>

#include "base/ScreenTable.h"

namespace router {

namespace {

using R = Request;
using S = Store;
using N = Notice;
using G = Give;

// Sets just the text key and leaves the other members of Hint at their defaults. A hint that needs
// another form is written out in braces instead, as fu_37 does with HintForm::StatusSuffix, or
// fu_8 and fu_9, which share the key "fail_combat_str" and differ in the number after
// HintForm::Item, 1 and 2.
constexpr Hint H(const char* key) { return Hint{key}; }
// Shared by the rows that name no text of their own for an unlisted status: smjg, vippay, fu_17
// and niudan use it as their otherwise hint. A change here changes all four.
constexpr Hint kMsg{"undefined_error", HintForm::ReplyMsg};

// The reply-cache entry is the screen's own, from its row in the table of screens.
KeyRow withScreenCache(KeyRow row) {
    // The row is taken by value, so the caller's row changes only if the result is assigned back.
    // When findScreen knows the screen name, its cacheKey replaces whatever the row held, so a
    // cacheKey written by hand in a table row would be lost; when it returns null, the row comes
    // back as it was. Rows that name the same screen end up with the same entry: both fu_12 rows
    // in codeRows name "CountryLayer" and so share one cacheKey.
    if (const ScreenRow* screen = findScreen(row.screen)) row.cacheKey = screen->cacheKey;
    return row;
}

}  // namespace

// The table has three shapes of row. A forward row has just a key and the key it stands for: fu_46
// points to fu_53, add_gold to vippay. A row without a request names its screen directly, as fu_29
// does. A request row names a catalogue entry for Request::Catalogue, or c and m for
// Request::Explicit. Each forward target is a full row in this same table and not another forward,
// so one step reaches it; keep that true when adding or removing rows.
const std::vector<KeyRow>& keyRows() {
    // A function-local static is built on the first call, and the language guarantees that this
    // happens once even if threads race. It also means findKeyRow can call this function at any
    // time without depending on the order in which source files set up their globals. The lambda
    // is there so the list can be changed while it is being built and still end up const.
    static const std::vector<KeyRow> rows = [] {
        // Designated initializers must follow the order in which KeyRow declares its members, and
        // a member left out takes its default, so a new field has to be slotted into the right
        // place in a row. Refusal statuses can be negative, zero or positive: friend_info lists
        // -1, -2, -3, 0 and 2, so the sign alone does not tell a refusal. Status 1 is in no
        // refusals list, and a status named in .opening, such as 2 for fu_64 or -2 for
        // expostulation, is not repeated in that row's refusals. Rows with Give::Reply set no
        // .store.
        std::vector<KeyRow> list = {
            // --- main scene and settings ---
            {.key = "head_but", .request = R::Catalogue, .catalogue = "setting", .screen = "SettingLayer",
             .refusals = {{-2, H("settingspop_code_fault")}, {-3, H("settingspop_code_not_exist")},
                          {-4, H("settingspop_code_is_used")}, {-5, H("settingspop_code_fail")},
                          {-6, H("settingspop_is_handle")}, {-7, H("settingspop_try_too_quick")}}},
            {.key = "fu_29", .screen = "GameHelpLayer"},
            {.key = "fu_30", .screen = "CDKeyLayer"},
            {.key = "fu_2", .notice = N::Call, .screen = "MainCityMapLayer", .background = true},

            // --- campaign maps ---
            {.key = "look_strategy", .request = R::Explicit, .c = "map", .m = "get_mission_list", .argFields = {"s", "l"},
             .notice = N::Ok,
             .screen = "StrategyDialog", .give = G::Reply, .statusAsNumber = true, .otherwise = H("have_not_open_checkpoint")},
            {.key = "fu_37", .request = R::Explicit, .c = "island", .m = "index", .notice = N::Any,
             .screen = "IsLandMapLayer", .give = G::Reply, .background = true,
             .refusals = {{-1, H("lv_36")}}, .otherwise = {"enter_treasure_fail", HintForm::StatusSuffix}},
            {.key = "fu_54", .request = R::Explicit, .c = "mine", .m = "index", .screen = "MineMapLayer", .give = G::Reply,
             .refusals = {{-1, H("mine_lv26_open")}, {-2, H("page_error")}, {-3, H("no_act")}}},

            // --- heroes, equipment and line-up ---
            {.key = "fu_6", .request = R::Catalogue, .catalogue = "pack_msg", .store = S::Always,
             .screen = "pack", .refusals = {{-1, H("pack_fail")}}},
            {.key = "fu_7", .request = R::Catalogue, .catalogue = "buzhen", .store = S::OnOk,
             .notice = N::Ok, .screen = "BuZhenLayer",
             .refusals = {{-1, H("get_team_tmpl_fail")}, {-2, H("get_own_team_fail")}}},
            {.key = "fu_8", .gateLevel = 14, .gateHint = {"fail_combat_str", HintForm::Item, 1}, .request = R::Catalogue,
             .catalogue = "strengthen", .store = S::OnOk, .notice = N::Ok, .screen = "qianghua",
             .tabSwitch = true, .refusals = {{-1, H("equip_not_exist")}}},
            {.key = "fu_10", .request = R::Catalogue, .catalogue = "soul", .store = S::OnOk,
             .notice = N::Ok, .screen = "SoulLayer",
             .refusals = {{-2, H("have_no_hero_ready")}, {-3, H("get_soul_bag_fail")}}, .otherwise = H("wait_to_enter_soul")},
            {.key = "fu_11", .request = R::Catalogue, .catalogue = "hero", .store = S::OnOk,
             .notice = N::Ok, .screen = "HeroLayer", .tabSwitch = true,
             .refusals = {{-1, H("get_hero_list")}, {2, H("have_no_hero_ready")}, {3, H("hero_no_equip")}}},
            {.key = "talent", .request = R::Catalogue, .catalogue = "talent", .store = S::OnOk,
             .screen = "TalentLayer", .refusals = {{-1, H("lv_too_low_enter_talent")}}, .otherwise = H("can_not_enter_talent")},
            {.key = "advanced", .request = R::Catalogue, .catalogue = "advanced", .store = S::OnOk,
             .screen = "HeroAdvancedLayer", .tabSwitch = true,
             .refusals = {{2, H("lv_can_not_open_func")}, {-1, H("get_had_hero_list_fail")},
                          {-2, H("advancedpop_get_bd_skill_fail")}, {-3, H("advancedpop_get_bd_skill_lvup_fail")},
                          {-4, H("advancedpop_get_advanced_info_fail")}, {-5, H("advancedpop_get_hero_equip_fail")},
                          {-6, H("advancedpop_get_left_item_fail")}}},
            {.key = "look_hero_info", .screen = "LookHeroInfo", .give = G::Arg, .z = 25},

            // --- city buildings ---
            {.key = "fu_9", .gateLevel = 36, .gateHint = {"fail_combat_str", HintForm::Item, 2}, .request = R::Explicit,
             .c = "cultivate", .m = "index", .notice = N::Ok, .screen = "FosterLayer", .give = G::Reply,
             .refusals = {{2, H("have_no_hero_ready")}}},
            {.key = "fu_46", .forward = "fu_53"},
            {.key = "fu_47", .request = R::Explicit, .c = "muster", .m = "index", .fields = {{"page", 1}, {"perpage", 999}},
             .notice = N::Ok, .screen = "HeroAltarLayer", .give = G::Reply, .tabSwitch = true,
             .otherwise = H("get_hero_list")},
            {.key = "fu_48", .gateLevel = 7, .gateHint = H("jiaochang_5_open"), .request = R::Catalogue,
             .catalogue = "practice", .store = S::OnOk, .notice = N::Ok,
             .screen = "TrainingHallLayer",
             .refusals = {{2, H("no_hero_chuzhen")}, {-1, H("get_practice_list_fail")}, {-2, H("get_practice_rule_fail")},
                          {-4, H("leap_times_reach_limit")}}},
            {.key = "fu_49", .request = R::Explicit, .c = "shop", .m = "index", .screen = "MysticalStoreLayer",
             .give = G::Reply, .refusals = {{-1, H("can_not_get_item_info")}}},
            {.key = "fu_50", .request = R::Explicit, .c = "general_inherit", .m = "index", .screen = "HeroInheritLayer",
             .give = G::Reply,
             .refusals = {{2, H("have_no_hero_ready")}, {-1, H("get_inherit_rule_fail")}, {3, H("jicheng_15_open")}}},
            {.key = "fu_51", .request = R::Explicit, .c = "tavern", .m = "index", .notice = N::Any,
             .screen = "BelleFeteLayer", .give = G::Reply, .refusals = {{-1, H("fail")}, {5, H("zhennv_31_open")}}},
            {.key = "fu_52", .request = R::Explicit, .c = "tavern", .m = "get_list",
             .fields = {{"page", 1}, {"perpage", 9}, {"tab", 1}}, .notice = N::Ok, .screen = "TavernLayer",
             .give = G::Reply,
             .refusals = {{-1, H("get_hero_price_fail")}, {-2, H("get_had_hero_list_fail")}, {-3, H("bar_no_hero_info")},
                          {5, H("barpop_lv_too_low")}}},
            {.key = "fu_53", .request = R::Explicit, .c = "general_book", .m = "index", .fields = {{"perpage", 9999}},
             .notice = N::Any, .screen = "HeroAchieveLayer", .give = G::Reply,
             .refusals = {{-1, H("lv_not_enough")}, {-2, H("get_hero_tmpl_fail")}, {-3, H("get_tujian_list_fail")},
                          {-4, H("get_chengjiu_info_fail")}}},
            {.key = "fu_61", .forward = "fu_48"},
            {.key = "workshop", .request = R::Catalogue, .catalogue = "workshop_index",
             .store = S::OnOk, .screen = "WorkShopLayer",
             .refusals = {{2, H("lv_can_not_open_func")}, {-1, H("get_workshop_fail")}}},
            {.key = "smjg", .request = R::Catalogue, .catalogue = "hero_onsale", .store = S::OnOk,
             .screen = "MysicalTavernLayer", .statusAsNumber = true, .otherwise = kMsg},
            {.key = "quick_train", .screen = "QuickTrainLayer", .give = G::ArgFirst},

            // --- challenge modes ---
            {.key = "fu_42", .request = R::Catalogue, .catalogue = "tower_scene",
             .store = S::OnOk, .screen = "tower_scene", .refusals = {{-1, H("lv51_to_open_tower")}}},
            {.key = "tower_mission", .request = R::Catalogue, .catalogue = "tower_misson_list", .argField = "s",
             .store = S::OnOk, .screen = "tower_mission", .give = G::Arg,
             .refusals = {{-1, H("lv61_to_enter")}, {-4, H("current_tower_not_open")}, {-2, H("get_tower_info_fail")},
                          {-3, H("get_tower_info_fail")}, {-5, H("get_tower_info_fail")}},
             .otherwise = H("can_not_enter_current_tower")},
            {.key = "fu_45", .request = R::Explicit, .c = "generaltask", .m = "index", .notice = N::Any,
             .screen = "GeneralTaskEnterLayer", .give = G::Reply,
             .refusals = {{-1, H("lv71_open")}, {-2, H("get_hero_info_fail")}}},
            {.key = "fu_64", .request = R::Catalogue, .catalogue = "arena", .store = S::OnOk,
             .notice = N::Any, .screen = "ArenaLayer", .opening = {1, 2}, .refusals = {{-1, H("lv_26")}}},
            {.key = "rank_reward", .request = R::Catalogue, .catalogue = "get_reward_list",
             .store = S::Always, .screen = "RankRewarLayer"},
            {.key = "cross_server", .request = R::Catalogue, .catalogue = "worldarena_index",
             .store = S::OnOk, .screen = "CrossServerLayer",
             .refusals = {{2, H("warena_level_not_enough")}, {-1, H("warena_fail_get_rank")},
                          {-2, H("warena_fail_get_crossserver_reward")}, {-3, H("warena_fail_get_crossserver_info")},
                          {-4, H("warena_fail_get_yazhu_target")}, {-10, H("warena_not_open")}},
             .otherwise = H("warena_not_open")},
            {.key = "cross_server_main", .request = R::Catalogue, .catalogue = "worldarena_arena",
             .store = S::OnOk, .screen = "CrossServerRankLayer",
             .refusals = {{2, H("warena_level_not_enough")}, {-1, H("warena_fail_get_rankdata")},
                          {-2, H("warena_fail_get_yazhu_info")}},
             .otherwise = H("warena_not_open")},
            {.key = "cross_server_store", .request = R::Catalogue, .catalogue = "worldarena_shop",
             .store = S::OnOk, .screen = "CrossServerStoreLayer",
             .refusals = {{-1, H("warena_rank_updating")}, {2, H("warena_level_not_enough")},
                          {-10, H("warena_rank_updating")}},
             .otherwise = H("warena_not_open")},

            // --- chat, mail and friends ---
            {.key = "fu_5", .request = R::Catalogue, .catalogue = "friend", .fields = {{"p", 1}},
             .store = S::OnOk, .screen = "friend"},
            {.key = "megbox_but", .screen = "ChitChatLayer", .give = G::Arg},
            {.key = "email_but", .request = R::Explicit, .c = "message", .m = "get_notice", .screen = "MailLayer",
             .give = G::Reply, .anyReply = true},
            {.key = "friend_info", .request = R::Catalogue, .catalogue = "information", .argField = "uid",
             .store = S::OnOk, .screen = "FriendInfoLayer", .give = G::ArgFirst,
             .refusals = {{-1, H("get_user_info_fail")}, {-2, H("hero_not_exist")}, {-3, H("equip_not_exist")},
                          {0, H("can_not_view_user")}, {2, H("hero_not_expedition")}}},
            {.key = "fu_41", .request = R::Catalogue, .catalogue = "invitation",
             .store = S::OnOk, .notice = N::Any, .screen = "invitate", .opening = {1, 2}},
            {.key = "my_invitation", .screen = "my_invitation"},
            {.key = "invitation_play_method", .screen = "invitation_playmethod"},

            // --- nation and overseas trade ---
            {.key = "country_storage", .request = R::Catalogue, .catalogue = "country_storage",
             .store = S::OnOk, .screen = "CountryStorageLayer", .statusAsNumber = true,
             .refusals = {{2, H("lv50_open")}, {-2, H("get_member_list_fail")}, {-3, H("get_house_rule_fail")},
                          {-4, H("get_house_info_fail")}}},
            {.key = "expostulation", .request = R::Catalogue, .catalogue = "expostulation",
             .store = S::OnOk, .screen = "ExpostulationLayer", .opening = {1, -2},
             .refusals = {{-1, H("have_not_enter_the_country")}, {-3, H("get_expostulation_tmpl_fail")}}},
            {.key = "sactifile", .request = R::Catalogue, .catalogue = "countrysacrifice",
             .store = S::OnOk, .screen = "CountrySactifileLayer", .opening = {1, 2},
             .refusals = {{3, H("jisi_lv")}, {-2, H("get_worship_list_fail")}}},
            {.key = "banquet", .request = R::Catalogue, .catalogue = "banquet", .store = S::OnOk,
             .screen = "CountryBanquetLayer",
             .refusals = {{2, H("countrybanquet_enter_level")}, {-1, H("get_user_info_fail")},
                          {-2, H("get_country_info_fail")}}},
            {.key = "fu_43", .request = R::Catalogue, .catalogue = "overseastrade",
             .store = S::OnOk, .notice = N::Any, .screen = "OverSeaLayer",
             .refusals = {{2, H("no_country_no_func")}, {3, H("lv_not_enough")}, {-1, H("get_user_info_fail")},
                          {-2, H("get_team_info_fail")}, {-3, H("team_info_error")}, {-4, H("get_goods_info_fail")}}},
            {.key = "oversea_buy", .request = R::Catalogue, .catalogue = "oversea_item_list",
             .store = S::OnOk, .screen = "OverTradeBuyLayer", .z = 15,
             .refusals = {{2, H("no_country_no_func")}, {-1, H("get_user_info_fail")}, {-2, H("get_goods_list_fail")},
                          {-3, H("get_goods_list_fail")}}},
            {.key = "oversea_team", .request = R::Catalogue, .catalogue = "oversea_team", .fields = {{"p", 1}},
             .store = S::OnOk, .screen = "OverTradeTeamLayer", .z = 15,
             .refusals = {{2, H("no_country_no_func")}, {3, H("lv_not_enough")}, {-1, H("get_user_info_fail")},
                          {-2, H("get_goods_info_fail")}}},

            // --- top-up, VIP and gifts ---
            {.key = "add_power", .request = R::Catalogue, .catalogue = "buy_act", .clear = {"t"}, .screen = "BuyActLayer",
             .give = G::ReplyPrice, .z = 60, .anyReply = true},
            {.key = "add_gold", .forward = "vippay"},
            {.key = "vippay", .request = R::Explicit, .c = "iospay", .m = "get_product_list",
             .store = S::OnOk, .screen = "VipPayLayer", .z = 30, .otherwise = kMsg},
            {.key = "vip_but", .forward = "fu_16"},
            {.key = "fu_16", .request = R::Catalogue, .catalogue = "vip", .store = S::OnOk,
             .notice = N::Ok, .screen = "VipSystemLayer", .refusals = {{-1, H("no_vip_info")}}},
            {.key = "fu_15", .request = R::Catalogue, .catalogue = "gold_pig", .store = S::OnOk,
             .screen = "GoldPigLayer", .give = G::Arg,
             .refusals = {{-1, H("activity_is_end")}, {-2, H("get_activity_info_fail")}}},
            {.key = "monthcard2", .screen = "MonthCardLayer", .z = 20},
            {.key = "fu_21", .notice = N::Call, .screen = "RegisterGiftLayer", .fireAfter = "remove_reigstergift_pop"},
            {.key = "fu_22", .request = R::Catalogue, .catalogue = "newgift", .store = S::OnOk,
             .screen = "NewServerGiftLayer", .otherwise = H("activity_is_end"), .fireAfter = "remove_newgift_pop"},
            {.key = "fu_23", .request = R::Catalogue, .catalogue = "levelgift", .store = S::OnOk,
             .notice = N::Any, .screen = "LevelGiftLayer", .fireAfter = "remove_levelgift_pop"},
            {.key = "fu_24", .request = R::Catalogue, .catalogue = "first_recharge",
             .store = S::OnOk, .screen = "FirstPayLayer",
             .refusals = {{-1, H("firstpaypop_reward_info_empty")}, {0, H("activity_info_get_fail")}}},
            {.key = "fu_31", .request = R::Catalogue, .catalogue = "vipwage", .store = S::OnOk,
             .screen = "vipwage", .refusals = {{-2, H("activity_closed")}}},
            {.key = "fanli", .request = R::Catalogue, .catalogue = "fanli_index", .store = S::OnOk,
             .screen = "RebateLayer", .refusals = {{2, H("lv_can_not_open_func")}, {-1, H("get_workshop_fail")}}},
            {.key = "anniversary", .request = R::Catalogue, .catalogue = "anniversary", .screen = "GroupBuyLayer",
             .give = G::Reply, .refusals = {{-1, H("activity_closed")}, {-2, H("get_reward_info_fail")}}},
            {.key = "look_item", .screen = "LookItemLayer", .give = G::Arg, .z = 25},

            // --- activities, tasks and timed events ---
            {.key = "fu_14", .request = R::Catalogue, .catalogue = "exercise", .store = S::OnOk,
             .screen = "LevyListLayer",
             .refusals = {{-1, H("activity_not_exist")}, {-2, H("exercise_end")}, {-3, H("get_player_info_fail")},
                          {-4, H("activity_not_exist")}}},
            {.key = "fu_17", .request = R::Catalogue, .catalogue = "springlottery", .fields = {{"m", "index"}},
             .store = S::OnOk, .notice = N::Ok, .screen = "zhuanzhuanle", .otherwise = kMsg},
            {.key = "fu_18", .request = R::Catalogue, .catalogue = "jingsu", .store = S::OnOk,
             .screen = "JingSuLayer", .refusals = {{-1, H("activity_end")}}},
            {.key = "fu_19", .forward = "fu_34"},
            {.key = "fu_20", .request = R::Catalogue, .catalogue = "blackmarket",
             .store = S::OnOk, .screen = "BlackMarketLayer",
             .refusals = {{2, H("blackmarket_end")}, {-1, H("blackmarket_cannot_enter")}, {-2, H("blackmarket_cannot_enter")}}},
            {.key = "fu_32", .request = R::Catalogue, .catalogue = "dailyreward",
             .store = S::Always, .screen = "DailyRewardLayer"},
            {.key = "fu_33", .request = R::Catalogue, .catalogue = "lottery", .store = S::Always,
             .notice = N::OkAfter, .screen = "LotteryLayer"},
            {.key = "fu_34", .request = R::Catalogue, .catalogue = "hit_egg", .store = S::Always,
             .notice = N::Ok, .screen = "HitEggLayer", .z = 20,
             .refusals = {{-1, H("sanctumworld_func_close")}, {-2, H("eggpop_get_info_fail")}}},
            {.key = "fu_35", .gateLevel = 27, .gateHint = H("taitan_27_open"), .request = R::Catalogue,
             .catalogue = "treasuremap", .store = S::OnOk, .notice = N::Any,
             .screen = "TreasureMapLayer",
             .refusals = {{0, H("wait_for_treasuremap")}, {-1, H("activity_closed")}, {-2, H("get_activity_info_fail")}}},
            {.key = "fu_38", .request = R::Catalogue, .catalogue = "drink", .store = S::Always,
             .notice = N::Any, .screen = "DrinkLayer", .anyReply = true},
            {.key = "fu_39", .gateLevel = 38, .gateHint = H("daily_task_38_oepn"), .request = R::Catalogue,
             .catalogue = "task", .store = S::OnOk, .notice = N::Any,
             .screen = "DailyMissionLayer", .refusals = {{-1, H("lv_not_enough")}, {-2, H("get_equi_info_fail")}}},
            {.key = "fu_44", .request = R::Catalogue, .catalogue = "twelve_star",
             .store = S::OnOk, .notice = N::Any, .screen = "TwelveStarLayer",
             .refusals = {{2, H("lv_not_enough")}, {-1, H("get_activity_info_fail")}, {-2, H("get_treade_list_fail")},
                          {-3, H("get_trade_history_fail")}, {-4, H("get_trade_list_fail")}}},
            {.key = "fu_55", .request = R::Catalogue, .catalogue = "main_quest",
             .store = S::Always, .notice = N::Ok, .screen = "MainMissionLayer",
             .refusals = {{-1, H("missionpop_get_mission_list_fail")}, {-2, H("missionpop_get_mission_reward_fail")}},
             .fireAfter = "remove_maintask_pop"},
            {.key = "fu_57", .forward = "fu_39"},
            {.key = "fu_59", .gateLevel = 24, .gateHint = H("zhengshou_24_open"), .request = R::Catalogue,
             .catalogue = "zhengshou", .store = S::Always, .notice = N::Any,
             .screen = "ZhengShouLayer", .give = G::Arg, .refusals = {{0, H("zhengshou_fail")}}},
            {.key = "add_silver", .forward = "fu_59"},
            {.key = "zhengshouwanfa", .screen = "ZhenShouWanFaLayer"},
            {.key = "egg_break", .screen = "EggBreakLayer", .give = G::Arg, .z = 21},
            {.key = "niudan", .request = R::Catalogue, .catalogue = "jadegacha", .store = S::OnOk,
             .screen = "TwistEggLayer", .statusAsNumber = true, .otherwise = kMsg},
            {.key = "beat", .request = R::Catalogue, .catalogue = "beatenbox", .store = S::OnOk,
             .screen = "BeatLayer",
             .refusals = {{-1, H("activity_closed")}, {-2, H("get_user_info_fail")},
                          {-3, H("beatenbox_get_box_reward_info_fail")}}},
            {.key = "tree", .request = R::Catalogue, .catalogue = "sacredtree", .screen = "TreeLayer", .give = G::Reply,
             .refusals = {{-1, H("activity_closed")}, {-2, H("get_user_info_fail")},
                          {-3, H("sacredtreepop_get_tree_info_fail")}}},
        };
        // Runs over the whole list after it is written, so a new row gets its cache entry without
        // further work. The loop variable has to be a reference: each row is moved into the
        // function and the result is assigned back to the same place, and with a copy the table
        // itself would stay unchanged. Forward rows go through it too, with no screen set.
        for (KeyRow& row : list) row = withScreenCache(std::move(row));
        return list;
    }();
    // Handed out by const reference to the one static vector. It never grows or moves after this
    // point, which is what lets findKeyRow keep addresses of its elements.
    return rows;
}

// Gives the row exactly as written, so for a forward row the caller gets that row and not its
// target: "fu_61" returns the row whose forward is "fu_48". The match is on the whole key and is
// case-sensitive. Keys kept in codeRows, such as "fu_12", "into_team" or "fu_40", have no row in
// the table and give null, so the result must be tested before use.
const KeyRow* findKeyRow(std::string_view key) {
    // std::less<> makes the map's comparison accept other string types, so find below can take the
    // string_view directly. With the default comparison that call would not compile without first
    // building a std::string for every lookup.
    static const std::map<std::string, const KeyRow*, std::less<>> index = [] {
        std::map<std::string, const KeyRow*, std::less<>> out;
        // The reference matters here: the address has to be that of the element inside the static
        // vector, since the address of a loop copy would dangle. Keys in the table are unique at
        // present. If one were entered twice, the later row would silently replace the earlier one
        // in this index, while a walk over keyRows would still meet both.
        for (const KeyRow& row : keyRows()) out[row.key] = &row;
        return out;
    }();
    auto it = index.find(key);
    // A key that is not found, including an empty one, ends here as null and adds nothing to the
    // index.
    return it == index.end() ? nullptr : it->second;
}

// These rows are reached by member name and not by key, because a key alone cannot pick them out:
// countryMembers and countryRank both carry "fu_12" but ask for different catalogue entries,
// "country_member_list" and "country_get_rank", the second with page 1. An index by key could hold
// one of the two at most. None of the keys used here appears in keyRows, so findKeyRow does not
// find them.
const CodeRows& codeRows() {
    // The two country rows name a screen, so they are passed through withScreenCache one by one;
    // the loop in keyRows does not reach them. The other four name no screen and no request and
    // serve as lists of hints by status, for example 5 in worldBoss gives "come_tomorrow" and -7
    // in dungeonJoin gives "not_open_map". If one of them is given a screen, it needs the same
    // wrapping to pick up that screen's cache entry.
    static const CodeRows rows{
        .countryMembers = withScreenCache(
            {.key = "fu_12", .request = Request::Catalogue, .catalogue = "country_member_list", .store = Store::OnOk,
             .screen = "CountryLayer",
             .refusals = {{2, H("lv_not_enough")}, {-2, H("get_country_info_fail")}, {-3, H("get_placard_fail")},
                          {-4, H("get_country_list_fail")}},
             .otherwise = H("get_country_list_fail")}),
        .countryRank = withScreenCache({.key = "fu_12", .request = Request::Catalogue, .catalogue = "country_get_rank",
                                        .fields = {{"page", 1}}, .store = Store::OnOk, .screen = "CountryLayer",
                                        .refusals = {{2, H("lv_not_enough")}}}),
        .dungeonJoin = {.key = "into_team",
                        .refusals = {{-1, H("canshu_lost")}, {-2, H("no_same_country")}, {-3, H("times_over")},
                                     {-4, H("join_fail")}, {-5, H("already_team")}, {-6, H("team_not_exist")},
                                     {-7, H("not_open_map")}, {-8, H("already_have_team")}}},
        .worldBoss = {.key = "fu_40",
                      .refusals = {{3, H("boss_have_not_begin")}, {4, H("boss_closed")}, {5, H("come_tomorrow")}},
                      .otherwise = H("boss_enter_fail")},
        .tryPk = {.key = "try_pk", .refusals = {{-1, H("canshu_lost")}, {-2, H("get_info_fail")}}},
        .mailByName = {.key = "sendEmailByName", .otherwise = H("no_mail")},
    };
    // The same object is returned on every call, so a pointer to one of its rows stays valid for
    // as long as the program runs.
    return rows;
}

// Pairs a key with a screen class, for keys that have no row in keyRows. It is a list of pairs and
// not a map because the relation runs many ways: fu_3 and initIntoPage go with three classes each
// and fu_40 with two, while DungeonLayer stands under both fu_36 and into_team. A search by key or
// by class therefore has to go through the whole list and not stop at the first match.
const std::vector<KeyScreen>& codeOpened() {
    // The class names are plain strings that the compiler cannot check against real classes, so
    // renaming a screen means changing it here, in the rows above and in isMapClass below. A key
    // that gains a row in keyRows should leave this list, or it would stand in both places.
    static const std::vector<KeyScreen> pairs = {
        {"fu_1", "ForceMapLayer"},        {"fu_3", "WorldMapLayer"},       {"fu_3", "ForceMapLayer"},
        {"fu_3", "GkMapLayer"},           {"fu_4", "WorldMapLayer"},       {"mainTaskBack", "GkMapLayer"},
        {"initIntoPage", "WorldMapLayer"}, {"initIntoPage", "ForceMapLayer"}, {"initIntoPage", "GkMapLayer"},
        {"fu_12", "CountryLayer"},        {"fu_13", "DailyActivityLayer"}, {"fu_36", "DungeonLayer"},
        {"into_team", "DungeonLayer"},    {"fu_40", "BossLayer"},          {"fu_40", "BossFinishLayer"},
        {"redpacket", "RedPacketLayer"},  {"sendEmailByName", "MailLayer"},
    };
    return pairs;
}

// Compares the full class name, so a name that merely contains "Map" does not count:
// "MineMapLayer" and "TreasureMapLayer" both give false. WorldMapLayer, ForceMapLayer and
// GkMapLayer come from the pairs in codeOpened; IsLandMapLayer and MainCityMapLayer are the
// screens of fu_37 and fu_2, the two rows that set .background. A new map screen has to be added
// to this test by hand, as nothing here is derived from the tables.
bool isMapClass(std::string_view className) {
    // The spelling must match the tables letter for letter, including the capital L in
    // "IsLandMapLayer"; an empty name gives false.
    return className == "WorldMapLayer" || className == "ForceMapLayer" || className == "GkMapLayer" ||
           className == "IsLandMapLayer" || className == "MainCityMapLayer";
}

}  // namespace router
