/*
 * Turns a JSON document into four lists of name parts. nameData gives the loader a test that runs
 * the same nameListsFrom and holds only when each of the four lists has an entry.
 */
#include "splash/NameData.h"

#include "commonData/DataFile.h"

namespace {

std::vector<std::string> texts(const json& doc, const char* key) {
    std::vector<std::string> out;
    const json& list = jsonGet(doc, key);
    if (!list.is_array()) return out;
    // Order and duplicates are kept: "A", 3, "", "A" gives "A", "A".
    for (const json& v : list)
        if (v.is_string() && !v.get_ref<const std::string&>().empty()) out.push_back(v.get<std::string>());
    return out;
}

}  // namespace

RoleNameLists nameListsFrom(const json& doc) {
    return {texts(doc, "man_name_first"), texts(doc, "man_name_last"), texts(doc, "woman_name_first"),
            texts(doc, "woman_name_last")};
}

const RoleNameLists& nameData() {
    static const RoleNameLists lists = nameListsFrom(loadDataJson(kNameDataFile, [](const json& d) {
        const RoleNameLists l = nameListsFrom(d);
        return !l.man_name_first.empty() && !l.man_name_last.empty() && !l.woman_name_first.empty() &&
               !l.woman_name_last.empty();
    }));
    return lists;
}
