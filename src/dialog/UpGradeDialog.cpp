/*
 * Builds the level-up pop-up from one record and takes it down again. create passes the record to
 * init, which puts up the blocker first and then lays everything out at fixed heights. The confirm
 * button leads to close, which asks the latch before it starts the scale-out with the blocker.
 * onExit then signals the end of the pop-up and drops the sheet that init loaded.
 */
#include "dialog/UpGradeDialog.h"

#include "base/SceneKit.h"
#include "commonData/EffectsInfo.h"
#include "commonData/LvOpenFuncInfo.h"
#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "dialog/PopupParts.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tool/CommonTool.h"

namespace {

// Lays pieces out from x to the right on one row, each gap before the piece it goes with.
void row(engine::Node& parent, float x, float y, std::initializer_list<std::pair<float, engine::NodePtr>> pieces) {
    // x runs along as the left edge of the next piece, hence the left-middle anchor; the width is
    // multiplied by the scale because the content size leaves scaling out. From 380, a caption 100
    // wide and a gap of 20 put the second piece at 500.
    for (const auto& [gap, piece] : pieces) {
        x += gap;
        piece->setAnchorPoint({0, 0.5f});
        piece->setPosition(x, y);
        parent.addChild(piece, 2);
        x += piece->getContentSize().width * piece->getScaleX();
    }
}

using kit::named;

}  // namespace

std::shared_ptr<UpGradeDialog> UpGradeDialog::create(const json& record) {
    auto d = std::make_shared<UpGradeDialog>();
    d->init(record);
    return d;
}

void UpGradeDialog::init(const json& record) {
    setName("UpGradeDialog");
    // In the scene from the moment it is made: a queued pop-up dims what lies below while the
    // pop-ups before it show.
    blocker_ = kit::putBlocker();
    const engine::Vec2 c = dialogkit::screenCentre();

    auto badge = EffectsInfo::upgradeEffects();
    badge->setName("upgrade_badge");
    badge->setPosition(c);
    addChild(badge, 10);
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kFiles.sheet);

    auto panel = dialogkit::picture("sb_backGround.png");
    panel->setName("panel");
    panel->setScale9Enabled(true);
    panel->setCapInsets({30, 30, 20, 20});
    panel->setContentSize({438, 480});
    panel->setPosition(c);
    addChild(panel, 0);
    auto header = named(dialogkit::picture("upgrade_heade.png"), "header");
    header->setScale(1.2f);
    header->setPosition(c.x, 616);
    addChild(header, 1);

    // Only the new level is read; the old one is taken as one less, so a record with level 5 shows
    // Lv.4, the arrow and Lv.5.
    const double level = jsonNum(record, "level");
    // These heights repeat those of the two rows below and must move with them; the strips lie at
    // z 1, under the pieces at 2.
    for (float y : {530.0f, 475.0f}) {
        auto strip = named(dialogkit::picture("upgrade_char_bg.png"), "strip");
        strip->setPosition(c.x, y);
        addChild(strip, 1);
    }
    row(*this, 380, 530,
        {{0, named(dialogkit::picture("upgrade_char_0.png"), "level_caption")},
         {20, named(dialogkit::label("Lv." + numText(level - 1), 30), "old_level")},
         {10, named(dialogkit::picture("upgrade_arrows.png"), "level_arrow")},
         {10, named(dialogkit::label("Lv." + numText(level), 30), "new_level")}});
    row(*this, 380, 475,
        {{0, named(dialogkit::picture("upgrade_char_1.png"), "reward_caption")},
         {30, named(dialogkit::picture(upgradeRewardIcon(jsonGet(record, "type"))), "reward_icon")},
         {30, named(dialogkit::label(jsonStr(record, "param"), 30), "reward_amount")}});

    auto line = named(dialogkit::picture("upgrade_line.png"), "line");
    line->setPosition(c.x, 420);
    addChild(line, 1);
    auto info = dialogkit::label(STRING.text("upgrade", 1) + jsonStr(record, "info"), 25, {0, 0},
                                 engine::TextHAlignment::CENTER);
    info->setName("open_text");
    info->setColor({51, 1, 0});
    info->setPosition(c.x, 390);
    addChild(info, 2);
    auto funLine = named(dialogkit::picture("upgrade_fun_line.png"), "fun_line");
    funLine->setPosition(c.x, 320);
    addChild(funLine, 1);
    auto icon = named(dialogkit::picture(LvOpenFuncInfo::image(jsonGet(record, "icon"))), "open_icon");
    icon->setPosition(c.x, 320);
    addChild(icon, 2);

    auto confirm = popup::frameButton("btn_gray_0.png", "btn_gray_0.png");
    confirm->setName("confirm_btn");
    confirm->setPosition(c.x, 215);
    addChild(confirm, 2);
    auto text = dialogkit::buttonLabel(*confirm, STRING.text("confirm"), 30);
    text->setName("confirm_label");
    // The button belongs to this layer, so a strong pointer in its listener would form a cycle
    // that keeps the pop-up alive.
    std::weak_ptr<engine::Node> w = self();
    confirm->addClickEventListener([w](engine::ui::Widget*) {
        if (auto me = std::static_pointer_cast<UpGradeDialog>(w.lock())) me->close();
    });
}

void UpGradeDialog::close() {
    // Asked before anything else: when begin() refuses, the press neither plays the click nor
    // starts another scale-out.
    if (!close_.begin()) return;
    kit::playClick();
    kit::scaleOutAndRemove(this, blocker_);
}

void UpGradeDialog::onEnter() {
    Layer::onEnter();
    // Started on entering and not in init, which may run while earlier pop-ups still show.
    CommonTool::ScaleShow(this);
}

void UpGradeDialog::onExit() {
    kit::finishADialog();
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(kFiles.sheet);
    // This path is written out by hand and has to follow kFiles.sheet if the sheet changes.
    engine::TextureCache::instance().removeTexture("res/image/pop/StarBoxAndGkCardePls.png");
    Layer::onExit();
}
