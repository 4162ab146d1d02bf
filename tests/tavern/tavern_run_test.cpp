// The veteran signs in on the sample world, opens the tavern from the home city's building,
// turns to the second tab and to the bundles and buys one: the client program and the stand-in
// server program, as scripts/run starts them.
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace {

using sampleworld::lineOf;
using sampleworld::readAll;
namespace fs = std::filesystem;

TEST(SampleWorld, TheHomeCitysBuildingOpensTheTavernAndItsRequestsAreAnswered) {
    const fs::path dir = fs::temp_directory_path() / ("tavern_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    std::ostringstream steps;
    steps << "type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n"
          << "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
          << "tap building_6\nwait TavernLayer\nwait 1\n"
          << "dump " << (dir / "first.txt").string() << "\n"
          << "tap TavernLayer/tab_2\nwait 1\n"
          << "dump " << (dir / "second.txt").string() << "\n"
          << "tap TavernLayer/tab_3\nwait 1\ntap TavernLayer/buy_btn\nwait 1\n"
          << "dump " << (dir / "bundles.txt").string() << "\n";
    const int rc = sampleworld::run(dir, steps.str(), 25);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    const std::string first = readAll(dir / "first.txt");
    EXPECT_NE(lineOf(first, "hero_name").find("赵云"), std::string::npos) << lineOf(first, "hero_name");
    EXPECT_NE(lineOf(first, "money_2").find("\"300\""), std::string::npos) << lineOf(first, "money_2");
    const std::string second = readAll(dir / "second.txt");
    EXPECT_NE(lineOf(second, "hero_name").find("张辽"), std::string::npos) << lineOf(second, "hero_name");
    // The purchase's reply: rune 1 at its new balance.
    const std::string bundles = readAll(dir / "bundles.txt");
    EXPECT_NE(lineOf(bundles, "card_name").find("突飞令礼包"), std::string::npos) << lineOf(bundles, "card_name");
    EXPECT_NE(lineOf(bundles, "money_1").find("\"400\""), std::string::npos) << lineOf(bundles, "money_1");
    fs::remove_all(dir);
}

}  // namespace
