// The veteran signs in on the sample world, opens the stage map from the HUD, a stage's info, fights
// it and comes back to the stage map drawn again: the client program and the stand-in server
// program, as scripts/run starts them.
#include <filesystem>
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace fs = std::filesystem;
using sampleworld::lineOf;
using sampleworld::readAll;

namespace {

TEST(SampleWorld, AStageIsFoughtFromItsInfoAndTheMapIsRedrawnAfter) {
    const fs::path dir = fs::temp_directory_path() / ("stage_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    fs::create_directories(dir);
    // menus_4 leads to the furthest stage map (region 5, scene 5); its first stage stands at
    // (200, 250) and the info's attack button at (662, 286).
    const std::string steps = std::string("type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n")
        + "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
        + "tap menus_4\nwait GkMapLayer\nwait 1\ntap 200 250\nwait GKInfoDialog\nwait 1\n"
        + "dump " + (dir / "info.txt").string() + "\n"
        + "tap 662 286\nwait PvEFinishLayer\nwait 1\ntap PvEFinishLayer/confirm_btn\nwait 3\n"
        + "dump " + (dir / "back.txt").string() + "\n";
    const int rc = sampleworld::run(dir, steps, 60);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");
    EXPECT_NE(readAll(dir / "out.txt").find("c=map&m=action"), std::string::npos);

    const std::string info = readAll(dir / "info.txt");
    EXPECT_NE(info.find("GKInfoDialog name=\"GKInfoDialog\" z=10"), std::string::npos) << "the real dialog over the map";
    const std::string back = readAll(dir / "back.txt");
    EXPECT_NE(lineOf(back, "GkMapLayer").find("GkMapLayer"), std::string::npos) << back.substr(0, 400);
    EXPECT_NE(lineOf(back, "gk_picture").find("5_5.jpg"), std::string::npos) << lineOf(back, "gk_picture");
    EXPECT_EQ(back.find("PvEFinishLayer"), std::string::npos) << "the result screen is gone";
    fs::remove_all(dir);
}

}  // namespace
