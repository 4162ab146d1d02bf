/*
 * Reveals a ten-draw's entries one by one, with select as the key of the entry at hand. get_reward
 * builds a box and runs its animation, whose last step calls settled. settled either moves select
 * on and calls get_reward again, or opens a hero's dialog and waits until "hitegg_hero" reaches
 * onHero. The run ends in finish, which shows the buttons init has hidden.
 */
#include "ui/hitegg/GetTenRewardLayer.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/StringTable.h"
#include "dialog/ConfirmDialog.h"
#include "dialog/GainHeroDialog.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "manager/BaseManager.h"
#include "ui/hitegg/EggRules.h"

namespace {

constexpr float kGrow = 0.2f, kPause = 0.2f;
constexpr float kColumnStep = 150, kRowStep = 160, kFirstRowY = 500, kCentreX = 568;

using kit::addToScene;

}  // namespace

void GetTenRewardLayer::init(const json& record) {
    data_ = record;
    select = 1;
    if (!openOver(kFiles.layout, kWidgets)) return;
    kit::show(widget("again_btn"), false);
    kit::show(widget("close_btn"), false);
    if (auto* again = widget<engine::ui::Button>("again_btn")) again->setTitleText(STRING.text("hit_egg", 5));
    if (auto* close = widget<engine::ui::Button>("close_btn")) close->setTitleText(STRING.text("close"));
    onClick("again_btn", [](GetTenRewardLayer& me) {
        if (!me.beginClose()) return;
        // The id is copied while the layer still holds data_; after the removal only the copy is
        // used.
        const json egg = jsonGet(me.data_, "id");
        me.removeFromParent();
        hitegg::hitAgain(egg);
    }, kit::Quiet);
    onClick("close_btn", [](GetTenRewardLayer& me) {
        if (me.beginClose()) me.removeFromParent();
    }, kit::Quiet);
    if (Global::baseMgr) Global::baseMgr->registerFn("hitegg_hero", shared(), [](GetTenRewardLayer& me) { me.onHero(); });
    get_reward();
}

void GetTenRewardLayer::onExit() {
    // Takes back the function init registered under this layer before the base class runs its own
    // exit.
    if (Global::baseMgr) Global::baseMgr->unRegisterFn("hitegg_hero", this);
    EggPopup::onExit();
}

void GetTenRewardLayer::get_reward() {
    const json& entry = jsonGet(data_, std::to_string(select));
    engine::Node* grid = widget("grid");
    // The normal end of the run: after the last reward the next key holds no object. A missing
    // grid ends it too, so the player still gets the buttons.
    if (!entry.is_object() || !grid) {
        finish();
        return;
    }
    const auto [row, column] = hitegg::placeOf(select);
    const std::string n = std::to_string(select);
    auto box = engine::ui::ImageView::create("choujiangkuang.png", engine::ui::TextureResType::Plist);
    box->setName("reward_box_" + n);
    box->setContentSize({112, 112});
    // Column 3 sits on the centre line. Reward 7 is row 2, column 2: x = 568 - 150 = 418 and y =
    // 500 - 160 = 340.
    box->setPosition({kCentreX + (column - 3) * kColumnStep, kFirstRowY - (row - 1) * kRowStep});
    auto pic = engine::ui::ImageView::create(hitegg::rewardPicture(entry), engine::ui::TextureResType::Plist);
    pic->setName("pic");
    pic->setPosition({56, 56});
    box->addChild(pic);
    box->setScale(0);
    grid->addChild(box);
    std::weak_ptr<GetTenRewardLayer> w = weak();
    std::weak_ptr<engine::Node> wb = box;
    // entry refers into data_, while the callbacks run later, so they carry their own copy.
    const json shown = entry;
    auto reveal = engine::Sequence::create(
        {engine::ScaleTo::create(kGrow, 1), engine::CallFunc::create([w, wb, n, shown] {
             auto me = w.lock();
             auto b = wb.lock();
             if (!me || !b) return;
             auto caption = engine::ui::Text::create(hitegg::rewardCaption(shown), "", 20);
             caption->setName("caption_" + n);
             caption->setPosition({56, -16});
             b->addChild(caption);
         }),
         engine::DelayTime::create(kPause), engine::CallFunc::create([w, shown] {
             if (auto me = w.lock()) me->settled(shown);
         })});
    reveal->setTag(kRevealTag);
    box->runAction(reveal);
}

void GetTenRewardLayer::settled(const json& entry) {
    if (closing()) return;
    switch (hitegg::nextAfter(entry)) {
        case hitegg::Next::GoOn:
            ++select;
            get_reward();
            break;
        case hitegg::Next::NewHero: {
            // Raised before the dialog is added, so its answer finds the flag set; onHero ignores
            // calls while it is down.
            waitingHero_ = true;
            const json& value = jsonGet(entry, "value");
            addToScene(GainHeroDialog::create({{"name", jsonGet(value, "name")}, {"image", jsonGet(value, "image")}}), kDialogZ);
            break;
        }
        case hitegg::Next::OwnedHero: {
            waitingHero_ = true;
            auto notice = ConfirmDialog::create(hitegg::haveHeroText(entry));
            notice->setFunc(STRING.text("confirm"), "hitegg_hero");
            notice->setOneBtn();
            addToScene(notice, kDialogZ);
            break;
        }
    }
}

void GetTenRewardLayer::onHero() {
    // Only the hero the sequence stands at moves it on.
    if (!waitingHero_ || closing()) return;
    // Lowered before moving on, so a second call for the same hero cannot skip a reward.
    waitingHero_ = false;
    ++select;
    get_reward();
}

void GetTenRewardLayer::finish() {
    kit::show(widget("again_btn"), true);
    kit::show(widget("close_btn"), true);
}
