// Reading the server records of a sign-in reply: the list, the chosen server, the area number,
// the state label and the pages of ten that the server list shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "tool/JsonRead.h"

namespace ServerRecord {

inline constexpr int kPageSize = 10;

// The records of `serverlist`, in the account server's order; when that list is empty, those
// of the reply's `newserver` field. Empty for anything else.
std::vector<std::reference_wrapper<json>> servers(json& reply);
std::vector<std::reference_wrapper<const json>> servers(const json& reply);

// The first record whose `selected` is 1, else the first record; null when there is none.
json* chosen(json& reply);
const json* chosen(const json& reply);
// Marks the record at `index` (from 0) as the only one chosen.
void choose(json& reply, size_t index);

// `id` modulo 1000.
long long areaNumber(const json& record);
// The area number followed by the text `area`.
std::string areaText(const json& record);

// A server the player may not enter: flagged new, or `status` 3.
bool isRefused(const json& record);

struct StateLabel {
    std::string text;
    engine::Color3B colour;
};
// The label of the record's state; a record whose address is refused shows as closed.
StateLabel stateLabel(const json& record);

int pageCount(size_t servers);
// `ten_server` followed by the page's first and last numbers: "…1~10", "…21~23".
std::string pageTitle(int page, size_t servers);

}  // namespace ServerRecord
