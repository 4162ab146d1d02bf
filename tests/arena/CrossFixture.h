// The cross-server screens over the real router and the in-process server answering from the
// sample world: helpers to answer a request with each kind of outcome and to read what shows.
#pragma once

#include <functional>
#include <string>
#include <tuple>

#include "hero/HeroFixture.h"

#include "common/TestServices.h"

#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

class CrossFixture : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        gameData.HERO_INFO = std::make_shared<json>(json{{"status", 1}, {"uid", "60001"}, {"level", 200}});
        dialogServices().playEffect = [this](const std::string&) { ++clicks; };
    }
    void TearDown() override {
        dialogServices().playEffect = nullptr;
        HeroFixture::TearDown();
    }

    // Opens a router key over the main scene with `data` as its reply, when given.
    void open(const char* key, const char* c, const char* m, std::optional<json> data = std::nullopt) {
        if (data) reply(c, m, *data);
        ui().openui(key);
        settle();
        harness->run(0.5f);
    }
    size_t sent(const char* c, const char* m) const { return server->requestsFor(c, m).size(); }
    bool enabled(const std::string& path) const {
        auto* w = dynamic_cast<engine::ui::Widget*>(node(path));
        return w && w->isEnabled() && w->isVisible();
    }
    bool hinted(const std::string& key) const {
        for (const std::string& h : hintTexts())
            if (h == STRING.text(key)) return true;
        return false;
    }
    bool hintedText(const std::string& text) const {
        for (const std::string& h : hintTexts())
            if (h == text) return true;
        return false;
    }
    void tapAt(engine::Vec2 p) {
        press(p);
        release(p);
        settle();
    }
    engine::Vec2 centreOf(const std::string& path) const {
        engine::Node* n = node(path);
        if (!n) return {-100, -100};
        const engine::Rect b = n->getWorldBoundingBox();
        return {b.midX(), b.midY()};
    }
    void count(const char* event, int& n, json& last) {
        Global::baseMgr->registerFn(event, [&n, &last](const json* a) {
            ++n;
            last = a ? *a : json();
        });
    }

    // One outcome of a request: a reply (with its status), or a fault on the way.
    struct Outcome {
        const char* what;
        json reply;  // null: the fault below
        standin::Fault fault = standin::Fault::None;
        std::string hint;  // the text key shown; "" none looked for
    };
    void answer(const char* c, const char* m, const Outcome& o) {
        server->setFault(c, m, {});
        if (!o.reply.is_null()) reply(c, m, o.reply);
        if (o.fault != standin::Fault::None) server->setFault(c, m, {o.fault, 500});
    }
    void clearHints() {
        std::vector<engine::NodePtr> hints;
        for (const auto& c : scene()->getChildren())
            if (dynamic_cast<HintDialog*>(c.get())) hints.push_back(c);
        for (auto& h : hints) h->removeFromParent();
    }

    // For people: each screen at 16:9 and 4:3 on a device harness, its pins where the client
    // puts them, once its fade is over. `build` opens it on the running main scene.
    void picturesOnDevices(const std::string& folder, const std::string& name, const std::function<void()>& build) {
        for (const auto& [shape, w, h] : {std::tuple{"16x9", 1366, 768}, std::tuple{"4x3", 1024, 768}}) {
            SCOPED_TRACE(shape);
            harness.reset();
            harness = harnessOnDevice(w, h);
            runMainScene();
            build();
            settle();
            harness->run(0.5f);
            ASSERT_NE(node(name), nullptr);
            screenshot(name + "_" + shape, folder);
        }
    }

    int clicks = 0;
};
