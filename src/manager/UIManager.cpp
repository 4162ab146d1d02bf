/*
 * Opens screens by key: openui packs its argument, open looks the key up, and the opener found
 * there sends a request, judges the reply and puts the built screen on the scene that asked. Keys
 * with a KeyRow share one path, runRow then answerRow, while the others have lambdas added in
 * addSpecialOpeners. Openers that wait for a reply take the asking scene before they send and hold
 * it weakly, together with a weak token that expires with the router, and the replies check these
 * before using either. The two polls and the landing on a map when the main scene is built live
 * here as well.
 */
#include "manager/UIManager.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "base/Screen.h"
#include "base/ScreenTable.h"
#include "combat/CombatScene.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/HeroInfo.h"
#include "commonData/MapInfo.h"
#include "commonData/StringTable.h"
#include "dataManager/ActivityDataManager.h"
#include "dataManager/GkDataManager.h"
#include "dialog/HintDialog.h"
#include "dialog/HornDialog.h"
#include "dialog/HttpWaitDialog.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "manager/DataManager.h"
#include "manager/LocalDataManager.h"
#include "manager/RouterKeys.h"
#include "manager/RouterScreens.h"
#include "manager/TimerManager.h"
#include "net/HttpManager.h"
#include "net/HttpMessage.h"
#include "tool/ChatLine.h"
#include "ui/standin/StandInLayer.h"

using namespace router;

namespace {

using engine::Node;
using NodeRef = std::weak_ptr<Node>;

using kit::kHintZ;
constexpr int kHornZ = 40;

using kit::runningScene;

// Where a reply lands: the scene that asked, held weakly. A reply whose scene has been replaced
// since (back to the sign-in scene, a new main scene) belongs to nothing any more.
struct Target {
    // Has to stay declared before asked, whose initial value is read from this member once it is
    // set.
    NodeRef scene;
    // Tells a target that never had a scene from one whose scene has died since: gone() is true
    // only for the second, while lock() gives null for both.
    bool asked = false;
    Target() = default;
    Target(NodeRef s) : scene(std::move(s)), asked(!scene.expired()) {}
    Target(engine::Node* s) : Target(s ? NodeRef(s->self()) : NodeRef()) {}
    std::shared_ptr<Node> lock() const { return scene.lock(); }
    bool gone() const { return asked && scene.expired(); }
};

void hintOn(const Target& target, const std::string& text) {
    auto scene = target.lock();
    if (!scene) return;
    scene->addChild(HintDialog::create(text), kHintZ);
}

void notify() {
    if (Global::guide) Global::guide->stateMonitoring();
}

// An empty or null key stores nothing, so a row without a cacheKey can pass through here whatever
// its store setting is.
void storeReply(const char* key, const json& reply) {
    if (Global::dataMgr && key && *key) Global::dataMgr->put(key, reply);
}

void fire(const char* event) {
    if (Global::baseMgr && event && *event) Global::baseMgr->applyFn(event);
}

using kit::hintText;
using kit::statusIs;

// A reply that is not an object never opens a screen. Otherwise one match among the row's opening
// statuses is enough; with the default list that is status 1 alone.
bool opens(const KeyRow& row, const json& reply) {
    if (!reply.is_object()) return false;
    for (long long s : row.opening)
        if (statusIs(reply, s, row.statusAsNumber)) return true;
    return false;
}

// The router's own requests read the whole reply on kit::post, as its key rows do: a status is
// compared as it came (a text "1" is no success) and a refusal goes on the scene that asked,
// not on the one running.
void refuse(const KeyRow& row, const json& reply, const Target& target) {
    const Hint hint = kit::refusalOf(reply, row.refusals, row.otherwise, row.statusAsNumber);
    if (hint.form == HintForm::Silent) return;
    hintOn(target, hintText(hint, reply));
}

// The first element of a list argument, or the argument itself.
const json& firstOf(const json& data) { return data.is_array() ? jsonGet(data, size_t(0)) : data; }

void addTo(const Target& target, const std::shared_ptr<Node>& node, int z, int tag) {
    if (!node || node->getParent()) return;  // a screen that placed itself
    auto scene = target.lock();
    if (!scene) {
        engine::log("router: the scene that asked for " + std::string(node->getName()) + " is gone");
        return;
    }
    // The row default of -1 means no tag, and the child is then added without one.
    if (tag >= 0)
        scene->addChild(node, z, tag);
    else
        scene->addChild(node, z);
}

// changeBackgroundLayer, on the scene the reply belongs to.
void swapBackground(const Target& target, const std::shared_ptr<Node>& layer) {
    auto scene = target.lock();
    if (!scene || !layer) return;
    const int tag = APP_DATA.BACKGROUND_LAYER_TAG;
    // The old background is found by its tag, and the new one takes the same tag so that the next
    // swap finds it in turn. It goes in at z 0, below the screens that use the default z of 10.
    scene->removeChildByTag(tag);
    scene->addChild(layer, 0, tag);
}

// Does nothing when the main layer is gone or does not implement HudItems, so a replacement HUD
// has to derive from that interface to be hidden here.
void hideHudItems() {
    if (auto hud = gameData.MAIN_LAYER.lock())
        if (auto* items = dynamic_cast<HudItems*>(hud.get())) items->hideAllItems({});
}

long long playerLevel() { return static_cast<long long>(heroInfo::number("level")); }

// True means the key is refused and the hint has already been shown, so the caller just returns.
// With a gateLevel of 33 a level 32 player is stopped and a level 33 player passes; 0 means no
// gate.
bool gated(const KeyRow& row, const Target& target) {
    if (row.gateLevel <= 0 || playerLevel() >= row.gateLevel) return false;
    hintOn(target, hintText(row.gateHint, jsonNull()));
    return true;
}

// The cached reply itself, with the numbers the map reads of it set on it: the map, the cache
// and GK_DATA share one object.
const SharedJson& mapData(const SharedJson& reply, std::initializer_list<std::pair<const char*, long long>> set) {
    // These fields are written into the shared object, so they also show up in the cached reply. A
    // reply that is not an object is handed back untouched.
    if (reply->is_object())
        for (const auto& [field, value] : set) (*reply)[field] = value;
    return reply;
}

}  // namespace

