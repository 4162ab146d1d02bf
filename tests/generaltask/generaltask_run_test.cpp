// The veteran signs in on the sample world, opens the general task from the activity hub, drags a
// hero onto the target, opens the checkpoints, marks a wager and turns a page: the client program and
// the stand-in server program, as scripts/run starts them.
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace {

using sampleworld::lineOf;
using sampleworld::readAll;
namespace fs = std::filesystem;

TEST(SampleWorld, TheHubLeadsIntoTheGeneralTask) {
    const fs::path dir = fs::temp_directory_path() / ("generaltask_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    std::ostringstream steps;
    steps << "type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n"
          << "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
          << "tap huodong\nwait DailyActivityLayer\nwait 1\n"
          << "tap DailyActivityLayer/btn_right\nwait 1\ntap DailyActivityLayer/btn_right\nwait 1\n"
          << "tap DailyActivityLayer/btn_right\nwait 1\ntap DailyActivityLayer/tile_45\nwait GeneralTaskEnterLayer\nwait 1\n"
          << "drag GeneralTaskEnterLayer/hero_1 GeneralTaskEnterLayer/aim_sp\nwait 1\n"
          << "dump " << (dir / "entry.txt").string() << "\n"
          << "tap GeneralTaskEnterLayer/aim_sp\nwait GeneralTaskSelectDialog\nwait 1\n"
          << "dump " << (dir / "list.txt").string() << "\n"
          << "tap GeneralTaskSelectDialog/next_btn\nwait 1\n"
          << "tap GeneralTaskSelectDialog/buy_btn\nwait ConfirmDialog\nwait 1\n"
          << "dump " << (dir / "buy.txt").string() << "\n";
    const int rc = sampleworld::run(dir, steps.str(), 40);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");
    const std::string entry = readAll(dir / "entry.txt");
    EXPECT_NE(lineOf(entry, "heroName").find("张飞"), std::string::npos) << lineOf(entry, "heroName");
    const std::string list = readAll(dir / "list.txt");
    EXPECT_NE(lineOf(list, "cp_title_1").find("华容道"), std::string::npos) << lineOf(list, "cp_title_1");
    EXPECT_NE(lineOf(readAll(dir / "buy.txt"), "cost_gold").find("20"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
