#include "dialog/DialogServices.h"

#include "commonData/AppData.h"
#include "commonData/StringTable.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"

DialogServices& dialogServices() {
    static DialogServices services;
    return services;
}

namespace dialogkit {

std::shared_ptr<engine::Sprite> picture(const std::string& name) {
    if (engine::SpriteFrameCache::instance().hasSpriteFrame(name)) return engine::Sprite::createWithSpriteFrameName(name);
    return engine::Sprite::create(name);
}

std::shared_ptr<engine::Label> label(const std::string& text, float size, engine::Size box,
                                     engine::TextHAlignment align) {
    return engine::Label::createWithSystemFont(text, STRING.TYPE(), size, box, align);
}

engine::Size screenSize() { return engine::Size(APP_DATA.APP_WIDTH, APP_DATA.APP_HEIGHT); }

engine::Vec2 screenCentre() { return engine::Vec2(APP_DATA.APP_WIDTH / 2, APP_DATA.APP_HEIGHT / 2); }

}  // namespace dialogkit

#include "dialog/KillMessageDialog.h"
#include "engine/action/Actions.h"
#include "engine/ui/Button.h"

namespace dialogkit {

engine::ui::TextureResType pictureKind(const std::string& name) {
    return engine::SpriteFrameCache::instance().hasSpriteFrame(name) ? engine::ui::TextureResType::Plist
                                                                     : engine::ui::TextureResType::Local;
}

std::shared_ptr<engine::ui::Button> zhongButton() {
    const char* names[3] = {"btn_zhong_0.png", "btn_zhong_1.png", "btn_zhong_2.png"};
    auto button = engine::ui::Button::create(names[0], names[1], names[2], pictureKind(names[0]));
    button->setTouchEnabled(true);
    return button;
}

std::shared_ptr<engine::Label> buttonLabel(engine::ui::Button& button, const std::string& text, float size) {
    auto l = label(text, size);
    l->setAnchorPoint({0.5f, 0.5f});
    engine::Size s = button.getContentSize();
    l->setPosition(s.width / 2, s.height / 2);
    button.addChild(l, 1);
    return l;
}

}  // namespace dialogkit
