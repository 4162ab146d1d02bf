/*
 * Fills the offer from the reply it is handed, counts its time down and sells the bundle once.
 * init keeps a copy of that reply, and bought builds the drop list from this copy, not from the
 * purchase's own reply. The timer and the purchase share cd_ and lastDay_: bought may overwrite
 * both, and a tick with a nonzero count then shows the result.
 */
#include "ui/group_buy/GroupBuyLayer.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/StringTable.h"
#include "dialog/DropHintLayer.h"
#include "dialog/KillMessageDialog.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "manager/BaseManager.h"
#include "tool/Totals.h"

using kit::kHintZ;

namespace groupbuy {

// Callers take an empty result as "no picture": init hides the widget and bought leaves the reward
// out. A code that gives no number counts as 0 and ends there too.
std::string kindPicture(const json& code) {
    switch (jsonToInt(code, 0)) {
        case 1: return "silver.png";
        case 2: return "practicepop_ft.png";
        case 3: return "act.png";
        case 4: return "original_soul.png";
        case 5: return "rune1.png";
        case 6: return "rune2.png";
        case 7: return "rune3.png";
        case 8: return "stone.png";
        default: return {};
    }
}

}  // namespace groupbuy

namespace {

// Five fixed names plus a picture and a number for each slot, pic1 and num1 up to pic4 and num4,
// thirteen in all.
std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"time_lbl", "cd_frame", "cd_lbl", "buy_btn", "close"};
    for (int k = 1; k <= GroupBuyLayer::kSlots; ++k) {
        w.push_back("pic" + std::to_string(k));
        w.push_back("num" + std::to_string(k));
    }
    return w;
}

// This screen's shade stands at once instead of fading in.
void veilAtOnce(engine::Node& screen) {
    for (const auto& child : screen.getChildren())
        if (auto* blocker = dynamic_cast<KillMessageDialog*>(child.get()); blocker && blocker->veil()) {
            // The running fade has to stop first, or it would go on changing the opacity set on
            // the next line.
            blocker->veil()->stopAllActions();
            blocker->veil()->setOpacity(KillMessageDialog::kDefaultAlpha);
        }
}

// The slots are keyed by the strings "1" to "4", not by array position. The result refers into the
// reply, so the reply must outlive it.
const json& slotOf(const json& reply, int k) { return jsonGet(jsonGet(reply, "list"), std::to_string(k)); }

}  // namespace

const std::vector<std::string> GroupBuyLayer::kWidgets = widgetList();

void GroupBuyLayer::init(const json& reply) {
    reply_ = reply;
    cd_ = jsonInt(reply_, "cd");
    lastDay_ = jsonInt(reply_, "last_day") == 1;
    const bool opened = openPop({kFiles.layout, &kWidgets, kFiles.sheet});
    // Done before the result is checked, so the shade is at full strength even when the layout did
    // not open.
    veilAtOnce(*this);
    if (!opened) return;
    onClick("close", [](GroupBuyLayer& me) {
        if (!me.beginClose()) return;
        me.removeFromParent();
    });
    kit::setText(widget("time_lbl"), jsonStr(reply_, "time"));
    // On the last day the frame shows even with a count of zero.
    const bool counting = cd_ != 0 || lastDay_;
    kit::show(widget("cd_frame"), counting);
    kit::show(widget("cd_lbl"), counting);
    kit::setText(widget("cd_lbl"), kit::countdownText(cd_, kit::Countdown::Clock));
    for (int k = 1; k <= kSlots; ++k) {
        const json& slot = slotOf(reply_, k);
        const std::string picture = groupbuy::kindPicture(jsonGet(slot, "type"));
        kit::show(widget("pic" + std::to_string(k)), !picture.empty());
        if (!picture.empty()) kit::setFrame(widget("pic" + std::to_string(k)), picture);
        kit::setText(widget("num" + std::to_string(k)), "x" + jsonStr(slot, "value"));
    }
    if (auto* b = widget<engine::ui::Button>("buy_btn")) b->setTitleText(jsonStr(reply_, "price"));
    // An offer already bought gets no handler at all, only the grey look.
    if (jsonInt(reply_, "is_get") == 1)
        greyBuy();
    else
        onClick("buy_btn", [](GroupBuyLayer& me) { me.buy(); }, kit::Sound | kit::Latch);
    std::weak_ptr<GroupBuyLayer> w = weak();
    // It runs on at zero so that a purchase's new count starts it again.
    schedule(
        [w](float) {
            if (auto me = w.lock()) me->tick();
        },
        1.0f, "group_buy_cd");
}

void GroupBuyLayer::tick() {
    if (cd_ == 0) return;  // the label keeps its last text
    kit::show(widget("cd_frame"), true);
    kit::show(widget("cd_lbl"), true);
    kit::setText(widget("cd_lbl"), lastDay_ ? STRING.text("last_day") : kit::countdownText(cd_, kit::Countdown::Clock));
    --cd_;
}

void GroupBuyLayer::greyBuy() {
    auto* button = widget<engine::ui::Button>("buy_btn");
    if (!button) return;
    button->setBright(false);
    button->setTouchEnabled(false);
}

void GroupBuyLayer::buy() {
    // Codes listed here show their own text; another refusal falls to "undefined_error".
    static constexpr kit::Refusal kRefusals[] = {{2, {"activity_closed"}},     {-1, {"get_reward_info_fail"}},
                                                 {-2, {"reward_had_receive"}}, {-3, {"gold_not_enough_for_drinking"}},
                                                 {-4, {"ganen_error"}},        {-5, {"anniversarypop_wait"}}};
    request({.key = "anniversary_get_reward", .refusals = kRefusals, .otherwise = kit::Hint{"undefined_error"},
             .refusalZ = kHintZ},
            [](GroupBuyLayer& me, const json& reply) { me.bought(reply); });
}

void GroupBuyLayer::bought(const json& reply) {
    if (closing()) return;
    kit::fireTotals(reply, {.act = "all_act", .silver = "all_silver", .gold = "all_gold"});
    // A reply without a numeric count leaves the running one alone: 120 stays 120. The last-day
    // flag is likewise replaced only when the reply carries it.
    if (totals::numeric(jsonGet(reply, "cd"))) cd_ = jsonInt(reply, "cd");
    if (jsonHas(reply, "last_day")) lastDay_ = jsonInt(reply, "last_day") == 1;
    greyBuy();
    std::vector<DropHintEntry> drops;
    for (int k = 1; k <= kSlots; ++k) {
        const json& slot = slotOf(reply_, k);
        const std::string picture = groupbuy::kindPicture(jsonGet(slot, "type"));
        // Unknown kinds are skipped, so the list can hold fewer than four entries.
        if (!picture.empty()) drops.push_back({picture, "x" + jsonStr(slot, "value"), 0.7f});
    }
    // The drop list hangs on the scene, so it stays up if this screen is closed under it.
    if (engine::Scene* scene = engine::Director::instance().getRunningScene()) {
        auto layer = DropHintLayer::create(drops);
        layer->setName("DropHintLayer");
        scene->addChild(layer, kHintZ);
    }
    // Nothing follows this drop list.
    if (Global::baseMgr) Global::baseMgr->registerFn("drop_hint_function", [] {});
}
