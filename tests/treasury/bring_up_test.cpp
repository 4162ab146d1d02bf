// Putting a remonstrance forward, opened by the remonstrances' third tab: the templates, a put
// replacing its own row, a renewal replacing all, an empty offer and the refusals.
#include "TreasuryFixture.h"

#include "ui/country/BringUpExpostulationLayer.h"
#include "ui/country/ExpostulationLayer.h"

namespace {

using namespace treasuryTest;

// Path prefix of the nodes inside the layer that the third tab opens.
const std::string kP = "BringUpExpostulationLayer/";

class BringUp : public TreasuryFixture {
protected:
    // Goes the player's way: the remonstrances first, then a tap on their third tab. The offer's
    // reply has to be set after openOn, which clears the replies on its way out. The 0.4 seconds
    // give the layer time to open, and clearing the requests leaves just those of the test.
    BringUpExpostulationLayer* open(const json& offer = nullptr) {
        openOn("expostulation", "expostulation", "index");
        reply("expostulation", "list", offer.is_null() ? worldReply("expostulation", "list") : offer);
        tapPath("ExpostulationLayer/list3_btn");
        harness->run(0.4f);
        server->clearRequests();
        return dynamic_cast<BringUpExpostulationLayer*>(node("BringUpExpostulationLayer"));
    }
    // Reads the ids from the layer's data, not from the drawn rows, so the order of the offer is
    // checked even where a row is not built.
    std::vector<long long> ids(const BringUpExpostulationLayer& b) const {
        std::vector<long long> out;
        for (const json& e : jsonList(jsonGet(b.data(), "list"))) out.push_back(jsonInt(e, "id"));
        return out;
    }
    std::string row(int i) const { return kP + "proposal_row_" + std::to_string(i) + "/"; }
};

// The layer lies over the remonstrances without closing them, so both must be found at once.
TEST_F(BringUp, TheThirdTabOpensItAboveTheRemonstrancesWithItsTemplates) {
    BringUpExpostulationLayer* b = open();
    ASSERT_NE(b, nullptr);
    EXPECT_NE(node("ExpostulationLayer"), nullptr) << "the screen below stays";
    EXPECT_EQ(b->getLocalZOrder(), 10);
    EXPECT_EQ(ids(*b), (std::vector<long long>{901, 902, 903}));
    EXPECT_EQ(title(row(1) + "row_btn"), STRING.text("expostulation"));
    EXPECT_NE(node(row(3)), nullptr);
    auto* table = tableAt(kP + "offer_list");
    ASSERT_NE(table, nullptr);
    EXPECT_FLOAT_EQ(table->getContentSize().width, 720);
    EXPECT_FLOAT_EQ(table->getContentSize().height, 450);
}

// The new template 904 takes the slot of 902, and its neighbours keep theirs. The gold fired is
// the total after paying, not the price.
TEST_F(BringUp, PuttingTheSecondOfThreeReplacesItAlone) {
    BringUpExpostulationLayer* b = open();
    ASSERT_NE(b, nullptr);
    tapPath(row(2) + "row_btn");
    EXPECT_EQ(lastField("expostulation", "put", "id"), "902");
    EXPECT_EQ(fired["updataGold"], std::vector<json>{4950});
    EXPECT_EQ(ids(*b), (std::vector<long long>{901, 904, 903}));
    // A put reply with no template leaves the row.
    reply("expostulation", "put", json{{"status", 1}, {"all_gold", 4900}, {"list", json::array()}});
    // The put is accepted but brings no replacement, so row 1 must keep 901 rather than turn empty
    // or vanish.
    tapPath(row(1) + "row_btn");
    EXPECT_EQ(ids(*b), (std::vector<long long>{901, 904, 903}));
}

TEST_F(BringUp, ARenewalReplacesEveryRow) {
    BringUpExpostulationLayer* b = open();
    ASSERT_NE(b, nullptr);
    json renewed = json::parse(fixtures::read("world/expostulation/refresh.json"));
    // One entry is dropped so the offer shrinks from three rows to two; a row 3 left over from the
    // old offer would then be caught.
    renewed["list"].erase(renewed["list"].begin());
    reply("expostulation", "refresh", renewed);
    tapPath(kP + "refresh_btn");
    EXPECT_EQ(ids(*b), (std::vector<long long>{906, 907}));
    EXPECT_EQ(fired["updataGold"], std::vector<json>{4930});
    EXPECT_EQ(node(row(3)), nullptr);
}

// An empty offer keeps its table and shows no nodata picture, unlike the empty list of the
// remonstrances below it.
TEST_F(BringUp, AnEmptyOfferShowsAnEmptyTable) {
    BringUpExpostulationLayer* b = open(json{{"status", 1}, {"list", json::array()}});
    ASSERT_NE(b, nullptr);
    EXPECT_NE(tableAt(kP + "offer_list"), nullptr);
    EXPECT_EQ(node(row(1)), nullptr);
    EXPECT_EQ(node(kP + "nodata"), nullptr);
}

// A lack of gold has its own status in each request, -4 for put and -2 for refresh, and leads to
// the offer to buy instead of a plain hint. A null hint means the case checks no text, just that
// the offer and the gold stay as they were.
TEST_F(BringUp, RefusalsLeaveTheOffer) {
    struct Case {
        const char* m;
        const char* tap;
        Outcome how;
        int status;
        const char* hint;
        bool buy;
    };
    const Case cases[] = {{"put", "proposal_row_1/row_btn", Refused, -4, "no_gold", true},
                          {"put", "proposal_row_1/row_btn", Refused, -7, "lv_to_low_to_expostulation", false},
                          {"put", "proposal_row_1/row_btn", Unreadable, 0, nullptr, false},
                          {"refresh", "refresh_btn", Refused, -2, "no_gold", true},
                          {"refresh", "refresh_btn", Refused, -1, "undefined_error", false},
                          {"refresh", "refresh_btn", Lost, 0, nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.m) + std::to_string(c.status));
        BringUpExpostulationLayer* b = open();
        ASSERT_NE(b, nullptr);
        answer("expostulation", c.m, c.how, c.status);
        tapPath(kP + c.tap);
        if (c.buy)
            EXPECT_TRUE(buyPrompt()) << "the hint kit offers to buy";
        else if (c.hint)
            EXPECT_EQ(lastHint(), STRING.text(c.hint));
        EXPECT_EQ(ids(*b), (std::vector<long long>{901, 902, 903}));
        EXPECT_TRUE(fired["updataGold"].empty());
        // Lifts the fault that a lost reply leaves behind, so each case starts from a working
        // request.
        server->setFault("expostulation", c.m, {});
    }
}

// The layer is built from an accepted list reply, not on the tap itself, so a refusal leaves the
// player on the remonstrances with a hint.
TEST_F(BringUp, ARefusedOfferOpensNothing) {
    openOn("expostulation", "expostulation", "index");
    answer("expostulation", "list", Refused, -2);
    tapPath("ExpostulationLayer/list3_btn");
    EXPECT_EQ(lastHint(), STRING.text("get_expostulation_list_fail"));
    EXPECT_EQ(node("BringUpExpostulationLayer"), nullptr);
}

}  // namespace
