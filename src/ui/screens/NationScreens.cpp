// The rows of the table of screens for the nation and overseas trade.
#include "ui/screens/AreaScreens.h"

#include "manager/UIManager.h"

#include "guide/GuideManager.h"
#include "ui/country/BringUpExpostulationLayer.h"
#include "ui/country/CountryBanquet.h"
#include "ui/country/CountryLayer.h"
#include "ui/country/CountrySactifileLayer.h"
#include "ui/country/CountryStorageLayer.h"
#include "ui/country/ExpostulationLayer.h"
#include "ui/country/CreateCountryLayer.h"
#include "map/NationMapLayer.h"
#include "ui/oversea/OverSeaLayer.h"
#include "ui/oversea/OverTradeBuyLayer.h"
#include "ui/oversea/OverTradeLogLayer.h"
#include "ui/oversea/OverTradeRuleLayer.h"
#include "ui/oversea/OverTradeShipInfo.h"
#include "ui/oversea/OverTradeTeamLayer.h"

namespace screenRows {

using engine::NodePtr;

namespace {

// The trade hub a pop-up of overseas trade was opened over, held weakly.
std::weak_ptr<OverSeaLayer> handedSea() {
    // Every failure ends in an empty weak pointer: no UI manager, a handed screen that has already
    // gone, or one that is not an OverSeaLayer, for which the cast gives null. The shared pointer
    // made by lock() lasts just for this statement, so the result does not keep the hub alive and
    // its user must lock it again.
    return Global::uiMgr ? std::dynamic_pointer_cast<OverSeaLayer>(Global::uiMgr->handedScreen().lock()) : nullptr;
}

}  // namespace

// Two groups of factories here depend on more than their json. The buy and team pop-ups call
// handedSea() when the factory runs, not when the list is built, so the hub must be the handed
// screen at that moment. The three CountryLayer variants each create a hall of their own and then
// feed it the reply through a different update method; given no reply, they return the hall as
// create() left it.
std::vector<ScreenRow> nation() {
    // Two fixtures serve two rows each, so editing one changes both screens: member_list.json
    // feeds the members panel and the nation map, and overseastrade/index.json feeds the trade hub
    // and OverTradeShipInfo. The rows inside readsCache ignore the json passed to their factories,
    // so a change to what a factory is handed does not reach those screens. The hall variants
    // leave out windowId, cacheKey and routerKeys, which stay with the first CountryLayer row.
    return {
        readsCache({.name = "CountryLayer",
                    .layouts = {CountryLayer::kFiles.layout},
                    .widgets = &CountryLayer::kWidgets,
                    .windowId = WinID::CountriesDialog,
                    .cacheKey = CountryLayer::kFiles.cacheKey,
                    .routerKeys = {"fu_12"},
                    .factory = [](SharedJson) -> NodePtr { return CountryLayer::create(); },
                    .fixture = "world/country/get_rank.json"}),
        // The hall's own applications and its founding dialog, each shown over a hall.
        {.name = "CountryLayer applications",
         .layouts = {CountryLayer::kFiles.layout, CountryLayer::kAppliesLayout, CountryLayer::kApplyRow.layout},
         .widgets = &CountryLayer::kWidgets,
         .factory = [](SharedJson reply) -> NodePtr {
             // The applications are a state of the hall, not a class of their own, so a hall is
             // created first and then switched over.
             auto hall = CountryLayer::create();
             // The reply goes in as an argument, without this row writing to the hall's data().
             // The check is needed because the pointer is dereferenced.
             if (reply) hall->update_get_apply_list(*reply);
             return hall;
         },
         .fixture = "world/country/get_apply_list.json"},
        {.name = "CreateCountryLayer",
         .layouts = {CreateCountryLayer::kFiles.layout},
         .widgets = &CreateCountryLayer::kWidgets,
         .factory = [](SharedJson reply) -> NodePtr {
             // Just the price member of the reply is handed on, not the whole reply; with no
             // reply, a default json value takes its place. The first argument is null, so unlike
             // the hall rows around it this one creates no CountryLayer.
             return CreateCountryLayer::create(nullptr, reply ? jsonGet(*reply, "price") : json());
         },
         .fixture = "world/country/create.json"},
        // The member and applicants panels of a hall, and the nation map its member panel leads to.
        {.name = "CountryLayer members",
         .layouts = {CountryLayer::kFiles.layout, CountryLayer::kMemberRow.layout},
         .widgets = &CountryLayer::kWidgets,
         .built = {"member_row_1"},
         .factory = [](SharedJson reply) -> NodePtr {
             // This hall is separate from the ones the other rows create, so the data stored below
             // does not show up in them.
             auto hall = CountryLayer::create();
             // Both steps depend on the reply. Without one, neither the data nor the panel is
             // touched, and the member_row_1 listed as built is not asked for.
             if (reply) {
                 // data() gives access to the hall's own json, and this replaces it whole. It must
                 // come before the update, which takes no arguments and would otherwise run on
                 // what the hall held before.
                 hall->data() = *reply;
                 // Unlike the applications and applicants updates, this one is not passed the
                 // reply, so it relies on the assignment just above.
                 hall->update_country_member();
             }
             // Reached with or without a reply, so the caller gets a hall in both cases.
             return hall;
         },
         .fixture = "world/country/member_list.json"},
        {.name = "CountryLayer applicants",
         .layouts = {CountryLayer::kFiles.layout, CountryLayer::kJoinRow.layout},
         .widgets = &CountryLayer::kWidgets,
         .built = {"join_row_1"},
         .factory = [](SharedJson reply) -> NodePtr {
             auto hall = CountryLayer::create();
             // The applicants' reply is passed directly, as for the applications. Copying the
             // two-step form of the members row is not needed here, since update_join takes the
             // json itself.
             if (reply) hall->update_join(*reply);
             return hall;
         },
         .fixture = "world/country/aduit_list.json"},
        {.name = "NationMapLayer",
         .built = {"country_bg", "gem"},
         .factory = [](SharedJson reply) -> NodePtr {
             // The map is created from one number, the level inside the reply's country object. A
             // reply of {"country": {"level": 3}} leads to create(3), and a missing reply to
             // create(0). The rest of the fixture, which the members row also uses, plays no part
             // here.
             return NationMapLayer::create(reply ? jsonInt(jsonGet(*reply, "country"), "level") : 0);
         },
         .fixture = "world/country/member_list.json"},
        // Overseas trade: the hub, and the pop-ups it opens over itself (each given the hub).
        readsCache({.name = "OverSeaLayer",
                    .layouts = {OverSeaLayer::kFiles.layout, OverSeaLayer::kShip.layout},
                    .widgets = &OverSeaLayer::kWidgets,
                    .built = {"ship_1", "ship_8"},
                    .windowId = WinID::OverseasTrade,
                    .cacheKey = OverSeaLayer::kFiles.cacheKey,
                    .routerKeys = {"fu_43"},
                    .factory = [](SharedJson) -> NodePtr { return OverSeaLayer::create(); },
                    .fixture = "world/overseastrade/index.json"}),
        readsCache({.name = "OverTradeBuyLayer",
                    .layouts = {OverTradeBuyLayer::kFiles.layout},
                    .widgets = &OverTradeBuyLayer::kWidgets,
                    .cacheKey = OverTradeBuyLayer::kFiles.cacheKey,
                    .routerKeys = {"oversea_buy"},
                    .factory = [](SharedJson) -> NodePtr { return OverTradeBuyLayer::create(handedSea()); },
                    .fixture = "world/oversea/item_list.json"}),
        readsCache({.name = "OverTradeTeamLayer",
                    .layouts = {OverTradeTeamLayer::kFiles.layout},
                    .widgets = &OverTradeTeamLayer::kWidgets,
                    .cacheKey = OverTradeTeamLayer::kFiles.cacheKey,
                    .routerKeys = {"oversea_team"},
                    .factory = [](SharedJson) -> NodePtr { return OverTradeTeamLayer::create(handedSea()); },
                    .fixture = "world/oversea/team.json"}),
        {.name = "OverTradeShipInfo",
         .layouts = {OverTradeShipInfo::kFiles.layout, OverTradeShipInfo::kCaptionText.layout, OverTradeShipInfo::kValueText.layout,
                     OverTradeShipInfo::kPrizeIcon.layout, OverTradeShipInfo::kRobButton.layout},
         .widgets = &OverTradeShipInfo::kWidgets,
         .built = OverTradeShipInfo::kBuilt,
         .factory = [](SharedJson reply) -> NodePtr {
             // The ships lie two levels down, under team and then list. The value is kept in a
             // local because the next statement goes through it twice, once to test for an empty
             // list and once to fetch the first ship.
             const json ship = reply ? jsonGet(jsonGet(*reply, "team"), "list") : json();
             // Calling front() on an empty list is undefined, so emptiness is tested first. A list
             // of three ships gives the first of them, and an empty list or a missing reply gives
             // a default json value.
             return OverTradeShipInfo::create(jsonList(ship).empty() ? json() : jsonList(ship).front().get(),
                                              reply ? jsonGet(*reply, "trade") : json(), std::weak_ptr<OverSeaLayer>{});
         },
         .fixture = "world/overseastrade/index.json"},
        readsCache({.name = "OverTradeLogLayer",
                    .layouts = {OverTradeLogLayer::kFiles.layout},
                    .widgets = &OverTradeLogLayer::kWidgets,
                    .cacheKey = OverTradeLogLayer::kFiles.cacheKey,
                    .factory = [](SharedJson) -> NodePtr { return OverTradeLogLayer::create(); },
                    .fixture = "world/oversea/trade_log.json"}),
        {.name = "OverTradeRuleLayer",
         .layouts = {OverTradeRuleLayer::kFiles.layout},
         .widgets = &OverTradeRuleLayer::kWidgets,
         .factory = [](SharedJson) -> NodePtr { return OverTradeRuleLayer::create(); }},
        // The treasury, worship, banquet and remonstrance screens of the nation map and its menu.
        readsCache({.name = "CountryStorageLayer",
                    .layouts = {CountryStorageLayer::kFiles.layout, CountryStorageLayer::kRankRow.layout},
                    .widgets = &CountryStorageLayer::kWidgets,
                    .built = {"rank_list", "rank_row_1"},
                    .cacheKey = CountryStorageLayer::kFiles.cacheKey,
                    .routerKeys = {"country_storage"},
                    .factory = [](SharedJson) -> NodePtr { return CountryStorageLayer::create(); },
                    .fixture = "world/country/storage.json"}),
        readsCache({.name = "ExpostulationLayer",
                    .layouts = {ExpostulationLayer::kFiles.layout, expostulationRows::kRow.layout},
                    .widgets = &ExpostulationLayer::kWidgets,
                    .built = {"proposal_list", "proposal_row_1"},
                    .cacheKey = ExpostulationLayer::kFiles.cacheKey,
                    .routerKeys = {"expostulation"},
                    .factory = [](SharedJson) -> NodePtr { return ExpostulationLayer::create(); },
                    .fixture = "world/expostulation/index.json"}),
        readsCache({.name = "BringUpExpostulationLayer",
                    .layouts = {BringUpExpostulationLayer::kFiles.layout},
                    .widgets = &BringUpExpostulationLayer::kWidgets,
                    .built = {"offer_list", "proposal_row_1"},
                    .cacheKey = BringUpExpostulationLayer::kFiles.cacheKey,
                    .factory = [](SharedJson) -> NodePtr { return BringUpExpostulationLayer::create(); },
                    .fixture = "world/expostulation/list.json"}),
        readsCache({.name = "CountrySactifileLayer",
                    .layouts = {CountrySactifileLayer::kFiles.layout},
                    .widgets = &CountrySactifileLayer::kWidgets,
                    .built = {"log_list", "log_1"},
                    .cacheKey = CountrySactifileLayer::kFiles.cacheKey,
                    .routerKeys = {"sactifile"},
                    .factory = [](SharedJson) -> NodePtr { return CountrySactifileLayer::create(); },
                    .fixture = "world/countrysacrifice/index.json"}),
        readsCache({.name = "CountryBanquetLayer",
                    .layouts = {CountryBanquetLayer::kFiles.layout, CountryBanquetLayer::kFeastRow.layout,
                                CountryBanquetLayer::kSeatRow.layout},
                    .widgets = &CountryBanquetLayer::kWidgets,
                    .built = {"feast_list", "feast_row_1", "seat_list", "seat_row_1"},
                    .cacheKey = CountryBanquetLayer::kFiles.cacheKey,
                    .routerKeys = {"banquet"},
                    .factory = [](SharedJson) -> NodePtr { return CountryBanquetLayer::create(); },
                    .fixture = "world/banquet/index.json"}),
    };
}

}  // namespace screenRows
