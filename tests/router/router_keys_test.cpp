// Every router key against the sample world: what it sends, where it keeps the reply, when it
// tells the tutorial, what it opens and where; then each key's refusals, its gate, the
// forwards and the keys that open at once.
#include <algorithm>
#include "RouterFixture.h"

#include <map>
#include <optional>

#include "common/TestNames.h"
#include "manager/RouterKeys.h"
#include "ui/buyact/BuyActLayer.h"

namespace {

// Opens screens by key through UIManager::openui() and checks the requests that reached the
// in-process server, the cached replies, the tutorial notices, the hints and the nodes on the
// scene. Two tables drive the parameterised tests: keyCases() describes successful openings, and
// refusalCases() lists replies that must be turned down, borrowing the request and cache names
// from the first table. The plain tests cover gates, forwards, direct openings, events and
// failures. Replies arrive on later frames, so a test that depends on one calls settle() between
// opening and checking.
struct KeyCase {
    const char* key;
    // c and m together identify the request the key must send: they are handed to requestsFor()
    // and joined as "c/m" when compared with ownRequests.
    const char* c;
    const char* m;
    std::map<std::string, std::string> fields;  // sent, in the query or the body
    const char* cache;                           // "" : nothing kept
    long long notices;                           // tutorial notices on success
    const char* opens;                           // screen class; a map when `background`
    // z and tag are compared for screens added to the scene. A background layer is instead found
    // by its tag and checked for order 0.
    int z = 10;
    int tag = -1;
    bool background = false;
    // When set, it is passed to openui() after the key. Left out, the key is opened by an overload
    // without an argument.
    std::optional<json> arg = std::nullopt;
    bool handsScreen = false;  // a calling screen goes along
    // What the opened screen sends itself at once, as "c/m": the world boss asks again, the team
    // dungeon polls on entering, the ladder page asks for its reports, the floor list for the
    // floor it preselects.
    std::vector<std::string> ownRequests = {};
};

// The table is built on the first call and lives until the process ends, so the references and
// pointers that other tests take to its rows stay valid.
const std::vector<KeyCase>& keyCases() {
    // Reading a row: tower_mission opened with 3 must send tower/misson_list with s = 3, keep the
    // reply under "tower_mission", add no notice and open the screen "tower_mission". That screen
    // then asks tower/misson_info itself, which makes two requests in all.
    static const std::vector<KeyCase> cases = {
        {"head_but", "activationcode", "index", {}, "", 0, "SettingLayer"},
        {"fu_1", "map", "get_scene_list", {{"l", "2"}}, "", 1, "ForceMapLayer", 0, 100, true},
        {"fu_4", "map", "index", {}, "", 1, "WorldMapLayer", 0, 100, true},
        {"mainTaskBack", "map", "get_mission_list", {{"l", "1"}, {"s", "2"}, {"a", "1"}}, "", 1, "GkMapLayer", 0, 100, true,
         json{{"l", 1}, {"s", 2}}},
        {"look_strategy", "map", "get_mission_list", {{"l", "2"}, {"s", "3"}}, "", 1, "StrategyDialog", 10, -1, false,
         json{{"l", 2}, {"s", 3}}},
        {"fu_37", "island", "index", {}, "", 1, "IsLandMapLayer", 0, 100, true},
        {"fu_54", "mine", "index", {}, "", 0, "MineMapLayer"},
        {"fu_6", "pack", "msg", {}, "bag", 0, "pack"},
        {"fu_7", "buzhen", "index", {}, "buzhen", 1, "BuZhenLayer"},
        {"fu_8", "strengthen", "index", {}, "qianghua", 1, "qianghua"},
        {"fu_10", "soul", "index", {}, "soul", 1, "SoulLayer"},
        {"fu_11", "hero", "index", {}, "hero", 1, "HeroLayer"},
        {"talent", "talent", "index", {}, "talent", 0, "TalentLayer"},
        {"advanced", "advanced", "index", {}, "advanced", 0, "HeroAdvancedLayer"},
        {"fu_9", "cultivate", "index", {}, "", 1, "FosterLayer"},
        {"fu_47", "muster", "index", {{"page", "1"}, {"perpage", "999"}}, "", 1, "HeroAltarLayer"},
        // The router's report, and the hall's own as it shows the world's first hero training.
        {"fu_48", "practice", "index", {}, "practice", 2, "TrainingHallLayer"},
        {"fu_49", "shop", "index", {}, "", 0, "MysticalStoreLayer"},
        {"fu_50", "general_inherit", "index", {}, "", 0, "HeroInheritLayer"},
        {"fu_51", "tavern", "index", {}, "", 1, "BelleFeteLayer"},
        {"fu_52", "tavern", "get_list", {{"page", "1"}, {"perpage", "9"}, {"tab", "1"}}, "", 1, "TavernLayer"},
        {"fu_53", "general_book", "index", {{"perpage", "9999"}}, "", 1, "HeroAchieveLayer"},
        {"workshop", "workshop", "index", {}, "workshop", 0, "WorkShopLayer"},
        {"smjg", "hero_onsale", "index", {}, "smjg", 0, "MysicalTavernLayer"},
        {"fu_36", "dungeon", "index", {}, "dungeon", 1, "DungeonLayer", 10, -1, false, std::nullopt, false, {"dungeon/get_teams"}},
        {"fu_40", "worldboss", "index", {}, "", 0, "BossLayer", 10, -1, false, std::nullopt, false, {"worldboss/index"}},
        {"fu_42", "tower", "scene", {}, "tower_scene", 0, "tower_scene"},
        {"tower_mission", "tower", "misson_list", {{"s", "3"}}, "tower_mission", 0, "tower_mission", 10, -1, false, json(3),
         false, {"tower/misson_info"}},
        {"fu_45", "generaltask", "index", {}, "", 1, "GeneralTaskEnterLayer"},
        {"fu_64", "arena", "index", {}, "arena", 1, "ArenaLayer"},
        {"rank_reward", "get_reward_list", "index", {}, "rank_reward", 0, "RankRewarLayer", 10, -1, false, std::nullopt, true},
        {"cross_server", "worldarena", "index", {}, "cross_server", 0, "CrossServerLayer"},
        {"cross_server_main", "worldarena", "arena", {}, "cross_server_main", 0, "CrossServerRankLayer", 10, -1, false,
         std::nullopt, false, {"worldarena/get_report_list"}},
        {"cross_server_store", "worldarena", "shop", {}, "cross_server_store", 0, "CrossServerStoreLayer"},
        {"fu_5", "friend", "index", {{"p", "1"}}, "friend", 0, "friend"},
        {"email_but", "message", "get_notice", {}, "", 0, "MailLayer"},
        {"sendEmailByName", "message", "get_message", {{"f", "1"}, {"p", "1"}, {"per", "100"}, {"t", "1"}}, "", 0,
         "MailLayer", 10, -1, false, json{{"name", "白虎小七"}}, true},
        {"friend_info", "information", "index", {{"uid", "50002"}}, "friend_info", 0, "FriendInfoLayer", 10, -1, false,
         json(50002), true},
        {"fu_41", "invitation", "index", {}, "invitation", 1, "invitate"},
        {"redpacket", "redpacket", "index", {}, "redpacket", 0, "RedPacketLayer", 20, 333},
        {"fu_12", "country", "get_rank", {{"page", "1"}}, "country_data", 1, "CountryLayer"},
        {"country_storage", "country", "storage", {}, "storage", 0, "CountryStorageLayer"},
        {"expostulation", "expostulation", "index", {}, "expostulation", 0, "ExpostulationLayer"},
        {"sactifile", "countrysacrifice", "index", {}, "sactifile", 0, "CountrySactifileLayer"},
        {"banquet", "banquet", "index", {}, "banquet", 0, "CountryBanquetLayer"},
        {"fu_43", "overseastrade", "index", {}, "overseastrade", 1, "OverSeaLayer"},
        {"oversea_buy", "oversea", "item_list", {}, "oversea_buy", 0, "OverTradeBuyLayer", 15, -1, false, std::nullopt, true},
        {"oversea_team", "oversea", "team", {{"p", "1"}}, "oversea_team", 0, "OverTradeTeamLayer", 15, -1, false,
         std::nullopt, true},
        {"add_power", "buy_act", "index", {}, "", 0, "BuyActLayer", 60},
        {"vippay", "iospay", "get_product_list", {}, "buylist", 0, "VipPayLayer", 30},
        {"fu_16", "vip", "index", {}, "vip", 1, "VipSystemLayer"},
        {"fu_15", "gold_pig", "index", {}, "gold_pig", 0, "GoldPigLayer"},
        {"fu_22", "newgift", "index", {}, "newgift", 0, "NewServerGiftLayer"},
        {"fu_23", "levelgift", "index", {}, "levelgift", 1, "LevelGiftLayer"},
        {"fu_24", "first_recharge", "index", {}, "first_recharge", 0, "FirstPayLayer"},
        {"fu_31", "vipwage", "index", {}, "vipwage", 0, "vipwage"},
        {"fanli", "fanli", "index", {}, "fanli", 0, "RebateLayer"},
        {"anniversary", "anniversary", "index", {}, "", 0, "GroupBuyLayer"},
        {"fu_13", "activity", "index", {}, "activity", 1, "DailyActivityLayer"},
        {"fu_14", "exercise", "index", {}, "levylist", 0, "LevyListLayer"},
        {"fu_17", "springlottery", "index", {{"m", "index"}}, "springlottery", 1, "zhuanzhuanle"},
        {"fu_18", "jingsu", "index", {}, "jingsu", 0, "JingSuLayer"},
        {"fu_20", "blackmarket", "index", {}, "blackmarket", 0, "BlackMarketLayer"},
        {"fu_32", "dailyreward", "index", {}, "dailyreward", 0, "DailyRewardLayer"},
        {"fu_33", "lottery", "index", {}, "lottery", 1, "LotteryLayer"},
        {"fu_34", "hit_egg", "index", {}, "hit_egg", 1, "HitEggLayer", 20},
        {"fu_35", "treasuremap", "index", {}, "treasuremap", 1, "TreasureMapLayer"},
        {"fu_38", "drink", "index", {}, "drink", 1, "DrinkLayer"},
        {"fu_39", "task", "index", {}, "dailytask", 1, "DailyMissionLayer"},
        {"fu_44", "twelve_star", "index", {}, "twelve_star", 1, "TwelveStarLayer"},
        {"fu_55", "main_quest", "index", {}, "main_quest", 1, "MainMissionLayer"},
        {"fu_59", "zhengshou", "index", {}, "zhengshou", 1, "ZhengShouLayer"},
        {"niudan", "jadegacha", "index", {}, "niudan", 0, "TwistEggLayer"},
        {"beat", "beatenbox", "index", {}, "beaten", 0, "BeatLayer"},
        {"tree", "sacredtree", "index", {}, "", 0, "TreeLayer"},
    };
    return cases;
}

// Lets the plain tests reuse a row's request and screen names without repeating them.
const KeyCase& caseOf(const std::string& key) {
    for (const KeyCase& c : keyCases())
        if (key == c.key) return c;
    // A misspelt key ends the test with an error that names it, where a default row would lead to
    // confusing mismatches later.
    throw std::runtime_error("no case " + key);
}

// Runs one KeyCase per test. open() records the calling screen, if there is one, and
// openedScreen() later uses that to tell the caller from the screen the router added.
class Keys : public RouterFixture, public ::testing::WithParamInterface<KeyCase> {
protected:
    // Picks the openui() form from two settings of the row, the argument and the calling screen,
    // which gives four combinations.
    void open(const KeyCase& c) {
        if (c.handsScreen) {
            auto caller = engine::Layer::create();
            caller->setName("calling_screen");
            // The caller is a real child of the scene, as a calling screen would be, so screens()
            // returns it along with whatever gets opened.
            scene()->addChild(caller, 5);
            // The member is a weak pointer, so the fixture does not keep the caller alive if the
            // opened screen or the scene lets go of it.
            caller_ = caller;
            if (c.arg)
                ui().openui(c.key, *c.arg, caller);
            else
                ui().openui(c.key, std::shared_ptr<engine::Node>(caller));
        } else if (c.arg) {
            ui().openui(c.key, *c.arg);
        } else {
            ui().openui(c.key);
        }
    }
    // Counts how often the opened screen repeats the router's own request. For fu_40 the list
    // holds worldboss/index, the same request, so the result is 1. For fu_36 it holds
    // dungeon/get_teams, which differs from dungeon/index, so the result is 0.
    static size_t askedAgain(const KeyCase& c) {
        return static_cast<size_t>(std::count(c.ownRequests.begin(), c.ownRequests.end(), std::string(c.c) + "/" + c.m));
    }
    // Joins the query and the body of the first matching request, so a row need not say which of
    // the two carries a field. If a name is in both, the query's value stays, because insert()
    // does not overwrite.
    std::map<std::string, std::string> sentFields(const KeyCase& c) const {
        auto sent = server->requestsFor(c.c, c.m);
        // An unexpected number of requests gives an empty map, which also keeps front() from being
        // called on an empty list.
        if (sent.size() != 1 + askedAgain(c)) return {};
        auto fields = sent.front().query;
        fields.insert(sent.front().form.begin(), sent.front().form.end());
        return fields;
    }
    // Finds the opened screen by node name, passing over the caller. If the caller is already
    // gone, lock() gives null, which matches no node, and the search goes on as usual. Returns
    // null when nothing fits.
    engine::Node* openedScreen(const char* name) const {
        for (engine::Node* n : screens())
            if (n->getName() == name && n != caller_.lock().get()) return n;
        return nullptr;
    }
    std::weak_ptr<engine::Node> caller_;
};

TEST_P(Keys, SendsKeepsTellsAndOpens) {
    const KeyCase& c = GetParam();
    // Set before opening, so that a key opened without an argument has a place to work from. The
    // fu_1 row gives no argument and expects l to be sent as 2.
    gameData.LOCATION = {0, 2, 0};
    open(c);
    settle();

    // One request comes from the router, plus any repeats by the screen: 2 for fu_40, 1 for fu_36.
    // Stopping here on a mismatch avoids a string of follow-up failures.
    ASSERT_EQ(server->requestsFor(c.c, c.m).size(), 1u + askedAgain(c)) << c.c << "/" << c.m;
    // The total also catches requests to other addresses, which the check above cannot see.
    EXPECT_EQ(server->requestCount(), 1u + c.ownRequests.size());
    auto fields = sentFields(c);
    // Only the fields named in the row are compared, so extra ones do not fail the test. A field
    // that was not sent reads as empty text and shows up as a mismatch.
    for (const auto& [name, value] : c.fields) EXPECT_EQ(fields[name], value) << name;

    // An empty cache name skips this block. Otherwise the entry must exist before it is
    // dereferenced.
    if (*c.cache) {
        ASSERT_NE(cached(c.cache), nullptr) << c.cache;
        EXPECT_TRUE(cached(c.cache)->is_object());
    }
    EXPECT_EQ(notices(), c.notices);
    EXPECT_TRUE(hintTexts().empty());

    if (c.background) {
        // A map replaces the background in place, so the name found under the background tag
        // changes, for fu_4 from "home_city" to "WorldMapLayer".
        EXPECT_EQ(backgroundName(), c.opens);
        EXPECT_EQ(background()->getLocalZOrder(), 0);
    } else {
        engine::Node* screen = openedScreen(c.opens);
        ASSERT_NE(screen, nullptr) << c.opens;
        EXPECT_EQ(screen->getLocalZOrder(), c.z);
        EXPECT_EQ(screen->getTag(), c.tag);
        // Opening a screen must leave the background alone; only the map rows replace it.
        EXPECT_EQ(backgroundName(), "home_city");
        // A stand-in reads its entry back as the screen would.
        if (auto* standIn = dynamic_cast<StandInLayer*>(screen); standIn && *c.cache) {
            EXPECT_EQ(standIn->cached(), *cached(c.cache));
        }
        // A built screen takes the calling screen itself; its own tests follow what it does with it.
        if (auto* standIn = dynamic_cast<StandInLayer*>(screen); standIn && c.handsScreen) {
            EXPECT_EQ(standIn->spec().handed, "calling_screen");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKey, Keys, ::testing::ValuesIn(keyCases()),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return caseName(info.param.key); });

// One reply that the key's opener must turn down and the single hint it must show. A key may have
// several rows, as different statuses can lead to different hints.
struct RefusalCase {
    const char* key;
    const char* reply;
    const char* hint;      // a text key, or the literal text when `literal`
    // When not zero, it is passed to STRING.text() as a second argument along with the key; zero
    // means the text is fetched by key alone.
    int item = 0;
    bool literal = false;
    bool keepsRefusal = false;  // the refusal replaces the cached entry
    // Some keys add a notice even when refused: the fu_51 row expects 1, while the fu_52 row
    // expects none.
    long long notices = 0;
    std::optional<json> arg = std::nullopt;
};

const std::vector<RefusalCase>& refusalCases() {
    // Reading a row: fu_59 answered with status 0 shows the text of "zhengshou_fail", stores the
    // refusal in place of the earlier cache entry and still counts 1 notice. The smjg rows show
    // that a reply's own msg is used when it is text, while a missing msg or the number 5 falls
    // back to "undefined_error".
    static const std::vector<RefusalCase> cases = {
        {"head_but", R"({"status":-7})", "settingspop_try_too_quick"},
        {"look_strategy", R"({"status":"0"})", "have_not_open_checkpoint", 0, false, false, 0, json{{"l", 1}, {"s", 1}}},
        {"fu_37", R"({"status":-1})", "lv_36", 0, false, false, 1},
        {"fu_37", R"({"status":-3})", "进入失败，错误码：-3", 0, true, false, 1},
        {"fu_54", R"({"status":-2})", "page_error"},
        {"fu_6", R"({"status":-1})", "pack_fail", 0, false, true},
        {"fu_7", R"({"status":-2})", "get_own_team_fail"},
        {"fu_7", R"({"status":"1"})", "undefined_error"},  // compared as it came: text is no success
        {"fu_8", R"({"status":-1})", "equip_not_exist"},
        {"fu_10", R"({"status":-3})", "get_soul_bag_fail"},
        {"fu_10", R"({"status":7})", "wait_to_enter_soul"},
        {"fu_11", R"({"status":2})", "have_no_hero_ready"},
        {"fu_11", R"({"status":3})", "hero_no_equip"},
        {"talent", R"({"status":-1})", "lv_too_low_enter_talent"},
        {"talent", R"({"status":9})", "can_not_enter_talent"},
        {"advanced", R"({"status":-6})", "advancedpop_get_left_item_fail"},
        {"fu_9", R"({"status":2})", "have_no_hero_ready"},
        {"fu_47", R"({"status":-1})", "get_hero_list"},
        {"fu_48", R"({"status":-4})", "leap_times_reach_limit"},
        {"fu_49", R"({"status":-1})", "can_not_get_item_info"},
        {"fu_50", R"({"status":3})", "jicheng_15_open"},
        {"fu_51", R"({"status":5})", "zhennv_31_open", 0, false, false, 1},
        {"fu_52", R"({"status":5})", "barpop_lv_too_low"},
        {"fu_53", R"({"status":-4})", "get_chengjiu_info_fail", 0, false, false, 1},
        {"workshop", R"({"status":2})", "lv_can_not_open_func"},
        {"smjg", R"({"status":"-1","msg":"神秘酒馆暂未开放"})", "神秘酒馆暂未开放", 0, true},
        {"smjg", R"({"status":-1})", "undefined_error"},
        {"smjg", R"({"status":-1,"msg":5})", "undefined_error"},
        {"fu_42", R"({"status":-1})", "lv51_to_open_tower"},
        {"tower_mission", R"({"status":-3})", "get_tower_info_fail", 0, false, false, 0, json(2)},
        {"tower_mission", R"({"status":-9})", "can_not_enter_current_tower", 0, false, false, 0, json(2)},
        {"fu_45", R"({"status":-2})", "get_hero_info_fail", 0, false, false, 1},
        {"fu_64", R"({"status":-1})", "lv_26", 0, false, false, 1},
        {"rank_reward", R"({"status":-1})", "undefined_error", 0, false, true},
        {"cross_server", R"({"status":-10})", "warena_not_open"},
        {"cross_server", R"({"status":-4})", "warena_fail_get_yazhu_target"},
        {"cross_server_main", R"({"status":-2})", "warena_fail_get_yazhu_info"},
        {"cross_server_store", R"({"status":-10})", "warena_rank_updating"},
        {"cross_server_store", R"({"status":-1})", "warena_rank_updating"},
        {"cross_server_store", R"({"status":3})", "warena_not_open"},
        {"fu_5", R"({"status":-1})", "undefined_error"},
        {"friend_info", R"({"status":0})", "can_not_view_user", 0, false, false, 0, json(50002)},
        {"fu_41", R"({"status":-1})", "undefined_error", 0, false, false, 1},
        {"country_storage", R"({"status":"2"})", "lv50_open"},  // read as a number
        {"expostulation", R"({"status":-3})", "get_expostulation_tmpl_fail"},
        {"sactifile", R"({"status":3})", "jisi_lv"},
        {"banquet", R"({"status":2})", "countrybanquet_enter_level"},
        {"fu_43", R"({"status":-3})", "team_info_error", 0, false, false, 1},
        {"oversea_buy", R"({"status":-3})", "get_goods_list_fail"},
        {"oversea_team", R"({"status":3})", "lv_not_enough"},
        {"vippay", R"({"status":-1,"msg":"商城维护中"})", "商城维护中", 0, true},
        {"fu_16", R"({"status":-1})", "no_vip_info"},
        {"fu_15", R"({"status":-2})", "get_activity_info_fail"},
        {"fu_22", R"({"status":-5})", "activity_is_end"},
        {"fu_23", R"({"status":-1})", "undefined_error", 0, false, false, 1},
        {"fu_24", R"({"status":0})", "activity_info_get_fail"},
        {"fu_31", R"({"status":-2})", "activity_closed"},
        {"fanli", R"({"status":-1})", "get_workshop_fail"},
        {"anniversary", R"({"status":-2})", "get_reward_info_fail"},
        {"fu_13", R"({"status":0})", "no_activity"},
        {"fu_14", R"({"status":-4})", "activity_not_exist"},
        {"fu_17", R"({"status":-1,"msg":"活动未开始"})", "活动未开始", 0, true},
        {"fu_17", R"({"status":-1})", "undefined_error"},
        {"fu_18", R"({"status":-1})", "activity_end"},
        {"fu_20", R"({"status":-2})", "blackmarket_cannot_enter"},
        {"fu_32", R"({"status":-1})", "undefined_error", 0, false, true},
        {"fu_33", R"({"status":-1})", "undefined_error", 0, false, true},
        {"fu_34", R"({"status":-2})", "eggpop_get_info_fail", 0, false, true},
        {"fu_35", R"({"status":0})", "wait_for_treasuremap", 0, false, false, 1},
        {"fu_39", R"({"status":-2})", "get_equi_info_fail", 0, false, false, 1},
        {"fu_44", R"({"status":-4})", "get_trade_list_fail", 0, false, false, 1},
        {"fu_55", R"({"status":-1})", "missionpop_get_mission_list_fail", 0, false, true},
        {"fu_59", R"({"status":0})", "zhengshou_fail", 0, false, true, 1},
        {"niudan", R"({"status":"-1","msg":"扭蛋已结束"})", "扭蛋已结束", 0, true},
        {"beat", R"({"status":-3})", "beatenbox_get_box_reward_info_fail"},
        {"tree", R"({"status":-1})", "activity_closed"},
        {"fu_40", R"({"status":4})", "boss_closed"},
        {"fu_40", R"({"status":8})", "boss_enter_fail"},
        {"mainTaskBack", R"({"status":-1})", "have_not_open_checkpoint", 0, false, false, 0, json{{"l", 1}, {"s", 9}}},
        {"sendEmailByName", R"({"status":-1})", "no_mail", 0, false, false, 0, json{{"name", "白虎小七"}}},
        {"try_pk", R"({"status":-2})", "get_info_fail", 0, false, false, 0, json(50002)},
        // A reply that is no record at all takes the refusal path.
        {"fu_7", R"([1,2])", "undefined_error"},
        {"email_but", R"("busy")", "undefined_error"},
    };
    return cases;
}

// A separate class is needed because a parameterised gtest fixture is bound to one parameter type,
// and this one takes RefusalCase.
class Refusals : public RouterFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, ShowTheHintAndOpenNothing) {
    const RefusalCase& r = GetParam();
    // The matching success row supplies the request and the cache name. try_pk has no such row, so
    // k stays null, the request falls back to challenge/action and the cache checks are skipped.
    const KeyCase* k = nullptr;
    for (const KeyCase& c : keyCases())
        if (std::string(c.key) == r.key) k = &c;
    const char* c = k ? k->c : "challenge";
    const char* m = k ? k->m : "action";
    // The refusal has to be in place before the key is opened, as it is what the server will
    // answer to that request.
    server->setReply(c, m, r.reply);
    const std::string cacheKey = k ? k->cache : "";
    // Planting an earlier entry makes the two outcomes distinguishable later: the opener either
    // leaves it as it was or overwrites it with the refusal.
    if (!cacheKey.empty()) Global::dataMgr->put(cacheKey, json{{"earlier", true}});

