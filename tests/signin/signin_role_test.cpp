// Role creation against the stand-in game server, and the opening story on the virtual clock.
#include "SignInFixture.h"

#include <filesystem>

#include "combat/CombatScene.h"
#include "commonData/FirstCombatInfo.h"
#include "commonData/StringTable.h"
#include "splash/NameData.h"
#include "splash/SelectHeroScene.h"
#include "splash/StoryScene.h"
#include "tool/CommonTool.h"

namespace {

namespace fs = std::filesystem;

// The role tests start after sign-in, so the server id and session token are set by hand. A fixed
// date and a fixed random seed make the stored dates and the drawn names the same on each run.
class RoleCreation : public SignInFixture {
protected:
    void SetUp() override {
        // The base goes first: it opens the client and starts the services, and the lines below
        // use Global::localData and overwrite game data.
        SignInFixture::SetUp();
        native = recordNativeCalls();
        Global::localData->setDateSource([] { return std::array<int, 3>{2026, 1, 9}; });
        gameData.ServerID = "1001";
        gameData.TOKEN = "world-session-token";
        CommonTool::randomEngine().seed(20261229);
    }
    void runCreation() {
        // The 0.4 s outlasts the figure's drop, which the gender test finds finished after 0.35 s,
        // so tests begin with the figure at rest. Timings counted from the build must add this 0.4
        // s.
        harness->runScene(SelectHeroScene::create());
        harness->run(0.4f);
    }
    // Null as soon as another scene has taken over, so a test may call through it only while the
    // creation screen is up.
    SelectHeroScene* creation() const { return dynamic_cast<SelectHeroScene*>(scene()); }
    std::string name() const {
        auto* box = dynamic_cast<engine::ui::EditBox*>(harness->find("EditName"));
        return box ? box->getText() : "<no name box>";
    }
    // A node that is not found counts as not visible.
    bool visible(const std::string& path) const {
        engine::Node* n = harness->find(path);
        return n && n->isVisible();
    }
    // The limit is 120 frames, enough when replies come in-process. The loopback case waits with
    // the longer default instead.
    bool inStory() { return pumpUntil([&] { return dynamic_cast<StoryScene*>(scene()) != nullptr; }, 120); }
    void shoot(const std::string& file) {
        const fs::path shots = fs::current_path() / "screens";
        fs::create_directories(shots);
        EXPECT_TRUE(harness->screenshot((shots / file).string()));
    }

    // Kept here so that a test can read the recorded calls and clear them between rounds.
    std::shared_ptr<engine::RecordingNativeSide> native;
};

TEST_F(RoleCreation, CreatingAtOnceSendsFemaleWithThePrefilledName) {
    runCreation();
    const std::string prefilled = name();
    ASSERT_FALSE(prefilled.empty());
    // sex() is false for female and true for male, while the server is sent "2" for female.
    EXPECT_FALSE(creation()->sex());
    ASSERT_TRUE(harness->tap("create_btn"));
    ASSERT_TRUE(inStory());
    // Creating takes two requests: select_role makes the role, then index fetches its record. Both
    // carry the same name and gender.
    auto made = server->requestsFor("member", "select_role");
    auto record = server->requestsFor("member", "index");
    ASSERT_EQ(made.size(), 1u);
    ASSERT_EQ(record.size(), 1u);
    for (const auto& r : {made[0], record[0]}) {
        EXPECT_EQ(r.form.at("sex"), "2");
        EXPECT_EQ(r.form.at("name"), prefilled);
    }
    // The session token travels in the query of the address and not among the form fields.
    EXPECT_EQ(made[0].query.at("token"), "world-session-token");
    EXPECT_EQ(spinners(), 0u);
}

TEST_F(RoleCreation, TypedNamesAreSentAsTyped) {
    // Each name tries something different. The eight Chinese characters take 24 bytes in UTF-8,
    // past the 15 allowed for drawn names, so that limit does not cut typed ones. In "a&name=x"
    // the separators must be escaped, or the body would split into name=a and a second name=x. The
    // last has a space inside.
    const std::string typed[] = {"一二三四五六七八", "a&name=x", "名 字"};
    for (const std::string& t : typed) {
        // Requests pile up across rounds otherwise, and the size check below expects this round's
        // single one.
        server->clearRequests();
        runCreation();
        typeInto("EditName", t);
        ASSERT_TRUE(harness->tap("create_btn"));
        ASSERT_TRUE(inStory()) << t;
        auto made = server->requestsFor("member", "select_role");
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].form.at("name"), t);
        EXPECT_EQ(made[0].form.count("x"), 0u) << "typed text adds no field";
    }
}