// Marks a scene as under construction for as long as this object lives. The previous value is kept
// and put back by the destructor, so nested uses unwind in order; a null router makes both ends do
// nothing.
UIManager::BuildingScene::BuildingScene(UIManager* router, const std::shared_ptr<engine::Node>& scene)
    : router_(router) {
    if (!router_) return;
    before_ = router_->building_;
    router_->building_ = scene;
}

UIManager::BuildingScene::~BuildingScene() {
    if (router_) router_->building_ = before_;
}

// A scene under construction comes first, because the running scene is then still another one and
// screens would land on it. Openers call this before sending, not in the reply, since the running
// scene may have changed by then.
std::weak_ptr<engine::Node> UIManager::askingScene() const {
    if (!building_.expired()) return building_;
    return Target(runningScene()).scene;
}

UIManager::UIManager() {
    // The openers keep the address of their row, so the table behind keyRows() must neither move
    // nor shrink while the router lives. The special openers are added afterwards, and add
    // overwrites, so a key present in both ends up with the special one.
    for (const KeyRow& row : keyRows()) {
        const KeyRow* r = &row;
        add(row.key, [this, r](const RouterArg& arg) { runRow(*r, arg); });
    }
    addSpecialOpeners();
}

void UIManager::add(const std::string& key, Opener opener) { openers_[key] = std::move(opener); }

void UIManager::openui(const std::string& key) { open(key, RouterArg{}); }

void UIManager::openui(const std::string& key, json data) {
    RouterArg arg;
    arg.data = std::move(data);
    arg.given = true;
    open(key, arg);
}

void UIManager::openui(const std::string& key, std::function<void()> fn) {
    RouterArg arg;
    arg.fn = std::move(fn);
    arg.given = true;
    open(key, arg);
}

void UIManager::openui(const std::string& key, std::shared_ptr<engine::Node> screen) {
    RouterArg arg;
    arg.screen = screen;
    arg.given = true;
    open(key, arg);
}

void UIManager::openui(const std::string& key, json data, std::shared_ptr<engine::Node> screen) {
    RouterArg arg;
    arg.data = std::move(data);
    arg.screen = screen;
    arg.given = true;
    open(key, arg);
}

void UIManager::open(const std::string& key, const RouterArg& arg) {
    engine::log("send open ui id is :" + key);
    auto it = openers_.find(key);
    if (it == openers_.end()) return;  // keys without an opener are asked for on purpose
    it->second(arg);
}

// Copies the data into an object of its own, so what the screen changes in it does not reach the
// caller's reply. Use buildMapScreen where the object has to stay shared.
std::shared_ptr<engine::Node> UIManager::buildScreen(const std::string& key, const std::string& className,
                                                     const json& given, const std::string& cacheKey,
                                                     const std::weak_ptr<engine::Node>& handed) {
    return buildFrom(key, className, std::make_shared<json>(given), cacheKey, handed);
}

