// Runs the real client binary the way the README and scripted checks do.
#include <gtest/gtest.h>
#include "common/TestNames.h"

#include <SDL.h>
#include <SDL_image.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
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
                                           currentTestFileName());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(const std::string& args, const std::string& endpoint = "http://127.0.0.1:9") {
        // By default a closed loopback port: the update check fails at once and nothing leaves
        // the machine.
        std::string cmd = std::string(HG_CLIENT_BIN) + " --headless --endpoint " + endpoint + " --data-dir " +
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

// The stand-in server program with the sample world, as scripts/run starts it.
class SampleWorld {
public:
    SampleWorld() {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            close(out[0]);
            std::string fixtures = std::string(HG_SOURCE_DIR) + "/tests/fixtures/world";
            execl(HG_STANDIN_BIN, HG_STANDIN_BIN, "--port", "0", "--fixtures", fixtures.c_str(), (char*)nullptr);
            _exit(127);
        }
        close(out[1]);
        FILE* f = fdopen(out[0], "r");
        if (f && std::fscanf(f, "%d", &port_) != 1) port_ = 0;
        if (f) std::fclose(f);
    }
    ~SampleWorld() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    int port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

TEST_F(ClientRun, ANewcomerSignsInOnTheSampleWorldAndReachesTheMainScene) {
    SampleWorld world;
    ASSERT_GT(world.port(), 0);
    {
        std::ofstream script(dir / "signin.txt");
        script << "type account player01\ntype password secret12\ntap login_btn\n"
               << "tap enter_btn\nwait hud\ndump " << (dir / "main.txt").string() << "\n";
    }
    ASSERT_EQ(run("--run-for 30 --script " + (dir / "signin.txt").string(),
                  "http://127.0.0.1:" + std::to_string(world.port())),
              0);
    std::ifstream tree(dir / "main.txt");
    std::stringstream ss;
    ss << tree.rdbuf();
    EXPECT_EQ(ss.str().rfind("MainCityScene", 0), 0u) << ss.str();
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
