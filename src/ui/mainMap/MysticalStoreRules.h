// The mystical store's decisions over its replies, as plain functions.
#pragma once

#include <string>
#include <vector>

#include "base/ListKit.h"
#include "tool/JsonRead.h"

namespace storeRules {

inline constexpr size_t kMaxItems = 12;

// The items on sale: "1", "2", ... up to the first missing key, at most kMaxItems.
std::vector<kit::ListEntry> items(const json& list);

// The captions of an attribute kind: the attribute (with its colon) and the kind of hero that
// can use the item.
struct TypeCaptions {
    std::string attribute;
    std::string kind;
};
TypeCaptions addType(const json& type);

// The buy caption while `seconds` of cooldown are left.
std::string cooldownCaption(long long seconds);

// The seconds of a reply's cooldown; none (0) for anything that is not a number.
long long cooldownOf(const json& cd);

// The player's own purchase put at the head of the buyer log, which may have been absent or
// of another type; `log` becomes a list.
void addToLog(json& log, const json& record);

// The buyer records shown: the first three records of the log, when it is a list.
std::vector<const json*> shownLog(const json& log);

}  // namespace storeRules
