// jsonDecode: reply text into the value the library's own parser makes of it (the same types:
// a whole number without a sign is unsigned; the same texts accepted; the last of two equal keys
// kept), in one pass with strings copied in runs. The library's lexer copies every character twice
// and keeps a second copy for its error messages, which made it most of a battle report's build.
#include "tool/JsonRead.h"

#include <cerrno>
#include <cmath>
#include <clocale>
#include <cstdlib>
#include <cstring>

namespace {

// A recursive descent parser over a borrowed text. Each reading step starts with at_ on the first
// character of its token and leaves it just past the last. A false return means the whole text is
// refused: nothing backs up or tries again, so at_, depth_ and the half-filled output are
// meaningless after it. One object serves one read.
class Reader {
public:
    // Only pointers are kept, so the text must stay alive during the read. Cutting end_ at the
    // first zero byte means the two characters "1" and zero, followed by anything, read as the
    // number 1, while a string holding a zero byte loses its closing quote and is refused.
    explicit Reader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {
        // The library's lexer ends the input at a zero byte outside a string; inside one it is an
        // unescaped control character, refused either way.
        if (const void* nul = std::memchr(at_, 0, text.size())) end_ = static_cast<const char*>(nul);
    }

    bool read(json& out) {
        // A byte order mark may open the text, whole or not at all.
        if (end_ - at_ >= 1 && uint8_t(*at_) == 0xEF) {
            // The length is tested first, so a text of one or two bytes is refused without reading
            // past its end.
            if (end_ - at_ < 3 || uint8_t(at_[1]) != 0xBB || uint8_t(at_[2]) != 0xBF) return false;
            at_ += 3;
        }
        skipBlanks();
        if (!value(out)) return false;
        skipBlanks();
        // Only blanks may follow the value. For "1 2" the reader stops at the 2, short of the end,
        // and the text is refused.
        return at_ == end_;
    }

private:
    void skipBlanks() {
        while (at_ < end_ && (*at_ == ' ' || *at_ == '\t' || *at_ == '\n' || *at_ == '\r')) ++at_;
    }

    // Matches only the word itself. In "truex" the word matches and the x is left over, which the
    // caller then refuses as it is no comma, bracket or end.
    bool literal(const char* word, size_t n) {
        if (size_t(end_ - at_) < n || std::memcmp(at_, word, n) != 0) return false;
        at_ += n;
        return true;
    }

    // The first character alone decides the kind of value. For literals the output is set before
    // the word is checked, which is harmless because a failed read discards the output.
    bool value(json& out) {
        if (at_ == end_) return false;
        switch (*at_) {
            case '{': return object(out);
            case '[': return array(out);
            case '"': {
                // The string is made inside the output first and then filled in place, which saves
                // a temporary and a move.
                out = json::string_t();
                return string(out.get_ref<json::string_t&>());
            }
            case 't':
                out = true;
                return literal("true", 4);
            case 'f':
                out = false;
                return literal("false", 5);
            case 'n':
                out = nullptr;
                return literal("null", 4);
            // Anything else must be a number; number() refuses a character that is neither a minus
            // sign nor a digit, so stray punctuation ends here too.
            default: return number(out);
        }
    }

    // Enters an object or array. Each level of nesting is a level of C++ recursion, so the limit
    // bounds the stack that a text can use. With depth_ starting at 0, exactly kMaxJsonDepth
    // levels are accepted and the next one is refused.
    bool open() {
        if (depth_ >= kMaxJsonDepth) return false;
        ++depth_;
        ++at_;
        skipBlanks();
        return true;
    }

    bool object(json& out) {
        if (!open()) return false;
        out = json::object();
        auto& members = out.get_ref<json::object_t&>();
        // The empty object is handled before the loop, because inside it a key is required. That
        // is also why "{"a":1,}" is refused: after the comma the loop wants a quote.
        if (at_ < end_ && *at_ == '}') return close();
        for (;;) {
            if (at_ == end_ || *at_ != '"') return false;
            std::string key;
            if (!string(key)) return false;
            skipBlanks();
            if (at_ == end_ || *at_ != ':') return false;
            ++at_;
            skipBlanks();
            json v;
            if (!value(v)) return false;
            // Indexing and then assigning overwrites an earlier member of the same name; an insert
            // or emplace would keep the first one instead.
            members[std::move(key)] = std::move(v);
            skipBlanks();
            if (at_ == end_) return false;
            if (*at_ == '}') return close();
            if (*at_ != ',') return false;
            ++at_;
            skipBlanks();
        }
    }