    if (r.arg)
        ui().openui(r.key, *r.arg);
    else
        ui().openui(r.key);
    settle();

    ASSERT_EQ(server->requestsFor(c, m).size(), 1u);
    // A literal hint is compared as written, such as the fu_37 message for status -3. Otherwise
    // the row holds a text key, as in fu_37 with status -1, and the expected words are looked up.
    const std::string expected = r.literal ? std::string(r.hint) : r.item ? STRING.text(r.hint, r.item) : STRING.text(r.hint);
    // Comparing the whole list means that a second hint would fail the test as well as a wrong
    // one.
    EXPECT_EQ(hintTexts(), std::vector<std::string>{expected});
    EXPECT_TRUE(screens().empty());
    EXPECT_EQ(backgroundName(), "home_city");
    EXPECT_EQ(notices(), r.notices);
    if (!cacheKey.empty()) {
        ASSERT_NE(cached(cacheKey), nullptr);
        // The refusal of fu_6 ends up under "bag", for example, while that of fu_7 leaves the
        // planted entry under "buzhen".
        if (r.keepsRefusal)
            EXPECT_EQ(*cached(cacheKey), json::parse(r.reply));
        else
            EXPECT_EQ(*cached(cacheKey), (json{{"earlier", true}}));
    }
}

INSTANTIATE_TEST_SUITE_P(EachKey, Refusals, ::testing::ValuesIn(refusalCases()),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) {
                             // The index is needed because gtest wants unique test names and a key
                             // can occur more than once: fu_7 has three rows.
                             return caseName(std::string(info.param.key) + "_" + std::to_string(info.index));
                         });

