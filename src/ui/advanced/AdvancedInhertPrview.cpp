/*
 * Fills the eight lines of a popup with the gains under "advanced" in a reply. The lines and
 * kFields are matched by position. The popup fades in after it is filled, and on close it fades
 * out before it is removed.
 */
#include "ui/advanced/AdvancedInhertPrview.h"

#include "dialog/KillMessageDialog.h"
#include "engine/ui/Text.h"
#include "tool/CommonTool.h"

namespace {

// Entry k - 1 belongs to line_k, so reordering this list moves values to other lines. Its length
// must match the count of 8 in both loops.
constexpr const char* kFields[] = {"wuli", "zhili", "tili", "hp", "skill1_value", "skill2_value", "skill3_value", "skill4_value"};

std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close"};
    for (int k = 1; k <= 8; ++k) w.push_back("line_" + std::to_string(k));
    return w;
}

}  // namespace

const std::vector<std::string> AdvancedInhertPrview::kWidgets = widgetList();

void AdvancedInhertPrview::init(const json& reply) {
    auto blocker = KillMessageDialog::create();
    addChild(blocker, -1);
    CommonTool::KillFadeIn(blocker.get());
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    const json& gains = jsonGet(reply, "advanced");
    // A wuli of 12 puts "+12" on line_1; a missing field falls back to "+0".
    for (int k = 1; k <= 8; ++k)
        if (auto* t = widget<engine::ui::Text>("line_" + std::to_string(k))) t->setString("+" + jsonStr(gains, kFields[k - 1], "0"));
    onClick("close", [](AdvancedInhertPrview& me) {
        if (!me.beginClose()) return;
        // Held weakly, so the end of the fade does nothing if the popup is already gone.
        std::weak_ptr<AdvancedInhertPrview> w = me.weak();
        CommonTool::FadeOut(&me, [w] {
            if (auto me = w.lock()) me->removeFromParent();
        });
    });
    CommonTool::FadeIn(root);
}
