/*
 * Turns a typed name into a uid by asking the server, then hands both to the chat window through
 * setPrivateTarget and leaves. While on stage it holds the chat window's is_InputName up, which
 * keeps a second dialog from opening. The chat window is held weakly and looked up again at each
 * use.
 */
#include "ui/message/InputNameDialog.h"

#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/StringTable.h"
#include "dialog/KillMessageDialog.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "tool/CommonTool.h"
#include "ui/message/ChitChatLayer.h"

namespace {

using kit::kHintZ;

// Entries used here: 1 title, 2 hint for an empty name, 3 confirm, 4 clear, 5 no such player.
std::string nameText(int entry) { return STRING.text("input_name_strs", entry); }

}  // namespace

void InputNameDialog::init(std::weak_ptr<ChitChatLayer> super) {
    super_ = std::move(super);
    addChild(KillMessageDialog::create(), -1);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    kit::setText(widget("name_title"), nameText(1));
    if (auto* b = widget<engine::ui::Button>("confirm_btn")) b->setTitleText(nameText(3));
    if (auto* b = widget<engine::ui::Button>("clear_btn")) b->setTitleText(nameText(4));
    if (auto* box = widget<engine::ui::EditBox>("name_box")) {
        box->setPlaceHolder("");
        box->setReturnType(engine::ui::EditBox::KeyboardReturnType::Done);
    }
    onClick("close_btn", [](InputNameDialog& me) { me.removeFromParent(); });
    onClick("clear_btn", [](InputNameDialog& me) {
        if (auto* box = me.widget<engine::ui::EditBox>("name_box")) box->setText("");
    });
    onClick("confirm_btn", [](InputNameDialog& me) { me.confirm(); });
}

void InputNameDialog::onEnter() {
    kit::Screen<InputNameDialog>::onEnter();
    if (auto chat = super_.lock()) chat->is_InputName = true;
}

void InputNameDialog::onExit() {
    // Done here so that each way off the stage lowers the flag. If it stayed up, the picker's
    // private row would no longer answer.
    if (auto chat = super_.lock()) chat->is_InputName = false;
    kit::Screen<InputNameDialog>::onExit();
}

void InputNameDialog::confirm() {
    auto* box = widget<engine::ui::EditBox>("name_box");
    const std::string name = box ? box->getText() : std::string();
    if (name.empty()) {
        kit::showHint(nameText(2), kHintZ);
        return;
    }
    // Drops further taps until one of the two callbacks below has lowered the flag.
    if (asking_) return;
    asking_ = true;
    // Status 2, no such player, has its own text; any other the time-out text.
    kit::post({.base = APP_DATA.T2_URL, .c = "chat", .m = "getuid", .fields = {{"name", name}}},
              [w = weak(), name](const json& reply) {
                  // If the dialog was closed meanwhile, the reply is dropped and the chat target
                  // stays as it was. Otherwise me keeps the dialog alive through removeFromParent.
                  auto me = w.lock();
                  if (!me) return;
                  me->asking_ = false;
                  if (kit::statusIs(reply, 1, true)) {
                      // Uses the name that was asked for, not what the box holds by now.
                      if (auto chat = me->super_.lock()) chat->setPrivateTarget(name, jsonGet(reply, "uid"));
                      me->removeFromParent();
                  } else if (kit::statusIs(reply, 2, true)) {
                      kit::showHint(nameText(5), kHintZ);
                  } else {
                      kit::showHint(STRING.text("error_hit", std::string_view("http_timeOut")), kHintZ);
                  }
              },
              [w = weak()] {
                  // A failed request must lower the flag too, or confirm would stay dead.
                  if (auto me = w.lock()) me->asking_ = false;
              });
}