using RouterKeys = RouterFixture;

TEST_F(RouterKeys, GatesRefuseOneBelowAndOpenAtAndAbove) {
    // level is the lowest one that opens the key. item works as in RefusalCase, and c is compared
    // with the first request that goes out.
    struct Gate {
        const char* key;
        long long level;
        const char* hint;
        int item;
        const char* c;
    };
    const Gate gates[] = {
        {"fu_8", 14, "fail_combat_str", 1, "strengthen"}, {"fu_9", 36, "fail_combat_str", 2, "cultivate"},
        {"fu_48", 7, "jiaochang_5_open", 0, "practice"},  {"fu_36", 33, "duoren_33_open", 0, "dungeon"},
        {"fu_35", 27, "taitan_27_open", 0, "treasuremap"}, {"fu_39", 38, "daily_task_38_oepn", 0, "task"},
        {"fu_59", 24, "zhengshou_24_open", 0, "zhengshou"}, {"add_silver", 24, "zhengshou_24_open", 0, "zhengshou"},
        {"into_team", 33, "duoren_33_open", 0, "dungeon"},
    };
    for (const Gate& g : gates) {
        // Tries both sides of the limit: fu_8, gated at 14, is opened at 13, 14 and 15, and just
        // the first must be refused.
        for (long long level : {g.level - 1, g.level, g.level + 1}) {
            SCOPED_TRACE(std::string(g.key) + " at level " + std::to_string(level));
            // Clearing the requests and running a new scene keeps one level's results out of the
            // next, since the checks count from zero.
            server->clearRequests();
            runMainScene();
            // The level as the server may send it: as text.
            gameData.HERO_INFO = std::make_shared<json>(json{{"level", std::to_string(level)}});
            // into_team is opened with the team's details as its argument; the other gated keys
            // are opened by name alone.
            if (std::string(g.key) == "into_team")
                ui().openui(g.key, json{{"eliteid", 1}, {"leader", 50002}, {"country", 0}});
            else
                ui().openui(g.key);
            settle();
            if (level < g.level) {
                // The gate is checked before anything is sent, so a refused player costs no
                // request.
                EXPECT_EQ(server->requestCount(), 0u);
                EXPECT_EQ(hintTexts(), std::vector<std::string>{g.item ? STRING.text(g.hint, g.item) : STRING.text(g.hint)});
            } else {
                // At least one and not exactly one, because the opened screen may ask for more:
                // the dungeon screen sends dungeon/get_teams after the router's request. The
                // router's own comes first.
                EXPECT_GE(server->requestCount(), 1u);
                EXPECT_EQ(server->requests().front().c, g.c);
            }
        }
    }
}

