#include "dialog/CircleDialog.h"

#include "base/Global.h"
#include "base/Screen.h"
#include "commonData/AppData.h"
#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "dialog/KillMessageDialog.h"
#include "engine/ui/Text.h"
#include "manager/UIManager.h"

namespace noticeRules {

bool aboutAFight(long long kind) { return kind == 3 || kind == 4 || kind == 9; }

Buttons buttonsFor(long long kind, bool last) {
    using A = CircleDialog::Action;
    const A right = last ? A::Close : A::Next;
    if (aboutAFight(kind)) return {A::Replay, right};
    return {last ? A::None : A::Close, right};
}

}  // namespace noticeRules

namespace {

constexpr float kTextWidth = 440;
const engine::Color3B kLinkRed{255, 0, 0};

const char* labelKey(CircleDialog::Action a) {
    switch (a) {
        case CircleDialog::Action::Close: return "close";
        case CircleDialog::Action::Next: return "ID_129";
        case CircleDialog::Action::Replay: return "ID_128";
        case CircleDialog::Action::None: break;
    }
    return "close";
}

}  // namespace

std::shared_ptr<CircleDialog> CircleDialog::create(const json& reply, const json& ids) {
    auto dialog = std::make_shared<CircleDialog>();
    dialog->init(reply, ids);
    return dialog;
}

void CircleDialog::init(const json& reply, const json& ids) {
    setName(typeName());
    setContentSize(dialogkit::screenSize());
    data_ = reply;
    for (const json& id : jsonList(ids)) uids_.push_back(id);

    auto blocker = KillMessageDialog::create();
    blocker->setName("blocker");
    addChild(blocker, 0, KillMessageDialog::kTag);

    panel_ = dialogkit::picture("tishi.png");
    panel_->setName("panel");
    panel_->setAnchorPoint({0.5f, 0.5f});
    panel_->setPosition(dialogkit::screenCentre());
    addChild(panel_, 1);
    const engine::Size size = panel_->getContentSize();

    std::weak_ptr<CircleDialog> w = std::static_pointer_cast<CircleDialog>(self());
    left_ = dialogkit::zhongButton();
    left_->setName("left_btn");
    left_->setPosition({size.width / 4, kButtonY});
    leftLabel_ = dialogkit::buttonLabel(*left_, STRING.text("close"), kLabelSize);
    leftLabel_->setName("left_lbl");
    left_->addClickEventListener([w](engine::ui::Widget*) {
        if (auto me = w.lock()) me->act(me->leftAction_);
    });
    panel_->addChild(left_, 2);

    right_ = dialogkit::zhongButton();
    right_->setName("right_btn");
    right_->setPosition({size.width * 3 / 4, kButtonY});
    rightLabel_ = dialogkit::buttonLabel(*right_, STRING.text("close"), kLabelSize);
    rightLabel_->setName("right_lbl");
    right_->addClickEventListener([w](engine::ui::Widget*) {
        if (auto me = w.lock()) me->act(me->rightAction_);
    });
    panel_->addChild(right_, 2);

    initUI();
}

void CircleDialog::initUI() {
    panel_->removeChildByName("content");
    const json& notice = jsonGet(data_, "list");
    const long long kind = jsonInt(notice, "type");
    const engine::Size size = panel_->getContentSize();

    auto content = engine::Node::create();
    content->setName("content");
    panel_->addChild(content, 1);
    const float top = size.height - 50;
    float textTop = top;
    if (noticeRules::aboutAFight(kind)) {
        auto link = engine::ui::Text::create(STRING.text("look", 1) + ">>" + "【" + jsonStr(notice, "name") + "】",
                                             STRING.TYPE(), 22);
        link->setName("sender_link");
        link->setTextColor({kLinkRed.r, kLinkRed.g, kLinkRed.b, 255});
        link->setAnchorPoint({0, 1});
        link->setPosition({40, top});
        link->setTouchEnabled(true);
        std::weak_ptr<CircleDialog> w = std::static_pointer_cast<CircleDialog>(self());
        link->addClickEventListener([w, uid = jsonGet(notice, "fromuid")](engine::ui::Widget*) {
            if (!w.lock()) return;
            kit::playClick();
            // The card opens over the viewer and leaves it as it was.
            if (Global::uiMgr) Global::uiMgr->openui("friend_info", uid);
        });
        content->addChild(link);
        textTop -= 40;
    }
    auto text = dialogkit::label(jsonStr(notice, "message"), 22, {kTextWidth, 0}, engine::TextHAlignment::LEFT);
    text->setName("message");
    text->setAnchorPoint({0, 1});
    text->setPosition({40, textTop});
    content->addChild(text);
    auto time = dialogkit::label(jsonStr(notice, "dateline"), 20, {0, 0}, engine::TextHAlignment::RIGHT);
    time->setName("dateline");
    time->setAnchorPoint({1, 1});
    time->setPosition({40 + kTextWidth, textTop - text->getContentSize().height - 10});
    content->addChild(time);

    const bool last = index_ >= uids_.size();
    const noticeRules::Buttons b = noticeRules::buttonsFor(kind, last);
    setButton(*left_, *leftLabel_, b.left, labelKey(b.left));
    setButton(*right_, *rightLabel_, b.right, labelKey(b.right));
}

void CircleDialog::setButton(engine::ui::Button& button, engine::Label& label, Action action, const char* key) {
    button.setVisible(action != Action::None);
    button.setEnabled(action != Action::None);
    label.setString(STRING.text(key));
    (button.getName() == "left_btn" ? leftAction_ : rightAction_) = action;
}

void CircleDialog::act(Action action) {
    if (action == Action::None || asking_) return;
    kit::playClick();
    switch (action) {
        case Action::Close: close(); break;
        case Action::Next: next(); break;
        case Action::Replay:
            if (Global::uiMgr) Global::uiMgr->openui("look_combat", jsonGet(jsonGet(data_, "list"), "id"));
            break;
        case Action::None: break;
    }
}

void CircleDialog::next() {
    const size_t target = index_ + 1;
    if (target > uids_.size()) return;
    asking_ = true;
    std::weak_ptr<CircleDialog> w = std::static_pointer_cast<CircleDialog>(self());
    // The position moves only with the reply: a request that never arrives is asked again for
    // the same notice on the next press. Every status moves it: a refusal's notice shows empty.
    kit::post({.base = APP_DATA.T2_URL, .c = "message", .m = "index", .fields = {{"id", uids_[target - 1]}}},
              [w, target](const json& reply) {
                  auto me = w.lock();
                  if (!me) return;
                  me->asking_ = false;
                  me->index_ = target;
                  me->data_ = reply;
                  me->initUI();
              },
              [w] {
                  if (auto me = w.lock()) me->asking_ = false;
              });
}

void CircleDialog::close() { removeFromParent(); }
