// A chat-server reply comes from the network and its lines from other players: the reply
// decoding, the record reader, the buffer, both line readings, the horn split and the
// invitation parse must take any bytes. Input that is not a JSON reply is used as the messages
// of a made-up reply, one line each.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tool/ChatLine.h"

namespace {

// Walks the text one code point at a time: the lead byte gives the number of continuation bytes n,
// and the bits gathered in cp are then checked for range. An empty text is valid.
bool validUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3, cp = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + n, so that index must exist. A three-byte lead at
        // 0 in a text of size 2 gives 0 + 2 >= 2 and is refused before any read past the end.
        if (i + n >= s.size()) return false;
        for (size_t k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Indexed by n, the smallest code point that needs that many continuation bytes. This
        // refuses overlong forms: C0 80 decodes to 0, below 0x80. Surrogates and values above
        // 0x10FFFF are refused as well.
        static constexpr uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

// Aborting makes the fuzzer report the input, and unlike assert it still works in a build with
// NDEBUG.
void check(bool ok) {
    if (!ok) std::abort();
}

// Between the first "<" and the first ">": digits and exactly two "|".
bool threeWholeNumbers(std::string_view str, const std::array<long long, 3>& team) {
    const size_t lt = str.find('<'), gt = str.find('>');
    if (lt == std::string_view::npos || gt == std::string_view::npos || gt < lt) return false;
    int bars = 0;
    for (char c : str.substr(lt + 1, gt - lt - 1)) {
        if (c == '|') ++bars;
        else if (c < '0' || c > '9') return false;
    }
    // The parsed numbers are checked besides the text, since digits alone would not show a value
    // that overflowed or passed the largest exact id.
    for (long long n : team)
        if (n < 0 || n > chat::kMaxExactId) return false;
    return bars == 2;
}

// Fixed plain ASCII texts, so invalid UTF-8 found in a run can only stem from the record. ownName
// equals one of the made-up nicknames, which brings in lines sent by the player himself.
chat::ChatTexts fuzzTexts() {
    chat::ChatTexts t;
    for (size_t i = 0; i < t.megType.size(); ++i) t.megType[i] = "[" + std::to_string(i + 1) + "]";
    t.say = ":";
    t.you = "you";
    t.intoTeam = "join";
    t.ownName = "me";
    return t;
}

void checkSegments(const chat::ChatRecord& record, const std::vector<chat::ChatRun>& runs, bool valid) {
    check(runs.size() >= record.message.size());
    // The message's runs are the last ones, one per segment. With 5 runs and 3 segments head is 2,
    // and run 2 belongs to segment 0.
    const size_t head = runs.size() - record.message.size();
    for (size_t i = 0; i < record.message.size(); ++i) {
        const chat::ChatRun& run = runs[head + i];
        const ChatSegment& seg = record.message[i];
        check(run.text.find_first_of(",{}") == std::string::npos);
        // Valid text must stay valid, which catches a cut inside a character. Broken input bytes
        // may come out broken.
        if (valid) check(validUtf8(run.text));
        if (run.action == chat::ChatAction::into_team) check(threeWholeNumbers(seg.str, run.team));
        if (auto team = chat::CHAT_LINK_TEAM_INVITE(seg.str)) check(threeWholeNumbers(seg.str, *team));
        if (run.action == chat::ChatAction::look_combat || run.action == chat::ChatAction::replay)
            check(run.id >= 0 && run.id <= chat::kMaxExactId);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    json reply = jsonDecode(text);
    if (!reply.is_object()) {
        static const json kinds[] = {0, 1, 2, 3, 6, 7, 9, 11, 101, 42, "6", "x"};
        json list = json::array();
        size_t start = 0, n = 0;
        // The <= lets empty input give one empty message, and a trailing newline a last empty one.
        // The loop ends because start becomes size + 1 after the final line.
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            list.push_back({{"type", kinds[n++ % std::size(kinds)]},
                            {"nickname", n % 2 ? "me" : "him"},
                            {"uid", 1},
                            {"message", std::string(text.substr(start, end - start))}});
            start = end + 1;
        }
        reply = {{"status", 1}, {"list", std::move(list)}};
    }

    GameData state;
    for (int i = 0; i < 25; ++i) CommonTool::addToChatMeg(state.ALL_CHAT_MEG, json{{"type", 0}, {"message", json::array()}});
    const chat::ChatTexts texts = fuzzTexts();
    // The second round files the same list over the buffer the first one left, so the size limit
    // is also checked with repeated records.
    for (int round = 0; round < 2; ++round) {
        const chat::ChatFiled filed = chat::fileChatList(jsonGet(reply, "list"), state);
        check(state.ALL_CHAT_MEG.size() <= CommonTool::kChatBufferSize);
        // A filed record ends up either as a line or as a horn, never as both and never dropped
        // from the count.
        check(filed.lines.size() + filed.horn == filed.records);
    }

    // Each server record as read, and as the buffer gives it back.
    for (const json& item : jsonList(jsonGet(reply, "list"))) {
        const auto record = chat::readChatRecord(item);
        if (!record) continue;
        const json& message = jsonGet(item, "message");
        // The type test has to come first: get_ref throws on a message that is not a string, and
        // && keeps it from being reached.
        const bool valid = message.is_string() && validUtf8(message.get_ref<const std::string&>());
        if (record->type == chat::kHornKind) {
            const chat::HornSplit horn = chat::hornSplit(record->text);
            if (valid) check(validUtf8(horn.prefix) && validUtf8(horn.coloured));
            continue;
        }
        // The record must satisfy the same checks after a trip through its JSON form, which is how
        // the buffer keeps it.
        for (const chat::ChatRecord& r : {*record, chat::storedChatRecord(chat::chatRecordJson(*record))}) {
            checkSegments(r, chat::windowLine(r, texts), valid);
            checkSegments(r, chat::tickerLine(r, texts), valid);
        }
    }
    for (const json& entry : state.ALL_CHAT_MEG) {
        const chat::ChatRecord r = chat::storedChatRecord(entry);
        chat::windowLine(r, texts);
        chat::tickerLine(r, texts);
    }
    // The raw input also goes straight to the invitation parse, so it is reached without a
    // well-formed record around it.
    if (auto team = chat::CHAT_LINK_TEAM_INVITE(text)) check(threeWholeNumbers(text, *team));
    return 0;
}
