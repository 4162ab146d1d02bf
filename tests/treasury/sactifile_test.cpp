// The worship: the offerings by status and VIP level, a worship with its totals, its dimming and
// its log row, the log of four lines, and the refusals.
#include "TreasuryFixture.h"

#include "ui/country/CountrySactifileLayer.h"

namespace {

using namespace treasuryTest;

const std::string kW = "CountrySactifileLayer/";

// Helpers for the worship screen. The tests start from the sample world's reply, change the fields
// they need and look at the nodes under the prefix above.
class Sactifile : public TreasuryFixture {
protected:
    // The cast gives nullptr when the node is absent or of another type, so tests that use the
    // pointer assert it first. VIP 15 is a telling default: it opens the second offering but not
    // the third.
    CountrySactifileLayer* open(const json& given = nullptr, double vip = 15) {
        openOn("sactifile", "countrysacrifice", "index", given, vip);
        return dynamic_cast<CountrySactifileLayer*>(node("CountrySactifileLayer"));
    }
    // Parsed anew on each call, so what one case changes in its reply can't reach the next.
    static json world() { return json::parse(fixtures::read("world/countrysacrifice/index.json")); }
    std::string button(int i) const { return kW + "btn" + std::to_string(i); }
    std::string logLine(int i) const {
        std::string out;
        engine::Node* line = node(kW + "log_" + std::to_string(i) + "/line");
        if (!line) return "<none>";
        for (const auto& c : line->getChildren())
            if (auto* t = dynamic_cast<engine::ui::Text*>(c.get())) out += t->getString();
        return out;
    }
};

TEST_F(Sactifile, OfferingsAreLitOnStatusOneDimmedOnTwoAndGatedByVip) {
    struct Case {
        int status;
        double vip;
        std::string lit;  // buttons 1 to 3
    };
    // With status 1 the VIP level decides: level 2 lights only button 1, 15 adds button 2, and 16
    // adds button 3. With status 2 all three are dim, even at level 16.
    const Case cases[] = {{1, 15, "110"}, {1, 2, "100"}, {1, 16, "111"}, {2, 16, "000"}, {2, 2, "000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " vip " + std::to_string(c.vip));
        json r = world();
        r["status"] = c.status;
        open(r, c.vip);
        std::string got;
        // One digit per button, in button order, so a failed comparison shows which button is
        // wrong.
        for (int i = 1; i <= 3; ++i) got += lit(button(i)) ? "1" : "0";
        EXPECT_EQ(got, c.lit);
    }
    // The gate hides the price and its picture and names the level.
    json r = world();
    // Level 2 is just under the 3 that the second button's title must name.
    open(r, 2);
    EXPECT_FALSE(shown(kW + "sp2"));
    EXPECT_FALSE(shown(kW + "silver2"));
    EXPECT_EQ(title(button(2)), StringTable::fill(STRING.text("vip_open"), {"3"}));
    EXPECT_TRUE(shown(kW + "sp1"));
    EXPECT_EQ(text(kW + "silver1"), "x20000");
    EXPECT_EQ(text(kW + "contribute3"), "x400");
    // The picture's frame is checked although sp2 is hidden here: the gate hides the node but its
    // frame is still set.
    EXPECT_TRUE(showsFrame(kW + "sp2", "diamond.png"));
    EXPECT_TRUE(showsFrame(kW + "sp1", "silver.png"));
    EXPECT_EQ(text(kW + "last"), "1");
}

TEST_F(Sactifile, TheLogShowsItsFirstFourRows) {
    open();
    EXPECT_EQ(logLine(1), "关云长" + STRING.text("pass") + "，" + STRING.text("gain") + "50" + STRING.text("country_contribute"));
    // The fourth row must exist and a fifth must not, which pins the limit from both sides.
    EXPECT_NE(node(kW + "log_4"), nullptr);
    EXPECT_EQ(node(kW + "log_5"), nullptr);
    EXPECT_TRUE(showsFrame(kW + "log_2/line/offering", "countryworshippo_type2.png"));
}

TEST_F(Sactifile, AWorshipDimsEverythingAndReplacesTheFirstLogRow) {
    struct Case {
        int rows;
        size_t lines;
    };
    // A worship on an empty log gives one row. On 4 rows the count stays 4, since the first row is
    // replaced and nothing is pushed down. With 5 rows still only 4 are shown.
    const Case cases[] = {{0, 1}, {4, 4}, {5, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        json r = world();
        json log = json::array();
        // The sample list needs at least five rows: indexing a non-const json array past its end
        // pads it with nulls instead of failing.
        for (int i = 0; i < c.rows; ++i) log.push_back(r["log_list"][size_t(i)]);
        r["log_list"] = log;
        CountrySactifileLayer* w = open(r);
        ASSERT_NE(w, nullptr);
        tapPath(button(1));
        EXPECT_EQ(lastField("countrysacrifice", "action", "id"), "1");
        // Comparing the whole list checks two things at once: the event fired exactly once, and it
        // carried this total.
        EXPECT_EQ(fired["updataGold"], std::vector<json>{5000});
        EXPECT_EQ(fired["updataSilver"], std::vector<json>{1280000});
        EXPECT_EQ(text(kW + "last"), "0");
        for (int i = 1; i <= 3; ++i) EXPECT_FALSE(lit(button(i)));
        EXPECT_EQ(lastHint(), STRING.text("jisi_success"));
        EXPECT_EQ(logLine(1), "白虎老将" + STRING.text("pass") + "，" + STRING.text("gain") + "50" + STRING.text("country_contribute"));
        size_t lines = 0;
        // Counts up to 5, one past the limit, so that an extra row would show in the count.
        for (int i = 1; i <= 5; ++i) lines += node(kW + "log_" + std::to_string(i)) != nullptr;
        EXPECT_EQ(lines, c.lines);
        // Nine bytes are the three characters of the name, at three bytes each in UTF-8.
        if (c.rows >= 4) EXPECT_EQ(logLine(2).substr(0, 9), "张翼德") << "rows 2 to 4 stay";
    }
}

TEST_F(Sactifile, ARefusedWorshipChangesNothing) {
    struct Case {
        Outcome how;
        int status;
        const char* hint;
        bool buy;
    };
    // The buy cases expect a prompt in place of a hint. The last two cases have no hint to
    // compare, so only the unchanged state is checked for them.
    const Case cases[] = {{Refused, -1, "have_not_enter_the_country", false}, {Refused, -2, "had_worship_today", false},
                          {Refused, -4, "silver_not_enough", true},           {Refused, -5, "no_gold", true},
                          {Refused, -7, "worship_times_full", false},         {Refused, 3, "undefined_error", false},
                          {Unreadable, 0, nullptr, false},                    {Lost, 0, nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        CountrySactifileLayer* w = open();
        ASSERT_NE(w, nullptr);
        // A copy taken before the tap; the comparison below would prove nothing if both sides were
        // the same object.
        const json before = w->data();
        answer("countrysacrifice", "action", c.how, c.status);
        tapPath(button(1));
        if (c.buy)
            EXPECT_TRUE(buyPrompt()) << "the hint kit offers to buy";
        else if (c.hint)
            EXPECT_EQ(lastHint(), STRING.text(c.hint));
        EXPECT_EQ(w->data(), before);
        EXPECT_TRUE(lit(button(1)));
        EXPECT_TRUE(fired["updataGold"].empty());
        // Resets the fault on this request so that the next case starts without it.
        server->setFault("countrysacrifice", "action", {});
    }
}

// The rule without a screen: an empty log gains the row, a value that isn't an array is treated as
// empty, and [1, 2] becomes [row, 2], its length unchanged.
TEST(SactifileRules, ALogTakesTheWorshipInItsFirstRow) {
    const json row = {{"nickname", "me"}};
    EXPECT_EQ(sactifileRules::logAfter(json::array(), row), json::array({row}));
    EXPECT_EQ(sactifileRules::logAfter(json{{"a", 1}}, row), json::array({row})) << "an odd log is no log";
    EXPECT_EQ(sactifileRules::logAfter(json::array({1, 2}), row), json::array({row, 2}));
}

}  // namespace
