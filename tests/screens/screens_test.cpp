// Every row of the table of screens that builds its screen (the others open as stand-ins), on
// the harness at 16:9 and 4:3 after the start-up's two service stages, with the stand-in server
// behind every endpoint and the row's fixture reply: it builds, reads its layouts, its widgets
// are there, and the centre of each lies in the device's visible area after fill and crop. A
// second test fails when a layout under res/layout/ belongs to no row, so a new screen joins the
// table; a third shows that a widget missing from a layout is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameInit.h"
#include "common/FixtureReplies.h"
#include "screens/RowFixture.h"
#include "common/ProcessGuard.h"
#include "common/ScenarioServer.h"
#include "common/StartedClient.h"
#include "base/Global.h"
#include "base/Modules.h"
#include "base/PATH.h"
#include "base/ScreenTable.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "common/TestNames.h"
#include "dialog/DialogServices.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "tool/NativeSide.h"
#include "engine/testing/Harness.h"
#include "engine/ui/LayoutLoader.h"
#include "guide/GuideManager.h"
#include "splash/SdkData.h"

namespace {

namespace fs = std::filesystem;
using engine::Node;
using engine::NodePtr;

const fs::path kLayoutDir = fs::path(HG_SOURCE_DIR) / "res" / "layout";

// The rows whose screens are built: a row without a factory opens as the router's stand-in.
std::vector<const ScreenRow*> builtRows() {
    std::vector<const ScreenRow*> rows;
    for (const ScreenRow& row : screenTable())
        if (row.factory) rows.push_back(&row);
    return rows;
}

std::vector<std::string> partsOf(const ScreenRow& row) {
    std::vector<std::string> parts = row.widgets ? *row.widgets : std::vector<std::string>{};
    parts.insert(parts.end(), row.built.begin(), row.built.end());
    return parts;
}

std::string describe(const engine::Rect& r) {
    std::ostringstream out;
    out << "[" << r.minX() << ", " << r.minY() << " .. " << r.maxX() << ", " << r.maxY() << "]";
    return out.str();
}

// A fresh process after the start-up's two service stages, every endpoint on the stand-in server.
class Screens : public StartedClientTest {
protected:
    void SetUp() override {
        startClient("hg_screens_");
        if (HasFatalFailure()) return;

        // Records the layouts each screen reads, resolved as the default lookup does.
        engine::ui::LayoutLoader::setResolver([this](const std::string& name) -> std::optional<std::string> {
            if (auto it = replaced_.find(name); it != replaced_.end()) {
                loaded_.push_back(name);
                return it->second.string();
            }
            for (const fs::path& p : {kLayoutDir / name, kLayoutDir.parent_path() / name}) {
                std::error_code ec;
                if (!fs::is_regular_file(p, ec)) continue;
                loaded_.push_back(p.lexically_relative(kLayoutDir).generic_string());
                return p.string();
            }
            return std::nullopt;
        });
    }

    void TearDown() override {
        engine::setLogSink(nullptr);
        engine::ui::LayoutLoader::setResolver(nullptr);
        stopClient();
    }

    engine::Rect visible() const {
        engine::Director& director = engine::Director::instance();
        return engine::Rect(director.getVisibleOrigin().x, director.getVisibleOrigin().y,
                            director.getVisibleSize().width, director.getVisibleSize().height);
    }
    // Most of a widget in view: its centre is.
    bool inView(Node* n) const {
        const engine::Rect box = n->getWorldBoundingBox();
        return visible().containsPoint({box.midX(), box.midY()});
    }

    // Builds the row on stage; null (with a failure) when it did not build. Steps until every
    // part is in view, for half a second at most, for the screens that slide in.
    Node* show(const ScreenRow& row) {
        harness_->runScene(engine::Scene::create());
        loaded_.clear();
        NodePtr node = row.factory ? row.factory(fixtureReply(row, server->port())) : nullptr;
        if (!node) {
            ADD_FAILURE() << row.name << ": built nothing";
            return nullptr;
        }
        if (auto scene = std::dynamic_pointer_cast<engine::Scene>(node))
            harness_->runScene(scene);
        else if (!node->getParent())
            harness_->scene()->addChild(node, kScreenZ);
        const std::vector<std::string> parts = partsOf(row);
        for (int frame = 0; frame < 30; ++frame) {
            harness_->step(1.0f / 60);
            if (!node->isRunning()) break;
            const bool settled = std::all_of(parts.begin(), parts.end(), [&](const std::string& w) {
                Node* n = engine::ui::findWidget(node.get(), w);
                return !n || inView(n);
            });
            if (settled) break;
        }
        EXPECT_TRUE(node->isRunning()) << row.name << " is not on stage at " << GetParam().name;
        return node.get();
    }

