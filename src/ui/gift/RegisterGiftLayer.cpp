/*
 * Swaps three layout markers for edit boxes, posts what was typed to the account server and, once
 * the role is bound, offers the gift through a one-button dialog. Control runs from sendBinding to
 * bound, claimGift and granted, where a reply or a press starts the next step. The dialog knows
 * this screen only by an event name, so the claim is registered under that name before the dialog
 * is built. Unless the player closes it first, the screen stays up until the gift reply arrives.
 */
#include "ui/gift/RegisterGiftLayer.h"

#include "base/Global.h"
#include "base/IconTextLine.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/ConfirmDialog.h"
#include "dialog/HintDialog.h"
#include "engine/director/Director.h"
#include "engine/ui/EditBox.h"
#include "manager/BaseManager.h"

using kit::kHintZ;

using engine::ui::EditBox;

namespace {

// The same string goes to registerFn and to the dialog's setFunc; if the two differed, the confirm
// button would not reach claimGift.
constexpr const char* kGiftEvent = "get_register_gift";

// Adds to the running scene and not to this screen, so the node stays up after the screen is
// removed. Without a running scene nothing is shown.
void toScene(const engine::NodePtr& node, int z) {
    if (engine::Scene* scene = engine::Director::instance().getRunningScene()) scene->addChild(node, z);
}

}  // namespace

void RegisterGiftLayer::init() {
    if (!openPop({kFiles.layout, &kWidgets, kFiles.sheet})) return;
    // The two pairs only fill the hints: the account server judges the formats.
    placeBox("account", StringTable::fill(STRING.text("account_input_tip"), {"4", "16"}), false);
    placeBox("password", StringTable::fill(STRING.text("account_input_tip"), {"6", "16"}), true);
    placeBox("phone", STRING.text("find_password"), false);
    onClick("register_btn", [](RegisterGiftLayer& me) { me.sendBinding(); }, kit::Sound | kit::Latch);
    onClick("close", [](RegisterGiftLayer& me) { me.closePop(); });
}

// The marker gives the box its size, anchor, position and parent, then is hidden. The box is named
// after it, so "phone" becomes "phone_box", the name typed() looks up. If the marker is missing no
// box is made, and typed() returns an empty string for that field.
void RegisterGiftLayer::placeBox(const std::string& marker, const std::string& hint, bool masked) {
    engine::Node* spot = widget(marker);
    if (!spot || !spot->getParent()) return;
    spot->setVisible(false);
    auto box = EditBox::create(spot->getContentSize());
    box->setName(marker + "_box");
    box->setAnchorPoint(spot->getAnchorPoint());
    box->setPosition(spot->getPosition());
    box->setFontName(STRING.TYPE());
    box->setFontSize(22);
    box->setPlaceholderFontSize(18);
    box->setPlaceHolder(hint);
    box->setReturnType(EditBox::KeyboardReturnType::Done);
    if (masked) box->setInputFlag(EditBox::InputFlag::Password);
    spot->getParent()->addChild(box, spot->getLocalZOrder() + 1);
}

std::string RegisterGiftLayer::typed(const std::string& marker) const {
    auto* box = widget<EditBox>(marker + "_box");
    return box ? box->getText() : std::string();
}

void RegisterGiftLayer::sendBinding() {
    static constexpr kit::Refusal kRefusals[] = {{-1, {"bind_fail"}},
                                                 {-2, {"you_had_bind_account"}},
                                                 {-3, {"account_mate_error"}},
                                                 {-4, {"psw_mate_error"}},
                                                 {-5, {"account_is_exist"}}};
    // Copied before the request, so bound() stores the name that was sent even if the box is
    // edited while the reply is on its way.
    const std::string account = typed("account");
    const json& hero = gameData.HERO_INFO ? *gameData.HERO_INFO : jsonNull();
    // The values go as typed: the transport encodes each once, so "&" or "=" stays in its field.
    json fields = {{"u", account}, {"p", typed("password")}, {"mobile", typed("phone")}, {"uid", jsonGet(hero, "uid")}};
    request({.base = APP_DATA.UC_URL,
             .c = "register",
             .m = "binding",
             .fields = std::move(fields),
             .refusals = kRefusals,
             .otherwise = kit::Hint{"undefined_error"},
             .refusalZ = kHintZ},
            [account](RegisterGiftLayer& me, const json&) { me.bound(account); });
}

void RegisterGiftLayer::bound(const std::string& account) {
    gameData.UserName = account;
    // Never the password: the player is told to remember it.
    const std::string text = STRING.text("register_binding_succeess") + "\n" + STRING.text("ID_0") + account + "\n" +
                             STRING.text("remember_password");
    if (Global::baseMgr) Global::baseMgr->registerFn(kGiftEvent, shared(), [](RegisterGiftLayer& me) { me.claimGift(); });
    auto dialog = ConfirmDialog::create(text);
    dialog->setName("register_bound");
    toScene(dialog, kHintZ);
    dialog->setFunc(STRING.text("confirm"), kGiftEvent);
    dialog->setOneBtn();
}

void RegisterGiftLayer::claimGift() {
    // The confirm press comes from a dialog outside this screen, so it can arrive while the screen
    // is closing or another request is still out.
    if (closing() || waiting()) return;
    request({.key = "register_gift", .otherwise = kit::Hint{"undefined_error"}, .refusalZ = kHintZ},
            [](RegisterGiftLayer& me, const json& reply) { me.granted(reply); });
}

void RegisterGiftLayer::granted(const json& reply) {
    if (!beginClose()) return;
    // removeFromParent may drop the last other reference while a callback of this object is still
    // running, so one is held until the function returns.
    auto keep = shared();
    removeFromParent();
    // This reply carries the gold total as "allgold"; the replies of the gold pig and group-buy
    // screens call it "all_gold".
    kit::fireTotals(reply, {.gold = "allgold"});
    auto row = kit::line("register_gift_gain",
                         {{kit::lineText(STRING.text("congratulation") + STRING.text("gold"), 24, "gain_text"), 1.0f},
                          {kit::lineIcon("diamond.png", "gain_icon"), 0.8f},
                          {kit::lineText("x" + jsonStr(reply, "add_gold"), 24, "gain_count"), 1.0f}});
    toScene(HintDialog::createWithNode(row), kHintZ);
}
