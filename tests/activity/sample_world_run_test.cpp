// The veteran signs in on the sample world, opens the activity hub from the HUD, signs for
// today, turns to the daily tasks' tile, and opens the quests from the HUD's quest ticker: the
// client program and the stand-in server program, as scripts/run starts them.
#include <filesystem>
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace fs = std::filesystem;
using sampleworld::lineOf;
using sampleworld::readAll;

namespace {

TEST(SampleWorld, TheHubLeadsToTheSignInTheTasksAndTheQuests) {
    const fs::path dir = fs::temp_directory_path() / ("activity_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    const std::string steps = std::string("type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n")
        + "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
        + "tap huodong\nwait DailyActivityLayer\nwait 1\n"
        + "dump " + (dir / "hub.txt").string() + "\n"
        + "tap DailyActivityLayer/tile_32\nwait DailyRewardLayer\nwait 1\ntap DailyRewardLayer/day_row_4/sign_btn\nwait 1\n"
        + "dump " + (dir / "signed.txt").string() + "\n"
        + "tap DailyRewardLayer/btn_close\nwait 1\ntap DailyActivityLayer/btn_right\nwait 1\ntap DailyActivityLayer/btn_right\n"
        + "wait 1\ntap DailyActivityLayer/tile_39\nwait DailyMissionLayer\nwait 1\n"
        + "dump " + (dir / "tasks.txt").string() + "\n"
        + "tap DailyMissionLayer/Button_34\nwait 1\ntap DailyActivityLayer/btn_close\nwait 1\n"
        + "tap ZX\nwait MainMissionLayer\nwait 1\n"
        + "dump " + (dir / "quests.txt").string() + "\n";
    const int rc = sampleworld::run(dir, steps, 40);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");
    EXPECT_NE(lineOf(readAll(dir / "hub.txt"), "hub_bubble"), std::string()) << "today's sign-in is open";
    EXPECT_EQ(lineOf(readAll(dir / "signed.txt"), "hub_bubble"), std::string()) << "gone at the sign-in";
    EXPECT_NE(lineOf(readAll(dir / "signed.txt"), "sign_btn").find(" disabled"), std::string::npos)
        << lineOf(readAll(dir / "signed.txt"), "sign_btn");
    EXPECT_NE(lineOf(readAll(dir / "tasks.txt"), "accive_2"), std::string());
    EXPECT_NE(lineOf(readAll(dir / "quests.txt"), "quest_row_2"), std::string());
    fs::remove_all(dir);
}

}  // namespace
