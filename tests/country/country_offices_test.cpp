// The office button: its label and state by post, the king's abdication, a take-over of a free
// post and the duel for a held one, with the hall's refresh after the battle.
#include "NationFixture.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "net/HttpMessage.h"

namespace {

using namespace nationTest;

// The tests press the office button on the hall's member panel and check the requests, dialogs,
// labels and hall data that follow. A press first asks the server about the post; a good answer
// raises a confirmation on the scene, and confirming it sends the action itself. A duel's reply
// pushes a battle scene, made here by the factory that SetUp installs, which counts it in battles.
// The link between battle and hall is gameData.COMBAT_UPDATA_LAYER: a duel leaves the hall there
// as a mark, and the refresh runs only when someone calls updataLayer, so the tests play that part
// themselves.
class NationOffices : public NationFixture {
protected:
    void SetUp() override {
        NationFixture::SetUp();
        // An empty named scene takes the place of the battle, so a test comes back from it by
        // popping one scene, and the name tells whether it is on top.
        ui().setBattleSceneFactory([this] {
            ++battles;
            auto s = engine::Scene::create();
            s->setName("BattleScene");
            return s;
        });
    }
    // Reads the label from the node tree at every call, so it follows a relabelling without the
    // hall being opened again.
    std::string office() const { return text(kMembers + "usurp_btn/text"); }
    // Parses the stored reply anew each time, so a test may change its copy without touching
    // another's.
    json duelReply() const { return json::parse(fixtures::read("world/country/usurp/mybattle_type=country_usurp.json")); }
    // Number of battle scenes the factory has made; each test gets its own fixture object, so it
    // starts at 0.
    int battles = 0;
};

// The post picks the label and the flag that lights it: post 1 goes by make_way, post 2 needs
// usurp 2, and posts 3, 5 and 6 need usurp 1. So usurp 2 lights the button for post 2 but leaves
// it dull for post 3.
TEST_F(NationOffices, TheButtonByPostAndFlags) {
    struct Case {
        json info;
        const char* label;
        bool open;
    };
    // Posts and flags come both as numbers and as strings, such as "5" and "1", and both forms
    // must lead to the same label and state.
    const Case cases[] = {{{{"job", 1}, {"make_way", 1}}, "make_way", true},
                          {{{"job", 1}, {"make_way", 0}, {"usurp", 2}}, "make_way", false},
                          {{{"job", 2}, {"usurp", 2}}, "usurp", true},
                          {{{"job", 2}, {"usurp", 1}}, "usurp", false},
                          {{{"job", "5"}, {"usurp", 1}}, "promotion", true},
                          {{{"job", 3}, {"usurp", 2}}, "promotion", false},
                          {{{"job", 6}, {"usurp", "1"}, {"make_way", 1}}, "promotion", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info.dump());
        json info = c.info;
        // A flag that a case leaves out is sent as 0, so that each row is decided by the flags it
        // names.
        for (const char* f : {"make_way", "usurp"})
            if (!info.contains(f)) info[f] = 0;
        ASSERT_NE(open(memberList(info)), nullptr);
        EXPECT_EQ(office(), STRING.text(c.label));
        EXPECT_EQ(bright(kMembers + "usurp_btn"), c.open);
        tapPath(kMembers + "usurp_btn");
        // A bright button sends one request, the question about the post; the action would need a
        // confirmation. A dull one must send nothing.
        EXPECT_EQ(server->requestCount(), c.open ? 1u : 0u);
        server->clearRequests();
        for (const auto& child : scene()->getChildren())
            if (dynamic_cast<ConfirmDialog*>(child.get())) child->removeFromParent();
        // Dialog and hall are taken down separately because the dialog hangs on the scene, not on
        // the hall. Left in place, either would still be there when the next case opens its own
        // hall.
        hall()->removeFromParent();
    }
}

// Abdication takes two requests, the question and then the act. The answer to the second changes
// the hall in place, which is why h is still read after the confirmation.
TEST_F(NationOffices, TheKingAbdicates) {
    CountryLayer* h = open();
    ASSERT_NE(h, nullptr);
    tapPath(kMembers + "usurp_btn");
    ASSERT_EQ(sent("country", "get_make_way_info"), 1u);
    ConfirmDialog* d = confirmation("make_way_confirm");
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(h->Dialog);  // without an owner
    // The template takes the post first and the heir's name second; swapping them would still give
    // a filled text, but the wrong one.
    EXPECT_EQ(label("make_way_confirm/confirm_bg/content"),
              StringTable::fill(STRING.text("make_way_sure"), {"国王", "青衫客"}));
    EXPECT_EQ(d->right_btn_label->getString(), STRING.text("confirm"));
    confirm("make_way_confirm");
    EXPECT_EQ(sent("country", "make_way"), 1u);
    // Compared as json values, so a post stored as the string "2" would not pass.
    EXPECT_EQ(jsonGet(jsonGet(h->data(), "info"), "job"), json(2));
    EXPECT_EQ(text(row(1) + "nickname"), "青衫客");
    // Relabelled for the new post; the flags are still the last list's.
    EXPECT_EQ(office(), STRING.text("usurp"));
    EXPECT_FALSE(bright(kMembers + "usurp_btn"));
    // make_way is still 1 while the button is dull: once the post is 2, that flag no longer lights
    // it.
    EXPECT_EQ(jsonInt(jsonGet(h->data(), "info"), "make_way"), 1);
}

// The type in the answer decides the dialog. Type 1 names only the post and ends in the button's
// own word, which is also the confirm label. Type 2 puts that word first, names post and holder,
// and offers duel or retreat. Type 3 raises no dialog at all.
TEST_F(NationOffices, TheConfirmationsTextsAndLabels) {
    struct Case {
        long long job;
        long long type;
        std::string content, confirmLabel, closeLabel;  // "" no confirmation
    };
    const std::string usurp = STRING.text("usurp"), promotion = STRING.text("promotion");
    const Case cases[] = {
        {2, 1, StringTable::fill(STRING.text("usurp1_sure"), {"国王"}) + usurp, usurp, STRING.text("later")},
        {4, 1, StringTable::fill(STRING.text("usurp1_sure"), {"国王"}) + promotion, promotion, STRING.text("later")},
        {4, 2, promotion + StringTable::fill(STRING.text("usurp2_sure"), {"国王", "白虎老将"}), STRING.text("duel"),
         STRING.text("retreat")},
        {4, 3, "", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.job) + "/" + std::to_string(c.type));
        // The usurp flag has to suit the post, 2 for post 2 and 1 for post 4, or the button would
        // be dull and the tap would ask nothing.
        ASSERT_NE(open(memberList({{"job", c.job}, {"usurp", c.job == 2 ? 2 : 1}})), nullptr);
        // The holder's nickname is sent for type 1 as well, although the expected text there does
        // not use it.
        server->setReply("country", "get_usurp_info",
                         json{{"status", 1}, {"type", c.type}, {"info", {{"job_name", "国王"}, {"nickname", "白虎老将"}}}}.dump());
        tapPath(kMembers + "usurp_btn");
        ConfirmDialog* d = confirmation("usurp_confirm");
        if (c.content.empty()) {
            EXPECT_EQ(d, nullptr);
        } else {
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(label("usurp_confirm/confirm_bg/content"), c.content);
            EXPECT_EQ(d->right_btn_label->getString(), c.confirmLabel);
            EXPECT_EQ(d->close_btn_label->getString(), c.closeLabel);
            // Its close only closes it.
            server->clearRequests();
            tapPath("usurp_confirm/confirm_bg/menu/close_btn");
            // A closed dialog fades before it leaves the scene, so its absence can only be checked
            // after some time has passed.
            harness->run(0.5f);
            EXPECT_EQ(confirmation("usurp_confirm"), nullptr);
            EXPECT_EQ(server->requestCount(), 0u);
        }
        hall()->removeFromParent();
    }
}

