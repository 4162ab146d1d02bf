/*
 * Builds a pop-up in code for claiming the gift found in the hero record's `server_reward`. init
 * creates and names the nodes once; drawReward finds them by name and fills them, first from the
 * hero record and then from each claim reply that brings another gift. One button serves
 * throughout: after the last gift only its text changes to `close`, a tap still posts the claim,
 * and a reply with a status other than 1 removes the layer.
 */
#include "ui/cross_server/AllServerRewardLayer.h"

#include "base/PopScreen.h"
#include "base/SceneKit.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/KillMessageDialog.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "guide/GuideTables.h"
#include "tool/Totals.h"
#include "ui/cross_server/CrossServerRules.h"

namespace cr = crossRules;

namespace {
using kit::kHintZ;
}  // namespace

// Searches by node name, so the names set in init must match those asked for later.
engine::Node* AllServerRewardLayer::part(const std::string& name) { return engine::ui::findWidget(this, name); }

void AllServerRewardLayer::init() {
    setName(typeName());
    addChild(KillMessageDialog::create(), -1);
    engine::Director& director = engine::Director::instance();
    const engine::Vec2 centre =
        director.getVisibleOrigin() + engine::Vec2{director.getVisibleSize().width / 2, director.getVisibleSize().height / 2};

    auto panel = engine::ui::ImageView::create("welfarepop_wrap.png", engine::ui::TextureResType::Plist);
    panel->setName("reward_panel");
    panel->setPosition(centre);
    addChild(panel);
    const engine::Size size = panel->getContentSize();
    // Places children by fractions of the panel, measured from its lower left: on a 400 by 300
    // panel, (0.5, 0.82) is (200, 246).
    auto at = [size](float x, float y) { return engine::Vec2{size.width * x, size.height * y}; };

    auto nameCaption = engine::ui::ImageView::create("welfarepop_name.png", engine::ui::TextureResType::Plist);
    nameCaption->setName("name_caption");
    nameCaption->setPosition(at(0.5f, 0.82f));
    panel->addChild(nameCaption);
    auto name = engine::ui::Text::create("", STRING.TYPE(), 26);
    name->setName("name_lbl");
    name->setTextColor({255, 226, 140, 255});
    name->setPosition(at(0.5f, 0.66f));
    panel->addChild(name);

    auto rewardCaption = engine::ui::ImageView::create("welfarepop_reward.png", engine::ui::TextureResType::Plist);
    rewardCaption->setName("reward_caption");
    rewardCaption->setPosition(at(0.5f, 0.5f));
    panel->addChild(rewardCaption);
    auto kind = engine::ui::ImageView::create();
    kind->setName("kind_img");
    kind->setPosition(at(0.42f, 0.33f));
    panel->addChild(kind);
    auto num = engine::ui::Text::create("", STRING.TYPE(), 24);
    num->setName("num_lbl");
    // Anchored at its left edge, so a longer number grows away from the picture instead of over
    // it.
    num->setAnchorPoint({0, 0.5f});
    num->setPosition(at(0.52f, 0.33f));
    panel->addChild(num);

    auto button = engine::ui::Button::create("tufei.png", "tufeiaixia.png", "", engine::ui::TextureResType::Plist);
    button->setName("claim_btn");
    button->setPosition(at(0.5f, 0.12f));
    auto label = engine::ui::Text::create(STRING.text("complete"), STRING.TYPE(), 24);
    label->setName("claim_lbl");
    label->setPosition({button->getContentSize().width / 2, button->getContentSize().height / 2});
    button->addChild(label);
    // The button belongs to this layer, so a strong pointer in its listener would form a cycle and
    // keep the layer alive after removal.
    std::weak_ptr<AllServerRewardLayer> w = weak();
    button->addClickEventListener([w](engine::ui::Widget*) {
        auto me = w.lock();
        // The wait spinner holds further taps while the claim is out.
        if (!me || me->closing()) return;
        kit::playClick();
        me->claim();
    });
    panel->addChild(button);

    // Must follow the building above, because drawReward looks the nodes up by name. Without a
    // hero record it is given a null reward.
    drawReward(gameData.HERO_INFO ? jsonGet(*gameData.HERO_INFO, "server_reward") : jsonNull());
}

void AllServerRewardLayer::onEnter() {
    // The window id is pushed on enter and popped on exit, so the two overrides must stay paired.
    engine::Layer::onEnter();
    kit::pushWin(WinID::DailyActivities);
}

void AllServerRewardLayer::onExit() {
    kit::popWin(WinID::DailyActivities);
    engine::Layer::onExit();
}

void AllServerRewardLayer::drawReward(const json& reward) {
    kit::setText(part("name_lbl"), jsonStr(reward, "nickname"));
    kit::setText(part("num_lbl"), "x" + jsonStr(reward, "num"));
    engine::Node* kind = part("kind_img");
    const cr::Kind k = cr::rewardKind(jsonGet(reward, "type"));
    // The same node is used for gift after gift, so it is hidden for a type without a picture and
    // shown again for the next that has one.
    kit::show(kind, !k.picture.empty());
    if (k.picture.empty() || !kind) return;
    kit::setFrame(kind, k.picture);
    kind->setScale(k.scale);
}

void AllServerRewardLayer::claim() {
    std::weak_ptr<AllServerRewardLayer> w = weak();
    // Any status other than 1 ends the pop-up without a word; a transport failure keeps it for
    // another try.
    kit::post(
        {.key = "worldarena_get_server_reward"},
        [w](const json& reply) {
            auto me = w.lock();
            if (!me) return;
            if (!kit::statusOk(reply)) {
                if (me->beginClose()) me->removeFromParent();
                return;
            }
            totals::fire("updataSilver", reply, "silver");
            totals::fire("updataPower", reply, "act");
            const json& next = jsonGet(reply, "server_reward");
            // A `nickname` marks a further gift, which replaces the one shown and keeps the
            // button's text. Without it the claimed gift stays in view and the text turns to
            // `close`.
            if (jsonHas(next, "nickname"))
                me->drawReward(next);
            else
                kit::setText(me->part("claim_lbl"), STRING.text("close"));
            kit::showHint(STRING.text("complete_success"), kHintZ);
        });
}
