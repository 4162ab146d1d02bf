// The stand-in server as a program, for local runs: prints its port on the first line of
// standard output, then serves until interrupted.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <semaphore.h>
#include <string>

#include "StandinServer.h"

namespace {
sem_t quit;
void onSignal(int) { sem_post(&quit); }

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
    standin::Server server(options);
    if (!server.start(port)) {
        std::cerr << "standin_server: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    std::cout << server.port() << std::endl;
    sem_init(&quit, 0, 0);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (sem_wait(&quit) != 0) {
    }
    server.stop();
    return 0;
}
