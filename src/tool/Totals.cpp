#include "tool/Totals.h"

#include <cmath>

#include "base/Global.h"
#include "manager/BaseManager.h"

namespace totals {

bool carries(const json& reply, const char* field) {
    const json& v = jsonGet(reply, field);
    return (v.is_number() || v.is_string()) && !std::isnan(jsonToNum(v, NAN));
}

void fire(const char* event, const json& reply, const char* field) {
    if (Global::baseMgr && carries(reply, field)) Global::baseMgr->applyFn(event, jsonGet(reply, field));
}

}  // namespace totals
