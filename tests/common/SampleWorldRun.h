// The client program driven by a step script against the stand-in server program on the sample
// world, as scripts/run starts them, and readers for what it leaves behind.
#pragma once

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

namespace sampleworld {

inline std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The line of the dumped tree naming this node.
inline std::string lineOf(const std::string& tree, const std::string& name) {
    const size_t at = tree.find("name=\"" + name + "\"");
    if (at == std::string::npos) return {};
    const size_t from = tree.rfind('\n', at) + 1;
    return tree.substr(from, tree.find('\n', at) - from);
}

// Runs the client on `steps` for at most `seconds`, its output in dir/out.txt; the client's exit
// code, or -1 when the server did not start. `world` replaces the sample world's folder.
inline int run(const std::filesystem::path& dir, const std::string& steps, int seconds,
               const std::filesystem::path& world = {}) {
    std::filesystem::create_directories(dir);
    int out[2];
    if (pipe(out) != 0) return -1;
    const pid_t server = fork();
    if (server == 0) {
        dup2(out[1], 1);
        close(out[0]);
        const std::string fixtures = world.empty() ? std::string(HG_SOURCE_DIR) + "/tests/fixtures/world" : world.string();
        execl(HG_STANDIN_BIN, HG_STANDIN_BIN, "--port", "0", "--fixtures", fixtures.c_str(), (char*)nullptr);
        _exit(127);
    }
    close(out[1]);
    int port = 0;
    if (FILE* f = fdopen(out[0], "r")) {
        if (std::fscanf(f, "%d", &port) != 1) port = 0;
        std::fclose(f);
    }
    int rc = -1;
    if (port > 0) {
        std::ofstream(dir / "steps.txt") << steps;
        const std::string cmd = std::string(HG_CLIENT_BIN) + " --headless --endpoint http://127.0.0.1:" + std::to_string(port) +
                                " --data-dir " + (dir / "data").string() + " --run-for " + std::to_string(seconds) +
                                " --script " + (dir / "steps.txt").string() + " > " + (dir / "out.txt").string() + " 2>&1";
        rc = std::system(cmd.c_str());
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    return rc;
}

}  // namespace sampleworld
