/*
 * Plays a list of dialogue lines as a letterboxed overlay that moves forward one line for each
 * touch release. Both create functions end in the vector form, which stores the lines before init
 * builds the bars, the first portrait and the talk box. From then on next_, portrait_, plate_ and
 * text_ carry the state: dialogNext advances next_, has showPortrait swap the speaker and rewrites
 * the label in place. A release on the last line removes the layer, and onExit then moves the
 * dialog queue on and runs the back function.
 */
#include "guide/PlotDialogueLayer.h"

#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "guide/TalkBox.h"
#include "manager/DialogManager.h"
#include "manager/ScreenAdapterManager.h"

namespace {

constexpr float kDesignWidth = 1136;
constexpr float kDesignHeight = 768;

// Without a screen adapter the design point is used unchanged.
engine::Vec2 fitY(float x, float y, engine::Vec2 edge) {
    return Global::scrAdapter ? Global::scrAdapter->fitPointY(x, y, edge) : engine::Vec2{x, y};
}

// A bar of the letterbox, 1136 x 120 points once stretched.
engine::NodePtr bar(const char* name) {
    engine::SpritePtr s;
    if (APP_DATA.IS_H5) {
        s = engine::Sprite::create(APP_DATA.COMBAT_PATH + "guide/guide_black_edge.png");
        // The web picture is scaled from a 100-point square: 1136 / 100 = 11.36 across and 120 /
        // 100 = 1.2 up. The sheet frame below gets its size set directly instead.
        s->setScale(kDesignWidth / 100, PlotDialogueLayer::kBarHeight / 100);
    } else {
        s = engine::Sprite::createWithSpriteFrameName("guide_black_side.png");
        s->setContentSize({kDesignWidth, PlotDialogueLayer::kBarHeight});
    }
    s->setName(name);
    return s;
}

}  // namespace

std::string PlotDialogueLayer::portraitPicture(long long image) {
    // Image 0 follows gameData.SEX: 1 takes g0_1, any other value g0_2. Other images go by number,
    // so 12 gives guide/g12.png.
    if (image == 0) return APP_DATA.COMBAT_PATH + (gameData.SEX == 1 ? "guide/g0_1.png" : "guide/g0_2.png");
    return APP_DATA.COMBAT_PATH + "guide/g" + std::to_string(image) + ".png";
}

std::string PlotDialogueLayer::namePlateFrame(long long image) {
    return image == 0 ? std::string() : "gn" + std::to_string(image) + ".png";
}

std::shared_ptr<PlotDialogueLayer> PlotDialogueLayer::create(std::vector<Line> lines) {
    auto layer = std::make_shared<PlotDialogueLayer>();
    layer->setName("PlotDialogueLayer");
    layer->lines_ = std::move(lines);
    // An empty list becomes one blank line with the player's portrait, because init and
    // showPortrait index lines_ without a check.
    if (layer->lines_.empty()) layer->lines_.push_back({});
    layer->init();
    return layer;
}

std::shared_ptr<PlotDialogueLayer> PlotDialogueLayer::create(const json& lines) {
    std::vector<Line> out;
    for (const json& line : jsonList(lines)) out.push_back({jsonToInt(jsonGet(line, "image")), jsonStr(line, "content")});
    return create(std::move(out));
}

