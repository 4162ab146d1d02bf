// QuickTrainLayer: spends several free leaps on the training hall's selected hero at once. It
// offers the four counts of the hall's reply; the train button hands the chosen count to the
// hall, which sends it and hands the reply back for a result row. It stays open for further
// rounds until closed, and keeps the hall's own taps off while it is up.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "dialog/ConfirmDialog.h"
#include "engine/input/Touch.h"
#include "tool/JsonRead.h"

class QuickTrainLayer : public kit::Screen<QuickTrainLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "stage/quicktrain_1.json", .sheet = "pop/quicktrain.plist",
                                       .texture = "pop/quicktrain.png"};
    static constexpr int kRows = 4;
    static constexpr float kRowWidth = 365, kRowHeight = 130;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "QuickTrainLayer"; }

    void update_check();
    int check() const { return check_; }

    void onEnter() override;
    void onExit() override;

private:
    friend class kit::Screen<QuickTrainLayer>;
    void init(const json& record, std::shared_ptr<DialogOwner> hall);
    bool touchBegan(engine::Touch&) { return true; }
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch& touch);
    void refresh(const json& reply);
    void drawFree(const json& count);
    double count(int row) const;
    void close();

    json record_;
    int check_ = 1;
    std::weak_ptr<DialogOwner> hall_;
    engine::TouchListenerPtr listener_;
};
