// AttackNandiHintDialog: a full-screen picture notice of one of three kinds, closed only by its
// close button.
#pragma once

#include <memory>
#include <string>

#include "base/Screen.h"
#include "engine/scene/Scene.h"

class AttackNandiHintDialog : public engine::Layer {
public:
    // Kinds 1 to 3; any other reads as 1.
    static std::shared_ptr<AttackNandiHintDialog> create(int kind = 1);
    const char* typeName() const override { return "AttackNandiHintDialog"; }
    static std::string pictureOf(int kind);

    void onEnter() override;

private:
    void init(int kind);
    std::weak_ptr<engine::Node> blocker_;
    kit::CloseLatch close_;
};
