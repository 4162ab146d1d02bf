// The rows of the table of screens for heroes, equipment, line-up, bag, strengthening, talents,
// advancement and souls.
#include "ui/screens/AreaScreens.h"

#include "base/Global.h"
#include "dialog/DialogServices.h"
#include "guide/GuideManager.h"
#include "manager/DataManager.h"
#include "ui/advanced/AdvancedInhertPrview.h"
#include "ui/advanced/HeroAdvancedLayer.h"
#include "ui/buzhen/BuZhenLayer.h"
#include "ui/soul/SoulLayer.h"
#include "ui/soul/SoulShuoMingLayer.h"
#include "ui/hero/HeroLayer.h"
#include "ui/pack/pack.h"
#include "ui/qianghua/qianghua.h"
#include "ui/talent/TalentLayer.h"
#include "ui/hero/LookHeroInfo.h"

namespace screenRows {

using engine::NodePtr;

// Builds a new vector of screen rows on each call; no screen exists until a row's factory is run.
// The factories take one of two paths for their data. Those inside readsCache ignore the json
// handed to them and call create() with no arguments, and their rows name a cacheKey. LookHeroInfo
// and AdvancedInhertPrview instead copy the json behind the pointer into create(), with a default
// json value standing in when the pointer is null. SoulShuoMingLayer uses neither path: it is
// given a fresh DialogOwner each time, so two nodes built from its row share no owner.
std::vector<ScreenRow> hero() {
    // Designated initializers must follow the order in which ScreenRow declares its fields, so a
    // new entry has to keep name, layouts, widgets, built, windowId, cacheKey, routerKeys,
    // factory, fixture, leaving out what it lacks. A left-out field takes its default: pack has
    // router key fu_6 but no windowId, and SoulShuoMingLayer has no windowId, cacheKey, routerKeys
    // or fixture. The widgets field gets the address of a static table of the class, not a copy.
    // The vector copies its elements out of the braces, so whatever a factory captures must be
    // copyable; the lambdas here capture nothing.
    return {
        readsCache({.name = "HeroLayer",
         .layouts = {HeroLayer::kFiles.layout, HeroLayer::kEntry.layout},
         .widgets = &HeroLayer::kWidgets,
         .built = {"figure", "hero_entry_1", "hero_entry_4", "cell_select", "slot_select", "slot_name"},
         .windowId = WinID::HeroEquip,
         .cacheKey = HeroLayer::kFiles.cacheKey,
         .routerKeys = {"fu_11"},
         .factory = [](SharedJson) -> NodePtr { return HeroLayer::create(); },
         .fixture = "world/hero/index.json"}),
        {.name = "LookHeroInfo",
         .layouts = {LookHeroInfo::kFiles.layout},
         .widgets = &LookHeroInfo::kWidgets,
         .routerKeys = {"look_hero_info"},
         .factory = [](SharedJson record) -> NodePtr { return LookHeroInfo::create(record ? *record : json()); },
         .fixture = "hero/preview_skillinfo.json"},
        readsCache({.name = "BuZhenLayer",
         .layouts = {BuZhenLayer::kFiles.layout, BuZhenLayer::kMatrixRow.layout},
         .widgets = &BuZhenLayer::kWidgets,
         .built = {"matrix_list", "matrix_btn_1", "matrix_btn_3", "in_use"},
         .windowId = WinID::HeroLineup,
         .cacheKey = BuZhenLayer::kFiles.cacheKey,
         .routerKeys = {"fu_7"},
         .factory = [](SharedJson) -> NodePtr { return BuZhenLayer::create(); },
         .fixture = "world/buzhen/index.json"}),
        readsCache({.name = "pack",
         .layouts = {pack::kFiles.layout, pack::kPage.layout},
         .widgets = &pack::kWidgets,
         .built = {"page_1", "cell_1", "dot_1", "big_icon", "icon", "selected"},
         .cacheKey = pack::kFiles.cacheKey,
         .routerKeys = {"fu_6"},
         .factory = [](SharedJson) -> NodePtr { return pack::create(); },
         .fixture = "world/pack/msg.json"}),
        readsCache({.name = "qianghua",
         .layouts = {qianghua::kFiles.layout, qianghua::kPage.layout},
         .widgets = &qianghua::kWidgets,
         .built = {"page_1", "cell_2", "dot_1", "big_icon", "selected"},
         .windowId = WinID::StrengThen,
         .cacheKey = qianghua::kFiles.cacheKey,
         .routerKeys = {"fu_8"},
         .factory = [](SharedJson) -> NodePtr { return qianghua::create(); },
         .fixture = "world/strengthen/index.json"}),
        readsCache({.name = "TalentLayer",
         .layouts = {TalentLayer::kFiles.layout},
         .widgets = &TalentLayer::kWidgets,
         .windowId = WinID::Astrology_12,
         .cacheKey = TalentLayer::kFiles.cacheKey,
         .routerKeys = {"talent"},
         .factory = [](SharedJson) -> NodePtr { return TalentLayer::create(); },
         .fixture = "world/talent/index.json"}),
        readsCache({.name = "HeroAdvancedLayer",
         .layouts = {HeroAdvancedLayer::kFiles.layout},
         .widgets = &HeroAdvancedLayer::kWidgets,
         .built = {"figure", "level_badge"},
         .cacheKey = HeroAdvancedLayer::kFiles.cacheKey,
         .routerKeys = {"advanced"},
         .factory = [](SharedJson) -> NodePtr { return HeroAdvancedLayer::create(); },
         .fixture = "world/advanced/index.json"}),
        {.name = "AdvancedInhertPrview",
         .layouts = {AdvancedInhertPrview::kFiles.layout},
         .widgets = &AdvancedInhertPrview::kWidgets,
         .factory = [](SharedJson reply) -> NodePtr { return AdvancedInhertPrview::create(reply ? *reply : json()); },
         .fixture = "world/advanced/get_advanced_inherit_info.json"},
        readsCache({.name = "SoulLayer",
         .layouts = {SoulLayer::kFiles.layout, SoulLayer::kHeroCell.layout},
         .widgets = &SoulLayer::kWidgets,
         .built = {"hero_list", "hero_cell_1", "hero_select", "site_lbl_1", "bag_lbl_1"},
         .windowId = WinID::SoulMap,
         .cacheKey = SoulLayer::kFiles.cacheKey,
         .routerKeys = {"fu_10"},
         .factory = [](SharedJson) -> NodePtr { return SoulLayer::create(); },
         .fixture = "world/soul/index.json"}),
        {.name = "SoulShuoMingLayer",
         .layouts = {SoulShuoMingLayer::kFiles.layout},
         .widgets = &SoulShuoMingLayer::kWidgets,
         .factory = [](SharedJson) -> NodePtr { return SoulShuoMingLayer::create(std::make_shared<DialogOwner>()); }},
    };
}

}  // namespace screenRows
