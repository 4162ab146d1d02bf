// The keys whose openers do more than the common pattern: the way to the maps, the nation key,
// the team dungeon and its invitation, the world boss, the red packets, mail by name and the
// two battle keys.
#include "RouterFixture.h"

#include "combat/CombatScene.h"
#include "map/GkMapLayer.h"

#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "ui/mail/MailLayer.h"
#include "ui/standin/StandInLayer.h"

namespace {

using Special = RouterFixture;

// The second and third slots of LOCATION choose the map: a stage number opens the stage map, a
// region alone its region map, two zeros the world map. The first slot then becomes 3, 2 or 1 to
// match.
TEST_F(Special, WayToTheMapsKeepsTheLocationInsideTheOpenMaps) {
    struct Case {
        std::array<int, 3> at;
        std::array<int, 3> after;
        const char* c;
        const char* m;
        const char* opens;
        std::map<std::string, std::string> fields;
    };
    // The stage limit depends on the region: stage 9 in region 2 comes down to 3, while stage 6 in
    // region 8 first moves to region 5 and then comes down to 5. A stage within the limit stays,
    // as 3 does when region 7 becomes 5.
    const Case cases[] = {
        // `after`: the map that opened writes its level (and the world map clears the rest).
        {{0, 7, 3}, {3, 5, 3}, "map", "get_mission_list", "GkMapLayer", {{"l", "5"}, {"s", "3"}, {"a", "1"}}},
        {{0, 2, 9}, {3, 2, 3}, "map", "get_mission_list", "GkMapLayer", {{"l", "2"}, {"s", "3"}}},
        {{0, 8, 6}, {3, 5, 5}, "map", "get_mission_list", "GkMapLayer", {{"l", "5"}, {"s", "5"}}},
        {{0, 3, 0}, {2, 3, 0}, "map", "get_scene_list", "ForceMapLayer", {{"l", "3"}}},
        {{0, 0, 0}, {1, 0, 0}, "map", "index", "WorldMapLayer", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at[1]) + "," + std::to_string(c.at[2]));
        server->clearRequests();
        // An emptied cache makes every case ask the server, so the single request expected below
        // cannot be replaced by a kept answer.
        Global::dataManager->GkDataM->initGkDataManager();
        runMainScene();
        gameData.LOCATION = c.at;
        // The notice count runs on from case to case, so each case measures from its own start:
        // one notice before any reply is let in, a second once the map is up.
        const long long before = notices();
        ui().openui("fu_3");
        EXPECT_EQ(notices(), before + 1);  // told at once
        settle();
        EXPECT_EQ(gameData.LOCATION, c.after);
        auto sent = server->requestsFor(c.c, c.m);
        ASSERT_EQ(sent.size(), 1u);
        for (const auto& [k, v] : c.fields) EXPECT_EQ(sent.front().form.at(k), v) << k;
        EXPECT_EQ(backgroundName(), c.opens);
        EXPECT_EQ(notices(), before + 2);
        // Only the stage map carries a reply to compare; the region and world cases end with the
        // background's name.
        if (std::string(c.opens) == "GkMapLayer") {
            auto* map = dynamic_cast<GkMapLayer*>(background());
            ASSERT_NE(map, nullptr);
            // The reply has two keys that differ only in case: "id" is the stage and "ID" the
            // region, so the third slot goes with the first and the second slot with the other.
            EXPECT_EQ(jsonInt(*map->data(), "id"), c.after[2]);
            EXPECT_EQ(jsonInt(*map->data(), "ID"), c.after[1]);
            EXPECT_EQ(map->data(), Global::dataManager->GkDataM->gkData) << "the cache's own reply";
        }
    }
}

