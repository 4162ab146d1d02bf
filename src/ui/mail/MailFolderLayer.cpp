/*
 * Runs one mail folder: it lists the letters, shows the selected one, and composes, sends and
 * deletes. A build lays out the widgets, places the two panels and then fills the list. A tap
 * selects a row and shows its detail, fetched on first need and kept in the row. Rows point into
 * the shared reply, so new data must be followed at once by a new build. Replies arrive later and
 * reach the layer through weak pointers. The member record decides where folders differ.
 */
#include "ui/mail/MailFolderLayer.h"

#include "commonData/StringTable.h"
#include "dialog/CommonDialog.h"
#include "dialog/HintDialog.h"
#include "engine/action/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

using engine::ui::EditBox;
using engine::ui::Text;
using kit::setText;
using kit::show;

namespace {

// Local z-orders of the two panels; swapping them decides which one lies on top.
constexpr int kFront = 1, kBehind = 0;
const char* const kFixedName = "GM";

std::string labelText(const char* key) { return STRING.text(key) + STRING.text("colon"); }

// A missing widget or one of another type fails the cast and reads as empty text, so callers need
// no null check.
std::string fieldText(engine::Node* node) {
    auto* box = dynamic_cast<EditBox*>(node);
    return box ? box->getText() : std::string();
}

void setField(engine::Node* node, const std::string& text) {
    if (auto* box = dynamic_cast<EditBox*>(node)) box->setText(text);
}

}  // namespace

const std::vector<std::string> MailFolderLayer::kWidgets = {
    "mail_list",  "empty_pic", "read_panel",     "read_name_lbl", "read_name",  "king_line",
    "read_text",  "read_time", "revert_btn",     "delete_btn",    "write_panel", "write_name_lbl",
    "name_box",   "text_box",  "reset_btn",      "send_btn",      "new_btn",    "delete_all_btn"};

// The member is kept by address, so the record must outlive the layer. A null reply becomes an
// empty object because later code dereferences data_ freely.
void MailFolderLayer::init(const mail::Member& member, SharedJson reply, const std::string* toName) {
    member_ = &member;
    data_ = reply ? std::move(reply) : std::make_shared<json>(json::object());
    build(toName);
}

// Every build starts from nothing: a rebuild loses the selection and the fetched details.
void MailFolderLayer::build(const std::string* toName) {
    removeAllChildren();
    // These rows point into the previous contents of data_, so they go before anything can read
    // them.
    rows_.clear();
    // Selection counts from 1, and 0 means that no letter is selected.
    clickId_ = 0;
    king_ = false;
    if (!bind(kFiles.layout, kWidgets)) return;
    if (auto* fresh = widget<engine::ui::Button>("new_btn")) fresh->setTitleText(STRING.text(member_->newCaption));
    if (auto* box = widget<EditBox>("name_box")) {
        box->setPlaceHolder(STRING.text("ID_92"));
        // The fixed name stays in the field, where sendLetter reads it like a typed one.
        if (member_->nameFixed) {
            box->setText(kFixedName);
            box->setTouchEnabled(false);
        }
    }
    if (auto* box = widget<EditBox>("text_box")) box->setPlaceHolder(STRING.text("ID_118"));
    setNameLabels(member_->nameLabel, member_->nameLabel);
    for (const char* name : {"read_name", "read_text", "read_time", "king_line"}) setText(widget(name), "");
    for (const char* name : {"king_line", "delete_btn", "revert_btn"}) show(widget(name), false);
    bindButtons();
    // Must come before initList, which reads composeFront_ to decide whether the first letter is
    // opened.
    placePanels(toName);
    initList(*data_);
}

void MailFolderLayer::bindButtons() {
    // Quiet here because newMail decides for itself whether to play the click.
    onClick("new_btn", [](MailFolderLayer& me) { me.newMail(); }, kit::Quiet);
    onClick("revert_btn", [](MailFolderLayer& me) { me.reply(); });
    onClick("delete_btn", [](MailFolderLayer& me) { me.deleteLetter(); });
    onClick("delete_all_btn", [](MailFolderLayer& me) { me.askDeleteAll(); });
    onClick("reset_btn", [](MailFolderLayer& me) { me.reset(); });
    onClick("send_btn", [](MailFolderLayer& me) { me.sendLetter(); });
}