std::shared_ptr<engine::Node> UIManager::buildFrom(const std::string& key, const std::string& className,
                                                   const std::shared_ptr<json>& given, const std::string& cacheKey,
                                                   const std::weak_ptr<engine::Node>& handed) {
    const ScreenRow* row = findScreen(className);
    if (row && row->factory) {
        // A factory's screen may take the one it is opened over (the player card's parent).
        const std::weak_ptr<engine::Node> before = std::exchange(handed_, handed);
        auto node = row->factory(given);
        handed_ = before;
        if (node) return node;
    }
    engine::log("router: key " + key + " opens " + className + ", which built nothing: a stand-in shows it");
    StandInSpec spec{className, key, *given, cacheKey, {}, row ? row->windowId : 0};
    if (auto h = handed.lock()) spec.handed = h->getName();
    if (isMapClass(className)) return StandInMapLayer::create(std::move(spec));
    return StandInLayer::create(std::move(spec));
}

std::shared_ptr<engine::Node> UIManager::buildMapScreen(const std::string& key, const std::string& className,
                                                        const SharedJson& data) {
    // The factory gets the shared object itself, so the map sees later changes to the cached reply
    // and the other way round. Only the fallback below works on a copy.
    if (const ScreenRow* row = findScreen(className); row && row->factory)
        if (auto node = row->factory(data)) return node;
    return buildScreen(key, className, data ? *data : jsonNull());
}

// Takes a row up to its request: forwarding, then the level gate, then the early notice, then
// sending. A gated key therefore tells the tutorial nothing and sends nothing. All three request
// kinds end in answerRow.
void UIManager::runRow(const KeyRow& row, const RouterArg& arg) {
    // A forwarding row is nothing but an alias: the other key is opened with an empty argument,
    // and this row's gate and notice are not used.
    if (*row.forward) {
        open(row.forward, RouterArg{});
        return;
    }
    const NodeRef asker = askingScene();
    if (gated(row, asker)) return;
    if (row.notice == Notice::Call) notify();
    const KeyRow* r = &row;
    // The reply may come after the router is destroyed. This token expires with it, and callbacks
    // test it before they touch this. The argument is captured by value for the same reason, as
    // the caller's object may be gone by then.
    std::weak_ptr<bool> alive = alive_;
    auto answer = [this, alive, r, arg, asker = Target(asker)](json& reply) {
        // The scene that asked was replaced since: nothing of the reply is kept either, for the
        // cache and the tutorial belong to the session it left.
        if (alive.expired() || asker.gone()) return;
        answerRow(*r, arg, reply, asker.scene);
    };
    const json& argValue = firstOf(arg.data);
    switch (row.request) {
        case Request::None: {
            // A reply is made up with the row's first opening status, for example status 1, so a
            // screen without a request still goes through the same notices, storing and building.
            // The opening list must not be empty.
            json opening = {{"status", row.opening.front()}};
            answerRow(row, arg, opening, asker);
            return;
        }
        case Request::Catalogue: {
            if (!Global::httpMgr || !Global::netMgr) return;
            // This is the shared record and not a copy, so values set here remain for the next
            // sender. That is why a row can list fields to clear. The order counts: a field in
            // both lists ends up cleared, while the argument, set last, wins over both.
            RequestRecord& rec = Global::netMgr->get(row.catalogue);
            for (const auto& [name, value] : row.fields.items()) rec.set(name, value);
            for (const char* name : row.clear) rec.clear(name);
            if (*row.argField) rec.set(row.argField, argValue);
            for (const char* name : row.argFields) rec.set(name, jsonGet(arg.data, name));
            Global::httpMgr->send(rec, answer);
            return;
        }
        case Request::Explicit: {
            if (!Global::httpMgr) return;
            // A copy, so the argument is not written into the table row and does not show up in
            // the next request.
            json fields = row.fields;
            if (*row.argField) fields[row.argField] = argValue;
            for (const char* name : row.argFields) fields[name] = jsonGet(arg.data, name);
            createHttpWaitDialog();
            Global::httpMgr->httpTask(APP_DATA.T2_URL, row.c, row.m, std::move(fields), [answer](json& reply) {
                // Comes before answer, which returns early when the router or the scene is gone;
                // the spinner has to go in that case too.
                removeHttpWaitDialog();
                answer(reply);
            });
            return;
        }
    }
}

