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
#include "engine/render/TextureCache.h"
#include "engine/ui/LayoutLoader.h"
#include "net/Redact.h"

namespace {

// Lookups go through the platform's file utilities, so the writable folder (an unpacked patch)
// wins over the shipped files.
void wireLookups() {
    engine::TextureCache::instance().setResolver([](const std::string& name) {
        std::string full = engine::FileUtils::instance().fullPathForFilename(name);
        return full.empty() ? name : full;
    });
    engine::ui::LayoutLoader::setResolver([](const std::string& name) -> std::optional<std::string> {
        engine::FileUtils& files = engine::FileUtils::instance();
        for (const std::string& candidate : {"layout/" + name, name}) {
            std::string full = files.fullPathForFilename(candidate);
            if (!full.empty()) return full;
        }
        return std::nullopt;
    });
}

}  // namespace

int main(int argc, char** argv) {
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
    if (!dataDir.empty()) engine::FileUtils::instance().setWritablePath(dataDir);
    if (!endpoint.empty() && !applyEndpointOverride(endpoint)) return 2;
    wireLookups();

    engine::Application app(opts);
    if (!app.init()) return 1;
    if (!boot()) return 1;
    int rc = app.run();
    engine::Director::instance().reset();
    Global::reset();
    return rc;
}
