// The veteran signs in on the sample world and climbs the tower from the activity hub: the scene
// map, a scene's floors, a sweep, the daily reward, buying attempts, and a fight back through the
// tower result screen: the client program and the stand-in server program, as scripts/run starts them.
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace {

using sampleworld::lineOf;
using sampleworld::readAll;
namespace fs = std::filesystem;

// A single scripted run covers the whole climb, because each step relies on what the one before it
// left on screen. The dumps written along the way are checked only once the program has ended.
TEST(SampleWorld, TheHubLeadsUpTheTower) {
    // Process id and test file name go into the directory name, so that runs going on at the same
    // time don't overwrite each other's dumps.
    const fs::path dir = fs::temp_directory_path() / ("tower_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    std::ostringstream steps;
    steps << "type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n"
          << "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
          << "tap huodong\nwait DailyActivityLayer\nwait 1\ntap DailyActivityLayer/btn_right\nwait 1\n"
          << "tap DailyActivityLayer/btn_right\nwait 1\ntap DailyActivityLayer/tile_42\nwait tower_scene\nwait 1\n"
          << "dump " << (dir / "map.txt").string() << "\n"
          << "tap tower_scene/starway_1\nwait tower_mission\nwait 1\n"
          << "dump " << (dir / "floors.txt").string() << "\n"
          << "tap tower_mission/mop_btn\nwait TowerMopLayer\nwait 1\ntap TowerMopLayer/btn\nwait 1\n"
          << "dump " << (dir / "mop.txt").string() << "\n"
          << "tap TowerMopLayer/close\nwait 1\ntap tower_mission/reward_btn\nwait TowerRewardLayer\nwait 1\n"
          << "dump " << (dir / "reward.txt").string() << "\n"
          << "tap TowerRewardLayer/get_btn\nwait 1\ntap tower_mission/buy_btn\nwait ConfirmDialog\nwait 1\n"
          << "dump " << (dir / "buy.txt").string() << "\n"
          << "tap ConfirmDialog/close_btn\nwait 1\ntap tower_mission/atk_btn\nwait TowerFinishLayer\nwait 3\n"
          << "tap TowerFinishLayer/confirm_btn\nwait tower_mission\nwait 2\n"
          << "dump " << (dir / "after.txt").string() << "\n";
    // When this fails, the assertion returns before the cleanup at the end, so the directory and
    // its dumps stay on disk for inspection.
    const int rc = sampleworld::run(dir, steps.str(), 90);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    // A zero exit code is not taken as enough: the output must also be free of any "script:" line.
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    // An empty line from the dump counts as the node being absent, so this asks only that the flag
    // of scene 1 was there.
    EXPECT_NE(lineOf(readAll(dir / "map.txt"), "done_flag_1"), std::string());
    const std::string floors = readAll(dir / "floors.txt");
    EXPECT_NE(lineOf(floors, "name_lable").find("2004"), std::string::npos) << lineOf(floors, "name_lable");
    EXPECT_NE(lineOf(floors, "floor_row_1"), std::string());
    EXPECT_NE(lineOf(readAll(dir / "mop.txt"), "mop_entry_1"), std::string());
    EXPECT_NE(lineOf(readAll(dir / "reward.txt"), "base_reward").find("x100"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "buy.txt"), "cost_gold").find("20"), std::string::npos);
    const std::string after = readAll(dir / "after.txt");
    // The floor list showed 2004 before the fight. Seeing 2005 here means that the win was carried
    // back through the result screen and moved the selection on by one floor.
    EXPECT_NE(lineOf(after, "name_lable").find("2005"), std::string::npos) << lineOf(after, "name_lable");
    // Reached even when an expectation above has failed, since those don't end the test. That is
    // why the failure messages print the text they looked at.
    fs::remove_all(dir);
}

}  // namespace
