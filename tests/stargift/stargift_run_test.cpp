// The veteran opens the star chests from a stage map's gift button and claims a tier, then the
// region gift from the region map's: the client program and the stand-in server program, as
// scripts/run starts them. Opened again, each shows its claim without asking again.
#include <filesystem>
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace fs = std::filesystem;
using sampleworld::lineOf;
using sampleworld::readAll;

namespace {

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(SampleWorld, TheGiftButtonOpensTheStarChestsOnAStageMapAndTheRegionGiftOnARegionMap) {
    const fs::path dir = fs::temp_directory_path() / ("stargift_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    fs::create_directories(dir);
    auto dump = [&dir](const char* name) { return "dump " + (dir / name).string() + "\n"; };
    // menus_4 leads to the furthest stage map (region 5, scene 5), whose tiers are all claimable;
    // the HUD's items come up hidden there, and x_but shows them with the gift button. Showing
    // them asks for the notices under the wait spinner, and each claim asks under it too: a tap
    // waits for it to go, as a player would, on a slow machine too.
    const std::string steps = std::string("type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n")
        + "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
        + "tap menus_4\nwait GkMapLayer\nwait 1\ntap x_but\nwait 1\ngone loading\ntap cleanGk_Gift\nwait GkStarGiftDialog\nwait 1\n" + dump("stars.txt")
        + "tap GkStarGiftDialog/tier_btn\nwait 2\ngone loading\ntap GkStarGiftDialog/close_btn\nwait 1\n"
        + "tap cleanGk_Gift\nwait GkStarGiftDialog\nwait 1\n" + dump("stars_again.txt")
        + "tap GkStarGiftDialog/close_btn\nwait 1\n"
        + "tap back_btn\nwait ForceMapLayer\nwait 1\ntap cleanGk_Gift\nwait ForceGiftDialog\nwait 1\n" + dump("gift.txt")
        + "tap ForceGiftDialog/get_btn\nwait 2\ngone loading\ntap ForceGiftDialog/close_btn\nwait 1\n"
        + "tap cleanGk_Gift\nwait ForceGiftDialog\nwait 1\n" + dump("gift_again.txt");
    const int rc = sampleworld::run(dir, steps, 90);
    const std::string out = readAll(dir / "out.txt");
    ASSERT_EQ(rc, 0) << out;
    EXPECT_EQ(out.find("script:"), std::string::npos) << out;
    EXPECT_EQ(count(out, "c=map&m=get_star_reward"), 1u) << out;
    EXPECT_EQ(count(out, "c=map&m=get_scene_reward"), 1u) << out;

    const std::string stars = readAll(dir / "stars.txt");
    EXPECT_NE(stars.find("GkStarGiftDialog name=\"GkStarGiftDialog\" z=10"), std::string::npos) << stars.substr(0, 600);
    EXPECT_NE(lineOf(stars, "tier_btn_label").find("领取"), std::string::npos) << lineOf(stars, "tier_btn_label");
    EXPECT_EQ(lineOf(stars, "tier_btn_label").find("已领取"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "stars_again.txt"), "tier_btn_label").find("已领取"), std::string::npos);

    const std::string gift = readAll(dir / "gift.txt");
    EXPECT_NE(gift.find("ForceGiftDialog name=\"ForceGiftDialog\" z=10"), std::string::npos) << gift.substr(0, 600);
    EXPECT_NE(lineOf(gift, "get_btn_label").find("领取"), std::string::npos) << lineOf(gift, "get_btn_label");
    EXPECT_EQ(lineOf(gift, "get_btn_label").find("已领取"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "gift_again.txt"), "get_btn_label").find("已领取"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
