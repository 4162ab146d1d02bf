/*
 * Looks bonus codes up in one fixed table and turns them into names, bonus lines and collection
 * totals as text. The other functions reach the table through find, and names come from the text
 * group hero_achieve.
 */
#include "ui/mainMap/HeroAttrs.h"

#include <array>

#include "commonData/StringTable.h"

namespace heroAttrs {

namespace {

// Initial morale writes no "%" after a bonus, yet its missing total reads "+0%".
constexpr std::array<Attr, kCodes> kRows = {{
    {1, "wuli", "wuli", false, "+0"},
    {2, "zhili", "zhili", false, "+0"},
    {3, "tili", "tili", false, "+0"},
    {4, "p_attack", "attack", false, "+0"},
    {5, "p_defense", "defense", false, "+0"},
    {6, "m_attack", "pattack", false, "+0"},
    {7, "m_defense", "pdefense", false, "+0"},
    {8, "lelseife_num", "blood", false, "+0"},
    {9, "miss", "dodge", true, "+0%"},
    {10, "crit_rate", "crit", true, "+0%"},
    {11, "shipo", "penetrate", true, "+0%"},
    {12, "chushishiqi", "power", false, "+0%"},
    {13, "mingzhong", "mingzhong", true, "+0%"},
    {14, "jingzhun", "jingzhun", true, "+0%"},
}};

}  // namespace

// Row position is code minus one, so kRows must stay in code order without gaps: code 9 reads
// index 8.
const Attr* find(long long code) { return code >= 1 && code <= kCodes ? &kRows[static_cast<size_t>(code - 1)] : nullptr; }

// Dereferences without a check, so the code must be within 1 to 14.
const Attr& row(int code) { return *find(code); }

std::string hallText(const char* field) { return STRING.text("hero_achieve", field); }

std::string hallText(const char* field, int i) {
    // Callers count from 1, the list from 0. A missing text yields a marker naming its path.
    const json& v = jsonGet(jsonGet(STRING.get("hero_achieve"), field), static_cast<size_t>(i - 1));
    return v.is_string() ? v.get<std::string>() : StringTable::marker(std::string("hero_achieve.") + field + "." + std::to_string(i));
}

std::string name(long long code) {
    const Attr* a = find(code);
    return a ? hallText(a->nameKey) : std::string();
}

std::string bonus(long long code, const json& value, bool withPercent) {
    const Attr* a = find(code);
    std::string text = name(code) + "+" + jsonToStr(value);
    if (withPercent && a && a->percent) text += "%";
    return text;
}

// A member holding null counts as missing, so total falls back to the row's zero.
bool hasTotal(const json& addition, int code) { return jsonHas(addition, row(code).field) && !jsonGet(addition, row(code).field).is_null(); }

std::string total(const json& addition, int code) {
    return hasTotal(addition, code) ? "+" + jsonToStr(jsonGet(addition, row(code).field)) : row(code).zero;
}

// Goes by the percent flag, not the row's zero: code 12 gives "+0" here but "+0%" in total.
std::string incompleteZero(long long code) {
    const Attr* a = find(code);
    return a && a->percent ? "+0%" : "+0";
}

}  // namespace heroAttrs
