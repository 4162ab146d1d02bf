/*
 * Shows the daily reward from a cached record and claims it with one of two paid options or
 * neither. Touches on the two marks set type_, and claim sends that value. The soul count in the
 * closing hint is worked out here from the cached record, not read from the reply.
 */
#include "ui/tower/TowerRewardLayer.h"

#include "base/SceneKit.h"
#include "commonData/StringTable.h"
#include "tool/CommonTool.h"
#include "tool/Totals.h"
#include "ui/tower/TowerRules.h"

namespace {

constexpr kit::Refusal kClaimRefusals[] = {{2, "today_had_receive"}};
using kit::kHintZ;

}  // namespace

// Needs the cached record in place before update_ui reads it. When binding fails, no handler is
// attached.
void TowerRewardLayer::init() {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    kit::openWithSheet(*this, kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    CommonTool::FadeIn(root);
    update_ui();
    // 3 stands for neither option, which matches both marks being hidden at the start.
    type_ = 3;
    kit::show(widget("check_1"), false);
    kit::show(widget("check_2"), false);
    onClick("get_btn", [](TowerRewardLayer& me) { me.claim(); }, kit::Sound | kit::Latch);
    onClick("close", [](TowerRewardLayer& me) {
        if (me.beginClose()) CommonTool::FadeOutAndRemove(&me);
    });
}

void TowerRewardLayer::update_ui() {
    const json& info = jsonGet(*data_, "info");
    const json& normal = jsonGet(*data_, "normal_reward");
    const json& best = jsonGet(*data_, "best_reward");
    kit::setText(widget("name"), jsonStr(info, "stage"));
    kit::setText(widget("lv"), jsonStr(info, "mission"));
    kit::setText(widget("base_reward"), "x" + jsonStr(*data_, "base_reward"));
    kit::setText(widget("normal_reward"), jsonStr(normal, "gold"));
    kit::setText(widget("normal_times"), jsonStr(normal, "multiple"));
    kit::setText(widget("best_reward"), jsonStr(best, "gold"));
    kit::setText(widget("best_times"), jsonStr(best, "multiple"));
}

// Makes the marks act as two exclusive ticks: touching a shown one clears it and returns to 3,
// touching a hidden one selects it. Touches are ignored while a claim is waiting, so the marks
// keep showing what was sent.
void TowerRewardLayer::touchEnded(engine::Touch& touch) {
    if (closing() || waiting()) return;
    const engine::Vec2 at = touch.getLocation();
    for (int option = 1; option <= 2; ++option) {
        engine::Node* mark = widget("check_" + std::to_string(option));
        if (!mark || !mark->getParent()) continue;
        const engine::Vec2 p = mark->getParent()->convertToNodeSpace(at);
        if (!CommonTool::containPointBuyNode(p.x, p.y, *mark)) continue;
        if (mark->isVisible()) {
            mark->setVisible(false);
            type_ = 3;
        } else {
            // 3 - option names the other mark: option 1 hides check_2 and option 2 hides check_1.
            kit::show(widget("check_" + std::to_string(3 - option)), false);
            mark->setVisible(true);
            type_ = option;
        }
    }
}

void TowerRewardLayer::claim() {
    if (closing()) return;
    // One copy serves both the request and the soul count, so the hint always matches the option
    // that was sent.
    const int type = type_;
    request({.key = "tower_get_reward", .fields = {{"type", type}}, .refusals = kClaimRefusals, .otherwise = kit::Hint{"undefined_error"}},
            [type](TowerRewardLayer& me, const json& reply) {
                totals::fire("updataGold", reply, "gold");
                const double souls = towerRules::claimSouls(*me.data_, type);
                kit::showHint(StringTable::fill(STRING.text("get_soul"), {numText(souls)}), kHintZ);
                // The dialog closes once the reward is handled; if it is already closing, it is
                // not removed a second time here.
                if (me.beginClose()) me.removeFromParent();
            });
}

void TowerRewardLayer::onEnter() {
    kit::Screen<TowerRewardLayer>::onEnter();
    kit::loadSheet(kFiles.sheet);
    listener_ = kit::listenAhead(weak(), &TowerRewardLayer::touchBegan, &TowerRewardLayer::touchMoved,
                                 &TowerRewardLayer::touchEnded);
}

void TowerRewardLayer::onExit() {
    // Stops the listener that onEnter started, so each stay on stage has its own.
    kit::stopListening(listener_);
    kit::Screen<TowerRewardLayer>::onExit();
}
