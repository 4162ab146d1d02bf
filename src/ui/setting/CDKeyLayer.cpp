/*
 * Sends the typed code to the server and turns the reply into new balances and a drop list.
 * Control runs from the confirm button through redeem to the request, whose success callback
 * enters onRedeemed; refusals are matched to string keys instead. The code box is looked up by
 * name at each use, so no pointer to it is kept.
 */
#include "ui/setting/CDKeyLayer.h"

#include <array>

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/StringTable.h"
#include "dialog/KillMessageDialog.h"
#include "engine/director/Director.h"
#include "engine/ui/EditBox.h"
#include "manager/BaseManager.h"
#include "net/HttpManager.h"
#include "net/HttpMessage.h"
#include "tool/CommonTool.h"

using kit::kHintZ;

namespace {

// Reward code → icon; a code without an icon shows nothing rather than a wrong reward.
constexpr std::array<const char*, 9> kIcons = {
    nullptr,          "diamond.png", "silver.png",  "act.png",          "practicepop_ft.png",
    "rune1.png",      "rune2.png",   "rune3.png",   "original_soul.png"};

}  // namespace

std::vector<DropHintEntry> CDKeyLayer::dropList(const json& reward) {
    std::vector<DropHintEntry> list;
    for (int i = 1; i <= 5; ++i) {
        const long long code = jsonInt(reward, "gettype" + std::to_string(i));
        if (code == 0) continue;
        // Valid codes are 1 to 8, as kIcons has nine elements and the first is null. A code of 9
        // is skipped, and the check has to come before the cast and the lookup.
        if (code < 1 || code >= static_cast<long long>(kIcons.size())) continue;
        const long long value = jsonInt(reward, "getvalue" + std::to_string(i));
        list.push_back({kIcons[static_cast<size_t>(code)], "x" + std::to_string(value), 0.7f});
    }
    return list;
}

void CDKeyLayer::init() {
    addChild(KillMessageDialog::create(), -1);
    CommonTool::KillFadeIn(this);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    // Without the layout there is nothing to wire, so no button gets a handler.
    if (!root) return;
    CommonTool::FadeIn(root);
    if (auto* box = widget<engine::ui::EditBox>("code_box")) {
        box->setText("");
        box->setReturnType(engine::ui::EditBox::KeyboardReturnType::Done);
    }
    onClick("clear_btn", [](CDKeyLayer& me) {
        if (auto* box = me.widget<engine::ui::EditBox>("code_box")) box->setText("");
    });
    onClick("confirm_btn", [](CDKeyLayer& me) { me.redeem(); });
    onClick("close", [](CDKeyLayer& me) { me.close(); });
}

void CDKeyLayer::redeem() {
    // Static, so the table is still there when the reply arrives after redeem has returned.
    static constexpr kit::Refusal kRefusals[] = {
        {-1, "settingspop_you_had_code"}, {-2, "settingspop_code_fault"}, {-3, "settingspop_code_not_exist"},
        {-4, "settingspop_code_is_used"}, {-5, "settingspop_code_fail"},  {-6, "settingspop_is_handle"},
        {-7, "settingspop_try_too_quick"}};
    auto* box = widget<engine::ui::EditBox>("code_box");
    request({.key = "cdkey", .fields = {{"code", box ? box->getText() : std::string()}}, .refusals = kRefusals},
            [](CDKeyLayer& me, const json& reply) { me.onRedeemed(reply); });
}

// Balances are overwritten with the totals in the reply, not increased by the reward.
void CDKeyLayer::onRedeemed(const json& reply) {
    if (Global::baseMgr) {
        Global::baseMgr->applyFn("updataPower", json(jsonNum(reply, "all_act")));
        Global::baseMgr->applyFn("updataSilver", json(jsonNum(reply, "all_silver")));
        Global::baseMgr->applyFn("updataGold", json(jsonNum(reply, "all_gold")));
        // Nothing follows this drop list.
        Global::baseMgr->registerFn("drop_hint_function", [] {});
    }
    auto list = dropList(jsonGet(reply, "reward"));
    if (list.empty()) return;
    auto drops = DropHintLayer::create(list);
    drops->setName("DropHintLayer");
    // Hung on the scene rather than on this layer, so closing the layer does not take the drops
    // with it.
    if (engine::Scene* scene = engine::Director::instance().getRunningScene()) scene->addChild(drops, kHintZ);
}

void CDKeyLayer::close() {
    // A refused beginClose ends here, so that call starts no fade-out.
    if (!beginClose()) return;
    CommonTool::FadeOutAndRemove(this);
}
