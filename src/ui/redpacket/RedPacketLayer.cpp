/*
 * Copies the cached packet list into packets_, builds a page for each entry, and counts the
 * seconds down once a second to choose the time line. A vertical swipe goes from touchBegan
 * through touchEnded to open, which posts the packet's id and leaves the reply to answer: a gold
 * update, a hint, closing the screen or showing the packet closed again. Packet numbers count from
 * 1 while packets_ and the page view count from 0, hence the conversions by 1. asking_ holds back
 * a second request, and the callbacks keep weak pointers because the screen may be gone when they
 * run.
 */
#include "ui/redpacket/RedPacketLayer.h"

#include <cmath>

#include "base/Global.h"
#include "base/Refusal.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/StringTable.h"
#include "dialog/PopupParts.h"
#include "engine/action/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/PageView.h"
#include "manager/ScreenAdapterManager.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"
#include "tool/Totals.h"

using kit::setFrame;
using kit::setText;
using kit::show;

namespace redPacketRules {

Line lineFor(long long time) {
    if (time > 0) return Line::Countdown;
    return time >= -20 ? Line::Robbable : Line::Gone;
}

bool inBand(float x) { return x > kBandLeft && x < kBandRight; }

// Only the two end points are checked, not the path between them, and either vertical direction
// counts. With kSwipe at 60, a touch from y 300 to 240 is not enough and one to 239 opens.
bool opens(engine::Vec2 start, engine::Vec2 end) {
    return inBand(start.x) && inBand(end.x) && std::fabs(end.y - start.y) > kSwipe;
}

}  // namespace redPacketRules

namespace {

const std::vector<std::string> kWidgetList = {"bg",       "page_view", "close_btn", "left_arrow", "right_arrow",
                                              "giver_lbl", "gave_lbl", "gold_lbl",  "unit_lbl",   "time_lbl"};
using kit::kHintZ;
constexpr float kCloseAgain = 0.3f;

// Any other status shows nothing.
constexpr kit::Refusal kOpenRefusals[] = {{-1, {"redpacket_null"}}, {-3, {"redpacket_null"}}, {-2, {"no_start"}},
                                          {-4, {"all_redpacket"}},  {-5, {"parameter_error"}}};

std::string hintOf(long long status) { return kit::refusalOf(status, kOpenRefusals, {""}).key; }

}  // namespace

const std::vector<std::string> RedPacketLayer::kWidgets = kWidgetList;

long long RedPacketLayer::timeOf(size_t packet) const {
    return jsonInt(jsonGet(packets_, packet - 1), "time");
}

