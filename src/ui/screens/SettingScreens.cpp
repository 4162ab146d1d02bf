// The rows of the table of screens for settings, gift code, help and the news pop-up.
#include "ui/screens/AreaScreens.h"

#include "guide/GuideManager.h"
#include "ui/setting/CDKeyLayer.h"
#include "ui/setting/GameHelpLayer.h"
#include "ui/setting/SettingLayer.h"
#include "ui/trends/TrendsLayer.h"

namespace screenRows {

using engine::NodePtr;

// Builds rows for small screens that mostly need no data: the settings, gift code and both help
// factories ignore the json they are given and have no fixture. TrendsLayer alone reads its reply,
// with jsonNull() standing in for a missing one. The help screen appears twice, as created and
// with a section opened by a call made after create().
std::vector<ScreenRow> setting() {
    return {
        {.name = "SettingLayer",
         .layouts = {SettingLayer::kFiles.layout},
         .widgets = &SettingLayer::kWidgets,
         .routerKeys = {"head_but"},
         .factory = [](SharedJson) -> NodePtr { return SettingLayer::create(); }},
        {.name = "CDKeyLayer",
         .layouts = {CDKeyLayer::kFiles.layout},
         .widgets = &CDKeyLayer::kWidgets,
         .routerKeys = {"fu_30"},
         .factory = [](SharedJson) -> NodePtr { return CDKeyLayer::create(); }},
        {.name = "GameHelpLayer",
         .layouts = {GameHelpLayer::kRow.layout},
         .built = GameHelpLayer::kBuilt,
         .routerKeys = {"fu_29"},
         .factory = [](SharedJson) -> NodePtr { return GameHelpLayer::create(); }},
        {.name = "GameHelpLayer with a section open",
         .layouts = {GameHelpLayer::kRow.layout, GameHelpLayer::kAnswer.layout},
         .built = {"help_list", "row_2", "body", "ask_bar_1", "answer_1"},
         .factory = [](SharedJson) -> NodePtr {
             auto help = GameHelpLayer::create();
             // Toggling works on the help screen just created, so one call opens the section, and
             // a second call with the same number would be expected to undo it.
             help->toggle(2);
             return help;
         }},
        {.name = "TrendsLayer",
         .layouts = {TrendsLayer::kNewsItem.layout},
         .built = TrendsLayer::kBuilt,
         .windowId = WinID::Astrology_12,
         .factory = [](SharedJson reply) -> NodePtr { return TrendsLayer::create(reply ? *reply : jsonNull()); },
         .fixture = "world/new_trends/index.json"},
    };
}

}  // namespace screenRows
