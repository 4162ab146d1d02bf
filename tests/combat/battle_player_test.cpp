// The one-battle player run as a program: deterministic on the virtual clock, both skeleton
// modes, the report from standard input, and a report that does not decode.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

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

// getline drops the newline and adds no empty entry for a final one, so "a\nb\n" gives {"a", "b"}
// and back() is the last line written.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

class BattlePlayer : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // The process id keeps two test programs running at the same time from sharing, and
        // deleting, one directory.
        dir = fs::temp_directory_path() / ("battle_player_" + std::to_string(::getpid()) + "_" + currentTestFileName());
        // Process ids are reused, so a killed run can leave files under the same name; a stale
        // trace must not be read as this run's.
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "record.json") << R"({"level": 30, "vip": 6, "gender": 2})";
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, so cleanup cannot
        // fail a test.
        fs::remove_all(dir, ec);
    }
    static std::string fixture(const char* name) {
        return std::string(HG_SOURCE_DIR) + "/tests/fixtures/battle/" + name;
    }
    int run(const std::string& args) {
        // The line goes through the shell, so args may carry a redirection of its own, such as "<
        // file". "2>&1" stands after "> out.txt" so that both streams land there. Each run
        // overwrites that file.
        const std::string cmd = std::string(HG_BATTLE_BIN) + " --headless --data-dir " + (dir / "data").string() +
                                " --record " + (dir / "record.json").string() + " " + args + " > " +
                                (dir / "out.txt").string() + " 2>&1";
        const int status = std::system(cmd.c_str());
        // std::system returns a wait status, not an exit code. Anything but a normal exit becomes
        // -1, which matches neither the 0 nor the 1 the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A grid of pixels of a PNG.
    std::vector<Uint32> samples(const fs::path& png) {
        std::vector<Uint32> out;
        SDL_Surface* raw = IMG_Load(png.string().c_str());
        // An unreadable picture gives an empty list. Callers must check for that first, since two
        // empty lists compare equal.
        if (!raw) return out;
        // One fixed format of 4 bytes per pixel lets the loop index by pitch / 4, which also
        // counts any padding at the end of a row.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        for (int y = 8; y < s->h; y += 37)
            for (int x = 8; x < s->w; x += 41)
                out.push_back(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x]);
        SDL_FreeSurface(s);
        return out;
    }
};

TEST_F(BattlePlayer, OneReportTwiceGivesTheSameTraceTreeAndPicture) {
    for (const char* run_ : {"1", "2"}) {
        const std::string r = run_;
        ASSERT_EQ(run(fixture("full_sides.json") + " --run-for 3 --trace " + (dir / ("trace" + r)).string() +
                      " --dump-tree " + (dir / ("tree" + r)).string() + " --screenshot " +
                      (dir / ("shot" + r + ".png")).string()),
                  0)
            << slurp(dir / "out.txt");
    }
    const std::string trace = slurp(dir / "trace1");
    // Proves that the run got past the march-in, so the comparisons below are not between two
    // empty traces.
    EXPECT_NE(trace.find("march-in-done"), std::string::npos) << trace;
    EXPECT_EQ(trace, slurp(dir / "trace2"));
    EXPECT_EQ(slurp(dir / "tree1"), slurp(dir / "tree2"));
    const auto a = samples(dir / "shot1.png");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, samples(dir / "shot2.png"));
}

TEST_F(BattlePlayer, WithoutTheNativeSideNoMarchInAndNoSkeleton) {
    ASSERT_EQ(run("--no-native " + fixture("full_sides.json") + " --run-for 8 --trace " + (dir / "trace").string() +
                  " --dump-tree " + (dir / "tree").string()),
              0);
    const std::string trace = slurp(dir / "trace");
    // Searching for the shorter text rules out "march-in-done" as well.
    EXPECT_EQ(trace.find("march-in"), std::string::npos) << trace;
    EXPECT_NE(trace.find("lead-in normal"), std::string::npos) << trace;
    EXPECT_NE(trace.find("line-up"), std::string::npos) << trace;
    EXPECT_EQ(slurp(dir / "tree").find("DragonNode"), std::string::npos);
}

TEST_F(BattlePlayer, AReportOnStandardInputPlaysToTheRoot) {
    // No report path is given; the shell feeds the fixture to standard input. Without --run-for
    // the battle runs to its end.
    ASSERT_EQ(run("--trace " + (dir / "trace").string() + " --play-time 2 < " + fixture("absent_actor.json")), 0)
        << slurp(dir / "out.txt");
    const auto lines = linesOf(slurp(dir / "trace"));
    // Must stop the test here: with fewer than three lines, size() - 3 would wrap round to a huge
    // index.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[lines.size() - 3].find("pop-to-root"), std::string::npos);
    EXPECT_NE(lines.back().find("root"), std::string::npos);
    // At speed 2 the pause is 12 ticks: step 2 at tick 8, released at 38, the absent third at 50.
    bool third = false;
    // rfind with position 0 tests only the start of the line, and the space after 50 keeps tick
    // 500 from matching. Actor 18 is right slot 9, since right slots count from 9 + 1.
    for (const std::string& l : lines) third = third || (l.rfind("50 ", 0) == 0 && l.find("absent n=3 actor=18") != std::string::npos);
    EXPECT_TRUE(third) << slurp(dir / "trace");
}

TEST_F(BattlePlayer, AReportThatDoesNotDecodePlaysNothing) {
    // The text breaks off after a key, so it is no complete JSON. The unnamed stream closes at the
    // end of the statement, before the program starts.
    std::ofstream(dir / "broken.json") << "{\"status\": 1, \"battle\": ";
    EXPECT_EQ(run((dir / "broken.json").string() + " --run-for 1 --trace " + (dir / "trace").string()), 1);
    EXPECT_EQ(slurp(dir / "trace"), "");
    EXPECT_NE(slurp(dir / "out.txt").find("nothing played"), std::string::npos);
}

}  // namespace
