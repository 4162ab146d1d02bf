// The rows of the table of screens for the home city, the campaign maps, the island chain and the
// mine field.
#include "ui/screens/AreaScreens.h"

#include "dialog/IsLandInfoDialog.h"
#include "dialog/MineDialog.h"
#include "guide/GuideManager.h"
#include "map/ForceMapLayer.h"
#include "map/GkMapLayer.h"
#include "map/IsLandMapLayer.h"
#include "map/MainCityMapLayer.h"
#include "map/MineMapLayer.h"
#include "map/WorldMapLayer.h"

namespace screenRows {

using engine::NodePtr;

// Builds the map rows, whose factories pass on their json in three ways. The city variants put the
// record into the shared gameData.HERO_INFO and then create the map without arguments; the world,
// force and gk maps take the pointer itself, null or not; the island and mine screens take a
// copied value, or a default json when the pointer is null. No factory puts the earlier HERO_INFO
// back, so the plain city row, which does not touch it, is created with whatever record is in
// place then.
std::vector<ScreenRow> map() {
    // Router keys are not unique across these rows: fu_3 and initIntoPage each stand in the world,
    // force and gk map rows, so a key alone does not settle which of the three is meant. Rows that
    // show a further state of a screen, such as the city at level 106 or the world map past the
    // first region, carry no windowId and no routerKeys, which leaves those to the main row.
    return {
        {.name = "MainCityMapLayer",
         .built = {"city_far", "city_strip", "building_1", "building_6", "rankings_badge", "rankings_plate"},
         .windowId = WinID::MainCity,
         .routerKeys = {"fu_2"},
         .factory = [](SharedJson) -> NodePtr { return MainCityMapLayer::create(); }},
        // A record given: level 1 (locked buildings, the altar marker), 106 and the festive skin.
        {.name = "MainCityMapLayer at level 1",
         .built = {"building_2", "lock_badge", "gate_level", "altar_marker"},
         .factory = [](SharedJson record) -> NodePtr {
             // The record has to be in place before create(), which takes no arguments and so
             // cannot be handed it. The move gives the pointer away without copying the json.
             // There is no fallback here: a null record replaces the current one with null.
             gameData.HERO_INFO = std::move(record);
             return MainCityMapLayer::create();
         },
         .fixture = "map/city_level_1.json"},
        {.name = "MainCityMapLayer at level 106",
         .built = {"building_2", "building_8", "rankings_badge"},
         .factory = [](SharedJson record) -> NodePtr {
             // Takes the same steps as the level 1 row; what sets the two apart is the fixture and
             // the names listed as built, here building_8 and rankings_badge in place of
             // lock_badge, gate_level and altar_marker.
             gameData.HERO_INFO = std::move(record);
             return MainCityMapLayer::create();
         },
         .fixture = "map/city_level_106.json"},
        {.name = "MainCityMapLayer festive",
         .built = {"building_2", "building_5"},
         .factory = [](SharedJson record) -> NodePtr {
             // The festive skin is chosen by the record as well, not by an argument, so this store
             // must also come before create().
             gameData.HERO_INFO = std::move(record);
             return MainCityMapLayer::create();
         },
         .fixture = "map/city_festive.json"},
        {.name = "WorldMapLayer",
         .built = {"region_1", "region_arrow_1", "cloud_14"},
         .windowId = WinID::WorldMap,
         .routerKeys = {"fu_4", "fu_3", "initIntoPage"},
         .factory = [](SharedJson reply) -> NodePtr { return WorldMapLayer::create(std::move(reply)); },
         .fixture = "map/world_two_open.json"},
        {.name = "ForceMapLayer",
         .layouts = {ForceMapLayer::kFiles.layout},
         .widgets = &ForceMapLayer::kWidgets,
         .built = {"force_picture", "scene_icon_1", "cleared_flag", "frontier_arrow"},
         .windowId = WinID::ForcedMap,
         .routerKeys = {"fu_1", "fu_3", "initIntoPage"},
         .factory = [](SharedJson reply) -> NodePtr { return ForceMapLayer::create(std::move(reply)); },
         .fixture = "map/force_region_1.json"},
        {.name = "GkMapLayer",
         .layouts = {GkMapLayer::kFiles.layout},
         .widgets = &GkMapLayer::kWidgets,
         .built = {"gk_picture", "gk_door", "gk_marker_1", "gk_box_6", "gk_dot", "frontier_arrow"},
         .windowId = WinID::GKMap,
         .routerKeys = {"fu_3", "mainTaskBack", "initIntoPage"},
         .factory = [](SharedJson reply) -> NodePtr { return GkMapLayer::create(std::move(reply)); },
         .fixture = "map/gk_scene_1_1.json"},
        // The world map once the first region is cleared, as the sample world answers it.
        {.name = "WorldMapLayer past the first region",
         .built = {"region_2"},
         .factory = [](SharedJson reply) -> NodePtr { return WorldMapLayer::create(std::move(reply)); },
         .fixture = "world/map/index.json"},
        {.name = "IsLandMapLayer",
         .built = {"treasure_bg", "island_1", "island_2", "marker_arrow"},
         .routerKeys = {"fu_37"},
         .factory = [](SharedJson chain) -> NodePtr { return IsLandMapLayer::create(chain ? *chain : json()); },
         .fixture = "world/island/index.json"},
        {.name = "IsLandInfoDialog",
         .layouts = {IsLandInfoDialog::kFiles.layout},
         .widgets = &IsLandInfoDialog::kWidgets,
         .factory = [](SharedJson island) -> NodePtr { return IsLandInfoDialog::create(island ? *island : json()); },
         .fixture = "world/island_mission/index.json"},
        {.name = "MineMapLayer",
         .built = {"mineworld_bg", "level_banner", "mine_1", "mine_9", "page_badge", "next_page_btn", "prev_page_off",
                   "back_btn", "first_page_btn"},
         .windowId = WinID::MineHole,
         .routerKeys = {"fu_54"},
         .factory = [](SharedJson page) -> NodePtr { return MineMapLayer::create(page ? *page : json()); },
         .fixture = "world/mine/index.json"},
        // A held mine with time left; the field stays on the scene under it, as when tapped.
        {.name = "MineDialog",
         .layouts = {MineDialog::kFiles.layout},
         .widgets = &MineDialog::kWidgets,
         .factory = [](SharedJson page) -> NodePtr {
             // Kept as a local because it is read twice, once for the field and once for the mine
             // in its list. A null page becomes a default json value, so both reads still have
             // something to work on.
             const json reply = page ? *page : json();
             // The field comes first because the dialog needs it twice: as an argument to its
             // create() and as its parent node.
             auto field = MineMapLayer::create(reply);
             // The 2 fixes which entry of the list the dialog shows. The fixture must therefore
             // keep a held mine with time left at that entry; reordering its list changes what
             // this row presents.
             auto dialog = MineDialog::create(field, mine::entry(jsonGet(reply, "list"), 2));
             // The z-order is the map class's own constant, so the dialog keeps its place in the
             // stacking if that constant changes.
             field->addChild(dialog, MineMapLayer::kDialogZ);
             // The field is returned, not the dialog the row is named after. Code that looks for
             // the dialog's widgets has to search below this node.
             return field;
         },
         .fixture = "world/mine/index.json"},
    };
}

}  // namespace screenRows
