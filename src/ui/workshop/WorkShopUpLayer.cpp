/*
 * Sets a site's current figures beside those of its next level and waits for a yes or no. init
 * puts the blocker up, binds the layout, wires both buttons and passes the reply to updateUI,
 * which only fills in labels. Both buttons end in leave, and a confirmation does no more than fire
 * the workshop's level event.
 */
#include "ui/workshop/WorkShopUpLayer.h"

#include "base/Global.h"
#include "commonData/CombatInfo.h"
#include "dialog/KillMessageDialog.h"
#include "guide/GuideManager.h"
#include "guide/GuideTables.h"
#include "manager/BaseManager.h"
#include "tool/CommonTool.h"
#include "ui/workshop/WorkShopLayer.h"

using kit::setText;

const std::vector<std::string> WorkShopUpLayer::kWidgets = {
    "now_name", "name", "now_result", "result", "now_add", "add", "now_volume", "volume", "price", "close", "confirm"};

void WorkShopUpLayer::init(const json& reply) {
    auto blocker = KillMessageDialog::create();
    addChild(blocker, -1, KillMessageDialog::kTag);
    CommonTool::KillFadeIn(blocker.get());
    if (!bind(kFiles.layout, kWidgets)) return;
    onClick("close", [](WorkShopUpLayer& me) { me.leave(false); });
    onClick("confirm", [](WorkShopUpLayer& me) { me.leave(true); });
    updateUI(reply);
}

void WorkShopUpLayer::onEnter() {
    engine::Layer::onEnter();
    kit::pushWin(WinID::LevySilver);
}

// Takes back the push made in onEnter, before the base class handles its own exit; a null
// Global::guide skips the pop.
void WorkShopUpLayer::onExit() {
    if (Global::guide) Global::guide->popWin(WinID::LevySilver);
    engine::Layer::onExit();
}

void WorkShopUpLayer::updateUI(const json& reply) {
    // Colours count one past the level, so level 3 asks qualityColor for 4.
    const auto levelColour = [&reply](const char* level) {
        return CombatInfo().qualityColor(jsonInt(reply, level) + 1);
    };
    const auto number = [&reply](const char* field) { return numText(jsonNum(reply, field)); };
    setText(widget("now_name"), jsonStr(reply, "now_name"), levelColour("now_level"));
    setText(widget("name"), jsonStr(reply, "name"), levelColour("level"));
    setText(widget("now_result"), number("now_result") + "%");
    setText(widget("result"), number("result") + "%");
    setText(widget("now_add"), number("now_add"));
    setText(widget("add"), number("add"));
    setText(widget("now_volume"), number("now_volume"));
    setText(widget("volume"), number("volume"));
    setText(widget("price"), number("price"));
}

void WorkShopUpLayer::leave(bool confirmed) {
    if (!beginClose()) return;
    // Removal may drop the last owner of this layer, so keep holds it alive until the function
    // returns.
    auto keep = shared();
    if (confirmed && Global::baseMgr) Global::baseMgr->applyFn(WorkShopLayer::kLevelEvent);
    removeFromParent();
}
