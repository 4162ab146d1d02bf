// The veteran signs in on the sample world and reaches each screen the way a player does: the
// levy from the HUD's levy line (with its rules page), the ranking from its icon and the levy
// from there, the trade and the treasure map from the activity hub: the client program and the
// stand-in server program, as scripts/run starts them.
#include <filesystem>
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace fs = std::filesystem;
using sampleworld::lineOf;
using sampleworld::readAll;

namespace {

TEST(SampleWorld, TheHudAndTheHubLeadToTheLevyTheRankingTheTradeAndTheMap) {
    const fs::path dir = fs::temp_directory_path() / ("levy_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    const auto dump = [&dir](const char* name) { return "dump " + (dir / name).string() + "\n"; };
    const std::string steps =
        std::string("type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n") +
        "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n" +
        "tap ZS\nwait ZhengShouLayer\nwait 1\n" + dump("levy.txt") +
        "tap ZhengShouLayer/zhengshou\nwait 1\n" + dump("levied.txt") +
        "tap ZhengShouLayer/wanfajieshao\nwait ZhenShouWanFaLayer\nwait 1\n" + dump("rules.txt") +
        "tap ZhenShouWanFaLayer/rules_close\nwait 1\ntap ZhengShouLayer/close\nwait 1\n" +
        "tap activity_exercise\nwait LevyListLayer\nwait 1\n" + dump("ranking.txt") +
        "tap LevyListLayer/levy_btn\nwait ZhengShouLayer\nwait 1\ntap ZhengShouLayer/qiangzheng\nwait 1\n" +
        dump("ranked.txt") + "tap ZhengShouLayer/close\nwait 1\ntap LevyListLayer/close\nwait 1\n" +
        "tap huodong\nwait DailyActivityLayer\nwait 1\ntap DailyActivityLayer/btn_right\nwait 1\n" +
        "tap DailyActivityLayer/tile_35\nwait TreasureMapLayer\nwait 1\n" + dump("map.txt") +
        "tap TreasureMapLayer/create_btn\nwait 1\n" + dump("team.txt") +
        "tap TreasureMapLayer/close\nwait 1\ntap DailyActivityLayer/btn_right\nwait 1\ntap DailyActivityLayer/btn_right\nwait 1\n" +
        "tap DailyActivityLayer/tile_44\nwait TwelveStarLayer\nwait 1\n" + dump("trade.txt") +
        "tap TwelveStarLayer/astar_btn\nwait 1\n" + dump("traded.txt");
    const int rc = sampleworld::run(dir, steps, 60);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    EXPECT_NE(lineOf(readAll(dir / "levy.txt"), "times").find("3/50"), std::string::npos) << readAll(dir / "levy.txt");
    EXPECT_NE(lineOf(readAll(dir / "levied.txt"), "times").find("4/50"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "rules.txt"), "rules_text"), std::string());
    EXPECT_NE(lineOf(readAll(dir / "ranking.txt"), "levy_row_6"), std::string());
    EXPECT_NE(lineOf(readAll(dir / "ranked.txt"), "levy_times").find("49"), std::string::npos)
        << lineOf(readAll(dir / "ranked.txt"), "levy_times");
    EXPECT_NE(lineOf(readAll(dir / "map.txt"), "team_row_3"), std::string());
    EXPECT_NE(lineOf(readAll(dir / "team.txt"), "team_name").find("白虎老将"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "trade.txt"), "star_3_7"), std::string());
    EXPECT_NE(lineOf(readAll(dir / "traded.txt"), "last_times").find("4"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
