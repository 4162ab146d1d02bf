// The veteran signs in on the sample world, opens the team dungeon from the activity hub's tile
// and joins a listed team: the client program and the stand-in server program, as scripts/run
// starts both.
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace {

using sampleworld::lineOf;
using sampleworld::readAll;
namespace fs = std::filesystem;

TEST(SampleWorld, TheActivityHubOpensTheTeamDungeonAndATeamIsJoined) {
    const fs::path dir = fs::temp_directory_path() / ("dungeon_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    std::ostringstream steps;
    steps << "type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n"
          << "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
          << "tap huodong\nwait DailyActivityLayer\nwait 1\ntap DailyActivityLayer/btn_right\nwait 1\n"
          << "tap DailyActivityLayer/tile_36\nwait DungeonLayer\nwait 1\n"
          << "dump " << (dir / "teams.txt").string() << "\n"
          << "tap team_row_1/join_btn\nwait 4\n"
          << "dump " << (dir / "team.txt").string() << "\n";
    const int rc = sampleworld::run(dir, steps.str(), 30);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    const std::string teams = readAll(dir / "teams.txt");
    EXPECT_NE(lineOf(teams, "leader_name").find("白虎小七"), std::string::npos) << lineOf(teams, "leader_name");
    EXPECT_NE(lineOf(teams, "stage_name").find("黄巾之乱"), std::string::npos) << lineOf(teams, "stage_name");
    // Joined, and still in the team after the polls that followed.
    const std::string team = readAll(dir / "team.txt");
    EXPECT_NE(lineOf(team, "name_2").find("白虎老将"), std::string::npos) << lineOf(team, "name_2");
    EXPECT_NE(lineOf(team, "name_1").find("白虎小七"), std::string::npos) << lineOf(team, "name_1");
    fs::remove_all(dir);
}

}  // namespace