void UIManager::answerRow(const KeyRow& row, const RouterArg& arg, json& reply,
                          const std::weak_ptr<engine::Node>& asker) {
    const Target target{asker};
    // Stays false when a row with anyReply opens on some other status. The screen is then built,
    // but the steps tied to an opening status (OnOk, Ok and OkAfter) are skipped.
    const bool ok = opens(row, reply);
    if (row.store == Store::Always) storeReply(row.cacheKey, reply);
    if (row.notice == Notice::Any) notify();
    // Even with anyReply a reply that is not an object is refused, since there is nothing in it
    // for a screen to read.
    if (!ok && !(row.anyReply && reply.is_object())) {
        refuse(row, reply, target);
        return;
    }
    if (ok && row.store == Store::OnOk) storeReply(row.cacheKey, reply);
    if (ok && row.notice == Notice::Ok) notify();
    if (!target.lock()) return;  // the scene that asked is gone: nothing lands
    // Runs only once the screen is certain to be attempted, and before it is built, so the screen
    // is created with the switch already made.
    if (row.tabSwitch && arg.fn) arg.fn();
    // The screen takes the reply itself, not a copy: a long roster is not copied on the way.
    auto given = std::make_shared<json>();
    switch (row.give) {
        case Give::Nothing: break;
        case Give::Arg: *given = arg.data; break;
        case Give::ArgFirst: *given = firstOf(arg.data); break;
        // Empties reply, so storing and status tests have to be done above this point and nothing
        // after it may read the reply.
        case Give::Reply: *given = std::move(reply); break;
        case Give::ReplyPrice: *given = jsonGet(reply, "price"); break;
    }
    auto node = buildFrom(row.key, row.screen, given, row.cacheKey, arg.screen);
    if (row.background)
        swapBackground(target, node);
    else
        addTo(target, node, row.z, row.tag);
    if (ok && row.notice == Notice::OkAfter) notify();
    fire(row.fireAfter);
}

// Fetches one region's map and makes it the background. The region goes out with the request and
// is also written into the reply as "id". With noticeAny the tutorial is told before the reply is
// looked at, so a failed request counts too.
void UIManager::openForceMap(long long region, bool noticeAny) {
    if (!Global::dataManager || !Global::dataManager->GkDataM) return;
    Target target{askingScene()};
    std::weak_ptr<bool> alive = alive_;
    Global::dataManager->GkDataM->getForceData(
        [this, alive, target, region, noticeAny](const SharedJson& reply) {
            if (alive.expired()) return;
            if (noticeAny) notify();
            if (!reply->is_object()) {
                hintOn(target, STRING.text("undefined_error"));
                return;
            }
            if (!target.lock()) return;  // nothing is built for a scene that is gone
            swapBackground(target, buildMapScreen("fu_1", "ForceMapLayer", mapData(reply, {{"id", region}})));
        },
        region);
}

void UIManager::openWorldMap(bool noticeAny) {
    if (!Global::dataManager || !Global::dataManager->GkDataM) return;
    Target target{askingScene()};
    std::weak_ptr<bool> alive = alive_;
    Global::dataManager->GkDataM->getWorldData([this, alive, target, noticeAny](const SharedJson& reply) {
        if (alive.expired()) return;
        if (noticeAny) notify();
        if (!reply->is_object()) {
            hintOn(target, STRING.text("undefined_error"));
            return;
        }
        if (!target.lock()) return;
        swapBackground(target, buildMapScreen("fu_4", "WorldMapLayer", reply));
    });
}

// Unlike the other two maps, this one needs status 1, read as a number. The test comes before
// mapData, so a refused reply does not get the ids written into it. "id" takes the scene and "ID"
// the region, two separate fields that differ only in case.
void UIManager::openGkMap(long long region, long long scene, bool noticeOk, bool hintOnRefusal) {
    if (!Global::dataManager || !Global::dataManager->GkDataM) return;
    Target target{askingScene()};
    std::weak_ptr<bool> alive = alive_;
    Global::dataManager->GkDataM->getGkData(
        [this, alive, target, region, scene, noticeOk, hintOnRefusal](const SharedJson& reply) {
            if (alive.expired()) return;
            if (!statusIs(*reply, 1, true)) {
                if (hintOnRefusal) hintOn(target, STRING.text("have_not_open_checkpoint"));
                return;
            }
            if (noticeOk) notify();
            if (!target.lock()) return;
            swapBackground(target, buildMapScreen("mainTaskBack", "GkMapLayer", mapData(reply, {{"id", scene}, {"ID", region}})));
            hideHudItems();
        },
        region, scene, 1);
}

