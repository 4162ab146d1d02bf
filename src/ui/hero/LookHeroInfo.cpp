/*
 * Paints one hero's card from its own copy of the record and keeps the hero wheel's dialog flag in
 * step with the card. init raises the flag, binds the layout and lets update_ui fill the widgets.
 * close fades the card out, and the end of that fade lowers the flag and removes the card.
 */
#include "ui/hero/LookHeroInfo.h"

#include "commonData/HeroRecords.h"
#include "dialog/KillMessageDialog.h"
#include "engine/director/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tool/CommonTool.h"
#include "ui/hero/HeroWheel.h"

namespace hr = heroRecords;

namespace {

std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"card_bg", "card_pic", "name_lbl", "type_pic", "wuli_lbl", "zhili_lbl",
                                  "tili_lbl", "skill_text", "talent_text", "close"};
    for (int i = 1; i <= 10; ++i) w.push_back("star_" + std::to_string(i));
    return w;
}

// Looked up afresh on each call, so no pointer to the wheel is kept between opening and closing.
// Null when no scene runs, no child has the tag or that child is not a HeroWheel.
HeroWheel* wheel() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return nullptr;
    auto node = scene->getChildByTag(HeroWheel::kTag);
    return dynamic_cast<HeroWheel*>(node.get());
}

}  // namespace

const std::vector<std::string> LookHeroInfo::kWidgets = widgetList();

void LookHeroInfo::init(const json& record) {
    record_ = record;
    auto blocker = KillMessageDialog::create();
    addChild(blocker, -1);
    CommonTool::KillFadeIn(blocker.get());
    if (HeroWheel* w = wheel()) w->dialog = true;
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    update_ui();
    CommonTool::FadeIn(root);
    onClick("close", [](LookHeroInfo& me) { me.close(); });
}

void LookHeroInfo::update_ui() {
    const json& r = record_;
    if (auto* card = widget<engine::ui::ImageView>("card_pic"))
        card->loadTexture(hr::cardPicture(r), engine::ui::TextureResType::Plist);
    if (auto* type = widget<engine::ui::ImageView>("type_pic"))
        type->loadTexture(hr::heroClassPicture(r), engine::ui::TextureResType::Plist);
    const engine::Color3B red{255, 0, 0}, white = engine::Color3B::white();
    // Painted each time: the same labels show another hero's colours.
    kit::setText(widget("name_lbl"), jsonStr(r, "name"), white);
    // With three stars, star_1 to star_3 are shown and star_4 to star_10 hidden.
    for (int k = 1; k <= 10; ++k)
        if (auto* star = widget("star_" + std::to_string(k))) star->setVisible(k <= hr::stars(r));
    // One of the two values is marked red: wuli for a strength class, zhili for the others.
    const bool strength = hr::strengthClass(r);
    kit::setText(widget("wuli_lbl"), jsonStr(r, "wuli"), strength ? red : white);
    kit::setText(widget("zhili_lbl"), jsonStr(r, "zhili"), strength ? white : red);
    kit::setText(widget("tili_lbl"), jsonStr(r, "tili"), white);
    kit::setText(widget("skill_text"), hr::previewText(r, "skill"), white);
    kit::setText(widget("talent_text"), hr::previewText(r, "talent"), white);
}

void LookHeroInfo::close() {
    if (!beginClose()) return;
    // The callback runs after this call has returned, so it holds the card weakly and does nothing
    // if the card has already gone.
    std::weak_ptr<LookHeroInfo> w = weak();
    CommonTool::FadeOut(this, [w] {
        auto me = w.lock();
        if (!me) return;
        if (HeroWheel* wh = wheel()) wh->dialog = false;
        me->removeFromParent();
    });
}
