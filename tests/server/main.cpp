// The stand-in server as a program, for local runs: prints its port on the first line of
// standard output, then serves until SIGINT or SIGTERM.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <pthread.h>
#include <string>

#include "StandinServer.h"

namespace {
int usage() {
    std::cerr << "usage: standin_server [--port N] [--fixtures DIR] [--files DIR]\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    standin::Options options;
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return usage();
        if (a == "--port") port = std::atoi(argv[++i]);
        else if (a == "--fixtures") options.fixtures = argv[++i];
        else if (a == "--files") options.files = argv[++i];
        else return usage();
    }
    if (port < 0 || port > 65535) return usage();

    // A shell starts background jobs with SIGINT ignored, and an ignored signal never reaches
    // sigwait: give both a handler first. Blocked before any server thread starts, so only
    // the sigwait below ever takes them.
    struct sigaction sa {};
    sa.sa_handler = [](int) {};
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    sigset_t quit;
    sigemptyset(&quit);
    sigaddset(&quit, SIGINT);
    sigaddset(&quit, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &quit, nullptr);

    standin::Server server(options);
    if (!server.start(port)) {
        std::cerr << "standin_server: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    std::cout << server.port() << std::endl;
    int sig = 0;
    sigwait(&quit, &sig);
    server.stop();
    return 0;
}
