/*
 * Keeps the tapped player's name and uid and passes them on: to other windows through openKey, to
 * the chat window through setPrivateTarget, or to the server in addFriend. The duel, private chat
 * and letter buttons take the menu down afterwards, while the card and friend buttons leave it up.
 */
#include "ui/message/ClickNameDialog.h"

#include "base/Global.h"
#include "commonData/StringTable.h"
#include "dialog/KillMessageDialog.h"
#include "engine/ui/Button.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"
#include "ui/message/ChitChatLayer.h"

namespace {

// Without a UIManager nothing opens, but the calling handler still runs on.
void openKey(const char* key, json arg) {
    if (Global::uiMgr) Global::uiMgr->openui(key, std::move(arg));
}

}  // namespace

void ClickNameDialog::init(const std::string& name, const json& uid, std::weak_ptr<ChitChatLayer> super) {
    name_ = name;
    uid_ = uid;
    super_ = std::move(super);
    auto blocker = KillMessageDialog::create();
    // The negative order puts the blocker behind the menu's own widgets.
    addChild(blocker, -1);
    CommonTool::KillFadeIn(blocker.get());
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    CommonTool::FadeIn(root);
    kit::setText(widget("name_lbl"), name_);
    if (auto* b = widget<engine::ui::Button>("private_btn")) b->setTitleText(STRING.text("meg_send_type", 2));
    if (auto* b = widget<engine::ui::Button>("card_btn")) b->setTitleText(STRING.text("look_info"));
    if (auto* b = widget<engine::ui::Button>("letter_btn")) b->setTitleText(STRING.text("send_email"));

    onClick("close_btn", [](ClickNameDialog& me) {
        if (me.beginClose()) CommonTool::FadeOutAndRemove(&me);
    });
    // Goes at once, without the fade of close_btn.
    onClick("close_btn_2", [](ClickNameDialog& me) { me.removeFromParent(); });
    onClick("challenge_btn", [](ClickNameDialog& me) {
        // The members are read before removeFromParent, which may release the menu that me refers
        // to.
        openKey("try_pk", me.uid_);
        me.removeFromParent();
    });
    onClick("private_btn", [](ClickNameDialog& me) {
        auto chat = me.super_.lock();
        // With the chat window gone there is no target to set, and the menu stays up.
        if (!chat) return;
        chat->setPrivateTarget(me.name_, me.uid_);
        me.removeFromParent();
    });
    onClick("card_btn", [](ClickNameDialog& me) { openKey("friend_info", json::array({me.uid_})); });
    onClick("letter_btn", [](ClickNameDialog& me) {
        // The letter is addressed by name; the duel and the card go by uid.
        openKey("sendEmailByName", {{"name", me.name_}, {"super", {{"Dialog", false}}}});
        me.removeFromParent();
    });
    onClick("friend_btn", [](ClickNameDialog& me) { me.addFriend(); });
}

void ClickNameDialog::addFriend() {
    // Static, so the table outlives this call while the answer is pending.
    static constexpr kit::Refusal kRefusals[] = {{-1, {"friends_full"}},
                                                 {-2, {"friends_isfriend"}},
                                                 {-3, {"friends_add_fail"}},
                                                 {-4, {"friends_canshu_error"}},
                                                 {-5, {"friends_can_not_add_yourself"}}};
    request({.key = "add_friend", .fields = {{"f", uid_}}, .refusals = kRefusals},
            [](ClickNameDialog&, const json&) { kit::showHint(STRING.text("add_success"), 20); });
}
