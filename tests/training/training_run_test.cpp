// The veteran signs in on the sample world, opens the training hall from the home city's
// building, leaps the training hero and quick-trains it once: the client program and the
// stand-in server program, as scripts/run starts them.
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace {

using sampleworld::lineOf;
using sampleworld::readAll;
namespace fs = std::filesystem;

TEST(SampleWorld, TheHomeCitysBuildingOpensTheHallAndItsRequestsAreAnswered) {
    const fs::path dir = fs::temp_directory_path() / ("train_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    std::ostringstream steps;
    steps << "type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n"
          << "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
          << "tap building_2\nwait TrainingHallLayer\nwait 1\ntap TrainingHallLayer/leap_btn\nwait 2\n"
          << "dump " << (dir / "hall.txt").string() << "\n"
          << "tap TrainingHallLayer/quick_btn\nwait QuickTrainLayer\nwait 1\ntap QuickTrainLayer/btn\nwait 1\n"
          << "dump " << (dir / "quick.txt").string() << "\n";
    const int rc = sampleworld::run(dir, steps.str(), 25);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    const std::string hall = readAll(dir / "hall.txt");
    EXPECT_NE(lineOf(hall, "train_name").find("赵云"), std::string::npos) << lineOf(hall, "train_name");
    // The leap's reply: one free leap spent, the hero a level up.
    EXPECT_NE(lineOf(hall, "leap_count").find("\"2\""), std::string::npos) << lineOf(hall, "leap_count");
    EXPECT_NE(lineOf(hall, "train_level").find("\"31\""), std::string::npos) << lineOf(hall, "train_level");
    const std::string quick = readAll(dir / "quick.txt");
    EXPECT_NE(lineOf(quick, "mop_entry_1"), "") << quick.substr(0, 2000);
    fs::remove_all(dir);
}

}  // namespace
