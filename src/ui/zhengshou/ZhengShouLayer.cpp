/*
 * Runs the two silver levies and the page of rules opened from them. Both levies follow one path:
 * a tap sends a request, the success handler counts the task and fires the new totals, writes the
 * changed figure into the cached record, redraws from it, and then shows the result hints and the
 * silver shower. The record in data_ is the labels' only source, so it has to be written before
 * update_view runs.
 */
#include "ui/zhengshou/ZhengShouLayer.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "engine/base/Log.h"
#include "guide/GuideTables.h"
#include "commonData/DailyTask.h"
#include "commonData/StringTable.h"
#include "dialog/HintDialog.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "manager/BaseManager.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"
#include "tool/SceneHelpers.h"
#include "tool/Totals.h"

namespace {

constexpr int kResultZ = 20;
constexpr int kLevyTask = 2;

using kit::addToScene;

void silverShower() {
    auto shower = CommonTool::DropEffect("silver.png");
    shower->setName("silver_shower");
    addToScene(shower, kResultZ);
}

}  // namespace

void ZhengShouLayer::init(std::weak_ptr<engine::Node> parent) {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    parent_ = parent;
    // Decided once, at opening: it tells counted whether the ranking wants news of later levies.
    hasParent_ = !parent.expired();
    if (!openPop({kFiles.layout, &kWidgets, "pop/zhengshou", WinID::LevySilver})) return;
    onClick("close", [](ZhengShouLayer& me) { me.closePop(); });
    onClick("wanfajieshao", [](ZhengShouLayer&) {
        if (Global::uiMgr) Global::uiMgr->openui("zhengshouwanfa");
    });
    onClick("zhengshou", [](ZhengShouLayer& me) { me.impose(); });
    // A purchase: one tap, one request.
    onClick("qiangzheng", [](ZhengShouLayer& me) { me.impress(); }, kit::Sound | kit::Latch);
    update_view();
}

void ZhengShouLayer::update_view() {
    kit::setText(widget("times"), jsonStr(*data_, "times") + "/" + std::to_string(kMaxTimes));
    kit::setText(widget("gold"), jsonStr(*data_, "gold"));
}

void ZhengShouLayer::setLevyTouch(bool on) {
    if (auto* b = widget<engine::ui::Widget>("zhengshou")) b->setTouchEnabled(on);
}

// Sends an ordinary levy. The button goes dead before the request leaves, and onEnd is what brings
// it back, so every outcome has to pass through there.
void ZhengShouLayer::impose() {
    static constexpr kit::Refusal kRefusals[] = {
        {-1, {"zhengshou_out"}}, {-2, {"zhengshou_fail1"}}, {-3, {"do_quick"}}};
    setLevyTouch(false);
    std::weak_ptr<ZhengShouLayer> w = weak();
    // The levy button holds itself: the purchase's latch stays free of it.
    request({.key = "zhengshou_impose",
             .refusals = kRefusals,
             .refusalZ = kResultZ,
             // The button rests 0.3 s after any reply; without one it is free at once.
             .onEnd =
                 [w](kit::Outcome how) {
                     auto me = w.lock();
                     if (!me) return;
                     // Taken and Refused both mean that a reply came, so the release waits
                     // kRelease; any other outcome frees the button at once. Both closures hold
                     // weak pointers because the screen may be gone by then.
                     if (how == kit::Outcome::Taken || how == kit::Outcome::Refused)
                         me->scheduleOnce([w](float) {
                             if (auto m = w.lock()) m->setLevyTouch(true);
                         }, kRelease, "levy_release");
                     else
                         me->setLevyTouch(true);
                 },
             .latch = false},
            [](ZhengShouLayer& me, const json& reply) { me.imposed(reply); });
}

void ZhengShouLayer::counted(const json& reply) {
    dailyTask::count(kLevyTask);
    if (hasParent_ && Global::baseMgr) Global::baseMgr->applyFn("levylist_update", jsonGet(reply, "addition"));
}

void ZhengShouLayer::imposed(const json& reply) {
    counted(reply);
    kit::fireTotals(reply, {.silver = "all_silver"});
    const json& times = jsonGet(reply, "levytimes");
    // A reply without a numeric levytimes leaves the old count in the record and on the label, and
    // updataLevy is not sent.
    const bool counts = totals::numeric(times);
    if (counts) (*data_)["times"] = jsonToInt(times);
    update_view();
    if (counts && Global::baseMgr) Global::baseMgr->applyFn("updataLevy", json(jsonToInt(times)));
    tip(1, jsonGet(reply, "silver"), jsonGet(reply, "addition"), jsonGet(reply, "treasuremap"));
    silverShower();
}

// Sends a forced levy. Unlike impose it leaves the request's latch at its default and has no
// release timer.
void ZhengShouLayer::impress() {
    static constexpr kit::Refusal kRefusals[] = {{-1, {"no_gold"}}, {-3, {"do_quick"}}};
    request({.key = "zhengshou_impress", .refusals = kRefusals},
            [](ZhengShouLayer& me, const json& reply) { me.impressed(reply); });
}

void ZhengShouLayer::impressed(const json& reply) {
    counted(reply);
    kit::fireTotals(reply, {.silver = "all_silver", .gold = "all_gold"});
    // This is the figure behind the gold label, apart from the all_gold total fired above; a reply
    // without it keeps the old one.
    if (jsonHas(reply, "gold")) (*data_)["gold"] = jsonGet(reply, "gold");
    update_view();
    tip(2, jsonGet(reply, "silver"), jsonGet(reply, "addition"), jsonGet(reply, "treasuremap"));
    silverShower();
}

// Static and fed only by its arguments, so it needs no open screen. The silver hint comes up on
// each call; the two map hints follow only if treasuremap has a name.
void ZhengShouLayer::tip(int kind, const json& silver, const json& addition, const json& treasuremap) {
    addToScene(HintDialog::createWithLevy(kind, jsonToNum(silver), jsonToNum(addition)), kResultZ);
    if (!jsonHas(treasuremap, "name")) return;
    const std::string text = jsonStr(treasuremap, "name") + STRING.text("part", static_cast<int>(jsonInt(treasuremap, "type")));
    addToScene(HintDialog::create(text, get_item_color(jsonGet(treasuremap, "quality"))), kResultZ);
    addToScene(HintDialog::createWithTreasureMap("treasuremappop_reward_bg"), kResultZ);
}

void ZhenShouWanFaLayer::init() {
    if (!openPop({kFiles.layout, nullptr, "", 0, false})) return;
    // The layout is opened without a widget list, so the button is looked up by tag among the
    // root's direct children. A missing or non-widget child is logged, and the page then has no
    // close handler.
    auto close = root()->getChildByTag(kCloseTag);
    auto* button = dynamic_cast<engine::ui::Widget*>(close.get());
    if (!button) {
        engine::log("screen ZhenShouWanFaLayer: layout " + std::string(kFiles.layout) + " has no close tagged 3");
        return;
    }
    // The listener is attached directly to the button, so the closing check and the click sound
    // are written out here.
    button->addClickEventListener([w = weak()](engine::ui::Widget*) {
        auto me = w.lock();
        if (!me || me->closing()) return;
        kit::playClick();
        me->closePop();
    });
}
