// The treasury: its texts and level bar, the salary with its drop list and totals, the two
// donations each keeping the other kind's price, the ranking table and its names, and each
// request's refusals, unreadable replies and lost connections.
#include "TreasuryFixture.h"

#include "tool/CommonTool.h"
#include "ui/country/CountryStorageLayer.h"

namespace {

using namespace treasuryTest;

const std::string kS = "CountryStorageLayer/";

class Storage : public TreasuryFixture {
protected:
    // As the cast may give nullptr, tests that read the screen's data or set its fields assert the
    // pointer first.
    CountryStorageLayer* open(const json& given = nullptr) {
        openOn("country_storage", "country", "storage", given);
        return dynamic_cast<CountryStorageLayer*>(node("CountryStorageLayer"));
    }
    static json world() { return json::parse(fixtures::read("world/country/storage.json")); }
    // Each field is derived from the rank, so a value seen on screen tells which record it came
    // from: row 32 is "member32" with uid 70032 and a contribution of 968.
    static json ranking(int rows) {
        json list = json::array();
        for (int i = 1; i <= rows; ++i)
            list.push_back({{"rank", i}, {"nickname", "member" + std::to_string(i)}, {"uid", 70000 + i}, {"contribute", 1000 - i}});
        return list;
    }
};

// The width is 550 times exp over levelupexp, raised to 45 when it comes out lower and not cut at
// 550.
TEST(StorageRules, TheBarIsAtLeast45WideUncappedAndEmptyWithoutANextLevel) {
    struct Case {
        json country;
        float width;
    };
    // 4000 of 8000 gives 275, and 16000 of 8000 gives 1100, twice the full width. 10 of 8000 would
    // be under one point, so 45 applies. Numbers written as text count like numbers. A zero,
    // negative or missing levelupexp, or a value that isn't an object, also gives 45.
    const Case cases[] = {{{{"exp", 10}, {"levelupexp", 8000}}, 45},
                          {{{"exp", 4000}, {"levelupexp", 8000}}, 275},
                          {{{"exp", 16000}, {"levelupexp", 8000}}, 1100},
                          {{{"exp", "4000"}, {"levelupexp", "8000"}}, 275},
                          {{{"exp", 100}, {"levelupexp", 0}}, 45},
                          {{{"exp", 100}, {"levelupexp", -3}}, 45},
                          {{{"exp", 100}}, 45},
                          {json("odd"), 45}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(storageRules::barWidth(c.country), c.width) << c.country.dump();
}

// The reply carries new prices for both kinds, but only the price of the donated kind is taken
// over; the contribution comes from the reply either way.
TEST(StorageRules, ADonationKeepsTheOtherKindsPrice) {
    const json before = {{"silver", 10000}, {"gold", 50}, {"contribute", 100}};
    const json replied = {{"silver", 12000}, {"gold", 60}, {"contribute", 110}};
    // Type 1 takes silver 12000 and keeps gold 50. The parentheses around the expected object are
    // needed because the macro would otherwise split it at its commas.
    EXPECT_EQ(storageRules::donationAfter(before, replied, 1), (json{{"silver", 12000}, {"gold", 50}, {"contribute", 110}}));
    // Type 2 is the mirror case: gold becomes 60 and silver stays 10000.
    EXPECT_EQ(storageRules::donationAfter(before, replied, 2), (json{{"silver", 10000}, {"gold", 60}, {"contribute", 110}}));
}

TEST_F(Storage, OpensWithTheStandingTheBarTheSalaryAndTheDonations) {
    CountryStorageLayer* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(text(kS + "country_lv"), STRING.text("country_lv") + "20");
    EXPECT_EQ(text(kS + "contribute"), STRING.text("my_contribute") + "12800");
    EXPECT_EQ(text(kS + "my_rank"), STRING.text("my_rank") + "1");
    EXPECT_EQ(text(kS + "job_name"), STRING.text("my_job") + "国王");
    EXPECT_EQ(text(kS + "percent"), "3600/8000");
    // 3600 of 8000 is 0.45, and 0.45 of 550 is 247.5.
    EXPECT_FLOAT_EQ(node(kS + "bar")->getContentSize().width, 247.5f);
    EXPECT_FLOAT_EQ(node(kS + "bar")->getContentSize().height, 37);
    EXPECT_EQ(text(kS + "act"), STRING.text("act") + "：20");
    EXPECT_EQ(text(kS + "silver"), STRING.text("silver") + "：" + CommonTool::NumToTenThousand(25000));
    EXPECT_EQ(text(kS + "diamond_donation"), "50");
    EXPECT_EQ(text(kS + "silver_donation"), "10000");
    // The tip is put together from the same two donation prices that the labels above show, each
    // set against the contribution of 100.
    EXPECT_EQ(text(kS + "tip"), STRING.text("ID_15") + "：10000" + STRING.text("silver") + " = 100" + STRING.text("contribute") +
                                    ",50" + STRING.text("gold") + " = 100" + STRING.text("contribute"));
    EXPECT_TRUE(lit(kS + "get_btn"));
}

// The short form starts strictly above 10000. It drops the remainder, so 25000 reads as 2
// ten-thousands and not 2.5.
TEST_F(Storage, SilverAbove10000IsShownInTenThousandsAnd10000Unchanged) {
    for (int silver : {10000, 25000}) {
        json r = world();
        r["salary"]["silver"] = silver;
        open(r);
        EXPECT_EQ(text(kS + "silver"), STRING.text("silver") + "：" + (silver == 10000 ? "10000" : "2" + STRING.text("ten_thousand")));
    }
}

TEST_F(Storage, AClaimedSalaryOpensDimmed) {
    // The flag counts as claimed as the number 1, as the text "1" and also as 2.
    for (const json& get : {json(1), json("1"), json(2)}) {
        json r = world();
        r["get"] = get;
        open(r);
        EXPECT_FALSE(lit(kS + "get_btn")) << get.dump();
    }
}

// The soul amount is taken out of the reply first, so the same run also covers a salary with a
// missing amount: shown as 0, dropped as x0, and stored as 0 after the claim.
TEST_F(Storage, TheSalaryDropsItsThreeRecordsFiresBothTotalsAndDimsForGood) {
    json r = world();
    r["salary"].erase("soul");
    CountryStorageLayer* s = open(r);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(text(kS + "soul"), STRING.text("soul") + "：0");
    tapPath(kS + "get_btn");
    ASSERT_NE(node("DropHintLayer"), nullptr);
    // The records come in a fixed order: act, silver, soul. The silver is shortened in the same
    // way as on the treasury screen.
    EXPECT_EQ(label("DropHintLayer/value_1"), "x20");
    EXPECT_EQ(label("DropHintLayer/value_2"), "x" + CommonTool::NumToTenThousand(25000));
    EXPECT_EQ(label("DropHintLayer/value_3"), "x0");
    // Each list must hold exactly one value, so a second firing would fail here as well as a wrong
    // total.
    EXPECT_EQ(fired["updataPower"], std::vector<json>{140});
    EXPECT_EQ(fired["updataSilver"], std::vector<json>{1325000});
    EXPECT_TRUE(Global::baseMgr->isRegistered("drop_hint_function"));
    EXPECT_FALSE(lit(kS + "get_btn"));
    EXPECT_EQ(jsonGet(jsonGet(s->data(), "salary"), "soul"), json(0)) << "the missing amount is written as 0";
}

TEST_F(Storage, ARefusedSalaryLeavesTheButtonAsItWas) {
    struct Case {
        Outcome how;
        int status;
        const char* hint;
    };
    // Statuses without a text of their own, here -2 and 9, share "undefined_error". For an
    // unreadable reply and a lost connection no hint is compared, only that nothing changed.
    const Case cases[] = {{Refused, 2, "today_had_receive"}, {Refused, 3, "lv50_open"}, {Refused, -2, "undefined_error"},
                          {Refused, -4, "get_house_fail"},   {Refused, -5, "update_player_info_fail"},
                          {Refused, 9, "undefined_error"},   {Unreadable, 0, nullptr}, {Lost, 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // A new screen for each case, so the button's state can't come from the case before.
        open();
        answer("country", "get_salary", c.how, c.status);
        tapPath(kS + "get_btn");
        if (c.hint) EXPECT_EQ(lastHint(), STRING.text(c.hint));
        EXPECT_TRUE(lit(kS + "get_btn"));
        EXPECT_EQ(node("DropHintLayer"), nullptr);
        EXPECT_TRUE(fired["updataSilver"].empty());
        // Takes the fault off again before the next case sets its own.
        server->setFault("country", "get_salary", {});
    }
}

// One donation changes several parts of the screen: the donated kind's price, the player's
// contribution, the bar's text and the ranking. The salary texts must come through untouched.
TEST_F(Storage, EachDonationKeepsTheOtherPriceAndRedrawsTheStandingAndRanking) {
    struct Case {
        const char* button;
        int type;
        const char* silverShown;
        const char* goldShown;
    };
    // Both screens open at 10000 silver and 50 gold. Type 1 moves only the silver price, to 12000;
    // type 2 moves only the gold price, to 60.
    const Case cases[] = {{"silver_btn", 1, "12000", "50"}, {"diamond_btn", 2, "10000", "60"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        CountryStorageLayer* s = open();
        ASSERT_NE(s, nullptr);
        // Each type has its own recorded reply, so it must be set before the tap that sends the
        // request.
        reply("country", "donate", json::parse(fixtures::read(std::string("world/country/donate/type=") + std::to_string(c.type) + ".json")));
        tapPath(kS + c.button);
        EXPECT_EQ(lastField("country", "donate", "type"), std::to_string(c.type));
        EXPECT_EQ(text(kS + "silver_donation"), c.silverShown);
        EXPECT_EQ(text(kS + "diamond_donation"), c.goldShown);
        // The contribution was 12800 and the bar's text 3600/8000 on opening; both rise by 100.
        EXPECT_EQ(text(kS + "contribute"), STRING.text("my_contribute") + "12900");
        EXPECT_EQ(text(kS + "percent"), "3700/8000");
        EXPECT_EQ(text(kS + "rank_row_1/contribute"), "90100");
        // Both totals fire once whichever kind was donated; only the number of firings is checked
        // here, not the values.
        EXPECT_EQ(fired["updataGold"].size(), 1u);
        EXPECT_EQ(fired["updataSilver"].size(), 1u);
        EXPECT_EQ(lastHint(), STRING.text("donate_get"));
        EXPECT_EQ(text(kS + "act"), STRING.text("act") + "：20") << "the salary stays";
    }
}

TEST_F(Storage, ARefusedDonationChangesNothing) {
    struct Case {
        Outcome how;
        int status;
        const char* hint;
        bool buy;
    };
    // Missing silver and missing gold bring up the buy prompt, while the other refusals show a
    // hint. Status 0 is a refusal too and gets "undefined_error".
    const Case cases[] = {{Refused, 2, "country_full_lv", false}, {Refused, 3, "silver_not_enough", true},
                          {Refused, 4, "no_gold", true},          {Refused, -8, "plus_house_fail", false},
                          {Refused, 0, "undefined_error", false}, {Unreadable, 0, nullptr, false},
                          {Lost, 0, nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        CountryStorageLayer* s = open();
        ASSERT_NE(s, nullptr);
        // Kept as a separate copy, so that any write to the screen's data during the refusal shows
        // up as a difference.
        const json before = s->data();
        answer("country", "donate", c.how, c.status);
        tapPath(kS + "diamond_btn");
        if (c.buy)
            EXPECT_TRUE(buyPrompt()) << "the hint kit offers to buy";
        else if (c.hint)
            EXPECT_EQ(lastHint(), STRING.text(c.hint));
        EXPECT_EQ(s->data(), before);
        EXPECT_TRUE(fired["updataGold"].empty());
        server->setFault("country", "donate", {});
    }
}

// Covers cell reuse and the name taps together: after scrolling, a reused row must show its new
// record and also send that record's uid.
TEST_F(Storage, FiftyRankingRowsBuildOnlyThoseInViewAndNamesOpenTheCardUnlessADialogIsUp) {
    json r = world();
    r["list"] = ranking(50);
    CountryStorageLayer* s = open(r);
    ASSERT_NE(s, nullptr);
    auto* table = tableAt(kS + "rank_list");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->numberOfCells(), 50u);
    // Fifty records but at most six live cells, so the cost of the list depends on the view and
    // not on its length.
    EXPECT_LE(table->usedCells().size(), 6u);
    EXPECT_EQ(text(kS + "rank_row_1/nickname"), "member1");
    // 1200 points are thirty rows of 40, which brings row 31 to the top and takes row 1 out of
    // view.
    scrollTo(*table, 40 * 30);
    harness->step(1.0f / 60);
    EXPECT_LE(table->usedCells().size(), 6u);
    EXPECT_EQ(node(kS + "rank_row_1"), nullptr);
    ASSERT_NE(node(kS + "rank_row_31"), nullptr);
    EXPECT_EQ(text(kS + "rank_row_31/nickname"), "member31") << "a recycled row takes its new record";
    tapPath(kS + "rank_row_32/nickname");
    EXPECT_EQ(lastField("information", "index", "uid"), "70032");
    // Set by hand, so the check rests on the flag alone and not on whether the card really opened.
    s->Dialog = true;
    // The tap on row 32 already sent one such request; without clearing it the count below could
    // not be 0.
    server->clearRequests();
    tapPath(kS + "rank_row_33/nickname");
    EXPECT_EQ(sent("information", "index"), 0u) << "names are inert while the card is up";
}

TEST_F(Storage, AnEmptyRankingShowsNoRows) {
    json r = world();
    r["list"] = json::array();
    open(r);
    EXPECT_EQ(node(kS + "rank_row_1"), nullptr);
}

}  // namespace
