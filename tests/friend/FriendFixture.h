// The social screens (friend list, player card, notice viewer, invitations, red packets) over the
// real router and the in-process stand-in server answering from the sample world.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "hero/HeroFixture.h"

#include "commonData/StringTable.h"
#include "dialog/ConfirmDialog.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "manager/BaseManager.h"

namespace friendTest {

using engine::Vec2;

class FriendFixture : public HeroFixture {
protected:
    size_t sent(const char* c, const char* m) const { return server->requestsFor(c, m).size(); }
    // A field of a request, in its query (catalogue rows) or its form (the explicit form).
    std::string field(const standin::RecordedRequest& r, const std::string& name) const {
        if (auto it = r.query.find(name); it != r.query.end()) return it->second;
        if (auto it = r.form.find(name); it != r.form.end()) return it->second;
        return "<absent>";
    }
    std::string lastField(const std::string& c, const std::string& m, const std::string& name) const {
        auto r = server->requestsFor(c, m);
        return r.empty() ? "<none>" : field(r.back(), name);
    }
    std::string lastHint() const {
        auto all = hintTexts();
        return all.empty() ? "<no hint>" : all.back();
    }
    // Records what the screens fire to the HUD.
    void recordEvents(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            std::string n = name;
            Global::baseMgr->registerFn(n, [this, n](const json* arg) { fired[n].push_back(arg ? *arg : json()); });
        }
    }
    // A case of a table starts on a fresh main scene with nothing asked or fired yet.
    void afresh(std::initializer_list<const char*> events = {}) {
        runMainScene();
        server->clearRequests();
        fired.clear();
        recordEvents(events);
    }
    std::string title(const std::string& path) const {
        auto* b = dynamic_cast<engine::ui::Button*>(node(path));
        return b ? b->getTitleText() : "<none: " + path + ">";
    }
    // A label's text (the ui texts are read by text()).
    std::string label(const std::string& path) const {
        auto* l = dynamic_cast<engine::Label*>(node(path));
        return l ? l->getString() : "<none: " + path + ">";
    }
    bool enabled(const std::string& path) const {
        auto* w = dynamic_cast<engine::ui::Widget*>(node(path));
        return w && w->isEnabled();
    }
    size_t childrenNamed(const std::string& path, const std::string& name) const {
        engine::Node* n = node(path);
        size_t count = 0;
        if (n)
            for (const auto& c : n->getChildren()) count += c->getName() == name;
        return count;
    }
    void tapAt(Vec2 p) {
        press(p);
        release(p);
    }
    // Opens a screen by its router key and waits out the reply and the fade.
    void openKey(const std::string& key, std::optional<json> given = std::nullopt) {
        if (given)
            ui().openui(key, *given);
        else
            ui().openui(key);
        settle();
        harness->run(0.4f);
    }
    std::map<std::string, std::vector<json>> fired;
};

}  // namespace friendTest
