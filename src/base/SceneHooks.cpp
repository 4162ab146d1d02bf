/*
 * Holds the one sign-in scene factory in a function-local static, constructed on first use
 * whichever caller comes first.
 */
#include "base/SceneHooks.h"

namespace {
LogInSceneFactory& factorySlot() {
    static LogInSceneFactory factory;
    return factory;
}
}  // namespace

void setLogInSceneFactory(LogInSceneFactory factory) { factorySlot() = std::move(factory); }

const LogInSceneFactory& logInSceneFactory() { return factorySlot(); }
