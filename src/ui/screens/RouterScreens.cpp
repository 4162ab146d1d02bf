// The rows of the table of screens for the router's own stand-ins.
#include "ui/screens/AreaScreens.h"

#include "guide/GuideManager.h"
#include "map/GkMapLayer.h"
#include "ui/hero/HeroLayer.h"
#include "ui/standin/StandInLayer.h"

namespace screenRows {

using engine::NodePtr;

std::vector<ScreenRow> router() {
    return {
        // A screen class the router opens before its own row exists.
        {.name = "StandInLayer",
         .layouts = {StandInLayer::kFiles.layout},
         .widgets = &StandInLayer::kWidgets,
         .windowId = WinID::HeroEquip,
         .factory =
             [](SharedJson reply) -> NodePtr {
                 return StandInLayer::create(StandInSpec{"HeroLayer", "fu_11", reply ? *reply : json(), "hero", {}, 7});
             },
         .fixture = "router/standin_given.json"},
        {.name = "StandInMapLayer",
         .layouts = {StandInMapLayer::kFiles.layout},
         .widgets = &StandInMapLayer::kWidgets,
         .windowId = WinID::GKMap,
         .factory =
             [](SharedJson reply) -> NodePtr {
                 return StandInMapLayer::create(StandInSpec{"GkMapLayer", "fu_3", reply ? *reply : json(), {}, {}, 4});
             },
         .fixture = "router/standin_map.json"},
    };
}

}  // namespace screenRows
