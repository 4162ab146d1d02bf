// The veteran signs in on the sample world, opens the hero screen and the line-up from the HUD,
// puts an item on by a drag and places a hero by a drag: the client program and the stand-in
// server program, as scripts/run starts them.
#include <filesystem>
#include <fstream>
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace fs = std::filesystem;
using sampleworld::lineOf;
using sampleworld::readAll;

namespace {

TEST(SampleWorld, TheHudOpensTheHeroScreenAndTheLineupAndDragsLand) {
    const fs::path dir = fs::temp_directory_path() / ("hero_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    fs::create_directories(dir);
    {
        std::ofstream script(dir / "steps.txt");
        script << "type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n"
               << "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
               << "tap menus_11\nwait HeroLayer\nwait 1\ndrag 680 400 300 450\nwait 1\n"
               << "dump " << (dir / "hero.txt").string() << "\n"
               << "tap HeroLayer/close\nwait 1\ntap menus_7\nwait BuZhenLayer\nwait 1\ndrag 412 444 575 446\nwait 1\n"
               << "dump " << (dir / "lineup.txt").string() << "\n";
    }
    const int rc = sampleworld::run(dir, readAll(dir / "steps.txt"), 25);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    // The first item of the list went on: slot 1 shows its picture.
    const std::string hero = readAll(dir / "hero.txt");
    EXPECT_NE(lineOf(hero, "slot_pic_1").find("frame=\"3001.png\""), std::string::npos) << lineOf(hero, "slot_pic_1");
    // The fourth hero took the tutorial's cell (4) of the formation in use.
    const std::string lineup = readAll(dir / "lineup.txt");
    EXPECT_NE(lineOf(lineup, "pic_4").find("frame=\"a104.png\""), std::string::npos) << lineOf(lineup, "pic_4");
    fs::remove_all(dir);
}

}  // namespace