// A null argument leaves that label as it is, so either panel can be relabelled alone.
void MailFolderLayer::setNameLabels(const char* compose, const char* read) {
    if (compose) setText(widget("write_name_lbl"), labelText(compose));
    if (read) setText(widget("read_name_lbl"), labelText(read));
}

void MailFolderLayer::placePanels(const std::string* toName) {
    engine::Node* read = widget("read_panel");
    engine::Node* write = widget("write_panel");
    if (!read || !write) return;
    mail::Panels panels = member_->panels;
    // A given recipient overrides the folder's own panel setting: compose goes in front with the
    // name filled in.
    if (toName) {
        panels = mail::Panels::ComposeOverRead;
        setField(widget("name_box"), *toName);
    }
    composeFront_ = panels != mail::Panels::ReadOnly;
    read->setLocalZOrder(composeFront_ ? kBehind : kFront);
    write->setLocalZOrder(composeFront_ ? kFront : kBehind);
    read->setVisible(panels != mail::Panels::ComposeOnly);
    write->setVisible(composeFront_);
}

// Rows keep pointers into the reply passed here, so it has to live as long as they do; build
// passes *data_ for that reason.
void MailFolderLayer::initList(const json& reply) {
    const std::vector<kit::ListEntry> letters = mail::letterRows(reply);
    auto* list = widget<engine::ui::ListView>("mail_list");
    if (list) list->removeAllItems();
    if (letters.empty()) {
        show(widget("delete_all_btn"), false);
        show(widget("empty_pic"), true);
        show(list, false);
        showMeg(nullptr);
        return;
    }
    show(widget("delete_all_btn"), true);
    show(widget("empty_pic"), false);
    show(list, true);
    if (!list) return;
    // One row per letter in list order, with a null detail: letter n is rows_[n - 1].
    for (const kit::ListEntry& e : letters) rows_.push_back({e.record, json()});
    kit::fillList<kit::ListEntry>(*list, typeName(), kRow, letters,
                                  [this](engine::ui::Widget& row, const kit::ListEntry& e, size_t at) {
        kit::setFrame(engine::ui::findWidget(&row, "envelope"), member_->envelope);
        kit::setFrame(engine::ui::findWidget(&row, "badge"), member_->badge);
        const auto [first, second] = mail::rowCaption(*member_, *e.record);
        auto* one = engine::ui::findWidgetAs<Text>(&row, "caption_1");
        auto* two = engine::ui::findWidgetAs<Text>(&row, "caption_2");
        for (Text* label : {one, two})
            if (label) {
                label->setFontName(STRING.TYPE());
                label->setFontSize(kCaptionSize);
            }
        setText(one, first);
        setText(two, second);
        // The second caption starts where the first ends. Font and text have to be set before
        // this, since they determine the measured width.
        if (one && two) two->setPositionX(one->getPositionX() + one->getContentSize().width);
        // Covers a row made after its letter was selected, which select could not mark.
        if (at == clickId_) show(engine::ui::findWidget(&row, "selected"), true);
        kit::onCell<MailFolderLayer>(row, "", weak(), [at](MailFolderLayer& me) { me.tapRow(at); }, kit::Quiet);
    });
    if (member_->selectFirst && !composeFront_) {
        // The reply's info is the first letter's detail.
        rows_.front().detail = jsonGet(reply, "info");
        // Selecting comes before showMeg, which reads the king_ value that select works out.
        select(1);
        const json& detail = rows_.front().detail;
        showMeg(detail.is_object() ? &detail : nullptr);
    }
}

