// Chat markup: cutting a chat line into plain runs and brace groups, and the colour of a tag.
// Kept apart from the rest of CommonTool (no engine code) so that the fuzz target builds it
// alone.
#include <charconv>
#include <cmath>
#include <limits>

#include "tool/CommonTool.h"
#include "tool/FloatChars.h"

namespace CommonTool {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A run of digits is always a whole number; one too long for a double still counts (as the
// largest double, which no reader takes for an exact id).
double digitsValue(std::string_view digits) {
    double d = 0;
    if (!floatchars::parse(digits, d) || !std::isfinite(d)) return std::numeric_limits<double>::max();
    return d;
}

ChatSegment makeSegment(std::string_view piece) {
    ChatSegment seg;
    // num_1: the first "{" followed by digits; those digits.
    size_t n1Begin = std::string_view::npos, n1End = 0;
    for (size_t i = 0; i + 1 < piece.size(); ++i) {
        if (piece[i] == '{' && isDigit(piece[i + 1])) {
            n1Begin = i + 1;
            n1End = n1Begin;
            while (n1End < piece.size() && isDigit(piece[n1End])) ++n1End;
            break;
        }
    }
    // num_2: the first run of digits that ends at a "}".
    size_t n2Begin = std::string_view::npos, n2End = 0;
    for (size_t i = 0; i < piece.size();) {
        if (!isDigit(piece[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < piece.size() && isDigit(piece[j])) ++j;
        if (j < piece.size() && piece[j] == '}') {
            n2Begin = i;
            n2End = j;
            break;
        }
        i = j;
    }
    if (n1Begin != std::string_view::npos)
        seg.num_1 = digitsValue(piece.substr(n1Begin, n1End - n1Begin));
    if (n2Begin != std::string_view::npos)
        seg.num_2 = digitsValue(piece.substr(n2Begin, n2End - n2Begin));

    size_t from = 0, to = piece.size();
    if (n1Begin != std::string_view::npos) from = n1End;
    if (n2Begin != std::string_view::npos) to = n2Begin;
    std::string_view text = from < to ? piece.substr(from, to - from) : std::string_view{};
    seg.str.reserve(text.size());
    for (char c : text)
        if (c != ',' && c != '{' && c != '}') seg.str += c;
    return seg;
}

}  // namespace

std::vector<ChatSegment> stringToTable(std::string_view text) {
    std::vector<ChatSegment> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t open = text.find('{', pos);
        size_t close = open == std::string_view::npos ? open : text.find('}', open + 1);
        if (close == std::string_view::npos) break;
        if (open > pos) out.push_back(makeSegment(text.substr(pos, open - pos)));
        out.push_back(makeSegment(text.substr(open, close - open + 1)));
        pos = close + 1;
    }
    if (pos < text.size()) out.push_back(makeSegment(text.substr(pos)));
    return out;
}

engine::Color3B ToColorByString(std::string_view text) {
    // Characters 12..17 counted from 1 are offsets 11..16.
    if (text.size() < 17) return engine::Color3B::white();
    uint8_t rgb[3];
    for (int i = 0; i < 3; ++i) {
        std::string_view pair = text.substr(11 + 2 * i, 2);
        unsigned v = 0;
        auto [end, ec] = std::from_chars(pair.data(), pair.data() + 2, v, 16);
        if (ec != std::errc() || end != pair.data() + 2) return engine::Color3B::white();
        rgb[i] = static_cast<uint8_t>(v);
    }
    return {rgb[0], rgb[1], rgb[2]};
}

void addToChatMeg(json& list, json message) {
    if (list.is_null()) list = json::array();
    // Our own buffer made into something else is a fault elsewhere; it is not papered over here.
    if (!list.is_array()) return;
    if (list.size() >= kChatBufferSize) list.erase(list.begin());
    list.push_back(std::move(message));
}

}  // namespace CommonTool
