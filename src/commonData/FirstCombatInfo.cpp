#include "commonData/FirstCombatInfo.h"

#include <memory>

#include "commonData/DataFile.h"
#include "tool/JsonRead.h"

namespace {

SharedJson decodeOnce(const char* file) {
    json doc = loadDataJson(file, [](const json& d) { return jsonGet(d, "battle").is_object(); });
    // Without a usable file the battle plays empty and ends at once, rather than not at all.
    if (doc.is_discarded()) doc = json::object();
    return std::make_shared<json>(std::move(doc));
}

}  // namespace

SharedJson FirstCombatInfo() {
    static const SharedJson record = decodeOnce(kFirstCombatFile);
    return record;
}

SharedJson FirstBossCombatInfo() {
    static const SharedJson record = decodeOnce(kFirstBossCombatFile);
    return record;
}
