/*
 * Shows one stage reply in a bound layout and turns its buttons into an attack request, a report
 * request, a sweep layer or the removal of the dialog. The reply stays in info_, and the texts,
 * the request fields and the battle record are read from its nested `info` object, so they
 * describe the same stage. Attack and reports share busy_: while one waits for its end callback, a
 * tap on either is ignored. The comment stream is a child known here only through a weak pointer,
 * and whether that pointer is alive is the on/off state of the switch. The late callbacks that
 * touch the dialog lock a weak pointer to it first.
 */
#include "dialog/GKInfoDialog.h"

#include "base/Global.h"
#include "base/Refusal.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/CombatInfo.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "dialog/GkMopLayer.h"
#include "dialog/KillMessageDialog.h"
#include "dialog/PopupParts.h"
#include "dialog/StrategyDialog.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "guide/GuideManager.h"
#include "manager/ScreenAdapterManager.h"
#include "manager/UIManager.h"
#include "menu/CaptionInputDialog.h"
#include "menu/CaptionLayer.h"
#include "net/HttpManager.h"
#include "tool/ExTool.h"

using kit::kHintZ;

namespace {

using engine::ui::Text;

// Both values lie above kPanelZ (3), so the caption buttons stay over the panel. A label is a
// sibling of its button and not its child, which is why it needs the higher value to be drawn on
// top.
constexpr int kCaptionButtonZ = 10;
constexpr int kCaptionLabelZ = 11;

engine::Color4B white() { return engine::Color4B(255, 255, 255, 255); }
engine::Color4B quality(long long q) { return engine::Color4B(CombatInfo().qualityColor(q)); }

// A button's own caption child: several buttons name theirs alike.
Text* captionOf(engine::Node* button, const std::string& name) {
    // A null button gives null back, so callers can pass an unchecked widget() result and test
    // only the caption.
    return button ? engine::ui::findWidgetAs<Text>(button, name) : nullptr;
}

// Without an adapter the given coordinates are used unchanged.
engine::Vec2 fitted(float x, float y, engine::Vec2 direction) {
    return Global::scrAdapter ? Global::scrAdapter->fitPoint(x, y, direction) : engine::Vec2{x, y};
}

using kit::runningScene;

}  // namespace

bool stageRequest(const std::weak_ptr<engine::Node>& owner, const std::string& c, const std::string& m, json fields,
                  std::function<void(const json&)> onReply, std::function<void()> onEnd) {
    // On this path neither callback runs. reports() stores the result straight in busy_, so
    // returning true here would leave the dialog busy with nothing to clear it.
    if (!Global::httpMgr) {
        engine::log("stage: no transport; " + c + "/" + m + " not sent");
        return false;
    }
    // One end handler for two places: the reply lambda calls it by hand, and post gets it again as
    // its last argument, so the lambda captures a copy.
    auto ended = [owner, onEnd] {
        if (!owner.expired() && onEnd) onEnd();
    };
    // Its callers read every status themselves (the stage's reports open whatever came back).
    kit::post({.base = APP_DATA.T2_URL, .c = c, .m = m, .fields = std::move(fields)},
              [owner, ended, onReply = std::move(onReply)](const json& reply) {
                  // The end handler runs before the reply handler, so the caller's busy flag is
                  // already down when the reply opens something. The owner is tested once, before
                  // both; a reply handler that needs the owner afterwards locks it again, as
                  // reports() does.
                  if (owner.expired()) return;
                  ended();
                  if (onReply) onReply(reply);
              },
              ended);
    return true;
}

// Flattens the nested reply into the record GkMopLayer::init reads. `num` and `diamond` are
// parallel arrays, so the key order in the loop must follow the counts: index 1 is 10 sweeps at
// the ten_sub price.
json GKInfoDialog::sweepRecord(const json& stage) {
    const json& info = jsonGet(stage, "info");
    json prices = json::array();
    for (const char* key : {"five_sub", "ten_sub", "fifty_sub", "hundred_sub"}) prices.push_back(jsonNum(info, key));
    return {{"num", {5, 10, 50, 100}},
            {"diamond", prices},
            {"mop_times", jsonNum(stage, "mop_times")},
            {"l", jsonGet(info, "missionlevel")},
            {"s", jsonGet(info, "missionstage")},
            {"id", jsonGet(info, "missionid")}};
}

