/*
 * Plays a chain of doubles on the record that the capsule machine hands over through the data
 * manager. A harvest banks the stake and leaves; a double either puts the reply's info in the
 * record and redraws for the next step, or goes to endChain. Both endings copy the new stock into
 * the machine, which is held weakly and may already be gone. The double is sent outside the base
 * class's request, so busy_ guards it separately.
 */
#include "ui/twist_egg/TwistEggDoubleLayer.h"

#include <algorithm>

#include "base/Global.h"
#include "base/IconTextLine.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/EffectsInfo.h"
#include "commonData/StringTable.h"
#include "dialog/ConfirmDialog.h"
#include "dialog/HintDialog.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "guide/GuideTables.h"
#include "manager/BaseManager.h"
#include "manager/DataManager.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"
#include "ui/twist_egg/EveryReply.h"
#include "ui/twist_egg/TwistEggLayer.h"

using kit::kHintZ;

namespace {

constexpr const char* kShine = "godminepop_shine.png";
constexpr int kShineFrames = 6;
constexpr float kShineDelay = 0.05f, kShineScale = 2;

using kit::addToScene;
using kit::runningScene;

// The count is the multiple plus 40: 8 gives 48, a negative one gives 40, and anything over 2000
// gives 2040. Clamping comes before the cast, so a huge server figure cannot overflow the int.
void dropRunes(const json& kind, long long multiple) {
    addToScene(CommonTool::DropEffect(twistegg::runePicture(kind), static_cast<int>(std::clamp<long long>(multiple, 0, 2000) + 40)),
               TwistDoubleLayer::kDropZ);
}

}  // namespace

void TwistDoubleLayer::init(const std::shared_ptr<TwistEggLayer>& machine) {
    machine_ = machine;
    data_ = Global::dataMgr ? Global::dataMgr->get(TwistEggLayer::kHandOver) : nullptr;
    // With nothing handed over, or something that is not an object, an empty object stands in, so
    // data_ is never null and its fields can be looked up by name.
    if (!data_) data_ = std::make_shared<json>(json::object());
    if (!data_->is_object()) *data_ = json::object();
    if (!openPop({kFiles.layout, &kWidgets, "", WinID::Astrology_12})) return;
    // The digit strip must be set up before update_ui writes the figure into it; this call starts
    // it at 0.
    if (auto* digits = widget<engine::ui::TextAtlas>("next_num"))
        digits->setProperty("0", APP_DATA.COMBAT_PATH + kDigits, kDigitWidth, kDigitHeight, '0');
    update_ui();
    if (engine::Node* pay = widget("pay_btn")) {
        const engine::Size s = pay->getContentSize();
        // The points are fractions of the button's size: on a 100 by 40 button they fall at 25,28
        // and 75,12.
        auto sparkle = EffectsInfo::starPointEffects({{s.width * 0.25f, s.height * 0.7f}, {s.width * 0.75f, s.height * 0.3f}});
        sparkle->setName("pay_sparkle");
        pay->addChild(sparkle, 2);
    }
    onClick("pay_btn", [](TwistDoubleLayer&) {
        if (Global::uiMgr) Global::uiMgr->openui("vippay");
    });
    onClick("get_btn", [](TwistDoubleLayer& me) { me.harvest(); });
    onClick("double_btn", [](TwistDoubleLayer& me) { me.doubleUp(); });
}

void TwistDoubleLayer::update_ui() {
    const json& info = jsonGet(*data_, "info");
    // A missing multiple counts as 1, which hides the picture; 2 shows 2bei.png.
    const long long multiple = jsonInt(info, "multiple", 1);
    kit::show(widget("multiple"), multiple > 1);
    if (multiple > 1) kit::setFrame(widget("multiple"), std::to_string(multiple) + "bei.png");
    kit::setText(widget("num_lbl"), jsonStr(info, "num"));
    const json& kind = jsonGet(info, "type");
    kit::setFrame(widget("rune_pic"), twistegg::runePicture(kind));
    kit::setFrame(widget("next_rune_pic"), twistegg::runePicture(kind));
    kit::setText(widget("diamond"), jsonStr(info, "price"));
    if (auto* digits = widget<engine::ui::TextAtlas>("next_num")) {
        // The digit strip has digits only: anything else shows 0.
        std::string next = jsonStr(info, "next");
        // Emptiness is tested on its own because all_of is true for an empty string. 128 passes,
        // while 12a becomes 0.
        if (next.empty() || !std::all_of(next.begin(), next.end(), [](char c) { return c >= '0' && c <= '9'; })) next = "0";
        digits->setString(next);
    }
    kit::setFrame(widget("panel"), twistegg::background(kind));
}

void TwistDoubleLayer::harvest() {
    // The same three tests guard doubleUp, so a harvest and a double are not started while the
    // other is pending.
    if (closing() || busy_ || waiting()) return;
    // A refused harvest leaves the screen, under its text.
    request({.key = "jadegacha_harverst", .refusalField = "msg",
             .onEnd = [w = weak()](kit::Outcome how) {
                 // Success leaves through harvested instead; outcomes other than a refusal keep
                 // the screen open.
                 if (auto me = w.lock(); me && how == kit::Outcome::Refused) me->leave();
             }},
            [](TwistDoubleLayer& me, const json& reply) { me.harvested(reply); });
}

