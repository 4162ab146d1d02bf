// The client: boots the game in a window, or headless for checks and scripted runs.
#include <cstdio>
#include <optional>
#include <string>

#include "GameInit.h"
#include "base/Global.h"
#include "commonData/AppData.h"
#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/View.h"
#include "net/Redact.h"

int main(int argc, char** argv) {
    // Before the options: the window's default size is the design area.
    engine::setDesignSize({APP_DATA.APP_WIDTH, APP_DATA.APP_HEIGHT});
    engine::AppOptions opts;
    std::vector<std::pair<std::string, std::string>> rest;
    std::string error;
    if (!engine::parseAppOptions(argc, argv, opts, rest, error)) {
        std::fprintf(stderr, "client: %s\n", error.c_str());
        return 2;
    }
    std::string dataDir, endpoint;
    for (auto& [name, value] : rest) {
        if (name == "--data-dir" && !value.empty()) {
            dataDir = value;
        } else if (name == "--endpoint" && !value.empty()) {
            endpoint = value;
        } else {
            std::fprintf(stderr, "client: unknown option %s\n", name.c_str());
            return 2;
        }
    }
    engine::setLogFilter([](const std::string& line) { return redactCredentials(line); });
    // Our name names the per-user folder and the keyring entries.
    engine::FileUtils::setAppName(HG_APP_NAME);
    if (!dataDir.empty()) engine::FileUtils::instance().setWritablePath(dataDir);
    if (!endpoint.empty() && !applyEndpointOverride(endpoint)) return 2;

    engine::Application app(opts);
    if (!app.init()) return 1;
    if (!boot()) return 1;
    int rc = app.run();
    engine::Director::instance().reset();
    Global::reset();
    return rc;
}