namespace {
// One table for the attack here and for the sweep request of GkMopLayer. It has static storage, so
// the span handed out by actionRefusals() stays valid for the whole run.
constexpr kit::Refusal kActionRefusals[] = {
    {-1, {"no_act"}},       {-2, {"cd_not_clean"}},     {-3, {"no_map_log"}}, {-4, {"not_open_scene"}},
    {-5, {"not_open_map"}}, {-6, {"not_find_map_log"}}, {-7, {"no_gold"}},
};
}  // namespace

const char* GKInfoDialog::actionRefusalKey(long long status) { return kit::refusalOf(status, kActionRefusals, {}).key; }
std::span<const kit::Refusal> GKInfoDialog::actionRefusals() { return kActionRefusals; }

void GKInfoDialog::init(const json& info) {
    // Anything but an object becomes {}, so the later reads work on an object whatever was passed
    // in.
    info_ = info.is_object() ? info : json::object();
    addChild(KillMessageDialog::create(), 0);
    // Unset means no choice has been made yet, and it is settled as on. The flag lives in gameData
    // and not in the dialog, so the player's choice carries over to the next stage opened.
    if (!gameData.IS_SHOW_CAPTION) gameData.IS_SHOW_CAPTION = true;
    // Has to come before initCaption(), which picks the switch's text by whether stream_ is alive.
    if (*gameData.IS_SHOW_CAPTION) addStream();
    initCaption();

    engine::Node* root = bind(kFiles.layout, kWidgets);
    // With no layout there is nothing to fill or click; the stream and the caption buttons made
    // above stay in place.
    if (!root) return;
    // The panel above the stream, so that comment lines pass behind it.
    reorderChild(root, kPanelZ);
    fill();

    onClick("Button_2", [](GKInfoDialog& me) { me.attack(); });
    onClick("Button_2_0", [](GKInfoDialog& me) { me.reports(); });
    // Quiet, because sweep() plays the click itself once it knows the button is showing.
    onClick("Button_21", [](GKInfoDialog& me) { me.sweep(); }, kit::Quiet);
    onClick("Button_13", [](GKInfoDialog& me) { me.close(); });
}