TEST_F(RoleCreation, DrawnNamesJoinAGivenAndAFamilyNameOfTheGenderWithinFifteenBytes) {
    const RoleNameLists& lists = nameData();
    EXPECT_EQ(lists.woman_name_last.size(), 57u);
    EXPECT_GE(lists.man_name_first.size(), 300u);
    // True when the name starts with an entry of the first list and the rest is exactly an entry
    // of the last list. The search goes on after a matching start with an unknown rest, because
    // one entry may itself be the start of a longer one.
    auto joins = [](const std::string& n, const std::vector<std::string>& first, const std::vector<std::string>& last) {
        for (const std::string& f : first)
            if (n.rfind(f, 0) == 0 && std::find(last.begin(), last.end(), n.substr(f.size())) != last.end()) return true;
        return false;
    };
    runCreation();
    // The first 100 draws are female, the gender the screen opens with. At i = 100 the male button
    // is tapped and the other 100 are male.
    for (int i = 0; i < 200; ++i) {
        if (i == 100) {
            ASSERT_TRUE(harness->tap("male_btn"));
        }
        ASSERT_TRUE(harness->tap("dice_btn"));
        const std::string n = name();
        // size() counts bytes, not characters: a Chinese character usually takes three, so 15
        // bytes hold five of them.
        EXPECT_LE(n.size(), CommonTool::kRoleNameMaxBytes) << n;
        const bool male = creation()->sex();
        EXPECT_TRUE(male ? joins(n, lists.man_name_first, lists.man_name_last)
                         : joins(n, lists.woman_name_first, lists.woman_name_last))
            << n;
    }
}

TEST_F(RoleCreation, GenderButtonsSwitchFigureAndName) {
    runCreation();
    const std::string first = name();
    EXPECT_TRUE(visible("female_hero") && visible("female_bg") && visible("female_btn/female_light"));
    EXPECT_FALSE(visible("male_hero") || visible("male_bg") || visible("male_btn/male_light"));
    shoot("SelectHeroScene_female.png");

    // The chosen gender again: only a new name, the figure stays put.
    ASSERT_TRUE(harness->tap("female_btn"));
    harness->step(1.0f / 60);
    EXPECT_FALSE(creation()->sex());
    // One frame after the tap the figure is still at its resting height. Had the drop started
    // again, it would be far above, as the male figure is below.
    EXPECT_FLOAT_EQ(harness->find("female_hero")->getPositionY(), SelectHeroScene::kDropToY);

    ASSERT_TRUE(harness->tap("male_btn"));
    harness->step(1.0f / 60);
    EXPECT_TRUE(creation()->sex());
    EXPECT_TRUE(visible("male_hero") && visible("male_bg") && visible("male_btn/male_light"));
    EXPECT_FALSE(visible("female_hero") || visible("female_bg") || visible("female_btn/female_light"));
    // Read one frame after the tap, while the drop has barely begun. The 0.35 s that follow let it
    // land.
    EXPECT_GT(harness->find("male_hero")->getPositionY(), 700) << "drops in from above";
    harness->run(0.35f);
    EXPECT_FLOAT_EQ(harness->find("male_hero")->getPositionY(), SelectHeroScene::kDropToY);
    shoot("SelectHeroScene_male.png");

    ASSERT_TRUE(harness->tap("female_btn"));
    harness->run(0.35f);
    EXPECT_FALSE(creation()->sex());
    EXPECT_TRUE(visible("female_hero"));
    EXPECT_NE(name(), first) << "a new name, not the one shown before";
    ASSERT_TRUE(harness->tap("create_btn"));
    ASSERT_TRUE(inStory());
    // The gender sent is the one chosen last, although male was chosen in between.
    EXPECT_EQ(server->requestsFor("member", "select_role")[0].form.at("sex"), "2");
}

