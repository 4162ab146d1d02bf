// The treasure chest that leads into the stage result: it falls, waits for a touch on it, opens,
// and hands over to the stage result.
#pragma once

#include <memory>

#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class ItemDropPVELayer : public engine::Layer {
public:
    static constexpr int kTag = 111;
    static std::shared_ptr<ItemDropPVELayer> create();
    const char* typeName() const override { return "ItemDropPVELayer"; }
    void onExit() override;
    bool waitingForTouch() const { return listener_ != nullptr; }

private:
    void init();
    void fallen();
    void open();
    void opened();
    std::shared_ptr<engine::Sprite> chest_;
    std::shared_ptr<engine::Sprite> arrow_;
    std::shared_ptr<engine::TouchListener> listener_;
};
