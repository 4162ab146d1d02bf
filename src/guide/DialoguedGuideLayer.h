// The dialogue step: a guide character's lines over a dim screen, one per release anywhere.
// A restart resumes at the line the progress record holds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "guide/GuideManager.h"

namespace engine {
class Label;
}

class DialoguedGuideLayer : public GuideStepLayer {
public:
    struct Line {
        long long portrait = 0;
        std::string text;
    };

    static GuideStepLayerPtr create(const json& step);
    const char* typeName() const override { return "DialoguedGuideLayer"; }

    // The next line, or after the last one the end of the step.
    void dialogNext();
    // The line shown now, counted from 1.
    size_t shownLine() const { return next_ - 1; }

    void onEnter() override;
    void onExit() override;

    explicit DialoguedGuideLayer(json step) : step_(std::move(step)) {}

private:
    void init();
    void showLine(size_t number);

    json step_;
    std::vector<Line> lines_;
    size_t next_ = 2;
    bool ended_ = false;
    float baseY_ = 0;
    engine::TouchListenerPtr listener_;
    engine::NodePtr portrait_, plate_;
    std::shared_ptr<engine::Label> text_;
};