// Both kinds of action go out as the same usurp request and differ in mybattle_type. The duel
// comes first on purpose: only then is there a value that could leak into the take-over.
TEST_F(NationOffices, ATakeOverAfterADuelGoesWithoutTheBattleType) {
    CountryLayer* h = open(memberList({{"job", 3}, {"usurp", 1}, {"make_way", 0}}));
    ASSERT_NE(h, nullptr);
    // A duel first, which leaves its battle type on the shared row.
    server->setReply("country", "usurp", duelReply().dump());
    tapPath(kMembers + "usurp_btn");
    confirm("usurp_confirm");
    ASSERT_EQ(lastField("country", "usurp", "mybattle_type"), "country_usurp");
    ASSERT_EQ(battles, 1);
    // Popping the battle brings back the scene that holds the hall, so the same h serves for the
    // second round.
    engine::Director::instance().popScene();
    settle(2);
    // The refresh is not played in this test; the mark is dropped so that the duel leaves nothing
    // pending for the take-over.
    gameData.COMBAT_UPDATA_LAYER.reset();
    // Then a free post.
    server->setReply("country", "get_usurp_info", R"({"status":1,"type":1,"info":{"job_name":"丞相"}})");
    server->setReply("country", "usurp", fixtures::read("world/country/usurp.json"));
    tapPath(kMembers + "usurp_btn");
    confirm("usurp_confirm");
    // Two in all: the duel and the take-over.
    EXPECT_EQ(sent("country", "usurp"), 2u);
    EXPECT_EQ(lastField("country", "usurp", "mybattle_type"), "<absent>");
    EXPECT_EQ(battles, 1);
    EXPECT_EQ(jsonInt(jsonGet(h->data(), "info"), "job"), 3);
    EXPECT_EQ(office(), STRING.text("promotion"));
    // The button was bright for this post when the hall opened, and must be dull once the
    // take-over has been answered.
    EXPECT_FALSE(bright(kMembers + "usurp_btn"));
}

