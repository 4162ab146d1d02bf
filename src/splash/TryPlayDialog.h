// TryPlayDialog: the guest confirmation, which asks the account server for a guest account.
#pragma once

#include <memory>

#include "engine/scene/Scene.h"

class TryPlayDialog : public engine::Layer {
public:
    static std::shared_ptr<TryPlayDialog> create();
    const char* typeName() const override { return "TryPlayDialog"; }

private:
    void init();
    void onTryPlay();
};
