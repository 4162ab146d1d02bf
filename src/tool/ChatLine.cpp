/*
 * Turns chat messages into records, files them in the game data, and lays each record out as
 * coloured runs. fileChatList reads items from the server with readChatRecord and stores them in
 * the form chatRecordJson writes, which storedChatRecord reads back. windowLine builds the
 * tappable chat window line and tickerLine a plain one; both look up the record's kind in kKinds
 * and each segment's num_1 in kLinks. Numbers from messages become ids only when they are whole
 * and within kMaxExactId.
 */
#include "tool/ChatLine.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace chat {

namespace {

constexpr Color3B kCream{246, 242, 194}, kGreen{47, 218, 7}, kYellow{255, 255, 0}, kWhite{255, 255, 255};

// Tabs as bits: tab t is bit t - 1.
constexpr unsigned tab(int t) { return 1u << (t - 1); }

// Describes how one message kind is shown. `entry` counts from 1, so prefixRun subtracts one;
// `tabs` of 0 keeps the kind out of every tab; `speaker` adds the sender and the "say" text.
struct KindRow {
    long long type;
    int entry;  // of meg_type and MEG_COLOR
    unsigned tabs;
    bool speaker;
    bool privateLine;  // kindless segments take the private colour
};
constexpr unsigned kServerTabs = tab(1) | tab(4);
// The row for kOwnPrivateKind borrows entry 2 from the private kind, so it has the same prefix and
// tabs but no speaker part.
constexpr KindRow kKinds[] = {
    {0, 1, tab(1), true, false},
    {1, 2, tab(1) | tab(3), true, true},
    {2, 3, 0, false, false},
    {3, 4, kServerTabs, false, false},
    {4, 5, kServerTabs, false, false},
    {5, 6, kServerTabs, false, false},
    {6, 7, tab(1) | tab(2), true, false},
    {7, 8, tab(1) | tab(5), false, false},
    {8, 9, kServerTabs, false, false},
    {9, 10, kServerTabs, false, false},
    {10, 11, kServerTabs, false, false},
    {11, 12, kServerTabs, false, false},
    {kOwnPrivateKind, 2, tab(1) | tab(3), false, true},
};

// Null for a missing or unlisted kind. Callers then fall back: shownInTab to tab 1, and the line
// builders to a line without prefix or speaker.
const KindRow* kindRow(std::optional<long long> type) {
    if (!type) return nullptr;
    for (const KindRow& k : kKinds)
        if (k.type == *type) return &k;
    return nullptr;
}

// A row whose action is none affects only the colour: windowLine gives its segments no action,
// even when they carry an id.
constexpr ChatLinkRow kLinks[] = {
    {ChatLinkKind::CHAT_LINK_PLAYER, kCream, kCream, ChatAction::player_menu},
    {ChatLinkKind::CHAT_LINK_REPORT, kGreen, kGreen, ChatAction::look_combat},
    {ChatLinkKind::CHAT_LINK_STAGE_REPORT, kGreen, kWhite, ChatAction::replay, "map", "report_detail"},
    {ChatLinkKind::CHAT_LINK_TOWER_REPORT, kGreen, kWhite, ChatAction::replay, "tower", "get_report_info"},
    {ChatLinkKind::CHAT_LINK_YELLOW_TEXT, kYellow, kWhite, ChatAction::none},
    {ChatLinkKind::CHAT_LINK_YELLOW_TAG, kYellow, kYellow, ChatAction::none},
    {ChatLinkKind::CHAT_LINK_ISLAND_REPORT, kGreen, kWhite, ChatAction::replay, "island", "get_report_info"},
    {ChatLinkKind::CHAT_LINK_GREEN_TEXT, {0, 255, 0}, kWhite, ChatAction::none},
};

// A stored number: a number or numeric text; anything else (true and false included) is none.
std::optional<double> storedNumber(const json& obj, std::string_view key) {
    if (!jsonHas(obj, key)) return std::nullopt;
    const json& v = jsonGet(obj, key);
    if (v.is_boolean()) return std::nullopt;
    // NaN serves as the "no number" default because 0 is a valid stored value.
    const double d = jsonToNum(v, std::numeric_limits<double>::quiet_NaN());
    if (std::isnan(d)) return std::nullopt;
    return d;
}

// One or more ASCII digits giving an exact id.
std::optional<long long> wholeNumber(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    unsigned long long v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // from_chars reports an error for digits too large for the type, so twenty nines are refused
    // rather than wrapped. Leading zeros are accepted: "007" gives 7.
    if (ec != std::errc() || end != digits.data() + digits.size() || v > static_cast<unsigned long long>(kMaxExactId))
        return std::nullopt;
    return static_cast<long long>(v);
}

// Absent numbers are left out and not written as null, so storedChatRecord reads them back as
// absent.
json segmentsJson(const std::vector<ChatSegment>& segments) {
    json out = json::array();
    for (const ChatSegment& s : segments) {
        json seg = {{"str", s.str}};
        if (s.num_1) seg["num_1"] = *s.num_1;
        if (s.num_2) seg["num_2"] = *s.num_2;
        out.push_back(std::move(seg));
    }
    return out;
}

// The fields both forms share; the message is read by each.
ChatRecord recordFields(const json& obj) {
    ChatRecord r;
    r.type = chatKind(jsonGet(obj, "type"));
    r.nickname = jsonStr(obj, "nickname");
    r.uid = jsonGet(obj, "uid");
    return r;
}

ChatRun prefixRun(const KindRow& k, const ChatTexts& texts) {
    // Entries run from 1 to 12, so both text lists need at least 12 elements.
    const size_t i = static_cast<size_t>(k.entry - 1);
    return {texts.megType[i], texts.megColor[i]};
}

}  // namespace

