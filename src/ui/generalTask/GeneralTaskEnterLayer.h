// GeneralTaskEnterLayer: the general task's way in. The player drags one of up to eight heroes onto
// the turning target and taps it to open the checkpoints; attempts are bought here too. One touch
// is followed at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "dialog/ConfirmDialog.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "tool/JsonRead.h"

namespace generalTask {

inline constexpr int kSlots = 8;
// Where hero k (from 1) stands.
engine::Vec2 slotPoint(int slot);
// A release that opens the checkpoints: less than 10 points from where the touch began and less
// than 85 from the target's fixed centre.
bool isTargetTap(engine::Vec2 begin, engine::Vec2 end);

}  // namespace generalTask

class GeneralTaskEnterLayer : public kit::Screen<GeneralTaskEnterLayer>, public DialogOwner {
public:
    static constexpr kit::Files kFiles{.layout = "generalTask/shengshan_1.json", .sheet = "pop/shengshan.plist",
                                       .texture = "pop/shengshan.png"};
    static constexpr const char* kGoldEvent = "general_updataGold";
    static constexpr const char* kSoulEvent = "general_updataSoul";
    static inline const std::vector<std::string> kWidgets = {"close",   "buy_btn", "tims_ch", "gold_str", "soul_str",
                                                             "heroName", "aim_sp", "bob_sp",  "pulse_sp"};
    const char* typeName() const override { return "GeneralTaskEnterLayer"; }

    void updataGold(const json& amount);
    void updataSoul(const json& amount);
    // The purchase confirmation for a price-query reply.
    void buyTimes(const json& reply);

    // What the checkpoint list reads and writes.
    json& data() { return data_; }
    // The chosen hero's entry; null when none stands on the target.
    const json& selectedHero() const;
    // The attempts left: the counter and `number` of the reply.
    void setAttempts(const json& number);

    // What a test reads back.
    int selectedSlot() const { return select_; }
    int touchesDown() const { return touches_; }

    void onEnter() override;
    void onExit() override;

private:
    friend class kit::Screen<GeneralTaskEnterLayer>;
    void init(const json& reply);
    void placeHeroes();
    void decorate();
    bool touchBegan(engine::Touch& touch);
    void touchMoved(engine::Touch& touch);
    void touchEnded(engine::Touch& touch);
    void touchCancelled(engine::Touch& touch);
    // The touch no longer counted; true when it was the one followed.
    bool release(const engine::Touch& touch);
    void drop(engine::Vec2 at);
    void putBack(int slot);
    void showName();
    void tapTarget();
    void buy();
    engine::Vec2 local(engine::Vec2 world) const;

    struct Hero {
        std::shared_ptr<engine::Sprite> picture;
        json meg;
        int index = 0;  // its slot, from 1
    };
    json data_;
    std::vector<Hero> heros_;
    int select_ = 0;      // the slot of the hero on the target; 0: none
    int click_hero_ = 0;  // the slot of the hero being dragged; 0: none
    engine::Vec2 BeginPos;
    int touches_ = 0;
    int followed_ = -1;   // the id of the touch followed; -1: none
    std::vector<int> counted_;
    std::weak_ptr<ConfirmDialog> confirm_;
    engine::TouchListenerPtr listener_;
};
