/*
 * Assembles a pop-up from a touch-blocking shade, a centred sheet picture and a button that
 * removes the whole layer.
 */
#include "dialog/PicturePanel.h"

#include "dialog/KillMessageDialog.h"
#include "dialog/PopupParts.h"
#include "engine/ui/ImageView.h"

namespace popup {

std::shared_ptr<engine::Layer> picturePanel(const std::string& name, const std::string& picture) {
    constexpr engine::Vec2 kCentre{568, 384};
    auto layer = engine::Layer::create();
    layer->setName(name);
    layer->addChild(KillMessageDialog::create());
    auto pic = engine::ui::ImageView::create(picture, engine::ui::TextureResType::Plist);
    pic->setName(name + "_pic");
    pic->setPosition(kCentre);
    layer->addChild(pic, 1);
    auto close = frameButton("btn_close_0.png", "btn_close_1.png");
    close->setName(name + "_close");
    const engine::Size s = pic->getContentSize();
    // The upper right corner: a 400 by 300 picture puts the button at 768, 534.
    close->setPosition({kCentre.x + s.width / 2, kCentre.y + s.height / 2});
    // Weak because the layer owns the button; a shared pointer in the listener would form a cycle.
    std::weak_ptr<engine::Node> w = layer;
    close->addClickEventListener([w](engine::ui::Widget*) {
        kit::playClick();
        if (auto l = w.lock()) l->removeFromParent();
    });
    layer->addChild(close, 2);
    return layer;
}

}  // namespace popup
