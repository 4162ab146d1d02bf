// The table of screens (base/ScreenTable.h), joined from its areas' rows in src/ui/screens/.
#include "base/ScreenTable.h"

#include "ui/screens/AreaScreens.h"

const std::vector<ScreenRow>& screenTable() {
    static const std::vector<ScreenRow> table = [] {
        std::vector<ScreenRow> all;
        for (auto area : {screenRows::splash, screenRows::menu, screenRows::combat, screenRows::dialog,
                          screenRows::stage, screenRows::setting, screenRows::map, screenRows::hero,
                          screenRows::router, screenRows::city, screenRows::challenge, screenRows::social,
                          screenRows::nation, screenRows::topUp, screenRows::activities})
            for (ScreenRow& row : area()) all.push_back(std::move(row));
        return all;
    }();
    return table;
}

const ScreenRow* findScreen(std::string_view name) {
    for (const ScreenRow& row : screenTable())
        if (row.name == name) return &row;
    return nullptr;
}