TEST_F(RouterKeys, ForwardsOpenTheirTarget) {
    // add_silver leads to fu_59, which has a level gate of 24; the fixture's level of 200 passes
    // it.
    const std::pair<const char*, const char*> forwards[] = {
        {"add_silver", "fu_59"}, {"add_gold", "vippay"}, {"vip_but", "fu_16"}, {"fu_19", "fu_34"},
        {"fu_46", "fu_53"},      {"fu_57", "fu_39"},     {"fu_61", "fu_48"},
    };
    for (const auto& [from, to] : forwards) {
        SCOPED_TRACE(from);
        server->clearRequests();
        runMainScene();
        ui().openui(from);
        settle();
        // The expected request and screen come from the target's own row, so a change to the
        // target is made in one place.
        const KeyCase& target = caseOf(to);
        // Exactly one is right here because none of these targets has a screen that repeats the
        // router's request.
        EXPECT_EQ(server->requestsFor(target.c, target.m).size(), 1u);
        ASSERT_EQ(screens().size(), 1u);
        EXPECT_EQ(screens().front()->getName(), target.opens);
    }
}

TEST_F(RouterKeys, KeysWithoutARequestOpenAtOnce) {
    // arg is what the opened screen should be given; nullopt opens the key without an argument.
    struct Direct {
        const char* key;
        const char* opens;
        int z;
        std::optional<json> arg;
    };
    const Direct direct[] = {
        {"fu_29", "GameHelpLayer", 10, std::nullopt},
        {"fu_30", "CDKeyLayer", 10, std::nullopt},
        {"look_hero_info", "LookHeroInfo", 25, json{{"id", 7}, {"name", "赵云"}}},
        {"quick_train", "QuickTrainLayer", 10, json::array({json{{"mop", 3}}})},
        {"megbox_but", "ChitChatLayer", 10, json{{"type", 3}, {"name", "白虎小七"}, {"uid", 50002}}},
        {"megbox_but", "ChitChatLayer", 10, std::nullopt},
        {"my_invitation", "my_invitation", 10, std::nullopt},
        {"invitation_play_method", "invitation_playmethod", 10, std::nullopt},
        {"monthcard2", "MonthCardLayer", 20, std::nullopt},
        {"look_item", "LookItemLayer", 25, json{{"id", 12}}},
        {"zhengshouwanfa", "ZhenShouWanFaLayer", 10, std::nullopt},
        {"egg_break", "EggBreakLayer", 21, json{{"gettype", 2}, {"getvalue", 100}}},
    };
    for (const Direct& d : direct) {
        SCOPED_TRACE(d.key);
        runMainScene();
        if (d.arg)
            ui().openui(d.key, *d.arg);
        else
            ui().openui(d.key);
        // Requests are not cleared between rows, so this holds for the rows run so far and not
        // just for the current one.
        EXPECT_EQ(server->requestCount(), 0u);
        ASSERT_EQ(screens().size(), 1u);
        engine::Node* opened = screens().front();
        EXPECT_EQ(opened->getName(), d.opens);
        EXPECT_EQ(opened->getLocalZOrder(), d.z);
        // A screen whose class has landed is itself; a stand-in shows what it was given.
        auto* screen = dynamic_cast<StandInLayer*>(opened);
        // A real screen has no spec() to read, so the comparison ends with its name and z order.
        if (!screen) continue;
        const json given = d.arg ? (d.arg->is_array() ? (*d.arg)[0] : *d.arg) : json();
        EXPECT_EQ(screen->spec().given, given);
    }
    EXPECT_EQ(notices(), 0);
}