// Moves the mark to letter i, with 0 clearing it. List items count from 0, so letter 3 is item 2.
// The old mark is cleared while clickId_ still names it.
void MailFolderLayer::select(size_t i) {
    auto* list = widget<engine::ui::ListView>("mail_list");
    if (!list) return;
    // A row not made yet draws the mark from clickId_ when it is.
    if (clickId_ >= 1) show(engine::ui::findWidget(list->madeItem(clickId_ - 1), "selected"), false);
    clickId_ = i;
    if (i >= 1) show(engine::ui::findWidget(list->madeItem(i - 1), "selected"), true);
    // Only folders with king letters update king_ here. An index outside the rows gives false
    // before the record is touched.
    if (member_->kingLetters)
        king_ = i >= 1 && i <= rows_.size() && mail::isKingLetter(*rows_[i - 1].record);
}

// Handles a tap on letter i: ignored while the layer waits, at most a click sound if already
// selected, otherwise select and show. The bounds check protects the rows_[i - 1] access below.
void MailFolderLayer::tapRow(size_t i) {
    if (waiting() || i < 1 || i > rows_.size()) return;
    if (i == clickId_) {
        if (member_->retapClicks) kit::playClick();
        return;
    }
    kit::playClick();
    select(i);
    Row& row = rows_[i - 1];
    // A detail fetched earlier is shown from the row without another request.
    if (row.detail.is_object()) {
        showMeg(&row.detail);
        return;
    }
    // A refused detail empties the reading panel, without a hint.
    kit::Request r = asking("index", mail::detailFields(*member_, *row.record), nullptr);
    // The selection is compared again because it may have changed since the request went out; a
    // late refusal must not empty the panel of another letter.
    r.onEnd = [w = weak(), i](kit::Outcome how) {
        if (auto me = w.lock(); me && how == kit::Outcome::Refused && me->clickId_ == i) me->showMeg(nullptr);
    };
    // The handler carries the index, not a reference to the row, because a rebuild clears rows_.
    // For the same reason the index is checked again on arrival.
    request(std::move(r), [i](MailFolderLayer& me, const json& reply) {
        if (i > me.rows_.size()) return;
        const json& detail = jsonGet(reply, "list");
        // A detail that did not come is asked for again on the next tap.
        if (detail.is_object()) me.rows_[i - 1].detail = detail;
        // The panel is filled from the copy kept in the row. If none was stored, this is null and
        // the panel is emptied.
        const json& kept = me.rows_[i - 1].detail;
        if (me.clickId_ == i) me.showMeg(kept.is_object() ? &kept : nullptr);
    });
}

// Besides filling or emptying the reading panel, this closes the compose panel when it is in
// front, so tapping another letter brings reading back.
void MailFolderLayer::showMeg(const json* detail) {
    engine::Node* kingLine = widget("king_line");
    if (!detail) {
        for (const char* name : {"read_name", "read_text", "read_time", "king_line"}) setText(widget(name), "");
        show(widget("delete_btn"), false);
        show(widget("revert_btn"), false);
    } else {
        setText(widget("read_name"), jsonStr(*detail, "name"));
        setText(widget("read_text"), jsonStr(*detail, "message"));
        setText(widget("read_time"), jsonStr(*detail, "dateline"));
        show(widget("delete_btn"), true);
        bool replyShown = false;
        switch (member_->reply) {
            // In the inbox a letter of type 1 offers no reply.
            case mail::ReplyRule::InboxDetail: replyShown = jsonInt(*detail, "type") != 1; break;
            case mail::ReplyRule::Never: replyShown = false; break;
            case mail::ReplyRule::WithLetter: replyShown = true; break;
        }
        show(widget("revert_btn"), replyShown);
        if (member_->kingLine) {
            // The inbox shows it for a king letter only; the king tab always.
            const bool line = !member_->kingLetters || king_;
            setText(kingLine, line ? labelText("king") + jsonStr(*detail, "king") : std::string());
            show(kingLine, line);
            // Relabels the reading side only; the compose label keeps its text for a letter being
            // written.
            if (member_->kingLetters) setNameLabels(nullptr, king_ ? "ID_94" : "ID_92");
        }
    }
    if (composeFront_) closeCompose();
}

