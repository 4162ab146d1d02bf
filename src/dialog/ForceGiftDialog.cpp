/*
 * Shows one item with its glow, name and quality colour, and lets the player claim it through a
 * button whose look follows rewardstatus in info_. A claim goes to the server; on success the
 * shared record is marked and drawButton runs again to show the new state. The blocker stands in
 * the scene, not under the dialog, so close has to pass it on for removal as well. The guide is
 * told of entry, exit, claim replies and closing.
 */
#include "dialog/ForceGiftDialog.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/CombatInfo.h"
#include "commonData/EffectsInfo.h"
#include "commonData/StringTable.h"
#include "dialog/GKInfoDialog.h"
#include "dialog/KillMessageDialog.h"
#include "dialog/PopupParts.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "guide/GuideManager.h"
#include "guide/GuideTables.h"
#include "tool/CommonTool.h"

using kit::kHintZ;

// A null record is replaced with an empty object, so the later reads through info_ have something
// to dereference.
void ForceGiftDialog::init(SharedJson info) {
    info_ = info ? std::move(info) : std::make_shared<json>(json::object());
    if (auto* scene = engine::Director::instance().getRunningScene()) {
        auto blocker = KillMessageDialog::create(true);
        blocker->setName("force_gift_blocker");
        scene->addChild(blocker, 5, KillMessageDialog::kTag);
        blocker_ = blocker;
    }
    kit::loadSheet(kFiles.sheet);
    if (!bind(kFiles.layout, kWidgets)) return;

    const json& item = jsonGet(*info_, "item");
    const json& quality = jsonGet(item, "quality");
    if (auto* icon = widget<engine::ui::ImageView>("item_icon"))
        icon->loadTexture(jsonStr(item, "id") + ".png", engine::ui::TextureResType::Plist);
    if (auto* frame = widget("item_frame")) {
        auto glow = EffectsInfo::equipEffects(quality);
        glow->setName("item_glow");
        const engine::Size s = frame->getContentSize();
        glow->setPosition(s.width / 2, s.height / 2);
        frame->addChild(glow, 1);
    }
    if (auto* name = widget<engine::ui::Text>("item_name")) {
        name->setString(jsonStr(item, "name"));
        name->setTextColor(engine::Color4B(CombatInfo().qualityColor(jsonToInt(quality))));
    }
    drawButton();
    onClick("close_btn", [](ForceGiftDialog& me) { me.close(); });
    // Bound as Quiet because claim plays the click itself after its checks, so a tap it ignores
    // makes no sound.
    onClick("get_btn", [](ForceGiftDialog& me) { me.claim(); }, kit::Quiet);
}

// Status 1 gives a live button, -1 and -2 a grey one with text 3 or 4, and other values hide it.
// This runs from init and again after a granted claim, when the status goes from 1 to -2, which
// greys the button and swaps its text.
void ForceGiftDialog::drawButton() {
    auto* button = widget<engine::ui::Button>("get_btn");
    if (!button) return;
    // Named so that the tree shows which state the button is in.
    if (auto* title = button->getTitleRenderer()) title->setName("get_btn_label");
    const long long status = jsonInt(*info_, "rewardstatus");
    const bool claimable = status == 1;
    button->setVisible(claimable || status == -1 || status == -2);
    button->setEnabled(claimable);
    button->setBright(claimable);
    if (claimable) button->setTitleText(STRING.text("complete"));
    if (status == -1) button->setTitleText(STRING.text("new_function_open", 3));
    if (status == -2) button->setTitleText(STRING.text("new_function_open", 4));
}

void ForceGiftDialog::claim() {
    auto* button = widget<engine::ui::Button>("get_btn");
    // A hidden or grey button still takes taps over its area.
    if (busy_ || closing() || !button || !button->isVisible() || !button->isEnabled() ||
        jsonInt(*info_, "rewardstatus") != 1)
        return;
    kit::playClick();
    std::weak_ptr<ForceGiftDialog> w = weak();
    // The request names the region by gameData.LOCATION[1], not by info_, so both must mean the
    // same region while the dialog is open.
    busy_ = stageRequest(
        w, "map", "get_scene_reward", {{"l", gameData.LOCATION[1]}},
        [w](const json& reply) {
            if (auto me = w.lock()) me->onClaim(reply);
        },
        [w] {
            if (auto me = w.lock()) me->busy_ = false;
        });
}

void ForceGiftDialog::onClaim(const json& reply) {
    if (Global::guide) Global::guide->stateMonitoring();
    if (jsonNum(reply, "status") != 1) {
        using kit::HintForm;
        // Other refusals show nothing.
        static constexpr kit::Refusal kRefusals[] = {{-7, {"force_gift_strs", HintForm::Item, 2}},
                                                     {-3, {"force_gift_strs", HintForm::Item, 3}},
                                                     {-2, {"force_gift_strs", HintForm::Item, 3}},
                                                     {-1, {"force_gift_strs", HintForm::Item, 4}}};
        // A status outside the table falls back to the Silent form: -7 shows item 2, while -9
        // shows nothing.
        const kit::Hint hint = kit::refusalOf(reply, kRefusals, {"", HintForm::Silent}, true);
        if (hint.form != HintForm::Silent) kit::showHint(kit::hintText(hint, reply), kHintZ);
        return;
    }
    // Has to come before drawButton, which reads the status back from the record.
    if (info_->is_object()) (*info_)["rewardstatus"] = -2;
    kit::showHint(STRING.text("new_function_open", 5), kHintZ);
    drawButton();
}

void ForceGiftDialog::close() {
    if (!beginClose()) return;
    if (Global::guide) Global::guide->stateMonitoring();
    kit::scaleOutAndRemove(this, blocker_);
}

void ForceGiftDialog::onEnter() {
    Screen::onEnter();
    CommonTool::ScaleShow(this);
    if (Global::guide) Global::guide->pushWin(WinID::FroceGift);
}

void ForceGiftDialog::onExit() {
    // Must name the same window id as the pushWin in onEnter.
    if (Global::guide) Global::guide->popWin(WinID::FroceGift);
    kit::unloadSheet(kFiles.sheet, "pop/StarBoxAndGkCardePls.png");
    Screen::onExit();
}
