// HintDialog: the short-lived message toast. Each variant returns a new layer that the caller
// adds where it likes; the layer removes itself when its animation ends. Toasts are neither
// queued nor stacked, and they take no touches.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class HintDialog : public engine::Layer {
public:
    static constexpr int kPictureTag = 111;
    static constexpr float kTextSize = 25;

    // The text toast, or, for a refusal about missing diamonds, stamina or silver, the buy
    // prompt over the running scene and an empty layer in place of the toast.
    static std::shared_ptr<HintDialog> create(const std::string& text,
                                              std::optional<engine::Color3B> colour = std::nullopt);
    // A result picture (a sprite frame name) over the result background.
    static std::shared_ptr<HintDialog> createWithPic(const std::string& frameName);
    static std::shared_ptr<HintDialog> createWithPic(engine::NodePtr node);
    // A ready-made node over the toast background.
    static std::shared_ptr<HintDialog> createWithNode(engine::NodePtr node);
    // The levy result banner: kind 1 levy, 2 forced levy.
    static std::shared_ptr<HintDialog> createWithLevy(int kind, double amount, double percent);
    // A picture (frame name without ".png") sliding across the upper middle of the screen.
    static std::shared_ptr<HintDialog> createWithTreasureMap(const std::string& frameName);
    // The mission reward line.
    static std::shared_ptr<HintDialog> createWithTask(const std::string& iconFrame, double count);

    const char* typeName() const override { return "HintDialog"; }

    // What the variant built; unset parts stay null.
    std::shared_ptr<engine::Sprite> bg;
    std::shared_ptr<engine::Label> label;
    engine::NodePtr picture;
    bool isBuyPrompt = false;

private:
    static std::shared_ptr<HintDialog> make();
    // Gives the parts a variant left unnamed their names (hint_bg, hint_label, hint_picture),
    // so that they can be found like any widget.
    static std::shared_ptr<HintDialog> named(std::shared_ptr<HintDialog> hint);
    // Up 50, rest 1 s, up 50 over `secondMove`, wait `tail`, removed; fading from 1.2 s.
    void riseAndGo(float secondMove, float tail);
};
