// DropHintLayer: the short falling list of rewards. It closes itself 1.5 s after it entered the
// scene and then fires "drop_hint_function". It does not block touches.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

struct DropHintEntry {
    std::string pic;    // sprite frame name of the icon
    std::string value;  // the text beside it, as a rule "x" and the amount
    float scale = 0.7f;
};

class DropHintLayer : public engine::Layer {
public:
    static constexpr float kLifetime = 1.5f;
    static constexpr float kFallTime = 0.5f;
    static constexpr float kStartY = 700, kFirstRowY = 480, kRowStep = 47;
    static constexpr float kIconX = 538, kLabelX = 568;
    static constexpr float kPanelLeft = 498, kPanelTop = 500, kPanelWidth = 160, kRowHeight = 50;

    static std::shared_ptr<DropHintLayer> create(const std::vector<DropHintEntry>& list);
    const char* typeName() const override { return "DropHintLayer"; }
    void onEnter() override;

    std::shared_ptr<engine::Sprite> panel;

private:
    void init(const std::vector<DropHintEntry>& list);
    void finish();
    bool started_ = false;
};
