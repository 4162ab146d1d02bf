// HeroAdvancedLayer: hero advancement through four advancement skills, with the inheritance
// panel that passes advancement from a giver to a receiver dragged from the hero strip.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "engine/input/Touch.h"
#include "tool/JsonRead.h"
#include "ui/advanced/AdvancedRules.h"

// Holds one record, data_, and the little state that belongs to the view: the strip's offset, the
// visible panel, the two drop points, the countdown and the drag in progress. Building goes
// through the private init, which the befriended Screen base can reach.
class HeroAdvancedLayer : public kit::Screen<HeroAdvancedLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "advanced/jinjie.json", .cacheKey = "advanced",
                                       .sheet = "pop/jinjie.plist", .texture = "pop/jinjie.png"};
    static constexpr int kSlots = 3;
    // Reach is a radius around a centre. The two drop points lie 200 apart, more than twice
    // kPointReach, so no touch can be in reach of both.
    static constexpr float kSlotReach = 55;
    static constexpr float kPointReach = 45;
    static constexpr engine::Vec2 kGiver{715, 317};
    static constexpr engine::Vec2 kReceiver{915, 317};
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "HeroAdvancedLayer"; }

    void onEnter() override;
    void onExit() override;

    // What a test reads back.
    int next() const { return next_; }
    // data() dereferences data_, so it needs a screen whose init has run.
    bool inheritShown() const { return inheritShown_; }
    advancedRules::Points points() const { return points_; }
    long long remaining() const { return remaining_; }
    const json& data() const { return *data_; }

private:
    friend class kit::Screen<HeroAdvancedLayer>;
    using Req = advancedRules::Req;

    void init();
    void update_right_ui();
    void update_right_skill();
    void update_hero();
    void update_bottom_ui();
    void update_inhert();
    void update_from_and_to();

    void getSkillInfo(int t);
    void levelUp();
    void startAdvanced();
    void getGeneralInfo(int slot);
    void step(int by);
    void switchPanel();
    void preview();
    void inherit();
    void showRules();
    void tick();
    void playBurst();

    bool touchBegan(engine::Touch& touch);
    void touchMoved(engine::Touch& touch);
    void touchEnded(engine::Touch& touch);
    void startDrag(int position, bool fromPoint, engine::Vec2 at);

    const json& hero(int position) const;

    std::shared_ptr<json> data_;
    // Number of heroes to the left of the strip's window; slot k shows list position next_ + k.
    int next_ = 0;
    size_t builtLength_ = 0;  // the arrows keep to the length the list had when built
    bool inheritShown_ = false;
    advancedRules::Points points_;
    long long remaining_ = 0;

    // List position of the hero being dragged, counted from 1; 0 means that no drag is in
    // progress.
    int dragged_ = 0;
    bool dragFromPoint_ = false;
    engine::NodePtr dragPicture_;
    engine::TouchListenerPtr listener_;
};