// Run once, from init(). It adds children (the price and its icon, the enemy picture) besides
// setting texts, so a second run would add them again.
void GKInfoDialog::fill() {
    const json& info = jsonGet(info_, "info");
    auto* reportBtn = widget("Button_2_0");
    if (reportBtn) reportBtn->setVisible(true);
    if (auto* t = captionOf(reportBtn, "Label_3")) t->setString(STRING.text("strategy"));
    auto* attackBtn = widget<engine::ui::Button>("Button_2");
    Text* attackCaption = captionOf(attackBtn, "Label_3");
    if (attackCaption) attackCaption->setString(STRING.text("atk"));

    if (auto* t = widget<Text>("Label_8_0_1_3"))
        t->setString(jsonStr(info, "name") + "(Lv." + jsonStr(info, "level") + ")");

    if (auto* t = widget<Text>("Label_8_0_1_4")) {
        // A maxtimes of 0 shows the ID_25 text instead of a count, and nowmaxtimes is then not
        // looked at. With maxtimes 5 and nowmaxtimes 0 the line shows 0 and the attack caption
        // changes to "insist_atk".
        if (jsonNum(info, "maxtimes") == 0) {
            t->setString(STRING.text("ID_20") + " " + STRING.text("ID_25"));
        } else {
            t->setString(STRING.text("ID_20") + " " + jsonStr(info, "nowmaxtimes") + STRING.text("ID_21"));
            if (jsonNum(info, "nowmaxtimes") == 0) {
                if (attackCaption) attackCaption->setString(STRING.text("insist_atk"));
                // A null coin counts as no price: the caption still reads "insist_atk" but stays
                // where the layout put it.
                if (attackBtn && jsonHas(info, "coin") && !jsonGet(info, "coin").is_null()) {
                    // The price takes the right of the button; the caption moves over for it.
                    const engine::Size size = attackBtn->getContentSize();
                    // On a button 200 wide the caption goes to x 72, the icon to 144, and the
                    // price starts at 158, since its anchor is its left edge.
                    if (attackCaption) attackCaption->setPositionX(size.width * 0.36f);
                    auto icon = dialogkit::picture("diamond.png");
                    icon->setName("attack_diamond");
                    icon->setScale(0.6f);
                    icon->setPosition(size.width * 0.72f, size.height / 2);
                    attackBtn->addChild(icon, 2);
                    auto price = dialogkit::label("X" + jsonStr(info, "coin"), 30);
                    price->setName("attack_price");
                    price->setAnchorPoint({0, 0.5f});
                    price->setPosition(size.width * 0.72f + 14, size.height / 2);
                    attackBtn->addChild(price, 2);
                }
            }
        }
    }

    // Compared as it arrives: a first clear is flagged by the number 1.
    const bool first = jsonGet(info, "first") == json(1);
    // A first clear takes the firstkill amounts and the ID_24 suffix, any other the plain ones.
    // The text "1" does not equal json(1), so it would take the plain branch.
    if (auto* t = widget<Text>("Label_8_0_1_5"))
        t->setString(first ? STRING.text("ID_22") + " +" + jsonStr(info, "firstkillexp") + STRING.text("ID_24")
                           : STRING.text("ID_22") + " +" + jsonStr(info, "exp"));
    if (auto* t = widget<Text>("Label_8_0_1"))
        t->setString(first ? STRING.text("ID_23") + " +" + jsonStr(info, "gfirstkillexp") + STRING.text("ID_24")
                           : STRING.text("ID_23") + " +" + jsonStr(info, "gexp"));

    if (auto* t = widget<Text>("Label_8_0_1_2")) t->setString(STRING.text("ID_122"));
    auto* drop = widget<Text>("Label_8");
    const long long gettype = jsonInt(info, "gettype");
    if (drop) {
        // These four kinds name one item and colour it by quality; any other value gets the ID_14
        // text in white. The recruit branch below may still replace both, so it has to come after.
        if (gettype == 1 || gettype == 2 || gettype == 5 || gettype == 6) {
            drop->setString(jsonStr(info, "getitemname"));
            drop->setTextColor(quality(jsonInt(info, "quality")));
        } else {
            drop->setString(STRING.text("ID_14"));
            drop->setTextColor(white());
        }
    }
    auto* owned = widget("Image_28");
    const long long ownGeneral = jsonInt(info, "own_general");
    // With a recruitrate above 0, an own_general of 0 rewrites the drop line and any other value
    // shows Image_28. Without a rate only exactly 1 shows it: own_general 2 shows the image at
    // rate 5 but not at rate 0. In the remaining cases its visibility is left as the layout has
    // it.
    if (jsonNum(info, "recruitrate") > 0) {
        if (ownGeneral == 0) {
            if (drop) {
                drop->setString(STRING.text("ID_125"));
                drop->setTextColor(quality(2));
            }
        } else if (owned) {
            owned->setVisible(true);
        }
    } else if (ownGeneral == 1 && owned) {
        owned->setVisible(true);
    }

    if (auto* chance = widget<Text>("Label_8_0")) {
        const long long rate = jsonInt(info, "getrate");
        // A rate of 0 hides the line, 1 picks ID_123 and everything else ID_124.
        if (rate == 0) {
            chance->setVisible(false);
        } else {
            chance->setVisible(true);
            chance->setString(STRING.text(rate == 1 ? "ID_123" : "ID_124"));
            // After the drop line as finally written.
            if (drop) chance->setPosition(drop->getPositionX() + drop->getContentSize().width, drop->getPositionY());
        }
    }

    // An image value of 12 loads "a12.png". The picture is a child of the layout root, so its
    // order 1 counts among the panel's own children and not against the stream.
    auto enemy = dialogkit::picture("a" + jsonStr(info, "image") + ".png");
    enemy->setName("enemy_picture");
    enemy->setPosition(440, 455);
    root()->addChild(enemy, 1);

    static const char* const kBadges[] = {"Image_5", "Image_9", "Image_11", "Image_17"};
    const long long kind = jsonInt(info, "type");
    // `type` counts from 1 and the array from 0: type 3 shows kBadges[2], Image_11. A type outside
    // 1 to 4 hides all four badges.
    for (long long k = 1; k <= 4; ++k)
        if (auto* badge = widget(kBadges[k - 1])) badge->setVisible(k == kind);

    auto* sweepBtn = widget("Button_21");
    if (auto* t = captionOf(sweepBtn, "Label_23")) t->setString(STRING.text("ID_121"));
    // mop_up sits on the reply itself, not in the nested `info`. The visibility set here is also
    // what sweep() tests before it acts.
    if (sweepBtn) sweepBtn->setVisible(jsonInt(info_, "mop_up") == 1);
}

