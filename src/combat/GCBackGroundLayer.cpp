/*
 * Builds a layer holding a single sprite, placed at half of APP_WIDTH and half of APP_HEIGHT, with
 * its picture loaded from under COMBAT_PATH.
 */
#include "combat/GCBackGroundLayer.h"

#include "commonData/AppData.h"
#include "engine/scene/Sprite.h"

std::shared_ptr<GCBackGroundLayer> GCBackGroundLayer::create() {
    auto layer = std::make_shared<GCBackGroundLayer>();
    layer->setName("GCBackGroundLayer");
    auto picture = engine::Sprite::create(APP_DATA.COMBAT_PATH + kPicture);
    picture->setName("battle_elite");
    picture->setPosition(APP_DATA.APP_WIDTH / 2, APP_DATA.APP_HEIGHT / 2);
    layer->addChild(picture);
    return layer;
}
