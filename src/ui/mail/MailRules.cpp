/*
 * Decides what the mailbox asks the server for and what it shows of the replies, using a fixed
 * table of four Member records and functions that keep no state. memberOfTab finds the record for
 * a tab, the field functions build a request's fields from it, and request adds the server address
 * and controller. A tab without a record gets the notice request instead. On the way back,
 * noticeTexts and letterRows limit what is shown, while rowCaption words each row.
 */
#include "ui/mail/MailRules.h"

#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"

namespace mail {

namespace {

// What the four folders do otherwise; the rest of their behaviour is the family's.
const Member kInbox{.name = "MailSXLayer", .tab = 2, .gm = false, .f = 0, .t = 1,
                    .envelope = "mailpop_mail_open.png", .badge = "mailpop_had_read.png", .caption = Caption::Inbox,
                    .nameLabel = "ID_94", .panels = Panels::ComposeOnly, .selectFirst = false, .kingLine = true,
                    .kingLetters = true, .reply = ReplyRule::InboxDetail, .newCaption = "ID_91", .send = SendForm::Letter,
                    .afterSend = AfterSend::CloseCompose, .nameFixed = false, .retapClicks = true,
                    .idleNewClicks = true};
// The one folder whose delete request also carries f: deleting id 7 here sends t 1, id 7 and f 1,
// elsewhere on this server just t 1 and id 7.
const Member kSent{.name = "MailFXLayer", .tab = 3, .gm = false, .f = 1, .t = 1, .fInDetail = true,
                   .fInDelete = true, .envelope = "mailpop_mail_close.png", .badge = "mailpop_had_send.png",
                   .caption = Caption::Bracketed, .nameLabel = "ID_92", .panels = Panels::ReadOnly,
                   .selectFirst = true, .kingLine = false, .kingLetters = false, .reply = ReplyRule::Never, .newCaption = "ID_91",
                   .send = SendForm::Letter, .afterSend = AfterSend::Rebuild, .nameFixed = false,
                   .retapClicks = false, .idleNewClicks = false};
const Member kKing{.name = "MailWGLayer", .tab = 5, .gm = false, .f = 1, .t = 4, .fInDetail = true,
                   .envelope = "mailpop_mail_close.png", .badge = "mailpop_had_send.png", .caption = Caption::King,
                   .nameLabel = "ID_94", .panels = Panels::ComposeOverRead, .selectFirst = false, .kingLine = true,
                   .kingLetters = false, .reply = ReplyRule::WithLetter, .newCaption = "ID_91", .send = SendForm::King,
                   .afterSend = AfterSend::RebuildKing, .nameFixed = false, .retapClicks = false,
                   .idleNewClicks = true};
// f, t and the two f flags stay at their defaults, since the field functions return early for gm
// and do not read them.
const Member kGm{.name = "MailGMLayer", .tab = 4, .gm = true, .envelope = "mailpop_mail_open.png",
                 .badge = "mailpop_had_read.png", .caption = Caption::Bracketed, .nameLabel = "ID_92",
                 .panels = Panels::ReadOnly, .selectFirst = true, .kingLine = false, .kingLetters = false,
                 .reply = ReplyRule::WithLetter,
                 .newCaption = "ID_111", .send = SendForm::Gm, .afterSend = AfterSend::Rebuild, .nameFixed = true,
                 .retapClicks = false, .idleNewClicks = true};

// Works on its own copy of the fields and reads ServerID at each call, so a request carries the
// server current when it is built.
json withServer(json fields) {
    fields["serverid"] = gameData.ServerID;
    return fields;
}

}  // namespace

const Member& inbox() { return kInbox; }
const Member& sent() { return kSent; }
const Member& king() { return kKing; }
const Member& gm() { return kGm; }

// The tab numbers 2 to 5 are distinct, so the search order does not matter; tab 1 has no record
// and gives null.
const Member* memberOfTab(int tab) {
    for (const Member* m : {&kInbox, &kSent, &kGm, &kKing})
        if (m->tab == tab) return m;
    return nullptr;
}

kit::Request request(const Member& m, const char* method, json fields) {
    if (m.gm) return {.base = APP_DATA.GM_URL, .c = "gmmail", .m = method, .fields = withServer(std::move(fields))};
    return {.base = APP_DATA.T2_URL, .c = "message", .m = method, .fields = std::move(fields)};
}

// For the sent folder this gives f 1, p 1, per 100, t 1; for the game-master folder just p 1 and
// per 100.
json folderFields(const Member& m) {
    if (m.gm) return {{"p", 1}, {"per", 100}};
    return {{"f", m.f}, {"p", 1}, {"per", 100}, {"t", m.t}};
}

kit::Request folderRequest(int tab) {
    if (const Member* m = memberOfTab(tab)) return request(*m, "get_message", folderFields(*m));
    // Reached by any number without a member, not just by tab 1.
    return {.base = APP_DATA.T2_URL, .c = "message", .m = "get_notice"};
}

json detailFields(const Member& m, const json& record) {
    if (m.gm) return {{"id", jsonGet(record, "id")}};
    // rt hands the record's own type back to the server along with its id.
    json fields = {{"t", 2}, {"id", jsonGet(record, "id")}, {"rt", jsonGet(record, "type")}};
    if (m.fInDetail) fields["f"] = 1;
    return fields;
}

json sendFields(const Member& m, const std::string& name, const std::string& text) {
    switch (m.send) {
        case SendForm::Letter: return {{"n", name}, {"i", text}};
        // The king reads every letter of this tab: the name typed is only checked, never sent.
        case SendForm::King: return {{"sure", 0}, {"t", 2}, {"n", "asdasd"}, {"i", text}};
        case SendForm::Gm: return {{"i", text}};
    }
    return json::object();
}

json deleteFields(const Member& m, const json& id) {
    if (m.gm) return {{"id", id}};
    json fields = {{"t", 1}, {"id", id}};
    if (m.fInDelete) fields["f"] = 1;
    return fields;
}

json deleteAllFields(const Member& m) {
    if (m.gm) return json::object();
    return {{"t", 1}};
}

// The name is checked before the text, so with both empty the result is error_1. A field that
// still reads ID_92 or ID_93 counts as not filled in. With nameFixed the name is not looked at.
std::string sendCheck(const Member& m, const std::string& name, const std::string& text) {
    if (!m.nameFixed && (name.empty() || name == STRING.text("ID_92"))) return "error_1";
    if (text.empty() || text == STRING.text("ID_93")) return "error_3";
    return {};
}

bool isKingLetter(const json& record) { return jsonInt(record, "type") == 10; }

// In the inbox a king letter shows the king_mail label and the name in place of its message. A
// letter from "Ann" saying "Hi" otherwise gives "[Ann]" and "Hi".
std::pair<std::string, std::string> rowCaption(const Member& m, const json& record) {
    const std::string name = jsonStr(record, "name");
    switch (m.caption) {
        case Caption::Inbox:
            if (isKingLetter(record)) return {STRING.text("king_mail"), name};
            return {"[" + name + "]", jsonStr(record, "message")};
        case Caption::Bracketed: return {"[" + name + "]", jsonStr(record, "message")};
        case Caption::King: return {STRING.text("zhi") + STRING.text("king") + STRING.text("colon"), name};
    }
    return {};
}

std::vector<std::string> noticeTexts(const json& reply) {
    const json& list = jsonGet(reply, "list");
    std::vector<std::string> texts;
    for (size_t i = 0; i < kMaxNotices; ++i) {
        // The list may be an array, read from index 0, or an object keyed from "1".
        const json& entry = list.is_array() ? jsonGet(list, i) : jsonGet(list, std::to_string(i + 1));
        // Reading ends at the first gap: keys "1", "2" and "4" give two texts.
        if (!entry.is_object()) break;
        texts.push_back(jsonStr(entry, "info"));
    }
    return texts;
}

std::vector<kit::ListEntry> letterRows(const json& reply) {
    std::vector<kit::ListEntry> rows = kit::listRows(jsonGet(reply, "list"));
    // The limit is on the place, not on the number of rows: places 1, 3 and 21 leave 1 and 3.
    std::erase_if(rows, [](const kit::ListEntry& e) { return e.place > kMaxLetters; });
    return rows;
}

long long status(const json& reply) {
    // Outside every status the folders tell apart (1 and -1).
    constexpr long long kNone = 0;
    // A reply that is not an object counts the same as one without a status.
    return reply.is_object() ? jsonInt(reply, "status", kNone) : kNone;
}

}  // namespace mail