    bool array(json& out) {
        if (!open()) return false;
        out = json::array();
        auto& items = out.get_ref<json::array_t&>();
        if (at_ < end_ && *at_ == ']') return close();
        for (;;) {
            // The element is built in its final place. The reference from back() stays valid while
            // it is filled, since nested values grow their own containers and not this one. After
            // a trailing comma value() meets the bracket and fails.
            items.emplace_back();
            if (!value(items.back())) return false;
            skipBlanks();
            if (at_ == end_) return false;
            if (*at_ == ']') return close();
            if (*at_ != ',') return false;
            ++at_;
            skipBlanks();
        }
    }

    // Undoes open() on success. Failing paths skip it, as depth_ no longer matters once the text
    // is refused.
    bool close() {
        ++at_;
        --depth_;
        return true;
    }

    static int hexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Four hex digits after "\u".
    bool codeUnit(unsigned& out) {
        if (end_ - at_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            int d = hexDigit(at_[i]);
            if (d < 0) return false;
            // Each digit shifts the earlier ones up by four bits: "00e9" goes 0, 0, 14, 233, which
            // is 0xE9.
            out = out * 16 + unsigned(d);
        }
        at_ += 4;
        return true;
    }

    // Splits a code point into six-bit groups behind a lead byte that tells the length. 0xE9 takes
    // two bytes: 0xC0 | 3 and 0x80 | 0x29, giving C3 A9. Surrogates must not get here; escape()
    // has refused or joined them.
    static void appendUtf8(std::string& s, unsigned cp) {
        if (cp < 0x80) {
            s += char(cp);
        } else if (cp < 0x800) {
            s += char(0xC0 | (cp >> 6));
            s += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += char(0xE0 | (cp >> 12));
            s += char(0x80 | ((cp >> 6) & 0x3F));
            s += char(0x80 | (cp & 0x3F));
        } else {
            s += char(0xF0 | (cp >> 18));
            s += char(0x80 | ((cp >> 12) & 0x3F));
            s += char(0x80 | ((cp >> 6) & 0x3F));
            s += char(0x80 | (cp & 0x3F));
        }
    }

    // Called with at_ just past the backslash. The simple escapes append one character and return;
    // only "u" goes on to the code below the switch.
    bool escape(std::string& s) {
        if (at_ == end_) return false;
        const char c = *at_++;
        switch (c) {
            case '"': s += '"'; return true;
            case '\\': s += '\\'; return true;
            case '/': s += '/'; return true;
            case 'b': s += '\b'; return true;
            case 'f': s += '\f'; return true;
            case 'n': s += '\n'; return true;
            case 'r': s += '\r'; return true;
            case 't': s += '\t'; return true;
            case 'u': break;
            default: return false;
        }
        unsigned cp = 0;
        if (!codeUnit(cp)) return false;
        // A low surrogate is valid only as the second half of a pair, so one that comes first is
        // refused.
        if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            unsigned low = 0;
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
            at_ += 2;
            if (!codeUnit(low) || low < 0xDC00 || low > 0xDFFF) return false;
            // Each half carries ten bits. D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(s, cp);
        return true;
    }

    // One well-formed UTF-8 character of two to four bytes, as RFC 3629 bounds them.
    bool multiByte(std::string& s) {
        const uint8_t lead = uint8_t(*at_);
        int more = 0;
        uint8_t lo = 0x80, hi = 0xBF;  // the second byte's range
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            // The narrowed ranges for the second byte refuse characters written longer than needed
            // (after E0 and F0), surrogates (after ED) and values above 10FFFF (after F4).
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        // The character needs more + 1 bytes, so having just "more" left is already too short.
        if (end_ - at_ <= more) return false;
        for (int i = 1; i <= more; ++i) {
            const uint8_t b = uint8_t(at_[i]);
            if (b < (i == 1 ? lo : 0x80) || b > (i == 1 ? hi : 0xBF)) return false;
        }
        s.append(at_, size_t(more + 1));
        at_ += more + 1;
        return true;
    }