void MailFolderLayer::openCompose() {
    engine::Node* read = widget("read_panel");
    engine::Node* write = widget("write_panel");
    if (!read || !write) return;
    composeFront_ = true;
    // A closing animation may still be running, and its final callback would hide the panel just
    // opened.
    write->stopAllActions();
    read->setLocalZOrder(kBehind);
    write->setLocalZOrder(kFront);
    write->setVisible(true);
    // Starts with no width and grows to full width over kPanelTime.
    write->setScaleX(0);
    write->runAction(engine::ScaleTo::create(kPanelTime, 1, 1));
}

// Shrinks the compose panel to no width, then swaps the panels. The flag changes at once, so
// newMail can reopen compose before the animation ends.
void MailFolderLayer::closeCompose() {
    engine::Node* read = widget("read_panel");
    engine::Node* write = widget("write_panel");
    if (!read || !write) return;
    composeFront_ = false;
    // Shown before the shrink so that it appears underneath; a folder that opened with compose
    // alone had it hidden.
    read->setVisible(true);
    write->stopAllActions();
    // The callback holds weak references because a rebuild can remove both panels during the
    // animation.
    std::weak_ptr<engine::Node> r = read->self(), w = write->self();
    write->runAction(engine::Sequence::create({engine::ScaleTo::create(kPanelTime, 0, 1), engine::CallFunc::create([r, w] {
        auto readPanel = r.lock();
        auto writePanel = w.lock();
        if (!readPanel || !writePanel) return;
        // The order changes only now, so the shrinking panel stays on top until it is gone.
        readPanel->setLocalZOrder(kFront);
        writePanel->setLocalZOrder(kBehind);
        writePanel->setVisible(false);
        // Restores the width while hidden, leaving the panel ready for its next use.
        writePanel->setScaleX(1);
    })}));
}

void MailFolderLayer::newMail() {
    if (composeFront_) {
        if (member_->idleNewClicks) kit::playClick();
        return;
    }
    kit::playClick();
    // A new letter drops the king state and returns the compose label to ID_92, whichever letter
    // is selected.
    if (member_->kingLetters) {
        king_ = false;
        setNameLabels("ID_92", nullptr);
    }
    openCompose();
}

// Takes the recipient from the list record, so no fetched detail is needed. With compose already
// in front only the name changes, and typed text stays.
void MailFolderLayer::reply() {
    if (clickId_ < 1 || clickId_ > rows_.size()) return;
    setField(widget("name_box"), jsonStr(*rows_[clickId_ - 1].record, "name"));
    if (composeFront_) return;
    if (member_->kingLetters) setNameLabels(king_ ? "ID_94" : "ID_92", nullptr);
    openCompose();
}

void MailFolderLayer::reset() {
    // The game-master name field is fixed: only the text goes.
    if (!member_->nameFixed) setField(widget("name_box"), "");
    setField(widget("text_box"), "");
}

// The hint is a child of the layer, so a later build removes it with the other children.
void MailFolderLayer::hint(const std::string& key) { addChild(HintDialog::create(STRING.text("error_hit", key)), kHintZ); }

void MailFolderLayer::sendLetter() {
    if (waiting()) return;
    const std::string name = fieldText(widget("name_box"));
    const std::string text = fieldText(widget("text_box"));
    // sendCheck answers with a hint key, or with an empty string when the letter may go; a refused
    // letter makes no request.
    if (const std::string refused = mail::sendCheck(*member_, name, text); !refused.empty()) {
        hint(refused);
        return;
    }
    // Only a success counts as sent: the panel stays open with what was typed.
    request(asking("send_message", mail::sendFields(*member_, name, text), "error_5"), [](MailFolderLayer& me, const json&) {
        // CloseCompose keeps the list and selection as they are, while the other two fetch the
        // folder again and rebuild.
        switch (me.member_->afterSend) {
            case mail::AfterSend::CloseCompose: me.closeCompose(); return;
            case mail::AfterSend::Rebuild: me.reload("error_6"); return;
            case mail::AfterSend::RebuildKing: me.reloadKing(); return;
        }
    });
}

