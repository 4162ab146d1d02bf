// The veteran signs in on the sample world, opens advancement and souls from the HUD and drags a
// soul from the bag onto a site: the client program and the stand-in server program, as
// scripts/run starts them.
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace {

using sampleworld::lineOf;
using sampleworld::readAll;
namespace fs = std::filesystem;

TEST(SampleWorld, TheHudOpensAdvancementAndSoulsAndASoulLandsOnASite) {
    const fs::path dir = fs::temp_directory_path() / ("soul_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    // Bag slot 2 of the first page onto the hero's empty site 2.
    std::ostringstream steps;
    steps << "type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n"
          << "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
          << "tap menus_27\nwait HeroAdvancedLayer\nwait 1\n"
          << "dump " << (dir / "advanced.txt").string() << "\n"
          << "tap HeroAdvancedLayer/close\nwait 1\ntap menus_10\nwait SoulLayer\nwait 1\ndrag 665 530 404 517\nwait 1\n"
          << "dump " << (dir / "soul.txt").string() << "\n";
    const int rc = sampleworld::run(dir, steps.str(), 25);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    const std::string advanced = readAll(dir / "advanced.txt");
    EXPECT_NE(lineOf(advanced, "slot_name_3").find("张飞"), std::string::npos) << lineOf(advanced, "slot_name_3");
    // The soul of bag slot 2 (picture 2) now stands on site 2.
    const std::string soul = readAll(dir / "soul.txt");
    EXPECT_NE(lineOf(soul, "soul_pic_2").find("frame=\"soul_2.png\""), std::string::npos) << lineOf(soul, "soul_pic_2");
    fs::remove_all(dir);
}

}  // namespace