void UIManager::openDungeon(const std::weak_ptr<engine::Node>& asker, const json& arg, const json& team, bool invited) {
    std::weak_ptr<bool> alive = alive_;
    const Target target{asker};
    // Every reply tells the tutorial, a refusal too; status 1 with the hall shut is refused here.
    kit::post({.key = "dungeon"}, [this, alive, target, arg, team, invited](const json& reply) {
        if (alive.expired()) return;
        notify();
        if (!statusIs(reply, 1, false)) {
            hintOn(target, STRING.text("undefined_error"));
            return;
        }
        // Has to precede the building: the screen is created with null data and takes this cached
        // reply as its own. It also precedes the check for an open hall, so a reply with the hall
        // shut is stored as well.
        storeReply("dungeon", reply);
        auto entries = jsonList(reply, "list");
        // Only the first entry decides. An empty list counts as shut and gets the same hint.
        if (entries.empty() || jsonNum(entries.front().get(), "open") != 1) {
            hintOn(target, STRING.text("dungeon_not"));
            return;
        }
        if (!target.lock()) return;
        auto node = buildScreen(invited ? "into_team" : "fu_36", "DungeonLayer", jsonNull(), "dungeon");
        // The team is written into the screen's data, which is the cached reply, so the cache
        // holds "myteam" from then on. Both select_id and "myteam" have to be set before
        // upadate_myteam, which redraws from them.
        if (auto* dungeon = dynamic_cast<DungeonScreen*>(node.get()); dungeon && invited) {
            dungeon->select_id = jsonGet(arg, "eliteid");
            if (!dungeon->data) dungeon->data = std::make_shared<json>(json::object());
            if (!dungeon->data->is_object()) *dungeon->data = json::object();
            (*dungeon->data)["myteam"] = team;
            dungeon->upadate_myteam();
        }
        addTo(target, node, 10, -1);
    });
}

void UIManager::playBattle(const json& report) {
    // Set before the scene is made, because the scene gets no argument and the report has no other
    // way in.
    gameData.COMBAT_INFO = std::make_shared<json>(report);
    std::shared_ptr<engine::Scene> scene = battleScene_ ? battleScene_() : CombatScene::create();
    // Pushing keeps the current scene on the director's stack, so the player comes back to it when
    // the battle scene is popped.
    if (scene) engine::Director::instance().pushScene(scene);
}

