// The veteran signs in on the sample world and opens the lucky wheel and the golden eggs from
// the activity hub's first page: a draw, a bought draw, a re-roll, the gift panel and its claim;
// on the eggs a single result, the ten-draw and the preview. The client program and the stand-in
// server program, as scripts/run starts both.
#include <filesystem>
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace fs = std::filesystem;
using sampleworld::lineOf;
using sampleworld::readAll;

namespace {

TEST(SampleWorld, TheHubOpensTheWheelAndTheEggs) {
    const fs::path dir = fs::temp_directory_path() / ("wheel_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    auto dump = [&dir](const char* name) { return "dump " + (dir / name).string() + "\n"; };
    const std::string steps = std::string("type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n")
        + "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
        + "tap huodong\nwait DailyActivityLayer\nwait 1\n"
        // the wheel: a draw lands after its steps
        + "tap DailyActivityLayer/tile_33\nwait LotteryLayer\nwait 1\n" + dump("wheel.txt")
        + "tap LotteryLayer/start_btn\nwait 3\n" + dump("drawn.txt")
        + "tap LotteryLayer/buy_btn\nwait 1\ntap LotteryLayer/refresh_btn\nwait 1\n" + dump("bought.txt")
        + "tap LotteryLayer/register_btn\nwait 1\n" + dump("gifts.txt")
        + "tap LotteryLayer/gift_row_3/get_btn\nwait 1\n" + dump("claimed.txt")
        + "tap LotteryLayer/close\nwait 1\ntap LotteryLayer/close\nwait 1\n"
        // the eggs: egg 2 gives a single result, egg 3 the ten-draw
        + "tap DailyActivityLayer/tile_34\nwait HitEggLayer\nwait 2\n" + dump("eggs.txt")
        + "tap HitEggLayer/hit_2\nwait EggBreakLayer\nwait 1\n" + dump("single.txt")
        + "tap EggBreakLayer/close\nwait 1\n"
        + "tap HitEggLayer/hit_3\nwait GetTenRewardLayer\nwait GainHeroDialog\nwait 1\n" + dump("ten.txt")
        + "tap GainHeroDialog/confirm_btn\nwait 4\n" + dump("ten_end.txt")
        + "tap confirm_bg/menu/right_btn\nwait 1\ntap GetTenRewardLayer/close_btn\nwait 1\n"
        + "tap HitEggLayer/preview_btn\nwait PreviewRewardLayer\nwait 1\n" + dump("preview.txt")
        + "tap PreviewRewardLayer/close\nwait 1\ntap HitEggLayer/close\nwait 1\n" + dump("closed.txt");
    const int rc = sampleworld::run(dir, steps, 90);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    EXPECT_NE(lineOf(readAll(dir / "wheel.txt"), "frame_8"), std::string());
    EXPECT_NE(lineOf(readAll(dir / "wheel.txt"), "last_buy_times").find("2"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "drawn.txt"), "won_line"), std::string()) << "the stamina won";
    EXPECT_NE(lineOf(readAll(dir / "bought.txt"), "last_buy_times").find("3"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "gifts.txt"), "gift_row_6"), std::string());
    EXPECT_NE(lineOf(readAll(dir / "claimed.txt"), "won_line"), std::string());
    EXPECT_NE(lineOf(readAll(dir / "eggs.txt"), "cd_2"), std::string()) << "egg 2's countdown";
    EXPECT_NE(lineOf(readAll(dir / "single.txt"), "reward_num").find("x3"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "ten.txt"), "reward_box_4"), std::string());
    EXPECT_EQ(lineOf(readAll(dir / "ten.txt"), "reward_box_5"), std::string()) << "waits at the hero";
    EXPECT_NE(lineOf(readAll(dir / "ten_end.txt"), "reward_box_10"), std::string());
    EXPECT_NE(lineOf(readAll(dir / "preview.txt"), "preview_page_2"), std::string());
    EXPECT_EQ(lineOf(readAll(dir / "closed.txt"), "HitEggLayer"), std::string());
    EXPECT_EQ(lineOf(readAll(dir / "closed.txt"), "eggs_blocker"), std::string());
    fs::remove_all(dir);
}

}  // namespace
