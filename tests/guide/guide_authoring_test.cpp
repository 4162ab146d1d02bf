// The authored tap steps against the screens they point at: for each tap step over a window
// whose screen is built, that screen (as its row in the table of screens builds it, with its
// fixture reply) has a tappable control whose box holds the step's target box less 10 points
// a side (what a press must hit to pass), at 16:9 and 4:3, with the step's adapter. Steps whose
// screens are still to be built carry a pendingScreen marker; they are listed, not checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "GameInit.h"
#include "base/Global.h"
#include "base/Modules.h"
#include "base/PATH.h"
#include "base/ScreenTable.h"
#include "common/FixtureReplies.h"
#include "common/ProcessGuard.h"
#include "common/ScenarioServer.h"
#include "common/TestNames.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Widget.h"
#include "guide/ClickGuideLayer.h"
#include "guide/GuideManager.h"
#include "guide/GuideStepParts.h"
#include "manager/GKManager.h"
#include "tool/NativeSide.h"

namespace {

namespace fs = std::filesystem;

struct Device {
    const char* name;
    int width, height;
};
const Device kDevices[] = {{"16x9", 1366, 768}, {"4x3", 1024, 768}};

// The screen each guided window is checked on, and the controls of that screen that take taps
// by their box rather than as widgets (the home city's buildings, the HUD's menu buttons and
// its bar toggle).
struct Window {
    int winId;
    const char* row;
    std::vector<std::string> boxPrefixes;
};
const Window kWindows[] = {
    {WinID::CombatFinish, "PvEFinishLayer", {}},
    {WinID::MainCity, "MainCityScene", {"building_", "menus_", "x_but", "huodong", "topUpMenu"}},
    // The HUD's rows stand the same over every map.
    {WinID::GKMap, "MainCityScene on the stage map", {"menus_", "x_but", "huodong", "topUpMenu"}},
    {WinID::ForcedMap, "MainCityScene on the stage map", {"menus_", "x_but", "huodong", "topUpMenu"}},
    {WinID::AttackDialog, "GKInfoDialog", {}},
    {WinID::FroceGift, "ForceGiftDialog", {}},
};

bool boxTarget(const engine::Node& n, const std::vector<std::string>& prefixes) {
    for (const std::string& p : prefixes)
        if (n.getName().rfind(p, 0) == 0) return true;
    return false;
}

struct Step {
    std::string where;  // guide and step number
    json record;
};

// Tap steps with a point (a gift button's point is the HUD's own at run time, and its guide's
// premise asks for the button), either those marked as waiting or the others.
std::vector<Step> tapSteps(bool pending) {
    std::vector<Step> out;
    for (const auto& [key, guide] : guideTables().GuideInfo.items())
        for (const json& step : jsonList(guide, "steps")) {
            if (jsonStr(step, "type") != GuideType::CLICK || jsonGet(step, "place").is_string()) continue;
            if (jsonHas(step, "pendingScreen") != pending) continue;
            out.push_back({key + " step " + std::to_string(jsonInt(step, "id")), step});
        }
    return out;
}

bool shownChain(const engine::Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool holds(const engine::Rect& outer, const engine::Rect& inner) {
    return outer.containsPoint({inner.minX(), inner.minY()}) && outer.containsPoint({inner.maxX(), inner.maxY()});
}

// The names of the tappable controls under `node` whose box holds `box`.
void controlsHolding(engine::Node* node, const engine::Rect& box, const std::vector<std::string>& boxPrefixes,
                     std::vector<std::string>& out) {
    for (const auto& child : node->getChildren()) {
        engine::Node* n = child.get();
        auto* widget = dynamic_cast<engine::ui::Widget*>(n);
        const bool tappable = (widget && widget->isTouchEnabled()) || boxTarget(*n, boxPrefixes);
        if (tappable && shownChain(n) && holds(n->getWorldBoundingBox(), box)) out.push_back(n->getName());
        controlsHolding(n, box, boxPrefixes, out);
    }
}

class Authoring : public ::testing::TestWithParam<Device> {
protected:
    void SetUp() override {
        guard_ = std::make_unique<ProcessGuard>();
        dir_ = fs::temp_directory_path() / ("hg_authoring_" + std::to_string(::getpid()) + "_" + currentTestFileName());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::setNativeSide(std::make_shared<engine::RecordingNativeSide>());
        engine::FileUtils::instance().setWritablePath(dir_);
        server_ = makeInProcessServer(fixtures::path("world"));
        Global::transport = server_->transport();
        ASSERT_TRUE(applyEndpointOverride(server_->baseUrl()));
        harness_ = std::make_unique<engine::Harness>(GetParam().width, GetParam().height);
        registerClientModules();
        ASSERT_TRUE(PATH::LoadingModule(ModuleName::GameInit) && game_login_pre_init() && game_enter_init());
        // The check looks at the screens alone: no step of the tables comes up over them.
        Global::guide->bGuide = false;
        // Every button the tutorial points at is up once its stage is passed: the HUD is the
        // one of a player past all of them.
        ASSERT_TRUE(Global::gkManager);
        Global::gkManager->MAX_GK = 1000;
    }
    void TearDown() override {
        harness_.reset();
        server_.reset();
        guard_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    engine::NodePtr build(const ScreenRow& row) {
        harness_->runScene(engine::Scene::create());
        SharedJson reply;
        if (!row.fixture.empty()) {
            std::string text = fixtures::read(std::string(row.fixture));
            for (size_t at; (at = text.find("{PORT}")) != std::string::npos;)
                text.replace(at, 6, std::to_string(server_->port()));
            reply = std::make_shared<json>(json::parse(text));
        }
        engine::NodePtr node = row.factory(reply);
        if (auto scene = std::dynamic_pointer_cast<engine::Scene>(node))
            harness_->runScene(scene);
        else if (node && !node->getParent())
            harness_->scene()->addChild(node, 10);
        // Long enough for every slide-in and pop-in to settle.
        harness_->run(1.0f, 1.0f / 30);
        return node;
    }

    std::unique_ptr<ProcessGuard> guard_;
    fs::path dir_;
    std::unique_ptr<ScenarioServer> server_;
    std::unique_ptr<engine::Harness> harness_;
};

TEST_P(Authoring, EachTapStepHitsAControlOfItsScreen) {
    const std::vector<Step> steps = tapSteps(false);
    ASSERT_FALSE(steps.empty());
    std::set<int> covered;
    for (const Window& w : kWindows) {
        covered.insert(w.winId);
        const ScreenRow* row = findScreen(w.row);
        ASSERT_NE(row, nullptr) << w.row;
        SCOPED_TRACE(std::string(w.row) + " at " + GetParam().name);
        engine::NodePtr node = build(*row);
        ASSERT_NE(node, nullptr);
        engine::Scene* scene = engine::Director::instance().getRunningScene();
        for (const Step& s : steps) {
            if (jsonInt(s.record, "winId") != w.winId) continue;
            SCOPED_TRACE(s.where);
            const std::optional<engine::Vec2> aim = ClickGuideLayer::aimOf(s.record);
            const std::optional<engine::Size> size = guideparts::sizeOf(jsonGet(s.record, "size"));
            ASSERT_TRUE(aim && size) << "the HUD has not placed " << jsonStr(s.record, "place");
            const engine::Rect box(aim->x - size->width / 2 + 10, aim->y - size->height / 2 + 10, size->width - 20,
                                   size->height - 20);
            std::vector<std::string> hits;
            controlsHolding(scene, box, w.boxPrefixes, hits);
            EXPECT_FALSE(hits.empty()) << "no tappable control holds [" << box.minX() << ", " << box.minY() << " .. "
                                       << box.maxX() << ", " << box.maxY() << "]";
        }
    }
    for (const Step& s : steps)
        EXPECT_TRUE(covered.count(static_cast<int>(jsonInt(s.record, "winId"))))
            << s.where << " is over a window the check does not build; mark it pendingScreen";
}

// What is still to come: printed for whoever builds those screens next.
TEST(AuthoringPending, StepsWaitingForTheirScreensAreListed) {
    std::map<std::string, std::vector<std::string>> waiting;
    for (const Step& s : tapSteps(true)) waiting[jsonStr(s.record, "pendingScreen")].push_back(s.where);
    std::ostringstream out;
    for (const auto& [screen, where] : waiting) {
        out << "  " << screen << " (" << where.size() << "):";
        for (const std::string& w : where) out << " " << w << ";";
        out << "\n";
    }
    std::cout << "tap steps still waiting for their screens:\n" << out.str();
    EXPECT_FALSE(waiting.count("")) << "a pendingScreen marker names no screen";
}

INSTANTIATE_TEST_SUITE_P(Devices, Authoring, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
