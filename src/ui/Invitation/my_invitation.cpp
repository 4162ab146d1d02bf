/*
 * Sends the code the player typed and shows the outcome. confirm() posts it and hands the reply to
 * answer(), with asking_ blocking further taps in between. On success the new totals are fired, a
 * toast built by rewardLine() appears and the dialog removes itself. On a listed refusal it stays
 * open with an empty box for another try.
 */
#include "ui/Invitation/my_invitation.h"

#include "base/SceneKit.h"
#include "commonData/StringTable.h"
#include "dialog/HintDialog.h"
#include "dialog/KillMessageDialog.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/EditBox.h"
#include "tool/Totals.h"

namespace {

using kit::kHintZ;
// Refused codes, by status; the box is emptied for each. Other statuses show nothing.
constexpr kit::Refusal kRefused[] = {{2, {"inviteitem_code_drop"}},
                                     {3, {"invitation_error"}},
                                     {4, {"had_receive"}},
                                     {5, {"inviteitem_code_too_much_error"}}};

}  // namespace

void my_invitation::init() {
    addChild(KillMessageDialog::create(), -1);
    if (!bind(kFiles.layout, kWidgets)) return;
    onClick("close", [](my_invitation& me) { me.removeFromParent(); });
    onClick("confirm_btn", [](my_invitation& me) { me.confirm(); });
}

// asking_ is set before the post and cleared by both callbacks; a path that left it set would
// block the button for good. A missing box sends an empty code.
void my_invitation::confirm() {
    if (asking_) return;
    auto* box = widget<engine::ui::EditBox>("code_box");
    const std::string code = box ? box->getText() : "";
    asking_ = true;
    // The dialog can be closed while the request is out, so the callbacks hold it weakly and do
    // nothing once it is gone.
    std::weak_ptr<my_invitation> w = weak();
    // Every status is read here: each refusal of the table shows its text and empties the code
    // box, the rest show nothing.
    kit::post({.key = "my_invitation", .fields = {{"code", code}}},
              [w](const json& reply) {
                  if (auto me = w.lock()) {
                      me->asking_ = false;
                      me->answer(reply);
                  }
              },
              [w] {
                  if (auto me = w.lock()) me->asking_ = false;
              });
}

void my_invitation::answer(const json& reply) {
    if (kit::statusOk(reply)) {
        totals::fire("updataGold", reply, "all_gold");
        totals::fire("updataSilver", reply, "all_silver");
        auto toast = HintDialog::createWithNode(rewardLine(jsonGet(reply, "reward")));
        // The toast goes on the running scene because this dialog is removed right after and would
        // take a child with it.
        if (auto* scene = engine::Director::instance().getRunningScene()) scene->addChild(toast, kHintZ);
        removeFromParent();
        return;
    }
    const double status = jsonNum(reply, "status");
    // The status is compared as a double, so 2.5 matches no row instead of being cut to 2.
    for (const kit::Refusal& r : kRefused)
        if (status == double(r.status)) {
            kit::showHint(STRING.text(r.hint.key), kHintZ);
            if (auto* box = widget<engine::ui::EditBox>("code_box")) box->setText("");
            return;
        }
}

engine::NodePtr my_invitation::rewardLine(const json& reward) {
    auto line = engine::Node::create();
    line->setName("reward_line");
    float x = 0;
    // Each part is anchored at the middle of its left edge and moves x on by its width, so the
    // order of the calls is the order on screen.
    auto put = [&](engine::NodePtr part, const char* name) {
        part->setName(name);
        part->setAnchorPoint({0, 0.5f});
        part->setPosition({x, 0});
        x += part->getContentSize().width;
        line->addChild(part);
    };
    auto first = engine::Label::createWithTTF(STRING.text("invitefriend_done"), STRING.TYPE(), 22);
    // With a text 100 wide the line starts at -130, the text ends at -30 and the diamond icon
    // begins there.
    const float start = -(30 + first->getContentSize().width);
    x = start;
    put(first, "reward_text");
    put(engine::Sprite::createWithSpriteFrameName("diamond.png"), "reward_gold_icon");
    put(engine::Label::createWithTTF(jsonStr(reward, "gold") + ",", STRING.TYPE(), 18), "reward_gold");
    put(engine::Sprite::createWithSpriteFrameName("silver.png"), "reward_silver_icon");
    put(engine::Label::createWithTTF(jsonStr(reward, "silver"), STRING.TYPE(), 18), "reward_silver");
    return line;
}
