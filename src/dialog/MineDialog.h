// MineDialog: one mine of the field: its silver, holder, nation, the holder's silver and the
// mining time left, counting down, with the one action the player may take on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "tool/JsonRead.h"

class MineMapLayer;

class MineDialog : public kit::Screen<MineDialog> {
public:
    static constexpr kit::Files kFiles{.layout = "mine/kuangquduihuakuang_1.json"};
    static inline const std::vector<std::string> kWidgets = {"Button_18", "Image_1",  "Label_9_0", "Label_9_1",
                                                             "Label_9_2", "Label_9_3", "Label_9",  "Label_6_0",
                                                             "Button_3",  "Label_4"};
    static constexpr const char* kGiveUpEvent = "MinegiveUpMine";
    static constexpr int kConfirmZ = 16;
    const char* typeName() const override { return "MineDialog"; }

    // The pop-up's mine gives up, and the pop-up closes.
    void giveUpMine();

    double timeLeft() const { return time_; }
    bool bClick = false;

    void onEnter() override;
    void onExit() override;

private:
    friend class kit::Screen<MineDialog>;
    void init(const std::shared_ptr<MineMapLayer>& field, const json& mine);
    void fill();
    void tick();
    void act();
    void close();

    std::weak_ptr<MineMapLayer> parent;
    json mineNode;  // the tapped mine's entry
    double time_ = 0;
};
