// The veteran signs in on the sample world, opens overseas trade from the activity hub, buys
// goods, takes a seat in the ship teams, looks at a ship at sea and robs it, and reads the log
// and the rules: the client program and the stand-in server program, as scripts/run starts them.
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace {

using sampleworld::lineOf;
using sampleworld::readAll;
namespace fs = std::filesystem;

// One script drives the client through every trade screen and writes dumps along the way; the
// checks start only after the program has ended and work on those files. The steps depend on each
// other, since what the player does on one screen decides which buttons the hub offers next. A
// step that fails to open its screen therefore also upsets those after it.
TEST(OverseasRun, TheHubLeadsIntoEveryTradeScreen) {
    // The process id and the test's name keep runs side by side out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("oversea_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    auto dump = [&dir](const char* name) { return "dump " + (dir / name).string() + "\n"; };
    std::ostringstream steps;
    // The first dump is taken before the silver dialog is confirmed, so that it can be found
    // there. Buying comes before zudui_btn, as the team button is lit only once the state has left
    // 0. The hub pages down and back up before the ship is tapped, so ship_1 is the one of page 1.
    steps << "type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n"
          << "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
          << "tap huodong\nwait DailyActivityLayer\nwait 1\n"
          << "tap DailyActivityLayer/btn_right\nwait 1\ntap DailyActivityLayer/btn_right\nwait 1\n"
          << "tap DailyActivityLayer/btn_right\nwait 1\ntap DailyActivityLayer/tile_43\nwait OverSeaLayer\nwait 1\n"
          << dump("sea.txt")
          << "tap trade_get_confirm/confirm_bg/menu/right_btn\nwait 1\n"
          << "tap OverSeaLayer/page_down\nwait 1\n" << dump("page2.txt")
          << "tap OverSeaLayer/page_up\nwait 1\n"
          << "tap OverSeaLayer/buy_btn\nwait OverTradeBuyLayer\nwait 1\n" << dump("shop.txt")
          << "tap OverTradeBuyLayer/btn_2\nwait oversea_buy_confirm\nwait 1\n"
          << "tap oversea_buy_confirm/confirm_bg/menu/right_btn\nwait 2\n"
          << "tap OverSeaLayer/zudui_btn\nwait OverTradeTeamLayer\nwait 1\n" << dump("team.txt")
          << "tap OverTradeTeamLayer/btn_4\nwait 1\n"
          << "tap OverTradeTeamLayer/right_btn\nwait 1\n" << dump("team2.txt")
          << "tap OverTradeTeamLayer/close\nwait 1\n"
          << "tap OverSeaLayer/ship_layer/ship_1/seat_1\nwait OverTradeShipInfo\nwait 1\n" << dump("ship.txt")
          << "tap OverTradeShipInfo/rob_btn\nwait 2\n" << dump("robbed.txt")
          << "tap OverSeaLayer/trade_record\nwait OverTradeLogLayer\nwait 1\n" << dump("log.txt")
          << "tap OverTradeLogLayer/right\nwait 1\n" << dump("log2.txt")
          << "tap OverTradeLogLayer/close\nwait 1\n"
          << "tap OverSeaLayer/wanfa_btn\nwait OverTradeRuleLayer\nwait 1\n" << dump("rules.txt");
    const int rc = sampleworld::run(dir, steps.str(), 60);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    // A script message in the output counts as a failure even when the exit code is 0.
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    const std::string sea = readAll(dir / "sea.txt");
    EXPECT_NE(lineOf(sea, "ship_8"), "") << sea;
    EXPECT_NE(sea.find("赵子--孙仲"), std::string::npos);
    EXPECT_NE(lineOf(sea, "trade_get_confirm"), "");
    EXPECT_NE(readAll(dir / "page2.txt").find("马孟起"), std::string::npos);
    EXPECT_NE(readAll(dir / "shop.txt").find("VIP5"), std::string::npos);
    const std::string team = readAll(dir / "team.txt");
    EXPECT_NE(team.find("关云长"), std::string::npos);
    EXPECT_NE(readAll(dir / "team2.txt").find("黄月英"), std::string::npos);
    EXPECT_NE(readAll(dir / "ship.txt").find("Lv.88 赵子龙"), std::string::npos);
    // An empty line means the name is not in the dump: the details have closed after the robbery.
    EXPECT_EQ(lineOf(readAll(dir / "robbed.txt"), "OverTradeShipInfo"), "");
    EXPECT_NE(readAll(dir / "log.txt").find("白虎老将"), std::string::npos);
    EXPECT_NE(readAll(dir / "log2.txt").find("甘兴霸"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "rules.txt"), "rule_text"), "");
    // This is reached unless the exit code check fails, which returns early and leaves the output
    // and the dumps in place.
    fs::remove_all(dir);
}

}  // namespace
