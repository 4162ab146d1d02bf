// The gift screens on a plain scene over the main scene's services (in-process game server, a
// router that records what it is asked and, where a test wants, opens it for real).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "vip/VipFixture.h"

#include "common/FixtureReplies.h"
#include "common/GuideSteps.h"
#include "engine/ui/TableView.h"

// Records each key with what it was handed; opens it for real when `live`.
struct ArgRouter : UIManager {
    std::vector<std::pair<std::string, json>> calls;
    bool live = false;
    void open(const std::string& key, const RouterArg& arg) override {
        calls.emplace_back(key, arg.data);
        if (live) UIManager::open(key, arg);
    }
};

class GiftFixture : public VipFixture {
protected:
    void SetUp() override {
        VipFixture::SetUp();
        router = std::make_shared<ArgRouter>();
        Global::uiMgr = router;
    }
    // The reply where the router keeps it, then the screen on the scene at z 10.
    template <class Layer>
    std::shared_ptr<Layer> openWith(const std::string& cacheKey, json reply) {
        Global::dataMgr->put(cacheKey, std::make_shared<json>(std::move(reply)));
        auto screen = Layer::create();
        add(screen, 10);
        harness->run(0.5f, 1.0f / 30);
        return screen;
    }
    static json world(const std::string& path) { return json::parse(fixtures::read("world/" + path)); }
    size_t sent(const std::string& c, const std::string& m) const { return server->requestsFor(c, m).size(); }
    std::string lastField(const std::string& c, const std::string& m, const std::string& field) const {
        const auto all = server->requestsFor(c, m);
        if (all.empty()) return "<none>";
        const auto& r = all.back();
        auto it = r.form.find(field);
        if (it != r.form.end()) return it->second;
        it = r.query.find(field);
        return it != r.query.end() ? it->second : "<absent>";
    }
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        for (const auto& c : router->calls) out.push_back(c.first);
        return out;
    }
    engine::ui::TableView* table(const std::string& screen) const {
        return dynamic_cast<engine::ui::TableView*>(node(screen + "/gift_list"));
    }
    // The row of place N (from 1) while it is in view, else null.
    engine::Node* row(const std::string& screen, int place) const {
        return node(screen + "/gift_row_" + std::to_string(place));
    }
    static bool framed(const engine::Node* n, const std::string& frame) {
        return n && n->describe().find(frame) != std::string::npos;
    }
    bool showsFrame(const std::string& path, const std::string& frame) const { return framed(node(path), frame); }

    std::shared_ptr<ArgRouter> router;
};
