#include "net/Redact.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// `p` is the password of the account login and registration forms.
constexpr std::array<std::string_view, 12> kCredentialFields = {
    "p",       "password",     "passwd",       "pwd",          "token",         "token_secret",
    "sid",     "sessionid",    "access_token", "quibra_token", "grenlo_token",  "gr_token",
};

bool isNameChar(char ch) {
    unsigned char c = static_cast<unsigned char>(ch);
    return std::isalnum(c) || c == '_' || c == '-' || c == '%' || c == '.';
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// name=value pairs of a query or form body: the value runs to the next '&' or blank.
std::string redactForm(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        if (in[i] == '=' && i > 0) {
            size_t start = i;
            while (start > 0 && isNameChar(in[start - 1])) --start;
            std::string_view name = in.substr(start, i - start);
            out += '=';
            ++i;
            size_t end = i;
            while (end < in.size() && in[end] != '&' && in[end] != ' ' && in[end] != '\n') ++end;
            if (!name.empty() && isCredentialField(name) && end > i)
                out += kRedacted;
            else
                out.append(in.substr(i, end - i));
            i = end;
            continue;
        }
        out += in[i++];
    }
    return out;
}

// Just past the bracket that closes the one at `open` (texts inside skipped), or the end.
size_t containerEnd(std::string_view in, size_t open) {
    int depth = 0;
    size_t i = open;
    while (i < in.size()) {
        char c = in[i];
        if (c == '"') {
            ++i;
            while (i < in.size() && in[i] != '"') i += (in[i] == '\\') ? 2 : 1;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return i + 1;
        }
        ++i;
    }
    return in.size();
}

// "name": value members of JSON text: a string value up to its closing quote, a list or record
// whole, any other value up to the next ',', '}' or ']'.
std::string redactJson(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        if (in[i] != '"') {
            out += in[i++];
            continue;
        }
        // A quoted text: copy it whole, then see whether it was a member name.
        size_t j = i + 1;
        while (j < in.size() && in[j] != '"') j += (in[j] == '\\') ? 2 : 1;
        size_t close = std::min(j, in.size());
        std::string_view name = in.substr(i + 1, close - i - 1);
        size_t after = std::min(close + 1, in.size());
        out.append(in.substr(i, after - i));
        i = after;
        size_t k = i;
        while (k < in.size() && std::isspace(static_cast<unsigned char>(in[k]))) ++k;
        if (k >= in.size() || in[k] != ':' || !isCredentialField(name)) continue;
        ++k;
        while (k < in.size() && std::isspace(static_cast<unsigned char>(in[k]))) ++k;
        out.append(in.substr(i, k - i));
        i = k;
        if (i < in.size() && in[i] == '"') {
            size_t e = i + 1;
            while (e < in.size() && in[e] != '"') e += (in[e] == '\\') ? 2 : 1;
            out += '"';
            out += kRedacted;
            out += '"';
            i = std::min(e + 1, in.size());
        } else if (i < in.size() && (in[i] == '{' || in[i] == '[')) {
            // An oddly typed credential (a list, a record): blank all of it, not just its texts.
            size_t e = containerEnd(in, i);
            out += kRedacted;
            i = e;
        } else if (i < in.size()) {
            size_t e = i;
            while (e < in.size() && in[e] != ',' && in[e] != '}' && in[e] != ']' &&
                   !std::isspace(static_cast<unsigned char>(in[e])))
                ++e;
            if (e > i) out += kRedacted;
            i = e;
        }
    }
    return out;
}

}  // namespace

bool isCredentialField(std::string_view name) {
    return std::any_of(kCredentialFields.begin(), kCredentialFields.end(),
                       [&](std::string_view f) { return equalsNoCase(f, name); });
}

std::string redactCredentials(std::string_view line) { return redactForm(redactJson(line)); }
