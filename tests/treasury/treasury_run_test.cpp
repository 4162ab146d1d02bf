// The veteran, a king of the sample world's nation 12, goes from the hall to the nation map and
// opens the treasury and the worship from its hot spots, then the remonstrances (and their
// put-forward screen) and the banquet from the nation side menu: the client program and the
// stand-in server program, as scripts/run starts them.
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace {

using sampleworld::lineOf;
using sampleworld::readAll;
namespace fs = std::filesystem;

TEST(TreasuryRun, TheMapsSpotsAndTheSideMenuOpenTheNationsScreens) {
    const fs::path dir = fs::temp_directory_path() / ("treasury_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    auto dump = [&dir](const char* name) { return "dump " + (dir / name).string() + "\n"; };
    std::ostringstream steps;
    steps << "type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n"
          << "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
          << "tap menus_12\nwait CountryLayer\nwait 1\n"
          << "tap CountryLayer/country_member_layer/kingdom_bg_btn\nwait NationMapLayer\nwait 1\n"
          << "tap 490 320\nwait CountryStorageLayer\nwait 1\n" << dump("storage.txt")
          << "tap CountryStorageLayer/close\nwait 1\n"
          << "tap 780 250\nwait CountrySactifileLayer\nwait 1\n" << dump("worship.txt")
          << "tap CountrySactifileLayer/close\nwait 1\n"
          << "tap HeroInfoLayer/kingdom_list/kingdom_row_2\nwait ExpostulationLayer\nwait 1\n" << dump("remonstrances.txt")
          << "tap ExpostulationLayer/list3_btn\nwait BringUpExpostulationLayer\nwait 1\n" << dump("put.txt")
          << "tap BringUpExpostulationLayer/close\nwait 1\ntap ExpostulationLayer/close\nwait 1\n"
          << "tap HeroInfoLayer/kingdom_list/kingdom_row_4\nwait CountryBanquetLayer\nwait 1\n" << dump("banquet.txt");
    const int rc = sampleworld::run(dir, steps.str(), 60);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    const std::string storage = readAll(dir / "storage.txt");
    EXPECT_NE(lineOf(storage, "percent").find("3600/8000"), std::string::npos) << lineOf(storage, "percent");
    EXPECT_NE(lineOf(storage, "rank_row_1"), "");
    const std::string worship = readAll(dir / "worship.txt");
    EXPECT_NE(lineOf(worship, "log_1"), "");
    EXPECT_NE(lineOf(worship, "btn3"), "");
    const std::string remonstrances = readAll(dir / "remonstrances.txt");
    EXPECT_NE(lineOf(remonstrances, "proposal_row_1"), "");
    const std::string put = readAll(dir / "put.txt");
    EXPECT_NE(lineOf(put, "offer_list"), "");
    const std::string banquet = readAll(dir / "banquet.txt");
    EXPECT_NE(lineOf(banquet, "seat_row_1"), "");
    EXPECT_NE(lineOf(banquet, "feast_row_1"), "");
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
