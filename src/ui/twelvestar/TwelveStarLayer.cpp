/*
 * Runs the star trade from one record: init draws every part from it, and later replies write
 * their fields into it before the matching update method redraws. A touch listener, alive between
 * onEnter and onExit, picks the trader whose place is sent with the next trade. Buying changes
 * only the times, refreshing replaces the traders, and a trade can change board, traders and times
 * together before its hints appear.
 */
#include "ui/twelvestar/TwelveStarLayer.h"

#include <cstdio>

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/DailyTask.h"
#include "commonData/StringTable.h"
#include "dialog/HintDialog.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/ui/Widget.h"
#include "guide/GuideTables.h"
#include "tool/CommonTool.h"

namespace {

using kit::kHintZ;
constexpr int kTradeTask = 4;
constexpr engine::Color3B kBusy{255, 0, 0};
constexpr engine::Color3B kFree{255, 255, 255};

// Nine fixed names plus a frame and a check for each trader, 9 + 4 * 2 = 17 in all. Raising
// kTraders therefore asks the layout for more widgets.
std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close", "bg", "last_times", "buy_btn", "refresh_btn", "astar_btn",
                                  "line1", "line2", "line3"};
    for (int i = 1; i <= TwelveStarLayer::kTraders; ++i) {
        w.push_back("frame_" + std::to_string(i));
        w.push_back("check_" + std::to_string(i));
    }
    return w;
}

// Row and column count from 1, so the third cell of row 2 is star_2_3. The longest kind used,
// frame, with two 20-digit numbers takes 5 + 1 + 20 + 1 + 20 + 1 = 48 bytes, just what the buffer
// holds.
std::string cellName(const char* kind, size_t r, size_t c) {
    char name[48];
    std::snprintf(name, sizeof name, "%s_%zu_%zu", kind, r, c);
    return name;
}

std::string traderPicture(const json& t) { return "trader" + jsonStr(t, "id") + ".png"; }

using kit::addToScene;

// A missing or malformed list becomes the shared null value, so the loops over it do nothing. The
// result is a reference into the record and must not be kept once that part is replaced.
const json& asList(const json& v) { return v.is_array() ? v : jsonNull(); }

}  // namespace

const std::vector<std::string> TwelveStarLayer::kWidgets = widgetList();

void TwelveStarLayer::init() {
    // The record is fetched before the screen opens because all the drawing below reads it, as
    // does the touch handler.
    data_ = kit::cachedRecord(kFiles.cacheKey);
    if (!openPop({kFiles.layout, &kWidgets, "pop/12zhanxing", WinID::Astrology_12})) return;
    onClick("close", [](TwelveStarLayer& me) { me.closePop(); });
    onClick("buy_btn", [](TwelveStarLayer& me) { me.buy(); }, kit::Sound | kit::Latch);
    onClick("refresh_btn", [](TwelveStarLayer& me) { me.refresh(); }, kit::Sound | kit::Latch);
    onClick("astar_btn", [](TwelveStarLayer& me) { me.go(); }, kit::Sound | kit::Latch);
    kit::setText(widget("last_times"), jsonStr(*data_, "times"));
    selected_ = 1;
    update_select();
    update_list();
    update_reward();
    update_left_star();
}

void TwelveStarLayer::onEnter() {
    kit::PopScreen<TwelveStarLayer>::onEnter();
    std::weak_ptr<TwelveStarLayer> w = weak();
    // Every touch is accepted at its start, wherever it lands; the frame under it is looked for
    // only when it ends. The weak pointer makes a touch that ends after the screen is gone do
    // nothing.
    picker_ = kit::listenAhead(kit::TouchHandlers{[](engine::Touch&) { return true; }, {}, [w](engine::Touch& t) {
                                                      if (auto me = w.lock()) me->touchEnded(t.getLocation());
                                                  }});
}

void TwelveStarLayer::onExit() {
    kit::stopListening(picker_);
    kit::PopScreen<TwelveStarLayer>::onExit();
}

