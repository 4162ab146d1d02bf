// The veteran signs in on the sample world, buys a capsule, doubles and banks it, spins the prize
// wheel and claims its rank reward, claims a race mission from the HUD and drinks from the hub's
// tile: the client program and the stand-in server program, as scripts/run starts both.
#include <filesystem>
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace fs = std::filesystem;
using sampleworld::lineOf;
using sampleworld::readAll;

namespace {

TEST(SampleWorld, TheHudAndTheHubOpenTheCapsulesTheWheelTheRaceAndTheDrink) {
    const fs::path dir = fs::temp_directory_path() / ("capsule_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    auto dump = [&dir](const char* name) { return "dump " + (dir / name).string() + "\n"; };
    const std::string steps = std::string("type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n")
        + "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
        // the capsule machine: a buy, a double, the bank
        + "tap activity_jadegacha\nwait TwistEggLayer\nwait 1\n" + dump("machine.txt")
        + "tap TwistEggLayer/btn1\nwait TwistDoubleLayer\nwait 1\n" + dump("bought.txt")
        + "tap TwistDoubleLayer/double_btn\nwait 1\n" + dump("doubled.txt")
        + "tap TwistDoubleLayer/get_btn\nwait harvest_hint\n" + dump("banked.txt")
        + "wait 2\ntap TwistEggLayer/close_btn\nwait 1\n"
        // the prize wheel: a spin and the rank reward
        + "tap activity_springlottery\nwait zhuanzhuanle\nwait 1\n" + dump("wheel.txt")
        + "tap zhuanzhuanle/start_btn\nwait prize_hint\n" + dump("spun.txt")
        + "wait 2\ntap zhuanzhuanle/get_button\nwait claimed_hint\n" + dump("claimed.txt")
        + "wait 2\ntap zhuanzhuanle/close_btn\nwait 1\n"
        // the race
        + "tap activity_race\nwait JingSuLayer\nwait 1\n" + dump("race.txt")
        + "tap JingSuLayer/race_cell_2/claim_btn\nwait race_got_hint\n" + dump("race_claimed.txt")
        + "wait 2\ntap JingSuLayer/close_btn\nwait 1\n"
        // the drinking contest from the hub's second page
        + "tap huodong\nwait DailyActivityLayer\nwait 1\ntap DailyActivityLayer/btn_right\nwait 1\n"
        + "tap DailyActivityLayer/tile_38\nwait DrinkLayer\nwait 1\n" + dump("drink.txt")
        + "tap DrinkLayer/btn2\nwait 1\n" + dump("drunk.txt");
    const int rc = sampleworld::run(dir, steps, 60);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    EXPECT_NE(lineOf(readAll(dir / "machine.txt"), "rune1").find("12"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "bought.txt"), "num_lbl").find("10"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "doubled.txt"), "num_lbl").find("20"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "banked.txt"), "rune2").find("25"), std::string::npos) << lineOf(readAll(dir / "banked.txt"), "rune2");
    EXPECT_NE(lineOf(readAll(dir / "wheel.txt"), "rank_entry_1"), std::string());
    EXPECT_NE(lineOf(readAll(dir / "spun.txt"), "prize_hint"), std::string());
    EXPECT_NE(lineOf(readAll(dir / "claimed.txt"), "claimed_amount").find("50000"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "race.txt"), "race_cell_8"), std::string());
    EXPECT_NE(lineOf(readAll(dir / "race_claimed.txt"), "race_got_amount").find("x40"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "drink.txt"), "name1").find("赵子龙"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "drunk.txt"), "name1").find("青龙阿九"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
