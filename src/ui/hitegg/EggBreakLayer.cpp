/*
 * Shows the single reward of a hit and leads on to another hit or back to the eggs. init keeps the
 * record: get_reward paints the entry under "1", the button's caption takes the price, and a tap
 * on it reads the id. Both ways out pass beginClose first.
 */
#include "ui/hitegg/EggBreakLayer.h"

#include "base/Global.h"
#include "base/IconTextLine.h"
#include "commonData/StringTable.h"
#include "engine/ui/Button.h"
#include "manager/BaseManager.h"
#include "tool/CommonTool.h"
#include "ui/hitegg/EggRules.h"

namespace hitegg {

void hitAgain(const json& egg) {
    if (Global::baseMgr) Global::baseMgr->applyFn("open_card", egg);
}

}  // namespace hitegg

void EggBreakLayer::init(const json& record) {
    record_ = record;
    engine::Node* root = openOver(kFiles.layout, kWidgets);
    if (!root) return;
    CommonTool::ScaleShow(widget("card_get_item"));
    get_reward(record_);
    if (auto* again = widget<engine::ui::Button>("again_btn")) {
        auto caption = kit::line("caption", {{kit::lineText(STRING.text("hit_egg", 3), 20, "caption_text"), 1.0f},
                                             {kit::lineIcon("diamond.png", "caption_diamond"), 0.8f},
                                             {kit::lineText("x" + jsonStr(record_, "price"), 20, "caption_price"), 1.0f}});
        // Half the caption's width left of the button's middle: a button 200 wide and a caption
        // 120 wide give x = 40.
        caption->setPosition({again->getContentSize().width / 2 - caption->getContentSize().width / 2,
                              again->getContentSize().height / 2});
        again->addChild(caption, 2);
    }
    onClick("again_btn", [](EggBreakLayer& me) {
        if (!me.beginClose()) return;
        // Copied out before the removal, since record_ belongs to the pop-up; hitAgain then needs
        // nothing of it.
        const json egg = jsonGet(me.record_, "id");
        me.removeFromParent();
        hitegg::hitAgain(egg);
    });
    onClick("close", [](EggBreakLayer& me) { me.close(); });
}

void EggBreakLayer::get_reward(const json& record) {
    const json& reward = jsonGet(record, "1");
    kit::setFrame(widget("reward_pic"), hitegg::rewardPicture(reward));
    kit::setText(widget("reward_num"), "x" + jsonStr(reward, "value"));
}

void EggBreakLayer::close() {
    if (!beginClose()) return;
    kit::tellGuide();
    std::weak_ptr<EggBreakLayer> w = weak();
    engine::Node* panel = widget("card_get_item");
    // Without a panel there is no animation whose end could remove the pop-up, so it goes at once.
    if (!panel) {
        removeFromParent();
        return;
    }
    CommonTool::ScaleExit(panel, [w] {
        if (auto me = w.lock()) me->removeFromParent();
    });
}
