// Runs the real client binary the way the README and scripted checks do.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
class ClientRun : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("client_run_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(const std::string& args) {
        // A closed loopback port: the update check fails at once and nothing leaves the machine.
        std::string cmd = std::string(HG_CLIENT_BIN) + " --headless --endpoint http://127.0.0.1:9 --data-dir " +
                          (dir / "data").string() + " " + args + " > " + (dir / "out.txt").string() + " 2>&1";
        return std::system(cmd.c_str());
    }
    SDL_Point pngSize(const fs::path& p) {
        SDL_Surface* s = IMG_Load(p.string().c_str());
        if (!s) return {0, 0};
        SDL_Point size{s->w, s->h};
        SDL_FreeSurface(s);
        return size;
    }
};

TEST_F(ClientRun, HeadlessRunWritesADesignSizedScreenshotAndTree) {
    ASSERT_EQ(run("--run-for 1 --screenshot " + (dir / "out.png").string() + " --dump-tree " +
                  (dir / "tree.txt").string()),
              0);
    SDL_Point size = pngSize(dir / "out.png");
    EXPECT_EQ(size.x, 1136);
    EXPECT_EQ(size.y, 768);
    std::ifstream tree(dir / "tree.txt");
    std::stringstream ss;
    ss << tree.rdbuf();
    // Without an update server the splash scene offers to check again.
    std::string dump = ss.str();
    EXPECT_EQ(dump.rfind("SplashScene", 0), 0u) << dump;
}

TEST_F(ClientRun, WindowSizeIsTheEmulatedDevice) {
    ASSERT_EQ(run("--window 1280x720 --run-for 0.2 --screenshot " + (dir / "wide.png").string()), 0);
    SDL_Point size = pngSize(dir / "wide.png");
    EXPECT_EQ(size.x, 1280);
    EXPECT_EQ(size.y, 720);
}

TEST_F(ClientRun, ScriptDrivesTheClientAndBadOptionsAreRefused) {
    {
        std::ofstream script(dir / "steps.txt");
        script << "wait 0.1\ntap 568 384\nscreenshot " << (dir / "step.png").string() << "\ndump "
               << (dir / "step.txt").string() << "\n";
    }
    ASSERT_EQ(run("--run-for 0.5 --script " + (dir / "steps.txt").string()), 0);
    EXPECT_TRUE(fs::exists(dir / "step.png"));
    EXPECT_TRUE(fs::exists(dir / "step.txt"));
    EXPECT_NE(run("--window wide"), 0);
    EXPECT_NE(run("--run-for"), 0);
}
}  // namespace
