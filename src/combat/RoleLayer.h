// The fighters' layer: the 18 fighter places, the skip and speed buttons, the name toggle, the
// lead-in and the step loop. The loop is a tick of UPTATA_TIME that hands one step at a time to
// the acting fighter and waits until the step is released (IS_COMBAT of gameData false), then
// counts down the pause before the next one.
#pragma once

#include <memory>
#include <string>

#include "combat/BattleReport.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"

class RoleNode;

class RoleLayer : public engine::Layer {
public:
    static constexpr int kSkipTag = 222;
    static constexpr int kFastTag = 333;
    static constexpr int kNormalTag = 444;
    static constexpr int kBossEntryTag = 98765;
    static constexpr int kEntryZ = 100;

    static std::shared_ptr<RoleLayer> create(std::shared_ptr<const BattleReport> report);
    const char* typeName() const override { return "RoleLayer"; }

    // Lead-in, then the tick.
    void begine();
    // The tick, for a fight without an entry.
    void startCombat();
    // One tick of the loop.
    void update(float dt) override;
    void nextCombat();
    void _combat();
    void showFinishLayer();
    void pvpEnterEffects();
    void bossEnterEffects();

    // The buttons' taps (also what a test or script presses).
    void skip();
    void setFast(bool fast);

    RoleNode* fighter(int index) const;
    long long ticks() const { return ticks_; }
    bool ended() const { return ended_; }

    void onEnter() override;
    void onExit() override;

private:
    void init();
    void addButtons();
    void endBattle();
    void showStory(const std::vector<StoryLine>& lines, int z, void (RoleLayer::*then)(), const std::string& what);
    int playerNumber(const char* field) const;

    std::shared_ptr<const BattleReport> report_;
    long long ticks_ = 0;
    bool ticking_ = false;
    bool ended_ = false;
    engine::TouchListenerPtr nameToggle_;
};
