// The server panel and list over a sign-in reply of 23 servers, and entering a server: the
// refusals, the game-server login, the player record and the hand-over.
#include "SignInFixture.h"

#include "commonData/StringTable.h"
#include "dialog/ConfirmDialog.h"
#include "engine/ui/Button.h"
#include "menu/MainCityScene.h"
#include "splash/SelectHeroScene.h"
#include "splash/MainLoginLayer.h"
#include "splash/SelcetServerDialog.h"

namespace {

// Works from one shared reply of 23 servers that the panel, the list and sdkData all point to, so
// a choice made in the list is written into that object and read back by the next panel. Entering
// runs in a fixed order: the record is checked, its endpoint is stored in APP_DATA, the game login
// is sent, and its token goes with the request for the player record. That record opens the main
// scene or role creation. Tests stop the chain at each stage and check the requests, hints and
// gameData left behind.
class SignInServers : public SignInFixture {
protected:
    void SetUp() override {
        SignInFixture::SetUp();
        // Read again for each test, because choosing a server changes the marks inside the reply.
        reply = replyFrom("signin/servers_23.json");
        sdkData.SERVER_DATA = reply;
        // The game login of a plain account sends this name and password, so they must be there
        // before the enter button is tapped.
        gameData.UserName = "alice1";
        gameData.PASSWORD = "pw123456";
        gameData.IS_TRY_PLAY = false;
    }
    // Needs the panel on the scene, since that is where the button is. The list takes the panel's
    // place.
    void openList() {
        ASSERT_TRUE(harness->tap("server_btn"));
        harness->step(1.0f / 60);
        ASSERT_NE(child<SelcetServerDialog>(), nullptr);
    }
    // From the panel: opens the list, turns to the record's page and taps it.
    void choose(int number) {
        openList();
        // Servers are numbered from 1 and pages from 0, ten to a page: 10 gives page 0, 11 gives
        // page 1 and 23 gives page 2.
        const int page = (number - 1) / 10;
        // The list opens on page 0, so turning is needed only for a later page.
        if (page > 0) {
            ASSERT_TRUE(harness->tap("page_" + std::to_string(page)));
        }
        harness->step(1.0f / 60);
        ASSERT_TRUE(harness->tap("server_" + std::to_string(number)));
        harness->step(1.0f / 60);
        // Tapping a server closes the list and brings the panel back, which lets a test go
        // straight on to the enter button.
        ASSERT_NE(child<MainLoginLayer>(), nullptr);
    }
    size_t gridButtons() const {
        auto* grid = harness->find("server_grid");
        // Also 0 when there is no grid at all, so a zero alone does not prove that the list is
        // open.
        return grid ? grid->getChildrenCount() : 0;
    }
    SharedJson reply;
};

TEST_F(SignInServers, PanelShowsTheEarlierOfTwoChosenServers) {
    runLogIn(reply);
    ASSERT_NE(child<MainLoginLayer>(), nullptr);
    // Compares pointers: the panel uses the stored reply itself, which is how later marks reach
    // it.
    EXPECT_EQ(child<MainLoginLayer>()->table_data, reply);
    // Servers 14 and 17 are both marked in this reply, and the earlier one is shown.
    EXPECT_EQ(text("server_btn/area_lbl"), "14" + STRING.text("area"));
    EXPECT_EQ(text("server_btn/name_lbl"), "卯服");
    EXPECT_EQ(text("server_btn/state_lbl"), STRING.text("server_type", 1));
    EXPECT_EQ(text("select_lbl"), STRING.text("click_select_server"));
    EXPECT_EQ(text("enter_lbl"), STRING.text("enter_game"));
    // The account id is copied from the reply when the panel opens, before a server is entered.
    EXPECT_EQ(jsonToStr(gameData.TOKEN_UID), "77001");
}

TEST_F(SignInServers, ListHasThreePagesAndChoosingMarksOneServer) {
    runLogIn(reply);
    openList();
    // The list replaces the panel and is not laid over it.
    EXPECT_EQ(child<MainLoginLayer>(), nullptr);
    EXPECT_EQ(text("current_name"), "卯服");
    const std::string t = STRING.text("ten_server");
    const char* titles[] = {"1~10", "11~20", "21~23"};
    for (int p = 0; p < 3; ++p) {
        auto* entry = dynamic_cast<engine::ui::Button*>(harness->find("page_" + std::to_string(p)));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->getTitleText(), t + titles[p]);
    }
    // Three pages hold 23 servers, so there must be no fourth button.
    EXPECT_EQ(harness->find("page_3"), nullptr);

