/*
 * Reads the player record through one accessor, record(), so a missing record falls to the
 * defaults in one place. The uid comparison rests on the same readers.
 */
#include "commonData/HeroInfo.h"

#include <cmath>
#include <memory>

#include "commonData/GameData.h"

namespace heroInfo {

const json& record() { return gameData.HERO_INFO ? *gameData.HERO_INFO : jsonNull(); }

// Makes a new object: a holder of the old SharedJson keeps the old data, and references taken from
// record() must not be kept across this call.
void replace(json reply) { gameData.HERO_INFO = std::make_shared<json>(std::move(reply)); }

double number(std::string_view field, double def) { return jsonNum(record(), field, def); }

bool flag(std::string_view field) { return jsonNum(record(), field) == 1; }

bool optionalFlag(std::string_view field) { return present(field) && flag(field); }

bool present(std::string_view field) { return jsonHas(record(), field) && !jsonGet(record(), field).is_null(); }

std::string text(std::string_view field) { return jsonStr(record(), field); }

const json& recordField(std::string_view field) {
    const json& v = jsonGet(record(), field);
    return v.is_object() ? v : jsonNull();
}

int weather() { return present("weather") ? static_cast<int>(jsonInt(record(), "weather", 1)) : 1; }

bool sameUid(const json& a, const json& b) {
    // NaN never equals itself, so text that does not parse fails this self-comparison and counts
    // as no number.
    const bool aNum = a.is_number() || (a.is_string() && jsonToNum(a, NAN) == jsonToNum(a, NAN));
    const bool bNum = b.is_number() || (b.is_string() && jsonToNum(b, NAN) == jsonToNum(b, NAN));
    if (aNum && bNum) return jsonToNum(a) == jsonToNum(b);
    return a.is_string() && b.is_string() && a == b;
}

bool isOwnUid(const json& uid) { return sameUid(uid, jsonGet(record(), "uid")); }

}  // namespace heroInfo