// Each opener that sends a request captures the asking scene and the alive token first and tests
// them when the reply comes. A new opener has to keep to this, or a late reply could use a
// destroyed router or land on the wrong scene.
void UIManager::addSpecialOpeners() {
    add("init", [](const RouterArg&) {});
    add("flop", [](const RouterArg&) {});
    add("gambling", [](const RouterArg&) { engine::log("gambling"); });
    add("hero_info", [this](const RouterArg&) { hero_info(); });
    add("chat_message", [this](const RouterArg&) { chat_message(); });
    add("initIntoPage", [this](const RouterArg&) { initIntoPage(); });

    add("fu_1", [this](const RouterArg&) { openForceMap(gameData.LOCATION[1], true); });
    add("fu_4", [this](const RouterArg&) { openWorldMap(true); });
    add("fu_3", [this](const RouterArg&) {
        notify();
        // A reference, so the corrected numbers stay in gameData. If the place is region 9, stage
        // 4, the highest open region is 7 and that region has 3 stages, it becomes region 7, stage
        // 3. The region has to be corrected first, since the number of stages is looked up for it.
        auto& at = gameData.LOCATION;
        if (at[1] > openMaxMapSceneId()) at[1] = openMaxMapSceneId();
        if (at[2] != 0) {
            const int last = mapForceAllGk(at[1]);
            if (last > 0 && at[2] > last) at[2] = last;
            // A stage of 0 means the region's map, and with the region 0 as well the world map is
            // opened.
            openGkMap(at[1], at[2], true, true);
        } else if (at[1] != 0) {
            openForceMap(at[1], true);
        } else {
            openWorldMap(true);
        }
    });
    add("mainTaskBack", [this](const RouterArg& arg) {
        // "l" is passed as the region and "s" as the scene within it.
        openGkMap(jsonInt(arg.data, "l"), jsonInt(arg.data, "s"), true, true);
    });

    add("fu_13", [this](const RouterArg& arg) {
        if (!Global::dataManager || !Global::dataManager->ActivityDataM) return;
        NodeRef asker = askingScene();
        std::weak_ptr<bool> alive = alive_;
        Global::dataManager->ActivityDataM->getDailyActivitiesData([this, alive, asker, arg](const json& reply) {
            if (alive.expired()) return;
            if (!statusIs(reply, 1, false)) {
                hintOn({asker}, STRING.text("no_activity"));
                return;
            }
            // Stored before the screen is built, which is given the opener's argument and not the
            // reply, along with the cache key "activity".
            storeReply("activity", reply);
            notify();
            if (!asker.lock()) return;
            addTo({asker}, buildScreen("fu_13", "DailyActivityLayer", arg.data, "activity"), 10, -1);
        });
    });

    add("fu_12", [this](const RouterArg& arg) {
        notify();
        // Either row goes through runRow, so its own gate, request and refusals still apply. A
        // country of 0 or less counts as having no nation.
        runRow(heroInfo::number("country") > 0 ? codeRows().countryMembers : codeRows().countryRank, arg);
    });

    add("fu_36", [this](const RouterArg&) {
        if (playerLevel() < 33) {
            hintOn({askingScene()}, STRING.text("duoren_33_open"));
            return;
        }
        openDungeon(askingScene(), jsonNull(), jsonNull(), false);
    });
    add("into_team", [this](const RouterArg& arg) {
        // The link's three numbers: the dungeon, the leader and the nation-only flag.
        json team = arg.data.is_array() ? json{{"eliteid", firstOf(arg.data)},
                                               {"leader", jsonGet(arg.data, size_t(1))},
                                               {"country", jsonGet(arg.data, size_t(2))}}
                                        : arg.data;
        engine::log("into_team: " + jsonStr(team, "eliteid") + " " + jsonStr(team, "leader") + " " +
                    jsonStr(team, "country"));
        // openDungeon tests no level itself, so this opener and fu_36 each do it before they send
        // anything. Level 32 is refused and 33 passes.
        if (playerLevel() < 33) {
            hintOn({askingScene()}, STRING.text("duoren_33_open"));
            return;
        }
        NodeRef asker = askingScene();
        std::weak_ptr<bool> alive = alive_;
        const json fields = {{"country", jsonGet(team, "country")},
                             {"eliteid", jsonGet(team, "eliteid")},
                             {"leader", jsonGet(team, "leader")}};
        // Any other status is the key row's refusal, on the scene that asked (see refuse).
        kit::post({.key = "dungeon_join", .fields = fields}, [this, alive, asker, team](const json& reply) {
            if (alive.expired()) return;
            if (!statusIs(reply, 1, false)) {
                refuse(codeRows().dungeonJoin, reply, {asker});
                return;
            }
            // Joining takes two requests in a row. The scene taken before the first is passed on,
            // so the dungeon still lands where the invitation was opened. The team comes from the
            // join reply, while "eliteid" is read from the link's record.
            openDungeon(asker, team, jsonGet(reply, "team"), true);
        });
    });

    add("fu_40", [this](const RouterArg&) {
        NodeRef asker = askingScene();
        std::weak_ptr<bool> alive = alive_;
        // Status 2 opens the boss fight itself, 1 its result.
        kit::post({.key = "worldboss"}, [this, alive, asker](const json& reply) {
            if (alive.expired()) return;
            const char* screen = statusIs(reply, 1, false) ? "BossFinishLayer"
                                 : statusIs(reply, 2, false) ? "BossLayer"
                                                             : nullptr;
            if (!screen) {
                refuse(codeRows().worldBoss, reply, {asker});
                return;
            }
            addTo({asker}, buildScreen("fu_40", screen, reply), 10, -1);
        });
    });

    add("redpacket", [this](const RouterArg&) {
        NodeRef asker = askingScene();
        std::weak_ptr<bool> alive = alive_;
        // Every status is read here: 0 hints and refreshes the record, and the others show nothing.
        kit::post({.key = "redpacket"}, [this, alive, asker = Target(asker)](const json& reply) {
            // The scene is tested before anything is stored, so a reply meant for a scene that has
            // been replaced does not enter the cache.
            if (alive.expired() || asker.gone()) return;
            if (statusIs(reply, 1, false)) {
                storeReply("redpacket", reply);
                addTo(asker, buildScreen("redpacket", "RedPacketLayer", jsonNull(), "redpacket"), 20, 333);
            } else if (statusIs(reply, 0, false)) {
                hintOn(asker, STRING.text("no_redpacket"));
                open("hero_info", RouterArg{});
            }
        });
    });

    add("sendEmailByName", [this](const RouterArg& arg) {
        NodeRef asker = askingScene();
        std::weak_ptr<bool> alive = alive_;
        // Any other status is the key row's refusal, on the scene that asked (see refuse).
        kit::post({.base = APP_DATA.T2_URL, .c = "message", .m = "get_message",
                   .fields = {{"f", 1}, {"p", 1}, {"per", 100}, {"t", 1}}},
                  [this, alive, asker, arg](const json& reply) {
                      if (alive.expired()) return;
                      if (!statusIs(reply, 1, false)) {
                          refuse(codeRows().mailByName, reply, {asker});
                          return;
                      }
                      // The reply is const here, so the mode and the addressee are added to a
                      // copy, which becomes the screen's data.
                      json data = reply;
                      data["type"] = 3;
                      data["toName"] = jsonGet(arg.data, "name");
                      auto node = buildScreen("sendEmailByName", "MailLayer", data, {}, arg.screen);
                      addTo({asker}, node, 10, -1);
                  });
    });

    add("try_pk", [this](const RouterArg& arg) {
        NodeRef asker = askingScene();
        std::weak_ptr<bool> alive = alive_;
        const json uid = firstOf(arg.data);
        // Any other status is the key row's refusal, on the scene that asked (see refuse).
        kit::post({.base = APP_DATA.T2_URL, .c = "challenge", .m = "action",
                   .fields = {{"guidestatus", 1}, {"mybattle_type", "challenge_action"}, {"uid", uid}}},
                  [this, alive, asker, uid](const json& reply) {
                      if (alive.expired()) return;
                      if (!statusIs(reply, 1, false)) {
                          refuse(codeRows().tryPk, reply, {asker});
                          return;
                      }
                      // A battle is pushed on top of whatever scene is running, so without this
                      // test a late reply would start one over a scene that never asked for it.
                      if (!asker.lock()) return;
                      json report = reply;
                      // The opponent's uid is added from the request, so the battle can read it
                      // from the report.
                      report["touid"] = uid;
                      playBattle(report);
                  });
    });

    add("look_combat", [this](const RouterArg& arg) {
        NodeRef asker = askingScene();
        std::weak_ptr<bool> alive = alive_;
        // A status other than 1 (a text "1" too, see refuse) shows nothing at all.
        kit::post({.base = APP_DATA.T2_URL, .c = "message", .m = "report_detail",
                   .fields = {{"guidestatus", 1}, {"mybattle_type", "message_report_detail"}, {"id", firstOf(arg.data)}}},
                  [this, alive, asker](const json& reply) {
                      if (alive.expired()) return;
                      // Only a playable report plays; anything else shows nothing.
                      if (!statusIs(reply, 1, false) || !asker.lock()) return;
                      playBattle(reply);
                  });
    });
}