// --- record ---

std::optional<long long> chatKind(const json& v) {
    // Tested before the conversion so that `true` cannot pass as a kind number.
    if (v.is_boolean()) return std::nullopt;
    const double d = jsonToNum(v, std::numeric_limits<double>::quiet_NaN());
    // Fractions such as 3.5 are refused, and the range is checked before the cast, which is
    // undefined for a double that does not fit.
    if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > static_cast<double>(kMaxExactId))
        return std::nullopt;
    return static_cast<long long>(d);
}

// The server sends `message` as a string. A horn message keeps it as plain text, others have it
// parsed into segments; a message of another type leaves both empty.
std::optional<ChatRecord> readChatRecord(const json& item) {
    if (!item.is_object()) return std::nullopt;
    ChatRecord r = recordFields(item);
    const json& message = jsonGet(item, "message");
    if (message.is_string()) {
        if (r.type == kHornKind)
            r.text = message.get<std::string>();
        else
            r.message = CommonTool::stringToTable(message.get<std::string>());
    }
    return r;
}

// Decides by the form of `message`, not by the kind: a string becomes the text and a list becomes
// segments, with entries that are no objects skipped.
ChatRecord storedChatRecord(const json& entry) {
    ChatRecord r = recordFields(entry);
    const json& message = jsonGet(entry, "message");
    if (message.is_string()) r.text = message.get<std::string>();
    for (const json& p : jsonList(message)) {
        if (!p.is_object()) continue;
        r.message.push_back({jsonStr(p, "str"), storedNumber(p, "num_1"), storedNumber(p, "num_2")});
    }
    return r;
}

json chatRecordJson(const ChatRecord& r) {
    json out = {{"type", r.type ? json(*r.type) : json(nullptr)}, {"nickname", r.nickname}, {"uid", r.uid}};
    out["message"] = r.type == kHornKind ? json(r.text) : segmentsJson(r.message);
    return out;
}

