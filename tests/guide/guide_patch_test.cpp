// A patched copy of the guide tables that does not read whole is passed over for the shipped
// one, with one line saying why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/ProcessGuard.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "guide/GuideTables.h"

namespace {

TEST(GuidePatch, ADamagedPatchedCopyFallsBackToTheShippedOne) {
    ProcessGuard guard;
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("hg_guide_patch_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // Valid JSON, but a step names a window that does not exist.
    std::ofstream(dir / "data" / "guide.json")
        << R"({"GuideInfo": {"ID_1": {"steps": [{"id": 1, "type": "CLICK", "winId": "Nowhere"}]}},
              "DialogueInfo": {}, "GoToID": {}, "GKOpenFunInfo": {}, "OpenNewGKHint": {}})";
    engine::FileUtils::instance().setWritablePath(dir);
    std::vector<std::string> lines;
    engine::setLogSink([&lines](const std::string& l) { lines.push_back(l); });
    const GuideTables& t = guideTables();
    engine::setLogSink(nullptr);
    EXPECT_EQ(t.GuideInfo.size(), 31u);
    EXPECT_EQ(jsonListSize(jsonGet(t.guide("ID_1"), "steps")), 62u);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("ID_1 step 1: unknown window") != std::string::npos;
    }));
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
