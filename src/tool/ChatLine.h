// Chat records and chat lines: the one reader of a chat-server record, the filing of a reply's
// records into the chat buffer and the horn queue, the link kinds, the colour tag, the team
// invitation, and the three readings of a line (the chat window's runs, the HUD ticker's runs,
// the horn ticker's split). Pure code over JSON values: the fuzz target builds it alone.
//
// Chat text comes from other players. A run only ever becomes a label and one of the fixed
// actions; the numbers it carries are request fields, never part of an address or a name.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commonData/GameData.h"
#include "engine/base/Types.h"
#include "tool/CommonTool.h"

namespace chat {

using engine::Color3B;

// --- record ---

// One chat record. `message` holds the segments; a horn line (kind 2) keeps its text in `text`.
struct ChatRecord {
    std::optional<long long> type;  // none when `type` is not a whole number
    std::string nickname;
    json uid;  // as the server sent it; handed to the player menu
    std::vector<ChatSegment> message;
    std::string text;
};
inline constexpr long long kHornKind = 2;
inline constexpr long long kOwnPrivateKind = 101;

// `type` read as a whole number: a number or a numeric text; true, false and fractions are not.
std::optional<long long> chatKind(const json& v);
// A record as the chat server sends it (message as markup text). Not an object: none. A message
// that is not text gives no segments.
std::optional<ChatRecord> readChatRecord(const json& item);
// A record as the buffer keeps it (message as segments {str, num_1?, num_2?}, in a list).
ChatRecord storedChatRecord(const json& entry);
// The stored form: type (as a number when it is one), nickname, uid, and the segments, or for a
// horn line the text.
json chatRecordJson(const ChatRecord& record);

// What one list of records did.
struct ChatFiled {
    size_t records = 0;      // records read, horn lines included
    std::vector<json> lines; // the records that went into the chat buffer, in order
    size_t horn = 0;         // lines queued for the horn ticker
};
// Files the records of a reply's `list` (an array, or an object keyed "1", "2", ...) in order:
// horn lines to the end of HORN_MEGS, every other record through addToChatMeg into
// ALL_CHAT_MEG. Sets IS_UPDATA_MEGBOX when a record was read. Entries that are not records are
// skipped.
ChatFiled fileChatList(const json& list, GameData& data);

// --- kinds ---

// The tabs of the chat window that list a record of this kind (1 all, 2 nation, 3 private,
// 4 server lines, 5 kind 7). A kind the table lacks is listed under tab 1 only; horn lines under
// none.
bool shownInTab(std::optional<long long> type, int tab);

enum class ChatLinkKind {
    CHAT_LINK_PLAYER = 1,
    CHAT_LINK_REPORT = 2,
    CHAT_LINK_STAGE_REPORT = 3,
    CHAT_LINK_TOWER_REPORT = 4,
    CHAT_LINK_YELLOW_TEXT = 5,
    CHAT_LINK_YELLOW_TAG = 9,
    CHAT_LINK_ISLAND_REPORT = 11,
    CHAT_LINK_GREEN_TEXT = 12,
};

// What a tap on a run does, after the click sound.
enum class ChatAction { none, player_menu, look_combat, replay, into_team };

struct ChatLinkRow {
    ChatLinkKind kind;
    Color3B window;
    Color3B hud;
    ChatAction tap;
    const char* controller = nullptr;  // replays: the game-server request
    const char* method = nullptr;
};
// The row of a segment's num_1; none for a kind the table lacks.
const ChatLinkRow* chatLink(std::optional<double> num_1);

// A number read out of chat text, used only when exact: a whole number from 0 to 2^53 - 1 (the
// largest that no neighbouring number rounds onto).
std::optional<long long> exactId(std::optional<double> n);
inline constexpr long long kMaxExactId = (1LL << 53) - 1;

// --- colour tag and team invitation ---

// A segment text holding "color" with at least 17 bytes: its first 18 bytes are the tag, bytes
// 12 to 17 (from 1) the colour; the text to draw is the rest.
struct ChatColorTag {
    Color3B color;
    std::string text;
};
std::optional<ChatColorTag> CHAT_COLOR_TAG(std::string_view str);
inline constexpr size_t kTagMinBytes = 17;
inline constexpr size_t kTagBytes = 18;

// [elite stage id, leader id, nation flag] between the first "<" and the first ">", split at the
// first two "|". None when a part is missing or not a whole number of digits.
std::optional<std::array<long long, 3>> CHAT_LINK_TEAM_INVITE(std::string_view str);
// A segment with an id whose text holds "into_team".
bool isTeamInvite(const ChatSegment& segment);

// The end of a cut of text to at most `bytes` bytes that keeps whole UTF-8 characters.
size_t utf8Cut(std::string_view text, size_t bytes);

// --- readings ---

// The texts and colours a line is drawn with (STRING, MEG_COLOR, the player's role name).
struct ChatTexts {
    std::array<std::string, 12> megType;  // entries 1 to 12 of meg_type
    std::array<Color3B, 12> megColor;     // entries 1 to 12 of MEG_COLOR
    std::string say, you, intoTeam;
    std::string ownName;
};
// From the loaded texts and the player record (not in the pure part).
ChatTexts chatTexts();

struct ChatRun {
    std::string text{};
    Color3B color{};
    bool tappable = false;  // a tap plays the click sound, then does `action`
    ChatAction action = ChatAction::none;
    std::string name{};  // player_menu
    json uid{};          // player_menu
    long long id = 0;  // look_combat, replay
    const ChatLinkRow* link = nullptr;  // replay: its request
    std::array<long long, 3> team{};    // into_team
    bool operator==(const ChatRun&) const = default;
};

// The chat window's line: prefix, speaker part (kinds 0, 1, 6), then one run per segment, in
// that order. A kind outside 0 to 11 and 101 has no prefix.
std::vector<ChatRun> windowLine(const ChatRecord& record, const ChatTexts& texts);
// The HUD ticker's line: prefix, nickname and say (kinds 0, 1, 6), then one run per segment with
// its text unchanged, coloured by the ticker's column of the link kinds. Nothing is tappable.
std::vector<ChatRun> tickerLine(const ChatRecord& record, const ChatTexts& texts);

// A horn line: the white prefix and the coloured text of its one tagged group; a line without
// such a group is all prefix, in white. Bytes after the group are dropped.
struct HornSplit {
    std::string prefix;
    std::string coloured;
    Color3B color;
};
HornSplit hornSplit(std::string_view message);

}  // namespace chat
