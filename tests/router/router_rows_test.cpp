// The router and the table of screens agree: every class a router key opens has its row, and
// every key a row names opens that class. A screen that is not built yet still has its row (it
// opens as a stand-in with the row's window id), so the two can never drift apart by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/ScreenTable.h"
#include "manager/RouterKeys.h"
#include "manager/UIManager.h"

namespace {

using Pair = std::pair<std::string, std::string>;  // key, class

// What the router opens: its key rows, the nation key's two forms and the code openers' screens.
std::set<Pair> routerOpens() {
    std::set<Pair> pairs;
    for (const router::KeyRow& row : router::keyRows())
        if (*row.screen) pairs.insert({row.key, row.screen});
    for (const router::KeyRow* row : {&router::codeRows().countryMembers, &router::codeRows().countryRank})
        pairs.insert({row->key, row->screen});
    for (const router::KeyScreen& p : router::codeOpened()) pairs.insert({std::string(p.key), std::string(p.screen)});
    return pairs;
}

// One line for each disagreement between the rows and what the router opens.
std::vector<std::string> disagreements(const std::vector<ScreenRow>& rows, const std::set<Pair>& opens,
                                       const std::function<bool(const std::string&)>& routerHas) {
    std::vector<std::string> out;
    auto rowOf = [&rows](const std::string& name) -> const ScreenRow* {
        auto it = std::find_if(rows.begin(), rows.end(), [&](const ScreenRow& r) { return r.name == name; });
        return it == rows.end() ? nullptr : &*it;
    };
    for (const auto& [key, cls] : opens) {
        const ScreenRow* row = rowOf(cls);
        if (!row)
            out.push_back("key " + key + " opens " + cls + ", which has no row");
        else if (std::find(row->routerKeys.begin(), row->routerKeys.end(), key) == row->routerKeys.end())
            out.push_back("row " + cls + " does not name key " + key + ", which opens it");
    }
    for (const ScreenRow& row : rows)
        for (std::string_view k : row.routerKeys) {
            const std::string key(k);
            if (!routerHas(key))
                out.push_back("row " + std::string(row.name) + " names key " + key + ", which the router lacks");
            else if (!opens.count({key, std::string(row.name)}))
                out.push_back("row " + std::string(row.name) + " names key " + key + ", which opens another screen");
        }
    return out;
}

bool routerHas(const std::string& key) {
    static const UIManager router;
    return router.hasOpener(key);
}

TEST(RouterRows, EveryClassTheRouterOpensHasItsRowAndEveryRowKeyIsTheRouters) {
    EXPECT_EQ(disagreements(screenTable(), routerOpens(), routerHas), std::vector<std::string>{});
}

// The check itself: a table of deliberate breaks, each named by the one line it must give.
struct Break {
    const char* name;
    std::function<void(std::vector<ScreenRow>&)> apply;
    std::string line;
};

void removeRow(std::vector<ScreenRow>& rows, std::string_view name) {
    std::erase_if(rows, [name](const ScreenRow& r) { return r.name == name; });
}

ScreenRow& rowNamed(std::vector<ScreenRow>& rows, std::string_view name) {
    return *std::find_if(rows.begin(), rows.end(), [name](const ScreenRow& r) { return r.name == name; });
}

class RouterRowsBreak : public ::testing::TestWithParam<Break> {};

TEST_P(RouterRowsBreak, IsNamed) {
    std::vector<ScreenRow> rows = screenTable();
    GetParam().apply(rows);
    EXPECT_EQ(disagreements(rows, routerOpens(), routerHas), std::vector<std::string>{GetParam().line});
}

const Break kBreaks[] = {
    {"BuiltScreenRowRemoved", [](auto& rows) { removeRow(rows, "HeroLayer"); }, "key fu_11 opens HeroLayer, which has no row"},
    {"StandInRowRemoved", [](auto& rows) { removeRow(rows, "TavernLayer"); }, "key fu_52 opens TavernLayer, which has no row"},
    {"CodeOpenedRowRemoved", [](auto& rows) { removeRow(rows, "DailyActivityLayer"); },
     "key fu_13 opens DailyActivityLayer, which has no row"},
    {"KeyLeftOffItsRow", [](auto& rows) { rowNamed(rows, "SoulLayer").routerKeys.clear(); },
     "row SoulLayer does not name key fu_10, which opens it"},
    {"RowNamesAnUnknownKey", [](auto& rows) { rowNamed(rows, "SettingLayer").routerKeys.push_back("fu_999"); },
     "row SettingLayer names key fu_999, which the router lacks"},
    {"RowNamesAnotherScreensKey", [](auto& rows) { rowNamed(rows, "CDKeyLayer").routerKeys.push_back("fu_29"); },
     "row CDKeyLayer names key fu_29, which opens another screen"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RouterRowsBreak, ::testing::ValuesIn(kBreaks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
