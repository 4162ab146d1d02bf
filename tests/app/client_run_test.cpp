// Runs the real client binary the way the README and scripted checks do.
#include <gtest/gtest.h>
#include "common/TestNames.h"

#include <SDL.h>
#include <SDL_image.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/platform/KeyValueStore.h"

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

std::string fileText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A run far longer than the test, stopped by a signal as `timeout`, Ctrl-C or a CI time-out
// would: it ends at once, cleanly, with what was asked for written.
struct SignalCase {
    const char* name;
    int signal;
    bool windowed;  // a window on SDL's display-less video driver, in real time
};

class ClientSignal : public ClientRun, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(ClientSignal, EndsTheRunCleanlyWithItsScreenshotTreeAndStore) {
    const SignalCase& c = GetParam();
    const fs::path out = dir / "out.txt", png = dir / "X.png", tree = dir / "tree.txt";
    std::vector<std::string> args = {HG_CLIENT_BIN, "--endpoint", "http://127.0.0.1:9",
                                     "--data-dir", (dir / "data").string(), "--run-for", "100000",
                                     "--screenshot", png.string(), "--dump-tree", tree.string()};
    if (!c.windowed) args.insert(args.begin() + 1, "--headless");
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        // As a shell's foreground job has them, whatever the test runner set.
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        if (c.windowed) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_RENDER_DRIVER", "software", 1);
        }
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(HG_CLIENT_BIN, argv.data());
        _exit(127);
    }
    // The update check goes out after the frame loop's set-up: from then on the run is going.
    auto waitFor = [&](auto done) {
        for (int i = 0; i < 600 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return done();
    };
    bool started = waitFor([&] { return fileText(out).find("check_update") != std::string::npos; });
    kill(pid, c.signal);
    int status = 0;
    // A hang guard, not a timing check: without the fix the client never ends by itself.
    bool reaped = false;
    bool ended = waitFor([&] { return reaped || (reaped = waitpid(pid, &status, WNOHANG) == pid); });
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(started) << fileText(out);
    ASSERT_TRUE(ended) << "still running after the signal\n" << fileText(out);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << fileText(out);
    SDL_Point size = pngSize(png);
    EXPECT_EQ(size.x, 1136);
    EXPECT_EQ(size.y, 768);
    EXPECT_EQ(fileText(tree).rfind("SplashScene", 0), 0u);
    // The first run's marks are in the store, which opens sound.
    engine::KeyValueStore store(dir / "data" / "UserDefault.sqlite");
    EXPECT_NE(store.getString("show_version", "(absent)"), "(absent)");
}

INSTANTIATE_TEST_SUITE_P(Signals, ClientSignal,
                         ::testing::Values(SignalCase{"headlessTerm", SIGTERM, false},
                                           SignalCase{"headlessInt", SIGINT, false},
                                           SignalCase{"windowedTerm", SIGTERM, true}),
                         [](const auto& info) { return std::string(info.param.name); });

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
               << "tap enter_btn\nwait HeroInfoLayer\ndump " << (dir / "main.txt").string() << "\n";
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
