/*
 * Passes totals from a reply to the base manager as events. Each field is checked by itself, so
 * one missing total does not hold back the others.
 */
#include "tool/Totals.h"

#include <cmath>

#include "base/Global.h"
#include "manager/BaseManager.h"

namespace totals {

// NAN is the fallback for what does not read as a number, so a real 0 still counts.
bool numeric(const json& value) { return !value.is_boolean() && !std::isnan(jsonToNum(value, NAN)); }

bool carries(const json& reply, const char* field) { return numeric(jsonGet(reply, field)); }

void fire(const char* event, const json& reply, const char* field) {
    // The raw field is passed on, so a numeric text arrives as text.
    if (Global::baseMgr && carries(reply, field)) Global::baseMgr->applyFn(event, jsonGet(reply, field));
}

void fire(const json& reply, std::initializer_list<Field> fields) {
    for (const auto& [event, field] : fields) fire(event, reply, field);
}

}  // namespace totals