void TwistDoubleLayer::doubleUp() {
    if (closing() || busy_ || waiting()) return;
    // Set before sending, since the end callback clears it. That callback runs ahead of the reply
    // handler, so doubled already finds it false.
    busy_ = true;
    std::weak_ptr<TwistDoubleLayer> w = weak();
    // A refusal's text decides whether the screen stays: short of diamonds it does.
    draws::sendForEveryReply(
        "jadegacha_double", json::object(),
        [w](const json& reply) {
            if (auto me = w.lock(); me && !me->closing()) me->doubled(reply);
        },
        [w] {
            if (auto me = w.lock()) me->busy_ = false;
        });
}

void TwistDoubleLayer::writeStock(const json& reply) {
    auto machine = machine_.lock();
    if (!machine || machine->closing()) return;
    // The kind comes from this screen's record, not from the reply, so the record must still hold
    // the chain's info here.
    twistegg::copyStock(machine->record(), jsonGet(reply, "jade"), jsonGet(jsonGet(*data_, "info"), "type"));
    machine->update_rune();
}

void TwistDoubleLayer::harvested(const json& reply) {
    const json& added = jsonGet(reply, "add_jade");
    auto toast = HintDialog::createWithNode(kit::line("harvest", {{kit::lineText(STRING.text("congratulation"), 24, "harvest_text"), 1.0f},
                                                                   {kit::lineIcon(twistegg::runePicture(jsonGet(added, "type")), "harvest_icon"), 0.8f},
                                                                   {kit::lineText("x" + jsonStr(added, "num"), 24, "harvest_amount"), 1.0f}}));
    toast->setName("harvest_hint");
    // The toast goes on the scene and not on this screen, so it stays visible after leave.
    addToScene(toast, kToastZ);
    writeStock(reply);
    leave();
}

void TwistDoubleLayer::doubled(const json& reply) {
    if (jsonInt(reply, "status") != 1) {
        const std::string msg = kit::refusalText(reply, "msg");
        // An empty text would be found in every message and keep the screen open on each refusal,
        // hence the separate test for it below.
        const std::string noGold = STRING.text("no_gold");
        // Short of diamonds the screen stays behind the buy prompt, for another try.
        if (noGold.empty() || msg.find(noGold) == std::string::npos) leave();
        kit::showHint(msg, kHintZ);
        return;
    }
    kit::fireTotals(reply, {.gold = "gold"});
    const json& info = jsonGet(reply, "info");
    // The chain goes on only with success 1, an info object and a multiple other than the top one:
    // 512 redraws for another try, 1024 goes to endChain.
    if (jsonInt(reply, "success") == 1 && jsonInt(info, "multiple") != kTopMultiple && info.is_object()) {
        (*data_)["info"] = info;
        update_ui();
        shine();
        dropRunes(jsonGet(info, "type"), jsonInt(info, "multiple"));
        return;
    }
    endChain(reply);
}

void TwistDoubleLayer::shine() {
    engine::Node* panel = widget("panel");
    if (!panel) return;
    auto strip = engine::Sprite::create();
    strip->setName("shine");
    const engine::Size s = panel->getContentSize();
    strip->setPosition(s.width / 2, s.height / 2);
    strip->setScale(kShineScale);
    panel->addChild(strip, 5);
    // The sprite's action holds this callback, so an owning pointer here would make the sprite
    // keep itself alive.
    engine::Sprite* raw = strip.get();
    strip->runAction(CommonTool::PlayFrameAction(APP_DATA.COMBAT_PATH + kShine, kShineFrames, kShineFrames, kShineDelay,
                                                 [raw] { raw->removeFromParent(); }));
}

void TwistDoubleLayer::endChain(const json& reply) {
    writeStock(reply);
    // The buttons go dead for good, so a tap during the closing animation cannot send another
    // request.
    for (const char* name : {"get_btn", "double_btn"})
        if (auto* b = widget<engine::ui::Widget>(name)) {
            b->setBright(false);
            b->setTouchEnabled(false);
            b->setEnabled(false);
        }
    const json& info = *data_;
    // The record still holds the info from before this last reply, so the runes dropped match the
    // stake that was on screen.
    dropRunes(jsonGet(jsonGet(info, "info"), "type"), jsonInt(jsonGet(info, "info"), "multiple", 1));
    const json& added = jsonGet(reply, "add_jade");
    // Server figures go in as plain text.
    const std::string text = StringTable::fill(STRING.text("fanbei_fail"),
                                               {jsonStr(jsonGet(reply, "info"), "multiple"), jsonStr(added, "num"),
                                                STRING.text("rune", static_cast<int>(jsonInt(added, "type")))});
    engine::Node* fail = widget("fail_pic");
    // The text is captured by value, as the reply may be gone when the animation ends. A screen
    // that has been destroyed or removed by then shows no dialog.
    auto landed = [w = weak(), text] {
        auto me = w.lock();
        if (!me || !me->getParent()) return;
        if (Global::baseMgr) Global::baseMgr->registerFn(kEndEvent, [] {});
        auto dialog = ConfirmDialog::create(text);
        dialog->setName("ConfirmDialog");
        dialog->setFunc(STRING.text("confirm"), kEndEvent);
        dialog->setOneBtn();
        addToScene(dialog, kConfirmZ);
        me->leave();
    };
    // Without the picture there is nothing to animate, so the dialog comes at once and the screen
    // still closes.
    if (!fail) {
        landed();
        return;
    }
    fail->setVisible(true);
    // The picture sinks 50 in 0.4 seconds, and only then does the dialog open.
    fail->runAction(engine::Sequence::create({engine::MoveBy::create(kFailTime, {0, -kFailDrop}), engine::CallFunc::create(landed)}));
}

void TwistDoubleLayer::leave() {
    // Several paths lead here, and this check lets the removal happen only when a close can begin.
    if (!beginClose()) return;
    removeFromParent();
}
