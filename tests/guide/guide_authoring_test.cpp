// The authored tap and drag steps against the screens they point at, for every guide but the
// hub's taps (the hub test's): for each step, a screen of its window (as its row in the table of
// screens builds it, with its fixture reply; the HUD and the home city as the player the guide
// meets sees them) has a control whose pick area holds the step's target box less 10 points a
// side (what a press must hit to pass), at 16:9 and 4:3, with the step's adapter: a tap step's
// box a tappable control, a drag step's first box a control the drag can start from and its
// second box a place that takes the drop. A tap after which the guide goes on over a window
// the tap has to open is made on the screen too: it must ask the router for a key that opens
// that window, or bring up a screen that carries it. The steps that the README says point
// beside their control are listed with the reason, and must still miss.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "BuiltScreenFixture.h"
#include "GuideRoutes.h"
#include "common/RecordingRouter.h"
#include "commonData/GameData.h"
#include "dialog/GKFlipCardesDialog.h"
#include "engine/ui/Widget.h"
#include "guide/ClickGuideLayer.h"
#include "guide/GuideStepParts.h"
#include "manager/GKManager.h"
#include "map/GkMapLayer.h"
#include "map/WorldMapLayer.h"
#include "menu/HeroInfoLayer.h"
#include "menu/MainCityScene.h"
#include "menu/MenuLayout.h"
#include "ui/buzhen/BuZhenLayer.h"
#include "ui/hero/HeroLayer.h"
#include "ui/mainMap/TrainingHallLayer.h"
#include "ui/qianghua/qianghua.h"