// The two opens reach the same stage list by different ways, first from LOCATION and then from
// explicit arguments. Both mean region 1, stage 2, so the second finds the first one's answer and
// the request count stays at 1.
TEST_F(Special, StageMapAnsweredFromTheCacheSecondTime) {
    gameData.LOCATION = {0, 1, 2};
    ui().openui("fu_3");
    settle();
    ui().openui("mainTaskBack", json{{"l", 1}, {"s", 2}});
    settle();
    EXPECT_EQ(server->requestsFor("map", "get_mission_list").size(), 1u);
    EXPECT_FALSE(gameData.IS_ELITE_GK);
    EXPECT_EQ(backgroundName(), "GkMapLayer");
}

// Stands in for the HUD and only counts the calls, whatever name it is given.
class FakeHud : public engine::Layer, public HudItems {
public:
    void hideAllItems(const std::string&) override { ++hidden; }
    int hidden = 0;
};

TEST_F(Special, StageMapHidesTheHudItemsWhileTheHudIsUp) {
    auto hud = std::make_shared<FakeHud>();
    // The double is registered twice, in the scene under the menu tag and in gameData, so that it
    // counts as the HUD that is up.
    scene()->addChild(hud, 2, APP_DATA.MENU_LAYER_TAG);
    gameData.MAIN_LAYER = hud;
    ui().openui("mainTaskBack", json{{"l", 1}, {"s", 1}});
    settle();
    EXPECT_EQ(hud->hidden, 1);
    // The region map keeps them.
    ui().openui("fu_1");
    settle();
    // The count is cumulative, so a value still at 1 shows that opening the region map made no
    // call of its own.
    EXPECT_EQ(hud->hidden, 1);
}

// A player with a nation asks for the member list; nation "0" asks for the ranking instead. The
// key is the same, and the record alone decides.
TEST_F(Special, NationKeyAsksByThePlayersNation) {
    setLevel(60, 12);
    ui().openui("fu_12");
    settle();
    EXPECT_EQ(server->requestsFor("country", "member_list").size(), 1u);
    EXPECT_EQ(screens().front()->getName(), "CountryLayer");

    // Member list and ranking refuse with their own texts.
    struct Case {
        std::string country;
        const char* reply;
        const char* hint;
    };
    // The same status can read differently on the two requests: -9 is "get_country_list_fail" for
    // the member list but "undefined_error" for the ranking.
    const Case cases[] = {{"12", R"({"status":-3})", "get_placard_fail"},
                          {"12", R"({"status":-9})", "get_country_list_fail"},
                          {"0", R"({"status":2})", "lv_not_enough"},
                          {"0", R"({"status":-9})", "undefined_error"}};
    for (const Case& c : cases) {
        // A new main scene for each case, since the hint list must hold exactly the one text of
        // this reply.
        runMainScene();
        // The record is replaced whole by the two fields this key needs, with the nation given as
        // text.
        gameData.HERO_INFO = std::make_shared<json>(json{{"level", 60}, {"country", c.country}});
        server->setReply("country", c.country == "0" ? "get_rank" : "member_list", c.reply);
        ui().openui("fu_12");
        settle();
        EXPECT_EQ(hintTexts(), std::vector<std::string>{STRING.text(c.hint)}) << c.reply;
        EXPECT_TRUE(screens().empty());
    }
}

// A status of 1 is not enough: the first list entry must also have a nonzero "open". With 0 the
// player gets a hint and no screen.
TEST_F(Special, TeamDungeonOpensOnlyWhenItsFirstEntryIsOpen) {
    server->setReply("dungeon", "index", R"({"status":1,"list":[{"id":1,"open":0}]})");
    ui().openui("fu_36");
    settle();
    EXPECT_EQ(hintTexts(), std::vector<std::string>{STRING.text("dungeon_not")});
    EXPECT_TRUE(screens().empty());
    // The reply is kept and announced even though no screen opened, because the request itself
    // succeeded.
    ASSERT_NE(cached("dungeon"), nullptr);
    EXPECT_EQ(notices(), 1);

    runMainScene();
    server->setReply("dungeon", "index", R"({"status":-4})");
    ui().openui("fu_36");
    settle();
    EXPECT_EQ(hintTexts(), std::vector<std::string>{STRING.text("undefined_error")});
    // One more than before: the refused reply is announced too, and the new main scene does not
    // reset the count.
    EXPECT_EQ(notices(), 2);
}

