/*
 * Builds the lost-battle dialog over a dim veil and leads the player out of it by closing,
 * fighting the stage again or jumping to another screen. The two buttons come from the layout,
 * while the three links are only art, so a touch listener measures taps against a table of
 * centres. A retry sends the stage's numbers from record_, and a granted reply is completed with
 * them and handed to the battle. Callbacks hold the dialog weakly and do nothing once it is gone.
 */
#include "dialog/FailDialog.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "dialog/GKInfoDialog.h"
#include "dialog/PopupParts.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"

namespace {

// Without HERO_INFO the level counts as 0, so both gated links stay shut and the arrow is shown.
long long playerLevel() { return gameData.HERO_INFO ? jsonInt(*gameData.HERO_INFO, "level") : 0; }

using kit::runningScene;

// The second move is the exact reverse of the first, so the node is back at its place every 0.6 s
// and does not drift.
std::shared_ptr<engine::Action> bob(engine::Vec2 by) {
    return engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(0.3f, by), engine::MoveBy::create(0.3f, {-by.x, -by.y})}));
}

}  // namespace

const std::array<FailDialog::Link, 3>& FailDialog::links() {
    static const std::array<Link, 3> table = {{{{595, 270}, "fu_8", 14, 1}, {{700, 270}, "fu_9", 36, 2}, {{805, 270}, "fu_48", 0, 0}}};
    return table;
}

// Centres stand 105 apart and the radius is 45, so no point can hit two links. The point is
// compared as the touch reports it, without conversion to a node's space.
const FailDialog::Link* FailDialog::linkAt(engine::Vec2 at) {
    for (const Link& link : links())
        if (CommonTool::distance(link.centre, at) < kLinkRadius) return &link;
    return nullptr;
}

void FailDialog::init(const json& record) {
    record_ = record.is_object() ? record : json::object();
    const engine::Size screen = dialogkit::screenSize();
    auto veil = engine::LayerColor::create(engine::Color4B(1, 1, 1, 136), screen.width, screen.height);
    veil->setName("fail_veil");
    addChild(veil, 0);
    kit::loadSheet(kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    reorderChild(root, 1);
    CommonTool::FadeIn(root);
    onClick("Button_3", [](FailDialog& me) { me.close(); });
    onClick("Button_2", [](FailDialog& me) { me.retry(); });
    if (playerLevel() < kArrowBelowLevel) {
        auto arrow = dialogkit::picture("result_box_arrow.png");
        arrow->setName("fail_arrow");
        arrow->setPosition(520, 270);
        arrow->setRotation(-90);
        root->addChild(arrow, 5);
        arrow->runAction(bob({-20, 0}));
    }
    if (auto* retryBtn = widget("Button_2")) retryBtn->runAction(bob({0, 8}));
}

void FailDialog::onEnter() {
    Screen::onEnter();
    listener_ = engine::TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [](engine::Touch&, engine::TouchEvent&) { return true; };
    std::weak_ptr<FailDialog> w = weak();
    listener_->onTouchEnded = [w](engine::Touch& touch, engine::TouchEvent&) {
        if (auto me = w.lock()) me->touchEnded(touch.getStartLocation(), touch.getLocation());
    };
    engine::Director::instance().eventDispatcher().addListenerWithSceneGraphPriority(listener_, this);
}

void FailDialog::onExit() {
    if (listener_) engine::Director::instance().eventDispatcher().removeListener(listener_);
    listener_.reset();
    kit::unloadSheet(kFiles.sheet, "pop/failUI.png");
    Screen::onExit();
}

// A move of (6, 8) is exactly 10 long and is dropped. At level 20 a tap ending at (710, 275) lies
// about 11 from the second centre, meets gate 36 and shows hint entry 2 instead of opening fu_9.
void FailDialog::touchEnded(engine::Vec2 start, engine::Vec2 end) {
    if (closing() || CommonTool::distance(start, end) >= kTapSlop) return;
    const Link* link = linkAt(end);
    if (!link) return;
    kit::playClick();
    if (link->gate > 0 && playerLevel() < link->gate) {
        kit::showHint(STRING.text("fail_combat_str", link->hint), kLinkHintZ);
        return;
    }
    // Removal may drop the last owner, so this reference keeps the object alive until the method
    // ends.
    auto keep = shared();
    removeFromParent();
    if (Global::uiMgr) Global::uiMgr->openui(link->key);
}

void FailDialog::retry() {
    if (busy_) return;
    json fields = {{"id", jsonGet(record_, "id")}, {"l", jsonGet(record_, "l")}, {"s", jsonGet(record_, "s")}};
    // The dialog's own elite test: elite mission ids lie above 1500.
    if (jsonNum(record_, "id") > 1500) fields["a"] = 2;
    std::weak_ptr<FailDialog> w = weak();
    // busy_ takes the result of the call, so a request that was not sent leaves the button usable.
    busy_ = stageRequest(
        w, "map", "action", std::move(fields),
        [w](const json& reply) {
            if (auto me = w.lock()) me->onRetry(reply);
        },
        [w] {
            if (auto me = w.lock()) me->busy_ = false;
        });
}

void FailDialog::onRetry(const json& reply) {
    if (jsonNum(reply, "status") != 1) {
        kit::showHint(STRING.text(GKInfoDialog::actionRefusalKey(jsonInt(reply, "status"))), kRetryHintZ);
        return;
    }
    engine::Scene* scene = runningScene();
    gameData.COMBAT_UPDATA_LAYER = scene ? scene->getChildByTag(APP_DATA.BACKGROUND_LAYER_TAG) : nullptr;
    json report = reply;
    report["s"] = jsonGet(record_, "s");
    report["l"] = jsonGet(record_, "l");
    report["gkID_Force"] = jsonGet(record_, "id");
    auto keep = shared();
    removeFromParent();
    report["gkID"] = gameData.Attack_GK;
    gameData.COMBAT_INFO = std::make_shared<json>(report);
    if (Global::uiMgr) Global::uiMgr->playBattle(report);
}

// beginClose stops a second call. Without a bound layout there is nothing to fade, so the dialog
// is removed at once.
void FailDialog::close() {
    if (!beginClose()) return;
    std::weak_ptr<FailDialog> w = weak();
    if (engine::Node* root = this->root()) {
        CommonTool::FadeOut(root, [w] {
            if (auto me = w.lock()) me->removeFromParent();
        });
        return;
    }
    removeFromParent();
}
