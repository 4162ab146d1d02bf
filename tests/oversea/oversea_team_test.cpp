// The ship-team popup over the hub: the seat buttons by the player's ship, joining (a new ship in
// an empty slot, a waiting ship, a full one that sails), leaving, sailing alone, the paging
// buttons, the quiet poll, and the refusals.
#include "oversea/OverSeaFixture.h"

namespace {

using namespace overseaTest;

const std::string kTeam = "OverTradeTeamLayer";

class Team : public OverSeaFixture {
protected:
    // The hub is opened with btn_status 1, the state in which zudui_btn leads to this popup. The
    // page reply must be set before the tap, and the loading requests are cleared so that tests
    // count only their own.
    void openTeam(const json& page = world("oversea/team.json")) {
        open(opening({{"btn_status", 1}}));
        answer("oversea", "team", page.dump());
        tapPath(kSea + "/zudui_btn");
        server->clearRequests();
    }
    // Buttons run two to a ship slot: 1 and 2 belong to slot 1, 3 and 4 to slot 2, up to 7 and 8
    // for slot 4. The odd one is the first seat.
    std::string btn(int b) const { return kTeam + "/btn_" + std::to_string(b); }
    // Each seat button as h (hidden), j (join, lit), d (join, dimmed), l (leave) or s (sail alone).
    std::string seats() const {
        std::string out;
        for (int b = 1; b <= 8; ++b) {
            auto* w = dynamic_cast<engine::ui::Widget*>(node(btn(b)));
            // A missing node counts as hidden too, and leaving here keeps text and lit from being
            // asked about a button that is not there.
            if (!w || !w->isVisible()) {
                out += 'h';
                continue;
            }
            const std::string t = text(btn(b) + "/text");
            // The label decides the letter, and a label that is neither leave nor force_trade
            // counts as join. Dimming is told apart for join alone; l and s read the same lit or
            // dimmed.
            const char c = t == STRING.text("leave") ? 'l' : t == STRING.text("force_trade") ? 's' : 'j';
            out += (c == 'j' && !lit(btn(b))) ? 'd' : c;
        }
        return out;
    }
    // Builds on a fresh copy of the stock page. A null list keeps the stock ships, any other value
    // replaces them all; teamid is json because replies carry it both as text and as a number.
    static json page(json teamid, json list) {
        json p = world("oversea/team.json");
        p["teamid"] = std::move(teamid);
        if (!list.is_null()) p["list"] = std::move(list);
        return p;
    }
};

TEST_F(Team, SeatButtonsFollowThePlayersShip) {
    // The player, 60001, holds the first seat, and "0" marks the second as free.
    const json own = {{"id", "4102"}, {"member1", "60001"}, {"member2", "0"}, {"member1_name", "白虎老将"},
                      {"member1_gender", 1}, {"member1_level", 200}, {"member1_commodity", 2}};
    json list = world("oversea/team.json")["list"];
    struct Case {
        const char* name;
        json reply;
        std::string seats;
    };
    json withOwn = list;
    // The key is the slot, so this ship lands on buttons 3 and 4.
    withOwn["2"] = own;
    // Buttons 1 and 6 are hidden throughout. With no ship the rest can be joined; with the own
    // ship in slot 2, button 3 turns to leave and 4 to sail alone while the others dim. Ship 4999
    // is not on the page, so there is nothing to leave and each visible seat is dimmed.
    const std::vector<Case> cases = {
        {"InNoShip", page(0, nullptr), "hjjjjhjj"},
        {"TheOwnShip", page("4102", withOwn), "hdlsdhdd"},
        {"TheOwnShipOnAnotherPage", page(4999, nullptr), "hddddhdd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openTeam(c.reply);
        EXPECT_EQ(seats(), c.seats);
        EXPECT_EQ(text(kTeam + "/page_num"), "1/2");
    }
    // The own ship's free seat shows the price of sailing alone under its frame.
    EXPECT_EQ(node(kTeam + "/frame_3/seat/price"), nullptr);
    // The price was absent just above because the loop ended on the page without the own ship;
    // opening the page that has it brings the price back.
    openTeam(page("4102", withOwn));
    EXPECT_EQ(text(kTeam + "/frame_4/seat/price"), "50" + STRING.text("gold"));
    EXPECT_EQ(text(kTeam + "/frame_3/seat/name"), "白虎老将");
    EXPECT_EQ(text(kTeam + "/frame_3/seat/plate/level"), "Lv.200");
    // No seat of a page reacts while the player's ship is on another one.
    openTeam(page(4999, nullptr));
    tapPath(btn(2));
    tapPath(btn(3));
    EXPECT_TRUE(server->requestsFor("oversea", "join_team").empty());
}

TEST_F(Team, JoiningSendsTheSeatAndReloadsWhileTheShipWaits) {
    openTeam();
    // This reply has no team_id or endtime, unlike the one for a ship that sails, and the popup
    // stays open.
    answer("oversea", "join_team", R"({"status":1,"price":"50"})");
    // Slot 2 is empty: its seat 2 makes a new ship.
    tapPath(btn(4));
    auto sent = server->requestsFor("oversea", "join_team");
    ASSERT_EQ(sent.size(), 1u);
    // An id of 0 asks for a new ship, so site and place have to say where it goes.
    EXPECT_EQ(field(sent[0], "id"), "0");
    EXPECT_EQ(field(sent[0], "page"), "1");
    EXPECT_EQ(field(sent[0], "site"), "2");
    EXPECT_EQ(field(sent[0], "place"), "2");
    // After joining, the page is read again at the number being shown, not from a default.
    EXPECT_EQ(lastField("oversea", "team", "p"), "1");
    EXPECT_NE(node(kTeam), nullptr);
    EXPECT_EQ(sea()->data()["btn_status"], 1);
    // Slot 1's waiting ship: its id.
    tapPath(btn(2));
    EXPECT_EQ(lastField("oversea", "join_team", "id"), "4101");
}

TEST_F(Team, AFullJoinSailsAndMovesTheHubToItsVoyage) {
    openTeam();
    answer("oversea", "join_team", R"({"status":1,"price":0,"times":"3","team_id":"4101","endtime":90})");
    // Set before the tap, because sailing makes the hub ask for a refresh at once.
    answer("oversea", "refresh", R"({"status":1,"get":0,"endtime":90,"team":{"allpage":1,"list":[]}})");
    tapPath(btn(2));
    EXPECT_TRUE(hinted("trade_start"));
    // The price was 0, so no gold event may be fired.
    EXPECT_TRUE(fired["updataGold"].empty());
    EXPECT_EQ(node(kTeam), nullptr);
    EXPECT_EQ(sea()->data()["btn_status"], 3);
    EXPECT_EQ(text(kSea + "/trade_times"), "3");
    // The id compares as text here and as a number after sailing alone, so code that matches ids
    // must cope with both.
    EXPECT_EQ(sea()->myTeamId(), "4101");
    EXPECT_EQ(lastField("oversea", "refresh", "p"), "1");
    // The clock needs some frames before it is shown; 90 seconds read as 01:30.
    harness->run(1.0f, 0.05f);
    EXPECT_TRUE(shown(kSea + "/time"));
    EXPECT_EQ(text(kSea + "/time"), "01:30");
}

TEST_F(Team, SailingAloneAsksPaysAndSails) {
    json own = page(4102, nullptr);
    // The ship is put in slot 2 of the stock page, which makes button 4, its free seat, the one
    // for sailing alone.
    own["list"]["2"] = {{"id", 4102}, {"member1", "60001"}, {"member2", "0"}};
    openTeam(own);
    answer("oversea", "refresh", R"({"status":1,"get":0,"endtime":1800,"team":{"allpage":1,"list":[]}})");
    tapPath(btn(4));
    ASSERT_NE(confirmation("force_trade_confirm"), nullptr);
    // Declining must send nothing and must leave the button working, which the second tap proves.
    dismiss("force_trade_confirm");
    EXPECT_TRUE(server->requestsFor("oversea", "start_trade").empty());
    tapPath(btn(4));
    confirm("force_trade_confirm");
    EXPECT_EQ(server->requestsFor("oversea", "start_trade").size(), 1u);
    // The event carries the gold balance, not the 50 that sailing alone costs.
    EXPECT_EQ(fired["updataGold"], std::vector<json>{1249950});
    EXPECT_EQ(node(kTeam), nullptr);
    EXPECT_EQ(sea()->data()["btn_status"], 3);
    EXPECT_EQ(sea()->myTeamId(), 4999);
    harness->run(1.0f, 0.05f);
    EXPECT_EQ(text(kSea + "/time"), "30:00");
}

TEST_F(Team, LeavingReloadsThePage) {
    json own = page(4102, nullptr);
    own["list"]["2"] = {{"id", 4102}, {"member1", "60001"}, {"member2", "0"}};
    openTeam(own);
    // The page is swapped before the tap, so the reload that follows leaving shows the player in
    // no ship and the seats read as in the InNoShip case.
    answer("oversea", "team", world("oversea/team.json").dump());
    tapPath(btn(3));
    EXPECT_EQ(server->requestsFor("oversea", "goout_team").size(), 1u);
    EXPECT_EQ(lastField("oversea", "team", "p"), "1");
    EXPECT_EQ(seats(), "hjjjjhjj");
}

TEST_F(Team, PagingButtonsAndThePoll) {
    openTeam();
    // On page 1 the left button has nowhere to go and stays quiet, whereas the button to the start
    // still reads page 1 again.
    tapPath(kTeam + "/left_btn");
    EXPECT_TRUE(server->requestsFor("oversea", "team").empty());
    tapPath(kTeam + "/tostart_btn");
    EXPECT_EQ(lastField("oversea", "team", "p"), "1");
    // Only slot 4 is filled, with its first seat taken: button 7 is hidden, 8 can be joined, and
    // the six seats of the empty slots each offer a new ship, giving "jjjjjjhj".
    json second = page(0, json{{"4", {{"id", 4204}, {"member1", "61302"}, {"member2", "0"}}}});
    // Page numbers sent as text must still work for the label and for the limits of the paging
    // buttons.
    second["page"] = "2";
    second["allpage"] = "2";
    answer("oversea", "team", second.dump());
    tapPath(kTeam + "/right_btn");
    EXPECT_EQ(lastField("oversea", "team", "p"), "2");
    EXPECT_EQ(text(kTeam + "/page_num"), "2/2");
    EXPECT_EQ(seats(), "jjjjjjhj");
    server->clearRequests();
    // Page 2 of 2 is the end, so the right button sends nothing, while the button to the last page
    // reads it again.
    tapPath(kTeam + "/right_btn");
    EXPECT_TRUE(server->requestsFor("oversea", "team").empty());
    tapPath(kTeam + "/tolast_btn");
    EXPECT_EQ(lastField("oversea", "team", "p"), "2");
    // The poll re-reads the page shown every 5 s; a refused one changes nothing.
    server->clearRequests();
    answer("oversea", "team", R"({"status":-1})");
    // 5.2 s is long enough for one poll and too short for a second, hence exactly one request.
    harness->run(5.2f, 0.05f);
    settle();
    EXPECT_EQ(server->requestsFor("oversea", "team").size(), 1u);
    EXPECT_EQ(lastField("oversea", "team", "p"), "2");
    EXPECT_EQ(text(kTeam + "/page_num"), "2/2");
    EXPECT_TRUE(hintTexts().empty());
    tapPath(kTeam + "/close");
    harness->run(0.5f);
    server->clearRequests();
    // 11 s would hold two polls, so silence here shows that polling ends with the popup. The half
    // second before lets the closing finish.
    harness->run(11.0f, 0.1f);
    EXPECT_TRUE(server->requestsFor("oversea", "team").empty());
}

// One refused action of the popup; m picks both the request that is answered and the button that
// is tapped.
struct Refusal {
    const char* name;
    const char* m;
    std::string reply;
    standin::Fault fault;
    const char* hint;
};

class TeamRefused : public Team, public ::testing::WithParamInterface<Refusal> {};

TEST_P(TeamRefused, ChangesNothing) {
    const Refusal& c = GetParam();
    json own = page(4102, nullptr);
    own["list"]["2"] = {{"id", 4102}, {"member1", "60001"}, {"member2", "0"}};
    // Joining needs a page where the player has no ship, otherwise the seats are dimmed. Leaving
    // and sailing alone need the own ship in slot 2, where buttons 3 and 4 offer them.
    openTeam(std::string(c.m) == "join_team" ? world("oversea/team.json") : own);
    answer("oversea", c.m, c.reply, c.fault);
    const std::string m = c.m;
    if (m == "join_team") tapPath(btn(2));
    if (m == "goout_team") tapPath(btn(3));
    if (m == "start_trade") {
        tapPath(btn(4));
        confirm("force_trade_confirm");
    }
    // Proves that the tap reached the server; without it a dead button would pass the checks for
    // an unchanged state.
    EXPECT_EQ(server->requestsFor("oversea", c.m).size(), 1u);
    if (*c.hint) {
        EXPECT_TRUE(hinted(c.hint) || buyPrompt()) << lastHint();
    }
    EXPECT_NE(node(kTeam), nullptr);
    EXPECT_EQ(sea()->data()["btn_status"], 1);
    EXPECT_TRUE(fired["updataGold"].empty());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, TeamRefused,
    ::testing::Values(
        Refusal{"JoinNoGoods", "join_team", R"({"status":-2})", standin::Fault::None, "have_not_buy_goods"},
        Refusal{"JoinTimes", "join_team", R"({"status":-3})", standin::Fault::None, "times_not_enough_to_trade"},
        Refusal{"JoinTaken", "join_team", R"({"status":"-6"})", standin::Fault::None, "join_site_has_person"},
        Refusal{"JoinNation", "join_team", R"({"status":-7})", standin::Fault::None, "not_your_country_m"},
        Refusal{"JoinTrading", "join_team", R"({"status":-10})", standin::Fault::None, "team_is_trading"},
        Refusal{"JoinOther", "join_team", R"({"status":-12})", standin::Fault::None, "undefined_error"},
        Refusal{"JoinUnreadable", "join_team", "", standin::Fault::NotJson, ""},
        Refusal{"JoinTransport", "join_team", "", standin::Fault::HttpError, ""},
        Refusal{"LeaveBegan", "goout_team", R"({"status":-4})", standin::Fault::None, "trade_had_began"},
        Refusal{"LeaveNation", "goout_team", R"({"status":-2})", standin::Fault::None, "no_country_no_func"},
        Refusal{"LeaveFail", "goout_team", R"({"status":-5})", standin::Fault::None, "quit_fail"},
        Refusal{"SailNoTeam", "start_trade", R"({"status":-2})", standin::Fault::None, "have_not_join_a_team"},
        Refusal{"SailGold", "start_trade", R"({"status":-5})", standin::Fault::None, "no_gold"},
        Refusal{"SailUnreadable", "start_trade", "", standin::Fault::NotJson, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