void PlotDialogueLayer::init() {
    // The frames used below are looked up by name, so the sheet has to be in the cache before any
    // of them is created.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(APP_DATA.COMBAT_PATH + kFiles.sheet);
    if (!APP_DATA.IS_H5 && gameData.HERO_INFO) {
        // Must come before showPortrait, since portraitPicture reads SEX to choose the player's
        // picture. The present SEX is passed as the fallback.
        const long long gender = jsonToInt(jsonGet(*gameData.HERO_INFO, "gender"), gameData.SEX);
        gameData.SEX = static_cast<int>(gender);
    }
    setContentSize({kDesignWidth, kDesignHeight});

    const float top = fitY(kDesignWidth / 2, kDesignHeight, {0, -1}).y;
    const float bottom = fitY(kDesignWidth / 2, 0, {0, 1}).y;
    baseY_ = bottom;
    auto upper = bar("bar_top");
    // Anchored by its lower edge at the visible top, the bar starts just off screen and drops by
    // its own 120 points. The lower bar mirrors this with its upper edge at the visible bottom.
    upper->setAnchorPoint({0.5f, 0});
    upper->setPosition(kDesignWidth / 2, top);
    upper->runAction(engine::MoveBy::create(kBarTime, {0, -kBarHeight}));
    addChild(upper, 0);
    auto lower = bar("bar_bottom");
    lower->setAnchorPoint({0.5f, 1});
    lower->setPosition(kDesignWidth / 2, bottom);
    lower->runAction(engine::MoveBy::create(kBarTime, {0, kBarHeight}));
    addChild(lower, 0);

    showPortrait(true);

    // Server text, shown as it stands.
    const talkbox::Parts talk = talkbox::add(*this, kDesignWidth / 2, baseY_, lines_.front().content);
    talk.box->setScale(0);
    talk.box->runAction(engine::ScaleTo::create(kBarTime, 1));
    text_ = talk.text;
    text_->setScale(0);
    text_->runAction(engine::ScaleTo::create(kBarTime, 1));
}

// Shows the speaker of line next_ - 1, so next_ must already be advanced and lie between 1 and the
// line count.
void PlotDialogueLayer::showPortrait(bool slide) {
    if (portrait_) portrait_->removeFromParent();
    if (plate_) plate_->removeFromParent();
    // Both handles are cleared because a line without a name plate returns early and must not
    // leave the old plate in plate_.
    portrait_.reset();
    plate_.reset();
    const Line& line = lines_[next_ - 1];
    auto portrait = engine::Sprite::create(portraitPicture(line.image));
    portrait->setName("portrait");
    portrait->setAnchorPoint({0.5f, 0});
    // Only the first portrait slides, from x 0 to 200 with a bounce; later speakers appear at 200
    // at once.
    portrait->setPosition(slide ? 0.f : kPortraitX, baseY_);
    if (slide) portrait->runAction(engine::EaseBounceOut::create(engine::MoveTo::create(kPortraitTime, {kPortraitX, baseY_})));
    addChild(portrait, 1);
    portrait_ = portrait;
    const std::string plateFrame = namePlateFrame(line.image);
    if (plateFrame.empty()) return;
    auto plate = engine::Sprite::createWithSpriteFrameName(plateFrame);
    plate->setName("name_plate");
    plate->setAnchorPoint({0, 0.5f});
    // Beside the portrait, over the talk box's top edge.
    plate->setPosition(kPortraitX + 110, baseY_ + talkbox::kSize.height + 10);
    // The z-order puts the plate above the box (2) and its text (3), while the portrait at 1
    // stands behind the box.
    addChild(plate, 4);
    plate_ = plate;
}

void PlotDialogueLayer::dialogNext() {
    // With three lines next_ starts at 1; two taps raise it to 3 and show the second and third
    // line, and the next tap finds 3 >= 3 and removes the layer.
    if (next_ >= lines_.size()) {
        removeFromParent();
        return;
    }
    ++next_;
    showPortrait(false);
    text_->setString(lines_[next_ - 1].content);
}

void PlotDialogueLayer::onEnter() {
    Layer::onEnter();
    // Registered on each entry and dropped in onExit, so a layer that comes back after a pushed
    // scene listens again with a new listener.
    listener_ = talkbox::listenForReleases(
        self(), [](engine::Node& me) { static_cast<PlotDialogueLayer&>(me).dialogNext(); }, kTouchPriority);
}

void PlotDialogueLayer::onExit() {
    if (listener_) engine::Director::instance().eventDispatcher().removeListener(listener_);
    listener_.reset();
    Layer::onExit();
    // Only a removal of the layer itself ends the dialogue: its parent still runs then. A scene
    // pushed over it (or its scene going) takes the whole tree out at once.
    const engine::Node* parent = getParent();
    if (finished_ || !parent || !parent->isRunning()) return;
    // Set before the calls below, so the queue is told and the back function run at most once,
    // even if either call leads back here.
    finished_ = true;
    auto back = std::move(back_);
    back_ = nullptr;
    // The queue moves on first, so the back function runs after any next dialog has been put on
    // the scene.
    if (Global::dialogManager) Global::dialogManager->finishADialog();
    if (back) back();
}
