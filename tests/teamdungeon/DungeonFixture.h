// The team dungeon over the real router and the in-process game server answering from the sample
// world, the player being 60001. The poll is refused unless a test answers it, so that a panel
// stays as the test put it.
#pragma once

#include <string>
#include <vector>

#include "hero/HeroFixture.h"

#include "combat/GroupCombatScene.h"
#include "dialog/ConfirmDialog.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "ui/dungeon/DungeonLayer.h"

// Holds the polls while `hold` is set, and answers them when the test says.
class PollGate : public HttpTransport {
public:
    explicit PollGate(std::shared_ptr<HttpTransport> inner) : inner_(std::move(inner)) {}
    int post(const std::string& url, const std::string& body, Callback callback) override {
        if (hold && url.find("m=get_teams") != std::string::npos) {
            held.push_back(std::move(callback));
            return static_cast<int>(held.size());
        }
        return inner_->post(url, body, std::move(callback));
    }
    void release(const std::string& text) {
        if (held.empty()) return;
        Callback callback = std::move(held.front());
        held.erase(held.begin());
        engine::HttpResult res;
        res.ok = true;
        res.status = 200;
        res.body = text;
        callback(res);
    }
    bool hold = false;
    std::vector<Callback> held;

private:
    std::shared_ptr<HttpTransport> inner_;
};

class DungeonFixture : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        gameData.HERO_INFO = std::make_shared<json>(json{{"status", 1}, {"uid", 60001}, {"level", 200}});
        quietPolls();
    }
    void quietPolls() { reply("dungeon", "get_teams", json{{"status", 0}}); }

    DungeonLayer* screen() const { return dynamic_cast<DungeonLayer*>(node("DungeonLayer")); }
    json world() const { return worldReply("dungeon", "index"); }
    static json seat(long long uid, const char* name, int gender = 1) {
        return {{"uid", uid}, {"nickname", name}, {"level", 50}, {"gender", gender}};
    }
    // A team of the player's, as the leader or as the member of 50002's.
    static json ownTeam(bool leads) {
        if (leads)
            return {{"leader", 60001}, {"team_type", 0}, {"country", ""},
                    {"site1", seat(60001, "青龙阿九")}, {"site2", seat(50002, "白虎小七", 2)}, {"site3", json::object()}};
        return {{"leader", 50002}, {"team_type", 0}, {"country", ""},
                {"site1", seat(50002, "白虎小七")}, {"site2", seat(60001, "青龙阿九")}, {"site3", json::object()}};
    }
    DungeonLayer* open(const json& data) {
        reply("dungeon", "index", data);
        ui().openui("fu_36");
        settle();
        harness->run(0.5f);
        return screen();
    }
    DungeonLayer* open() { return open(world()); }
    // The player's own team listed with him as its leader: the screen opens on it.
    DungeonLayer* openLeading() {
        json data = world();
        data["team"].push_back({{"team", ownTeam(true)}, {"num", 2}});
        return open(data);
    }
    DungeonLayer* openEmpty() {
        json data = world();
        data["team"] = json::array();
        return open(data);
    }
    // Joined through a chat invitation: a member of 50002's team.
    DungeonLayer* openAsMember() {
        reply("dungeon", "index", world());
        reply("dungeon", "join", json{{"status", 1}, {"team", ownTeam(false)}});
        ui().openui("into_team", json::array({1, 50002, 0}));
        settle();
        harness->run(0.5f);
        return screen();
    }

    size_t sent(const char* m) const { return server->requestsFor("dungeon", m).size(); }
    bool hinted(const std::string& key) const {
        for (const std::string& h : hintTexts())
            if (h == STRING.text(key)) return true;
        return false;
    }
    bool enabled(const std::string& path) const {
        auto* w = dynamic_cast<engine::ui::Widget*>(node(path));
        return w && w->isEnabled() && w->isVisible();
    }
    std::string title(const std::string& path) const {
        auto* b = dynamic_cast<engine::ui::Button*>(node(path));
        return b ? b->getTitleText() : "<none>";
    }
    std::string label(const std::string& path) const {
        auto* l = dynamic_cast<engine::ui::Text*>(node(path));
        if (l) return l->getString();
        auto* t = dynamic_cast<engine::Label*>(node(path));
        return t ? t->getString() : "<none: " + path + ">";
    }
    void tapAt(engine::Vec2 p) {
        press(p);
        release(p);
        settle();
    }
    bool inBattle() const { return dynamic_cast<GroupCombatScene*>(scene()) != nullptr; }
};