// The sample times are 2.9 s, 3.15 s and 3.45 s after the build: the eyes node is hidden, shown,
// then hidden again, so one blink lies between the first and the last.
TEST_F(RoleCreation, EyesBlinkAndTheCreateButtonPulses) {
    runCreation();
    harness->run(2.5f);  // 2.9 s after the build
    EXPECT_FALSE(visible("female_hero/female_eyes"));
    harness->run(0.25f);
    EXPECT_TRUE(visible("female_hero/female_eyes"));
    harness->run(0.3f);
    EXPECT_FALSE(visible("female_hero/female_eyes"));
    // The starting values lie outside the pulse on purpose, so the first sample replaces both.
    float lo = 10, hi = 0;
    // 120 frames are two seconds of the virtual clock. The tolerance below allows for frames that
    // fall beside the exact turning points of the scale.
    for (int i = 0; i < 120; ++i) {
        harness->step(1.0f / 60);
        const float s = harness->find("create_btn")->getScale();
        lo = std::min(lo, s);
        hi = std::max(hi, s);
    }
    EXPECT_NEAR(lo, 0.7f, 0.05f);
    EXPECT_NEAR(hi, 1.3f, 0.05f);
}

TEST_F(RoleCreation, RefusalShowsItsToastAndKeepsTheScreen) {
    // The server's own message is not what the player sees: the screen shows its fixed text about
    // a name already taken, as the check below expects.
    server->setReply("member", "select_role", R"({"status":0,"meg":"名字不合法"})");
    runCreation();
    typeInto("EditName", "张三");
    ASSERT_TRUE(harness->tap("create_btn"));
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(hintTexts(), std::vector<std::string>{"该名字角色已存在"});
    EXPECT_EQ(hintZ(), SelectHeroScene::kRefusalZ);
    ASSERT_NE(creation(), nullptr);
    EXPECT_EQ(name(), "张三");
    // creating() is the latch that blocks a second request. It has to open after a refusal, or the
    // next name could not be sent.
    EXPECT_FALSE(creation()->creating());
    // A refused role has no record, so index must not be asked for.
    EXPECT_TRUE(server->requestsFor("member", "index").empty());

    server->clearReplies();
    typeInto("EditName", "李四");
    ASSERT_TRUE(harness->tap("create_btn"));
    ASSERT_TRUE(inStory());
    // The refused attempt and the accepted one, as the request list was not cleared in between.
    EXPECT_EQ(server->requestsFor("member", "select_role").size(), 2u);
}

TEST_F(RoleCreation, ADoubleTapSendsOneRequestWhileTheRecordIsOut) {
    auto held = std::make_shared<HeldTransport>();
    // The held transport has to be in place before the screen sends anything, so that both replies
    // wait for the test.
    useTransport(held);
    runCreation();
    ASSERT_TRUE(harness->tap("create_btn"));
    // The result of this tap is ignored, since the spinner may cover the button. What counts is
    // that no second request appears.
    harness->tap("create_btn");
    ASSERT_EQ(held->held.size(), 1u);
    // Answering the creation makes the screen send the index request, which becomes held request
    // 1.
    held->answer(0, R"({"status":1})");
    harness->run(0.5f);  // the spinner is gone; the record is out without one
    ASSERT_EQ(held->held.size(), 2u);
    EXPECT_EQ(spinners(), 0u);
    // With no spinner in the way this tap does land, so the latch alone keeps the count at 2.
    ASSERT_TRUE(harness->tap("create_btn"));
    harness->step(1.0f / 60);
    EXPECT_EQ(held->held.size(), 2u) << "latched until the record is in";
    held->answer(1, fixtures::read("world/member/index.json"));
    ASSERT_TRUE(inStory());
}

