// GKInfoDialog: a stage's info over the stage map: the enemy, the attempts left, what the stage
// gives, and the attack, reports, sweep and close actions, with the comment stream behind it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "tool/JsonRead.h"

namespace engine::ui {
class Button;
}

class GKInfoDialog : public kit::Screen<GKInfoDialog> {
public:
    static constexpr kit::Files kFiles{.layout = "stage/tuitu_1.json"};
    static inline const std::vector<std::string> kWidgets = {
        "Button_2_0",    "Button_2",      "Button_13",     "Button_21",     "Label_23",
        "Label_8_0_1_3", "Label_8_0_1_4", "Label_8_0_1_5", "Label_8_0_1",   "Label_8_0_1_2",
        "Label_8",       "Label_8_0",     "Image_28",      "Image_5",       "Image_9",
        "Image_11",      "Image_17"};
    // Made in code: the comment switch, and the write button once the stage has a star.
    static inline const std::vector<std::string> kBuilt = {"enemy_picture", "caption_toggle",
                                                           "caption_toggle_label"};
    static constexpr int kStreamZ = 1;
    static constexpr int kPanelZ = 3;
    static constexpr int kReportsZ = 20;
    static constexpr int kSweepZ = 10;
    static constexpr int kInputZ = 50;
    const char* typeName() const override { return "GKInfoDialog"; }

    // The stage reply as the stage map hands it over (`info`, `mop_up`, `mop_times`, `star`).
    const json& data() const { return info_; }

    // What the sweep dialog is opened with: the four counts and prices, sweeps left, the stage.
    static json sweepRecord(const json& stage);
    // The hint key of a refused stage battle or sweep (map/action, map_action).
    static const char* actionRefusalKey(long long status);
    static std::span<const kit::Refusal> actionRefusals();

    void onEnter() override;
    void onExit() override;

    // The comment switch and the write button.
    void initCaption();

private:
    friend class kit::Screen<GKInfoDialog>;
    void init(const json& info);
    void fill();
    void attack();
    void onAttack(const json& reply);
    void reports();
    void sweep();
    void close();
    void toggleCaption();
    void addStream();
    // The fields of the attack and of the report request.
    json stageFields() const;

    json info_;
    std::weak_ptr<engine::Node> stream_;
    std::shared_ptr<engine::ui::Button> toggle_;
    bool busy_ = false;
};

// An explicit game-server request under the wait spinner, for the stage dialogs, whose
// refusals each take their own text. `onReply` gets every decoded reply and `onEnd` runs on
// every outcome, both only while `owner` lives. False, with nothing opened, without a transport.
bool stageRequest(const std::weak_ptr<engine::Node>& owner, const std::string& c, const std::string& m, json fields,
                  std::function<void(const json&)> onReply, std::function<void()> onEnd = {});
