// The rows of the table of screens for top-up, VIP and gifts.
#include "ui/screens/AreaScreens.h"

#include "guide/GuideManager.h"
#include "ui/buyact/BuyActLayer.h"
#include "ui/gift/FirstPayLayer.h"
#include "ui/gift/HeroRotateLayer.h"
#include "ui/gift/LevelGiftLayer.h"
#include "ui/gift/LookItemLayer.h"
#include "ui/gift/NewServerGiftLayer.h"
#include "ui/gift/RegisterGiftLayer.h"
#include "ui/fanli/RebateLayer.h"
#include "ui/goldpig/GoldPigLayer.h"
#include "ui/goldpig/GoldPigWanfaLayer.h"
#include "ui/goldpig/MonthCardLayer.h"
#include "ui/group_buy/GroupBuyLayer.h"
#include "ui/vip/VipPayLayer.h"
#include "ui/vip/VipSystemLayer.h"
#include "ui/vip/vipwage.h"

namespace screenRows {

using engine::NodePtr;

// Rows come in two forms. Those wrapped in readsCache name a cacheKey next to their fixture, and
// apart from GoldPigLayer their factories ignore the argument, so the fixture's data cannot reach
// the screen that way. In the plain rows a fixture goes with a factory that uses its argument:
// BuyActLayer, HeroRotateLayer, GroupBuyLayer and LookItemLayer copy the json out of the pointer,
// or pass an empty json() when it is null. GoldPigWanfaLayer, MonthCardLayer and RegisterGiftLayer
// have neither fixture nor cacheKey and open without data.
std::vector<ScreenRow> topUp() {
    // Layouts lists the screen's own file and also those of its repeated parts: five for
    // VipSystemLayer, and gift::kRow for NewServerGiftLayer, LevelGiftLayer and FirstPayLayer, so
    // an edit to that one row layout touches three screens. Numbered names in built, such as
    // gift_row_3 or wage_row_1, need a fixture with at least that many entries; shortening the
    // world/newgift or world/levelgift data below three would leave gift_row_3 unbuilt. The
    // cacheKey is taken from the class's kFiles, so row and screen cannot drift apart.
    return {
        {.name = "BuyActLayer",
         .built = BuyActLayer::kBuilt,
         .routerKeys = {"add_power"},
         .factory = [](SharedJson price) -> NodePtr { return BuyActLayer::create(price ? *price : json()); },
         .fixture = "world/buy_act/index.json"},
        readsCache({.name = "VipPayLayer",
                    .layouts = {VipPayLayer::kFiles.layout},
                    .widgets = &VipPayLayer::kWidgets,
                    .cacheKey = VipPayLayer::kFiles.cacheKey,
                    .routerKeys = {"vippay"},
                    .factory = [](SharedJson) -> NodePtr { return VipPayLayer::create(); },
                    .fixture = "world/iospay/get_product_list.json"}),
        readsCache({.name = "VipSystemLayer",
                    .layouts = {VipSystemLayer::kFiles.layout, VipSystemLayer::kPage.layout, VipSystemLayer::kSlot.layout,
                                VipSystemLayer::kSet.layout, VipSystemLayer::kStar.layout},
                    .widgets = &VipSystemLayer::kWidgets,
                    .built = {"vip_page_1", "privilege_1", "claim", "slot_1_icon", "gift_box"},
                    .windowId = WinID::GameTopUp,
                    .cacheKey = VipSystemLayer::kFiles.cacheKey,
                    .routerKeys = {"fu_16"},
                    .factory = [](SharedJson) -> NodePtr { return VipSystemLayer::create(); },
                    .fixture = "world/vip/index.json"}),
        readsCache({.name = "GoldPigLayer",
                    .layouts = {GoldPigLayer::kFiles.layout},
                    .widgets = &GoldPigLayer::kWidgets,
                    .cacheKey = GoldPigLayer::kFiles.cacheKey,
                    .routerKeys = {"fu_15"},
                    .factory = [](SharedJson arg) -> NodePtr { return GoldPigLayer::create(arg ? *arg : json()); },
                    .fixture = "world/gold_pig/index.json"}),
        {.name = "GoldPigWanfaLayer",
         .layouts = {GoldPigWanfaLayer::kFiles.layout},
         .widgets = &GoldPigWanfaLayer::kWidgets,
         .factory = [](SharedJson) -> NodePtr { return GoldPigWanfaLayer::create(); }},
        {.name = "MonthCardLayer",
         .built = MonthCardLayer::kBuilt,
         .routerKeys = {"monthcard2"},
         .factory = [](SharedJson) -> NodePtr { return MonthCardLayer::create(); }},
        {.name = "RegisterGiftLayer",
         .layouts = {RegisterGiftLayer::kFiles.layout},
         .widgets = &RegisterGiftLayer::kWidgets,
         .built = RegisterGiftLayer::kBuilt,
         .routerKeys = {"fu_21"},
         .factory = [](SharedJson) -> NodePtr { return RegisterGiftLayer::create(); }},
        readsCache({.name = "NewServerGiftLayer",
                    .layouts = {NewServerGiftLayer::kFiles.layout, gift::kRow.layout},
                    .widgets = &NewServerGiftLayer::kWidgets,
                    .built = {"gift_list", "gift_row_3", "claim_btn"},
                    .cacheKey = NewServerGiftLayer::kFiles.cacheKey,
                    .routerKeys = {"fu_22"},
                    .factory = [](SharedJson) -> NodePtr { return NewServerGiftLayer::create(); },
                    .fixture = "world/newgift/index.json"}),
        readsCache({.name = "LevelGiftLayer",
                    .layouts = {LevelGiftLayer::kFiles.layout, gift::kRow.layout},
                    .widgets = &LevelGiftLayer::kWidgets,
                    .built = {"gift_list", "gift_row_3", "claim_btn"},
                    .windowId = WinID::LevelGift,
                    .cacheKey = LevelGiftLayer::kFiles.cacheKey,
                    .routerKeys = {"fu_23"},
                    .factory = [](SharedJson) -> NodePtr { return LevelGiftLayer::create(); },
                    .fixture = "world/levelgift/index.json"}),
        readsCache({.name = "FirstPayLayer",
                    .layouts = {FirstPayLayer::kFiles.layout, gift::kRow.layout},
                    .widgets = &FirstPayLayer::kWidgets,
                    .built = {"gift_list", "gift_row_1", "claim_btn"},
                    .cacheKey = FirstPayLayer::kFiles.cacheKey,
                    .routerKeys = {"fu_24"},
                    .factory = [](SharedJson) -> NodePtr { return FirstPayLayer::create(); },
                    .fixture = "world/first_recharge/index.json"}),
        {.name = "HeroRotateLayer",
         .layouts = {HeroRotateLayer::kFiles.layout},
         .widgets = &HeroRotateLayer::kWidgets,
         .factory = [](SharedJson reply) -> NodePtr { return HeroRotateLayer::create(reply ? *reply : json()); },
         .fixture = "world/first_recharge/list.json"},
        readsCache({.name = "vipwage",
                    .layouts = {vipwage::kFiles.layout, vipwage::kRow.layout},
                    .widgets = &vipwage::kWidgets,
                    .built = {"wage_row_1", "part_icon_1", "part_num_1"},
                    .cacheKey = vipwage::kFiles.cacheKey,
                    .routerKeys = {"fu_31"},
                    .factory = [](SharedJson) -> NodePtr { return vipwage::create(); },
                    .fixture = "world/vipwage/index.json"}),
        readsCache({.name = "RebateLayer",
                    .layouts = {RebateLayer::kFiles.layout, RebateLayer::kRow.layout},
                    .widgets = &RebateLayer::kWidgets,
                    .built = {"fanli_row_1", "claim_btn"},
                    .windowId = WinID::LevySilver,
                    .cacheKey = RebateLayer::kFiles.cacheKey,
                    .routerKeys = {"fanli"},
                    .factory = [](SharedJson) -> NodePtr { return RebateLayer::create(); },
                    .fixture = "world/fanli/index.json"}),
        {.name = "GroupBuyLayer",
         .layouts = {GroupBuyLayer::kFiles.layout},
         .widgets = &GroupBuyLayer::kWidgets,
         .routerKeys = {"anniversary"},
         .factory = [](SharedJson reply) -> NodePtr { return GroupBuyLayer::create(reply ? *reply : json()); },
         .fixture = "world/anniversary/index.json"},
        {.name = "LookItemLayer",
         .layouts = {LookItemLayer::kFiles.layout},
         .widgets = &LookItemLayer::kWidgets,
         .routerKeys = {"look_item"},
         .factory = [](SharedJson record) -> NodePtr { return LookItemLayer::create(record ? *record : json()); },
         .fixture = "gift/equip_preview.json"},
    };
}

}  // namespace screenRows