// Deletes the selected letter, then reloads the folder. The removal toast is left to the reload,
// so it appears only once the new list has arrived.
void MailFolderLayer::deleteLetter() {
    if (waiting() || clickId_ < 1 || clickId_ > rows_.size()) return;
    request(asking("del_message", mail::deleteFields(*member_, jsonGet(*rows_[clickId_ - 1].record, "id")), "error_6"),
            [](MailFolderLayer& me, const json&) { me.reload("error_6", true); });
}

void MailFolderLayer::askDeleteAll() {
    auto box = CommonDialog::create(STRING.text("remove_mail_str", 2));
    box->setName("mail_delete_all");
    // The box holds these callbacks, so a strong pointer to itself in them would keep it alive for
    // good.
    std::weak_ptr<CommonDialog> b = box;
    std::weak_ptr<MailFolderLayer> w = weak();
    box->setLeftBtn(STRING.text("ID_79"), [b] {
        if (auto me = b.lock()) me->removeFromParent();
    });
    box->setRightBtn(STRING.text("confirm"), [b, w] {
        // Locked before deleteAll, so the box survives this handler even if the layer drops its
        // children meanwhile.
        auto keep = b.lock();
        if (auto me = w.lock()) me->deleteAll();
        if (keep) keep->removeFromParent();
    });
    addChild(box, kConfirmZ);
}

void MailFolderLayer::deleteAll() {
    if (waiting()) return;
    request(asking("del_message", mail::deleteAllFields(*member_), "error_6"), [](MailFolderLayer& me, const json&) {
        // Shown as soon as the delete succeeds, so it appears even if the reload after it is
        // refused.
        kit::showHint(STRING.text("remove_mail_str", 1), kToastZ);
        me.reload("error_6");
    });
}

void MailFolderLayer::reload(const char* refused, bool toast) {
    request(asking("get_message", mail::folderFields(*member_), refused), [toast](MailFolderLayer& me, const json& reply) {
        if (toast) kit::showHint(STRING.text("remove_mail_str", 1), kToastZ);
        *me.data_ = reply;
        // The assignment just before replaced the JSON that the rows point into, so nothing may
        // use rows_ until build clears them. The null recipient returns the panels to the folder's
        // own setting.
        me.build(nullptr);
    });
}

void MailFolderLayer::reloadKing() {
    // Status -1 shows error_5, any other but 1 error_6. It latches nothing: the spinner takes
    // every touch while it is out.
    kit::post(mail::request(*member_, "get_message", mail::folderFields(*member_)), [w = weak()](const json& reply) {
        // The layer may be gone by the time the reply arrives, in which case the reply is dropped.
        auto me = w.lock();
        if (!me) return;
        if (const long long status = mail::status(reply); status != 1) {
            me->hint(status == -1 ? "error_5" : "error_6");
            return;
        }
        *me->data_ = reply;
        // Reached with status 1 only, so a refusal leaves the old data and rows in place.
        me->build(nullptr);
    });
}

// Callers passing null for refused get no hint, and tapRow then sets its own onEnd. Otherwise the
// raw pointer is kept until the request ends, so it must be a string literal or live as long.
kit::Request MailFolderLayer::asking(const char* method, json fields, const char* refused) {
    kit::Request r = mail::request(*member_, method, std::move(fields));
    // The kit shows nothing of a refusal: the layer shows its own hint, over its panels.
    r.otherwise = kit::Hint{"", kit::HintForm::Silent};
    if (refused)
        r.onEnd = [w = weak(), refused](kit::Outcome how) {
            // Other outcomes show no hint from here.
            if (auto me = w.lock(); me && how == kit::Outcome::Refused) me->hint(refused);
        };
    return r;
}