// The two polls are silent: nothing shown or told when one fails, and their flag frees the
// poll's next turn on every outcome.
void UIManager::hero_info() {
    // The flag allows one request at a time, so a poll that comes due while another is still out
    // is skipped. It is set only once a request is certain to be sent, since only the reply clears
    // it.
    if (gameData.HERO_INFO_REQUEST || !Global::httpMgr) return;
    gameData.HERO_INFO_REQUEST = true;
    std::weak_ptr<bool> alive = alive_;
    // Every reply and every failure frees the poll; a refusal carries no record, so the one the
    // player has stays.
    kit::post({.base = APP_DATA.T2_URL, .c = "member", .m = "index", .fields = {{"uid", gameData.TOKEN_UID}}, .silent = true},
              [alive](const json& reply) {
                  // Cleared before the router is tested: the flag lives in gameData, and an early
                  // return would leave it set and stop the poll for good.
                  gameData.HERO_INFO_REQUEST = false;
                  if (alive.expired()) return;
                  if (!reply.is_object() || jsonNum(reply, "status") != 1) return;
                  // The new record has to be in place before the events fire, so that their
                  // listeners read the new values.
                  heroInfo::replace(reply);
                  fire("zlupdataUIData");
                  fire("zlupdateMainMap");
              });
}

