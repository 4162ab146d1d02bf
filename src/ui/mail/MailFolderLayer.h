// MailFolderLayer: one letter folder of the mailbox (inbox, sent letters, letters to the king,
// game-master mail). A list of at most 20 letters; beside it either the reading panel (the
// selected letter, reply, delete) or the compose panel (name, text, reset, send); the new-mail
// and delete-all buttons and the empty-folder picture. The member record says what a folder
// does otherwise; the layer takes its class name from it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "commonData/GameData.h"
#include "tool/JsonRead.h"
#include "ui/mail/MailRules.h"

class MailFolderLayer : public kit::Screen<MailFolderLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "mail/xinjian.json"};
    static inline const kit::RowKind kRow = {
        "mail/xinjian_row.json", {"selected", "envelope", "badge", "caption_1", "caption_2"}, "mail_row_"};
    static constexpr int kHintZ = 15;
    static constexpr int kToastZ = 50;
    static constexpr int kConfirmZ = 50;
    static constexpr float kPanelTime = 0.2f;
    static constexpr float kCaptionSize = 20;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return member_ ? member_->name : "MailFolderLayer"; }

    // What a test reads back.
    const mail::Member& member() const { return *member_; }
    size_t click_id() const { return clickId_; }
    bool composeInFront() const { return composeFront_; }
    bool kingSelected() const { return king_; }
    size_t rowCount() const { return rows_.size(); }

    void initList(const json& reply);
    // Fills the reading panel from a letter's detail, or empties it (null).
    void showMeg(const json* detail);
    void deleteAll();

private:
    friend class kit::Screen<MailFolderLayer>;
    struct Row {
        const json* record;  // into data_
        json detail;         // null until fetched
    };

    // toName: the recipient the mailbox was opened for, if any.
    void init(const mail::Member& member, SharedJson reply, const std::string* toName);
    void build(const std::string* toName);
    void bindButtons();
    void placePanels(const std::string* toName);
    void setNameLabels(const char* compose, const char* read);
    void tapRow(size_t i);
    void select(size_t i);
    void openCompose();
    void closeCompose();
    void newMail();
    void reply();
    void reset();
    void sendLetter();
    void deleteLetter();
    void askDeleteAll();
    void hint(const std::string& key);
    // Reloads the folder; a reply with status 1 rebuilds the layer (after the removal toast
    // when asked), any other shows the hint `refused` and the layer stays as it was.
    void reload(const char* refused, bool toast = false);
    // The same after a letter to the king.
    void reloadKing();
    // A request of the folder's server whose refusal shows the layer's own hint `refused`, if any.
    kit::Request asking(const char* method, json fields, const char* refused);

    const mail::Member* member_ = nullptr;
    SharedJson data_;
    std::vector<Row> rows_;
    size_t clickId_ = 0;
    bool king_ = false;
    bool composeFront_ = false;
};