// Follows one duel from the press to the end of its badge. The hall leaves the stage under the
// battle and comes back, so the test also checks that its listeners and its window entry are
// neither lost nor doubled.
TEST_F(NationOffices, TheDuelIsPlayedAndTheHallRefreshedOnceAfter) {
    CountryLayer* h = open(memberList({{"job", 2}, {"usurp", 2}}));
    ASSERT_NE(h, nullptr);
    server->setReply("country", "usurp", duelReply().dump());
    // Counted with the hall open and no dialog up. The same number is expected at the end, so a
    // listener left by the dialog or added twice on the return would show.
    const size_t listeners = engine::Director::instance().eventDispatcher().listenerCount();
    tapPath(kMembers + "usurp_btn");
    EXPECT_EQ(lastField("country", "get_usurp_info", "mybattle_type"), "<absent>");
    confirm("usurp_confirm");
    EXPECT_EQ(lastField("country", "usurp", "mybattle_type"), "country_usurp");
    ASSERT_EQ(battles, 1);
    // Stops the test here if nothing was stored, because the next lines dereference it.
    ASSERT_TRUE(gameData.COMBAT_INFO);
    EXPECT_EQ(jsonStr(*gameData.COMBAT_INFO, "job_name"), "国王");
    EXPECT_EQ(jsonStr(jsonGet(*gameData.COMBAT_INFO, "info"), "battle_type"), "country_usurp");
    // The mark is weak: it names the hall but does not keep it alive. The scene under the battle
    // does that.
    EXPECT_EQ(gameData.COMBAT_UPDATA_LAYER.lock().get(), h);
    // The hall keeps the duel's reply for later, since the refresh call after the battle brings no
    // data of its own.
    EXPECT_EQ(jsonInt(jsonGet(h->combat_finish_data(), "info"), "win"), 1);
    EXPECT_EQ(scene()->getName(), "BattleScene");
    EXPECT_TRUE(Global::guide->winStack().empty());  // the hall is off stage meanwhile
    // Back on the main scene, which calls the mark once and clears it.
    engine::Director::instance().popScene();
    settle(2);
    auto mark = gameData.COMBAT_UPDATA_LAYER.lock();
    ASSERT_EQ(mark.get(), h);
    // Cleared before the call, with the local pointer still holding the hall, so the refresh
    // cannot be run a second time from the same mark.
    gameData.COMBAT_UPDATA_LAYER.reset();
    dynamic_cast<RefreshableScreen*>(mark.get())->updataLayer(json());
    settle();
    EXPECT_EQ(text(row(1) + "nickname"), "青衫客");
    EXPECT_EQ(jsonInt(jsonGet(h->data(), "info"), "job"), 2);
    // One refresh, one badge; the win value in the kept reply chooses its picture.
    EXPECT_EQ(childrenNamed(kHall, "duel_badge"), 1u);
    EXPECT_NE(node(kHall + "/duel_badge")->describe().find("countrypop_success.png"), std::string::npos);
    harness->run(1.1f);
    EXPECT_EQ(childrenNamed(kHall, "duel_badge"), 0u);
    EXPECT_EQ(engine::Director::instance().eventDispatcher().listenerCount(), listeners);
    // The window stack was empty during the battle, so a single entry shows that the return put
    // the hall back exactly once.
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::CountriesDialog});
    EXPECT_EQ(battles, 1);
}

TEST_F(NationOffices, ALostDuelShowsTheFailureBadge) {
    CountryLayer* h = open(memberList({{"job", 2}, {"usurp", 2}}));
    ASSERT_NE(h, nullptr);
    json lost = duelReply();
    // Only the outcome differs from a won duel, so the failure picture can come from nothing but
    // win.
    lost["info"]["win"] = 0;
    server->setReply("country", "usurp", lost.dump());
    tapPath(kMembers + "usurp_btn");
    confirm("usurp_confirm");
    engine::Director::instance().popScene();
    settle(2);
    // Called straight on the hall instead of through the mark, since only the badge matters here.
    h->updataLayer(json());
    ASSERT_NE(node(kHall + "/duel_badge"), nullptr);
    EXPECT_NE(node(kHall + "/duel_badge")->describe().find("countrypop_fail.png"), std::string::npos);
}

