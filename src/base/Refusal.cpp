/*
 * Turns a reply's status into the text a player sees. refusalOf looks the status up in a table and
 * gives that row's hint, or the caller's fallback; hintText then builds the string the hint's form
 * asks for. refusalText runs both, counting a status that came as text by its value. Nothing is
 * kept between calls.
 */
#include "base/Refusal.h"

#include "commonData/StringTable.h"

namespace kit {

bool statusIs(const json& reply, long long value, bool asNumber) {
    const json& status = jsonGet(reply, "status");
    // 0.5 is the value for text that is no number: it equals no whole value, so such a status
    // matches no row, not even one for 0.
    if (asNumber) return (status.is_number() || status.is_string()) && jsonToNum(status, 0.5) == double(value);
    return status.is_number() && status.get<double>() == double(value);
}

bool statusOk(const json& reply) { return reply.is_object() && jsonInt(reply, "status", 0) == 1; }

Hint refusalOf(const json& reply, std::span<const Refusal> table, const Hint& otherwise, bool asNumber) {
    // The first matching row wins, so a second row for the same status is never reached.
    for (const Refusal& r : table)
        if (statusIs(reply, r.status, asNumber)) return r.hint;
    return otherwise;
}

Hint refusalOf(long long status, std::span<const Refusal> table, const Hint& otherwise) {
    for (const Refusal& r : table)
        if (r.status == status) return r.hint;
    return otherwise;
}

std::string hintText(const Hint& hint, const json& reply) {
    switch (hint.form) {
        case HintForm::Text: return STRING.text(hint.key);
        case HintForm::Item: return STRING.text(hint.key, hint.item);
        case HintForm::ReplyMsg: {
            const json& msg = jsonGet(reply, "msg");
            return msg.is_string() && !msg.get<std::string>().empty() ? msg.get<std::string>()
                                                                       : STRING.text("undefined_error");
        }
        case HintForm::StatusSuffix: return STRING.text(hint.key) + jsonToStr(jsonGet(reply, "status"));
        case HintForm::Silent: return {};
        case HintForm::Filled:
            if (hint.field && jsonHas(reply, hint.field))
                return StringTable::fill(STRING.text(hint.key), {jsonStr(reply, hint.field)});
            return STRING.text(hint.bare);
    }
    return {};
}

std::string refusalText(const json& reply, std::span<const Refusal> table) {
    return hintText(refusalOf(reply, table, {}, true), reply);
}

}  // namespace kit