namespace {

using guideroutes::windowsOpenedBy;

// The screens each guided window is checked on (a step passes on any of them), and the controls
// of those screens that take taps by their box rather than as widgets (the home city's buildings,
// the HUD's menu buttons and its bar toggle). A view with `forPlayer` is built for the player
// each guide meets; the others once, for a player past every stage.
struct View {
    int winId;
    const char* row;  // its row in the table of screens, or what `build` makes
    std::vector<std::string> boxPrefixes;
    bool forPlayer = false;
    std::function<engine::NodePtr()> build = {};
};
const std::vector<std::string> kHudBoxes = {"menus_", "x_but", "huodong", "topUpMenu"};
// The main scene over a map (2 a region map, 3 a stage map) shown with the fixture of the map's
// row: the HUD over the map the player stands on.
std::function<engine::NodePtr()> overMap(int kind, const char* mapRow) {
    return [kind, mapRow]() -> engine::NodePtr {
        const ScreenRow* map = findScreen(mapRow);
        if (!map) return nullptr;
        auto reply = std::make_shared<json>(json::parse(fixtures::read(std::string(map->fixture))));
        return MainCityScene::create(std::optional<int>(kind), reply);
    };
}
const View kViews[] = {
    {WinID::CombatFinish, "PvEFinishLayer", {}},
    {WinID::MainCity, "MainCityScene", {"building_", "menus_", "x_but", "huodong", "topUpMenu"}, true},
    // The stage map the player has just won a stage on: the next scene not open yet.
    {WinID::GKMap, "MainCityScene over the first stage map", kHudBoxes, true, overMap(3, "GkMapLayer")},
    // The stage map of a player in the opening tutorial's sixth stage.
    {WinID::GKMap, "GkMapLayer", {}},
    // The flip cards push no window of their own: their steps stand on the stage map's.
    {WinID::GKMap, "GKFlipCardesDialog", {}},
    // The region map under the HUD, which shows the region's gift when the map sends it.
    {WinID::ForcedMap, "MainCityScene over the first region's map", kHudBoxes, true, overMap(2, "ForceMapLayer")},
    {WinID::WorldMap, "WorldMapLayer past the first region", {}},
    {WinID::AttackDialog, "GKInfoDialog", {}},
    {WinID::FroceGift, "ForceGiftDialog", {}},
    {WinID::HeroEquip, "HeroLayer", {}},
    {WinID::HeroLineup, "BuZhenLayer", {}},
    {WinID::StrengThen, "qianghua", {}},
    // A resting hero: the start button, where the leap button stands for a training one.
    {WinID::TrainingHall, "TrainingHallLayer resting", {}},
    {WinID::HeroAltar, "HeroAltarLayer", {}},
    {WinID::HeroTavern, "TavernLayer", {}},
    {WinID::ToCultivate, "FosterLayer", {}},
    // A roll waiting to be kept or dropped: the save button, which the first roll brings up.
    {WinID::ToCultivate, "FosterLayer pending", {}},
    {WinID::MainTask, "MainMissionLayer", {}},
    {WinID::VestalVirgin, "BelleFeteLayer", {}},
    {WinID::LevelGift, "LevelGiftLayer", {}},
    {WinID::LevySilver, "ZhengShouLayer", {}},
    {WinID::HeroLadderList, "ArenaLayer", {}},
    {WinID::LuckyDraw, "LotteryLayer", {}},
    {WinID::GoldenEggs, "HitEggLayer", {}},
    // The hero an egg gave pushes no window of its own: its step stands on the eggs'.
    {WinID::GoldenEggs, "GainHeroDialog", {}},
    {WinID::GameTopUp, "VipSystemLayer", {}},
};

// The steps that point beside their control, as the README's "What it does not do" lists them.
const std::map<std::pair<std::string, long long>, const char*> kBeside = {
    {{"ID_4", 3}, "a training hall button on the HUD, which our HUD lacks"},
    {{"ID_9", 2}, "a training hall button on the HUD, which our HUD lacks"},
    {{"ID_11", 3}, "an arena button on the HUD, which our HUD lacks"},
    {{"ID_17", 4}, "the region's gift on the HUD over a region map, which our HUD shows at its top right"},
};

// The player each guide was laid out for, where the guide's start does not say it: the level
// at each stage guide (a level guide starts at its own) and the stage reached at each level
// guide (a stage guide starts at its own; the opening tutorial at the stages it has fought).
// The HUD packs its rows by both.
const std::map<std::string, long long> kLevelAt = {
    {"ID_1", 3},   {"ID_2", 8},   {"ID_3", 10},  {"ID_4", 12},  {"ID_5", 14},  {"ID_6", 15},  {"ID_7", 17},
    {"ID_8", 18},  {"ID_9", 20},  {"ID_10", 21}, {"ID_11", 26}, {"ID_12", 23}, {"ID_13", 25}, {"ID_14", 27},
    {"ID_15", 28}, {"ID_16", 29}, {"ID_17", 32}, {"ID_18", 34}, {"ID_19", 40}, {"ID_20", 42}, {"ID_21", 45},
    {"ID_22", 47}, {"ID_23", 50}, {"ID_24", 52}, {"ID_25", 55}, {"ID_26", 58}};
const std::map<std::string, long long> kStageAt = {
    {"Grade_51", 75}, {"Grade_56", 80}, {"Grade_62", 90}, {"Grade_71", 105}, {"Grade_82", 125}};

struct Player {
    long long stage, level;
    auto operator<=>(const Player&) const = default;
};
// A player past every stage, at the top level: every button the tutorial points at is up.
constexpr Player kVeteran{1000, 199};

Player playerAt(const std::string& guide, const json& steps, size_t i) {
    if (guide.rfind("Grade_", 0) == 0) return {kStageAt.at(guide), std::stoll(guide.substr(6))};
    long long stage = -1;
    if (guide == "ID_1") {
        // Its first result screen is the scripted first battle's, stage 0.
        for (size_t k = 0; k <= i; ++k)
            stage += guideroutes::windowOf(steps[k]) == WinID::CombatFinish &&
                     (k == 0 || guideroutes::windowOf(steps[k - 1]) != WinID::CombatFinish);
    } else {
        for (const auto& [key, row] : guideTables().GKOpenFunInfo.items())
            if ("ID_" + std::to_string(jsonInt(row, "guide")) == guide) stage = std::stoll(key.substr(3));
    }
    return {stage, kLevelAt.at(guide)};
}

struct Step {
    std::string where;  // guide and step number
    json record;
    Player player;
    std::optional<int> next;  // the window the guide goes on to
    bool opens = false;       // the gesture has to open it
    const char* beside = nullptr;
};

// Tap steps with a point (a gift button's point is the HUD's own at run time, and its guide's
// premise asks for the button) and drag steps, but for the taps over the hub.
std::vector<Step> authoredSteps() {
    std::vector<Step> out;
    for (const auto& [key, guide] : guideTables().GuideInfo.items()) {
        const json& steps = jsonGet(guide, "steps");
        for (size_t i = 0; i < steps.size(); ++i) {
            const json& step = steps[i];
            const std::string type = jsonStr(step, "type");
            if (type == GuideType::CLICK ? jsonGet(step, "place").is_string() : type != GuideType::DRAG) continue;
            if (guideroutes::windowOf(step) == WinID::DailyActivities) continue;
            const long long id = jsonInt(step, "id");
            const auto beside = kBeside.find({key, id});
            out.push_back({key + " step " + std::to_string(id), step, playerAt(key, steps, i),
                           guideroutes::nextWindow(steps, i), type == GuideType::CLICK && guideroutes::opensNext(steps, i),
                           beside == kBeside.end() ? nullptr : beside->second});
        }
    }
    return out;
}

bool boxTarget(const engine::Node& n, const std::vector<std::string>& prefixes) {
    for (const std::string& p : prefixes)
        if (n.getName().rfind(p, 0) == 0) return true;
    return false;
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

// The router a tap is made under: it records the keys it is asked for and the battles it is
// asked to play, and opens nothing.
struct TapRouter : RecordingRouter {
    bool battle = false;
    TapRouter() {
        setBattleSceneFactory([this]() -> std::shared_ptr<engine::Scene> {
            battle = true;
            return nullptr;
        });
    }
};

// What a tap set off: the keys it asked for, the windows that came up, a battle.
struct Outcome {
    std::vector<std::string> keys;
    std::vector<int> pushed;
    bool battle = false;
};

bool leadsTo(const Outcome& o, int win) {
    // The stage result comes at the end of the battle the tap starts.
    if (win == WinID::CombatFinish && o.battle) return true;
    for (const std::string& key : o.keys)
        if (windowsOpenedBy(key).count(win)) return true;
    return std::find(o.pushed.begin(), o.pushed.end(), win) != o.pushed.end();
}

std::string describe(const Outcome& o) {
    std::ostringstream out;
    // The HUD's polls ask for their keys again and again.
    std::set<std::string> told;
    for (const std::string& key : o.keys)
        if (told.insert(key).second) out << "asks for " << key << "; ";
    for (int w : o.pushed) out << "brings up " << WinID::kNames[w] << "; ";
    if (o.battle) out << "starts a battle; ";
    const std::string text = out.str();
    return text.empty() ? "does nothing the guide sees" : text.substr(0, text.size() - 2);
}

class Authoring : public BuiltScreenTest {
protected:
    void SetUp() override {
        BuiltScreenTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Global::gkManager);
        const ScreenRow* city = findScreen("MainCityScene");
        ASSERT_NE(city, nullptr);
        veteranRecord_ = fixtureOf(*city);
        ASSERT_TRUE(veteranRecord_);
    }

    // The player record and the highest stage the HUD lays its rows out by. The day's task
    // shows on the HUD once the player has reached the daily tasks' level.
    SharedJson meet(const Player& p) {
        auto record = std::make_shared<json>(*veteranRecord_);
        (*record)["level"] = p.level;
        const router::KeyRow* tasks = router::findKeyRow("fu_39");
        if (tasks && p.level < tasks->gateLevel) (*record)["daily_task"]["status"] = 0;
        gameData.HERO_INFO = record;
        // The HUD's record poll brings the same player back.
        server->setReply("member", "index", record->dump());
        Global::gkManager->MAX_GK = static_cast<int>(p.stage);
        return record;
    }

    engine::NodePtr show(const View& v, const Player& p) {
        SharedJson record = meet(p);
        if (v.build) {
            harness_->runScene(engine::Scene::create());
            engine::NodePtr node = v.build();
            if (auto scene = std::dynamic_pointer_cast<engine::Scene>(node)) harness_->runScene(scene);
            harness_->run(1.0f, 1.0f / 30);
            return node;
        }
        const ScreenRow* row = findScreen(v.row);
        if (!row) return nullptr;
        // The HUD's rows show the record they are given.
        return build(*row, v.forPlayer ? record : nullptr);
    }

    // The step's tap made on the view, under a router that opens nothing.
    Outcome tapOn(const View& v, const Player& p, engine::Vec2 at) {
        if (!show(v, p)) return {};
        auto router = std::make_shared<TapRouter>();
        std::shared_ptr<UIManager> real = std::exchange(Global::uiMgr, router);
        std::vector<int> before = Global::guide->WinINN;
        harness_->tap(at);
        // Long enough for the in-process server's reply and what it opens.
        harness_->run(1.0f, 1.0f / 30);
        Global::uiMgr = real;
        Outcome o{router->opened, {}, router->battle};
        for (int w : Global::guide->WinINN) {
            auto it = std::find(before.begin(), before.end(), w);
            if (it == before.end())
                o.pushed.push_back(w);
            else
                before.erase(it);
        }
        return o;
    }

    SharedJson veteranRecord_;
};

TEST_P(Authoring, EachStepHitsAControlOfItsScreen) {
    const std::vector<Step> steps = authoredSteps();
    ASSERT_FALSE(steps.empty());
    for (const auto& [at, why] : kBeside) {
        const bool listed = std::any_of(steps.begin(), steps.end(),
                                        [&](const Step& s) { return s.where == at.first + " step " + std::to_string(at.second); });
        EXPECT_TRUE(listed) << at.first << " step " << at.second << " is no fixed-place tap step: " << why;
    }
    std::set<int> covered;
    // Per step, what each of its window's screens lacks; a step that one screen holds passes.
    std::map<std::string, std::vector<std::string>> misses;
    std::set<std::string> held;
    for (const View& v : kViews) {
        covered.insert(v.winId);
        std::set<Player> players;
        for (const Step& s : steps)
            if (guideroutes::windowOf(s.record) == v.winId) players.insert(v.forPlayer ? s.player : kVeteran);
        for (const Player& p : players) {
            engine::NodePtr node = show(v, p);
            ASSERT_NE(node, nullptr) << v.row;
            std::vector<Pick> picks;
            collectPicks(*running(), v.boxPrefixes, picks);
            for (const Step& s : steps) {
                if (guideroutes::windowOf(s.record) != v.winId || (v.forPlayer && s.player != p)) continue;
                const std::string lack = missing(s, picks);
                if (lack.empty())
                    held.insert(s.where);
                else
                    misses[s.where].push_back(std::string(v.row) + ": " + lack);
            }
        }
    }
    // Where the tap has to open the next window, it is made on each of its window's screens.
    std::map<std::string, std::string> wrong;
    std::set<std::string> right;
    for (const Step& s : steps) {
        if (!s.opens || !held.count(s.where)) continue;
        const std::optional<engine::Vec2> aim = ClickGuideLayer::aimOf(s.record);
        if (!aim) continue;
        std::ostringstream out;
        for (const View& v : kViews) {
            if (v.winId != guideroutes::windowOf(s.record)) continue;
            const Outcome o = tapOn(v, v.forPlayer ? s.player : kVeteran, *aim);
            if (leadsTo(o, *s.next)) {
                right.insert(s.where);
                break;
            }
            out << "\n  " << v.row << ": " << describe(o);
        }
        if (!right.count(s.where)) wrong[s.where] = out.str();
    }

    for (const Step& s : steps) {
        const int win = guideroutes::windowOf(s.record);
        if (!covered.count(win)) {
            ADD_FAILURE() << s.where << " is over " << WinID::kNames[win] << ", which the check does not build";
            continue;
        }
        const bool hits = held.count(s.where) && (!s.opens || right.count(s.where));
        if (s.beside) {
            EXPECT_FALSE(hits) << s.where << " now lands on its control: it is no longer " << s.beside
                               << "; take it off the list here and in the README";
            continue;
        }
        if (hits) continue;
        std::ostringstream out;
        for (const std::string& m : misses[s.where]) out << "\n  " << m;
        if (held.count(s.where))
            ADD_FAILURE() << s.where << " at " << GetParam().name << ": the guide goes on over "
                          << WinID::kNames[*s.next] << ", which the tap does not open:" << wrong[s.where];
        else
            ADD_FAILURE() << s.where << " at " << GetParam().name << out.str();
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, Authoring, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