void RedPacketLayer::init() {
    kit::openWithSheet(*this, kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    // Works on copies, so tick leaves the cached record unchanged. Entries that are not objects
    // are dropped before the pages are built, which keeps page index and packets_ index equal, and
    // each time is stored as an integer for tick to lower.
    for (const json& p : jsonList(jsonGet(*kit::cachedRecord(kFiles.cacheKey), "list"))) {
        if (!p.is_object()) continue;
        json packet = p;
        packet["time"] = jsonInt(p, "time");
        packets_.push_back(std::move(packet));
    }
    if (engine::Node* closeBtn = widget("close_btn"); closeBtn && Global::scrAdapter)
        closeBtn->setPosition(Global::scrAdapter->fitPoint(1065, 715));
    show(widget("bg"), false);

    if (auto* view = widget<engine::ui::PageView>("page_view")) {
        const auto pages = kit::buildRows<json>(typeName(), kPage, packets_, [](engine::ui::Widget& page, const json&, size_t) {
            if (engine::Node* finger = engine::ui::findWidget(&page, "finger")) {
                using namespace engine;
                // One round takes 1.4 seconds. Place puts the finger back at its start each time;
                // without it the 25 units of MoveBy would add up and the finger would drift down
                // the page.
                finger->runAction(RepeatForever::create(Sequence::create(
                    {FadeIn::create(0.2f), Place::create({245, 180}), MoveBy::create(1.0f, {0, -25}), FadeOut::create(0.2f)})));
            }
        });
        for (const auto& page : pages) view->addPage(page);
        view->addEventListener([w = weak()](engine::ui::PageView* sender, engine::ui::PageView::EventType) {
            auto me = w.lock();
            if (!me) return;
            me->selected_ = size_t(sender->getCurPageIndex()) + 1;
            me->drawGiver();
        });
    }
    const bool several = packets_.size() > 1;
    for (const char* arrow : {"left_arrow", "right_arrow"}) {
        show(widget(arrow), several);
        if (auto* b = widget<engine::ui::Widget>(arrow)) b->setEnabled(several);
    }
    onClick("left_arrow", [](RedPacketLayer& me) {
        if (auto* view = me.widget<engine::ui::PageView>("page_view"); view && view->getCurPageIndex() > 0)
            view->scrollToPage(view->getCurPageIndex() - 1);
    });
    onClick("right_arrow", [](RedPacketLayer& me) {
        // With 3 packets, index 1 scrolls on to 2 and index 2 stays put. Adding 1 to the index,
        // rather than taking 1 from the size, avoids unsigned wrap-around on an empty list.
        if (auto* view = me.widget<engine::ui::PageView>("page_view"); view && size_t(view->getCurPageIndex()) + 1 < me.packets_.size())
            view->scrollToPage(view->getCurPageIndex() + 1);
    });
    onClick("close_btn", [](RedPacketLayer& me) { me.close(); });

    selected_ = 1;
    drawGiver();
    drawTime();
    schedule([w = weak()](float) {
        if (auto me = w.lock()) me->tick();
    }, 1.0f, "tick");
    CommonTool::FadeIn(root);
}

void RedPacketLayer::drawGiver() {
    const json& p = jsonGet(packets_, selected_ - 1);
    setText(widget("giver_lbl"), jsonStr(p, "nickname"));
    setText(widget("gold_lbl"), jsonStr(p, "gold"));
    // The amount follows the first fixed text, and the second fixed text the amount.
    engine::Node* gave = widget("gave_lbl");
    engine::Node* gold = widget("gold_lbl");
    engine::Node* unit = widget("unit_lbl");
    // The texts must be set before this, since the widths depend on them, and gold_lbl must move
    // before unit_lbl, which is placed from it. If gave_lbl is at x 100 and 80 wide, gold_lbl goes
    // to 180; if that is 30 wide, unit_lbl goes to 210.
    if (gave && gold) gold->setPosition({gave->getPositionX() + gave->getContentSize().width, gave->getPositionY()});
    if (gold && unit) unit->setPosition({gold->getPositionX() + gold->getContentSize().width, gold->getPositionY()});
    const bool any = !packets_.empty();
    for (engine::Node* n : {widget("giver_lbl"), gave, gold, unit}) show(n, any);
}

void RedPacketLayer::drawTime() {
    if (packets_.empty()) {
        setText(widget("time_lbl"), "");
        return;
    }
    const long long time = timeOf(selected_);
    switch (redPacketRules::lineFor(time)) {
        case redPacketRules::Line::Countdown: setText(widget("time_lbl"), CommonTool::secondTotime(time).first); break;
        case redPacketRules::Line::Robbable: setText(widget("time_lbl"), STRING.text("rob_redpacket")); break;
        case redPacketRules::Line::Gone: setText(widget("time_lbl"), STRING.text("redpacket_null")); break;
    }
}

void RedPacketLayer::tick() {
    // Counts down the packets on hidden pages too, so a page turned to later has the right time.
    // The count runs on below zero, where lineFor needs it to tell Robbable from Gone.
    for (json& p : packets_) p["time"] = jsonInt(p, "time") - 1;
    drawTime();
}

bool RedPacketLayer::touchBegan(engine::Touch& touch) {
    const engine::Vec2 p = touch.getLocation();
    // A touch that starts outside the band is still accepted but leaves start_ empty, so
    // touchEnded drops it instead of using an earlier touch's start.
    start_.reset();
    if (redPacketRules::inBand(p.x)) start_ = p;
    return true;
}

void RedPacketLayer::touchEnded(engine::Touch& touch) {
    const std::optional<engine::Vec2> start = std::exchange(start_, std::nullopt);
    if (!start || closing() || !redPacketRules::opens(*start, touch.getLocation())) return;
    open(selected_);
}

void RedPacketLayer::showClosed(size_t packet, bool closed) {
    auto* view = widget<engine::ui::PageView>("page_view");
    auto page = view ? view->getPage(packet - 1) : nullptr;
    if (!page) return;
    setFrame(engine::ui::findWidget(page.get(), "packet"), closed ? "hongbao1.png" : "hongbao2.png");
    show(engine::ui::findWidget(page.get(), "finger"), closed);
}

void RedPacketLayer::open(size_t packet) {
    // An empty list has no packet to open; and one request at a time, under its spinner.
    if (packet > packets_.size() || asking_) return;
    showClosed(packet, false);
    asking_ = true;
    std::weak_ptr<RedPacketLayer> w = weak();
    // Status -1 and -3 close the screen; -2 shows the packet closed again a moment later.
    kit::post({.key = "redpacket_action", .fields = {{"rid", jsonGet(jsonGet(packets_, packet - 1), "id")}}},
              [w, packet](const json& reply) {
                  if (auto me = w.lock()) {
                      // Cleared even while the screen is closing; only the answer itself is
                      // skipped then.
                      me->asking_ = false;
                      if (!me->closing()) me->answer(packet, reply);
                  }
              },
              [w] {
                  if (auto me = w.lock()) me->asking_ = false;
              });
}

void RedPacketLayer::answer(size_t packet, const json& reply) {
    if (kit::statusOk(reply)) {
        totals::fire("updataGold", reply, "all_gold");
        kit::showHint(StringTable::fill(STRING.text("get_redpacket"), {numText(jsonNum(reply, "gold"))}), kHintZ);
        return;
    }
    const double number = jsonNum(reply, "status", 0);
    // A missing or fractional status becomes 0, which has no entry in kOpenRefusals. Plain
    // truncation would turn -1.5 into -1 and close the screen.
    const long long status = number == std::floor(number) ? static_cast<long long>(number) : 0;
    const std::string hint = hintOf(status);
    if (hint.empty()) return;
    kit::showHint(STRING.text(hint), kHintZ);
    if (status == -1 || status == -3) {
        // Holds the screen alive past removeFromParent, which may drop the last other owner while
        // this method is still running.
        std::shared_ptr<RedPacketLayer> keep = shared();
        beginClose();
        removeFromParent();
        if (Global::uiMgr) Global::uiMgr->openui("hero_info");
    } else if (status == -2) {
        // Uses the packet number of the request, not selected_, because the player may turn the
        // page within the 0.3 seconds.
        scheduleOnce([w = weak(), packet](float) {
            if (auto me = w.lock()) me->showClosed(packet, true);
        }, kCloseAgain, "close_again");
    }
}

void RedPacketLayer::close() {
    if (!beginClose()) return;
    std::weak_ptr<RedPacketLayer> w = weak();
    CommonTool::FadeOut(this, [w] {
        if (auto me = w.lock()) me->removeFromParent();
    });
}

void RedPacketLayer::onEnter() {
    kit::Screen<RedPacketLayer>::onEnter();
    listener_ = kit::listenAhead(weak(), &RedPacketLayer::touchBegan, &RedPacketLayer::touchMoved,
                                 &RedPacketLayer::touchEnded);
}

void RedPacketLayer::onExit() {
    unschedule("tick");
    kit::stopListening(listener_);
    kit::unloadSheet(kFiles.sheet, kFiles.texture);
    kit::Screen<RedPacketLayer>::onExit();
}
