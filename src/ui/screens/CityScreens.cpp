// The rows of the table of screens for the city's buildings: foster, altar, training hall, stores,
// tavern, workshop. Until a screen is built, its row has no factory and its router key opens a
// stand-in.
#include "ui/screens/AreaScreens.h"

#include "guide/GuideManager.h"

namespace screenRows {

std::vector<ScreenRow> city() {
    return {
        {.name = "FosterLayer", .windowId = WinID::ToCultivate, .routerKeys = {"fu_9"}},
        {.name = "HeroAltarLayer", .windowId = WinID::HeroAltar, .routerKeys = {"fu_47"}},
        {.name = "TrainingHallLayer", .windowId = WinID::TrainingHall, .cacheKey = "practice",
         .routerKeys = {"fu_48"}},
        {.name = "MysticalStoreLayer", .routerKeys = {"fu_49"}},
        {.name = "HeroInheritLayer", .routerKeys = {"fu_50"}},
        {.name = "BelleFeteLayer", .windowId = WinID::VestalVirgin, .routerKeys = {"fu_51"}},
        {.name = "TavernLayer", .windowId = WinID::HeroTavern, .routerKeys = {"fu_52"}},
        {.name = "HeroAchieveLayer", .windowId = WinID::HeroAchievement, .routerKeys = {"fu_53"}},
        {.name = "WorkShopLayer", .windowId = WinID::LevySilver, .cacheKey = "workshop",
         .routerKeys = {"workshop"}},
        {.name = "MysicalTavernLayer", .windowId = WinID::Astrology_12, .cacheKey = "smjg",
         .routerKeys = {"smjg"}},
        {.name = "QuickTrainLayer", .routerKeys = {"quick_train"}},
    };
}

}  // namespace screenRows
