/*
 * Does the work behind the PopScreen template that does not depend on the screen's class.
 * openPopBase and popRootOf run as a pop-up opens, fadeOutPop as it closes and unloadPopSheet as
 * it leaves the stage. The countdown text and the firing of totals stand apart from that path, and
 * nothing here keeps state of its own.
 */
#include "base/PopScreen.h"

#include <cmath>
#include <limits>

#include "base/Global.h"
#include "commonData/StringTable.h"
#include "dialog/KillMessageDialog.h"
#include "dialog/PopupParts.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "tool/CommonTool.h"
#include "tool/Totals.h"

namespace kit {

std::weak_ptr<engine::Node> openPopBase(engine::Node& screen, const std::string& sheet) {
    auto blocker = KillMessageDialog::create();
    screen.addChild(blocker, -1);
    CommonTool::KillFadeIn(blocker.get());
    if (!sheet.empty()) kit::loadSheet(sheet + ".plist");
    return blocker;
}

engine::Node* popRootOf(engine::Node* layout) {
    if (!layout) return nullptr;
    engine::NodePtr tagged = layout->getChildByTag(1);
    engine::Node* root = tagged ? tagged.get() : layout;
    CommonTool::FadeIn(root);
    return root;
}

void fadeOutPop(engine::Node& screen, const std::weak_ptr<engine::Node>& blocker, engine::Node* root) {
    if (auto veil = blocker.lock()) CommonTool::FadeOut(veil.get());
    std::weak_ptr<engine::Node> w = screen.self();
    // Held weakly, because the screen may be gone before the fade ends. Without a root there is no
    // fade to wait for, and the removal runs at once.
    auto remove = [w] {
        if (auto me = w.lock()) me->removeFromParent();
    };
    if (root)
        CommonTool::FadeOut(root, remove);
    else
        remove();
}

void unloadPopSheet(const std::string& sheet) {
    if (!sheet.empty()) kit::unloadSheet(sheet + ".plist", sheet + ".png");
}

void popWin(int winId) {
    if (Global::guide) Global::guide->popWin(winId);
}

std::string countdownText(long long seconds, Countdown form, const char* dayKey) {
    const bool past = seconds < 0;
    // The split sees only a count of zero or more; the sign goes back in front of the whole text,
    // so -5 reads as 5 does with a minus ahead.
    const auto [clock, days] = CommonTool::secondTotime(past ? -seconds : seconds);
    std::string text;
    if (form == Countdown::Days || (form == Countdown::DaysWhenAny && days != 0))
        text = std::to_string(days) + STRING.text(dayKey) + " ";
    text += clock;
    return past ? "-" + text : text;
}

void fireTotals(const json& reply, Totals fields) {
    if (!Global::baseMgr) return;
    const std::pair<const char*, const char*> order[] = {
        {"updataPower", fields.act}, {"updataSilver", fields.silver}, {"updataGold", fields.gold}};
    for (const auto& [event, field] : order) {
        if (!field) continue;
        const json& value = jsonGet(reply, field);
        if (!totals::numeric(value)) continue;
        const double total = jsonToNum(value);
        // 9e15 lies below 2 to the 53rd, so the cast is exact: 1500.0 goes out as the integer 1500
        // and 2.5 stays a double. An infinity equals its own floor, and the bound keeps it from
        // the cast.
        const bool whole = total == std::floor(total) && std::fabs(total) < 9e15;
        Global::baseMgr->applyFn(event, whole ? json(static_cast<long long>(total)) : json(total));
    }
}

}  // namespace kit
