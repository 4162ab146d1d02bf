// Chat markup: cutting a chat line into plain runs and brace groups. Kept apart from the rest
// of CommonTool (no engine code) so that the fuzz target builds it alone.
#include <charconv>
#include <cmath>

#include "tool/CommonTool.h"
#include "tool/FloatChars.h"

namespace CommonTool {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<double> digitsValue(std::string_view digits) {
    double d = 0;
    if (!floatchars::parse(digits, d) || !std::isfinite(d)) return std::nullopt;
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
    if (pos < text.size() || text.empty()) out.push_back(makeSegment(text.substr(pos)));
    return out;
}

json stringToJson(std::string_view text) {
    json out = json::array();
    for (const ChatSegment& s : stringToTable(text)) {
        json seg = {{"str", s.str}};
        if (s.num_1) seg["num_1"] = *s.num_1;
        if (s.num_2) seg["num_2"] = *s.num_2;
        out.push_back(std::move(seg));
    }
    return out;
}

}  // namespace CommonTool
