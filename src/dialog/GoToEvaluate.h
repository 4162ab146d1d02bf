// GoToEvaluate: the store-rating prompt, which rewards the player for opening the application's
// store page.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Scene.h"

class GoToEvaluate : public engine::Layer {
public:
    static std::shared_ptr<GoToEvaluate> create();
    const char* typeName() const override { return "GoToEvaluate"; }

    // The store page of an edition (by PACKAGE_CHANNEL); empty for an edition without one.
    static std::string storeLink(const std::string& edition);

    bool waiting() const { return waiting_; }

private:
    void init();
    void go();
    bool waiting_ = false;
};
