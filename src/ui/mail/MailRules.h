// The mailbox's decisions as data and plain functions: the five tabs' folder requests, the
// notices shown, and the four letter folders (inbox, sent, letters to the king, game-master
// mail) as one table of what each does otherwise.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "tool/JsonRead.h"

namespace mail {

inline constexpr int kTabs = 5;
inline constexpr size_t kMaxNotices = 100;
inline constexpr size_t kMaxLetters = 20;

// The folder request a tap on tab 1..5 sends (also every reload of that tab's folder).
kit::Request folderRequest(int tab);

// The notice texts a notice reply shows: entries 1 to 100, up to the first missing one.
std::vector<std::string> noticeTexts(const json& reply);

// The letters a folder reply shows as rows: the first 20 places of its list.
std::vector<kit::ListEntry> letterRows(const json& reply);

// A reply's status as a number; a reply without one has none of the statuses the folders read.
long long status(const json& reply);

enum class Panels {
    ComposeOnly,     // compose in front, reading hidden
    ComposeOverRead, // compose in front, reading behind and visible
    ReadOnly,        // reading in front, compose behind and hidden
};
enum class Caption { Inbox, Bracketed, King };
enum class SendForm { Letter, King, Gm };
enum class AfterSend {
    CloseCompose,  // no reload; the fields keep their text
    Rebuild,       // reload; a refused reload shows error_6
    RebuildKing,   // reload; -1 shows error_5, another refusal error_6
};
enum class ReplyRule { InboxDetail, Never, WithLetter };

// One folder of the family: everything in which the members differ.
struct Member {
    const char* name;  // the tab layer's class
    int tab;
    bool gm;           // the game-master server under gmmail, with serverid on every request
    long long f = 0, t = 1;   // folder fields (not on the game-master server)
    bool fInDetail = false;   // the detail request also carries f 1
    bool fInDelete = false;   // the delete request also carries f 1
    const char* envelope;
    const char* badge;
    Caption caption;
    const char* nameLabel;     // both panels' name labels at build (then `colon`)
    Panels panels;             // at build without a preset recipient
    bool selectFirst;          // row 1 selected at build, its detail the reply's info
    bool kingLine;             // the reading panel has a king line
    bool kingLetters;          // letters of type 10 are the king's: their line and name label
    ReplyRule reply;
    const char* newCaption;
    SendForm send;
    AfterSend afterSend;
    bool nameFixed;            // the name field reads "GM" and takes no input
    bool retapClicks;          // a tap on the selected row still clicks
    bool idleNewClicks;        // new mail with the compose panel in front still clicks
};

const Member& inbox();
const Member& sent();
const Member& king();
const Member& gm();
// The member shown on tab 2..5; null for the notices tab or another number.
const Member* memberOfTab(int tab);

// A request of the member's server: method with these fields (serverid added on the
// game-master server).
kit::Request request(const Member& m, const char* method, json fields = json::object());
json folderFields(const Member& m);
json detailFields(const Member& m, const json& record);
json sendFields(const Member& m, const std::string& name, const std::string& text);
json deleteFields(const Member& m, const json& id);
json deleteAllFields(const Member& m);

// The hint key (of error_hit) that stops a send, or empty when the letter may go.
std::string sendCheck(const Member& m, const std::string& name, const std::string& text);

// The two labels of a letter's row.
std::pair<std::string, std::string> rowCaption(const Member& m, const json& record);

// Inbox: the row's letter is a king letter.
bool isKingLetter(const json& record);

}  // namespace mail
