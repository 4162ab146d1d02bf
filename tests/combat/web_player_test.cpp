// The one-battle player as the web build's host page: every report handed to the web entry in
// turn, one line per callJS, the end after the last; text that is not JSON never aborts it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TextFile.h"
#include "common/TestNames.h"

namespace fs = std::filesystem;

namespace {

// Runs the player binary as a separate process and judges it from outside: by its exit code, by
// what it printed to out.txt and by its trace file. Each test joins report paths and options into
// one argument string, with an optional script of taps for the screens that wait for a touch.
// Everything a run writes stays in the test's own directory.
class WebPlayer : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // The process id and the test name keep parallel runs apart. Ids are reused, so anything
        // an earlier run left under the same name is removed first.
        dir = fs::temp_directory_path() / ("web_player_" + std::to_string(::getpid()) + "_" + currentTestFileName());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the player starts.
        std::ofstream(dir / "bad.txt") << "not json {";
    }
    void TearDown() override {
        // The overload with an error code does not throw when the removal fails, so cleaning up
        // cannot fail a test that passed.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static std::string fixture(const char* name) { return std::string(HG_SOURCE_DIR) + "/tests/fixtures/battle/" + name; }
    // Writes the steps and returns the option with a leading space, ready to append to the
    // reports. The file name is fixed, so a second call in a test replaces the first script.
    std::string script(const std::string& steps) {
        const fs::path p = dir / "steps.txt";
        std::ofstream(p) << steps;
        return " --script " + p.string();
    }
    // The command goes through the shell with its paths unquoted, so they must not contain spaces.
    // Error output is sent to out.txt as well, and a process ended by a signal gives -1, so a
    // crash cannot pass for exit code 0.
    int run(const std::string& args) {
        const std::string cmd = std::string(HG_BATTLE_BIN) + " --web --headless --no-native --data-dir " +
                                (dir / "data").string() + " --trace " + (dir / "trace").string() + " " + args +
                                " > " + (dir / "out.txt").string() + " 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The lines the host page printed, in order.
    std::vector<std::string> hostLines() const {
        // Searching backwards from position 0 can match only at the start of the line, so a log
        // line that mentions callJS further in is not counted.
        std::vector<std::string> out;
        std::istringstream in(slurp(dir / "out.txt"));
        for (std::string l; std::getline(in, l);)
            if (l.rfind("callJS ", 0) == 0) out.push_back(l);
        return out;
    }
    bool traced(const std::string& what) const { return slurp(dir / "trace").find(what) != std::string::npos; }
};

}  // namespace

TEST_F(WebPlayer, ReportsPlayInTurnAndTheLastOneEndsTheProgram) {
    // The three reports end in different ways: the first has no result screen and needs no tap,
    // the second does not decode, and the third waits for the two scripted taps. Each still yields
    // one line, hence three in all.
    ASSERT_EQ(run(fixture("host_narrow_no_result.json") + " " + (dir / "bad.txt").string() + " " +
                  fixture("host_team.json") + " --run-for 120" +
                  script("tap GCombatLayer/skip_btn\ntap GCombatFinishLayer/confirm_btn\n")),
              0)
        << slurp(dir / "out.txt");
    EXPECT_EQ(hostLines(), (std::vector<std::string>{"callJS 1", "callJS 1", "callJS 1"})) << slurp(dir / "out.txt");
    EXPECT_TRUE(traced("tap-hand")) << "the first report's guide";
    EXPECT_TRUE(traced("group-scene"));
    EXPECT_TRUE(traced("confirm callJS"));
}

TEST_F(WebPlayer, ConfirmingAResultPrintsItsLine) {
    ASSERT_EQ(run(fixture("host_stage_result.json") + " --run-for 120" + script("tap PvEFinishLayer/confirm_btn\n")), 0)
        << slurp(dir / "out.txt");
    EXPECT_EQ(hostLines(), std::vector<std::string>{"callJS 1"});
    EXPECT_TRUE(traced("result PvEFinishLayer"));
    EXPECT_TRUE(traced("tap-hand"));
}

TEST_F(WebPlayer, TheFirstBattlesPlayForAFirstCombatReport) {
    // Story lines of the built-in reports: two before battle one, one in it, one after, one in
    // battle two; each takes a tap.
    std::string taps;
    // Two, one, one and one make the five taps. The confirm step comes after them, when the second
    // battle has reached its result.
    for (int i = 0; i < 5; ++i) taps += "tap PlotDialogueLayer\n";
    ASSERT_EQ(run(fixture("host_first_combat.json") + " --run-for 120" + script(taps + "tap PvEFinishLayer/confirm_btn\n")),
              0)
        << slurp(dir / "out.txt");
    EXPECT_TRUE(traced("next-combat"));
    EXPECT_TRUE(traced("result PvEFinishLayer"));
    EXPECT_FALSE(traced("tap-hand")) << "the host's guide is not consulted";
    EXPECT_EQ(hostLines(), std::vector<std::string>{"callJS 1"});
}

TEST_F(WebPlayer, TextThatIsNotJsonNeverAbortsIt) {
    // The last report is broken too, so the program must also end normally when nothing at all has
    // played.
    ASSERT_EQ(run((dir / "bad.txt").string() + " " + (dir / "bad.txt").string()), 0) << slurp(dir / "out.txt");
    EXPECT_EQ(hostLines(), (std::vector<std::string>{"callJS 1", "callJS 1"}));
    EXPECT_NE(slurp(dir / "out.txt").find("not a JSON object"), std::string::npos);
}

TEST_F(WebPlayer, ANarrowScreenHoldsForTheLaterReportsOfTheRun) {
    // The last report stands its left slot 1 at the narrow point or at the normal one.
    std::ofstream(dir / "wide.json") << R"({"screenScale": 1.4, "info": {"battle_type": "castle_siege"},
        "battle": {"leftteam": {"1": {"heroid": 1, "image": 2, "allblood": 10}}, "process": [],
                   "leftresult": {"1": {"heroid": 1, "image": 2, "allblood": 10, "blood": 10}}}})";
    const std::string narrow = fixture("host_narrow_no_result.json"), wide = (dir / "wide.json").string();
    // The wide report alone stands at the normal point, and after the narrow one at the narrow
    // point. Wide twice stays normal, which shows that the narrow report makes the difference and
    // not merely being second.
    const std::pair<std::string, const char*> cases[] = {
        {wide, "pos=(434,390)"}, {narrow + " " + wide, "pos=(454,389)"}, {wide + " " + wide, "pos=(434,390)"}};
    for (const auto& [reports, point] : cases) {
        SCOPED_TRACE(reports);
        ASSERT_EQ(run(reports + " --run-for 60 --dump-tree " + (dir / "tree.txt").string()), 0) << slurp(dir / "out.txt");
        const std::string tree = slurp(dir / "tree.txt");
        // The trailing space keeps tag=1 from matching tag=10 and the like.
        const size_t fighter = tree.find("RoleNode tag=1 ");
        ASSERT_NE(fighter, std::string::npos) << tree;
        // The search for the position starts at the fighter's own entry, so a node listed earlier
        // cannot supply it. The text "pos=(434,390)" is 13 characters long.
        EXPECT_EQ(tree.substr(tree.find("pos=", fighter), 13), point);
    }
}
