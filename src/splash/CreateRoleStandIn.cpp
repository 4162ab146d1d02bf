/*
 * Builds a plain coloured backdrop with one text, the ID_18 string, drawn above it at z-order 1.
 */
#include "splash/CreateRoleStandIn.h"

#include "commonData/StringTable.h"
#include "engine/ui/Text.h"

void CreateRoleStandIn::init() {
    addChild(engine::LayerColor::create(engine::Color4B(23, 13, 11, 255)));
    auto text = engine::ui::Text::create(STRING.text("ID_18"), STRING.TYPE(), 36);
    text->setName("no_role");
    text->setPosition(568, 384);
    addChild(text, 1);
}