TEST_F(RouterKeys, HomeCityAndAccountGiftTellTheTutorialAtOnce) {
    int fired = 0;
    // Registered before the key is opened, as the event fires during the openui() call itself.
    Global::baseMgr->registerFn("remove_reigstergift_pop", [&] { ++fired; });
    ui().openui("fu_21");
    // There is no settle() before these checks: the notice, the event and the screen must be there
    // as soon as openui() returns.
    EXPECT_EQ(notices(), 1);
    EXPECT_EQ(fired, 1);
    ASSERT_EQ(screens().size(), 1u);
    EXPECT_EQ(screens().front()->getName(), "RegisterGiftLayer");

    ui().openui("fu_2");
    // The count carries on from fu_21, so 2 means that fu_2 added one notice of its own.
    EXPECT_EQ(notices(), 2);
    EXPECT_EQ(backgroundName(), "MainCityMapLayer");
    EXPECT_EQ(server->requestCount(), 0u);
}

TEST_F(RouterKeys, GiftAndMissionScreensFireTheirEventOnlyOnceOpen) {
    struct Fired {
        const char* key;
        const char* event;
        const char* c;
    };
    // Each row pairs a key with the event it must fire and with the request whose reply decides
    // whether that happens.
    const Fired cases[] = {{"fu_22", "remove_newgift_pop", "newgift"},
                           {"fu_23", "remove_levelgift_pop", "levelgift"},
                           {"fu_55", "remove_maintask_pop", "main_quest"}};
    for (const Fired& f : cases) {
        SCOPED_TRACE(f.key);
        int fired = 0;
        Global::baseMgr->registerFn(f.event, [&] { ++fired; });
        // The first round is refused on purpose, to show that the event waits for a successful
        // reply and not just for the key being opened.
        server->setReply(f.c, "index", R"({"status":-9})");
        ui().openui(f.key);
        settle();
        EXPECT_EQ(fired, 0);
        // Dropping the set reply brings back the sample world's answer, so the same key now
        // succeeds and the count goes from 0 to 1.
        server->clearReplies();
        ui().openui(f.key);
        settle();
        EXPECT_EQ(fired, 1);
    }
}

