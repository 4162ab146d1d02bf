// The sample world as scripts/run serves it: a newly registered account has no role yet, and the
// role its player makes is the one the record replies carry from then on. The step script for
// people is driven on the client program against the stand-in server program.
#include <filesystem>
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace fs = std::filesystem;
using sampleworld::lineOf;
using sampleworld::readAll;

namespace {

TEST(SampleWorld, ANewAccountMakesItsRoleAndTheHudShowsIt) {
    const fs::path dir = fs::temp_directory_path() / ("new_account_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    fs::remove_all(dir);
    const std::string script = readAll(fs::path(HG_SOURCE_DIR) / "scripts/steps/new-account.txt");
    ASSERT_FALSE(script.empty());
    const int rc = sampleworld::run(dir, script + "dump " + (dir / "end.txt").string() + "\n", 90);
    const std::string out = readAll(dir / "out.txt");
    ASSERT_EQ(rc, 0) << out;
    EXPECT_EQ(out.find("script:"), std::string::npos) << "every step found its node\n" << out;
    EXPECT_NE(out.find("c=register&m=reg"), std::string::npos);
    EXPECT_NE(out.find("c=member&m=select_role"), std::string::npos) << "the role panel made the role";

    const std::string end = readAll(dir / "end.txt");
    EXPECT_EQ(end.rfind("MainCityScene", 0), 0u) << end.substr(0, 400);
    const std::string name = lineOf(end, "name_lbl");
    EXPECT_NE(name.find("小白龙"), std::string::npos) << name;
    // The head picture is the male one's: a female role hides it.
    EXPECT_NE(lineOf(end, "head_avatar").find("visible=false"), std::string::npos) << lineOf(end, "head_avatar");
    fs::remove_all(dir);
}

}  // namespace
