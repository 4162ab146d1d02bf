// The hero hall's buildings (inheritance, cultivation, the manual and its achievements) over the
// real router and the in-process game server answering from the sample world.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hero/HeroFixture.h"

#include "engine/ui/Button.h"

class HallFixture : public HeroFixture {
protected:
    std::string lastHint() const {
        auto all = hintTexts();
        return all.empty() ? "<no hint>" : all.back();
    }
    std::string title(const std::string& path) const {
        auto* b = dynamic_cast<engine::ui::Button*>(node(path));
        return b ? b->getTitleText() : "<none>";
    }
    // The last value of a field a request of that controller and method sent, body or query.
    std::string sent(const char* c, const char* m, const char* name) const {
        auto r = server->requestsFor(c, m);
        if (r.empty()) return "<none>";
        auto it = r.back().form.find(name);
        return it == r.back().form.end() ? field(r.back(), name) : it->second;
    }
    size_t count(const char* c, const char* m) const { return server->requestsFor(c, m).size(); }
    void tapAt(engine::Vec2 p) {
        harness->tap(p);
        settle();
    }
    void tapNode(const std::string& path) {
        ASSERT_TRUE(harness->tap(path)) << path;
        settle();
    }
    // Counts the firings of an event, keeping their names in order in `order`.
    void record(const char* event, std::vector<std::string>& order, json* last = nullptr) {
        Global::baseMgr->registerFn(event, [&order, event, last](const json* a) {
            order.push_back(event);
            if (last) *last = a ? *a : json();
        });
    }
    // For people: `shoot` runs once at 16:9 and once at 4:3 on a fresh harness over the main
    // scene, with the shape's name for its pictures.
    void atBothShapes(const std::function<void(const std::string& shape)>& shoot) {
        struct Shape {
            const char* name;
            int width, height;
        };
        for (const Shape& s : {Shape{"16x9", 1366, 768}, Shape{"4x3", 1024, 768}}) {
            SCOPED_TRACE(s.name);
            harness.reset();
            harness = std::make_unique<engine::Harness>(s.width, s.height);
            runMainScene();
            fresh();
            shoot(s.name);
        }
    }
    void fresh() {
        server->clearReplies();
        server->clearRequests();
        for (auto* s : screens()) s->removeFromParent();
        settle();
    }
};
