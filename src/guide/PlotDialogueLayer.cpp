#include "guide/PlotDialogueLayer.h"

#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "manager/DialogManager.h"

namespace {

constexpr float kBand = 150;  // height of each letterbox band
constexpr int kPortraitTag = 1;
constexpr int kTextTag = 2;
constexpr int kPlateTag = 3;

// The portrait of a speaker; the player's own by the gender copied from the player record.
std::string portraitOf(long long image) {
    if (image != 0) return APP_DATA.COMBAT_PATH + "plot/plot_role_" + std::to_string(image) + ".png";
    if (!APP_DATA.IS_H5 && gameData.HERO_INFO) {
        const long long gender = jsonInt(*gameData.HERO_INFO, "gender", gameData.SEX);
        if (gender == 1 || gender == 2) gameData.SEX = int(gender);
    }
    return APP_DATA.COMBAT_PATH + "plot/plot_player_" + std::to_string(gameData.SEX) + ".png";
}

}  // namespace

std::shared_ptr<PlotDialogueLayer> PlotDialogueLayer::create(std::vector<Line> lines) {
    auto layer = std::make_shared<PlotDialogueLayer>();
    layer->setName("PlotDialogueLayer");
    layer->lines_ = std::move(lines);
    layer->setContentSize({APP_DATA.APP_WIDTH, APP_DATA.APP_HEIGHT});
    // The bands keep to the visible edges, so a cropped screen still shows them whole.
    const engine::Director& director = engine::Director::instance();
    const engine::Vec2 o = director.getVisibleOrigin();
    const engine::Size v = director.getVisibleSize();
    auto top = engine::LayerColor::create({0, 0, 0, 255}, v.width, kBand);
    top->setPosition(o.x, o.y + v.height - kBand);
    top->setName("band_top");
    layer->addChild(top, 0);
    auto bottom = engine::LayerColor::create({0, 0, 0, 255}, v.width, kBand);
    bottom->setPosition(o.x, o.y);
    bottom->setName("band_bottom");
    layer->addChild(bottom, 0);
    // The line sits over the band, not in it: the band's black would tint it.
    auto box = engine::Node::create();
    box->setName("line_box");
    box->setContentSize({v.width, kBand});
    box->setPosition(o.x, o.y);
    layer->addChild(box, 1);
    layer->box_ = box;
    layer->show();
    return layer;
}

std::shared_ptr<PlotDialogueLayer> PlotDialogueLayer::create(const json& lines) {
    std::vector<Line> out;
    for (const json& line : jsonList(lines)) out.push_back({jsonInt(line, "image"), jsonStr(line, "content")});
    return create(std::move(out));
}

void PlotDialogueLayer::show() {
    engine::Node& box = *box_;
    box.removeChildByTag(kPortraitTag);
    box.removeChildByTag(kTextTag);
    box.removeChildByTag(kPlateTag);
    if (index_ >= lines_.size()) return;
    const Line& line = lines_[index_];
    auto portrait = engine::Sprite::create(portraitOf(line.image));
    portrait->setName("portrait");
    portrait->setAnchorPoint({0, 0});
    portrait->setPosition(40, 10);
    box.addChild(portrait, 1, kPortraitTag);
    if (line.image != 0) {
        auto plate = engine::Sprite::create(APP_DATA.COMBAT_PATH + "plot/plot_name_" + std::to_string(line.image) + ".png");
        plate->setName("name_plate");
        plate->setPosition(200, kBand - 10);
        box.addChild(plate, 2, kPlateTag);
    }
    // Server text, shown as it stands.
    auto text = engine::Label::createWithSystemFont(line.content, STRING.TYPE(), 26,
                                                    {box.getContentSize().width - 360, kBand - 30});
    text->setName("content");
    text->setAnchorPoint({0, 0.5f});
    text->setPosition(330, kBand / 2);
    box.addChild(text, 2, kTextTag);
}

void PlotDialogueLayer::next() {
    if (index_ + 1 < lines_.size()) {
        ++index_;
        show();
        return;
    }
    if (!getParent()) return;
    // Held across the removal: the back function may free whoever holds this layer.
    auto keep = self();
    auto back = std::move(back_);
    back_ = nullptr;
    removeFromParent();
    if (Global::dialogManager) Global::dialogManager->finishADialog();
    if (back) back();
}

void PlotDialogueLayer::onEnter() {
    Layer::onEnter();
    listener_ = engine::TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [](engine::Touch&, engine::TouchEvent&) { return true; };
    std::weak_ptr<engine::Node> w = self();
    listener_->onTouchEnded = [w](engine::Touch&, engine::TouchEvent&) {
        if (auto me = w.lock()) static_cast<PlotDialogueLayer*>(me.get())->next();
    };
    engine::Director::instance().eventDispatcher().addListenerWithSceneGraphPriority(listener_, this);
}

void PlotDialogueLayer::onExit() {
    if (listener_) engine::Director::instance().eventDispatcher().removeListener(listener_);
    listener_.reset();
    Layer::onExit();
}
