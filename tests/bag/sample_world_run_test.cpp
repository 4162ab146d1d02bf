// The veteran signs in on the sample world and opens the bag, strengthening and talents from the
// HUD; one strengthening attempt redraws the level: the client program and the stand-in server
// program, as scripts/run starts them.
#include <filesystem>
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace fs = std::filesystem;
using sampleworld::lineOf;
using sampleworld::readAll;

namespace {

TEST(SampleWorld, TheHudOpensTheBagStrengtheningAndTalents) {
    const fs::path dir = fs::temp_directory_path() / ("bag_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    const std::string steps = std::string("type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n")
        + "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
        + "tap menus_6\nwait pack\nwait 1\n"
        + "dump " + (dir / "bag.txt").string() + "\n"
        + "tap pack/close\nwait 1\ntap menus_8\nwait qianghua\nwait 1\ntap qianghua/strength_btn\nwait 1\n"
        + "dump " + (dir / "strengthen.txt").string() + "\n"
        + "tap qianghua/close\nwait 1\ntap menus_26\nwait TalentLayer\nwait 1\n"
        + "dump " + (dir / "talent.txt").string() + "\n";
    const int rc = sampleworld::run(dir, steps, 25);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    EXPECT_NE(lineOf(readAll(dir / "bag.txt"), "cell_16"), std::string()) << "the bag's last cell";
    // The world's attempt raises the first item from level 3 to 4.
    const std::string dump = readAll(dir / "strengthen.txt");
    const size_t screen = dump.find("name=\"qianghua\"");
    ASSERT_NE(screen, std::string::npos) << dump;
    const std::string strengthen = dump.substr(screen);  // the HUD has a level_lbl of its own
    EXPECT_NE(lineOf(strengthen, "level_lbl").find("text=\"4\""), std::string::npos) << lineOf(strengthen, "level_lbl");
    EXPECT_NE(lineOf(readAll(dir / "talent.txt"), "talent_btn_5"), std::string()) << "the talent screen";
    fs::remove_all(dir);
}

}  // namespace
