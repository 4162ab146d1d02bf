// The hero screens over the real router and the in-process game server answering from the
// sample world, at the design size (points on screen are design points).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/GuideSteps.h"
#include "router/RouterFixture.h"

#include "dialog/ConfirmDialog.h"
#include "guide/GuideTables.h"

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

class HeroFixture : public RouterFixture {
protected:
    engine::Node* node(const std::string& path) const { return harness->find(path); }
    bool shown(const std::string& path) const {
        engine::Node* n = node(path);
        return n && n->isVisible();
    }
    std::string text(const std::string& path) const {
        if (auto* t = dynamic_cast<engine::ui::Text*>(node(path))) return t->getString();
        return "<none: " + path + ">";
    }
    engine::Color4B textColor(const std::string& path) const {
        if (auto* t = dynamic_cast<engine::ui::Text*>(node(path))) return t->getTextColor();
        return {};
    }
    engine::Vec2 at(const std::string& path) const {
        engine::Node* n = node(path);
        return n ? n->getPosition() : engine::Vec2{-1, -1};
    }
    // The world's reply of that controller and method, as an object to edit.
    json worldReply(const std::string& c, const std::string& m) const {
        return json::parse(fixtures::read("world/" + c + "/" + m + ".json"));
    }
    void reply(const std::string& c, const std::string& m, const json& value) { server->setReply(c, m, value.dump()); }

    void press(engine::Vec2 p) {
        harness->touchDown(p);
        harness->step(1.0f / 60);
    }
    void release(engine::Vec2 p) {
        harness->touchUp(p);
        harness->step(1.0f / 60);
    }
    // Waits out the replies and the 0.1 s slides.
    void settleAll() {
        settle();
        harness->run(0.2f);
        settle();
    }
    std::string field(const standin::RecordedRequest& r, const std::string& name) const {
        auto it = r.query.find(name);
        return it == r.query.end() ? "<absent>" : it->second;
    }

    // The field of the last request of that controller and method; "<none>" without one.
    std::string lastField(const std::string& c, const std::string& m, const std::string& name) const {
        auto r = server->requestsFor(c, m);
        return r.empty() ? "<none>" : field(r.back(), name);
    }
    // A field of the last request of that controller and method, from its form or else its
    // query; "<none>" without one.
    std::string lastSentField(const std::string& c, const std::string& m, const std::string& name) const {
        auto r = server->requestsFor(c, m);
        if (r.empty()) return "<none>";
        if (auto it = r.back().form.find(name); it != r.back().form.end()) return it->second;
        return field(r.back(), name);
    }
    bool showsFrame(const std::string& path, const std::string& frame) const {
        engine::Node* n = node(path);
        return n && n->describe().find(frame) != std::string::npos;
    }

    // A dialog or toast on the running scene, and the z it stands at.
    template <class D>
    D* onScene(int* z = nullptr) const {
        for (const auto& c : scene()->getChildren())
            if (auto* d = dynamic_cast<D*>(c.get())) {
                d->setName(d->typeName());  // found by path from here on
                if (z) *z = c->getLocalZOrder();
                return d;
            }
        return nullptr;
    }
    // The confirmation on the scene answered with its action button.
    void confirm() {
        auto* d = onScene<ConfirmDialog>();
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d->right_btn, nullptr);
        harness->tap(engine::Harness::centerOf(d->right_btn.get()));
        settle();
    }
    // The guide's real steps from `from` on, for the screen about to open.
    void startGuide(const char* guide, long long from) {
        GuideManager& g = *Global::guide;
        guidesteps::clear();
        g.guideLayer = GuideManager::clientKinds();
        g.GUIDE_INFO = jsonGet(guideTables().guide(guide), "steps");
        g.guiPlan = GuidePlan{from, false, -1};
        g.bGuide = true;
    }
    // Steps `from` to `to` over the screen on show: a talk tapped a line at a time until it
    // ends, a tap step tapped at its point.
    void walkGuide(long long from, long long to) {
        for (long long id = from; id <= to; ++id) {
            SCOPED_TRACE(id);
            ASSERT_EQ(jsonInt(gameData.GUIDE_INFO, "id"), id);
            const json& place = jsonGet(gameData.GUIDE_INFO, "place");
            if (!place.is_array()) {
                for (int line = 0; line < 20 && jsonInt(gameData.GUIDE_INFO, "id") == id; ++line) {
                    harness->tap(engine::Vec2{568, 200});
                    harness->step(0.03f);
                }
            } else {
                harness->tap(
                    engine::Vec2{float(jsonToNum(jsonGet(place, size_t(0)))), float(jsonToNum(jsonGet(place, size_t(1))))});
            }
            settle();
            harness->run(1.0f);
        }
    }

    // Whether a refusal for want of diamonds, stamina or silver became the offer to buy them.
    bool buyPrompt() const {
        for (const auto& c : scene()->getChildren())
            if (auto* h = dynamic_cast<HintDialog*>(c.get()); h && h->isBuyPrompt) return true;
        return false;
    }

    // For people: a picture of the screen left in the build folder.
    void screenshot(const std::string& name, const std::string& folder = "hero-screens") {
        std::filesystem::create_directories(folder);  // beside the test program
        EXPECT_TRUE(harness->screenshot(folder + "/" + name + ".png"));
    }

    struct Opened {
        const char* key;
        const char* screen;
        json given = nullptr;
    };
    // For people: each screen opened over the main scene at 16:9 and 4:3 once its fade is over.
    void picturesAtBothShapes(const std::string& folder, const std::vector<Opened>& screens) {
        struct Shape {
            const char* name;
            int width, height;
        };
        for (const Shape& s : {Shape{"16x9", 1366, 768}, Shape{"4x3", 1024, 768}}) {
            harness.reset();
            harness = std::make_unique<engine::Harness>(s.width, s.height);
            for (const Opened& o : screens) {
                SCOPED_TRACE(std::string(s.name) + " " + o.screen);
                runMainScene();
                if (o.given.is_null())
                    ui().openui(o.key);
                else
                    ui().openui(o.key, o.given);
                settle();
                harness->run(0.5f);
                ASSERT_NE(node(o.screen), nullptr);
                screenshot(std::string(o.screen) + "_" + s.name, folder);
            }
        }
    }
};
