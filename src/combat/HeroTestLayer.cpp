/*
 * Shows one hero model at a time. Stepping or changing colour updates index_ or colour_ and then
 * rebuilds the figure, while the action buttons play on the figure already there.
 */
#include "combat/HeroTestLayer.h"

#include "commonData/AppData.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"

void loadDevViewSheet() {
    const std::string base = APP_DATA.COMBAT_PATH + HeroTestLayer::kFiles.sheet;
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(base + ".plist", base + ".png");
}

void HeroTestLayer::init() {
    // Comes first because the background below is taken from a sheet by frame name, not from a
    // file of its own.
    loadDevViewSheet();
    // Without the layout there is nothing to wire, so init stops and figure_ stays null.
    if (!bind(kFiles.layout, kWidgets)) return;
    if (auto* bg = widget<engine::ui::ImageView>("login_bg"))
        bg->loadTexture("login_bg.jpg", engine::ui::TextureResType::Plist);
    onClick("prev_btn", [](HeroTestLayer& me) { me.step(-1); }, kit::Quiet);
    onClick("next_btn", [](HeroTestLayer& me) { me.step(1); }, kit::Quiet);
    onClick("colour_btn", [](HeroTestLayer& me) {
        me.colour_ = (me.colour_ + 1) % kColours;
        me.rebuild();
    }, kit::Quiet);
    onClick("attack_btn", [](HeroTestLayer& me) { me.play(engine::DragonNode::Attack); }, kit::Quiet);
    onClick("skill_btn", [](HeroTestLayer& me) { me.play(engine::DragonNode::Skill); }, kit::Quiet);
    onClick("hit_btn", [](HeroTestLayer& me) { me.play(engine::DragonNode::Hurt); }, kit::Quiet);
    rebuild();
}

void HeroTestLayer::step(int by) {
    const long long n = static_cast<long long>(kModels.size());
    // In C++ -1 % 38 is -1, so n is added before the second remainder: back from index 0 gives 37,
    // and forward from 37 gives 0. The signed cast is needed because size_t cannot go below zero.
    index_ = static_cast<size_t>(((static_cast<long long>(index_) + by) % n + n) % n);
    rebuild();
}

// The colour is kept from one model to the next, so stepping shows the models in the same variant.
void HeroTestLayer::rebuild() {
    if (figure_) figure_->remove();
    engine::DragonNode::clean();
    figure_ = engine::DragonNode::create(model(), nullptr, colour_);
    figure_->setName("hero_model");
    figure_->setPosition(568, 384);
    addChild(figure_, 1);
    figure_->playActionByID(engine::DragonNode::Stand);
}

// Attack, skill and hit go back to standing by themselves.
void HeroTestLayer::play(int action) {
    if (figure_) figure_->playActionByID(action);
}