void UIManager::chat_message() {
    if (gameData.CHAT_REQUEST || !Global::httpMgr) return;
    gameData.CHAT_REQUEST = true;
    std::string method = "read";
    // The first request uses "index" and the ones after it "read".
    if (gameData.IS_FIRST_REQ) {
        method = "index";
        gameData.IS_FIRST_REQ = false;
    }
    std::weak_ptr<bool> alive = alive_;
    // Every reply and every failure frees the poll; any status but 1 shows the general failure.
    kit::post({.base = APP_DATA.CHAR_URL, .c = "chat", .m = method, .silent = true}, [alive](const json& reply) {
        gameData.CHAT_REQUEST = false;
        // A null reply ends here without a hint; the hint further down is for replies that carry a
        // status other than 1.
        if (alive.expired() || reply.is_null()) return;
        const bool ok = jsonNum(reply, "status") == 1;
        // A horn dialog needs three things: at least one record filed from this reply, messages
        // waiting in HORN_MEGS, and bHorn not set. It goes on the scene running now, as a poll has
        // no scene that asked.
        if (ok && chat::fileChatList(jsonGet(reply, "list"), gameData).records > 0) {
            if (!gameData.HORN_MEGS.megs.empty() && !gameData.HORN_MEGS.bHorn)
                if (engine::Scene* scene = engine::Director::instance().getRunningScene())
                    scene->addChild(HornDialog::create(), kHornZ);
        }
        if (!ok) hintOn({runningScene()}, STRING.text("undefined_error"));
    });
}

void UIManager::registerPolls(TimerManager& timer) {
    std::weak_ptr<bool> alive = alive_;
    // Added before the timer starts, the chat poll runs at counts 0, 15, 30 and so on, and the
    // record poll at 52, 104 and so on. The alive token is tested because the entries stay in the
    // timer even if the router is destroyed first.
    timer.addFunc([this, alive] {
        if (!alive.expired()) chat_message();
    }, 0, 15, -1);
    timer.addFunc([this, alive] {
        if (!alive.expired()) hero_info();
    }, 52, 52, -1);
}

void UIManager::initIntoPage() {
    engine::log("UIManager: initIntoPage");
    GuideManager* guide = Global::guide.get();
    // Nothing happens without a guide, with a GK_INDEX above 6 or with UP_OPEN_GUIDE unset; the
    // saved location is then not loaded either.
    if (!guide || guide->GK_INDEX > 6 || !guide->UP_OPEN_GUIDE) return;
    if (Global::localData) gameData.LOCATION = Global::localData->loadLocation();

    // Asked while the main scene is built: its maps and screens land on it.
    const Target target{askingScene()};
    std::weak_ptr<bool> alive = alive_;
    const json& at = guide->LOCATION;
    // The first number picks the map: 1 the world, 2 a region, 3 a stage map. With {3, 2, 5} the
    // map of region 2, scene 5 is requested, and "id" becomes 5 and "ID" 2. These numbers come
    // from the guide, not from the location just loaded.
    const long long kind = jsonToInt(jsonGet(at, size_t(0)));
    const long long region = jsonToInt(jsonGet(at, size_t(1)));
    const long long scene = jsonToInt(jsonGet(at, size_t(2)));
    // Null without the data managers. The map is then skipped, but the window below is still
    // reopened.
    GkDataManager* maps = Global::dataManager ? Global::dataManager->GkDataM.get() : nullptr;
    auto land = [this, alive, target](const char* cls, const SharedJson& data) {
        if (alive.expired()) return;
        if (!data->is_object() || !target.lock()) return;
        swapBackground(target, buildMapScreen("initIntoPage", cls, data));
    };
    if (maps && kind == 1) {
        maps->getWorldData([land](const SharedJson& reply) {
            notify();
            land("WorldMapLayer", reply);
        });
    } else if (maps && kind == 2) {
        maps->getForceData([land, region](const SharedJson& reply) {
            if (reply->is_object()) land("ForceMapLayer", mapData(reply, {{"id", region}}));
        }, region);
    } else if (maps && kind == 3) {
        maps->getGkData([land, region, scene](const SharedJson& reply) {
            if (reply->is_object()) land("GkMapLayer", mapData(reply, {{"id", scene}, {"ID", region}}));
        }, region, scene, 1);
    }

    const char* reopen = nullptr;
    // Reopens the window that GUIDE_INFO names, by its router key. A winId not listed here opens
    // nothing.
    switch (jsonInt(gameData.GUIDE_INFO, "winId")) {
        case WinID::HeroEquip: reopen = "fu_11"; break;
        case WinID::HeroAltar: reopen = "fu_47"; break;
        case WinID::HeroLineup: reopen = "fu_7"; break;
        case WinID::TrainingHall: reopen = "fu_48"; break;
        case WinID::StrengThen: reopen = "fu_8"; break;
        default: break;
    }
    if (!reopen) return;
    // Goes straight to the row and not through open. The asking scene is still the one being
    // built, so the window lands on the same scene as the map.
    if (const KeyRow* row = findKeyRow(reopen)) runRow(*row, RouterArg{});
}