ChatFiled fileChatList(const json& list, GameData& data) {
    ChatFiled filed;
    for (const json& item : jsonList(list)) {
        std::optional<ChatRecord> record = readChatRecord(item);
        if (!record) continue;
        ++filed.records;
        json entry = chatRecordJson(*record);
        if (record->type == kHornKind) {
            data.HORN_MEGS.megs.push_back(std::move(entry));
            ++filed.horn;
        } else {
            // Copied here first, because the next line moves the entry away into the stored chat.
            filed.lines.push_back(entry);
            CommonTool::addToChatMeg(data.ALL_CHAT_MEG, std::move(entry));
        }
    }
    // Only ever raised here: a list without usable records leaves the flag as it was.
    if (filed.records > 0) data.IS_UPDATA_MEGBOX = true;
    return filed;
}

// --- kinds ---

bool shownInTab(std::optional<long long> type, int t) {
    // Must come before tab(t), where t = 0 would shift by a negative amount.
    if (t < 1 || t > 5) return false;
    const KindRow* k = kindRow(type);
    // A kind without a row shows in tab 1 only. Kind 6 has bits 1 and 2 set, making 3: tab 2
    // (value 2) matches, tab 3 (value 4) does not.
    return ((k ? k->tabs : tab(1)) & tab(t)) != 0;
}

const ChatLinkRow* chatLink(std::optional<double> num_1) {
    if (!num_1) return nullptr;
    for (const ChatLinkRow& row : kLinks)
        if (static_cast<double>(row.kind) == *num_1) return &row;
    return nullptr;
}

std::optional<long long> exactId(std::optional<double> n) {
    // Written as !(n >= 0) so that NaN is refused along with negative numbers.
    if (!n || !(*n >= 0) || *n > static_cast<double>(kMaxExactId) || *n != std::trunc(*n)) return std::nullopt;
    return static_cast<long long>(*n);
}

// --- colour tag and team invitation ---

size_t utf8Cut(std::string_view text, size_t bytes) {
    if (text.size() <= bytes) return text.size();
    size_t end = bytes;
    // Back off continuation bytes so the cut lands on a character's first byte.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return end;
}

std::optional<ChatColorTag> CHAT_COLOR_TAG(std::string_view str) {
    if (str.size() < kTagMinBytes || str.find("color") == std::string_view::npos) return std::nullopt;
    // A character that straddles the tag's end goes with the text, whole.
    return ChatColorTag{CommonTool::ToColorByString(str), std::string(str.substr(utf8Cut(str, kTagBytes)))};
}

std::optional<std::array<long long, 3>> CHAT_LINK_TEAM_INVITE(std::string_view str) {
    const size_t lt = str.find('<'), gt = str.find('>');
    if (lt == std::string_view::npos || gt == std::string_view::npos || gt < lt) return std::nullopt;
    const std::string_view inner = str.substr(lt + 1, gt - lt - 1);
    const size_t bar1 = inner.find('|');
    // A missing first bar is carried over as npos, so the one test below covers both bars.
    const size_t bar2 = bar1 == std::string_view::npos ? bar1 : inner.find('|', bar1 + 1);
    if (bar2 == std::string_view::npos) return std::nullopt;
    auto elite = wholeNumber(inner.substr(0, bar1));
    auto leader = wholeNumber(inner.substr(bar1 + 1, bar2 - bar1 - 1));
    // Takes everything after the second bar, so "<1|25|0>" gives 1, 25 and 0, while a fourth part
    // leaves a bar among the digits and the whole invitation is refused.
    auto flag = wholeNumber(inner.substr(bar2 + 1));
    if (!elite || !leader || !flag) return std::nullopt;
    return std::array<long long, 3>{*elite, *leader, *flag};
}

bool isTeamInvite(const ChatSegment& segment) {
    return segment.num_2.has_value() && segment.str.find("into_team") != std::string::npos;
}

// --- readings ---

