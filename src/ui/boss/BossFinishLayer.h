// BossFinishLayer: the world boss once it is over: the final best three, the player's rank, hit
// and reward, the last-hit mark, and the claim, which closes the screen whatever it answers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "tool/JsonRead.h"

class BossFinishLayer : public kit::Screen<BossFinishLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "boss/bossjieguo_1.json"};
    static constexpr int kToastZ = 20;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "BossFinishLayer"; }

    void updateUI();
    int chosenKind() const { return kind_; }

private:
    friend class kit::Screen<BossFinishLayer>;
    void init(const json& reply);

    void closeScreen();
    void claim();
    void showToast(const json& claimed);

    json data_;
    int kind_ = 0;
};
