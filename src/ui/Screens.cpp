// The rows of the table of screens (base/ScreenTable.h). A new screen adds its row here.
#include "base/ScreenTable.h"

#include "base/Global.h"
#include "base/Modules.h"
#include "commonData/AppData.h"
#include "combat/CombatScene.h"
#include "combat/FinishLayers.h"
#include "combat/GroupCombatScene.h"
#include "combat/GuideDialog.h"
#include "combat/HeroTestLayer.h"
#include "combat/TouchTestLayer.h"
#include "combatFinish/GCombatFinishLayer.h"
#include "combatFinish/BasicFinishLayer.h"
#include "combatFinish/ItemDropPVELayer.h"
#include "commonData/EffectsInfo.h"
#include "commonData/FirstCombatInfo.h"
#include "dialog/AttackNandiHintDialog.h"
#include "dialog/BuyPrompt.h"
#include "dialog/CommonDialog.h"
#include "dialog/ConfirmDialog.h"
#include "dialog/DialogServices.h"
#include "dialog/DropHintLayer.h"
#include "dialog/FailDialog.h"
#include "dialog/ForceGiftDialog.h"
#include "dialog/GKFlipCardesDialog.h"
#include "dialog/GKInfoDialog.h"
#include "dialog/GkMopLayer.h"
#include "dialog/GkStarGiftDialog.h"
#include "dialog/StrategyDialog.h"
#include "dialog/GainHeroDialog.h"
#include "dialog/GoToEvaluate.h"
#include "dialog/HintDialog.h"
#include "dialog/HornDialog.h"
#include "dialog/HttpWaitDialog.h"
#include "dialog/IsLandInfoDialog.h"
#include "dialog/KillMessageDialog.h"
#include "dialog/MineDialog.h"
#include "dialog/UpGradeDialog.h"
#include "dialog/VipLayerEffects.h"
#include "guide/GuideManager.h"
#include "guide/GuideTables.h"
#include "guide/PlotDialogueLayer.h"
#include "manager/DataManager.h"
#include "map/ForceMapLayer.h"
#include "map/GkMapLayer.h"
#include "map/IsLandMapLayer.h"
#include "map/MainCityMapLayer.h"
#include "map/MineMapLayer.h"
#include "map/WorldMapLayer.h"
#include "menu/CaptionInputDialog.h"
#include "menu/CaptionLayer.h"
#include "menu/HeroInfoLayer.h"
#include "menu/MainCityScene.h"
#include "splash/LogInDialog.h"
#include "splash/LogInScene.h"
#include "splash/MainLoginLayer.h"
#include "splash/RegisterDialog.h"
#include "splash/SdkLogInDialog.h"
#include "splash/SelcetServerDialog.h"
#include "splash/SelectHeroScene.h"
#include "splash/SplashScene.h"
#include "splash/StoryScene.h"
#include "splash/TryPlayDialog.h"
#include "ui/setting/CDKeyLayer.h"
#include "ui/setting/GameHelpLayer.h"
#include "ui/setting/SettingLayer.h"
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
#include "ui/standin/StandInLayer.h"
#include "ui/trends/TrendsLayer.h"

namespace {

using engine::NodePtr;

// A result screen over the report its fixture holds, built through the battle's own table.
#define FINISH_ROW(cls, fixtureFile)                                                                      \
    ScreenRow {                                                                                           \
        .name = cls, .layouts = {FinishLayer::kControls, BasicFinishLayer::kLayout, FinishLayer::kRows},  \
        .widgets = &FinishLayer::kControlWidgets,                                                         \
        .built = {"BasicFinishLayer", "shine", "finish_panel", "share_btn", "confirm_btn"},               \
        .factory = [](SharedJson report) -> NodePtr {                                                     \
            gameData.COMBAT_INFO = report;                                                                \
            return createFinishLayer(cls);                                                                \
        },                                                                                                \
        .fixture = fixtureFile                                                                            \
    }

constexpr const char* kServers = "signin/servers_23.json";
const std::vector<std::string> kConfirmParts = {"confirm_bg", "content",   "menu",           "close_btn",
                                                "close_btn_label", "right_btn", "right_btn_label"};

ScreenRow withWindow(ScreenRow row, int windowId) {
    row.windowId = windowId;
    return row;
}

std::vector<std::string> with(std::vector<std::string> list, std::initializer_list<std::string> more) {
    list.insert(list.end(), more);
    return list;
}

}  // namespace

