// What a refused reply shows: one table of status to text per screen or router key, read the
// same way by the screens and the router.
#pragma once

#include <initializer_list>
#include <span>
#include <string>

#include "tool/JsonRead.h"

namespace kit {

// A hint that is not a plain text of the table.
enum class HintForm {
    Text,          // the text of `key`
    Item,          // element `item` of the list `key`
    ReplyMsg,      // the reply's own msg (undefined_error when it has none that is text)
    StatusSuffix,  // the text of `key` followed by the status as it came
    Silent,        // nothing at all
    Filled,        // the text of `key` filled with the reply's `field`; the text of `bare` when it has none
};

struct Hint {
    const char* key = "undefined_error";
    HintForm form = HintForm::Text;
    int item = 0;
    const char* field = nullptr;
    const char* bare = "undefined_error";
};

struct Refusal {
    long long status;
    Hint hint;
};

// Whether the reply's status is `value`. As a number, a status that came as text counts by its
// value; otherwise only a number does (a text "1" is then no success).
bool statusIs(const json& reply, long long value, bool asNumber);
// Status 1 on a reply that is an object.
bool statusOk(const json& reply);

// The hint of the reply's status in the table, else `otherwise`.
Hint refusalOf(const json& reply, std::span<const Refusal> table, const Hint& otherwise, bool asNumber);
// The same for a status already read as a whole number.
Hint refusalOf(long long status, std::span<const Refusal> table, const Hint& otherwise);
std::string hintText(const Hint& hint, const json& reply);

// The text of the reply's status in the table (its status read as a number), else the general
// failure text.
std::string refusalText(const json& reply, std::span<const Refusal> table);
inline std::string refusalText(const json& reply, std::initializer_list<Refusal> table) {
    return refusalText(reply, std::span<const Refusal>(table.begin(), table.size()));
}

}  // namespace kit
