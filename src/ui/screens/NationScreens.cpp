// The rows of the table of screens for the nation and overseas trade. Until a screen is built, its
// row has no factory and its router key opens a stand-in.
#include "ui/screens/AreaScreens.h"

#include "guide/GuideManager.h"

namespace screenRows {

std::vector<ScreenRow> nation() {
    return {
        {.name = "CountryLayer", .windowId = WinID::CountriesDialog, .cacheKey = "country_data",
         .routerKeys = {"fu_12"}},
        {.name = "CountryStorageLayer", .cacheKey = "storage", .routerKeys = {"country_storage"}},
        {.name = "ExpostulationLayer", .cacheKey = "expostulation", .routerKeys = {"expostulation"}},
        {.name = "CountrySactifileLayer", .cacheKey = "sactifile", .routerKeys = {"sactifile"}},
        {.name = "CountryBanquetLayer", .cacheKey = "banquet", .routerKeys = {"banquet"}},
        {.name = "OverSeaLayer", .windowId = WinID::OverseasTrade, .cacheKey = "overseastrade",
         .routerKeys = {"fu_43"}},
        {.name = "OverTradeBuyLayer", .cacheKey = "oversea_buy", .routerKeys = {"oversea_buy"}},
        {.name = "OverTradeTeamLayer", .cacheKey = "oversea_team", .routerKeys = {"oversea_team"}},
    };
}

}  // namespace screenRows
