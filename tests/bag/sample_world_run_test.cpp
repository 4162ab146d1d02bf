// The veteran signs in on the sample world and opens the bag, strengthening and talents from the
// HUD; one strengthening attempt redraws the level: the client program and the stand-in server
// program, as scripts/run starts them.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/TestNames.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The line of the dumped tree naming this node.
std::string lineOf(const std::string& tree, const std::string& name) {
    const size_t at = tree.find("name=\"" + name + "\"");
    if (at == std::string::npos) return {};
    const size_t from = tree.rfind('\n', at) + 1;
    return tree.substr(from, tree.find('\n', at) - from);
}

TEST(SampleWorld, TheHudOpensTheBagStrengtheningAndTalents) {
    const fs::path dir = fs::temp_directory_path() / ("bag_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    fs::create_directories(dir);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t server = fork();
    if (server == 0) {
        dup2(out[1], 1);
        close(out[0]);
        const std::string world = std::string(HG_SOURCE_DIR) + "/tests/fixtures/world";
        execl(HG_STANDIN_BIN, HG_STANDIN_BIN, "--port", "0", "--fixtures", world.c_str(), (char*)nullptr);
        _exit(127);
    }
    close(out[1]);
    int port = 0;
    if (FILE* f = fdopen(out[0], "r")) {
        if (std::fscanf(f, "%d", &port) != 1) port = 0;
        std::fclose(f);
    }
    ASSERT_GT(port, 0);
    {
        std::ofstream script(dir / "steps.txt");
        script << "type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n"
               << "wait HeroInfoLayer\nwait 2\ntap boss_prompt/close_btn\nwait 1\n"
               << "tap menus_6\nwait pack\nwait 1\n"
               << "dump " << (dir / "bag.txt").string() << "\n"
               << "tap pack/close\nwait 1\ntap menus_8\nwait qianghua\nwait 1\ntap qianghua/strength_btn\nwait 1\n"
               << "dump " << (dir / "strengthen.txt").string() << "\n"
               << "tap qianghua/close\nwait 1\ntap menus_26\nwait TalentLayer\nwait 1\n"
               << "dump " << (dir / "talent.txt").string() << "\n";
    }
    const std::string cmd = std::string(HG_CLIENT_BIN) + " --headless --endpoint http://127.0.0.1:" + std::to_string(port) +
                            " --data-dir " + (dir / "data").string() + " --run-for 25 --script " +
                            (dir / "steps.txt").string() + " > " + (dir / "out.txt").string() + " 2>&1";
    const int rc = std::system(cmd.c_str());
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    EXPECT_NE(lineOf(readAll(dir / "bag.txt"), "cell_16"), std::string()) << "the bag's last cell";
    // The world's attempt raises the first item from level 3 to 4.
    const std::string dump = readAll(dir / "strengthen.txt");
    const size_t screen = dump.find("name=\"qianghua\"");
    ASSERT_NE(screen, std::string::npos) << dump;
    const std::string strengthen = dump.substr(screen);  // the HUD has a level_lbl of its own
    EXPECT_NE(lineOf(strengthen, "level_lbl").find("text=\"4\""), std::string::npos) << lineOf(strengthen, "level_lbl");
    EXPECT_NE(lineOf(readAll(dir / "talent.txt"), "talent_btn_5"), std::string()) << "the talent screen";
    fs::remove_all(dir);
}

}  // namespace