    static constexpr int kScreenZ = 10;
    std::vector<std::string> loaded_;
    std::map<std::string, fs::path> replaced_;  // layout name -> the file read in its place
    fs::path dir() const { return dir_; }
};

TEST_P(Screens, EachBuildsWithItsWidgetsInTheVisibleArea) {
    const Device& device = GetParam();
    // Pictures for people, left in the build folder.
    const fs::path shots = fs::current_path() / "screens";
    fs::create_directories(shots);
    for (const ScreenRow* built : builtRows()) {
        const ScreenRow& row = *built;
        SCOPED_TRACE(std::string(row.name) + " at " + device.name);
        Node* node = show(row);
        if (!node) continue;

        for (const std::string& layout : row.layouts)
            EXPECT_NE(std::find(loaded_.begin(), loaded_.end(), layout), loaded_.end())
                << row.name << " did not load " << layout;
        const std::vector<std::string> parts = partsOf(row);
        EXPECT_EQ(engine::ui::missingWidgets(node, parts), std::vector<std::string>{}) << row.name;
        for (const std::string& name : parts) {
            Node* n = engine::ui::findWidget(node, name);
            if (!n) continue;
            EXPECT_TRUE(inView(n)) << row.name << ": " << name << " at " << describe(n->getWorldBoundingBox())
                                   << " lies outside the " << device.name << " visible area " << describe(visible());
        }
        std::string file = std::string(row.name) + "_" + device.name + ".png";
        std::replace_if(file.begin(), file.end(), [](char c) { return c == ' ' || c == ':'; }, '_');
        EXPECT_TRUE(harness_->screenshot((shots / file).string())) << row.name;
    }
}

// A screen with a window id announces it to the tutorial while it is shown, and withdraws it
// when it goes.
TEST_P(Screens, EachWindowIdIsPushedWhileShownAndPoppedAfter) {
    const std::vector<int>& stack = Global::guide->WinINN;
    const auto count = [&stack](int id) { return std::count(stack.begin(), stack.end(), id); };
    size_t rows = 0;
    for (const ScreenRow* built : builtRows()) {
        const ScreenRow& row = *built;
        if (!row.windowId) continue;
        ++rows;
        SCOPED_TRACE(std::string(row.name) + " at " + GetParam().name);
        harness_->runScene(engine::Scene::create());
        harness_->step(1.0f / 60);
        const auto before = count(row.windowId);
        Node* node = show(row);
        if (!node) continue;
        EXPECT_EQ(count(row.windowId), before + 1);
        EXPECT_EQ(Global::guide->winNumber, static_cast<int>(stack.size()));
        if (dynamic_cast<engine::Scene*>(node))
            harness_->runScene(engine::Scene::create());
        else
            node->removeFromParent();
        harness_->step(1.0f / 60);
        EXPECT_EQ(count(row.windowId), before);
    }
    EXPECT_GT(rows, 0u);
}

// Drops the first node named `name` from a layout tree; false when there is none.
bool dropNode(json& node, const std::string& name) {
    json* children = node.is_object() && node.contains("children") ? &node["children"] : nullptr;
    if (!children || !children->is_array()) return false;
    for (auto it = children->begin(); it != children->end(); ++it) {
        if (it->is_object() && it->value("name", "") == name) {
            children->erase(it);
            return true;
        }
        if (dropNode(*it, name)) return true;
    }
    return false;
}

// Each screen on the kit names the widget its layout lost: one line with the screen, the layout
// and the widget, and it still builds.
TEST_P(Screens, AWidgetMissingFromItsLayoutIsLogged) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    for (const ScreenRow& row : screenTable()) {
        if (!row.widgets || row.widgets->empty() || row.layouts.empty()) continue;
        const std::string layout = row.layouts.front();
        const std::string gone = row.widgets->back();
        SCOPED_TRACE(std::string(row.name) + " without " + gone);
        json tree = json::parse(fixtures::readFile(kLayoutDir / layout).value_or("null"));
        ASSERT_TRUE(dropNode(tree, gone));
        const fs::path copy = dir() / (std::to_string(replaced_.size()) + ".json");
        std::ofstream(copy) << tree.dump();
        replaced_ = {{layout, copy}};
        lines.clear();
        Node* node = show(row);
        ASSERT_NE(node, nullptr);
        const std::string expected = "layout " + layout + " has no widget " + gone;
        const auto count = std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(expected) != std::string::npos && l.find("screen ") == 0;
        });
        EXPECT_EQ(count, 1) << expected;
    }
    replaced_.clear();
    engine::setLogSink(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Devices, Screens, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

// A layout no row names is a screen missing from the table (res/layout/test/ holds the loader's
// own samples).
TEST(ScreensTable, NamesEveryLayout) {
    std::set<std::string> named;
    for (const ScreenRow& row : screenTable()) named.insert(row.layouts.begin(), row.layouts.end());
    std::vector<std::string> missing;
    for (const auto& entry : fs::recursive_directory_iterator(kLayoutDir)) {
        if (!entry.is_regular_file()) continue;
        const std::string rel = entry.path().lexically_relative(kLayoutDir).generic_string();
        if (rel.rfind("test/", 0) == 0) continue;
        if (!named.count(rel)) missing.push_back(rel);
    }
    std::sort(missing.begin(), missing.end());
    EXPECT_EQ(missing, std::vector<std::string>{}) << "layouts without a row in the table of screens";
    for (const std::string& layout : named)
        EXPECT_TRUE(fs::is_regular_file(kLayoutDir / layout)) << "a row names " << layout << ", which is not there";
}

}  // namespace

namespace {

// A screen the module loader loads by name yields its own row.
TEST(ScreensTable, ScreenModulesLoadTheirRows) {
    registerClientModules();
    PATH::forgetLoaded();
    size_t modules = 0;
    for (const ScreenRow& row : screenTable()) {
        if (row.module.empty()) continue;
        ++modules;
        const std::any* loaded = PATH::LoadingModule(std::string(row.module));
        ASSERT_NE(loaded, nullptr) << row.name;
        const auto* yielded = std::any_cast<const ScreenRow*>(loaded);
        ASSERT_NE(yielded, nullptr) << row.name;
        EXPECT_EQ(*yielded, &row) << row.name;
        EXPECT_EQ(findScreen(row.name), &row);
    }
    EXPECT_GT(modules, 0u);
    PATH::forgetLoaded();
}

}  // namespace
