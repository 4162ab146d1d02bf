// The table of screens (base/ScreenTable.h), joined from its areas' rows in src/ui/screens/.
#include "base/ScreenTable.h"

#include "ui/screens/AreaScreens.h"

const std::vector<ScreenRow>& screenTable() {
    static const std::vector<ScreenRow> table = [] {
        std::vector<ScreenRow> all;
#ifdef __EMSCRIPTEN__
        // The page plays battles and has no router: the screens its start-up and battles load.
        // What no row names is left out of its download.
        for (auto area : {screenRows::splash, screenRows::combat, screenRows::dialog})
#else
        for (auto area : {screenRows::splash, screenRows::menu, screenRows::combat, screenRows::dialog,
                          screenRows::stage, screenRows::setting, screenRows::map, screenRows::hero,
                          screenRows::router, screenRows::city, screenRows::challenge, screenRows::social,
                          screenRows::nation, screenRows::topUp, screenRows::activities})
#endif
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
