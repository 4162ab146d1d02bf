// The client: boots the game in a window, or headless for checks and scripted runs.
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

int main(int argc, char** argv) {
    engine::AppOptions opts;
    std::vector<std::pair<std::string, std::string>> rest;
    std::string error;
    if (!engine::parseAppOptions(argc, argv, opts, rest, error)) {
        std::fprintf(stderr, "client: %s\n", error.c_str());
        return 2;
    }
    for (auto& [name, value] : rest) {
        std::fprintf(stderr, "client: unknown option %s\n", name.c_str());
        return 2;
    }
    engine::Application app(opts);
    if (!app.init()) return 1;
    engine::Director::instance().runWithScene(engine::Scene::create());
    return app.run();
}