    // The list opens on the first page, wherever the chosen server stands.
    EXPECT_EQ(child<SelcetServerDialog>()->select_num, 0);
    EXPECT_EQ(text("page_title"), t + "1~10");
    EXPECT_EQ(gridButtons(), 10u);
    // The first row shows area 27: the label comes from the record's id and not from its place in
    // the list.
    EXPECT_EQ(text("server_1/area_lbl"), "27" + STRING.text("area"));
    // Server 6 is under maintenance. Server 21 on the last page gets the same entry for a
    // different reason, its port.
    EXPECT_EQ(text("server_6/state_lbl"), STRING.text("server_type", 4));

    ASSERT_TRUE(harness->tap("page_2"));
    harness->step(1.0f / 60);
    EXPECT_EQ(text("page_title"), t + "21~23");
    EXPECT_EQ(gridButtons(), 3u);
    // Two columns, rows from the top: 21 left, 22 right, 23 left below.
    auto* b21 = harness->find("server_21");
    auto* b22 = harness->find("server_22");
    auto* b23 = harness->find("server_23");
    ASSERT_TRUE(b21 && b22 && b23);
    EXPECT_LT(b21->getPositionX(), b22->getPositionX());
    EXPECT_EQ(b21->getPositionY(), b22->getPositionY());
    EXPECT_EQ(b23->getPositionX(), b21->getPositionX());
    EXPECT_LT(b23->getPositionY(), b21->getPositionY());
    EXPECT_EQ(text("server_20/state_lbl"), "<no text server_20/state_lbl>");  // not on this page
    EXPECT_EQ(text("server_21/state_lbl"), STRING.text("server_type", 4));  // port out of range

    ASSERT_TRUE(harness->tap("server_23"));
    harness->step(1.0f / 60);
    EXPECT_EQ(child<SelcetServerDialog>(), nullptr);
    ASSERT_NE(child<MainLoginLayer>(), nullptr);
    EXPECT_EQ(text("server_btn/name_lbl"), "天服");
    // Both earlier marks are cleared, in the stored reply itself.
    const json& list = (*sdkData.SERVER_DATA)["serverlist"];
    // Index 22 is server 23. All the records are checked, since a mark left on 14 or 17 would win
    // as the earlier one when the panel next looks for the chosen server.
    for (size_t i = 0; i < 23; ++i) EXPECT_EQ(jsonInt(list[i], "selected"), i == 22 ? 1 : 0) << i;
    // Browsing and choosing are purely local, and the network is first used by the enter button.
    EXPECT_EQ(server->requestCount(), 0u);
}

TEST_F(SignInServers, BackLeavesTheChoiceAsItWas) {
    runLogIn(reply);
    openList();
    ASSERT_TRUE(harness->tap("back_btn"));
    harness->step(1.0f / 60);
    ASSERT_NE(child<MainLoginLayer>(), nullptr);
    EXPECT_EQ(text("server_btn/name_lbl"), "卯服");
    // Index 16 is server 17, the second marked one. Leaving by the back button does not even tidy
    // the double mark.
    EXPECT_EQ(jsonInt((*reply)["serverlist"][16], "selected"), 1);
}

