// The veteran signs in on the sample world and opens the store and the crystal workshop from
// their home-city buildings: picks an item and buys it; collects a site, unlocks the next one and
// levels one up. The client program and the stand-in server program, as scripts/run starts them.
#include <algorithm>
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace {

using sampleworld::lineOf;
using sampleworld::readAll;
namespace fs = std::filesystem;

// The part of a dumped tree from the first line naming `node` on: the screen's own widgets, not the
// HUD's of the same name.
std::string from(const std::string& tree, const std::string& node) {
    return tree.substr(std::min(tree.size(), tree.find("name=\"" + node + "\"")));
}

constexpr const char* kSignIn =
    "type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n"
    "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n";

TEST(SampleWorld, TheStoreBuildingOpensTheStoreAndItsRequestsAreAnswered) {
    const fs::path dir = fs::temp_directory_path() / ("store_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    std::ostringstream steps;
    steps << kSignIn << "tap building_3\nwait MysticalStoreLayer\nwait 1\n"
          << "dump " << (dir / "first.txt").string() << "\n"
          << "tap MysticalStoreLayer/store_cell_2\nwait 1\n"
          << "dump " << (dir / "second.txt").string() << "\n"
          << "tap MysticalStoreLayer/buy_btn\nwait 1\n"
          << "dump " << (dir / "bought.txt").string() << "\n";
    const int rc = sampleworld::run(dir, steps.str(), 25);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    const std::string first = from(readAll(dir / "first.txt"), "MysticalStoreLayer");
    EXPECT_NE(lineOf(first, "name_lbl").find("玄铁剑"), std::string::npos) << lineOf(first, "name_lbl");
    EXPECT_NE(lineOf(first, "stock_lbl").find("5/10"), std::string::npos) << lineOf(first, "stock_lbl");
    const std::string second = from(readAll(dir / "second.txt"), "MysticalStoreLayer");
    EXPECT_NE(lineOf(second, "name_lbl").find("青铜盾"), std::string::npos) << lineOf(second, "name_lbl");
    // Bought while sold out by the world's details: the reply's stock and the player's own record.
    const std::string bought = from(readAll(dir / "bought.txt"), "MysticalStoreLayer");
    EXPECT_NE(lineOf(bought, "stock_lbl").find("4/8"), std::string::npos) << lineOf(bought, "stock_lbl");
    EXPECT_NE(lineOf(bought, "buy_caption").find("CD:"), std::string::npos) << lineOf(bought, "buy_caption");
    EXPECT_NE(lineOf(bought, "user").find("白虎老将"), std::string::npos) << lineOf(bought, "user");
    fs::remove_all(dir);
}

TEST(SampleWorld, TheWorkshopBuildingOpensTheWorkshopAndItsRequestsAreAnswered) {
    const fs::path dir = fs::temp_directory_path() / ("workshop_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    std::ostringstream steps;
    // The workshop stands right of the first screenful of the city.
    steps << kSignIn << "drag 900 150 300 150\nwait 1\ntap building_9\nwait WorkShopLayer\nwait 1\n"
          << "dump " << (dir / "first.txt").string() << "\n"
          << "tap WorkShopLayer/site_1/collect_btn\nwait 1\n"
          << "dump " << (dir / "collected.txt").string() << "\n"
          << "tap WorkShopLayer/site_4/unlock_btn\nwait 1\ntap confirm_bg/menu/right_btn\nwait 1\n"
          << "dump " << (dir / "unlocked.txt").string() << "\n"
          << "tap WorkShopLayer/site_1/lvup_btn\nwait WorkShopUpLayer\nwait 1\n"
          << "dump " << (dir / "preview.txt").string() << "\n"
          << "tap WorkShopUpLayer/confirm\nwait 1\n"
          << "dump " << (dir / "levelled.txt").string() << "\n";
    const int rc = sampleworld::run(dir, steps.str(), 30);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    EXPECT_NE(lineOf(readAll(dir / "first.txt"), "stone_num").find("5200"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "collected.txt"), "stone_num").find("5212"), std::string::npos);
    // Site 4 open with the reply's capacity, site 5 next to unlock.
    const std::string site4 = from(readAll(dir / "unlocked.txt"), "site_4");
    EXPECT_NE(lineOf(site4, "volume_num").find("\"120\""), std::string::npos) << lineOf(site4, "volume_num");
    EXPECT_NE(lineOf(from(readAll(dir / "preview.txt"), "WorkShopUpLayer"), "now_name").find("初级矿场"), std::string::npos);
    EXPECT_EQ(readAll(dir / "levelled.txt").find("WorkShopUpLayer"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