std::vector<ChatRun> windowLine(const ChatRecord& record, const ChatTexts& texts) {
    std::vector<ChatRun> runs;
    const KindRow* k = kindRow(record.type);
    if (k) runs.push_back(prefixRun(*k, texts));
    if (k && k->speaker) {
        // The player's own name becomes the "you" text and cannot be tapped; other names open the
        // player menu.
        if (record.nickname == texts.ownName) {
            runs.push_back({texts.you, kCream});
        } else {
            ChatRun who{record.nickname, kCream, true, ChatAction::player_menu};
            who.name = record.nickname;
            who.uid = record.uid;
            runs.push_back(std::move(who));
        }
        runs.push_back({texts.say, kWhite});
    }
    const bool privateLine = k && k->privateLine;
    for (const ChatSegment& seg : record.message) {
        const std::optional<ChatColorTag> tag = CHAT_COLOR_TAG(seg.str);
        const ChatLinkRow* link = chatLink(seg.num_1);
        ChatRun run{tag ? tag->text : seg.str};
        if (isTeamInvite(seg)) {
            run.text = texts.intoTeam;
            run.tappable = true;
            // An invitation whose numbers cannot be read still shows its text, but gets no action
            // or team.
            if (auto team = CHAT_LINK_TEAM_INVITE(seg.str)) {
                run.action = ChatAction::into_team;
                run.team = *team;
            }
        } else if (seg.num_2) {
            run.tappable = true;
            // An id that its digits do not give exactly is never sent: the tap does nothing.
            const std::optional<long long> id = exactId(seg.num_2);
            if (link && id && link->tap != ChatAction::none) {
                run.action = link->tap;
                if (link->tap == ChatAction::player_menu) {
                    run.name = seg.str;
                    run.uid = *id;
                } else {
                    run.id = *id;
                    run.link = link;
                }
            }
        }
        // With num_1 the order is link colour, tag colour, white. Without it, a private line takes
        // the private colour, entry 2, ahead of any tag.
        if (seg.num_1)
            run.color = link ? link->window : tag ? tag->color : kWhite;
        else
            run.color = privateLine ? texts.megColor[1] : tag ? tag->color : kWhite;
        runs.push_back(std::move(run));
    }
    return runs;
}

// Unlike windowLine, keeps the sender's name even when it is the player's own, leaves segment text
// as it stands, colour tags included, and takes the link's hud colour.
std::vector<ChatRun> tickerLine(const ChatRecord& record, const ChatTexts& texts) {
    std::vector<ChatRun> runs;
    const KindRow* k = kindRow(record.type);
    if (k) runs.push_back(prefixRun(*k, texts));
    if (k && k->speaker) {
        runs.push_back({record.nickname, kCream});
        runs.push_back({texts.say, kCream});
    }
    for (const ChatSegment& seg : record.message) {
        const ChatLinkRow* link = chatLink(seg.num_1);
        runs.push_back({seg.str, link ? link->hud : kWhite});
    }
    return runs;
}

HornSplit hornSplit(std::string_view message) {
    const size_t open = message.find('{');
    const size_t close = open == std::string_view::npos ? open : message.find('}', open + 1);
    const size_t comma = open == std::string_view::npos ? open : message.find(',', open + 1);
    // A missing comma is npos, the largest value, so `comma < close` refuses it before the
    // subtraction uses it.
    const bool coloured = message.find("color") != std::string_view::npos && close != std::string_view::npos &&
                          comma < close && comma - open - 1 >= kTagMinBytes;
    if (!coloured) return {std::string(message), "", kWhite};
    const std::string_view tag = message.substr(open + 1, comma - open - 1);
    // For "Hail {T,Bob}", where T is a long enough colour tag, the parts are "Hail ", "Bob" and
    // the colour read from T.
    return {std::string(message.substr(0, open)), std::string(message.substr(comma + 1, close - comma - 1)),
            CommonTool::ToColorByString(tag)};
}

}  // namespace chat