const std::vector<ScreenRow>& screenTable() {
    namespace M = ModuleName;
    static const std::vector<ScreenRow> table = {
        // --- src/splash ---
        // Not check_text: the update check's reply may take it down within the frame.
        {.name = "SplashScene",
         .module = M::SplashScene,
         .built = {"splash_layer", "login_bg"},
         .factory = [](SharedJson) -> NodePtr { return SplashScene::create(); }},
        {.name = "LogInScene",
         .module = M::LogInScene,
         .layouts = {LogInScene::kLayout},
         .widgets = &LogInScene::kWidgets,
         .built = {"LogInDialog"},
         .factory = [](SharedJson reply) -> NodePtr { return LogInScene::create(std::move(reply)); }},
        {.name = "LogInScene with a sign-in reply",
         .layouts = {LogInScene::kLayout},
         .widgets = &LogInScene::kWidgets,
         .built = {"MainLoginLayer"},
         .factory = [](SharedJson reply) -> NodePtr { return LogInScene::create(std::move(reply)); },
         .fixture = kServers},
        {.name = "LogInDialog",
         .layouts = {LogInDialog::kLayout},
         .widgets = &LogInDialog::kWidgets,
         .factory = [](SharedJson) -> NodePtr { return LogInDialog::create(); }},
        // The SDK editions' login form (the default edition's build: the SDK's sign-in opens nothing).
        {.name = "SdkLogInDialog",
         .layouts = {SdkLogInDialog::kLayout},
         .widgets = &SdkLogInDialog::kWidgets,
         .factory = [](SharedJson) -> NodePtr { return SdkLogInDialog::create(); }},
        {.name = "RegisterDialog",
         .layouts = {RegisterDialog::kLayout},
         .widgets = &RegisterDialog::kWidgets,
         .factory = [](SharedJson) -> NodePtr { return RegisterDialog::create(); }},
        {.name = "TryPlayDialog",
         .layouts = {TryPlayDialog::kLayout},
         .widgets = &TryPlayDialog::kWidgets,
         .factory = [](SharedJson) -> NodePtr { return TryPlayDialog::create(); }},
        {.name = "MainLoginLayer",
         .layouts = {MainLoginLayer::kLayout},
         .widgets = &MainLoginLayer::kWidgets,
         .factory = [](SharedJson reply) -> NodePtr { return MainLoginLayer::create(std::move(reply)); },
         .fixture = kServers},
        // Page 1 of 3: servers 1 to 10.
        {.name = "SelcetServerDialog",
         .layouts = {SelcetServerDialog::kLayout, SelcetServerDialog::kPageEntry, SelcetServerDialog::kServerButton},
         .widgets = &SelcetServerDialog::kWidgets,
         .built = {"page_0", "page_1", "page_2", "server_1", "server_2", "server_3", "server_4", "server_5", "server_6",
                   "server_7", "server_8", "server_9", "server_10"},
         .factory = [](SharedJson reply) -> NodePtr { return SelcetServerDialog::create(std::move(reply)); },
         .fixture = kServers},
        // Role creation and the opening story: the figure drops in for 0.3 s; the story's first line.
        {.name = "SelectHeroScene",
         .layouts = {SelectHeroScene::kLayout},
         .widgets = &SelectHeroScene::kWidgets,
         .factory = [](SharedJson) -> NodePtr { return SelectHeroScene::create(); }},
        {.name = "StoryScene",
         .layouts = {StoryScene::kLayout},
         .widgets = &StoryScene::kWidgets,
         .factory = [](SharedJson) -> NodePtr { return StoryScene::create(); }},

        // --- src/menu: the main scene and its HUD ---
        {.name = "MainCityScene",
         .layouts = {HeroInfoLayer::kLayout, HeroInfoLayer::kQuestRow.layout},
         .widgets = &HeroInfoLayer::kWidgets,
         .built = {"MainCityMapLayer", "HeroInfoLayer", "menus_25", "menus_26", "menus_27", "activityLayer"},
         .factory =
             [](SharedJson record) -> NodePtr {
                 gameData.HERO_INFO = std::move(record);
                 return MainCityScene::create();
             },
         .fixture = "menu/veteran_record.json"},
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
         .layouts = {HeroInfoLayer::kLayout},
         .widgets = &HeroInfoLayer::kWidgets,
         .built = {"GkMapLayer", "HeroInfoLayer"},
         .factory = [](SharedJson) -> NodePtr { return MainCityScene::create(3, nullptr); }},

        // --- src/combat (battle playback) ---
        // The march-in: the native side is there and the scene is a fresh one.
        {.name = "CombatScene",
         .built = {"BackGoundLayer", "battle_bg", "left_name", "right_name", "LoadHerosLayer", "load_heros_str", "EffectsLayer"},
         .factory = [](SharedJson reply) -> NodePtr {
             gameData.COMBAT_INFO = reply ? reply : FirstCombatInfo();
             gameData.COMBAT_CLEAN = true;
             return CombatScene::create();
         },
         .fixture = "battle/full_sides.json"},
        // A replay: the fighters stand at once with the skip and speed buttons.
        {.name = "CombatScene replayed",
         .built = {"BackGoundLayer", "RoleLayer", "skip_btn", "fast_btn", "normal_btn", "EffectsLayer"},
         .factory = [](SharedJson reply) -> NodePtr {
             gameData.COMBAT_INFO = reply ? reply : FirstCombatInfo();
             gameData.COMBAT_CLEAN = false;
             return CombatScene::create();
         },
         .fixture = "battle/full_sides.json"},
        // --- src/combatFinish: the battle result screens, each over a report of its kind ---
        withWindow(FINISH_ROW("PvEFinishLayer", "battle/finish_stage_first_clear.json"), WinID::CombatFinish),
        FINISH_ROW("PvPFinishLayer", "battle/finish_arena_won.json"),
        FINISH_ROW("TryPkFinishLayer", "battle/finish_challenge_lost.json"),
        FINISH_ROW("WorldBossFinishLayer", "battle/finish_worldboss_won.json"),
        FINISH_ROW("MineFinishLayer", "battle/finish_mine_won.json"),
        FINISH_ROW("TowerFinishLayer", "battle/finish_tower_soul.json"),
        FINISH_ROW("IsLandFinishLayer", "battle/finish_island_won.json"),
        FINISH_ROW("GeneralTaskFinishLayer", "battle/finish_generaltask_bet1.json"),
        FINISH_ROW("AdvancementFinishLayer", "battle/finish_advancement_won.json"),
        {.name = "ItemDropPVELayer",
         .built = {"chest"},
         .factory = [](SharedJson report) -> NodePtr {
             gameData.COMBAT_INFO = report;
             return ItemDropPVELayer::create();
         },
         .fixture = "battle/finish_stage_first_clear.json"},
        {.name = "PlotDialogueLayer",
         .built = {"bar_top", "bar_bottom", "portrait", "talk_box", "content", "arrow"},
         .factory = [](SharedJson) -> NodePtr {
             return PlotDialogueLayer::create(std::vector<PlotDialogueLayer::Line>{{0, "出发!"}, {12, "还没完呢。"}});
         }},
        // --- src/dialog ---
        {.name = "HintDialog::create",
         .built = {"hint_bg", "hint_label"},
         .factory = [](SharedJson) -> NodePtr { return HintDialog::create("hint text"); }},
        // A refusal about missing diamonds: the buy prompt over the running scene in place of the toast.
        {.name = "BuyPrompt",
         .built = with(kConfirmParts, {"blocker"}),
         .factory = [](SharedJson) -> NodePtr { return showBuyPrompt(buyPromptRules().front()); }},
        {.name = "HintDialog::createWithPic",
         .built = {"hint_bg", "hint_picture"},
         .factory = [](SharedJson) -> NodePtr { return HintDialog::createWithPic("strengthen_success.png"); }},
        {.name = "HintDialog::createWithNode",
         .built = {"hint_bg", "hint_picture"},
         .factory = [](SharedJson) -> NodePtr { return HintDialog::createWithNode(dialogkit::label("node", 25)); }},
        {.name = "HintDialog::createWithLevy",
         .built = {"hint_bg", "kind", "amount", "percent"},
         .factory = [](SharedJson) -> NodePtr { return HintDialog::createWithLevy(1, 23800, 12); }},
        // Slides in from the right edge for 0.2 s.
        {.name = "HintDialog::createWithTreasureMap",
         .built = {"hint_picture"},
         .factory = [](SharedJson) -> NodePtr { return HintDialog::createWithTreasureMap("treasure_map_1"); }},
        {.name = "HintDialog::createWithTask",
         .built = {"hint_bg", "hint_label", "hint_picture"},
         .factory = [](SharedJson) -> NodePtr { return HintDialog::createWithTask("item_gold.png", 5); }},
        {.name = "ConfirmDialog",
         .module = M::ConfirmDialog,
         .built = with(kConfirmParts, {"blocker"}),
         .factory =
             [](SharedJson) -> NodePtr {
                 auto d = ConfirmDialog::create(std::string("confirm text"));
                 d->setFunc("ok", "screens_test_confirm");
                 return d;
             }},
        {.name = "CommonDialog with two buttons",
         .built = {"bg", "text", "left_btn", "left_btn_label", "right_btn", "right_btn_label", "blocker"},
         .factory =
             [](SharedJson) -> NodePtr {
                 auto d = CommonDialog::create("common text");
                 d->setLeftBtn("left", [] {});
                 d->setRightBtn("right", [] {});
                 return d;
             }},
        {.name = "CommonDialog with one button",
         .built = {"bg", "text", "centre_btn", "centre_btn_label"},
         .factory =
             [](SharedJson) -> NodePtr {
                 auto d = CommonDialog::create("common text");
                 d->setCentreBtn("ok", [] {});
                 return d;
             }},
        // Hidden for its first 0.3 s.
        {.name = "HttpWaitDialog",
         .module = M::HttpWaitDialog,
         .built = {"loading"},
         .factory = [](SharedJson) -> NodePtr { return HttpWaitDialog::create(); }},
        {.name = "DropHintLayer",
         .built = {"panel", "icon_1", "value_1", "icon_2", "value_2", "icon_3", "value_3"},
         .factory =
             [](SharedJson) -> NodePtr {
                 return DropHintLayer::create({{"gold.png", "x20"}, {"silver.png", "x23800"}, {"act.png", "x5"}});
             }},
        {.name = "KillMessageDialog",
         .module = M::KillMessageDialog,
         .built = {"veil"},
         .factory = [](SharedJson) -> NodePtr { return KillMessageDialog::create(); }},

        // --- the campaign's stage dialogs: stage info, reports, sweep, defeat and comments ---
        // A stage with a star: the comment stream, its switch and the write button.
        {.name = "GKInfoDialog",
         .layouts = {GKInfoDialog::kLayout},
         .widgets = &GKInfoDialog::kWidgets,
         .built = with(GKInfoDialog::kBuilt, {"CaptionLayer", "caption_write", "caption_write_label"}),
         .windowId = WinID::AttackDialog,
         .factory = [](SharedJson stage) -> NodePtr { return GKInfoDialog::create(stage ? *stage : json()); },
         .fixture = "stage/stage_info_starred.json"},
        // Ten reports: the first seven fill the slots.
        {.name = "StrategyDialog",
         .layouts = {StrategyDialog::kLayout},
         .widgets = &StrategyDialog::kWidgets,
         .factory = [](SharedJson list) -> NodePtr { return StrategyDialog::create(list ? *list : json()); },
         .fixture = "stage/report_list_10.json"},
        {.name = "GkMopLayer",
         .layouts = {GkMopLayer::kLayout},
         .widgets = &GkMopLayer::kWidgets,
         .factory = [](SharedJson record) -> NodePtr { return GkMopLayer::create(record ? *record : json()); },
         .fixture = "stage/sweep_record.json"},
        // Below level 40: the arrow points at the first link.
        {.name = "FailDialog",
         .layouts = {FailDialog::kLayout},
         .widgets = &FailDialog::kWidgets,
         .built = {"fail_veil", "fail_arrow"},
         .factory = [](SharedJson record) -> NodePtr {
             gameData.HERO_INFO = std::make_shared<json>(json{{"level", 20}});
             return FailDialog::create(record ? *record : json());
         },
         .fixture = "stage/fail_record.json"},
        {.name = "CaptionLayer",
         .factory = [](SharedJson) -> NodePtr { return CaptionLayer::create(1); }},
        {.name = "CaptionInputDialog",
         .built = CaptionInputDialog::kBuilt,
         .factory = [](SharedJson) -> NodePtr { return CaptionInputDialog::create(); }},

        // --- src/ui/setting and src/ui/trends: settings, gift code, help and the news pop-up ---
        {.name = "SettingLayer",
         .layouts = {SettingLayer::kLayout},
         .widgets = &SettingLayer::kWidgets,
         .factory = [](SharedJson) -> NodePtr { return SettingLayer::create(); }},
        {.name = "CDKeyLayer",
         .layouts = {CDKeyLayer::kLayout},
         .widgets = &CDKeyLayer::kWidgets,
         .factory = [](SharedJson) -> NodePtr { return CDKeyLayer::create(); }},
        {.name = "GameHelpLayer",
         .layouts = {GameHelpLayer::kRow.layout},
         .built = GameHelpLayer::kBuilt,
         .factory = [](SharedJson) -> NodePtr { return GameHelpLayer::create(); }},
        {.name = "TrendsLayer",
         .layouts = {TrendsLayer::kNewsItem.layout},
         .built = TrendsLayer::kBuilt,
         .windowId = WinID::Astrology_12,
         .factory = [](SharedJson reply) -> NodePtr { return TrendsLayer::create(reply ? *reply : jsonNull()); },
         .fixture = "world/new_trends/index.json"},
        // --- the home city and the reward and notice pop-ups ---
        {.name = "MainCityMapLayer",
         .built = {"city_far", "city_strip", "building_1", "building_6", "rankings_badge", "rankings_plate"},
         .windowId = WinID::MainCity,
         .factory = [](SharedJson) -> NodePtr { return MainCityMapLayer::create(); }},
        // A record given: level 1 (locked buildings, the altar marker), 106 and the festive skin.
        {.name = "MainCityMapLayer at level 1",
         .built = {"building_2", "lock_badge", "gate_level", "altar_marker"},
         .factory = [](SharedJson record) -> NodePtr {
             gameData.HERO_INFO = std::move(record);
             return MainCityMapLayer::create();
         },
         .fixture = "map/city_level_1.json"},
        {.name = "MainCityMapLayer at level 106",
         .built = {"building_2", "building_8", "rankings_badge"},
         .factory = [](SharedJson record) -> NodePtr {
             gameData.HERO_INFO = std::move(record);
             return MainCityMapLayer::create();
         },
         .fixture = "map/city_level_106.json"},
        {.name = "MainCityMapLayer festive",
         .built = {"building_2", "building_5"},
         .factory = [](SharedJson record) -> NodePtr {
             gameData.HERO_INFO = std::move(record);
             return MainCityMapLayer::create();
         },
         .fixture = "map/city_festive.json"},
        {.name = "GainHeroDialog",
         .built = {"panel", "coin_1", "shine", "banner", "hero_holder", "name_plate", "hero_name", "confirm_btn"},
         .factory = [](SharedJson hero) -> NodePtr { return GainHeroDialog::create(hero ? *hero : json()); },
         .fixture = "popups/hero_gained.json"},
        {.name = "UpGradeDialog",
         .built = {"upgrade_badge", "panel", "header", "old_level", "new_level", "reward_icon", "reward_amount",
                   "open_text", "open_icon", "confirm_btn"},
         .factory = [](SharedJson record) -> NodePtr { return UpGradeDialog::create(record ? *record : json()); },
         .fixture = "popups/levelup_level_2.json"},
        // Its picture comes after 1.5 s; the confetti starts on the top edge.
        {.name = "VipLayerEffects",
         .module = "src.dialog.Vip1EffectsDialog",
         .factory = [](SharedJson) -> NodePtr {
             auto v = EffectsInfo::getVip1Effects();
             v->setPosition(dialogkit::screenCentre());
             return v;
         }},
        {.name = "AttackNandiHintDialog",
         .built = {"notice_picture", "close_btn"},
         .factory = [](SharedJson) -> NodePtr { return AttackNandiHintDialog::create(2); }},
        {.name = "GoToEvaluate",
         .built = {"blocker", "panel", "text", "diamond_1", "diamond_5", "close_btn", "go_btn", "go_label"},
         .factory = [](SharedJson) -> NodePtr { return GoToEvaluate::create(); }},

        // --- src/ui/hero and src/ui/buzhen: heroes, equipment and line-up ---
        // A given reply is the one the router caches before it opens the screen.
        {.name = "HeroLayer",
         .layouts = {HeroLayer::kLayout, HeroLayer::kEntry.layout},
         .widgets = &HeroLayer::kWidgets,
         .built = {"figure", "hero_entry_1", "hero_entry_4", "cell_select", "slot_select", "slot_name"},
         .windowId = WinID::HeroEquip,
         .routerKey = "fu_11",
         .factory = [](SharedJson reply) -> NodePtr {
             if (reply && reply->is_object() && Global::dataMgr) Global::dataMgr->put("hero", reply);
             return HeroLayer::create();
         },
         .fixture = "world/hero/index.json"},
        {.name = "LookHeroInfo",
         .layouts = {LookHeroInfo::kLayout},
         .widgets = &LookHeroInfo::kWidgets,
         .routerKey = "look_hero_info",
         .factory = [](SharedJson record) -> NodePtr { return LookHeroInfo::create(record ? *record : json()); },
         .fixture = "hero/preview_skillinfo.json"},
        {.name = "BuZhenLayer",
         .layouts = {BuZhenLayer::kLayout, BuZhenLayer::kMatrixRow.layout},
         .widgets = &BuZhenLayer::kWidgets,
         .built = {"matrix_list", "matrix_btn_1", "matrix_btn_3", "in_use"},
         .windowId = WinID::HeroLineup,
         .routerKey = "fu_7",
         .factory = [](SharedJson reply) -> NodePtr {
             if (reply && reply->is_object() && Global::dataMgr) Global::dataMgr->put("buzhen", reply);
             return BuZhenLayer::create();
         },
         .fixture = "world/buzhen/index.json"},

        // --- src/ui/pack, src/ui/qianghua, src/ui/talent: the bag, strengthening and talents ---
        {.name = "pack",
         .layouts = {pack::kLayout},
         .widgets = &pack::kWidgets,
         .built = {"page_1", "cell_1", "dot_1", "big_icon", "icon", "selected"},
         .routerKey = "fu_6",
         .factory = [](SharedJson reply) -> NodePtr {
             if (reply && reply->is_object() && Global::dataMgr) Global::dataMgr->put("bag", reply);
             return pack::create();
         },
         .fixture = "world/pack/msg.json"},
        {.name = "qianghua",
         .layouts = {qianghua::kLayout},
         .widgets = &qianghua::kWidgets,
         .built = {"page_1", "cell_2", "dot_1", "big_icon", "selected"},
         .windowId = WinID::StrengThen,
         .routerKey = "fu_8",
         .factory = [](SharedJson reply) -> NodePtr {
             if (reply && reply->is_object() && Global::dataMgr) Global::dataMgr->put("qianghua", reply);
             return qianghua::create();
         },
         .fixture = "world/strengthen/index.json"},
        {.name = "TalentLayer",
         .layouts = {TalentLayer::kLayout},
         .widgets = &TalentLayer::kWidgets,
         .windowId = WinID::Astrology_12,
         .routerKey = "talent",
         .factory = [](SharedJson reply) -> NodePtr {
             if (reply && reply->is_object() && Global::dataMgr) Global::dataMgr->put("talent", reply);
             return TalentLayer::create();
         },
         .fixture = "world/talent/index.json"},
        // --- src/ui/advanced and src/ui/soul: advancement with inheritance, and hero souls ---
        {.name = "HeroAdvancedLayer",
         .layouts = {HeroAdvancedLayer::kLayout},
         .widgets = &HeroAdvancedLayer::kWidgets,
         .built = {"figure", "level_badge"},
         .routerKey = "advanced",
         .factory = [](SharedJson reply) -> NodePtr {
             if (reply && reply->is_object() && Global::dataMgr) Global::dataMgr->put("advanced", reply);
             return HeroAdvancedLayer::create();
         },
         .fixture = "world/advanced/index.json"},
        {.name = "AdvancedInhertPrview",
         .layouts = {AdvancedInhertPrview::kLayout},
         .widgets = &AdvancedInhertPrview::kWidgets,
         .factory = [](SharedJson reply) -> NodePtr { return AdvancedInhertPrview::create(reply ? *reply : json()); },
         .fixture = "world/advanced/get_advanced_inherit_info.json"},
        {.name = "SoulLayer",
         .layouts = {SoulLayer::kLayout, SoulLayer::kHeroCell.layout},
         .widgets = &SoulLayer::kWidgets,
         .built = {"hero_list", "hero_cell_1", "hero_select", "site_lbl_1", "bag_lbl_1"},
         .windowId = WinID::SoulMap,
         .routerKey = "fu_10",
         .factory = [](SharedJson reply) -> NodePtr {
             if (reply && reply->is_object() && Global::dataMgr) Global::dataMgr->put("soul", reply);
             return SoulLayer::create();
         },
         .fixture = "world/soul/index.json"},
        {.name = "SoulShuoMingLayer",
         .layouts = {SoulShuoMingLayer::kLayout},
         .widgets = &SoulShuoMingLayer::kWidgets,
         .factory = [](SharedJson) -> NodePtr { return SoulShuoMingLayer::create(std::make_shared<DialogOwner>()); }},

        // --- the screen router: stand-ins and the horn ticker ---
        // A screen class the router opens before its own row exists.
        {.name = "StandInLayer",
         .layouts = {StandInLayer::kLayout},
         .widgets = &StandInLayer::kWidgets,
         .windowId = WinID::HeroEquip,
         .factory =
             [](SharedJson reply) -> NodePtr {
                 return StandInLayer::create(StandInSpec{"HeroLayer", "fu_11", reply ? *reply : json(), "hero", {}, 7});
             },
         .fixture = "router/standin_given.json"},
        {.name = "StandInMapLayer",
         .layouts = {StandInMapLayer::kLayout},
         .widgets = &StandInMapLayer::kWidgets,
         .windowId = WinID::GKMap,
         .factory =
             [](SharedJson reply) -> NodePtr {
                 return StandInMapLayer::create(StandInSpec{"GkMapLayer", "fu_3", reply ? *reply : json(), {}, {}, 4});
             },
         .fixture = "router/standin_map.json"},
        // --- team battle, tap hand and developer viewers (src/combat, src/combatFinish) ---
        {.name = "GroupCombatScene",
         .built = {"GCBackGroundLayer", "battle_elite", "GCombatLayer", "skip_btn", "attack_team", "defense_team",
                   "team_name", "blood", "GCEffectsLayer"},
         .factory = [](SharedJson reply) -> NodePtr {
             gameData.COMBAT_INFO = reply;
             return GroupCombatScene::create();
         },
         .fixture = "battle/team_hand_over.json"},
        {.name = "GCombatFinishLayer",
         .layouts = {GCombatFinishLayer::kLayout, FinishLayer::kControls, BasicFinishLayer::kLayout, FinishLayer::kRows},
         .widgets = &GCombatFinishLayer::kWidgets,
         .built = {"BasicFinishLayer", "shine", "share_btn", "replay_btn", "confirm_btn"},
         .factory = [](SharedJson reply) -> NodePtr {
             gameData.COMBAT_INFO = reply;
             return GCombatFinishLayer::create();
         },
         .fixture = "battle/team_hand_over.json"},
        {.name = "GuideDialog",
         .built = {"guide_circle", "guide_hand"},
         .factory = [](SharedJson) -> NodePtr { return GuideDialog::create(); }},
        {.name = "HeroTestLayer",
         .layouts = {HeroTestLayer::kLayout},
         .widgets = &HeroTestLayer::kWidgets,
         .built = {"hero_model"},
         .factory = [](SharedJson) -> NodePtr { return HeroTestLayer::create(); }},
        {.name = "TouchTestLayer",
         .layouts = {TouchTestLayer::kLayout},
         .widgets = &TouchTestLayer::kWidgets,
         .built = {"walker_1", "walker_2", "showcase"},
         .factory = [](SharedJson) -> NodePtr { return TouchTestLayer::create(); }},
        {.name = "HornDialog",
         .built = {"horn_bg", "horn_line"},
         .factory =
             [](SharedJson) -> NodePtr {
                 gameData.HORN_MEGS.megs.push_back({{"type", 2}, {"nickname", "青龙阿九"}, {"message", "今晚八点国战，速来集合！"}});
                 return HornDialog::create();
             }},

        // --- campaign maps: world, region and stage maps ---
        {.name = "WorldMapLayer",
         .built = {"region_1", "region_arrow_1", "cloud_14"},
         .windowId = 2,
         .routerKey = "fu_4",
         .factory = [](SharedJson reply) -> NodePtr { return WorldMapLayer::create(std::move(reply)); },
         .fixture = "map/world_two_open.json"},
        {.name = "ForceMapLayer",
         .layouts = {ForceMapLayer::kLayout},
         .widgets = &ForceMapLayer::kWidgets,
         .built = {"force_picture", "scene_icon_1", "cleared_flag", "frontier_arrow"},
         .windowId = 3,
         .routerKey = "fu_1",
         .factory = [](SharedJson reply) -> NodePtr { return ForceMapLayer::create(std::move(reply)); },
         .fixture = "map/force_region_1.json"},
        {.name = "GkMapLayer",
         .layouts = {GkMapLayer::kLayout},
         .widgets = &GkMapLayer::kWidgets,
         .built = {"gk_picture", "gk_door", "gk_marker_1", "gk_box_6", "gk_dot", "frontier_arrow"},
         .windowId = 4,
         .routerKey = "fu_3",
         .factory = [](SharedJson reply) -> NodePtr { return GkMapLayer::create(std::move(reply)); },
         .fixture = "map/gk_scene_1_1.json"},
        // --- flip cards: a stage chest's three rewards, face up ---
        {.name = "GKFlipCardesDialog",
         .layouts = {GKFlipCardesDialog::kLayout},
         .widgets = &GKFlipCardesDialog::kWidgets,
         .built = {"card_1", "card_2", "card_3"},
         .factory = [](SharedJson box) -> NodePtr { return GKFlipCardesDialog::create(std::move(box), nullptr); },
         .fixture = "flipcards/box_silver_item_vip.json"},
        // --- the campaign's reward dialogs: star chests and region gift ---
        // Tier 1 claimable with three cells, tier 3 still locked.
        {.name = "GkStarGiftDialog",
         .built = GkStarGiftDialog::kBuilt,
         .factory = [](SharedJson star) -> NodePtr { return GkStarGiftDialog::create(std::move(star)); },
         .fixture = "stage/star_record.json"},
        {.name = "ForceGiftDialog",
         .layouts = {ForceGiftDialog::kLayout},
         .widgets = &ForceGiftDialog::kWidgets,
         .built = {"item_glow"},
         .windowId = WinID::FroceGift,
         .factory = [](SharedJson info) -> NodePtr { return ForceGiftDialog::create(std::move(info)); },
         .fixture = "stage/force_gift_claimable.json"},
        // --- tutorial step authoring: screens in the state a tutorial meets them ---
        // The world map once the first region is cleared, as the sample world answers it.
        {.name = "WorldMapLayer past the first region",
         .built = {"region_2"},
         .factory = [](SharedJson reply) -> NodePtr { return WorldMapLayer::create(std::move(reply)); },
         .fixture = "world/map/index.json"},
        // --- the island chain and the mine field ---
        {.name = "IsLandMapLayer",
         .built = {"treasure_bg", "island_1", "island_2", "marker_arrow"},
         .routerKey = "fu_37",
         .factory = [](SharedJson chain) -> NodePtr { return IsLandMapLayer::create(chain ? *chain : json()); },
         .fixture = "world/island/index.json"},
        {.name = "IsLandInfoDialog",
         .layouts = {IsLandInfoDialog::kLayout},
         .widgets = &IsLandInfoDialog::kWidgets,
         .factory = [](SharedJson island) -> NodePtr { return IsLandInfoDialog::create(island ? *island : json()); },
         .fixture = "world/island_mission/index.json"},
        {.name = "MineMapLayer",
         .built = {"mineworld_bg", "level_banner", "mine_1", "mine_9", "page_badge", "next_page_btn", "prev_page_off",
                   "back_btn", "first_page_btn"},
         .windowId = WinID::MineHole,
         .routerKey = "fu_54",
         .factory = [](SharedJson page) -> NodePtr { return MineMapLayer::create(page ? *page : json()); },
         .fixture = "world/mine/index.json"},
        // A held mine with time left; the field stays on the scene under it, as when tapped.
        {.name = "MineDialog",
         .layouts = {MineDialog::kLayout},
         .widgets = &MineDialog::kWidgets,
         .factory = [](SharedJson page) -> NodePtr {
             const json reply = page ? *page : json();
             auto field = MineMapLayer::create(reply);
             auto dialog = MineDialog::create(field, mine::entry(jsonGet(reply, "list"), 2));
             field->addChild(dialog, MineMapLayer::kDialogZ);
             return field;
         },
         .fixture = "world/mine/index.json"},
    };
    return table;
}

const ScreenRow* findScreen(std::string_view name) {
    for (const ScreenRow& row : screenTable())
        if (row.name == name) return &row;
    return nullptr;
}