// The push here and the pop in onExit() must stay paired, or the guide's window list would keep a
// dialog that has left. The pop comes before the base class exit, mirroring the order here.
void GKInfoDialog::onEnter() {
    Screen::onEnter();
    if (Global::guide) Global::guide->pushWin(WinID::AttackDialog);
}

void GKInfoDialog::onExit() {
    if (Global::guide) Global::guide->popWin(WinID::AttackDialog);
    Screen::onExit();
}

// The stage values are passed on as they arrived, with no conversion. `a` is sent only for elite
// stages and left out otherwise, unlike in GkMopLayer::mop(), which sends 1.
json GKInfoDialog::stageFields() const {
    const json& info = jsonGet(info_, "info");
    json fields = {{"id", jsonGet(info, "missionid")}, {"l", jsonGet(info, "missionlevel")}, {"s", jsonGet(info, "missionstage")}};
    if (gameData.IS_ELITE_GK) fields["a"] = 2;
    return fields;
}

void GKInfoDialog::attack() {
    if (busy_) return;
    busy_ = request({.base = APP_DATA.T2_URL, .c = "map", .m = "action", .fields = stageFields(), .refusals = kActionRefusals,
                     .onEnd = [w = weak()](kit::Outcome) {
                         if (auto me = w.lock()) me->busy_ = false;
                     }},
                    [](GKInfoDialog& me, const json& reply) { me.onAttack(reply); });
}

// Works on a copy of the reply, adds the stage to it, publishes it in gameData and only then
// starts the battle.
void GKInfoDialog::onAttack(const json& reply) {
    const json& info = jsonGet(info_, "info");
    json report = reply;
    report["s"] = jsonGet(info, "missionstage");
    report["l"] = jsonGet(info, "missionlevel");
    // Two different ids travel on: gkID is the info's `id`, while gkID_Force is the `missionid`
    // that stageFields() sent as `id`.
    const long long gkID = jsonInt(info, "id");
    report["gkID"] = gkID;
    report["gkID_Force"] = jsonGet(info, "missionid");
    gameData.Attack_GK = gkID;
    if (APP_DATA.IS_OPEN_DATAEYE && Global::exTool)
        Global::exTool->dataEyeBeginGK(std::to_string(gkID), jsonStr(report, "l") + "_" + jsonStr(report, "s") + "_" +
                                                                 jsonStr(report, "gkID_Force"));
    // A heap copy of its own, so the record outlives both this method and the dialog, which is
    // removed a few lines below.
    gameData.COMBAT_INFO = std::make_shared<json>(report);
    engine::Scene* scene = runningScene();
    // Null when no scene is running.
    gameData.COMBAT_UPDATA_LAYER = scene ? scene->getChildByTag(APP_DATA.BACKGROUND_LAYER_TAG) : nullptr;
    if (Global::guide) Global::guide->stateMonitoring();
    // Removal may drop the last owning reference while this method is still running; the local
    // pointer keeps the dialog alive until it returns.
    auto keep = shared();
    removeFromParent();
    if (Global::uiMgr) Global::uiMgr->playBattle(report);
}

void GKInfoDialog::reports() {
    if (busy_) return;
    std::weak_ptr<GKInfoDialog> w = weak();
    // False means nothing was sent, and both actions stay usable.
    busy_ = stageRequest(
        w, "map", "report", stageFields(),
        [w](const json& reply) {
            // The lock is only a test that the dialog is still there: the end handler has run
            // since stageRequest made its own check.
            if (w.lock()) StrategyDialog::openFromReply(reply, "map_report_detail", kReportsZ, kHintZ);
        },
        [w] {
            if (auto me = w.lock()) me->busy_ = false;
        });
}

