// The veteran signs in on the sample world and answers the HUD's world-boss prompt: the client
// program and the stand-in server program, as scripts/run starts them.
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace {

using sampleworld::lineOf;
using sampleworld::readAll;
namespace fs = std::filesystem;

TEST(SampleWorld, TheHudsPromptOpensTheWorldBoss) {
    // The process id and the test file's name keep runs that go on side by side out of each
    // other's folder.
    const fs::path dir = fs::temp_directory_path() / ("boss_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    std::ostringstream steps;
    // The red packet window is closed before the boss prompt is tapped. The two dumps stand on
    // either side of the gold_btn tap, so the same label can be read before and after it.
    steps << "type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n"
          << "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\n"
          << "tap boss_prompt/right_btn\nwait BossLayer\nwait 2\n"
          << "dump " << (dir / "boss.txt").string() << "\n"
          << "tap BossLayer/gold_btn\nwait 1\n"
          << "dump " << (dir / "powerup.txt").string() << "\n";
    const int rc = sampleworld::run(dir, steps.str(), 25);
    // A failed run stops here, before the folder is removed, so its files stay on disk. The checks
    // further down do not stop the test, so they print what they read before the folder goes.
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    const std::string boss = readAll(dir / "boss.txt");
    EXPECT_NE(lineOf(boss, "top_name_1").find("赵云"), std::string::npos) << lineOf(boss, "top_name_1");
    EXPECT_NE(lineOf(boss, "powerup_lbl").find("10%"), std::string::npos) << lineOf(boss, "powerup_lbl");
    // The last digit is left off because the clock runs on between the opening and the dump:
    // 00:59:50 to 00:59:59 all match.
    EXPECT_NE(lineOf(boss, "countdown_lbl").find("00:59:5"), std::string::npos) << lineOf(boss, "countdown_lbl");
    const std::string powered = readAll(dir / "powerup.txt");
    EXPECT_NE(lineOf(powered, "powerup_lbl").find("20%"), std::string::npos) << lineOf(powered, "powerup_lbl");
    fs::remove_all(dir);
}

}  // namespace
