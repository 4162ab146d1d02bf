// The rows of the table of screens for top-up, VIP and gifts. Until a screen is built, its row has
// no factory and its router key opens a stand-in.
#include "ui/screens/AreaScreens.h"

#include "guide/GuideManager.h"

namespace screenRows {

std::vector<ScreenRow> topUp() {
    return {
        {.name = "BuyActLayer", .routerKeys = {"add_power"}},
        {.name = "VipPayLayer", .cacheKey = "buylist", .routerKeys = {"vippay"}},
        {.name = "VipSystemLayer", .windowId = WinID::GameTopUp, .cacheKey = "vip", .routerKeys = {"fu_16"}},
        {.name = "GoldPigLayer", .cacheKey = "gold_pig", .routerKeys = {"fu_15"}},
        {.name = "MonthCardLayer", .routerKeys = {"monthcard2"}},
        {.name = "RegisterGiftLayer", .routerKeys = {"fu_21"}},
        {.name = "NewServerGiftLayer", .cacheKey = "newgift", .routerKeys = {"fu_22"}},
        {.name = "LevelGiftLayer", .windowId = WinID::LevelGift, .cacheKey = "levelgift",
         .routerKeys = {"fu_23"}},
        {.name = "FirstPayLayer", .cacheKey = "first_recharge", .routerKeys = {"fu_24"}},
        {.name = "vipwage", .cacheKey = "vipwage", .routerKeys = {"fu_31"}},
        {.name = "RebateLayer", .windowId = WinID::LevySilver, .cacheKey = "fanli", .routerKeys = {"fanli"}},
        {.name = "GroupBuyLayer", .routerKeys = {"anniversary"}},
        {.name = "LookItemLayer", .routerKeys = {"look_item"}},
    };
}

}  // namespace screenRows