void GKInfoDialog::sweep() {
    // A hidden button still takes taps over its place.
    auto* button = widget("Button_21");
    if (!button || !button->isVisible()) return;
    kit::playClick();
    // The record is built from info_ before this dialog is replaced.
    auto mop = GkMopLayer::create(sweepRecord(info_));
    kit::replaceWith(this, mop, kSweepZ);
}

void GKInfoDialog::close() { removeFromParent(); }

// Call it only while no stream is alive: stream_ knows just one, so a second call would leave the
// first running with no way to switch it off. The child list owns the stream; the weak pointer is
// what lets its removal read as off.
void GKInfoDialog::addStream() {
    auto stream = CaptionLayer::create(jsonInt(jsonGet(info_, "info"), "id"));
    // Down by the crop margin, so every lane keeps its distance from the visible top.
    stream->setPosition(Global::scrAdapter ? Global::scrAdapter->fitPointY(0, 0, engine::Vec2{0, -1}) : engine::Vec2{0, 0});
    addChild(stream, kStreamZ);
    stream_ = stream;
}

// Text 4 is shown while the stream runs and text 3 while it does not; toggleCaption() uses the
// same two numbers and must stay in step.
void GKInfoDialog::initCaption() {
    const bool on = !stream_.expired();
    toggle_ = popup::frameButton("btn_confirm_0.png", "btn_confirm_1.png");
    toggle_->setName("caption_toggle");
    toggle_->setPosition(fitted(1070, 50, {-1, 1}));
    addChild(toggle_, kCaptionButtonZ);
    auto label = dialogkit::label(STRING.text("please_enter_comments", on ? 4 : 3), 20);
    // toggleCaption() finds the label by this name.
    label->setName("caption_toggle_label");
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(toggle_->getPosition());
    addChild(label, kCaptionLabelZ);
    // The dialog owns the button and the button owns this listener, so a strong pointer here would
    // form a cycle and keep the dialog alive.
    toggle_->addClickEventListener([w = weak()](engine::ui::Widget*) {
        if (auto me = w.lock()) {
            kit::playClick();
            me->toggleCaption();
        }
    });

    // The write button needs at least one star. Code added below this return would run for starred
    // stages only.
    if (jsonNum(info_, "star") <= 0) return;
    auto write = popup::frameButton("btn_confirm_0.png", "btn_confirm_1.png");
    write->setName("caption_write");
    write->setPosition(fitted(950, 50, {-1, 1}));
    addChild(write, kCaptionButtonZ);
    auto writeLabel = dialogkit::label(STRING.text("please_enter_comments", 5), 20);
    writeLabel->setName("caption_write_label");
    writeLabel->setAnchorPoint({0.5f, 0.5f});
    writeLabel->setPosition(write->getPosition());
    addChild(writeLabel, kCaptionLabelZ);
    write->addClickEventListener([](engine::ui::Widget*) {
        kit::playClick();
        // Added to the running scene, not to this dialog, so the input box does not go away with
        // it.
        if (engine::Scene* scene = runningScene()) scene->addChild(CaptionInputDialog::create(), kInputZ);
    });
}

// Flips the stream, the label and the remembered flag together. A lock that succeeds means on: the
// stream is removed, the label goes to text 3 and the flag to false; otherwise a new stream is
// made, with text 4 and true.
void GKInfoDialog::toggleCaption() {
    auto* label = dynamic_cast<engine::Label*>(getChildByName("caption_toggle_label").get());
    if (auto stream = stream_.lock()) {
        stream->removeFromParent();
        // The local pointer still holds the stream at this point; the reset makes stream_ read as
        // off at once.
        stream_.reset();
        if (label) label->setString(STRING.text("please_enter_comments", 3));
        gameData.IS_SHOW_CAPTION = false;
        return;
    }
    addStream();
    if (label) label->setString(STRING.text("please_enter_comments", 4));
    gameData.IS_SHOW_CAPTION = true;
}
