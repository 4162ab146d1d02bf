/*
 * Shows one notice picture with a close button over a blocker. create makes the shared object and
 * then calls init, which builds the content and takes a weak pointer to the dialog; onEnter plays
 * the opening scale once the dialog is on stage.
 */
#include "dialog/AttackNandiHintDialog.h"

#include "dialog/DialogServices.h"
#include "dialog/PopupParts.h"
#include "engine/scene/Sprite.h"
#include "tool/CommonTool.h"

std::string AttackNandiHintDialog::pictureOf(int kind) {
    // Kind 1 and any unknown kind share the default picture, so a path is returned for every
    // value.
    switch (kind) {
        case 2: return "res/image/effects/nextDay_SendHero_effects.jpg";
        case 3: return "res/image/effects/dragon_gold_effects.jpg";
        default: return "res/image/effects/attack_nandi_hint_effects.jpg";
    }
}

std::shared_ptr<AttackNandiHintDialog> AttackNandiHintDialog::create(int kind) {
    auto d = std::make_shared<AttackNandiHintDialog>();
    d->init(kind);
    return d;
}

void AttackNandiHintDialog::init(int kind) {
    setName("AttackNandiHintDialog");
    blocker_ = kit::putBlocker();
    auto picture = engine::Sprite::create(pictureOf(kind));
    picture->setName("notice_picture");
    picture->setPosition(dialogkit::screenCentre());
    addChild(picture, 0);

    auto close = popup::frameButton("btn_close_0.png", "btn_close_1.png");
    close->setName("close_btn");
    close->setPosition(947, 626);
    addChild(close, 1);
    // The button is a child of the dialog, so a strong pointer in its listener would let the
    // dialog keep itself alive.
    std::weak_ptr<engine::Node> w = self();
    close->addClickEventListener([w](engine::ui::Widget*) {
        auto me = std::static_pointer_cast<AttackNandiHintDialog>(w.lock());
        // When close_.begin() answers false, the click ends before the sound and the removal.
        if (!me || !me->close_.begin()) return;
        kit::playClick();
        kit::scaleOutAndRemove(me.get(), me->blocker_);
    });
}

void AttackNandiHintDialog::onEnter() {
    Layer::onEnter();
    CommonTool::ScaleShow(this);
}