TEST_F(SignInServers, RefusedServersAreShownAndNeverContacted) {
    struct Case {
        int number;
        std::string message;
    };
    // The first two are refused for their state and show the record's own message. The other three
    // look open by status but have an address or port from which no endpoint can be built, so they
    // share one general text.
    const Case cases[] = {
        {6, "服务器维护中"},  // status 3
        {13, "新服尚未开放"},  // new server with status 1
        {20, STRING.text("server_addr_error")},  // host with a path and a query
        {21, STRING.text("server_addr_error")},  // port 70000
        {22, STRING.text("server_addr_error")},  // port "80a"
    };
    runLogIn(reply);
    for (const Case& c : cases) {
        // Copied in each row so that the comparison at the end shows that a refused server never
        // becomes the current endpoint.
        const std::string before = APP_DATA.T2_URL;
        choose(c.number);
        ASSERT_TRUE(harness->tap("enter_btn"));
        harness->step(1.0f / 60);
        ConfirmDialog* dialog = child<ConfirmDialog>();
        ASSERT_NE(dialog, nullptr) << c.number;
        EXPECT_EQ(dialog->getLocalZOrder(), MainLoginLayer::kRefusedDialogZ);
        EXPECT_NE(dialog->dumpTree().find(c.message), std::string::npos) << c.number;
        // The panel notes that a dialog is open. The next row can choose another server only after
        // that dialog has been closed.
        EXPECT_TRUE(child<MainLoginLayer>()->Dialog);
        harness->tap(dialog->right_btn.get());
        // Closing takes some time, so the dialog is looked for again only after a second of
        // frames.
        harness->run(1);
        EXPECT_EQ(child<ConfirmDialog>(), nullptr);
        EXPECT_EQ(APP_DATA.T2_URL, before);
    }
    // Checked after all rows: none of the five refusals sent anything, not even a login.
    EXPECT_EQ(server->requestCount(), 0u);
    EXPECT_FALSE(gameData.TOKEN);
}

// One sign-in end to end: through libcurl to the stand-in over loopback.
class SignInEndToEnd : public SignInServers {
public:
    // Set in the constructor, before SetUp runs, so the transport is already picked when the
    // fixture is prepared.
    SignInEndToEnd() { loopback = true; }
};

TEST_F(SignInEndToEnd, EnteringLogsInFetchesTheRecordAndOpensTheMainScene) {
    // A value unlike the 1.3 expected below, so that the later check proves entering the server
    // sets the speed again.
    gameData.PLAY_TIME = 2;
    Global::timerMgr->unframe();  // as after a change of account
    runLogIn(reply);
    choose(23);
    ASSERT_TRUE(harness->tap("enter_btn"));
    ASSERT_TRUE(pumpUntil([&] { return dynamic_cast<MainCityScene*>(scene()) != nullptr; }));

    // The port is known only once the server is running, so the expected addresses are put
    // together here.
    const std::string port = std::to_string(server->port());
    EXPECT_EQ(APP_DATA.T2_URL, "http://127.0.0.1:" + port + "/index.php?");
    EXPECT_EQ(APP_DATA.CHAR_URL, "http://127.0.0.1:" + port + "/index.php?");
    EXPECT_EQ(gameData.ServerID, "1023");
    EXPECT_EQ(gameData.ServerName, "天服");
    EXPECT_EQ(gameData.PLAY_TIME, 1.3);

    auto logins = server->requestsFor("login", "user");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].form.at("u"), "alice1");
    EXPECT_EQ(logins[0].form.at("p"), "pw123456");
    // No token exists before the first login, so the query must lack the field altogether. The
    // record request that follows carries the token this login returned.
    EXPECT_EQ(logins[0].query.count("token"), 0u);
    auto records = server->requestsFor("member", "index");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].form.at("uid"), "77001");
    EXPECT_EQ(records[0].query.at("token"), "world-session-token");
    EXPECT_EQ(records[0].query.at("token_uid"), "77001");

    EXPECT_EQ(gameData.TOKEN, "world-session-token");
    EXPECT_TRUE(Global::timerMgr->isRunning());
    EXPECT_EQ(gameData.NAME, "青龙阿九");
    ASSERT_TRUE(gameData.HERO_INFO);
    EXPECT_EQ(jsonInt(*gameData.HERO_INFO, "gold"), 520);
    // The second and third places hold the mission level and the mission stage from the player
    // record.
    EXPECT_EQ(gameData.LOCATION, (std::array<int, 3>{0, 2, 5}));

    auto* main = dynamic_cast<MainCityScene*>(scene());
    ASSERT_NE(main->getChildByTag(APP_DATA.BACKGROUND_LAYER_TAG), nullptr);
    // The menu has the higher order, so it is drawn over the background.
    EXPECT_EQ(main->getChildByTag(APP_DATA.BACKGROUND_LAYER_TAG)->getLocalZOrder(), 1);
    ASSERT_NE(main->getChildByTag(APP_DATA.MENU_LAYER_TAG), nullptr);
    EXPECT_EQ(main->getChildByTag(APP_DATA.MENU_LAYER_TAG)->getLocalZOrder(), 2);
    EXPECT_EQ(text("HeroInfoLayer/name_lbl"), "青龙阿九");
    ASSERT_NE(harness->find("HeroInfoLayer/menus_3"), nullptr);
    EXPECT_TRUE(harness->find("HeroInfoLayer/menus_3")->isVisible());
    EXPECT_EQ(spinners(), 0u);
}