// Whatever ends a request frees the create button; a role once made is never made twice.
TEST_F(RoleCreation, EveryOutcomeEndsTheWait) {
    // A row sets either a fault or a reply for one of the two requests, and the other request gets
    // its normal answer.
    struct Case {
        const char* name;
        const char* c_m;  // the request that goes wrong
        std::optional<standin::FaultSpec> fault;
        const char* reply;
        bool madeAlready;  // the next tap asks for the record only
        std::string hint;
    };
    // The last three rows each spoil one thing in a record that parses: the nickname is missing,
    // the status is 0 although a nickname is there, or the nickname is a list. Failures of the
    // request itself show the time-out text instead.
    const Case cases[] = {
        {"creation fails", "select_role", standin::FaultSpec{standin::Fault::HttpError}, nullptr, false,
         STRING.text("error_hit", std::string_view("http_timeOut"))},
        {"creation unreadable", "select_role", standin::FaultSpec{standin::Fault::NotJson}, nullptr, false,
         STRING.text("error_hit", std::string_view("http_timeOut"))},
        {"record fails", "index", standin::FaultSpec{standin::Fault::HttpError}, nullptr, true,
         STRING.text("error_hit", std::string_view("http_timeOut"))},
        {"record without nickname", "index", std::nullopt, R"({"status":1,"gold":5})", true,
         STRING.text("undefined_error")},
        {"record refused", "index", std::nullopt, R"({"status":0,"nickname":"x"})", true,
         STRING.text("undefined_error")},
        {"record with a list for nickname", "index", std::nullopt, R"({"status":1,"nickname":[1]})", true,
         STRING.text("undefined_error")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->clearReplies();
        server->clearRequests();
        // The round before ended with a role made, so its name and record are still in gameData
        // and would spoil the checks for empty fields below.
        gameData = GameData{};
        gameData.ServerID = "1001";
        if (c.fault) server->setFault("member", c.c_m, *c.fault);
        if (c.reply) server->setReply("member", c.c_m, c.reply);
        runCreation();
        ASSERT_TRUE(harness->tap("create_btn"));
        // Both conditions are needed: the latch must be open again and the server must have
        // nothing left to answer, so that no late reply arrives during the checks.
        ASSERT_TRUE(pumpUntil([&] { return !creation()->creating() && server->pending() == 0; }, 300));
        harness->step(1.0f / 60);
        EXPECT_EQ(spinners(), 0u);
        EXPECT_EQ(hintTexts(), std::vector<std::string>{c.hint});
        // A failed request must leave no half-made role: name, record and battle data are set
        // together or not at all.
        EXPECT_TRUE(gameData.NAME.empty());
        EXPECT_FALSE(gameData.HERO_INFO);
        EXPECT_FALSE(gameData.COMBAT_INFO);

        server->clearReplies();
        harness->run(4);  // the toast goes
        ASSERT_TRUE(harness->tap("create_btn"));
        ASSERT_TRUE(inStory());
        // The totals cover both taps. When creation failed, select_role went out twice and index
        // once. When the record failed, the role already existed, so select_role went out once and
        // index twice.
        EXPECT_EQ(server->requestsFor("member", "select_role").size(), c.madeAlready ? 1u : 2u);
        EXPECT_EQ(server->requestsFor("member", "index").size(), c.madeAlready ? 2u : 1u);
    }
}

TEST_F(RoleCreation, TheNewRoleIsSetUpInOrder) {
    struct Case {
        int channel;
        bool native;  // IS_XOCDE
        bool hook;    // callJavaFunc(9)
    };
    // The hook needs both channel 1300 and the native flag. The second row drops the flag, the
    // last two change the channel, and none of the three may call it.
    const Case cases[] = {{1300, true, true}, {1300, false, false}, {1301, true, false}, {1000, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        APP_DATA.CHANNEL = c.channel;
        APP_DATA.IS_XOCDE = c.native;
        APP_DATA.IS_OPEN_DATAEYE = true;
        gameData = GameData{};
        gameData.ServerID = "1001";
        // The mark and the recorded calls are cleared so that this round must produce its own.
        store->remove("guideMark");
        native->clear();
        runCreation();
        ASSERT_TRUE(harness->tap("create_btn"));
        ASSERT_TRUE(inStory());

        // The name comes from the record in the index reply, not from the prefilled name that was
        // sent.
        EXPECT_EQ(gameData.NAME, "青龙阿九");
        ASSERT_TRUE(gameData.HERO_INFO);
        EXPECT_EQ(*gameData.HERO_INFO, json::parse(fixtures::read("world/member/index.json")));
        // The per-role keys are the new role's: its name was taken before they were written.
        EXPECT_EQ(store->getInt("1001_青龙阿九_hero", 0), 1);
        // Month and day are written without leading zeros: the fixed date {2026, 1, 9} becomes
        // 2026_1_9. The key has no underscore before reTime.
        EXPECT_EQ(store->getString("1001_青龙阿九reTime"), "2026_1_9");
        EXPECT_EQ(gameData.REGISTER_TIME, "2026_1_9");
        EXPECT_EQ(store->getString("guideMark"), "{id = 1,bCom = false,mark = -1}");
        EXPECT_TRUE(gameData.IS_FIRST_COMBAT);
        EXPECT_EQ(gameData.COMBAT_INFO, FirstCombatInfo());
        EXPECT_EQ(jsonGet(*gameData.COMBAT_INFO, "next_combat"), true);

        // Calls of other kinds are left out and the rest are flattened to text, so one comparison
        // checks names, arguments and order.
        std::vector<std::string> calls;
        for (const auto& call : native->calls())
            if (call.op == "callJavaFunc" || call.op == "dataEyeSetCoinNum")
                calls.push_back(call.op + "(" + call.args.at(0) + (call.args.size() > 1 ? "," + call.args[1] : "") + ")");
        std::vector<std::string> expected = {"dataEyeSetCoinNum(钻石,520)", "dataEyeSetCoinNum(银币,23800)",
                                             "dataEyeSetCoinNum(体力,86)"};
        // The hook is expected before the coin reports, hence at the front.
        if (c.hook) expected.insert(expected.begin(), "callJavaFunc(9)");
        EXPECT_EQ(calls, expected);
    }
}

// The same over loopback, through the real transport and the stand-in server.
class RoleCreationEndToEnd : public RoleCreation {
public:
    // Set in the constructor because googletest runs it before SetUp, where openClient reads the
    // flag.
    RoleCreationEndToEnd() { loopback = true; }
};

TEST_F(RoleCreationEndToEnd, CreatesTheRoleAndPlaysTheStory) {
    runCreation();
    const std::string prefilled = name();
    ASSERT_TRUE(harness->tap("create_btn"));
    // Uses the default limit of 5000 frames and not inStory(), because replies over loopback take
    // real time to arrive.
    ASSERT_TRUE(pumpUntil([&] { return dynamic_cast<StoryScene*>(scene()) != nullptr; }));
    ASSERT_EQ(server->requestsFor("member", "select_role").size(), 1u);
    EXPECT_EQ(server->requestsFor("member", "select_role")[0].form.at("name"), prefilled);
    EXPECT_EQ(gameData.NAME, "青龙阿九");
}

class Story : public SignInFixture {};

TEST_F(Story, PlaysByItsTimetableWhateverIsTouched) {
    harness->runScene(StoryScene::create());
    const double start = engine::Director::instance().clock();
    // Measured on the director's virtual clock, so the speed of the machine does not matter.
    auto elapsed = [&] { return float(engine::Director::instance().clock() - start); };
    auto shown = [&](int i) {
        engine::Node* n = harness->find("story_" + std::to_string(i));
        // A faded-out text can still be flagged visible, so its displayed opacity is checked too.
        return n && n->isVisible() && n->getDisplayedOpacity() > 0;
    };
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(text("story_" + std::to_string(i)), STRING.text("story_dialog_strs", i));
    struct Mark {
        float at;  // seconds from the build
        std::array<bool, 4> shown;
    };
    // Marks sit on both sides of the changes: text 2 appears between 1.95 s and 2.05 s, text 3
    // between 3.95 s and 4.05 s. By 6.35 s the first three have given way to text 4.
    const Mark marks[] = {
        {0.05f, {true, false, false, false}}, {1.95f, {true, false, false, false}},
        {2.05f, {true, true, false, false}},  {3.95f, {true, true, false, false}},
        {4.05f, {true, true, true, false}},   {6.0f, {true, true, true, false}},
        {6.35f, {false, false, false, true}}, {8.2f, {false, false, false, true}},
    };
    for (const Mark& m : marks) {
        ASSERT_LT(elapsed(), m.at);
        // Runs up to an absolute time, so small frame overshoots do not add up from mark to mark.
        // The check above makes sure the difference is positive.
        harness->run(m.at - elapsed());
        ASSERT_NE(dynamic_cast<StoryScene*>(scene()), nullptr) << m.at;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(shown(i + 1), m.shown[i]) << "text " << i + 1 << " at " << m.at;
        // Comparing floats for equality works here because the table holds the same literal.
        if (m.at == 6.35f) {
            const fs::path shots = fs::current_path() / "screens";
            fs::create_directories(shots);
            EXPECT_TRUE(harness->screenshot((shots / "StoryScene_at_6.3s.png").string()));
        }
        // Taps and the back key at every mark: none of them moves the story on.
        harness->tap(engine::Vec2(568, 384));
        harness->tap(engine::Vec2(1100, 40));
        harness->pressBack();
    }
    // Text 4 was still up at 8.2 s, so the change to the battle falls between that mark and 8.35
    // s.
    harness->run(8.35f - elapsed());
    EXPECT_EQ(dynamic_cast<StoryScene*>(scene()), nullptr);
    EXPECT_NE(dynamic_cast<CombatScene*>(scene()), nullptr) << "the first battle";
}

}  // namespace
