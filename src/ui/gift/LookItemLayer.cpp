/*
 * Fills a popup's widgets from one equipment record, with the text lines built by GiftRules.
 * update_ui can run again for another item, since it replaces the glow it added before.
 */
#include "ui/gift/LookItemLayer.h"

#include <algorithm>

#include "commonData/EffectsInfo.h"
#include "tool/SceneHelpers.h"
#include "ui/gift/GiftRules.h"

void LookItemLayer::init(const json& item) {
    item_ = item;
    if (!openPop({kFiles.layout, &kWidgets, "", 0, true})) return;
    onClick("close", [](LookItemLayer& me) { me.closePop(); });
    update_ui(item_);
}

void LookItemLayer::update_ui(const json& item) {
    engine::Node* box = widget("item_box");
    kit::setFrame(box, "props_box_" + jsonStr(item, "quality") + ".png");
    kit::setFrame(widget("item_pic"), jsonStr(item, "id") + ".png");
    if (box) {
        // The glow is found by name and removed first; otherwise each update would stack another
        // on the box.
        if (auto old = box->getChildByName("glow")) old->removeFromParent();
        auto glow = EffectsInfo::equipEffects(jsonGet(item, "quality"));
        const engine::Size have = glow->getContentSize();
        // Guards the divisions below: a glow without a size is not added at all.
        if (have.width > 0 && have.height > 0) {
            const engine::Size want = box->getContentSize();
            glow->setName("glow");
            // The smaller ratio keeps the whole glow inside the box: 180 by 200 in a box of 90 by
            // 80 gives min(0.5, 0.4) = 0.4.
            glow->setScale(std::min(want.width / have.width, want.height / have.height));
            glow->setPosition({want.width / 2, want.height / 2});
            box->addChild(glow, 2);
        }
    }
    kit::setText(widget("item_name"), jsonStr(item, "name"), get_item_color(jsonGet(item, "quality")));
    kit::setText(widget("item_level"), gift::levelLine(item));
    kit::setText(widget("item_attr"), gift::attributeLine(item));
    kit::setText(widget("item_job"), gift::professionLine(item));
}
