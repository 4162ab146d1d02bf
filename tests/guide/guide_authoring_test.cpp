// The authored tap and drag steps against the screens they point at: for each step over a
// window whose screen is built, that screen (as its row in the table of screens builds it, with
// its fixture reply) has a control whose pick area holds the step's target box less 10 points a
// side (what a press must hit to pass), at 16:9 and 4:3, with the step's adapter: a tap step's
// box a tappable control, a drag step's first box a control the drag can start from and its
// second box a place that takes the drop. Steps whose screens are still to be built carry a
// pendingScreen marker; they are listed, not checked.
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
#include "common/StartedClient.h"
#include "common/TestNames.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "dialog/GKFlipCardesDialog.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Harness.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"
#include "guide/ClickGuideLayer.h"
#include "guide/GuideManager.h"
#include "guide/GuideStepParts.h"
#include "manager/GKManager.h"
#include "map/GkMapLayer.h"
#include "map/WorldMapLayer.h"
#include "menu/HeroInfoLayer.h"
#include "menu/MenuLayout.h"
#include "tool/NativeSide.h"
#include "ui/buzhen/BuZhenLayer.h"
#include "ui/hero/HeroLayer.h"
#include "ui/mainMap/TrainingHallLayer.h"
#include "ui/qianghua/qianghua.h"

