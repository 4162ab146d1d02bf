/*
 * Builds a scene that carries the name LogInScene; a layout that fails to load is logged and
 * leaves the scene empty.
 */
#include "splash/LogInSceneStandIn.h"

#include "engine/base/Log.h"
#include "tool/CommonTool.h"

std::shared_ptr<LogInSceneStandIn> LogInSceneStandIn::create() {
    auto scene = std::make_shared<LogInSceneStandIn>();
    scene->setName("LogInScene");
    if (auto root = CommonTool::loadLayout(kLayout))
        scene->addChild(root);
    else
        engine::log("LogInScene stand-in: no layout " + std::string(kLayout));
    return scene;
}
