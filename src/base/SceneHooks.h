// Scenes the start-up hands over to but does not build itself. The sign-in scene's owner sets
// its factory once (before the splash scene reaches its last tick); until then the splash scene
// opens a stand-in.
#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

// serverData: the last account-server reply, or null for a fresh sign-in (the splash scene
// always passes null).
using LogInSceneFactory = std::function<std::shared_ptr<engine::Scene>(const nlohmann::json* serverData)>;

void setLogInSceneFactory(LogInSceneFactory factory);
// Null when no factory is set.
const LogInSceneFactory& logInSceneFactory();
