// The veteran signs in on the sample world and opens the VIP screen from the HUD's pay button, the
// top-up screen from it, and the stamina dialog from the HUD's "+": the client program and the
// stand-in server program, as scripts/run starts them.
#include <filesystem>
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace fs = std::filesystem;
using sampleworld::lineOf;
using sampleworld::readAll;

namespace {

TEST(SampleWorld, TheHudOpensVipTopUpAndStamina) {
    const fs::path dir = fs::temp_directory_path() / ("vip_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    const std::string steps = std::string("type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n")
        + "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
        + "tap topUpMenu\nwait VipSystemLayer\nwait 1\n"
        + "dump " + (dir / "vip.txt").string() + "\n"
        + "tap VipSystemLayer/pay_btn\nwait VipPayLayer\nwait 1\n"
        + "dump " + (dir / "pay.txt").string() + "\n"
        + "tap VipPayLayer/close\nwait 1\ntap power_add\nwait BuyActLayer\nwait 1\n"
        + "dump " + (dir / "act.txt").string() + "\n";
    const int rc = sampleworld::run(dir, steps, 25);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    EXPECT_NE(lineOf(readAll(dir / "vip.txt"), "vip_page_14"), std::string()) << "the fourteenth page";
    EXPECT_NE(lineOf(readAll(dir / "pay.txt"), "price_6").find("648"), std::string::npos) << lineOf(readAll(dir / "pay.txt"), "price_6");
    EXPECT_NE(lineOf(readAll(dir / "act.txt"), "price_lbl").find("text=\"50\""), std::string::npos)
        << lineOf(readAll(dir / "act.txt"), "price_lbl");
    fs::remove_all(dir);
}

}  // namespace
