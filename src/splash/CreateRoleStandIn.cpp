#include "splash/CreateRoleStandIn.h"

#include "commonData/StringTable.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

std::shared_ptr<CreateRoleStandIn> CreateRoleStandIn::create() {
    auto scene = std::make_shared<CreateRoleStandIn>();
    scene->addChild(engine::LayerColor::create(engine::Color4B(23, 13, 11, 255)));
    auto text = engine::ui::Text::create(STRING.text("ID_18"), STRING.TYPE(), 36);
    text->setName("no_role");
    text->setPosition(568, 384);
    scene->addChild(text, 1);
    return scene;
}
