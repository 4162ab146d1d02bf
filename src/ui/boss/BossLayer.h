// BossLayer: the world boss while it runs: the time left, the power-up with its two prices, the
// three best hitters, the player's own rank and hit, and the start button with the revive
// cooldown. Every refresh asks the server again; a finished boss puts its finish screen above.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "dialog/ConfirmDialog.h"
#include "manager/RouterScreens.h"
#include "tool/JsonRead.h"
#include "ui/boss/BossRules.h"

class BossLayer : public kit::Screen<BossLayer>, public DialogOwner, public RefreshableScreen {
public:
    static constexpr kit::Files kFiles{.layout = "boss/boss_1.json", .sheet = "pop/boss.plist",
                                       .texture = "pop/boss.png"};
    static constexpr const char* kFightEvent = "start_fight";
    static constexpr const char* kTimer = "boss_tick";
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "BossLayer"; }

    void onExit() override;
    void updataLayer(const json& data) override;
    void updateUI();

    // What a test reads back.
    const json& data() const { return data_; }
    const bossRules::Clock& clock() const { return clock_; }
    bool ticking() const { return ticking_; }
    bool armed() const { return armed_; }

private:
    friend class kit::Screen<BossLayer>;
    void init(const json& reply);

    void restart(const json& reply);
    void stopTimer();
    void tick();
    void startTapped();
    void fight();
    void powerUp(int gold);

    json data_;
    bossRules::Clock clock_;
    bool ticking_ = false;
    bool armed_ = false;  // the start button acts from the first status-2 refresh on
};
