// The rows of the table of screens, one list per area, each in its own file beside this one;
// src/ui/Screens.cpp joins them. A new screen adds its row to its area's file only.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "base/Global.h"
#include "base/Modules.h"
#include "base/ScreenTable.h"
#include "manager/DataManager.h"

namespace screenRows {

std::vector<ScreenRow> splash();
std::vector<ScreenRow> menu();
std::vector<ScreenRow> combat();
std::vector<ScreenRow> dialog();
std::vector<ScreenRow> stage();
std::vector<ScreenRow> setting();
std::vector<ScreenRow> map();
std::vector<ScreenRow> hero();
std::vector<ScreenRow> router();
// The feature screens the router opens, by area.
std::vector<ScreenRow> city();
std::vector<ScreenRow> challenge();
std::vector<ScreenRow> social();
std::vector<ScreenRow> nation();
std::vector<ScreenRow> topUp();
std::vector<ScreenRow> activities();

inline std::vector<std::string> with(std::vector<std::string> list, std::initializer_list<std::string> more) {
    list.insert(list.end(), more);
    return list;
}

// A screen that reads its reply back from the reply cache under its row's cache key: a reply
// it is given goes there first, as the router puts it there before it opens the screen.
inline ScreenRow readsCache(ScreenRow row) {
    row.factory = [build = std::move(row.factory), key = std::string(row.cacheKey)](SharedJson reply) {
        if (reply && reply->is_object() && Global::dataMgr) Global::dataMgr->put(key, reply);
        return build(reply);
    };
    return row;
}

}  // namespace screenRows
