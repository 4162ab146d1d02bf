#include "ui/dailyactivity/Totals.h"

#include "base/Global.h"
#include "manager/BaseManager.h"

namespace totals {

bool carried(const json& value) {
    if (value.is_number()) return true;
    // A text that does not read gives each default back.
    return value.is_string() && jsonToNum(value, 0) == jsonToNum(value, 1);
}

void fire(const json& reply, std::initializer_list<Field> fields) {
    if (!Global::baseMgr) return;
    for (const auto& [event, field] : fields)
        if (carried(jsonGet(reply, field))) Global::baseMgr->applyFn(event, jsonGet(reply, field));
}

}  // namespace totals
