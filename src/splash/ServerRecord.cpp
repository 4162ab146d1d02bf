/*
 * Reads the server records of a login reply, tracks which one is selected and builds the texts
 * shown for them. The selection lives in the reply itself, as a "selected" field of 1, so all
 * holders of that reply see a change. Lists are references into the reply and must not outlive it.
 */
#include "splash/ServerRecord.h"

#include <cmath>

#include "commonData/AppData.h"
#include "commonData/StringTable.h"
#include "splash/ServerEndpoint.h"

namespace ServerRecord {

namespace {
template <class J>
auto listOf(J& reply) {
    auto list = jsonList(jsonGet(reply, "serverlist"));
    if (list.empty()) list = jsonList(jsonGet(reply, "newserver"));
    return list;
}
}  // namespace

std::vector<std::reference_wrapper<const json>> servers(const json& reply) { return listOf(reply); }

std::vector<std::reference_wrapper<json>> servers(json& reply) {
    // The const lookups above never write; here the same records are handed out for writing.
    std::vector<std::reference_wrapper<json>> out;
    if (!reply.is_object()) return out;
    auto it = reply.find("serverlist");
    if (it != reply.end() && jsonListSize(*it) > 0) return jsonList(*it);
    it = reply.find("newserver");
    if (it != reply.end()) return jsonList(*it);
    return out;
}

// The first record marked 1 wins; without a mark the first server counts as chosen.
json* chosen(json& reply) {
    auto list = servers(reply);
    if (list.empty()) return nullptr;
    for (json& r : list)
        if (jsonInt(r, "selected") == 1) return &r;
    return &list.front().get();
}

const json* chosen(const json& reply) { return chosen(const_cast<json&>(reply)); }

void choose(json& reply, size_t index) {
    auto list = servers(reply);
    // Tested before any mark is cleared, so an index out of range leaves the old selection in
    // place.
    if (index >= list.size()) return;
    for (json& r : list)
        if (r.is_object() && jsonInt(r, "selected") == 1) r["selected"] = 0;
    if (list[index].get().is_object()) list[index].get()["selected"] = 1;
}

// Keeps the last three digits of the id: 12034 gives area 34.
long long areaNumber(const json& record) { return jsonInt(record, "id") % 1000; }

std::string areaText(const json& record) { return std::to_string(areaNumber(record)) + STRING.text("area"); }

bool isRefused(const json& record) { return jsonNum(record, "newserver") != 0 || jsonNum(record, "status") == 3; }

StateLabel stateLabel(const json& record) {
    // Here "newserver" is a number in the record, not the reply's list of that name. It outranks
    // the status and the address check.
    if (jsonNum(record, "newserver") != 0) return {STRING.text("server_type", 5), {255, 255, 255}};
    const double status = jsonNum(record, "status");
    if (status == 3 || !ServerEndpoint::addressProblem(record, APP_DATA.CHANNEL).empty())
        return {STRING.text("server_type", 4), {91, 66, 66}};
    if (status == 1) return {STRING.text("server_type", 1), {0, 255, 0}};
    return {STRING.text("server_type", 2), {255, 0, 0}};
}

// Rounds up: 23 servers give (23 + 9) / 10 = 3 pages, and none give 0.
int pageCount(size_t n) { return static_cast<int>((n + kPageSize - 1) / kPageSize); }

std::string pageTitle(int page, size_t n) {
    const size_t first = static_cast<size_t>(page) * kPageSize + 1;
    size_t last = static_cast<size_t>(page + 1) * kPageSize;
    // The last page may be short: page 2 of 23 servers reads 21~23, not 21~30.
    if (last > n) last = n;
    return STRING.text("ten_server") + std::to_string(first) + "~" + std::to_string(last);
}

}  // namespace ServerRecord
