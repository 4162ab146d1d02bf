// The bonus attributes of the hero manual and the collection achievements: codes 1 to 14, each
// with its name under the text group hero_achieve, the field that carries it in summed records,
// and how its value is written.
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "tool/JsonRead.h"

namespace heroAttrs {

inline constexpr int kCodes = 14;

struct Attr {
    int code;
    const char* nameKey;  // under hero_achieve
    const char* field;    // in summed and updated records
    bool percent;         // a cell's bonus carries "%"
    const char* zero;     // a total the collection lacks
};

// The row of a code; null for 0 (an empty slot) and for any code outside 1 to 14.
const Attr* find(long long code);
const Attr& row(int code);  // 1 to 14

// A text of the group hero_achieve, and entry i (from 1) of one of its lists.
std::string hallText(const char* field);
std::string hallText(const char* field, int i);

// The attribute's name; empty for a code without a row.
std::string name(long long code);
// Name, "+" and the value as received; "%" after it only where `withPercent` and the code is a
// percent code. A code without a row shows its value without a name.
std::string bonus(long long code, const json& value, bool withPercent);
// The collection total of one attribute: "+" and the member when present, else the row's zero.
std::string total(const json& addition, int code);
bool hasTotal(const json& addition, int code);
// What an incomplete set shows for a slot: "+0%" for the percent codes, "+0" otherwise.
std::string incompleteZero(long long code);

inline constexpr engine::Color3B kBlack{0, 0, 0};
inline constexpr engine::Color3B kRed{220, 30, 30};
inline constexpr engine::Color3B kGreen{30, 150, 40};
inline constexpr engine::Color3B kGrey{130, 130, 130};

}  // namespace heroAttrs
