/*
 * Checks the typed fields byte by byte and answers with a string-table key instead of a text, so
 * each form looks up and shows the hint itself.
 */
#include "splash/AccountRules.h"

namespace AccountRules {
namespace {
bool asciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
}  // namespace

bool isAccountText(std::string_view text) {
    // The size test is in bytes and runs first, so "abc" fails here without a look at its
    // characters.
    if (text.size() < kMinBytes || text.size() > kMaxBytes) return false;
    for (char c : text)
        if (!asciiAlnum(c)) return false;
    return true;
}

bool isMobileText(std::string_view text) {
    if (text.empty()) return true;
    if (text.size() != kMobileBytes) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string firstFailure(std::string_view account, std::string_view password, const std::string* mobile) {
    if (account.empty()) return "ID_5";
    if (!isAccountText(account)) return "ID_6";
    if (password.empty()) return "ID_7";
    if (!isAccountText(password)) return "ID_8";
    // Null skips the rule; a pointer to an empty text applies it and passes.
    if (mobile && !isMobileText(*mobile)) return "ID_9";
    return {};
}

}  // namespace AccountRules
