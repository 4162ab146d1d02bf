// The veteran signs in on the sample world, opens the rune trade from the home city's building,
// trades for silver and in a batch, leaves, and buys a hero at the mystical tavern through the
// HUD's icon: the client program and the stand-in server program, as scripts/run starts them.
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace {

using sampleworld::lineOf;
using sampleworld::readAll;
namespace fs = std::filesystem;

bool has(const std::string& tree, const std::string& name, const std::string& what) {
    return lineOf(tree, name).find(what) != std::string::npos;
}

TEST(SampleWorld, TheRuneTradeAndTheMysticalTavernAreReachedAndAnswered) {
    const fs::path dir = fs::temp_directory_path() / ("rune_trade_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    std::ostringstream steps;
    steps << "type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n"
          << "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
          << "tap building_5\nwait BelleFeteLayer\nwait 1\n"
          << "dump " << (dir / "opened.txt").string() << "\n"
          << "tap BelleFeteLayer/silver_btn\nwait 1\n"
          << "dump " << (dir / "traded.txt").string() << "\n"
          << "tap BelleFeteLayer/batch_btn\nwait 2\n"
          << "dump " << (dir / "batch.txt").string() << "\n"
          << "tap BelleFeteLayer/close\nwait 1\n"
          << "tap activity_hero_onsale\nwait MysicalTavernLayer\nwait 1\n"
          << "dump " << (dir / "sale.txt").string() << "\n"
          << "tap MysicalTavernLayer/buy_2\nwait 1\ntap right_btn\nwait 1\n"
          << "dump " << (dir / "bought.txt").string() << "\n";
    const int rc = sampleworld::run(dir, steps.str(), 30);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    const std::string opened = readAll(dir / "opened.txt");
    EXPECT_TRUE(has(opened, "site_name", "碧玉祭坛")) << lineOf(opened, "site_name");
    EXPECT_TRUE(has(opened, "money_2", "\"300\"")) << lineOf(opened, "money_2");
    // The silver trade's reply: rune 2 at its new balance, site 3 current next.
    const std::string traded = readAll(dir / "traded.txt");
    EXPECT_TRUE(has(traded, "money_2", "\"303\"")) << lineOf(traded, "money_2");
    EXPECT_TRUE(has(traded, "site_name", "赤焰祭坛")) << lineOf(traded, "site_name");
    const std::string batch = readAll(dir / "batch.txt");
    EXPECT_TRUE(has(batch, "money_1", "\"1260\"")) << lineOf(batch, "money_1");
    EXPECT_TRUE(has(batch, "site_name", "青石祭坛")) << lineOf(batch, "site_name");

    const std::string sale = readAll(dir / "sale.txt");
    EXPECT_TRUE(has(sale, "old_price_2", "\"1000\"")) << lineOf(sale, "old_price_2");
    EXPECT_TRUE(has(sale, "money_3", "\"5000\"")) << lineOf(sale, "money_3");
    const std::string bought = readAll(dir / "bought.txt");
    EXPECT_TRUE(has(bought, "money_3", "\"4200\"")) << lineOf(bought, "money_3");
    EXPECT_NE(bought.find("GainHeroDialog"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
