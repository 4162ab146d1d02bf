// UpGradeDialog: the level-up pop-up after a stage battle: the level step, the level reward and
// the icon of the function the new level opens.
#pragma once

#include <memory>

#include "base/Screen.h"
#include "engine/scene/Scene.h"
#include "tool/JsonRead.h"

class UpGradeDialog : public engine::Layer {
public:
    static std::shared_ptr<UpGradeDialog> create(const json& record);
    const char* typeName() const override { return "UpGradeDialog"; }
    static constexpr kit::Files kFiles{.sheet = "res/image/pop/StarBoxAndGkCardePls.plist"};

    void onEnter() override;
    void onExit() override;

private:
    void init(const json& record);
    void close();
    std::weak_ptr<engine::Node> blocker_;
    kit::CloseLatch close_;
};