TEST_F(SignInServers, SecondServerInTheSameRunSendsThePreviousToken) {
    runLogIn(reply);
    // Entered without opening the list, because server 14 is already the chosen one.
    ASSERT_TRUE(harness->tap("enter_btn"));  // server 14, on the stand-in too
    ASSERT_TRUE(pumpUntil([&] { return dynamic_cast<MainCityScene*>(scene()) != nullptr; }));
    // The settings screen's change of account: a new sign-in scene with the stored reply.
    runLogIn(sdkData.SERVER_DATA);
    // The stored reply still has its marks, and choosing 23 moves the mark before the second
    // login.
    choose(23);
    ASSERT_TRUE(harness->tap("enter_btn"));
    ASSERT_TRUE(pumpUntil([&] { return server->requestsFor("login", "user").size() == 2; }));
    // Nothing clears the token on a change of server, so the second login carries the one from the
    // first. Index 1 is that second login.
    EXPECT_EQ(server->requestsFor("login", "user")[1].query.at("token"), "world-session-token");
}

TEST_F(SignInServers, LoginRefusalsKeepThePanel) {
    struct Case {
        const char* fixture;
        std::string hint;
    };
    // The first row is refused with a message, which is shown as it stands. The second reply has
    // no token, so it cannot start a session and gets the general text.
    const Case cases[] = {
        {"signin/login_refused_100.json", "账号已在别处登录"},
        {"signin/login_without_token.json", STRING.text("undefined_error")},
    };
    runLogIn(reply);
    size_t sent = 0;
    for (const Case& c : cases) {
        replyWith("login", "user", c.fixture);
        ASSERT_TRUE(harness->tap("enter_btn"));
        // Each tap sends one login, so the expected total grows by one per row. Being able to tap
        // again also shows that a refusal releases the panel.
        ASSERT_TRUE(settle(++sent)) << c.fixture;
        EXPECT_EQ(hintTexts(), std::vector<std::string>{c.hint}) << c.fixture;
        EXPECT_EQ(hintZ(), signin::kLoginRefusalZ);
        EXPECT_NE(child<MainLoginLayer>(), nullptr);
        EXPECT_FALSE(gameData.TOKEN) << c.fixture;
        // Lets the hint run out, so that the next row finds only its own.
        harness->run(4);
    }
    // Without a token the player record is never asked for.
    EXPECT_TRUE(server->requestsFor("member", "index").empty());
}

TEST_F(SignInServers, NicknameHoldingTheNoRoleTextLeadsToRoleCreation) {
    replyWith("member", "index", "signin/member_without_role.json");
    runLogIn(reply);
    ASSERT_TRUE(harness->tap("enter_btn"));
    ASSERT_TRUE(pumpUntil([&] { return dynamic_cast<SelectHeroScene*>(scene()) != nullptr; }));
    // The nickname holds a notice and not a name, so it must not be kept as the player's name. The
    // token stays, since the login itself succeeded.
    EXPECT_TRUE(gameData.NAME.empty());
    EXPECT_FALSE(gameData.HERO_INFO);
    EXPECT_EQ(gameData.TOKEN, "world-session-token");
}

