/*
 * Keeps a stream of scrolling labels going with timers that re-arm themselves: one chain for each
 * lane's canned lines and one for the player's own comment. init() seeds the generator first,
 * because delays, lines, colours and speeds all come from draw(). Both kinds of label go through
 * send(), which sets them moving and lets them remove themselves at the end. A new comment arrives
 * as an event, and only between onEnter() and onExit().
 */
#include "menu/CaptionLayer.h"

#include <algorithm>
#include <ctime>

#include "base/Global.h"
#include "commonData/CaptionInfo.h"
#include "commonData/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "manager/BaseManager.h"

namespace {

constexpr float kDesignWidth = 1136;

// One holder for the whole program. init() reads it once, so a change touches later streams and
// not running ones, and streams made under the same seed begin with the same draws.
std::optional<uint32_t>& nextSeed() {
    static std::optional<uint32_t> seed;
    return seed;
}

std::string laneKey(int lane) { return "caption_lane_" + std::to_string(lane); }
constexpr const char* kOwnKey = "caption_own_repeat";

}  // namespace

std::shared_ptr<CaptionLayer> CaptionLayer::create(long long stageId) {
    auto layer = std::make_shared<CaptionLayer>();
    layer->init(stageId);
    return layer;
}

void CaptionLayer::setSeed(std::optional<uint32_t> seed) { nextSeed() = seed; }

std::string CaptionLayer::storeKey(long long stageId) { return "caption_gk_" + std::to_string(stageId); }

// Both ends are included, so callers that pick an index pass size - 1 and must rule out an empty
// list first.
int CaptionLayer::draw(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

void CaptionLayer::init(long long stageId) {
    setName("CaptionLayer");
    stageId_ = stageId;
    rng_.seed(nextSeed() ? *nextSeed() : static_cast<uint32_t>(std::time(nullptr)));
    // Each lane sends a line at once and then starts its own timer chain.
    for (int lane = 1; lane <= kLanes; ++lane) {
        getMegLabel(lane);
        nextOnLane(lane);
    }
    if (Global::store) inputMeg_ = Global::store->getString(storeKey(stageId_), "");
    showUserInput();
}

void CaptionLayer::nextOnLane(int lane) {
    // Drawn in hundredths of a second: 650 gives a wait of 6.5 s, within 4 to 8 s.
    const float delay = static_cast<float>(draw(400, 800)) / 100.0f;
    std::weak_ptr<engine::Node> w = weak_from_this();
    scheduleOnce(
        [w, lane](float) {
            auto me = std::static_pointer_cast<CaptionLayer>(w.lock());
            if (!me) return;
            me->getMegLabel(lane);
            me->nextOnLane(lane);
        },
        delay, laneKey(lane));
}

// The anchor is the label's left edge, so the run is the screen width plus the label's own width.
// A label 264 wide travels 1136 + 264 = 1400 points; at a drawn speed of 140 points a second that
// takes 10 s, which is returned for timing the next pass.
float CaptionLayer::send(const std::shared_ptr<engine::Label>& label, int lane) {
    const CaptionInfoTable& t = CaptionInfo();
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(kDesignWidth, t.PLACE[static_cast<size_t>(std::clamp(lane, 1, kLanes) - 1)]);
    const float distance = kDesignWidth + label->getContentSize().width;
    const float duration = distance / static_cast<float>(draw(100, 150));
    label->runAction(engine::Sequence::create(
        {engine::MoveBy::create(duration, {-distance, 0}), engine::RemoveSelf::create()}));
    return duration;
}

// The stage's special lines, if it has some, are used on a draw of 70 to 100, or 31 times in 100.
// An empty list sends nothing, yet the lane's timer goes on.
void CaptionLayer::getMegLabel(int lane) {
    const CaptionInfoTable& t = CaptionInfo();
    const std::vector<CaptionLine>* special = t.special(stageId_);
    const std::vector<CaptionLine>& from = (special && draw(1, 100) >= 70) ? *special : t.COMMON;
    if (from.empty()) return;
    const CaptionLine& line = from[static_cast<size_t>(draw(0, static_cast<int>(from.size()) - 1))];
    const float size = line.size.value_or(t.COMMON_SIZE);
    engine::Color3B colour = t.COMMON_COLOR;
    // A line's own colour wins; only lines without one draw for a colour from OTHER_COLOR.
    if (line.color) {
        colour = *line.color;
    } else if (draw(1, 100) >= 70 && !t.OTHER_COLOR.empty()) {
        colour = t.OTHER_COLOR[static_cast<size_t>(draw(0, static_cast<int>(t.OTHER_COLOR.size()) - 1))];
    }
    auto label = engine::Label::createWithTTF(line.meg, STRING.text("TYPE"), size);
    label->setName("caption_line");
    label->setTextColor(engine::Color4B(colour));
    send(label, lane);
    // Larger lines pass over smaller ones.
    addChild(label, static_cast<int>(size));
}

void CaptionLayer::showUserInput() {
    // Drops the pass still waiting, so a new comment does not leave two chains running. A label
    // already on its way finishes its run with the old text.
    unschedule(kOwnKey);
    const CaptionInfoTable& t = CaptionInfo();
    auto label = engine::Label::createWithTTF(inputMeg_, STRING.text("TYPE"), t.COMMON_SIZE);
    label->setName("caption_own");
    label->setTextColor(engine::Color4B(t.INPUT_STR_COLOR));
    const float duration = send(label, draw(1, kLanes));
    addChild(label, 0);
    std::weak_ptr<engine::Node> w = weak_from_this();
    // Counted from the start of this pass: a run of 10 s brings the next label after 14 s.
    scheduleOnce(
        [w](float) {
            if (auto me = std::static_pointer_cast<CaptionLayer>(w.lock())) me->showUserInput();
        },
        duration + kOwnPause, kOwnKey);
}

void CaptionLayer::setNewInputMeg(const std::string& text) {
    inputMeg_ = text;
    if (Global::store) {
        Global::store->setString(storeKey(stageId_), inputMeg_);
        Global::store->flush();
    } else {
        engine::log("caption: no device store; the comment is kept for this stream only");
    }
    showUserInput();
}

void CaptionLayer::onEnter() {
    Layer::onEnter();
    if (Global::baseMgr)
        Global::baseMgr->registerFn(kEvent, std::static_pointer_cast<CaptionLayer>(self()),
                                    [](CaptionLayer& me, const json& text) { me.setNewInputMeg(jsonToStr(text)); });
}

void CaptionLayer::onExit() {
    if (Global::baseMgr) Global::baseMgr->unRegisterFn(kEvent, this);
    Layer::onExit();
}
