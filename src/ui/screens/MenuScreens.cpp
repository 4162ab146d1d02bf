// The rows of the table of screens for the main scene and its HUD.
#include "ui/screens/AreaScreens.h"

#include "map/GkMapLayer.h"
#include "map/MainCityMapLayer.h"
#include "menu/HeroInfoLayer.h"
#include "menu/MainCityScene.h"

namespace screenRows {

using engine::NodePtr;

std::vector<ScreenRow> menu() {
    return {
        {.name = "MainCityScene",
         .layouts = {HeroInfoLayer::kLayout},
         .widgets = &HeroInfoLayer::kWidgets,
         .built = {"MainCityMapLayer", "HeroInfoLayer", "menus_25", "menus_26", "menus_27", "activityLayer"},
         .factory =
             [](SharedJson record) -> NodePtr {
                 gameData.HERO_INFO = std::move(record);
                 return MainCityScene::create();
             },
         .fixture = "menu/veteran_record.json"},
        // The first battle's return: the stage map under the HUD's stage column.
        {.name = "MainCityScene on the stage map",
         .layouts = {HeroInfoLayer::kLayout},
         .widgets = &HeroInfoLayer::kWidgets,
         .built = {"GkMapLayer", "HeroInfoLayer"},
         .factory = [](SharedJson) -> NodePtr { return MainCityScene::create(3, nullptr); }},

    };
}

}  // namespace screenRows