TEST_F(SignInServers, PlayerRecordThatIsNoRecordKeepsThePanel) {
    // Three ways to be no record: a refusal whose message is under meg, a success without a
    // nickname, and a nickname that is a number.
    const char* replies[] = {R"({"status":0,"meg":"稍后再试"})", R"({"status":1})", R"({"status":1,"nickname":7})"};
    runLogIn(reply);
    size_t sent = 0;
    for (const char* r : replies) {
        server->setReply("member", "index", r);
        ASSERT_TRUE(harness->tap("enter_btn"));
        // Every tap starts over from the login, so each row adds two requests, the login and then
        // the record.
        sent += 2;
        ASSERT_TRUE(settle(sent)) << r;
        EXPECT_NE(child<MainLoginLayer>(), nullptr) << r;
        EXPECT_EQ(hintTexts().size(), 1u) << r;
        EXPECT_FALSE(gameData.HERO_INFO) << r;
        harness->run(4);
    }
}

TEST_F(SignInServers, PlayerRecordNumbersOutOfRangeReadAsMissing) {
    struct Case {
        const char* record;
        std::array<int, 3> location;
    };
    // Text digits and whole floats are accepted: "3" and 4.0 read as 3 and 4. The rest must read
    // as 0 and not wrap: 4294967298 is 2 to the power 32 plus 2, which cut to 32 bits would give a
    // believable level 2, and -2147483649 is one below the smallest 32-bit integer.
    const Case cases[] = {
        {R"({"status":"1","nickname":"n","missionlevel":"3","missionstage":4.0})", {0, 3, 4}},
        {R"({"status":1,"nickname":"n","missionlevel":"4294967298","missionstage":1e300})", {0, 0, 0}},
        {R"({"status":1,"nickname":"n","missionlevel":-2147483649,"missionstage":{"a":1}})", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        server->setReply("member", "index", c.record);
        // The row before ended in the main scene, so each one needs a new sign-in scene.
        runLogIn(reply);
        ASSERT_TRUE(harness->tap("enter_btn"));
        ASSERT_TRUE(pumpUntil([&] { return dynamic_cast<MainCityScene*>(scene()) != nullptr; })) << c.record;
        EXPECT_EQ(gameData.LOCATION, c.location) << c.record;
    }
}

// The sign-in scene is replaced while a request is out (as the SDK poll replaces it) and the
// new panel sends its own login; the old request's reply then comes back. It does nothing: the
// new spinner stays over the new request, so the new panel stays latched, and nothing is kept.
TEST_F(SignInServers, LateReplyOfAClosedSceneLeavesTheRunningOneAlone) {
    // Requests stay unanswered in this transport until the test answers one by its index, which
    // lets an old reply arrive after a newer request has gone out.
    auto held = std::make_shared<HeldTransport>();
    useTransport(held);
    Global::httpMgr->setEvents(Global::baseMgr.get());
    const std::string signedIn = reply->dump();
    const std::string loggedIn = R"({"status":1,"token":"late-token","meg":""})";
    const std::string record = fixtures::read("world/member/index.json");
    struct Case {
        const char* name;
        std::function<void()> send;  // from the first scene; its last request is answered late
        std::string late;
    };
    const Case cases[] = {
        {"account login", [&] { runLogIn(); logInWith("alice1", "pw123456"); }, signedIn},
        {"game login", [&] { runLogIn(reply); harness->tap("enter_btn"); }, loggedIn},
        {"player record",
         [&] {
             runLogIn(reply);
             harness->tap("enter_btn");
             // Answering the login makes the client send the record request, and that becomes the
             // last one held, the one to be answered late.
             held->answer(held->held.size() - 1, R"({"status":1,"token":"first-token"})");
         },
         record},
    };
    for (const Case& c : cases) {
        held->held.clear();
        c.send();
        ASSERT_FALSE(held->held.empty()) << c.name;
        // Remembered before the scene is replaced, because the new panel's login is appended after
        // it.
        const size_t late = held->held.size() - 1;
        runLogIn(reply);
        ASSERT_TRUE(harness->tap("enter_btn")) << c.name;
        // A single spinner means that the old scene's one went away with its scene and this one
        // belongs to the new login.
        ASSERT_EQ(spinners(), 1u) << c.name;
        const size_t sent = held->held.size();

        held->answer(late, c.late);
        harness->step(1.0f / 60);
        EXPECT_EQ(spinners(), 1u) << c.name;
        EXPECT_NE(child<MainLoginLayer>(), nullptr) << c.name;
        // The new login is still unanswered, so this tap must be ignored. Had the late reply
        // released the panel, a further request would be held.
        harness->tap("enter_btn");  // one tap, one request
        harness->step(1.0f / 60);
        EXPECT_EQ(held->held.size(), sent) << c.name;
        EXPECT_FALSE(store->has("vindata_account_1")) << c.name;
        // The pointer must still be the reply given to the new scene. A late account login that
        // was accepted would have put its own object here.
        EXPECT_EQ(sdkData.SERVER_DATA, reply) << c.name;
        // In the player-record case the token may rightly be "first-token", so only the late one
        // is ruled out.
        EXPECT_NE(gameData.TOKEN.value_or(""), "late-token") << c.name;
        EXPECT_FALSE(gameData.HERO_INFO) << c.name;
        // Keeps the token of one case from being sent by the logins of the next.
        gameData.TOKEN.reset();
    }
}

TEST_F(SignInServers, AccountIdThatIsNoTextOrNumberIsNoId) {
    struct Case {
        json uid;
        const char* sent;  // null: no token_uid and no uid go out
    };
    const Case cases[] = {
        {77001, "77001"},
        {"77001", "77001"},
        {json{{"a", 1}}, nullptr},
        {json::array({77001}), nullptr},
    };
    // A guest login puts the account id into the form, whereas a plain account sends only its name
    // and password, so only a guest shows whether uid is left out.
    gameData.IS_TRY_PLAY = true;
    for (const Case& c : cases) {
        (*reply)["uid"] = c.uid;
        server->clearRequests();
        runLogIn(reply);
        // An unusable id is stored as null, not as the list or object that came in. The number and
        // the text both count as ids.
        EXPECT_EQ(gameData.TOKEN_UID.is_null(), c.sent == nullptr) << c.uid.dump();
        ASSERT_TRUE(harness->tap("enter_btn"));
        // A missing id does not block the way in: the login goes out without it and the main scene
        // still opens.
        ASSERT_TRUE(pumpUntil([&] { return dynamic_cast<MainCityScene*>(scene()) != nullptr; })) << c.uid.dump();
        auto logins = server->requestsFor("login", "guest");
        ASSERT_EQ(logins.size(), 1u);
        if (c.sent) {
            EXPECT_EQ(logins[0].query.at("token_uid"), c.sent);
            EXPECT_EQ(logins[0].form.at("uid"), c.sent);
        } else {
            // The fields must be absent, since an empty value or a dumped object would still be
            // sent as an id.
            EXPECT_EQ(logins[0].query.count("token_uid"), 0u) << c.uid.dump();
            EXPECT_EQ(logins[0].form.count("uid"), 0u) << c.uid.dump();
        }
        // Each row then logs in without a token, which shows that token_uid goes out on its own.
        gameData.TOKEN.reset();
    }
}

TEST_F(SignInServers, EmptyServerListEntersNothing) {
    // A reply of its own replaces the fixture's 23 servers. It has no newserver records either, so
    // there is nothing to fall back on.
    runLogIn(std::make_shared<json>(json{{"status", 1}, {"uid", "1"}, {"serverlist", json::array()}}));
    ASSERT_TRUE(harness->tap("enter_btn"));
    harness->step(1.0f / 60);
    // The tap is answered with one hint and sends nothing. The list can still be opened afterwards
    // and is simply empty.
    EXPECT_EQ(hintTexts().size(), 1u);
    openList();
    EXPECT_EQ(gridButtons(), 0u);
    EXPECT_EQ(server->requestCount(), 0u);
}

}  // namespace
