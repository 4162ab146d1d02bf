// Stand-in for the sign-in scene until the real one sets its factory (setLogInSceneFactory):
// shows the sign-in layout and nothing else.
#pragma once
#include <memory>
#include "engine/scene/Scene.h"

class LogInSceneStandIn : public engine::Scene {
public:
    static constexpr const char* kLayout = "layout/splash/LogInSceneStandIn.json";
    static std::shared_ptr<LogInSceneStandIn> create();
    const char* typeName() const override { return "LogInScene"; }
};