namespace {

namespace fs = std::filesystem;


// The screens each guided window is checked on (a step passes on any of them), and the controls
// of those screens that take taps by their box rather than as widgets (the home city's buildings,
// the HUD's menu buttons and its bar toggle).
struct Window {
    int winId;
    const char* row;
    std::vector<std::string> boxPrefixes;
};
const std::vector<std::string> kHudBoxes = {"menus_", "x_but", "huodong", "topUpMenu"};
const Window kWindows[] = {
    {WinID::CombatFinish, "PvEFinishLayer", {}},
    {WinID::MainCity, "MainCityScene", {"building_", "menus_", "x_but", "huodong", "topUpMenu"}},
    // The HUD's rows stand the same over every map.
    {WinID::GKMap, "MainCityScene on the stage map", kHudBoxes},
    // The stage map of a player in the opening tutorial's sixth stage.
    {WinID::GKMap, "GkMapLayer", {}},
    // The flip cards push no window of their own: their steps stand on the stage map's.
    {WinID::GKMap, "GKFlipCardesDialog", {}},
    {WinID::ForcedMap, "MainCityScene on the stage map", kHudBoxes},
    {WinID::WorldMap, "WorldMapLayer past the first region", {}},
    {WinID::AttackDialog, "GKInfoDialog", {}},
    {WinID::FroceGift, "ForceGiftDialog", {}},
    {WinID::HeroEquip, "HeroLayer", {}},
    {WinID::HeroLineup, "BuZhenLayer", {}},
    {WinID::StrengThen, "qianghua", {}},
    // A resting hero: the start button, where the leap button stands for a training one.
    {WinID::TrainingHall, "TrainingHallLayer resting", {}},
    {WinID::DailyActivities, "DailyActivityLayer", {}},
    {WinID::MainTask, "MainMissionLayer", {}},
    {WinID::VestalVirgin, "BelleFeteLayer", {}},
    {WinID::LevelGift, "LevelGiftLayer", {}},
    {WinID::LevySilver, "ZhengShouLayer", {}},
    {WinID::LuckyDraw, "LotteryLayer", {}},
    {WinID::GoldenEggs, "HitEggLayer", {}},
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
// premise asks for the button) and drag steps, either those marked as waiting or the others.
std::vector<Step> authoredSteps(bool pending) {
    std::vector<Step> out;
    for (const auto& [key, guide] : guideTables().GuideInfo.items())
        for (const json& step : jsonList(guide, "steps")) {
            const std::string type = jsonStr(step, "type");
            if (type == GuideType::CLICK ? jsonGet(step, "place").is_string() : type != GuideType::DRAG) continue;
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

// What a gesture can hit on a screen: a tap's control, a drag's start or its drop.
enum class Gesture { Tap, DragFrom, DropOn };
struct Pick {
    Gesture gesture;
    std::string name;
    engine::Rect box;  // in the design space
    float radius = 0;  // above 0: the circle of that radius around the box's centre instead
};

bool pickHolds(const Pick& p, const engine::Rect& box) {
    if (p.radius <= 0) return holds(p.box, box);
    const engine::Vec2 c{p.box.midX(), p.box.midY()};
    for (engine::Vec2 corner : {engine::Vec2{box.minX(), box.minY()}, engine::Vec2{box.maxX(), box.minY()},
                                engine::Vec2{box.minX(), box.maxY()}, engine::Vec2{box.maxX(), box.maxY()}})
        if (corner.distance(c) >= p.radius) return false;
    return true;
}

// The box a screen's own listener tests a node by (containPointBuyNode): its content size
// centred on its position, anchor and scale aside.
engine::Rect listenerBox(const engine::Node& n) {
    const engine::Size s = n.getContentSize();
    const engine::Vec2 c = n.getParent() ? n.getParent()->convertToWorldSpace(n.getPosition()) : n.getPosition();
    return {c.x - s.width / 2, c.y - s.height / 2, s.width, s.height};
}

void addListenerPicks(Gesture g, const std::vector<const engine::Node*>& nodes, std::vector<Pick>& out) {
    for (const engine::Node* n : nodes)
        if (n && shownChain(n)) out.push_back({g, n->getName(), listenerBox(*n)});
}

// The picks of the screens that test touches with listeners of their own.
void ownPicks(engine::Node& n, std::vector<Pick>& out) {
    // The HUD's listener tests its left column's trackers by their boxes.
    if (auto* hud = dynamic_cast<HeroInfoLayer*>(&n))
        for (const menu::Tracker& t : menu::kTrackers)
            if (engine::Node* box = engine::ui::findWidget(hud, t.name); box && shownChain(box))
                out.push_back({Gesture::Tap, t.name, box->getWorldBoundingBox()});
    if (auto* map = dynamic_cast<GkMapLayer*>(&n)) addListenerPicks(Gesture::Tap, map->pickNodes(), out);
    if (auto* world = dynamic_cast<WorldMapLayer*>(&n))
        for (const worldmap::RegionPick& r : world->pickRegions())
            out.push_back({Gesture::Tap, "region_" + std::to_string(r.region),
                           {r.centre.x - r.radius, r.centre.y - r.radius, 2 * r.radius, 2 * r.radius}, r.radius});
    if (auto* cards = dynamic_cast<GKFlipCardesDialog*>(&n)) addListenerPicks(Gesture::Tap, cards->pickCards(), out);
    if (auto* hero = dynamic_cast<HeroLayer*>(&n)) addListenerPicks(Gesture::Tap, hero->pickFrames(), out);
    if (auto* strengthen = dynamic_cast<qianghua*>(&n)) addListenerPicks(Gesture::Tap, strengthen->pickCells(), out);
    if (auto* hall = dynamic_cast<TrainingHallLayer*>(&n)) addListenerPicks(Gesture::Tap, hall->pickFrames(), out);
    if (auto* lineup = dynamic_cast<BuZhenLayer*>(&n)) {
        addListenerPicks(Gesture::DragFrom, lineup->dragSources(), out);
        addListenerPicks(Gesture::DropOn, lineup->dropCells(), out);
    }
}

// Every pick under `node`: shown touch-enabled widgets, the boxes named by `boxPrefixes` and
// the screens' own.
void collectPicks(engine::Node& node, const std::vector<std::string>& boxPrefixes, std::vector<Pick>& out) {
    for (const auto& child : node.getChildren()) {
        engine::Node* n = child.get();
        auto* widget = dynamic_cast<engine::ui::Widget*>(n);
        const bool tappable = (widget && widget->isTouchEnabled()) || boxTarget(*n, boxPrefixes);
        if (tappable && shownChain(n)) out.push_back({Gesture::Tap, n->getName(), n->getWorldBoundingBox()});
        ownPicks(*n, out);
        collectPicks(*n, boxPrefixes, out);
    }
}

std::vector<std::string> picksHolding(const std::vector<Pick>& picks, Gesture g, const engine::Rect& box) {
    std::vector<std::string> out;
    for (const Pick& p : picks)
        if (p.gesture == g && pickHolds(p, box)) out.push_back(p.name);
    return out;
}

engine::Rect trimmed(engine::Vec2 at, engine::Size size) {
    return {at.x - size.width / 2 + 10, at.y - size.height / 2 + 10, size.width - 20, size.height - 20};
}

std::string describe(const engine::Rect& box) {
    std::ostringstream out;
    out << "[" << box.minX() << ", " << box.minY() << " .. " << box.maxX() << ", " << box.maxY() << "]";
    return out.str();
}

// What the step's gesture needs that no pick of `picks` gives; empty when it is all there.
std::string missing(const Step& s, const std::vector<Pick>& picks) {
    const std::optional<engine::Size> size = guideparts::sizeOf(jsonGet(s.record, "size"));
    if (!size) return "no size";
    if (jsonStr(s.record, "type") == GuideType::DRAG) {
        const json& place = jsonGet(s.record, "place");
        const std::optional<engine::Vec2> from = guideparts::pointOf(jsonGet(place, size_t(0)));
        const std::optional<engine::Vec2> to = guideparts::pointOf(jsonGet(place, size_t(1)));
        if (!from || !to) return "no two points";
        std::string out;
        if (picksHolding(picks, Gesture::DragFrom, trimmed(*from, *size)).empty())
            out += "nothing to drag holds " + describe(trimmed(*from, *size)) + "; ";
        if (picksHolding(picks, Gesture::DropOn, trimmed(*to, *size)).empty())
            out += "nothing takes a drop over " + describe(trimmed(*to, *size));
        return out;
    }
    const std::optional<engine::Vec2> aim = ClickGuideLayer::aimOf(s.record);
    if (!aim) return "no aim point";
    const engine::Rect box = trimmed(*aim, *size);
    return picksHolding(picks, Gesture::Tap, box).empty() ? "no tappable control holds " + describe(box) : "";
}

class Authoring : public StartedClientTest {
protected:
    void SetUp() override {
        startClient("hg_authoring_");
        if (HasFatalFailure()) return;
        // The check looks at the screens alone: no step of the tables comes up over them.
        Global::guide->bGuide = false;
        // Every button the tutorial points at is up once its stage is passed: the HUD is the
        // one of a player past all of them.
        ASSERT_TRUE(Global::gkManager);
        Global::gkManager->MAX_GK = 1000;
    }
    void TearDown() override { stopClient(); }
    engine::NodePtr build(const ScreenRow& row) {
        harness_->runScene(engine::Scene::create());
        SharedJson reply;
        if (!row.fixture.empty()) {
            std::string text = fixtures::read(std::string(row.fixture));
            for (size_t at; (at = text.find("{PORT}")) != std::string::npos;)
                text.replace(at, 6, std::to_string(server->port()));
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

};

TEST_P(Authoring, EachStepHitsAControlOfItsScreen) {
    const std::vector<Step> steps = authoredSteps(false);
    ASSERT_FALSE(steps.empty());
    std::set<int> covered;
    // Per step, what each of its window's screens lacks; a step that one screen holds passes.
    std::map<std::string, std::vector<std::string>> misses;
    std::set<std::string> passed;
    for (const Window& w : kWindows) {
        covered.insert(w.winId);
        const ScreenRow* row = findScreen(w.row);
        ASSERT_NE(row, nullptr) << w.row;
        engine::NodePtr node = build(*row);
        ASSERT_NE(node, nullptr) << w.row;
        std::vector<Pick> picks;
        collectPicks(*engine::Director::instance().getRunningScene(), w.boxPrefixes, picks);
        for (const Step& s : steps) {
            if (jsonInt(s.record, "winId") != w.winId) continue;
            const std::string lack = missing(s, picks);
            if (lack.empty())
                passed.insert(s.where);
            else
                misses[s.where].push_back(std::string(w.row) + ": " + lack);
        }
    }
    for (const Step& s : steps) {
        const int win = static_cast<int>(jsonInt(s.record, "winId"));
        if (!covered.count(win)) {
            ADD_FAILURE() << s.where << " is over a window the check does not build; mark it pendingScreen";
            continue;
        }
        if (passed.count(s.where)) continue;
        std::ostringstream out;
        for (const std::string& m : misses[s.where]) out << "\n  " << m;
        ADD_FAILURE() << s.where << " at " << GetParam().name << out.str();
    }
}

// What is still to come: printed for whoever builds those screens next.
TEST(AuthoringPending, StepsWaitingForTheirScreensAreListed) {
    std::map<std::string, std::vector<std::string>> waiting;
    for (const Step& s : authoredSteps(true)) waiting[jsonStr(s.record, "pendingScreen")].push_back(s.where);
    std::ostringstream out;
    for (const auto& [screen, where] : waiting) {
        out << "  " << screen << " (" << where.size() << "):";
        for (const std::string& w : where) out << " " << w << ";";
        out << "\n";
    }
    std::cout << "tap and drag steps still waiting for their screens:\n" << out.str();
    EXPECT_FALSE(waiting.count("")) << "a pendingScreen marker names no screen";
}

INSTANTIATE_TEST_SUITE_P(Devices, Authoring, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