void TwelveStarLayer::touchEnded(engine::Vec2 at) {
    if (closing()) return;
    const size_t traders = asList(jsonGet(*data_, "trader")).size();
    // Both limits matter: a frame without a trader in the record cannot be picked, and a record
    // with more than four traders does not ask for frames that do not exist.
    for (size_t i = 1; i <= traders && i <= kTraders; ++i) {
        engine::Node* frame = widget("frame_" + std::to_string(i));
        if (!frame || !frame->getParent()) continue;
        // The touch is moved into the space of the frame's parent, where the frame's own position
        // is measured.
        const engine::Vec2 p = frame->getParent()->convertToNodeSpace(at);
        if (CommonTool::containPointBuyNode(p.x, p.y, *frame)) {
            selected_ = static_cast<int>(i);
            update_select();
        }
    }
}

void TwelveStarLayer::update_select() {
    // Exactly one check is visible while selected_ lies within 1 to 4, since each pass also hides
    // the others.
    for (int i = 1; i <= kTraders; ++i) kit::show(widget("check_" + std::to_string(i)), i == selected_);
}

engine::Node* TwelveStarLayer::boardNode(const std::string& name) const {
    if (engine::Node* bg = widget("bg"))
        if (engine::Node* n = engine::ui::findWidget(bg, name)) return n;
    return widget(name);
}

void TwelveStarLayer::update_list() {
    const json& board = asList(jsonGet(*data_, "list"));
    for (size_t r = 1; r <= board.size(); ++r) {
        const json& row = asList(board[r - 1]);
        for (size_t c = 1; c <= row.size(); ++c) {
            const json& cell = row[c - 1];
            engine::Node* star = boardNode(cellName("star", r, c));
            engine::Node* frame = boardNode(cellName("frame", r, c));
            engine::Node* plate = boardNode(cellName("name", r, c));
            engine::Node* red = boardNode(cellName("red", r, c));
            // If one of the four nodes is missing, the whole cell is logged and left as it was,
            // and the remaining cells are still drawn.
            if (!star || !frame || !plate || !red) {
                engine::log("screen TwelveStarLayer: layout " + std::string(kFiles.layout) + " has no cell " +
                            std::to_string(r) + "," + std::to_string(c));
                continue;
            }
            for (engine::Node* n : {star, frame, plate}) n->setVisible(true);
            kit::setFrame(frame, traderPicture(cell));
            kit::setText(engine::ui::findWidget(plate, "text"), jsonStr(cell, "name"));
            red->setVisible(jsonNum(cell, "finish") != 0);
        }
    }
    // A line depends on how many cells its row has, not on which are finished: 3 in row 1 show
    // line1, 7 in row 3 show line2 and 5 in row 2 show line3. A row that is absent counts as 0
    // cells.
    auto cells = [&board](size_t r) { return r <= board.size() ? asList(board[r - 1]).size() : size_t{0}; };
    if (cells(1) >= 3) kit::show(boardNode("line1"), true);
    if (cells(3) >= 7) kit::show(boardNode("line2"), true);
    if (cells(2) >= 5) kit::show(boardNode("line3"), true);
}

void TwelveStarLayer::update_reward() {
    const json& rewards = asList(jsonGet(*data_, "reward"));
    for (size_t i = 1; i <= rewards.size(); ++i) kit::setText(boardNode("reward" + std::to_string(i)), jsonToStr(rewards[i - 1]));
}

void TwelveStarLayer::update_left_star() {
    const json& traders = asList(jsonGet(*data_, "trader"));
    for (size_t i = 1; i <= traders.size() && i <= kTraders; ++i) {
        const json& t = traders[i - 1];
        engine::Node* frame = widget("frame_" + std::to_string(i));
        kit::setFrame(frame, traderPicture(t));
        // Either flag marks the trader as busy, and the name turns red; with both at 0 it is
        // white.
        const bool busy = jsonNum(t, "go") != 0 || jsonNum(t, "start") != 0;
        if (frame) kit::setText(engine::ui::findWidget(frame, "name"), jsonStr(t, "name"), busy ? kBusy : kFree);
    }
}

