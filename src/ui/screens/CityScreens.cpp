// The rows of the table of screens for the city's buildings: foster, altar, training hall, stores,
// tavern, workshop.
#include "ui/screens/AreaScreens.h"

#include "base/Global.h"
#include "dialog/MopEntry.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "manager/UIManager.h"
#include "ui/foster/FosterLayer.h"
#include "ui/mainMap/AchieveListDialog.h"
#include "ui/mainMap/BelleFeteLayer.h"
#include "ui/mainMap/HeroAchieveLayer.h"
#include "ui/mainMap/HeroAltarLayer.h"
#include "ui/mainMap/HeroInheritLayer.h"
#include "ui/mainMap/MysticalStoreLayer.h"
#include "ui/mainMap/QuickTrainLayer.h"
#include "ui/mainMap/TavernLayer.h"
#include "ui/mainMap/TrainingHallLayer.h"
#include "ui/mysical_tavern/MysicalTavernLayer.h"
#include "ui/workshop/WorkShopLayer.h"
#include "ui/workshop/WorkShopUpLayer.h"

namespace screenRows {

using engine::NodePtr;

namespace {

// The classes shown in several forms: each form's row names itself, its router keys and its
// fixture, and the class's part of the row is filled in here.
ScreenRow hallRow(ScreenRow form) {
    // From here on the class's fields are assigned over whatever the caller put in them, so a form
    // cannot choose its own layouts, widgets, built names, window, cache key or factory through
    // this helper. The name, router keys and fixture pass through untouched.
    form.layouts = {TrainingHallLayer::kFiles.layout, TrainingHallLayer::kPlaceRow.layout};
    form.widgets = &TrainingHallLayer::kWidgets;
    // These names have to hold for all three hall forms, since the list is shared. A part that
    // appears in just one form does not belong here.
    form.built = {"place_list", "place_row_1"};
    form.windowId = WinID::TrainingHall;
    form.cacheKey = TrainingHallLayer::kFiles.cacheKey;
    // The reply is ignored, so the resting and rebirth forms run exactly the same factory as the
    // plain hall. What tells them apart is the record the screen reads, which comes with each
    // form's fixture.
    form.factory = [](SharedJson) -> NodePtr { return TrainingHallLayer::create(); };
    // This comes last so that readsCache receives a complete row, with the cache key and the
    // factory already set. The row is moved into the call, so form must not be read afterwards.
    return readsCache(std::move(form));
}

// Fills a form as hallRow does, but sets no cache key and does not go through readsCache, because
// the altar is handed its reply by the factory. Both altar forms share everything set here and
// differ in name, router key and fixture.
ScreenRow altarRow(ScreenRow form) {
    form.layouts = {HeroAltarLayer::kFiles.layout, HeroAltarLayer::kPage.layout, HeroAltarLayer::kCell.layout};
    form.widgets = &HeroAltarLayer::kWidgets;
    form.built = {"altar_page_1", "hero_cell_1", "dot_1", "dot_marker"};
    form.windowId = WinID::HeroAltar;
    // The pointer itself is passed on, converted to point at const JSON. The screen can share the
    // document without a copy and cannot change it through this pointer. A null reply is not
    // replaced here, so create() receives an empty pointer, unlike the factories that substitute
    // an empty value.
    form.factory = [](SharedJson reply) -> NodePtr { return HeroAltarLayer::create(std::shared_ptr<const json>(reply)); };
    return form;
}

// Serves the plain form and the pending one. The built list names just foster_hero_1, a part
// common to both, so the second panel of the pending form is not listed.
ScreenRow fosterRow(ScreenRow form) {
    form.layouts = {FosterLayer::kFiles.layout, FosterLayer::kHeroCell.layout};
    form.widgets = &FosterLayer::kWidgets;
    form.built = {"foster_hero_1"};
    form.windowId = WinID::ToCultivate;
    // Hands over the shared pointer as it came, null included, so create() takes the case of no
    // reply upon itself.
    form.factory = [](SharedJson reply) -> NodePtr { return FosterLayer::create(reply); };
    return form;
}

// The one helper here that sets no windowId: the field keeps what the form brought, which is the
// default for both of its rows. Setting a window for this screen would mean assigning it here or
// in each form.
ScreenRow inheritRow(ScreenRow form) {
    form.layouts = {HeroInheritLayer::kFiles.layout, HeroInheritLayer::kListHero.layout};
    form.widgets = &HeroInheritLayer::kWidgets;
    form.built = {"list_hero_1"};
    // Unlike the altar and foster factories, this one passes the JSON value. A null reply turns
    // into json(), the null value, so nothing is dereferenced. The json() arm is a temporary,
    // which makes the whole conditional one, and an existing reply is copied into it.
    form.factory = [](SharedJson reply) -> NodePtr { return HeroInheritLayer::create(reply ? *reply : json()); };
    return form;
}

}  // namespace

// Classes whose forms share one factory go through the helpers above. BelleFeteLayer, TavernLayer
// and QuickTrainLayer also appear twice, but their rows are written out because the forms differ
// in layouts, built names and factory. In each group of forms only the first has a router key, so
// the key leads to the plain form and the variants are reached by other means.
std::vector<ScreenRow> city() {
    return {
        fosterRow({.name = "FosterLayer", .routerKeys = {"fu_9"}, .fixture = "world/cultivate/index.json"}),
        // The selected hero holds a pending roll: both panels.
        fosterRow({.name = "FosterLayer pending", .fixture = "foster/pending_first.json"}),
        altarRow({.name = "HeroAltarLayer", .routerKeys = {"fu_47"}, .fixture = "world/muster/index.json"}),
        // Ten heroes on two pages and a dismissal cooling down.
        altarRow({.name = "HeroAltarLayer two pages", .fixture = "altar/roster_ten.json"}),
        hallRow({.name = "TrainingHallLayer", .routerKeys = {"fu_48"}, .fixture = "world/practice/index.json"}),
        // Its two other panels: a resting hero's durations and a hero at its rebirth point.
        hallRow({.name = "TrainingHallLayer resting", .fixture = "training/hall_resting.json"}),
        hallRow({.name = "TrainingHallLayer at rebirth", .fixture = "training/hall_rebirth.json"}),
        {.name = "MysticalStoreLayer",
         .layouts = {MysticalStoreLayer::kFiles.layout, MysticalStoreLayer::kCell.layout},
         .widgets = &MysticalStoreLayer::kWidgets,
         .built = {"store_cell_1", "store_cell_12"},
         .routerKeys = {"fu_49"},
         .factory = [](SharedJson reply) -> NodePtr { return MysticalStoreLayer::create(reply ? *reply : json()); },
         .fixture = "world/shop/index.json"},
        {.name = "BelleFeteLayer",
         .layouts = {BelleFeteLayer::kFiles.layout},
         .widgets = &BelleFeteLayer::kWidgets,
         .windowId = WinID::VestalVirgin,
         .routerKeys = {"fu_51"},
         .factory = [](SharedJson reply) -> NodePtr { return BelleFeteLayer::create(reply ? *reply : json()); },
         .fixture = "world/tavern/index.json"},
        // A batch trade's result over it, from the batch reply alone.
        {.name = "BelleFeteLayer after a batch trade",
         .layouts = {BelleFeteLayer::kFiles.layout, BelleFeteLayer::kBatch.layout},
         .widgets = &BelleFeteLayer::kWidgets,
         .built = {"batch_result_1"},
         .windowId = WinID::VestalVirgin,
         .factory = [](SharedJson reply) -> NodePtr {
             // The same reply serves twice: first as the data the screen is created from, then as
             // the batch result applied to it. A null reply gives a screen created from the null
             // value.
             auto screen = BelleFeteLayer::create(reply ? *reply : json());
             // Skipped without a reply, because there is nothing to dereference; the screen is
             // then returned with no batch result over it. It must follow create(), as it updates
             // a screen that already exists.
             if (reply) screen->updataUI(*reply);
             return screen;
         },
         .fixture = "world/tavern/trade_batch.json"},
        inheritRow({.name = "HeroInheritLayer", .routerKeys = {"fu_50"}, .fixture = "world/general_inherit/index.json"}),
        // Without the fourth mode, its row hidden.
        inheritRow({.name = "HeroInheritLayer three modes", .fixture = "inherit/three_modes.json"}),
        {.name = "HeroInheritPlayerMethod",
         .layouts = {HeroInheritPlayerMethod::kFiles.layout},
         .widgets = &HeroInheritPlayerMethod::kWidgets,
         .factory = [](SharedJson) -> NodePtr { return HeroInheritPlayerMethod::create(nullptr); }},
        {.name = "HeroInheritPreviewDialog",
         .layouts = {HeroInheritPreviewDialog::kFiles.layout, HeroInheritLayer::kPortrait.layout},
         .widgets = &HeroInheritPreviewDialog::kWidgets,
         .built = {"before_hero_1", "after_hero_2"},
         .factory = [](SharedJson reply) -> NodePtr {
             // The 2 and the null pointer are fixed by the row, so the reply is the one input that
             // varies. The built names take one hero from each side of the preview, before_hero_1
             // and after_hero_2.
             return HeroInheritPreviewDialog::create(reply ? *reply : json(), 2, nullptr);
         },
         .fixture = "world/general_inherit/preview.json"},
        {.name = "TavernLayer",
         .layouts = {TavernLayer::kFiles.layout, TavernLayer::kHeroCell.layout},
         .widgets = &TavernLayer::kWidgets,
         .built = {"tavern_cell_1"},
         .windowId = WinID::HeroTavern,
         .routerKeys = {"fu_52"},
         .factory = [](SharedJson reply) -> NodePtr { return TavernLayer::create(reply ? *reply : json()); },
         .fixture = "world/tavern/get_list.json"},
        // On the bundles' tab: the other kind of cell.
        {.name = "TavernLayer on its bundles",
         .layouts = {TavernLayer::kFiles.layout, TavernLayer::kCardCell.layout},
         .widgets = &TavernLayer::kWidgets,
         .built = {"tavern_cell_1"},
         .windowId = WinID::HeroTavern,
         .factory = [](SharedJson reply) -> NodePtr { return TavernLayer::create(reply ? *reply : json(), 3); },
         .fixture = "world/tavern/get_list/tab=3.json"},
        readsCache({.name = "MysicalTavernLayer",
                    .layouts = {MysicalTavernLayer::kFiles.layout},
                    .widgets = &MysicalTavernLayer::kWidgets,
                    .built = {"lizi_1", "stone_1"},
                    .windowId = WinID::Astrology_12,
                    .cacheKey = MysicalTavernLayer::kFiles.cacheKey,
                    .routerKeys = {"smjg"},
                    .factory = [](SharedJson) -> NodePtr { return MysicalTavernLayer::create(); },
                    .fixture = "world/hero_onsale/index.json"}),
        readsCache({.name = "WorkShopLayer",
                    .layouts = {WorkShopLayer::kFiles.layout, WorkShopLayer::kSite.layout},
                    .widgets = &WorkShopLayer::kWidgets,
                    .built = {"site_1", "site_4"},  // four of the eight are in view
                    .windowId = WinID::LevySilver,
                    .cacheKey = WorkShopLayer::kFiles.cacheKey,
                    .routerKeys = {"workshop"},
                    .factory = [](SharedJson) -> NodePtr { return WorkShopLayer::create(); },
                    .fixture = "world/workshop/index.json"}),
        // The level-up preview, over the workshop.
        {.name = "WorkShopUpLayer",
         .layouts = {WorkShopUpLayer::kFiles.layout},
         .widgets = &WorkShopUpLayer::kWidgets,
         .windowId = WinID::LevySilver,
         .factory = [](SharedJson reply) -> NodePtr { return WorkShopUpLayer::create(reply ? *reply : json()); },
         .fixture = "world/workshop/levelup.json"},
        {.name = "HeroAchieveLayer",
         .layouts = {HeroAchieveLayer::kFiles.layout, HeroAchieveLayer::kPage.layout, HeroAchieveLayer::kCell.layout},
         .widgets = &HeroAchieveLayer::kWidgets,
         .built = {"book_page_1", "book_cell_1", "dot_1", "dot_marker"},
         .windowId = WinID::HeroAchievement,
         .routerKeys = {"fu_53"},
         .factory = [](SharedJson reply) -> NodePtr { return HeroAchieveLayer::create(std::shared_ptr<const json>(reply)); },
         .fixture = "world/general_book/index.json"},
        {.name = "AchieveListDialog",
         .layouts = {AchieveListDialog::kFiles.layout, AchieveListDialog::kPanel.layout,
                     AchieveListDialog::kMember.layout},
         .widgets = &AchieveListDialog::kWidgets,
         .built = {"achieve_set_1", "member_cell_1"},
         .factory = [](SharedJson reply) -> NodePtr { return AchieveListDialog::create(reply ? *reply : json()); },
         .fixture = "world/general_book/get_achievement_list.json"},
        {.name = "AchieveAffirmUpDialog",
         .layouts = {AchieveAffirmUpDialog::kFiles.layout},
         .widgets = &AchieveAffirmUpDialog::kWidgets,
         .factory = [](SharedJson reply) -> NodePtr {
             // Walks to the first entry of the achievement list: for {"achievement": [{"levelup":
             // L}, ...]} it yields {"levelup": L}. The index is written size_t(0) because a bare 0
             // is also a null pointer constant and could be taken for a string key. With no reply
             // the walk starts from JSON null. The reply parameter holds the document alive until
             // the factory returns, so set can be used on the next line.
             const json& set = jsonGet(jsonGet(reply ? *reply : jsonNull(), "achievement"), size_t(0));
             // Only the levelup part of the entry goes to the dialog, L in the example above. Both
             // pointers are null and the 1 is fixed, so the dialog is built with no other screen
             // behind it.
             return AchieveAffirmUpDialog::create(nullptr, nullptr, 1, jsonGet(set, "levelup"));
         },
         .fixture = "world/general_book/get_achievement_list.json"},
        {.name = "AchieveLookDialog",
         .layouts = {AchieveLookDialog::kFiles.layout},
         .widgets = &AchieveLookDialog::kWidgets,
         .factory = [](SharedJson reply) -> NodePtr {
             // Takes the first achievement entry by the same two steps as the row above, but hands
             // over the whole entry instead of its levelup part. Both rows and the list dialog use
             // one fixture, so a change to its first entry affects all three.
             return AchieveLookDialog::create(jsonGet(jsonGet(reply ? *reply : jsonNull(), "achievement"), size_t(0)));
         },
         .fixture = "world/general_book/get_achievement_list.json"},
        // The hall hands itself along: the dialog holds its taps off while it is up.
        {.name = "QuickTrainLayer",
         .layouts = {QuickTrainLayer::kFiles.layout},
         .widgets = &QuickTrainLayer::kWidgets,
         .routerKeys = {"quick_train"},
         .factory = [](SharedJson record) -> NodePtr {
             // There are three ways to end with a null hall: no UI manager, a handed screen that
             // has already gone, so that lock() gives null, and a screen that is not a
             // DialogOwner, for which the dynamic cast gives null. When a hall is found, this
             // shared pointer keeps it alive at least until the dialog has been created.
             auto hall = Global::uiMgr ? std::dynamic_pointer_cast<DialogOwner>(Global::uiMgr->handedScreen().lock()) : nullptr;
             return QuickTrainLayer::create(record ? *record : json(), hall);
         },
         .fixture = "training/quick_counts.json"},
        // Two rounds in: the result rows come from the hall's replies.
        {.name = "QuickTrainLayer with two results",
         .layouts = {mopEntry::kRow.layout},
         .built = {"mop_entry_1", "mop_entry_2"},
         .factory = [](SharedJson reply) -> NodePtr {
             // The outer braces become a JSON object because each element is a pair that starts
             // with a string; {1, 5, 10, 20} does not fit that pattern and becomes an array. The
             // opening record is written here because the fixture holds a round's reply, which is
             // used below. No hall is given.
             auto dialog = QuickTrainLayer::create(json{{"mop", {1, 5, 10, 20}}, {"freetimes", 3}}, nullptr);
             // Applies the same reply twice, for round 0 and round 1, to match mop_entry_1 and
             // mop_entry_2 in the built list. The rounds are sent by function name, not through
             // the dialog variable, and come after create() so that the dialog is there for them.
             // Without a base manager the loop body never runs and the dialog comes back with no
             // result rows.
             for (int round = 0; round < 2 && Global::baseMgr; ++round)
                 Global::baseMgr->applyFn("train_mop_refresh", reply ? *reply : json());
             return dialog;
         },
         .fixture = "world/quick_train/index.json"},
    };
}

}  // namespace screenRows
