/*
 * Shows a list of spoken lines one after another and records how far the player has come. create
 * turns the step into lines_, and init picks the starting line and builds the text box that
 * showLine refills. Each release reaches dialogNext, which shows the next line or, past the last,
 * ends the step and tells the guide. next_ holds the number of the coming line, counted from 1.
 */
#include "guide/DialoguedGuideLayer.h"

#include <algorithm>

#include "base/Global.h"
#include "commonData/AppData.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "guide/GuideStepParts.h"
#include "guide/TalkBox.h"
#include "manager/ScreenAdapterManager.h"

namespace {

constexpr float kWidth = 1136;
constexpr float kHeight = 768;
constexpr float kPortraitX = 200;

}  // namespace

GuideStepLayerPtr DialoguedGuideLayer::create(const json& step) {
    auto layer = std::make_shared<DialoguedGuideLayer>(step);
    layer->setName("DialoguedGuideLayer");
    // An entry that does not read becomes an empty line instead of being dropped, so the later
    // lines keep the numbers that saved progress refers to.
    for (const json& line : jsonList(jsonGet(step, "CharID"))) {
        if (line.is_array() && line.size() >= 2)
            layer->lines_.push_back({jsonToInt(line[0]), jsonToStr(line[1])});
        else
            layer->lines_.push_back({0, ""});
    }
    // showLine indexes the list unchecked and the clamp in init needs an upper bound of at least
    // 1, so there must be one line.
    if (layer->lines_.empty()) layer->lines_.push_back({});
    layer->init();
    return layer;
}

void DialoguedGuideLayer::init() {
    guideparts::loadSheet();
    setContentSize({kWidth, kHeight});
    auto dim = engine::LayerColor::create(engine::Color4B(1, 1, 1, 136), kWidth, kHeight);
    dim->setName("dim");
    addChild(dim, 0);

    long long first = 1;
    if (Global::guide && Global::guide->guiPlan.mark != -1)
        first = std::clamp<long long>(Global::guide->guiPlan.mark, 1, static_cast<long long>(lines_.size()));

    baseY_ = Global::scrAdapter ? Global::scrAdapter->fitPointY(kWidth / 2, 0, engine::Vec2{0, 1}).y : 0;
    // Must exist before showLine, which writes into text_.
    text_ = talkbox::add(*this, kWidth / 2, baseY_, "").text;

    showLine(static_cast<size_t>(first));
    next_ = static_cast<size_t>(first) + 1;
}

void DialoguedGuideLayer::showLine(size_t number) {
    // Both are still null on the first call.
    if (portrait_) portrait_->removeFromParent();
    if (plate_) plate_->removeFromParent();
    const Line& line = lines_[number - 1];
    const std::string n = std::to_string(line.portrait);
    auto portrait = engine::Sprite::create(APP_DATA.COMBAT_PATH + "guide/g" + n + ".png");
    portrait->setName("portrait");
    portrait->setAnchorPoint({0.5f, 0});
    portrait->setPosition(kPortraitX, baseY_ + talkbox::kSize.height - 20);
    addChild(portrait, 1);
    portrait_ = portrait;
    auto plate = engine::Sprite::createWithSpriteFrameName("gn" + n + ".png");
    plate->setName("name_plate");
    plate->setAnchorPoint({0, 0.5f});
    plate->setPosition(kPortraitX + 110, baseY_ + talkbox::kSize.height + 10);
    addChild(plate, 4);
    plate_ = plate;
    // Our own table's text, shown as it stands.
    text_->setString(line.text);
}

void DialoguedGuideLayer::dialogNext() {
    if (ended_) return;
    const long long id = jsonInt(step_, "id");
    if (next_ > lines_.size()) {
        ended_ = true;
        guideparts::saveProgress(id, true);
        // Removal may drop the last other owner, so this reference keeps the object alive until
        // the method returns.
        auto keep = self();
        removeFromParent();
        if (Global::guide) Global::guide->guideFinish();
        return;
    }
    // The number saved is that of the line about to appear, so a restart resumes on it.
    guideparts::saveProgress(id, false, static_cast<long long>(next_));
    showLine(next_);
    ++next_;
}

void DialoguedGuideLayer::onEnter() {
    GuideStepLayer::onEnter();
    listener_ = talkbox::listenForReleases(
        self(), [](engine::Node& me) { static_cast<DialoguedGuideLayer&>(me).dialogNext(); }, guideparts::kTouchPriority);
}

void DialoguedGuideLayer::onExit() {
    if (listener_) engine::Director::instance().eventDispatcher().removeListener(listener_);
    listener_.reset();
    GuideStepLayer::onExit();
}
