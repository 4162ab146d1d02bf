#include "dialog/HornDialog.h"

#include "commonData/DataFile.h"
#include "commonData/GameData.h"
#include "dialog/DialogServices.h"
#include "engine/action/Actions.h"
#include "tool/CommonTool.h"

namespace {

constexpr float kBannerWidth = 760;
constexpr float kBannerY = 660;
constexpr float kDefaultLineSeconds = 8;

}  // namespace

float HornDialog::lineSeconds() {
    static const float seconds = [] {
        json data = loadDataJson("data/horn_ticker.json", [](const json& d) { return jsonNum(d, "lineSeconds") > 0; });
        return data.is_discarded() ? kDefaultLineSeconds : static_cast<float>(jsonNum(data, "lineSeconds"));
    }();
    return seconds;
}

std::string HornDialog::lineText(const json& line) {
    std::string text;
    for (const ChatSegment& s : CommonTool::stringToTable(jsonStr(line, "message"))) text += s.str;
    const std::string who = jsonStr(line, "nickname");
    return who.empty() ? text : who + ": " + text;
}

std::shared_ptr<HornDialog> HornDialog::create() {
    auto dialog = std::make_shared<HornDialog>();
    dialog->init();
    return dialog;
}

void HornDialog::init() {
    setName("HornDialog");
    const engine::Vec2 centre = dialogkit::screenCentre();
    auto banner = engine::LayerColor::create(engine::Color4B(0, 0, 0, 150), kBannerWidth, 44);
    banner->setName("horn_bg");
    banner->setPosition(centre.x - kBannerWidth / 2, kBannerY - 22);
    addChild(banner);
    label_ = dialogkit::label("", 24);
    label_->setName("horn_line");
    label_->setColor(engine::Color3B(255, 220, 90));
    label_->setPosition(centre.x, kBannerY);
    addChild(label_, 1);
    auto& queue = gameData.HORN_MEGS.megs;
    if (!queue.empty()) {
        first_ = std::move(queue.front());
        queue.pop_front();
        current_ = lineText(first_);
        label_->setString(current_);
    }
}

void HornDialog::onEnter() {
    gameData.HORN_MEGS.bHorn = true;
    if (!first_.is_null()) {
        json line = std::move(first_);
        first_ = nullptr;
        runLine(line);
    } else if (getNumberOfRunningActions() == 0) {
        next();
    }
}

void HornDialog::onExit() { gameData.HORN_MEGS.bHorn = false; }

void HornDialog::runLine(const json& line) {
    current_ = lineText(line);
    label_->setString(current_);
    // Each line stands in the banner for its time, then the next takes its place.
    label_->setOpacity(0);
    label_->runAction(engine::FadeIn::create(0.3f));
    stopAllActions();
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(lineSeconds()), engine::CallFunc::create([this] { next(); })}));
}

void HornDialog::next() {
    auto& queue = gameData.HORN_MEGS.megs;
    if (queue.empty()) {
        removeFromParent();
        return;
    }
    json line = std::move(queue.front());
    queue.pop_front();
    runLine(line);
}
