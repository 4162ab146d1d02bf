// The rows of the table of screens for the campaign's stage dialogs, flip cards and reward dialogs.
#include "ui/screens/AreaScreens.h"

#include "dialog/FailDialog.h"
#include "dialog/ForceGiftDialog.h"
#include "dialog/GKFlipCardesDialog.h"
#include "dialog/GKInfoDialog.h"
#include "dialog/GkMopLayer.h"
#include "dialog/GkStarGiftDialog.h"
#include "dialog/StrategyDialog.h"
#include "guide/GuideManager.h"
#include "menu/CaptionInputDialog.h"
#include "menu/CaptionLayer.h"

namespace screenRows {

using engine::NodePtr;

// The factories treat their argument in three ways. GKInfoDialog, StrategyDialog, GkMopLayer and
// FailDialog take a json value, so the pointer is tested before it is dereferenced and a null one
// becomes an empty json(). GKFlipCardesDialog, GkStarGiftDialog and ForceGiftDialog take the
// pointer itself, null included. CaptionLayer and CaptionInputDialog ignore it. A new row should
// follow whichever form its create accepts.
std::vector<ScreenRow> stage() {
    // Rows are independent of each other except through global state that a factory sets, as the
    // FailDialog one does. Names in built that depend on the data, such as the caption names of
    // GKInfoDialog or fail_arrow, hold for the fixture in the same row, so the two are changed
    // together.
    return {
        // A stage with a star: the comment stream, its switch and the write button.
        {.name = "GKInfoDialog",
         .layouts = {GKInfoDialog::kFiles.layout},
         .widgets = &GKInfoDialog::kWidgets,
         .built = with(GKInfoDialog::kBuilt, {"CaptionLayer", "caption_write", "caption_write_label"}),
         .windowId = WinID::AttackDialog,
         .factory = [](SharedJson stage) -> NodePtr { return GKInfoDialog::create(stage ? *stage : json()); },
         .fixture = "stage/stage_info_starred.json"},
        // Ten reports: the first seven fill the slots.
        {.name = "StrategyDialog",
         .layouts = {StrategyDialog::kFiles.layout},
         .widgets = &StrategyDialog::kWidgets,
         .routerKeys = {"look_strategy"},
         .factory = [](SharedJson list) -> NodePtr { return StrategyDialog::create(list ? *list : json()); },
         .fixture = "stage/report_list_10.json"},
        {.name = "GkMopLayer",
         .layouts = {GkMopLayer::kFiles.layout},
         .widgets = &GkMopLayer::kWidgets,
         .factory = [](SharedJson record) -> NodePtr { return GkMopLayer::create(record ? *record : json()); },
         .fixture = "stage/sweep_record.json"},
        // Below level 40: the arrow points at the first link.
        {.name = "FailDialog",
         .layouts = {FailDialog::kFiles.layout},
         .widgets = &FailDialog::kWidgets,
         .built = {"fail_veil", "fail_arrow"},
         .factory = [](SharedJson record) -> NodePtr {
             // The level comes from the global hero record, not from the fixture, so it has to be
             // set before create runs. 20 is below the limit of 40, which gives the arrow that
             // built lists as fail_arrow. The assignment replaces the whole record with an object
             // holding just level, and it stays in place after the factory returns.
             gameData.HERO_INFO = std::make_shared<json>(json{{"level", 20}});
             // A missing record turns into a null json value here, so the pointer is not
             // dereferenced when empty.
             return FailDialog::create(record ? *record : json());
         },
         .fixture = "stage/fail_record.json"},
        {.name = "CaptionLayer",
         .factory = [](SharedJson) -> NodePtr { return CaptionLayer::create(1); }},
        {.name = "CaptionInputDialog",
         .built = CaptionInputDialog::kBuilt,
         .factory = [](SharedJson) -> NodePtr { return CaptionInputDialog::create(); }},

        {.name = "GKFlipCardesDialog",
         .layouts = {GKFlipCardesDialog::kFiles.layout},
         .widgets = &GKFlipCardesDialog::kWidgets,
         .built = {"card_1", "card_2", "card_3"},
         .factory = [](SharedJson box) -> NodePtr { return GKFlipCardesDialog::create(std::move(box), nullptr); },
         .fixture = "flipcards/box_silver_item_vip.json"},
        // Tier 1 claimable with three cells, tier 3 still locked.
        {.name = "GkStarGiftDialog",
         .built = GkStarGiftDialog::kBuilt,
         .factory = [](SharedJson star) -> NodePtr { return GkStarGiftDialog::create(std::move(star)); },
         .fixture = "stage/star_record.json"},
        {.name = "ForceGiftDialog",
         .layouts = {ForceGiftDialog::kFiles.layout},
         .widgets = &ForceGiftDialog::kWidgets,
         .built = {"item_glow"},
         .windowId = WinID::FroceGift,
         .factory = [](SharedJson info) -> NodePtr { return ForceGiftDialog::create(std::move(info)); },
         .fixture = "stage/force_gift_claimable.json"},
    };
}

}  // namespace screenRows
