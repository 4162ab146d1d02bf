// TwistDoubleLayer: double-or-nothing over the capsule machine. The result at stake with its
// multiple, what a successful double gives and what it costs; bank it or double it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/PopScreen.h"

class TwistEggLayer;

class TwistDoubleLayer : public kit::PopScreen<TwistDoubleLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "twist_egg/fanbei.json"};
    static constexpr const char* kDigits = "battle/battle_num1.png";
    static constexpr int kDigitWidth = 22, kDigitHeight = 32;
    static constexpr long long kTopMultiple = 1024;
    static constexpr int kToastZ = 30, kDropZ = 30, kConfirmZ = 20;
    static constexpr float kFailDrop = 50, kFailTime = 0.4f;
    static constexpr const char* kEndEvent = "twist_egg_end";
    static inline const std::vector<std::string> kWidgets = {
        "panel",   "multiple", "num_lbl", "rune_pic", "next_rune_pic", "next_num",
        "diamond", "get_btn",  "double_btn", "pay_btn", "fail_pic"};
    const char* typeName() const override { return "TwistDoubleLayer"; }

    void update_ui();
    void harvest();
    void doubleUp();
    const json& record() const { return *data_; }
    const std::shared_ptr<json>& recordPtr() const { return data_; }

private:
    friend class kit::Screen<TwistDoubleLayer>;
    void init(const std::shared_ptr<TwistEggLayer>& machine);
    void harvested(const json& reply);
    void doubled(const json& reply);
    void endChain(const json& reply);
    void shine();
    void leave();
    // The stock of the chain's kind in the machine takes the reply's, and the machine redraws.
    void writeStock(const json& reply);

    std::weak_ptr<TwistEggLayer> machine_;
    std::shared_ptr<json> data_;
    bool busy_ = false;
};
