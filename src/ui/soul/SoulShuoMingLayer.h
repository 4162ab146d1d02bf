// SoulShuoMingLayer: the soul screen's rules page. While it is open its owner picks nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "dialog/ConfirmDialog.h"
#include "engine/input/Touch.h"

// init is private, so the kit::Screen base is made a friend to be able to reach it.
class SoulShuoMingLayer : public kit::Screen<SoulShuoMingLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "soul/shenghunshuoming_1.json"};
    static inline const std::vector<std::string> kWidgets = {"close"};
    const char* typeName() const override { return "SoulShuoMingLayer"; }

    void onEnter() override;
    void onExit() override;

private:
    friend class kit::Screen<SoulShuoMingLayer>;
    void init(std::shared_ptr<DialogOwner> owner);
    void close();

    // Weak, so the page does not keep its owner alive; close locks it before touching the flag.
    std::weak_ptr<DialogOwner> owner_;
    // Set in onEnter and handed back in onExit.
    engine::TouchListenerPtr listener_;
};
