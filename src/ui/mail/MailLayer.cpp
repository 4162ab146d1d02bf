/*
 * Runs the mailbox shell, in which one tab layer is replaced each time a folder reply is shown.
 * init picks the first tab from the opening record and builds its layer straight from that record;
 * later taps go through tapTab, which posts the folder request and passes the reply to loadingUI.
 * type_ has to be set before loadingUI runs, because it decides which layer is built. Entering and
 * leaving the scene set and clear the opener's Dialog flag.
 */
#include "ui/mail/MailLayer.h"

#include "commonData/StringTable.h"
#include "dialog/ConfirmDialog.h"
#include "dialog/PopupParts.h"
#include "engine/ui/Button.h"
#include "tool/CommonTool.h"
#include "ui/mail/MailFolderLayer.h"
#include "ui/mail/MailGKLayer.h"
#include "ui/mail/MailRules.h"

namespace {

std::string tabName(int tab) { return "tab_" + std::to_string(tab); }

std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"mail_open_mark", "close_btn"};
    for (int k = 1; k <= mail::kTabs; ++k) w.push_back(tabName(k));
    return w;
}

}  // namespace

const std::vector<std::string> MailLayer::kWidgets = widgetList();

void MailLayer::init(SharedJson record) {
    data_ = record ? std::move(record) : std::make_shared<json>(json::object());
    kit::openWithSheet(*this, kFiles.sheet);
    engine::Node* frame = bind(kFiles.layout, kWidgets);
    if (!frame) return;
    for (int k = 1; k <= mail::kTabs; ++k) {
        if (auto* tab = widget<engine::ui::Button>(tabName(k))) tab->setTitleText(STRING.text("mail_names", k));
        onClick(tabName(k), [k](MailLayer& me) { me.tapTab(k); }, kit::Quiet);
    }
    onClick("close_btn", [](MailLayer& me) { me.close(); });
    const long long type = jsonInt(*data_, "type", 1);
    // A type outside 1 to 5, such as 0 or 9, falls back to 1, which also keeps type_ - 1 a valid
    // index into kMarkSlots.
    type_ = type >= 1 && type <= mail::kTabs ? static_cast<int>(type) : 1;
    if (engine::Node* mark = widget("mail_open_mark")) mark->setPosition(kMarkSlots[static_cast<size_t>(type_ - 1)]);
    loadingUI(*data_);
    CommonTool::FadeIn(frame);
}

void MailLayer::onEnter() {
    kit::Screen<MailLayer>::onEnter();
    setDialog(true);
}

void MailLayer::onExit() {
    // The parent taken at opening, whichever tabs were visited since.
    setDialog(false);
    kit::unloadSheet(kFiles.sheet, kFiles.texture);
    kit::Screen<MailLayer>::onExit();
}

// The opener may be gone or may not be a DialogOwner; in both cases nothing is set.
void MailLayer::setDialog(bool on) {
    auto opener = opener_.lock();
    if (auto* owner = dynamic_cast<DialogOwner*>(opener.get())) owner->Dialog = on;
}

void MailLayer::loadingUI(const json& reply) {
    // The old layer goes before the next is built: only one tab layer exists at a time.
    if (tabLayer_) tabLayer_->removeFromParent();
    tabLayer_.reset();
    const SharedJson folder = std::make_shared<json>(reply);
    if (const mail::Member* member = mail::memberOfTab(type_)) {
        std::string toName;
        // A recipient is taken from the opening record alone: opening_ is false after the first
        // build, so a toName in a later reply is ignored.
        const bool preset = opening_ && jsonHas(reply, "toName");
        if (preset) toName = jsonStr(reply, "toName");
        tabLayer_ = MailFolderLayer::create(*member, folder, preset ? &toName : nullptr);
        addChild(tabLayer_, kTabLayerZ);
    } else if (engine::Node* frame = root()) {
        // Inside the frame, so that it fades with it; its layout is placed in the mailbox's space.
        tabLayer_ = MailGKLayer::create(folder);
        // The frame's own position is taken off again: a frame at (100, 50) puts the layer at
        // (-100, -50) inside it.
        tabLayer_->setPosition(engine::Vec2{} - frame->getPosition());
        frame->addChild(tabLayer_, kTabLayerZ);
    }
    opening_ = false;
}

void MailLayer::tapTab(int tab) {
    // One request at a time: while asking_ is set further taps are dropped, so replies for two
    // tabs cannot arrive out of order.
    if (tab == type_ || asking_ || closing()) return;
    kit::playClick();
    asking_ = true;
    std::weak_ptr<MailLayer> w = weak();
    // Every status opens the tab: its layer shows what the reply holds.
    kit::post(
        mail::folderRequest(tab),
        [w, tab](const json& reply) {
            auto me = w.lock();
            if (!me) return;
            me->asking_ = false;
            if (me->closing()) return;
            // The tab and its marker change only once the reply is here, so a failed request
            // leaves the old tab showing and merely clears asking_.
            me->type_ = tab;
            if (engine::Node* mark = me->widget("mail_open_mark"))
                mark->setPosition(kMarkSlots[static_cast<size_t>(tab - 1)]);
            me->loadingUI(reply);
        },
        [w] {
            if (auto me = w.lock()) me->asking_ = false;
        });
}

void MailLayer::close() {
    if (!beginClose()) return;
    CommonTool::FadeOutAndRemove(this);
}