// Two requests in a row: the join, and only after it succeeds the dungeon data that the screen is
// built from.
TEST_F(Special, TeamInvitationJoinsThenOpensTheDungeonWithTheTeam) {
    // The invitation comes here as a list in the order eliteid, leader, country; the refused join
    // further down passes the same three by name, so both shapes are covered.
    ui().openui("into_team", json::array({3, 50002, 1}));
    settle();
    auto join = server->requestsFor("dungeon", "join");
    ASSERT_EQ(join.size(), 1u);
    EXPECT_EQ(join.front().query.at("eliteid"), "3");
    EXPECT_EQ(join.front().query.at("leader"), "50002");
    EXPECT_EQ(join.front().query.at("country"), "1");
    ASSERT_EQ(server->requestsFor("dungeon", "index").size(), 1u);
    // The join reply is no dungeon data and tells nobody; the second reply does.
    EXPECT_EQ(notices(), 1);
    ASSERT_EQ(screens().size(), 1u);
    auto* dungeon = dynamic_cast<DungeonScreen*>(screens().front());
    ASSERT_NE(dungeon, nullptr);
    EXPECT_EQ(screens().front()->getName(), "DungeonLayer");
    // The screen preselects the dungeon of the invitation, kept as the JSON number 3 although the
    // query carried it as the text "3".
    EXPECT_EQ(dungeon->select_id, json(3));
    EXPECT_EQ((*dungeon->data)["myteam"]["leader"], 50002);
    EXPECT_EQ(screens().front()->getLocalZOrder(), 10);

    // A refused join shows its text and asks for nothing more.
    runMainScene();
    // Without this the dungeon request of the successful join would still be counted in the check
    // that a refused one sends none.
    server->clearRequests();
    server->setReply("dungeon", "join", R"({"status":-6})");
    ui().openui("into_team", json{{"eliteid", 3}, {"leader", 50002}, {"country", 0}});
    settle();
    EXPECT_EQ(hintTexts(), std::vector<std::string>{STRING.text("team_not_exist")});
    EXPECT_TRUE(server->requestsFor("dungeon", "index").empty());
}

// Status 1 leads to the finish screen, and the reply is handed over without being kept in the
// cache.
TEST_F(Special, WorldBossChoosesItsScreenByStatus) {
    server->setReply("worldboss", "index", R"({"status":1,"rank":[]})");
    ui().openui("fu_40");
    settle();
    ASSERT_EQ(screens().size(), 1u);
    EXPECT_EQ(screens().front()->getName(), "BossFinishLayer");
    EXPECT_EQ(cached("worldboss"), nullptr);
}

// Status 0 means that none is left: the player is told and the record is asked for again. Status 3
// does neither.
TEST_F(Special, RedPacketsRefreshTheRecordWhenNoneIsLeftAndIgnoreOtherStatuses) {
    server->setReply("redpacket", "index", R"({"status":0})");
    ui().openui("redpacket");
    settle();
    EXPECT_EQ(hintTexts(), std::vector<std::string>{STRING.text("no_redpacket")});
    EXPECT_EQ(server->requestsFor("member", "index").size(), 1u);

    runMainScene();
    server->clearRequests();
    server->setReply("redpacket", "index", R"({"status":3})");
    ui().openui("redpacket");
    settle();
    EXPECT_TRUE(hintTexts().empty());
    EXPECT_TRUE(screens().empty());
    // The one request is the red packet query itself, so an ignored status also sends no record
    // refresh.
    EXPECT_EQ(server->requestCount(), 1u);
}

