// UIManager, the screen router: opens every feature screen by key, after its gate and its
// request, and hosts the two polls of the one-second timer (the player record and the chat).
// Screens come from the table of screens by class name; a class whose row builds nothing gets a
// stand-in panel naming it, so a key never opens nothing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tool/JsonRead.h"

class TimerManager;
namespace engine {
class Node;
class Scene;
}  // namespace engine
namespace router {
struct KeyRow;
}

// What an opener may be handed besides its key: a value, a function (the tab switch) or a
// calling screen, held weakly.
struct RouterArg {
    json data;
    bool given = false;
    std::function<void()> fn;
    std::weak_ptr<engine::Node> screen;
};

class UIManager {
public:
    UIManager();
    virtual ~UIManager() = default;

    void init() {}

    void openui(const std::string& key);
    void openui(const std::string& key, json data);
    // The tab switch: called on success, before the new screen is added.
    void openui(const std::string& key, std::function<void()> fn);
    // A calling screen, with or without a value (the arena screen, {mop, training screen}).
    void openui(const std::string& key, std::shared_ptr<engine::Node> screen);
    void openui(const std::string& key, json data, std::shared_ptr<engine::Node> screen);

    // A scene being built is not the running scene yet: for the length of its build, what it
    // opens asks for it, so the replies land on it (DECISIONS: a late reply changes only the
    // scene that asked).
    class BuildingScene {
    public:
        BuildingScene(UIManager* router, const std::shared_ptr<engine::Node>& scene);
        ~BuildingScene();
        BuildingScene(const BuildingScene&) = delete;
        BuildingScene& operator=(const BuildingScene&) = delete;

    private:
        UIManager* router_;
        std::weak_ptr<engine::Node> before_;
    };
    // The scene an opener asks for: the one being built, else the running one.
    std::weak_ptr<engine::Node> askingScene() const;

    bool hasOpener(std::string_view key) const { return openers_.count(std::string(key)) != 0; }

    // The polls, as the one-second timer runs them.
    void hero_info();
    void chat_message();
    // The HUD calls this each time it is built: the chat poll at once and every 15 ticks, the
    // record poll after 52 and every 52.
    void registerPolls(TimerManager& timer);

    void initIntoPage();

    // How a battle scene is made for a report in COMBAT_INFO: the battle scene unless a test
    // sets another.
    using BattleSceneFactory = std::function<std::shared_ptr<engine::Scene>()>;
    void setBattleSceneFactory(BattleSceneFactory factory) { battleScene_ = std::move(factory); }
    // Stores the report and pushes a new battle scene over the running one.
    void playBattle(const json& report);

    // Builds a screen of that class: the factory of its row in the table of screens, else a
    // stand-in (one log line). `given` is what its create takes; `cacheKey` the reply-cache
    // entry it reads back.
    std::shared_ptr<engine::Node> buildScreen(const std::string& key, const std::string& className, const json& given,
                                              const std::string& cacheKey = {},
                                              const std::weak_ptr<engine::Node>& handed = {});

    // While a factory builds its screen: the screen it is opened over, if one was handed along.
    std::weak_ptr<engine::Node> handedScreen() const { return handed_; }

    // A map built from the cache's own reply, which it keeps (not a copy).
    std::shared_ptr<engine::Node> buildMapScreen(const std::string& key, const std::string& className,
                                                 const std::shared_ptr<json>& data);

protected:
    // Every openui form ends here; a test of a screen that opens others may only record the keys.
    virtual void open(const std::string& key, const RouterArg& arg);

private:
    using Opener = std::function<void(const RouterArg&)>;

    void add(const std::string& key, Opener opener);
    void addSpecialOpeners();

    // The common pattern for a row of the key table.
    void runRow(const router::KeyRow& row, const RouterArg& arg);
    // `reply` may be moved into the screen it opens: nothing reads it afterwards.
    void answerRow(const router::KeyRow& row, const RouterArg& arg, json& reply,
                   const std::weak_ptr<engine::Node>& asker);
    std::shared_ptr<engine::Node> buildFrom(const std::string& key, const std::string& className,
                                            const std::shared_ptr<json>& given, const std::string& cacheKey,
                                            const std::weak_ptr<engine::Node>& handed);

    // The map openers.
    void openForceMap(long long region, bool noticeAny);
    void openWorldMap(bool noticeAny);
    void openGkMap(long long region, long long scene, bool noticeOk, bool hintOnRefusal);

    // The team dungeon's second request and screen (fu_36 and into_team).
    void openDungeon(const std::weak_ptr<engine::Node>& asker, const json& arg, const json& team, bool invited);

    std::map<std::string, Opener, std::less<>> openers_;
    BattleSceneFactory battleScene_;
    std::weak_ptr<engine::Node> building_;
    std::weak_ptr<engine::Node> handed_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