TEST_F(RouterKeys, TabSwitchRunsOnlyOnSuccessAndBeforeTheNewTab) {
    for (const char* key : {"fu_8", "fu_11", "fu_47", "advanced"}) {
        SCOPED_TRACE(key);
        const KeyCase& k = caseOf(key);
        runMainScene();
        int called = 0;
        // 99 is a starting value no real count reaches here, so finding 0 later proves that the
        // callback wrote it.
        size_t screensWhenCalled = 99;
        // Notes how many screens are on the scene at the moment of the call, which is the one way
        // to see the order from outside.
        auto tab = [&] {
            ++called;
            screensWhenCalled = screens().size();
        };
        server->setReply(k.c, k.m, R"({"status":-1})");
        // The lambda is wrapped in std::function to select the callback form of openui() by its
        // exact type.
        ui().openui(key, std::function<void()>(tab));
        settle();
        // A refused switch must not run the callback, or the caller could close its current tab
        // with no new one to follow.
        EXPECT_EQ(called, 0);
        EXPECT_EQ(hintTexts().size(), 1u);

        server->clearReplies();
        ui().openui(key, std::function<void()>(tab));
        settle();
        EXPECT_EQ(called, 1);
        // 0 screens during the call and 1 afterwards show that the callback ran before the new tab
        // was added.
        EXPECT_EQ(screensWhenCalled, 0u);
        EXPECT_EQ(screens().size(), 1u);
    }
}

