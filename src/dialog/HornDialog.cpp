/*
 * Plays queued horn messages as a ticker that closes itself once the queue is empty. The oldest
 * record leaves the shared HORN_MEGS queue when the dialog is built and starts when it comes on
 * stage. Each line slides across the window while a delay of the same length waits to call next,
 * which takes the following record or ends the show. The queue is read afresh at every turn, so
 * records added while a line runs still get theirs.
 */
#include "dialog/HornDialog.h"

#include <algorithm>

#include "commonData/DataFile.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/ui/Text.h"
#include "tool/ChatLine.h"

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr size_t kDefaultPieceChars = 48;

// Characters a piece of a line holds: small enough that a piece at the ticker's size stays far
// inside the largest texture any renderer takes.
size_t pieceChars() {
    // Read once, on first use, and kept for the rest of the run. The check asks for at least 1
    // because a limit of 0 would make pieces() emit one empty piece and then never cut again.
    static const size_t chars = [] {
        json data = loadDataJson("data/horn_ticker.json", [](const json& d) { return jsonNum(d, "pieceChars") >= 1; });
        return data.is_discarded() ? kDefaultPieceChars : static_cast<size_t>(jsonNum(data, "pieceChars"));
    }();
    return chars;
}

// Cuts `text` into runs of at most `chars` whole UTF-8 characters.
std::vector<std::string> pieces(const std::string& text, size_t chars) {
    std::vector<std::string> out;
    size_t start = 0, count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted. Cutting only in
        // front of a lead byte keeps each character whole: with a limit of 2, "abcde" becomes
        // "ab", "cd", "e".
        const bool lead = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (lead && count == chars) {
            out.push_back(text.substr(start, i - start));
            start = i;
            count = 0;
        }
        if (lead) ++count;
    }
    // The tail, shorter than or equal to the limit. Empty text gives no piece at all.
    if (start < text.size()) out.push_back(text.substr(start));
    return out;
}

// Starts a separate fade on the node and on each descendant, so children fade even under a parent
// that does not pass its opacity down.
void fadeAll(engine::Node& node, float seconds) {
    node.runAction(engine::FadeOut::create(seconds));
    for (const auto& child : node.getChildren()) fadeAll(*child, seconds);
}

}  // namespace

std::shared_ptr<engine::Node> HornDialog::initHornMeg(const json& record) {
    const chat::HornSplit split = chat::hornSplit(jsonStr(record, "message"));
    auto line = engine::Node::create();
    line->setName("horn_line");
    // Anchored at the left end, so the x that runLine sets is where the text begins.
    line->setAnchorPoint({0, 0.5f});
    float x = 0, height = 0;
    // Counts on across both colours, so piece names stay unique within the line.
    int k = 0;
    for (const auto& [text, colour] : {std::pair{split.prefix, kWhite}, std::pair{split.coloured, split.color}}) {
        for (const std::string& piece : pieces(text, pieceChars())) {
            auto label = engine::ui::Text::create(piece, STRING.TYPE(), kFont);
            label->setName("piece_" + std::to_string(++k));
            label->setAnchorPoint({0, 0});
            label->setPosition({x, 0});
            label->setTextColor(engine::Color4B(colour, 255));
            // x is the left edge of the next piece: after widths of 100 and 80 it is 180, which
            // also ends up as the line's width.
            x += label->getContentSize().width;
            height = std::max(height, label->getContentSize().height);
            line->addChild(label);
        }
    }
    line->setContentSize({x, height});
    return line;
}

float HornDialog::lineWidth(const engine::Node& line) { return line.getContentSize().width; }

void HornDialog::init() {
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (root) root->setCascadeOpacityEnabled(true);
    auto& queue = gameData.HORN_MEGS.megs;
    if (!queue.empty()) {
        // Held in first_ until onEnter, since actions need the stage. With an empty queue first_
        // stays null.
        first_ = std::move(queue.front());
        queue.pop_front();
    }
}

void HornDialog::onEnter() {
    kit::Screen<HornDialog>::onEnter();
    gameData.HORN_MEGS.bHorn = true;
    // Actions run only on stage: the first line starts here, once.
    if (started_) return;
    started_ = true;
    // Nothing was queued at init; next() looks again and closes the ticker if that is still so.
    if (first_.is_null()) {
        next();
        return;
    }
    json record = std::move(first_);
    first_ = nullptr;
    runLine(record);
}

void HornDialog::onExit() {
    gameData.HORN_MEGS.bHorn = false;
    kit::Screen<HornDialog>::onExit();
}

void HornDialog::runLine(const json& record) {
    engine::Node* window = widget("horn_window");
    if (!window) return;
    if (auto old = window->getChildByName("horn_line")) old->removeFromParent();
    const chat::HornSplit split = chat::hornSplit(jsonStr(record, "message"));
    current_ = split.prefix + split.coloured;
    auto line = initHornMeg(record);
    line->setPosition({kWindowWidth, kWindowHeight / 2});
    window->addChild(line);
    // Enters at the window's right end and runs until its own end has left at the left.
    const float d = kWindowWidth + lineWidth(*line);
    runSeconds_ = d / kSpeed;
    line->runAction(engine::MoveBy::create(runSeconds_, {-d, 0}));
    // The turn is the ticker's own action: the line is removed when it comes.
    std::weak_ptr<engine::Node> w = self();
    // The callback holds a weak pointer because the ticker owns this action; a shared one would
    // make the ticker keep itself alive.
    runAction(engine::Sequence::create({engine::DelayTime::create(runSeconds_), engine::CallFunc::create([w] {
                                            if (auto me = std::static_pointer_cast<HornDialog>(w.lock())) me->next();
                                        })}));
}

void HornDialog::next() {
    auto& queue = gameData.HORN_MEGS.megs;
    if (queue.empty()) {
        leave();
        return;
    }
    json record = std::move(queue.front());
    queue.pop_front();
    runLine(record);
}

void HornDialog::leave() {
    // Lets the closing steps run once only.
    if (!beginClose()) return;
    current_.clear();
    if (engine::Node* window = widget("horn_window"))
        if (auto old = window->getChildByName("horn_line")) old->removeFromParent();
    if (engine::Node* bar = widget("horn_bg")) {
        bar->runAction(engine::MoveBy::create(kRiseSeconds, {0, kRise}));
        fadeAll(*bar, kRiseSeconds);
    }
    std::weak_ptr<engine::Node> w = self();
    // Waits exactly as long as the rise and fade, so the bar is gone from sight before the node is
    // removed.
    runAction(engine::Sequence::create({engine::DelayTime::create(kRiseSeconds), engine::CallFunc::create([w] {
                                            if (auto me = w.lock()) me->removeFromParent();
                                        })}));
}
