// The trade log over the hub: rows for the entries a page holds, the two page ends, a refused
// page; and the rules picture.
#include "oversea/OverSeaFixture.h"

#include "ui/oversea/OverSeaRules.h"

namespace {

using namespace overseaTest;

// The log is opened from the hub on a planted first page, then paged with its arrows while each
// next reply is planted just before the tap. What a page shows is read as its number and as a
// pattern of its five rows, so a change of either is caught. Only requests made after the log has
// opened are counted.
const std::string kLog = "OverTradeLogLayer";

class Log : public OverSeaFixture {
protected:
    // The first page is planted between open(), which clears the replies, and the tap that asks
    // for it.
    void openLog(const json& first) {
        open();
        answer("oversea", "trade_log", first.dump());
        tapPath(kSea + "/trade_record");
        server->clearRequests();
    }
    // The first n entries of the sample log; n must not exceed the entries it holds.
    static json entries(int n) {
        json all = world("oversea/trade_log.json");
        auto& l = all["list"];
        l.erase(l.begin() + n, l.end());
        return all;
    }
    // One digit per row, 1 only where both text and icon show: three entries give 11100.
    std::string rows() const {
        std::string out;
        for (int i = 1; i <= 5; ++i)
            out += shown(kLog + "/text" + std::to_string(i)) && shown(kLog + "/img" + std::to_string(i)) ? '1' : '0';
        return out;
    }
};

TEST_F(Log, APageOfThreeShowsThreeRows) {
    openLog(entries(3));
    EXPECT_EQ(rows(), "11100");
    EXPECT_EQ(text(kLog + "/page"), "1");
    const json list = entries(3)["list"];
    for (int i = 1; i <= 3; ++i) {
        // The expected wording comes from the same rule function the rules tests check; rows count
        // from 1, the list from 0.
        const oversea::LogLine line = oversea::logLine(list[static_cast<size_t>(i - 1)], 60001);
        EXPECT_EQ(text(kLog + "/text" + std::to_string(i)), line.text) << i;
        EXPECT_TRUE(showsFrame(kLog + "/img" + std::to_string(i), line.icon)) << i;
    }
    // The third entry is a robbery of a two-seat ship: both seats named, the prize in ten-thousands.
    EXPECT_NE(text(kLog + "/text3").find("曹孟德"), std::string::npos);
    EXPECT_NE(text(kLog + "/text3").find("1" + STRING.text("ten_thousand")), std::string::npos);
}

TEST_F(Log, ThePageEnds) {
    openLog(entries(5));
    tapPath(kLog + "/left");
    EXPECT_TRUE(server->requestsFor("oversea", "trade_log").empty());

    answer("oversea", "trade_log", world("oversea/trade_log/p=2.json").dump());
    tapPath(kLog + "/right");
    EXPECT_EQ(lastField("oversea", "trade_log", "p"), "2");
    EXPECT_EQ(text(kLog + "/page"), "2");
    EXPECT_EQ(rows(), "11000");

    // Past the last page: asked, and nothing changes, with no hint.
    answer("oversea", "trade_log", R"({"status":1,"list":[]})");
    tapPath(kLog + "/right");
    EXPECT_EQ(lastField("oversea", "trade_log", "p"), "3");
    // Page 3 was asked for but came back empty, so the number stays at 2.
    EXPECT_EQ(text(kLog + "/page"), "2");
    EXPECT_EQ(rows(), "11000");
    EXPECT_TRUE(hintTexts().empty());

    answer("oversea", "trade_log", entries(5).dump());
    tapPath(kLog + "/left");
    // Going left asks for 1, not 2, which shows that the empty page did not move the counter.
    EXPECT_EQ(lastField("oversea", "trade_log", "p"), "1");
    EXPECT_EQ(text(kLog + "/page"), "1");
    EXPECT_EQ(rows(), "11111");
}

TEST_F(Log, ARefusedPageKeepsThePageShown) {
    // A refusal, a list that is no array, and a reply that is no JSON.
    for (const char* reply : {R"({"status":0,"list":[]})", R"({"status":1,"list":"none"})", "<html>"}) {
        SCOPED_TRACE(reply);
        openLog(entries(4));
        answer("oversea", "trade_log", reply);
        tapPath(kLog + "/right");
        EXPECT_EQ(text(kLog + "/page"), "1");
        EXPECT_EQ(rows(), "11110");
        // The hint is checked only for the two replies that parse.
        if (std::string(reply) != "<html>") {
            EXPECT_TRUE(hinted("undefined_error"));
        }
    }
}

TEST_F(Log, TheLogShowsAtOnceAndClosesAtOnce) {
    openLog(entries(1));
    // Opacity is read without running any time after opening, so a fade-in would fail here.
    EXPECT_EQ(node(kLog)->getOpacity(), 255);
    tapPath(kLog + "/close");
    EXPECT_EQ(node(kLog), nullptr);
    EXPECT_NE(sea(), nullptr);
}

}  // namespace