// The card passed as the last argument is the screen the mail is opened from.
TEST_F(Special, MailByNameOpensTheComposeTabForThatPlayer) {
    auto card = engine::Layer::create();
    card->setName("FriendInfoLayer");
    scene()->addChild(card, 10);
    ui().openui("sendEmailByName", json{{"name", "白虎小七"}}, card);
    settle();
    // The mail screen is looked up by name because the card may still stand among the open
    // screens.
    MailLayer* mail = nullptr;
    for (engine::Node* n : screens())
        if (n->getName() == "MailLayer") mail = dynamic_cast<MailLayer*>(n);
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->type(), 3);
    // The path runs from the screen's name down through its child layer, so this finds the box
    // only if the compose tab was really built.
    auto* name = dynamic_cast<engine::ui::EditBox*>(harness->find("MailLayer/MailFXLayer/name_box"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getText(), "白虎小七");
}

// The rival's uid is passed as a bare number and goes out as form text, together with a battle
// type made of the two request names: "challenge" and "action" give "challenge_action".
TEST_F(Special, DuelPlaysTheReportWithTheRivalsUid) {
    ui().openui("try_pk", json(50002));
    settle();
    auto sent = server->requestsFor("challenge", "action");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().form.at("guidestatus"), "1");
    EXPECT_EQ(sent.front().form.at("mybattle_type"), "challenge_action");
    EXPECT_EQ(sent.front().form.at("uid"), "50002");
    ASSERT_TRUE(gameData.COMBAT_INFO);
    EXPECT_EQ((*gameData.COMBAT_INFO)["touid"], 50002);
    // The battle takes the place of the running scene; it is not a layer on top of it.
    EXPECT_NE(dynamic_cast<CombatScene*>(scene()), nullptr);
}

TEST_F(Special, StoredReportPlaysOnlyOnStatusOne) {
    int built = 0;
    // The factory takes the place of the real battle scene, so the test can count how often
    // playback starts and recognise the result by its name.
    ui().setBattleSceneFactory([&] {
        ++built;
        auto s = engine::Scene::create();
        s->setName("BattleScene");
        return s;
    });
    // Here the status must be the number 1: the text "1" is turned down, unlike in the region list
    // cache below. A list has no status at all and is turned down the same way, without a hint.
    for (const char* reply : {R"({"status":-1})", R"({"status":"1"})", R"(["no report"])"}) {
        server->setReply("message", "report_detail", reply);
        ui().openui("look_combat", json(88));
        settle();
        EXPECT_EQ(built, 0) << reply;
        EXPECT_TRUE(hintTexts().empty()) << reply;
    }
    // Dropping the set replies brings back the sample world's own report, which does play.
    server->clearReplies();
    ui().openui("look_combat", json(88));
    settle();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(scene()->getName(), "BattleScene");
    auto sent = server->requestsFor("message", "report_detail");
    // The last request is read because the three refused attempts were recorded before it.
    EXPECT_EQ(sent.back().form.at("id"), "88");
    EXPECT_EQ(sent.back().form.at("mybattle_type"), "message_report_detail");
    EXPECT_EQ(jsonStr(jsonGet(*gameData.COMBAT_INFO, "info"), "battle_type"), "message");
}

// Every key opens a built screen; a factory that builds nothing still leaves the player a panel
// that names the class and closes.
TEST_F(Special, AScreenThatBuildsNothingShowsAStandInThatCloses) {
    auto standIn = ui().buildScreen("unbuilt_key", "UnbuiltLayer", json{{"status", 1}}, {}, {});
    ASSERT_NE(dynamic_cast<StandInLayer*>(standIn.get()), nullptr);
    scene()->addChild(standIn, 10);
    settle();
    ASSERT_TRUE(harness->tap("UnbuiltLayer/close_btn"));
    settle();
    EXPECT_TRUE(screens().empty());
    // Closing must also take the window off the guide's stack, not only out of the scene.
    EXPECT_TRUE(Global::guide->winStack().empty());
}

}  // namespace

