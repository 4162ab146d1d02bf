// The bag, strengthening and talent screens over the real router and the in-process game
// server answering from the sample world.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "hero/HeroFixture.h"
#include "manager/BaseManager.h"

class BagFixture : public HeroFixture {
protected:
    // Records what the screens fire to the HUD.
    void recordEvents(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            std::string n = name;
            Global::baseMgr->registerFn(n, [this, n](const json* arg) { fired[n].push_back(arg ? *arg : json()); });
        }
    }
    size_t sent(const char* c, const char* m) const { return server->requestsFor(c, m).size(); }
    const standin::RecordedRequest last(const char* c, const char* m) const { return server->requestsFor(c, m).back(); }
    void tapAt(engine::Vec2 p) {
        press(p);
        release(p);
    }
    std::map<std::string, std::vector<json>> fired;
};