TEST_F(RouterKeys, FieldsStayOnTheSharedRowButPricesGoWithoutT) {
    // The stamina screen sets t for a purchase; the price query must not carry it.
    Global::netMgr->get("buy_act").set("t", 1);
    ui().openui("add_power");
    settle();
    auto sent = server->requestsFor("buy_act", "index");
    ASSERT_EQ(sent.size(), 1u);
    // The t set above sits on the shared row, so its absence here shows that the opener keeps it
    // out of the price query.
    EXPECT_EQ(sent.front().query.count("t"), 0u);
    auto* screen = dynamic_cast<BuyActLayer*>(screens().front());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->price(), "50");

    // A page set on a shared row stays there for the row's next send.
    ui().openui("fu_5");
    settle();
    // p is stored on the row as the number 1, although the server receives it as the text "1" in
    // the fu_5 case.
    EXPECT_EQ(Global::netMgr->get("friend").get("p"), json(1));
}

TEST_F(RouterKeys, EveryReplyOpenersBuildFromARefusalToo) {
    server->setReply("message", "get_notice", R"({"status":-1})");
    server->setReply("drink", "index", R"({"status":-2})");
    server->setReply("buy_act", "index", R"({"status":0})");
    // The three keys are opened before any reply is let in, so the screens' order below also shows
    // that replies are handled in the order they were asked for.
    for (const char* key : {"email_but", "fu_38", "add_power"}) ui().openui(key);
    settle();
    std::vector<std::string> names;
    for (engine::Node* n : screens()) names.push_back(n->getName());
    EXPECT_EQ(names, (std::vector<std::string>{"MailLayer", "DrinkLayer", "BuyActLayer"}));
    // These openers leave the refusal to the screen they open, so no hint may appear although the
    // three statuses are -1, -2 and 0.
    EXPECT_TRUE(hintTexts().empty());
    // The refusal is kept in the cache as it came, in the place where a good reply would be.
    EXPECT_EQ(*cached("drink"), json::parse(R"({"status":-2})"));
}