void TwelveStarLayer::buy() {
    static constexpr kit::Refusal kRefusals[] = {{2, {"lv_not_enough"}},
                                                 {3, {"on_gold_buy_times"}},
                                                 {-1, {"get_activity_info_fail"}},
                                                 {-2, {"buy_fail"}},
                                                 {-3, {"deduct_gold_fail"}}};
    request({.key = "twelve_star_buy", .refusals = kRefusals}, [](TwelveStarLayer& me, const json& reply) {
        // A reply without times leaves both the record and the label as they were.
        if (jsonHas(reply, "times")) {
            (*me.data_)["times"] = jsonGet(reply, "times");
            kit::setText(me.widget("last_times"), jsonStr(reply, "times"));
        }
        kit::fireTotals(reply, {.gold = "gold"});
    });
}

void TwelveStarLayer::refresh() {
    static constexpr kit::Refusal kRefusals[] = {{2, {"lv_not_enough"}},
                                                 {3, {"no_gold_for_refresh"}},
                                                 {-1, {"deduct_gold_fail"}},
                                                 {-2, {"get_trade_list_fail"}}};
    request({.key = "twelve_star_refresh", .refusals = kRefusals}, [](TwelveStarLayer& me, const json& reply) {
        // The selection stays on the same place, so after a refresh it stands for whichever new
        // trader fills that place.
        if (jsonGet(reply, "trader").is_array()) (*me.data_)["trader"] = jsonGet(reply, "trader");
        me.update_left_star();
        kit::fireTotals(reply, {.gold = "gold"});
    });
}

void TwelveStarLayer::go() {
    static constexpr kit::Refusal kRefusals[] = {
        {2, {"lv_not_enough"}},         {3, {"times_not_enough"}},       {-1, {"trader_not_exist"}},
        {-2, {"get_activity_info_fail"}}, {-3, {"get_treade_list_fail"}}, {-4, {"update_history_fail"}},
        {-5, {"plus_silver_fail"}},     {-6, {"get_trade_list_fail"}}};
    const json& traders = asList(jsonGet(*data_, "trader"));
    // The selection counts from 1 and the array from 0: selection 3 reads traders[2]. With only
    // two traders the null value is used instead, so the index cannot run past the end.
    const json& trader = static_cast<size_t>(selected_) <= traders.size() ? traders[selected_ - 1] : jsonNull();
    request({.key = "twelve_star_go", .fields = {{"id", jsonGet(trader, "id")}}, .refusals = kRefusals},
            [](TwelveStarLayer& me, const json& reply) { me.gone(reply); });
}

void TwelveStarLayer::gone(const json& reply) {
    // The daily task is counted when the reply arrives, not when the trade is sent.
    dailyTask::count(kTradeTask);
    // Each part is stored before its update method runs, because those methods read the record and
    // not the reply. Parts the reply lacks keep their old values.
    if (jsonGet(reply, "list").is_array()) (*data_)["list"] = jsonGet(reply, "list");
    update_list();
    if (jsonGet(reply, "trader").is_array()) (*data_)["trader"] = jsonGet(reply, "trader");
    update_left_star();
    if (jsonHas(reply, "times")) {
        (*data_)["times"] = jsonGet(reply, "times");
        kit::setText(widget("last_times"), jsonStr(reply, "times"));
    }
    kit::fireTotals(reply, {.silver = "silver"});
    const std::string got = StringTable::fill(STRING.text("twelve_star_get"), {jsonStr(reply, "reward_silver")});
    const long long complete = jsonInt(reply, "complete");
    auto silver = HintDialog::create(got);
    // Only 1 and 2 bring the bonus hints; with any other value, or none, the silver hint is shown
    // alone at its usual height.
    if (complete != 1 && complete != 2) {
        addToScene(silver, kHintZ);
        return;
    }
    // Moved down 192 before it is added, so that the bonus hint, left at its usual height, does
    // not cover it.
    silver->setPositionY(silver->getPositionY() - kLowered);
    addToScene(silver, kHintZ);
    addToScene(HintDialog::create(StringTable::fill(STRING.text("twelve_star_addition"), {jsonStr(reply, "addition")})), kHintZ);
    addToScene(HintDialog::createWithTreasureMap("dailytradepop_complete"), kHintZ);
}
