/*
 * Builds a layer that presents one hero record with its picture, name, animated decoration and a
 * confirm button, plus a share button when a flag allows it. The stacking order carries the look:
 * panel 0, shine 1, hero 2, banner and name plate 3, buttons 4, confetti 100. The layer takes
 * effect when it is added to a scene: onEnter() pauses the guide and starts taking touches, and
 * onExit() undoes both however the layer is removed. Confirming informs the guide and the
 * "hitegg_hero" handler first and removes the layer last.
 */
#include "dialog/GainHeroDialog.h"

#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/EffectsInfo.h"
#include "commonData/ShareInfo.h"
#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "dialog/PopupParts.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "manager/UIManager.h"
#include "tool/DragonNode.h"
#include "tool/ExTool.h"

namespace {

// `at` is in the panel's own space, as the coins are its children. `scale` is the size at rest and
// also sets the delay before each pulse.
struct Coin {
    engine::Vec2 at;
    float scale;
};
constexpr Coin kCoins[] = {{{300, 130}, 0.8f}, {{310, 290}, 0.6f}, {{200, 600}, 0.8f}, {{840, 120}, 0.8f},
                           {{1070, 194}, 0.4f}, {{860, 480}, 0.4f}, {{1020, 480}, 0.6f}, {{790, 645}, 0.8f}};

// Half a turn in 3 seconds, repeated, makes a full turn every 6 seconds.
engine::ActionPtr spin() { return engine::RepeatForever::create(engine::RotateBy::create(3, 180)); }

}  // namespace

// init() runs after make_shared and not in a constructor, because it takes a weak pointer through
// self(), which needs an owner to exist already.
std::shared_ptr<GainHeroDialog> GainHeroDialog::create(const json& hero) {
    auto d = std::make_shared<GainHeroDialog>();
    d->init(hero);
    return d;
}

