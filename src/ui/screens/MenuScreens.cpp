// The rows of the table of screens for the main scene and its HUD.
#include "ui/screens/AreaScreens.h"

#include "commonData/AppData.h"
#include "map/GkMapLayer.h"
#include "map/MainCityMapLayer.h"
#include "menu/HeroInfoLayer.h"
#include "menu/MainCityScene.h"
#include "tool/ChatLine.h"

namespace screenRows {

using engine::NodePtr;

std::vector<ScreenRow> menu() {
    return {
        {.name = "MainCityScene",
         .layouts = {HeroInfoLayer::kFiles.layout, HeroInfoLayer::kQuestRow.layout},
         .widgets = &HeroInfoLayer::kWidgets,
         .built = {"MainCityMapLayer", "HeroInfoLayer", "menus_25", "menus_26", "menus_27", "activityLayer"},
         .factory =
             [](SharedJson record) -> NodePtr {
                 gameData.HERO_INFO = std::move(record);
                 return MainCityScene::create();
             },
         .fixture = "menu/veteran_record.json"},
        // The chat box with the lines of a poll reply.
        {.name = "MainCityScene with chat lines",
         .layouts = {HeroInfoLayer::kMegBoxLine.layout, HeroInfoLayer::kMegBoxList.layout},
         .built = {"megbox_line_1", "piece_1"},
         .factory =
             [](SharedJson given) -> NodePtr {
                 if (!given) return nullptr;
                 gameData.HERO_INFO = std::make_shared<json>(jsonGet(*given, "record"));
                 chat::fileChatList(jsonGet(*given, "list"), gameData);
                 auto scene = MainCityScene::create();
                 // Drawn at once, not at the HUD's next two-second check.
                 if (auto* hud = dynamic_cast<HeroInfoLayer*>(scene->getChildByTag(APP_DATA.MENU_LAYER_TAG).get()))
                     hud->updataMegBox();
                 return scene;
             },
         .fixture = "chat/hud_chat_box.json"},
        // The nation panel of a player in a nation: its headers and its two kinds of entry.
        {.name = "MainCityScene with the nation panel",
         .layouts = {HeroInfoLayer::kNationHeader.layout, HeroInfoLayer::kNationEntry.layout, HeroInfoLayer::kNationText.layout},
         .built = {"kingdom_list", "kingdom_row_1", "kingdom_row_2"},
         .factory =
             [](SharedJson record) -> NodePtr {
                 gameData.HERO_INFO = std::move(record);
                 auto scene = MainCityScene::create();
                 if (auto* hud = dynamic_cast<HeroInfoLayer*>(scene->getChildByTag(APP_DATA.MENU_LAYER_TAG).get()))
                     hud->enterKingdom(3);
                 return scene;
             },
         .fixture = "menu/veteran_record.json"},
        // The first battle's return: the stage map under the HUD's stage column.
        {.name = "MainCityScene on the stage map",
         .layouts = {HeroInfoLayer::kFiles.layout},
         .widgets = &HeroInfoLayer::kWidgets,
         .built = {"GkMapLayer", "HeroInfoLayer"},
         .factory = [](SharedJson) -> NodePtr { return MainCityScene::create(3, nullptr); }},

    };
}

}  // namespace screenRows