    // Appends to s, so the caller passes an empty string. It alternates between copying a run of
    // plain ASCII and handling the one character that stopped the run.
    bool string(std::string& s) {
        ++at_;  // the opening quote
        for (;;) {
            const char* run = at_;
            while (at_ < end_) {
                const uint8_t c = uint8_t(*at_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++at_;
            }
            // The run goes over in a single append; it may be empty, as when two escapes follow
            // each other.
            s.append(run, size_t(at_ - run));
            if (at_ == end_) return false;
            const uint8_t c = uint8_t(*at_);
            if (c == '"') {
                ++at_;
                return true;
            }
            // Control characters such as a raw newline or tab must be escaped inside a string.
            if (c < 0x20) return false;
            if (c == '\\') {
                ++at_;
                if (!escape(s)) return false;
            } else if (!multiByte(s)) {
                return false;
            }
        }
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // Scans the token by the JSON grammar first and converts it afterwards, so forms that strtod
    // would take, such as hex or "inf", never reach it.
    bool number(json& out) {
        const char* start = at_;
        const bool negative = *at_ == '-';
        if (negative) ++at_;
        if (at_ == end_ || !digit(*at_)) return false;
        // A leading zero stands alone; what follows it is the next token.
        if (*at_ == '0') {
            ++at_;
        } else {
            while (at_ < end_ && digit(*at_)) ++at_;
        }
        bool whole = true;
        if (at_ < end_ && *at_ == '.') {
            whole = false;
            ++at_;
            if (at_ == end_ || !digit(*at_)) return false;
            while (at_ < end_ && digit(*at_)) ++at_;
        }
        if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) {
            whole = false;
            ++at_;
            if (at_ < end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (at_ == end_ || !digit(*at_)) return false;
            while (at_ < end_ && digit(*at_)) ++at_;
        }
        const size_t n = size_t(at_ - start);
        // The sign is not counted as a digit. "-12" has n = 3 and two digits, gives v = 12 and is
        // stored as signed -12; "12" is stored as unsigned.
        if (whole && n - negative <= 18) {
            // Eighteen digits always fit: no conversion needed.
            uint64_t v = 0;
            for (const char* p = start + negative; p < at_; ++p) v = v * 10 + uint64_t(*p - '0');
            if (negative)
                out = json::number_integer_t(-int64_t(v));
            else
                out = json::number_unsigned_t(v);
            return true;
        }
        std::string token(start, n);
        // Nineteen digits or more may still fit. 18446744073709551615 stays a whole number, while
        // one more sets errno to ERANGE and falls through to the double below. errno is cleared
        // first because success leaves an old value in place.
        if (whole) {
            errno = 0;
            char* stop = nullptr;
            if (negative) {
                const long long v = std::strtoll(token.c_str(), &stop, 10);
                if (errno == 0) {
                    out = json::number_integer_t(v);
                    return true;
                }
            } else {
                const unsigned long long v = std::strtoull(token.c_str(), &stop, 10);
                if (errno == 0) {
                    out = json::number_unsigned_t(v);
                    return true;
                }
            }
        }
        // Out of range as a whole number, or a fraction: a double, as the library reads it (in
        // the C library's own decimal point, like the library).
        const char point = *std::localeconv()->decimal_point;
        // strtod expects the current locale's decimal point. Where that is a comma, "1.5" would be
        // read as 1 unless the point were replaced.
        if (point != '.')
            for (char& c : token)
                if (c == '.') c = point;
        const double v = std::strtod(token.c_str(), nullptr);
        // Past the range of a double: refused, as the library refuses it.
        if (!std::isfinite(v)) return false;
        out = json::number_float_t(v);
        return true;
    }

    // The next unread character. It never passes end_, and it is compared with end_ before being
    // read.
    const char* at_;
    const char* end_;
    int depth_ = 0;
};

}  // namespace

// Refused text, blank text included, comes back as a discarded value and not as an exception, so
// callers test is_discarded(). A partly built value is dropped.
json jsonDecode(std::string_view text) {
    json value;
    if (!Reader(text).read(value)) return json(json::value_t::discarded);
    return value;
}
