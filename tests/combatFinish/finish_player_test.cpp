// The one-battle player reaches the result screen of a battle type and a script confirms it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/FixtureReplies.h"

namespace fs = std::filesystem;

namespace {

// An unreadable file gives an empty string, so a trace that was never written fails in the
// assertions and does not throw.
std::string slurp(const fs::path& p) { return fixtures::readFile(p).value_or(""); }

}  // namespace

// Runs the player once for each report with a generated script, then checks in the trace that the
// expected screen came up and that its confirm led back to the root scene.
TEST(FinishPlayer, AResultOfEachKindIsReachedAndConfirmed) {
    const fs::path dir = fs::temp_directory_path() / ("finish_player_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::pair<const char*, const char*> cases[] = {{"played_arena_won.json", "PvPFinishLayer"},
                                                         {"played_tower_soul.json", "TowerFinishLayer"},
                                                         {"played_advancement_won.json", "AdvancementFinishLayer"}};
    for (const auto& [report, cls] : cases) {
        SCOPED_TRACE(cls);
        const std::string name = cls;
        // The script waits for the screen by its class name before tapping, so it does not depend
        // on how long the battle takes. The last wait leaves the player running while the confirm
        // takes effect.
        std::ofstream(dir / "script") << "wait " << name << "\nwait 1\ntap " << name << "/confirm_btn\nwait 1\n";
        const std::string cmd = std::string(HG_BATTLE_BIN) + " --headless --data-dir " + (dir / "data").string() +
                                " --run-for 20 --script " + (dir / "script").string() + " --trace " +
                                (dir / "trace").string() + " " + fixtures::path(std::string("battle/") + report) +
                                " > " + (dir / "out.txt").string() + " 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << slurp(dir / "out.txt");
        const std::string trace = slurp(dir / "trace");
        EXPECT_NE(trace.find("result " + name), std::string::npos) << trace;
        const auto confirm = trace.find(" confirm");
        ASSERT_NE(confirm, std::string::npos) << trace;
        // Both searches start at the confirm entry, so the pop and the root must come after it.
        // The space before "root" means that "pop-to-root" cannot satisfy the second one.
        EXPECT_NE(trace.find(" pop-to-root", confirm), std::string::npos) << trace;
        EXPECT_NE(trace.find(" root", confirm), std::string::npos) << trace;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
