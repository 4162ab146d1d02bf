// The rows of the table of screens for hints, confirmations, the spinner and the reward and notice
// pop-ups.
#include "ui/screens/AreaScreens.h"

#include "base/Modules.h"
#include "commonData/EffectsInfo.h"
#include "dialog/AttackNandiHintDialog.h"
#include "dialog/BuyPrompt.h"
#include "dialog/CommonDialog.h"
#include "dialog/ConfirmDialog.h"
#include "dialog/DialogServices.h"
#include "dialog/DropHintLayer.h"
#include "dialog/GainHeroDialog.h"
#include "dialog/GoToEvaluate.h"
#include "dialog/HintDialog.h"
#include "dialog/HornDialog.h"
#include "dialog/HttpWaitDialog.h"
#include "dialog/KillMessageDialog.h"
#include "dialog/UpGradeDialog.h"
#include "dialog/VipLayerEffects.h"

namespace screenRows {

using engine::NodePtr;

namespace {

// The parts that BuyPrompt and ConfirmDialog have in common; each row adds its blocker through
// with(), which leaves this constant as it is. The vector is filled at run time during program
// start, so dialog() must not be called from a static initialiser in another source file, which
// might run before it.
const std::vector<std::string> kConfirmParts = {"confirm_bg", "content",   "menu",           "close_btn",
                                                "close_btn_label", "right_btn", "right_btn_label"};

}  // namespace

// Nearly every pop-up here is built from fixed values, so the factories ignore their argument;
// only GainHeroDialog and UpGradeDialog read one, and only they have a fixture. Several rows can
// show one class, such as the HintDialog rows, which are named after the function that creates
// each form.
std::vector<ScreenRow> dialog() {
    namespace M = ModuleName;
    // The BuyPrompt row takes the front of buyPromptRules(), so that list must hold at least one
    // rule: front() on an empty container is undefined behaviour. The createWithNode row wraps a
    // label, yet its built list still says hint_picture, the same name as for a picture from a
    // file.
    return {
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
                 // The text is passed as a std::string, not as a bare literal, so the argument's
                 // type is settled before create() is chosen.
                 auto d = ConfirmDialog::create(std::string("confirm text"));
                 // The action is given as a name, not as a callable, unlike the CommonDialog rows
                 // below. It is set after create() because it configures a dialog that already
                 // exists.
                 d->setFunc("ok", "screens_test_confirm");
                 return d;
             }},
        {.name = "CommonDialog with two buttons",
         .built = {"bg", "text", "left_btn", "left_btn_label", "right_btn", "right_btn_label", "blocker"},
         .factory =
             [](SharedJson) -> NodePtr {
                 auto d = CommonDialog::create("common text");
                 // The text is all that create() receives; the buttons are added by these two
                 // setters, which is why left_btn and right_btn are listed for this form only. The
                 // callbacks are empty lambdas, so pressing a button calls something valid that
                 // does nothing of its own.
                 d->setLeftBtn("left", [] {});
                 d->setRightBtn("right", [] {});
                 return d;
             }},
        {.name = "CommonDialog with one button",
         .built = {"bg", "text", "centre_btn", "centre_btn_label"},
         .factory =
             [](SharedJson) -> NodePtr {
                 auto d = CommonDialog::create("common text");
                 // The other form of the same dialog: one call for the centre button in place of
                 // the left and right ones. Its built list accordingly has centre_btn and its
                 // label, and no side buttons.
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
                 // Each pair is a picture and its finished text, and the pairs are numbered from 1
                 // in the built list: gold.png with x20 is icon_1 and value_1, act.png with x5 is
                 // icon_3 and value_3. Adding or removing a pair means changing that list too. The
                 // x is part of the text given here.
                 return DropHintLayer::create({{"gold.png", "x20"}, {"silver.png", "x23800"}, {"act.png", "x5"}});
             }},
        {.name = "KillMessageDialog",
         .module = M::KillMessageDialog,
         .built = {"veil"},
         .factory = [](SharedJson) -> NodePtr { return KillMessageDialog::create(); }},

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
             // The effect is obtained from EffectsInfo instead of from a create() of its own, so
             // the row's name does not match the call that makes the node.
             auto v = EffectsInfo::getVip1Effects();
             // The position is set here, on the node that was returned, so that the effect is
             // centred on the screen before anything else gets hold of it.
             v->setPosition(dialogkit::screenCentre());
             return v;
         }},
        {.name = "AttackNandiHintDialog",
         .built = {"notice_picture", "close_btn"},
         .factory = [](SharedJson) -> NodePtr { return AttackNandiHintDialog::create(2); }},
        {.name = "GoToEvaluate",
         .built = {"blocker", "panel", "text", "diamond_1", "diamond_5", "close_btn", "go_btn", "go_label"},
         .factory = [](SharedJson) -> NodePtr { return GoToEvaluate::create(); }},

        {.name = "HornDialog",
         .layouts = {HornDialog::kFiles.layout},
         .widgets = &HornDialog::kWidgets,
         .built = HornDialog::kBuilt,
         .factory =
             [](SharedJson) -> NodePtr {
                 // HornDialog::create() takes no arguments, so the message has to be in gameData
                 // before the dialog is made. It is added at the end of the list, so messages
                 // already waiting stay ahead of it, and running the factory twice adds it twice.
                 // An entry is an object with a numeric type and a message string.
                 gameData.HORN_MEGS.megs.push_back(
                     {{"type", 2}, {"message", "朱雀：{color=#0000ffd040>,今晚八点国战，速来集合！}"}});
                 return HornDialog::create();
             }},

    };
}

}  // namespace screenRows