namespace {

using Caches = RouterFixture;

// What the map and activity caches keep: the world whatever its status, a region and a stage
// list only with status 1; a kept answer is given again without a request.
TEST_F(Caches, KeepWhatTheirRulesSay) {
    struct Case {
        const char* key;
        json arg;
        const char* c;
        const char* m;
        const char* reply;
        // 1 means that the second open was answered from the cache, 2 that the first answer was
        // not kept and had to be asked for again.
        size_t requestsForTwoOpens;
    };
    // The successful stage list has to stay the last row: the caches are emptied before each row,
    // and the checks after the loop read what the last one left behind.
    const Case cases[] = {
        {"fu_4", nullptr, "map", "index", R"({"status":-1})", 1},
        {"fu_4", nullptr, "map", "index", R"({"status":1})", 1},
        {"fu_1", nullptr, "map", "get_scene_list", R"({"status":-1})", 2},
        {"fu_1", nullptr, "map", "get_scene_list", R"({"status":"1"})", 1},
        {"mainTaskBack", json{{"l", 1}, {"s", 1}}, "map", "get_mission_list", R"({"status":-1})", 2},
        {"fu_13", nullptr, "activity", "index", R"({"status":0})", 2},
        {"fu_13", nullptr, "activity", "index", R"({"status":1})", 1},
        {"mainTaskBack", json{{"l", 1}, {"s", 1}}, "map", "get_mission_list", R"({"status":1})", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.reply);
        server->clearRequests();
        server->setReply(c.c, c.m, c.reply);
        // Several rows share a key, so an answer kept by one row would spare the next its request.
        Global::dataManager->GkDataM->initGkDataManager();
        Global::dataManager->ActivityDataM->initActivityDataManager();
        for (int i = 0; i < 2; ++i) {
            // A null argument stands for the form of openui that takes only the key.
            if (c.arg.is_null())
                ui().openui(c.key);
            else
                ui().openui(c.key, c.arg);
            settle();
        }
        EXPECT_EQ(server->requestsFor(c.c, c.m).size(), c.requestsForTwoOpens);
    }
    // The stage list answered becomes the current one.
    ASSERT_TRUE(Global::dataManager->GkDataM->gkData);
    EXPECT_EQ(jsonNum(*Global::dataManager->GkDataM->gkData, "status"), 1);
    const GkDataManager::Point at = Global::dataManager->GkDataM->gkPoint;
    EXPECT_EQ((std::array<long long, 3>{at.a, at.l, at.s}), (std::array<long long, 3>{1, 1, 1}));
}

// The last number picks the kind of list: 2 is the elite one. The flag follows the latest request,
// so it is checked after each answer and goes back to false with the second.
TEST_F(Caches, EliteListsAreKeptApartAndMarkTheSession) {
    GkDataManager& maps = *Global::dataManager->GkDataM;
    int answers = 0;
    maps.getGkData([&](const SharedJson&) { ++answers; }, 2, 3, 2);
    settle();
    EXPECT_TRUE(gameData.IS_ELITE_GK);
    maps.getGkData([&](const SharedJson&) { ++answers; }, 2, 3, 7);  // any other kind is the normal list
    settle();
    EXPECT_FALSE(gameData.IS_ELITE_GK);
    EXPECT_EQ(answers, 2);
    auto sent = server->requestsFor("map", "get_mission_list");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].form.at("a"), "2");
    EXPECT_EQ(sent[1].form.at("a"), "1");
    EXPECT_EQ(maps.gkDataBuffer.count("gkData_2_3_2"), 1u);
    // The cache key is built after the kind is settled: 7 is sent as "1" and stored under the
    // ending "_1", so it shares its entry with the normal list.
    EXPECT_EQ(maps.gkDataBuffer.count("gkData_2_3_1"), 1u);
}

}  // namespace
