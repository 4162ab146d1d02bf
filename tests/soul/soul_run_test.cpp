// The veteran signs in on the sample world, opens advancement and souls from the HUD and drags a
// soul from the bag onto a site: the client program and the stand-in server program, as
// scripts/run starts them.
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

TEST(SampleWorld, TheHudOpensAdvancementAndSoulsAndASoulLandsOnASite) {
    const fs::path dir = fs::temp_directory_path() / ("soul_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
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
        // Bag slot 2 of the first page onto the hero's empty site 2.
        std::ofstream script(dir / "steps.txt");
        script << "type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n"
               << "wait HeroInfoLayer\nwait 2\ntap boss_prompt/close_btn\nwait 1\n"
               << "tap menus_27\nwait HeroAdvancedLayer\nwait 1\n"
               << "dump " << (dir / "advanced.txt").string() << "\n"
               << "tap HeroAdvancedLayer/close\nwait 1\ntap menus_10\nwait SoulLayer\nwait 1\ndrag 665 530 404 517\nwait 1\n"
               << "dump " << (dir / "soul.txt").string() << "\n";
    }
    const std::string cmd = std::string(HG_CLIENT_BIN) + " --headless --endpoint http://127.0.0.1:" + std::to_string(port) +
                            " --data-dir " + (dir / "data").string() + " --run-for 25 --script " +
                            (dir / "steps.txt").string() + " > " + (dir / "out.txt").string() + " 2>&1";
    const int rc = std::system(cmd.c_str());
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    const std::string advanced = readAll(dir / "advanced.txt");
    EXPECT_NE(lineOf(advanced, "slot_name_3").find("张飞"), std::string::npos) << lineOf(advanced, "slot_name_3");
    // The soul of bag slot 2 (picture 2) now stands on site 2.
    const std::string soul = readAll(dir / "soul.txt");
    EXPECT_NE(lineOf(soul, "soul_pic_2").find("frame=\"soul_2.png\""), std::string::npos) << lineOf(soul, "soul_pic_2");
    fs::remove_all(dir);
}

}  // namespace
