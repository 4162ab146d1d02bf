// The veteran signs in on the sample world and opens the arena from the HUD's arena line, then
// buys an attempt: the client program and the stand-in server program, as scripts/run starts them.
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace {

using sampleworld::lineOf;
using sampleworld::readAll;
namespace fs = std::filesystem;

TEST(SampleWorld, TheHudOpensTheArenaAndAnAttemptIsBought) {
    const fs::path dir = fs::temp_directory_path() / ("arena_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    std::ostringstream steps;
    steps << "type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n"
          << "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
          << "tap YXB\nwait ArenaLayer\nwait 1\n"
          << "dump " << (dir / "arena.txt").string() << "\n"
          << "tap ArenaLayer/buy_btn\nwait ConfirmDialog\nwait 1\n"
          << "dump " << (dir / "buy.txt").string() << "\n";
    const int rc = sampleworld::run(dir, steps.str(), 25);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    const std::string arena = readAll(dir / "arena.txt");
    EXPECT_NE(lineOf(arena, "rival_name_1").find("孙权"), std::string::npos) << lineOf(arena, "rival_name_1");
    EXPECT_NE(lineOf(arena, "top_name_1").find("赵云"), std::string::npos) << lineOf(arena, "top_name_1");
    const std::string buy = readAll(dir / "buy.txt");
    EXPECT_NE(lineOf(buy, "cost_gold").find("20"), std::string::npos) << lineOf(buy, "cost_gold");
    fs::remove_all(dir);
}

}  // namespace
