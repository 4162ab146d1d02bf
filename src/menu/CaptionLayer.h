// CaptionLayer: the comment stream over a stage's info: canned lines scroll from the right edge
// to the left in seven lanes, and the player's own comment for the stage passes again and again
// beneath them. Takes no touches.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "tool/JsonRead.h"

class CaptionLayer : public engine::Layer {
public:
    static constexpr int kLanes = 7;
    static constexpr float kOwnPause = 4;  // seconds between the own comment leaving and coming again
    static constexpr const char* kEvent = "zl_setNewInputMeg";

    static std::shared_ptr<CaptionLayer> create(long long stageId);
    const char* typeName() const override { return "CaptionLayer"; }

    // Streams started from now on draw from this seed instead of the clock (tests); none: the clock.
    static void setSeed(std::optional<uint32_t> seed);
    // The device key of the stage's own comment.
    static std::string storeKey(long long stageId);

    // Sends one canned line along lane 1 to 7.
    void getMegLabel(int lane);
    // Sends the own comment along a random lane and schedules its next pass.
    void showUserInput();
    // Takes a new own comment: kept, stored on the device and shown at once.
    void setNewInputMeg(const std::string& text);

    const std::string& inputMeg() const { return inputMeg_; }

    void onEnter() override;
    void onExit() override;

private:
    void init(long long stageId);
    void nextOnLane(int lane);
    int draw(int lo, int hi);
    // Starts the label at the right edge on the lane and runs it off the left edge.
    float send(const std::shared_ptr<engine::Label>& label, int lane);

    long long stageId_ = 0;
    std::string inputMeg_;
    std::mt19937 rng_;
};
