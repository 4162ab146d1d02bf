// The activity hub and the screens it leads to, over the real router and the in-process game
// server answering from the sample world, at the design size.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "bag/BagFixture.h"
#include "engine/ui/Button.h"

class ActivityFixture : public BagFixture {
protected:
    // Opens a screen through its router key and waits out its fade-in.
    engine::Node* openKey(const std::string& key, const char* screen, std::optional<json> page = std::nullopt) {
        if (page)
            ui().openui(key, *page);
        else
            ui().openui(key);
        settle();
        harness->run(0.4f);
        return node(screen);
    }
    // Two taps inside one frame, before any reply can come: a latched button sends once.
    void tapTwiceAtOnce(const std::string& path) {
        const engine::Vec2 at = engine::Harness::centerOf(node(path));
        for (int i = 0; i < 2; ++i) {
            harness->touchDown(at);
            harness->touchUp(at);
        }
        settle();
    }
    engine::ui::Button* button(const std::string& path) const { return dynamic_cast<engine::ui::Button*>(node(path)); }
    bool enabled(const std::string& path) const {
        auto* b = button(path);
        return b && b->isEnabled() && b->isTouchEnabled();
    }
    std::string title(const std::string& path) const {
        auto* b = button(path);
        return b ? b->getTitleText() : "<none: " + path + ">";
    }
    // The running scene's child of that kind, which has no name of its own.
    template <class T>
    T* onScene() const {
        for (const auto& c : scene()->getChildren())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    bool hinted(const std::string& key) const {
        for (const std::string& t : hintTexts())
            if (t == STRING.text(key)) return true;
        return false;
    }
};

// A router that records what it is asked to open, with the argument, and opens nothing.
struct ArgRouter : UIManager {
    std::vector<std::pair<std::string, json>> opened;
    void open(const std::string& key, const RouterArg& arg) override { opened.emplace_back(key, arg.data); }
};
