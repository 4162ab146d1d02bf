// A new role on the sample world led by the opening tutorial from the first battle's result
// through the first stage's tap, attack and result: the step script scripts/run is given, on the
// client program and the stand-in server program as scripts/run starts them.
#include <filesystem>
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"
#include "engine/platform/KeyValueStore.h"

namespace fs = std::filesystem;
using sampleworld::lineOf;
using sampleworld::readAll;

namespace {

TEST(SampleWorld, ANewRoleIsLedThroughTheFirstStage) {
    const fs::path dir = fs::temp_directory_path() / ("opening_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    fs::create_directories(dir);
    const std::string script = readAll(fs::path(HG_SOURCE_DIR) / "scripts/steps/opening-first-stage.txt");
    ASSERT_FALSE(script.empty());
    const int rc = sampleworld::run(dir, script + "dump " + (dir / "end.txt").string() + "\n", 120);
    const std::string out = readAll(dir / "out.txt");
    ASSERT_EQ(rc, 0) << out;
    EXPECT_EQ(out.find("script:"), std::string::npos) << "every step found its node\n" << out;
    // The role was made, its first stage asked for, fought and counted.
    for (const char* asked : {"c=member&m=select_role", "c=map&m=mission", "c=map&m=action"})
        EXPECT_NE(out.find(asked), std::string::npos) << asked;

    // Back on the stage map, the tutorial's next words are up.
    const std::string end = readAll(dir / "end.txt");
    EXPECT_EQ(end.rfind("MainCityScene", 0), 0u) << end.substr(0, 400);
    EXPECT_FALSE(lineOf(end, "GkMapLayer").empty());
    EXPECT_FALSE(lineOf(end, "DialoguedGuideLayer").empty()) << "the dialogue after the first stage";
    EXPECT_TRUE(lineOf(end, "PvEFinishLayer").empty()) << "the result screen is gone";
    {
        engine::KeyValueStore store(dir / "data" / "UserDefault.sqlite");
        EXPECT_EQ(store.getString("guideMark", "(none)"), "{id = 5,bCom = true,mark = -1}");
    }
    fs::remove_all(dir);
}

}  // namespace
