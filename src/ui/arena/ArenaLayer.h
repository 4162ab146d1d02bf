// ArenaLayer: the server's ladder of players. The five best, five rivals near the player's rank
// (attacked upward only), the own panel with the rank reward and its countdown, and buying
// attempts in a confirmation that stays open. A fight pushes the battle; the ladder is redrawn
// from the same reply before the battle is shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "dialog/ConfirmDialog.h"
#include "engine/input/Touch.h"
#include "manager/RouterScreens.h"
#include "tool/JsonRead.h"

namespace arenaRules {

inline constexpr int kRows = 5;
// The attack button of a rival row: a better (numerically smaller) rank than the own one, and
// not the player himself. A rank that is not a number offers no attack.
bool canAttack(const json& row, const json& ownRank);
// The star's wait before each twinkle at `place` (1 to 5): k × 0.05 s, k drawn from 1 to 15 × place.
float starDelay(int place);
// "rune<kind>.png".
std::string runePicture(const json& kind);

}  // namespace arenaRules

class ArenaLayer : public kit::Screen<ArenaLayer>, public DialogOwner, public RefreshableScreen {
public:
    static constexpr kit::Files kFiles{.layout = "arena/yingxiongbang_1.json", .cacheKey = "arena",
                                       .sheet = "pop/yingxiongbang.plist", .texture = "pop/yingxiongbang.png"};
    static constexpr const char* kBuyEvent = "buy_pk_num";
    static constexpr int kConfirmZ = 20;
    static constexpr float kNameReach = 95;  // a top name's box reaches this far up
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "ArenaLayer"; }

    void onEnter() override;
    void onExit() override;
    // Back from a battle: the countdown goes on from the seconds left.
    void updataLayer(const json& data) override;

    // What a test reads back.
    const json& data() const { return *data_; }
    long long secondsLeft() const { return cdTime_; }
    bool counting() const { return counting_; }
    const std::vector<float>& starDelays() const { return delays_; }

private:
    friend class kit::Screen<ArenaLayer>;
    void init();

    void drawTop();
    void drawRivals();
    void drawOwn();
    void startStars();
    void startClouds();
    void startCountdown();
    void tick();
    void showClock();

    void attack(int row);
    void onFight(const json& rival, const json& reply);
    void claim();
    void askPrice();
    void buy();
    void openConfirm(const json& price);
    void closeScreen();

    bool touchBegan(engine::Touch& touch);
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch& touch);

    json& log();
    std::shared_ptr<json> data_;
    long long cdTime_ = 0;
    bool counting_ = false;
    std::vector<float> delays_;
    std::weak_ptr<ConfirmDialog> confirm_;
    engine::TouchListenerPtr listener_;
};
