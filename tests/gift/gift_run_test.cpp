// The veteran signs in on the sample world and opens the three gift screens from the HUD's gift
// row, claims a row on each, spins the first top-up's wheel and looks at an equipment: the
// client program and the stand-in server program, as scripts/run starts both.
#include <filesystem>
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace fs = std::filesystem;
using sampleworld::lineOf;
using sampleworld::readAll;

namespace {

TEST(SampleWorld, TheGiftRowOpensEachGiftScreen) {
    const fs::path dir = fs::temp_directory_path() / ("gift_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    auto dump = [&dir](const char* name) { return "dump " + (dir / name).string() + "\n"; };
    const std::string steps = std::string("type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n")
        + "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
        // first top-up: a claim, the equipment popup, the wheel and its prize
        + "tap menus_24\nwait FirstPayLayer\nwait 1\n" + dump("first.txt")
        + "tap FirstPayLayer/gift_row_1/claim_btn\nwait DropHintLayer\n" + dump("first_claimed.txt")
        + "tap FirstPayLayer/gift_row_1/reward_2\nwait LookItemLayer\nwait 1\n" + dump("item.txt")
        + "tap LookItemLayer/close\nwait 1\n"
        + "tap FirstPayLayer/wheel_btn\nwait HeroRotateLayer\nwait 1\n" + dump("wheel.txt")
        + "tap HeroRotateLayer/start_btn\nwait GainHeroDialog\nwait 1\n" + dump("prize.txt")
        + "tap GainHeroDialog/confirm_btn\nwait 1\ntap HeroRotateLayer/close\nwait 1\ntap FirstPayLayer/close\nwait 1\n"
        // level gifts
        + "tap menus_23\nwait LevelGiftLayer\nwait 1\n" + dump("level.txt")
        + "tap LevelGiftLayer/gift_row_3/claim_btn\nwait DropHintLayer\n" + dump("level_claimed.txt")
        + "tap LevelGiftLayer/close\nwait 1\n"
        // new-server gifts
        + "tap menus_22\nwait NewServerGiftLayer\nwait 1\n" + dump("new.txt")
        + "tap NewServerGiftLayer/gift_row_3/claim_btn\nwait DropHintLayer\n" + dump("new_claimed.txt");
    const int rc = sampleworld::run(dir, steps, 45);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    EXPECT_NE(lineOf(readAll(dir / "first.txt"), "gift_row_1"), std::string()) << "the first top-up's rows";
    EXPECT_NE(lineOf(readAll(dir / "first_claimed.txt"), "DropHintLayer"), std::string()) << "the claim's drop list";
    EXPECT_NE(lineOf(readAll(dir / "item.txt"), "item_name").find("青龙偃月刀"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "wheel.txt"), "frame_12"), std::string());
    EXPECT_NE(lineOf(readAll(dir / "prize.txt"), "hero_name").find("张飞"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "level.txt"), "gift_row_3"), std::string()) << "opened at the claimable row";
    EXPECT_NE(lineOf(readAll(dir / "level_claimed.txt"), "DropHintLayer"), std::string());
    EXPECT_NE(lineOf(readAll(dir / "new.txt"), "cd_lbl").find("14"), std::string::npos) << lineOf(readAll(dir / "new.txt"), "cd_lbl");
    EXPECT_NE(lineOf(readAll(dir / "new_claimed.txt"), "DropHintLayer"), std::string());
    fs::remove_all(dir);
}

}  // namespace