TEST_F(RouterKeys, TransportFailureOpensNothingAndCachesNothing) {
    server->setGlobalFault({standin::Fault::HttpError, 500});
    // Chosen to cover different outcomes: fu_6 and fu_13 would keep their replies, fu_9 would open
    // a screen without caching, and fu_4 would replace the background.
    for (const char* key : {"fu_6", "fu_9", "fu_13", "fu_4"}) ui().openui(key);
    settle();
    EXPECT_TRUE(screens().empty());
    EXPECT_EQ(backgroundName(), "home_city");
    // A null result means no entry was made at all, not that an empty or failed one was stored.
    EXPECT_EQ(cached("bag"), nullptr);
    EXPECT_EQ(cached("activity"), nullptr);
    EXPECT_EQ(notices(), 0);
    // The waiting spinner must go away on failure too; left on the scene, it would stay after the
    // requests have ended.
    EXPECT_EQ(childrenOfType<HttpWaitDialog>(scene()).size(), 0u);
}

TEST_F(RouterKeys, AReplyForASceneThatIsGoneLandsNowhere) {
    // One key that would add a screen and one that would replace the background, so both ways of
    // landing on a scene are tried.
    ui().openui("fu_7");
    ui().openui("fu_1");
    runMainScene();  // the asking scene is replaced before the replies come
    settle();
    EXPECT_TRUE(screens().empty());
    // The new scene has a "home_city" background of its own; a late fu_1 reply landing on it would
    // have changed the name to "ForceMapLayer".
    EXPECT_EQ(backgroundName(), "home_city");
}

TEST_F(RouterKeys, KeysWithoutOpenerDoNothing) {
    // An unknown or unserved key must pass quietly: no request, no screen, no hint and no
    // exception.
    for (const char* key : {"worship", "goto", "fu_25", "fu_26", "fu_27", "flop", "init"}) ui().openui(key);
    ui().openui("gambling");
    settle();
    EXPECT_EQ(server->requestCount(), 0u);
    EXPECT_TRUE(screens().empty());
    EXPECT_TRUE(hintTexts().empty());
    EXPECT_FALSE(ui().hasOpener("worship"));
    EXPECT_FALSE(ui().hasOpener("goto"));
}

// Every hint a key can show has a text, and none reads as a missing-currency refusal, which
// would show a buy prompt instead of the hint.
TEST_F(RouterKeys, EveryHintHasATextThatIsNoBuyPrompt) {
    // Names listed by hand, to which the loop adds those held in the key table. A name that turns
    // up twice is merely checked twice.
    std::vector<std::string> keys = {"dungeon_not", "duoren_33_open", "no_activity", "no_redpacket", "have_not_open_checkpoint",
                                     "get_placard_fail", "lv_not_enough", "team_not_exist", "boss_enter_fail", "no_mail"};
    for (const router::KeyRow& row : router::keyRows()) {
        // A gate hint is taken only from rows that have a gate; a level of 0 means there is none.
        if (row.gateLevel) keys.push_back(row.gateHint.key);
        for (const router::Refusal& r : row.refusals) keys.push_back(r.hint.key);
        keys.push_back(row.otherwise.key);
    }
    const std::vector<std::string> buyWords = {STRING.text("no_gold"), STRING.text("no_act"), STRING.text("silver_not_enough")};
    for (const std::string& key : keys) {
        // Stops at the first missing text, because the lookup further down needs the key to exist.
        ASSERT_TRUE(STRING.has(key)) << key;
        if (key == "no_act") continue;  // the mine's own refusal is the stamina prompt
        // dump() turns the entry into text whatever JSON kind it is, so one search covers plain
        // strings and nested entries alike.
        const std::string text = STRING.get(key).dump();
        for (const std::string& word : buyWords) EXPECT_EQ(text.find(word), std::string::npos) << key;
    }
}

}  // namespace