// Posts 1 and 2 each have a question and an action, and either can be refused. After each refusal
// the post, the first row, the battle count and the mark must be as before. Listed statuses have
// their own hint; others, such as 7 and 9, get undefined_error.
TEST_F(NationOffices, RefusalsChangeNoStandingAndStartNoBattle) {
    struct Case {
        long long job;
        const char* method;
        std::string reply, hint;
        const char* confirmation;  // the step that opens before the refused one; nullptr: none
    };
    // "<html>" stands for an answer that is not JSON. An empty hint means that none is checked for
    // that row, not that none appears.
    const Case cases[] = {{1, "get_make_way_info", R"({"status":-3})", "treason_fail", nullptr},
                          {1, "get_make_way_info", R"({"status":7})", "undefined_error", nullptr},
                          {1, "make_way", R"({"status":-4})", "get_country_member_fail", "make_way_confirm"},
                          {1, "make_way", "<html>", "", "make_way_confirm"},
                          {2, "get_usurp_info", R"({"status":-1})", "contribute_not_enough", nullptr},
                          {2, "get_usurp_info", R"({"status":2})", "you_are_king", nullptr},
                          {2, "usurp", R"({"status":-3})", "challenge_fail", "usurp_confirm"},
                          {2, "usurp", R"({"status":-6})", "add_battle_report_fail", "usurp_confirm"},
                          {2, "usurp", R"({"status":9})", "undefined_error", "usurp_confirm"},
                          {2, "usurp", "<html>", "", "usurp_confirm"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.reply);
        // Cleared for each case, so that a mark found below can only come from the case itself.
        gameData.COMBAT_UPDATA_LAYER.reset();
        CountryLayer* h = open(memberList({{"job", c.job}, {"usurp", 2}, {"make_way", 1}}));
        ASSERT_NE(h, nullptr);
        // Only the refused step is given this reply. Where a confirmation is named, the question
        // before it has to succeed, or there would be no dialog to confirm.
        server->setReply("country", c.method, c.reply);
        tapPath(kMembers + "usurp_btn");
        if (c.confirmation) confirm(c.confirmation);
        EXPECT_EQ(confirmation("make_way_confirm"), nullptr);
        EXPECT_EQ(battles, 0);
        EXPECT_FALSE(gameData.COMBAT_UPDATA_LAYER.lock());
        EXPECT_EQ(jsonInt(jsonGet(h->data(), "info"), "job"), c.job);
        // A successful abdication would put 青衫客 in this row, so the old name shows that the list
        // was not replaced.
        EXPECT_EQ(text(row(1) + "nickname"), "白虎老将");
        if (!c.hint.empty()) {
            EXPECT_TRUE(hinted(c.hint)) << c.hint;
        }
        h->removeFromParent();
    }
}

// Confirmations act through events registered by name in the global manager, which outlives the
// hall. Firing such a name after the hall has gone must send no request.
TEST_F(NationOffices, ConfirmationEventsOutlivingTheHallDoNothing) {
    struct Case {
        long long job;
        const char* opener;  // the button that registers the events
        std::vector<const char*> events;
        const char* method;  // what the events would send
    };
    // Post 2 registers two events, one for each kind of confirmation, and both would end in the
    // same usurp request.
    const Case cases[] = {{1, "usurp_btn", {"make_way"}, "make_way"},
                          {2, "usurp_btn", {"usurp", "usurp_fight"}, "usurp"},
                          {1, "exit_btn", {"betray"}, "betray"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events.front());
        CountryLayer* h = open(memberList({{"job", c.job}, {"usurp", 2}, {"make_way", 1}}));
        ASSERT_NE(h, nullptr);
        tapPath(kMembers + c.opener);
        // Makes sure the events exist first; otherwise the silence at the end would prove nothing.
        for (const char* e : c.events) EXPECT_TRUE(Global::baseMgr->isRegistered(e)) << e;
        for (const auto& child : scene()->getChildren())
            if (dynamic_cast<ConfirmDialog*>(child.get())) child->removeFromParent();
        // The hall may be destroyed here, so h is not used after this line.
        h->removeFromParent();
        settle();
        // Holds in each case, including the one that registered it through exit_btn.
        EXPECT_FALSE(Global::baseMgr->isRegistered("betray"));
        for (const char* e : c.events) Global::baseMgr->applyFn(e);
        settle();
        EXPECT_EQ(sent("country", c.method), 0u);
    }
}

}  // namespace
