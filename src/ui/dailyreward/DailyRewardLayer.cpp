/*
 * Draws a scrolling table of reward rows from the cached reply and sends the sign-in from the one
 * kind of row whose button is enabled. init binds the layout and updata_list builds the table,
 * whose callbacks read data_ on each call, so changing the record and calling reloadData is enough
 * to redraw it. A successful sign-in replaces the record first; the totals, the drop hint and the
 * scroll then work from the new one. List offsets count downwards from the top, and offset and
 * setOffset translate them to and from the container's own position.
 */
#include "ui/dailyreward/DailyRewardLayer.h"

#include <algorithm>

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/StringTable.h"
#include "dialog/DropHintLayer.h"
#include "dialog/PopupParts.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "manager/BaseManager.h"
#include "tool/CommonTool.h"
#include "tool/Totals.h"

using kit::kHintZ;

using engine::ui::findWidget;
using kit::setFrame;
using kit::setText;
using kit::show;

namespace signIn {

// Codes count from 1 and the array from 0, so code 5 reads entry 4 and gives rune1.png.
std::string slotPicture(long long code) {
    static const char* const pictures[] = {"silver", "diamond", "practicepop_ft", "act", "rune1", "rune2", "rune3"};
    if (code < 1 || code > 7) return {};
    return std::string(pictures[code - 1]) + ".png";
}

// Seven rows are 945 high, so the list ends 945 - 405 = 540 below its top. Three rows or fewer fit
// the view and give 0.
float endOffset(size_t rows) { return std::max(0.0f, kRowHeight * static_cast<float>(rows) - kViewHeight); }

// With seven rows, day 3 opens at 2 * 135 = 270, while day 6 would be 675 and is held at the end,
// 540.
float openingOffset(double day, size_t rows) {
    if (day <= 1) return 0;
    if (day > 12) return endOffset(rows);
    return std::min(kRowHeight * static_cast<float>(static_cast<long long>(day) - 1), endOffset(rows));
}

// With seven rows, offset 270 has 270 left below and moves to 405; offset 450 has only 90 left,
// less than a row, and stays.
float afterSign(float offset, size_t rows) {
    return endOffset(rows) - offset >= kRowHeight ? offset + kRowHeight : offset;
}

}  // namespace signIn

namespace {

constexpr float kMoveTime = 0.2f;
constexpr int kSlots = 4;

const json& dayRow(const json& data, size_t index) {
    const auto rows = jsonList(data, "list");
    return index < rows.size() ? rows[index].get() : jsonNull();
}

// A row without a type reads as -1 and gets an empty label. The test for less than 1 comes first,
// so a negative type never reaches the unsigned comparison.
std::string signLabel(const json& row) {
    const long long type = jsonInt(row, "type", -1);
    if (type < 1 || static_cast<size_t>(type) > STRING.size("sign_in")) return {};
    return STRING.text("sign_in", static_cast<int>(type));
}

}  // namespace

void DailyRewardLayer::init() {
    kit::openWithSheet(*this, kFiles.sheet);
    data_ = kit::cachedRecord(kFiles.cacheKey);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    // Written once: a sign-in's reply carries no day of its own.
    setText(widget("day_lbl"), jsonStr(*data_, "day") + STRING.text("day_char"));
    onClick("btn_close", [](DailyRewardLayer& me) { me.close(); });
    updata_list();
    CommonTool::FadeIn(root);
}

void DailyRewardLayer::updata_list() {
    engine::Node* panel = widget("list_panel");
    if (!panel) return;
    // table_ is a plain pointer to a table the panel holds, so an earlier table is taken off
    // before the pointer is set again.
    if (table_) table_->removeFromParent();
    engine::ui::TableViewDataSource source;
    // The callbacks hold the screen weakly, so the table does not keep it alive; once the screen
    // is gone the list counts no rows.
    source.numberOfCellsInTableView = [w = weak()](engine::ui::TableView*) -> size_t {
        auto me = w.lock();
        return me ? jsonListSize(jsonGet(*me->data_, "list")) : 0;
    };
    source.tableCellSizeForIndex = [](engine::ui::TableView*, size_t) {
        return engine::Size{signIn::kRowWidth, signIn::kRowHeight};
    };
    source.tableCellAtIndex = [w = weak()](engine::ui::TableView* table, size_t index) {
        engine::ui::TableViewCellPtr cell = table->dequeueCell();
        if (!cell) cell = engine::ui::TableViewCell::create();
        if (auto me = w.lock()) me->fillRow(*cell, index);
        return cell;
    };
    auto table = engine::ui::TableView::create(std::move(source), {signIn::kRowWidth, signIn::kViewHeight});
    table->setName("day_list");
    table->setDirection(engine::ui::ScrollView::Direction::Vertical);
    table->setBounceEnabled(true);
    table_ = table.get();
    panel->addChild(table);
    table->reloadData();
    // Set after reloadData, because setOffset measures the container, whose height depends on the
    // rows loaded.
    setOffset(signIn::openingOffset(jsonNum(*data_, "day"), table->numberOfCells()));
}

