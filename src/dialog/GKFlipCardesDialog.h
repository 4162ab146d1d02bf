// GKFlipCardesDialog: a stage chest's three rewards on three cards. The player turns them over,
// the outer cards shuffle over the middle one and back, and the player picks one; the server
// names the slot won, which the picked card shows, the two others showing the rest.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "commonData/GameData.h"
#include "engine/input/Touch.h"
#include "tool/JsonRead.h"

namespace flipcards {

// Which slot each back shows once `roll` is won on back `picked` (both 1 to 3): the picked back
// shows `roll`, the two other slots go in ascending order to the two other backs in ascending
// order. Entry k - 1 is back k's slot.
std::array<int, 3> reveal(int picked, int roll);

// The picture a face shows for a reward code other than 4; empty for a code the cards do not know.
std::string picture(long long code);

}  // namespace flipcards

class GKFlipCardesDialog : public kit::Screen<GKFlipCardesDialog> {
public:
    static constexpr kit::Files kFiles{.layout = "stage/gk_flip_cards.json", .sheet = "pop/StarBoxAndGkCardePls.plist",
                                       .texture = "pop/StarBoxAndGkCardePls.png"};
    static inline const std::vector<std::string> kWidgets = {"back_btn", "title", "prompt_bg", "prompt",
                                                             "shuffle_btn", "shuffle_label"};
    static constexpr int kBlockerZ = 5, kHintZ = 50, kVipZ = 100;
    static constexpr uint8_t kVeil = 204;
    static constexpr float kCardY = 380;
    static constexpr std::array<float, 3> kCardX{298, 568, 838};
    // When the left back is home again after the press, and picking starts.
    static constexpr float kShuffle = 1.0f;
    const char* typeName() const override { return "GKFlipCardesDialog"; }

    enum class State { FaceUp, Shuffling, Picking, Waiting, Revealed };

    // One card face: for `code` and `amount`, or, with code 0, for the code and amount of box
    // slot `slot` (1 to 3); a code-4 face reads the slot's item record.
    engine::NodePtr createCarde(long long code, const json& amount, int slot) const;

    State state() const { return state_; }
    int picked() const { return picked_; }
    // The cards the listener picks among, left to right (faces before the shuffle, backs after).
    std::vector<const engine::Node*> pickCards() const { return {cards_[0].get(), cards_[1].get(), cards_[2].get()}; }

    void onEnter() override;
    void onExit() override;

private:
    friend class kit::Screen<GKFlipCardesDialog>;
    // `box` is the stage map's cached box record itself; `chest` its sprite on the map.
    void init(SharedJson box, const engine::NodePtr& chest);
    void shuffle();
    void turnToBack(int k);
    void pick(int k);
    void onReply(const json& reply);
    void showChestOpened();
    void showReward(int roll);
    void flyToBag(int roll);
    void close();
    void touchEnded(engine::Vec2 p);

    SharedJson box_;
    std::weak_ptr<engine::Node> chest_;
    std::weak_ptr<engine::Node> blocker_;
    std::array<engine::NodePtr, 3> cards_;  // what stands at each place, face or back
    engine::TouchListenerPtr listener_;
    engine::Vec2 began_;
    State state_ = State::FaceUp;
    int picked_ = 0;
};