void GainHeroDialog::init(const json& hero) {
    setName("GainHeroDialog");
    kit::loadSheet("effects/effectsRes.plist");
    kit::loadSheet("pop/get_hero.plist");
    const engine::Vec2 c = dialogkit::screenCentre();

    auto panel = dialogkit::picture("getheropop.png");
    panel->setName("panel");
    panel->setPosition(c);
    addChild(panel, 0);
    int i = 0;
    for (const Coin& coin : kCoins) {
        auto s = dialogkit::picture("getheropop_coin.png");
        s->setName("coin_" + std::to_string(++i));
        s->setPosition(coin.at);
        s->setScale(coin.scale);
        panel->addChild(s, 1);
        // A coin of scale 0.8 waits 0.4 s, grows to 0.9 in 1.5 s while fading to 100 over 2 s,
        // then snaps back to 0.8 and full opacity in zero time. Its round lasts 2.4 s, that of a
        // 0.4 coin 2.2 s, so the coins drift out of step.
        s->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::DelayTime::create(coin.scale / 2),
             engine::Spawn::create({engine::ScaleTo::create(1.5f, coin.scale + 0.1f), engine::FadeTo::create(2, 100)}),
             engine::ScaleTo::create(0, coin.scale), engine::FadeTo::create(0, 255)})));
    }
    auto confetti = EffectsInfo::colourBarEffects();
    addChild(confetti, 100);

    if (Global::uiMgr) Global::uiMgr->openui("hero_info");

    auto shine = dialogkit::picture("battleend_win_shine.png");
    shine->setName("shine");
    shine->setPosition(c);
    addChild(shine, 1);
    shine->runAction(spin());
    auto flag = dialogkit::picture("getheropop_flag.png");
    flag->setName("banner");
    flag->setPosition(c.x, c.y + 190);
    addChild(flag, 3);

    const int image = static_cast<int>(jsonInt(hero, "image"));
    // The flag chooses between an animated figure and a still picture; with image 7 the still one
    // is "b7.png".
    if (APP_DATA.IS_XOCDE) {
        auto holder = engine::Node::create();
        holder->setName("hero_holder");
        holder->setScale(1.5f);
        holder->setPosition(c.x, c.y - 70);
        addChild(holder, 2);
        auto dragon = engine::DragonNode::create(image, holder);
        dragon->playActionByID(engine::DragonNode::Stand);
    } else {
        auto picture = dialogkit::picture("b" + std::to_string(image) + ".png");
        picture->setName("hero_picture");
        picture->setPosition(c);
        addChild(picture, 2);
    }

    auto plate = dialogkit::picture("getheropop_name_bg.png");
    plate->setName("name_plate");
    plate->setPosition(c.x, c.y - 140);
    addChild(plate, 3);
    auto name = dialogkit::label(jsonStr(hero, "name"), 30, {0, 0}, engine::TextHAlignment::CENTER);
    name->setName("hero_name");
    name->setAnchorPoint({0.5f, 0.5f});
    // The name is a child of the plate, so half the plate's size is its centre, wherever the plate
    // stands.
    name->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    plate->addChild(name, 1);

    // Weak, since the listeners below belong to buttons this layer owns; a strong pointer would
    // keep the layer alive through its own children.
    std::weak_ptr<engine::Node> w = self();
    auto confirm = popup::frameButton("tufei.png", "tufeiaixia.png");
    confirm->setName("confirm_btn");
    confirm->setPosition(c.x, c.y - 205);
    addChild(confirm, 4);
    dialogkit::buttonLabel(*confirm, STRING.text("confirm"), 20)->setName("confirm_label");
    confirm->addClickEventListener([w](engine::ui::Widget*) {
        auto me = w.lock();
        // Once the layer has been taken off its parent a further tap ends here, so the
        // "hitegg_hero" handler is not applied again.
        if (!me || !me->getParent()) return;
        kit::playClick();
        // On the scene this runs while the pause from onEnter() still holds; the resume comes only
        // with the removal below, through onExit().
        if (Global::guide) Global::guide->stateMonitoring();
        if (Global::baseMgr) Global::baseMgr->applyFn("hitegg_hero");
        me->removeFromParent();
    });

    if (APP_DATA.ID_OPEN_SHARE) {
        auto shareBtn = popup::frameButton("btn_confirm_0.png", "btn_confirm_1.png");
        shareBtn->setName("share_btn");
        shareBtn->setPosition(750, 500);
        addChild(shareBtn, 4);
        dialogkit::buttonLabel(*shareBtn, STRING.text("share_str"), 20)->setName("share_label");
        shareBtn->addClickEventListener([w](engine::ui::Widget*) {
            // The cast holds because w was taken from this very object.
            if (auto me = std::static_pointer_cast<GainHeroDialog>(w.lock())) me->share();
        });
    }
}

// Leaves without a message in three cases: the flag is off, there is no tool object, or the
// package channel has no share row.
void GainHeroDialog::share() {
    if (!APP_DATA.IS_XOCDE || !Global::exTool) return;
    const ShareRow* row = ShareInfo.find(APP_DATA.PACKAGE_CHANNEL);
    if (!row) return;
    Global::exTool->shareByAnySDK(row->TITLE, row->TITLE_URL, row->SITE, row->SITE_URL, row->CONTENT);
}

void GainHeroDialog::onEnter() {
    Layer::onEnter();
    if (Global::guide) Global::guide->pause();
    // Made anew on each entry, because onExit() drops the old one. Returning true claims the
    // touch, and swallowing then keeps it from what lies below.
    listener_ = engine::TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [](engine::Touch&, engine::TouchEvent&) { return true; };
    engine::Director::instance().eventDispatcher().addListenerWithSceneGraphPriority(listener_, this);
}

// Undoes onEnter() on every way out, not only after the confirm button, so the guide's pause
// cannot outlast the layer's stay on the scene.
void GainHeroDialog::onExit() {
    if (Global::guide) Global::guide->resume();
    kit::finishADialog();
    if (listener_) engine::Director::instance().eventDispatcher().removeListener(listener_);
    listener_.reset();
    Layer::onExit();
}
