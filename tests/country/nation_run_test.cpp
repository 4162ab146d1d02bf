// The veteran, a king of the sample world's nation 12, opens the nation hall from the HUD's
// slot 12 and goes on to the nation map: the client program and the stand-in server program, as
// scripts/run starts them.
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace {

using sampleworld::lineOf;
using sampleworld::readAll;
namespace fs = std::filesystem;

// Runs the client and server as real programs and steers the client by a script of taps, waits and
// dumps. The script logs in, closes two popups, opens the hall, looks at the applicants and goes
// on to the map, writing the node tree to a text file at each stop. The checks afterwards read
// only those files and the client's output.
TEST(NationRun, TheHudOpensTheHallAndItsMapButtonTheNationMap) {
    // The process id and the test file's name keep runs going on at the same time out of each
    // other's directory.
    const fs::path dir = fs::temp_directory_path() / ("nation_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    std::ostringstream steps;
    steps << "type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n"
          << "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
          << "tap menus_12\nwait CountryLayer\nwait 1\n"
          << "dump " << (dir / "hall.txt").string() << "\n"
          << "tap CountryLayer/country_member_layer/agree_btn\nwait join_row_1\nwait 1\n"
          << "dump " << (dir / "applicants.txt").string() << "\n"
          << "tap CountryLayer/join_apply_layer/member_btn\nwait 1\n"
          << "tap CountryLayer/country_member_layer/kingdom_bg_btn\nwait NationMapLayer\nwait 1\n"
          << "dump " << (dir / "map.txt").string() << "\n";
    const int rc = sampleworld::run(dir, steps.str(), 30);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    // A zero exit code is not enough; the output must not mention the script either.
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    const std::string hall = readAll(dir / "hall.txt");
    EXPECT_NE(lineOf(hall, "country_name").find("苍龙国"), std::string::npos) << lineOf(hall, "country_name");
    EXPECT_NE(hall.find("白虎老将"), std::string::npos);
    EXPECT_NE(hall.find("关云长"), std::string::npos);
    const std::string applicants = readAll(dir / "applicants.txt");
    EXPECT_NE(applicants.find("孙伯符"), std::string::npos);
    const std::string map = readAll(dir / "map.txt");
    EXPECT_NE(lineOf(map, "NationMapLayer"), "");
    // lineOf gives an empty string for a name that is not in the dump, so this says that the hall
    // has gone.
    EXPECT_EQ(lineOf(map, "CountryLayer"), "");
    EXPECT_NE(lineOf(map, "kingdom_list"), "");
    EXPECT_NE(lineOf(map, "country_bg"), "");
    fs::remove_all(dir);
}

}  // namespace