void DailyRewardLayer::fillRow(engine::ui::TableViewCell& cell, size_t index) {
    // A dequeued cell still carries the row it showed before, which must go before the new one is
    // added.
    cell.removeAllChildren();
    auto row = kit::cellRow(typeName(), kRow, cell, index);
    if (!row) return;

    const json& r = dayRow(*data_, index);
    const bool today = jsonInt(r, "type") == 1;
    setFrame(findWidget(row.get(), "row_bg"), today ? "lingqudichen.png" : "jiangpinlan.png");
    setText(findWidget(row.get(), "day_num"), std::to_string(index + 1));
    for (int k = 1; k <= kSlots; ++k) {
        const std::string n = std::to_string(k);
        const long long code = jsonInt(r, "gettype" + n);
        show(findWidget(row.get(), "box_" + n), code != 0);
        // A code that slotPicture does not know keeps its box and amount and hides only the
        // picture.
        if (code != 0) {
            if (auto* pic = engine::ui::findWidgetAs<engine::ui::Button>(row.get(), "reward_" + n)) {
                const std::string picture = signIn::slotPicture(code);
                pic->setVisible(!picture.empty());
                if (!picture.empty()) pic->loadTextureNormal(picture, engine::ui::TextureResType::Plist);
            }
            setText(findWidget(row.get(), "amount_" + n), "x" + jsonStr(r, "getvalue" + n));
        }
        // The plus after box k depends on the next slot: with codes 1, 2, 0, 0 only plus_1 shows.
        // The last box has none after it.
        if (k < kSlots) show(findWidget(row.get(), "plus_" + n), jsonInt(r, "gettype" + std::to_string(k + 1)) != 0);
    }
    if (auto* sign = engine::ui::findWidgetAs<engine::ui::Button>(row.get(), "sign_btn")) {
        sign->setTitleText(signLabel(r));
        // The sign-in request names no day, so enabling the button on today's row alone is what
        // ties a tap to today.
        sign->setEnabled(today);
        sign->setBright(today);
        kit::onCell<DailyRewardLayer>(*row, "sign_btn", weak(), [](DailyRewardLayer& me) { me.qiandao(); },
                                      kit::Sound | kit::Latch);
    }
}

void DailyRewardLayer::qiandao() {
    if (closing()) return;
    // The bubbles go whatever the answer: the player has seen today's row.
    if (Global::baseMgr) {
        Global::baseMgr->applyFn("remove_menu_pop");
        Global::baseMgr->applyFn("activity_popo_remove");
    }
    request({.key = "daily_get_reward", .refusalField = ""}, [](DailyRewardLayer& me, const json& reply) {
        // The old day goes into the copy before the record is overwritten; get_result needs it to
        // find the row just signed.
        json next = reply;
        next["day"] = jsonGet(*me.data_, "day");
        *me.data_ = std::move(next);
        totals::fire(*me.data_, {totals::kPower, totals::kSilver, totals::kGold});
        me.get_result();
        // The offset is read before the reload and put back after it, so the animated move starts
        // where the player left the list. From 270 with seven rows it goes to 405, which is 405 /
        // 540 * 100 = 75 percent.
        const float kept = me.offset();
        me.table_->reloadData();
        me.setOffset(kept);
        const float to = signIn::afterSign(kept, me.table_->numberOfCells());
        if (to != kept) {
            // In a bounce the kept offset can be below 0, so a list too short to scroll can get
            // here with an end of 0; the test avoids dividing by it.
            const float end = signIn::endOffset(me.table_->numberOfCells());
            me.table_->scrollToPercentVertical(end > 0 ? to / end * 100 : 0, kMoveTime);
        }
    });
}

// Reads the record after the sign-in has replaced it. Day 3 is rows[2]; a day outside the list
// shows no hint.
void DailyRewardLayer::get_result() {
    const auto rows = jsonList(*data_, "list");
    const long long day = jsonInt(*data_, "day");
    if (day < 1 || static_cast<size_t>(day) > rows.size()) return;
    const json& r = rows[static_cast<size_t>(day - 1)].get();
    std::vector<DropHintEntry> drops;
    for (int k = 1; k <= kSlots; ++k) {
        const long long code = jsonInt(r, "gettype" + std::to_string(k));
        if (code == 0) continue;
        drops.push_back({signIn::slotPicture(code), "x" + jsonStr(r, "getvalue" + std::to_string(k)), 0.7f});
    }
    if (engine::Scene* scene = engine::Director::instance().getRunningScene())
        scene->addChild(DropHintLayer::create(drops), kHintZ);
    if (Global::baseMgr) Global::baseMgr->registerFn("drop_hint_function", shared(), [](DailyRewardLayer&) {});
}

float DailyRewardLayer::offset() const {
    if (!table_) return 0;
    // The container's y grows upwards: with seven rows the top of the list is at 405 - 945 = -540,
    // so a y of -270 means an offset of 270.
    const float top = table_->getContentSize().height - table_->getInnerContainerSize().height;
    return table_->getInnerContainerPosition().y - top;
}

// The inverse of offset. Nothing is clamped here, so callers pass a value already within the list.
void DailyRewardLayer::setOffset(float offset) {
    if (!table_) return;
    const float top = table_->getContentSize().height - table_->getInnerContainerSize().height;
    table_->setInnerContainerPosition({0, top + offset});
}

void DailyRewardLayer::close() {
    if (!beginClose()) return;
    CommonTool::FadeOutAndRemove(this);
}

void DailyRewardLayer::onExit() {
    kit::unloadSheet(kFiles.sheet, kFiles.texture);
    kit::Screen<DailyRewardLayer>::onExit();
}
