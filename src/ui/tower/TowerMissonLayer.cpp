/*
 * Runs the floor screen on one cached record: the table, the labels and the fight results read or
 * write data_. Choosing a floor stores its index in select_ and asks the server for its details,
 * which update_right draws when the reply comes. A fight leaves its reply in combat_finish_, and
 * updataLayer later turns that into new marks and the next selection. Dialogs report back through
 * named events or the weak confirm_ pointer. Indexes are zero-based throughout, except for the
 * position given to update_right.
 */
#include "ui/tower/TowerMissonLayer.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/BuyTimesConfirm.h"
#include "dialog/HintDialog.h"
#include "dialog/StrategyDialog.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Widget.h"
#include "manager/BaseManager.h"
#include "manager/ScreenAdapterManager.h"
#include "manager/UIManager.h"
#include "tool/SceneHelpers.h"
#include "tool/Totals.h"
#include "ui/tower/TowerLayer.h"
#include "ui/tower/TowerMopLayer.h"
#include "ui/tower/TowerRewardLayer.h"
#include "ui/tower/TowerRules.h"

using kit::kHintZ;

using engine::ui::findWidget;
using kit::setFrame;
using kit::setText;
using kit::show;
namespace tr = towerRules;

namespace {

// The refusal tables are kept per request because the same code differs between them: -2 is
// get_user_info_fail here but have_no_hero_ready for the souls.
constexpr kit::Refusal kInfoRefusals[] = {{-1, "canshu_lost"},
                                          {-2, "get_user_info_fail"},
                                          {-3, "get_guan_info_fail"},
                                          {-4, "sanctumworld_get_stage_h_fail"},
                                          {-5, "checkpoints_close"}};
constexpr kit::Refusal kFightRefusals[] = {{2, "your_bag_is_full"}, {3, "you_have_no_tower_times"}, {-6, "checkpoint_not_open"}};
constexpr kit::Refusal kPriceRefusals[] = {{2, "no_gold"}};
constexpr kit::Refusal kBuyRefusals[] = {{2, "on_gold_buy_times"}};
constexpr kit::Refusal kSceneRefusals[] = {{-1, "lv51_to_open_tower"}};
constexpr kit::Refusal kSoulRefusals[] = {{-2, "have_no_hero_ready"}, {-3, "get_soul_bag_fail"}};
constexpr kit::Refusal kMopPriceRefusals[] = {{-1, "lv_not_enough"},           {-2, "get_guan_info_fail"},
                                              {-3, "towerworld_get_map_fail"}, {-4, "sanctumworld_unable_rush"},
                                              {-5, "parameter_error"},         {-6, "get_activity_info_fail"},
                                              {-7, "towerworld_get_price_fail"}};
constexpr kit::Refusal kRewardRefusals[] = {{2, "get_soul_already"}};

constexpr int kScreenZ = 10;
constexpr int kReportsZ = 20;

using kit::runningScene;

// Accepts a list stored either as an array or as another container, which jsonList flattens. The
// returned reference points into the record, not into the local `floors`, so it stays valid after
// the return, until the list itself is changed. In the flattened case an index past the end gives
// the shared null value.
const json& entryAt(const json& data, size_t index) {
    const json& list = jsonGet(data, "list");
    // Rows are drawn one at a time while the table scrolls: an array is read by index.
    if (list.is_array()) return jsonGet(list, index);
    const auto floors = jsonList(list);
    return index < floors.size() ? floors[index].get() : jsonNull();
}

// Used both when the confirmation opens and when setTimes redraws it, so the line reads the same
// each time.
std::string lastTimesLine(const json& times) {
    return StringTable::fill(STRING.text("tower_last_times"), {jsonToStr(times)});
}

}  // namespace

// The order matters: the record is loaded before anything reads it, the layout is bound before
// widgets are looked up, and select_ is chosen before the table is built because fillRow compares
// each index with it. If binding fails, the table is never made and table_ stays null, which the
// table helpers allow for.
void tower_mission::init(int scene) {
    soul_num_ = scene;
    data_ = kit::cachedRecord(kFiles.cacheKey);
    kit::openWithSheet(*this, kFiles.sheet);
    if (!bind(kFiles.layout, kWidgets)) return;
    if (auto* close = widget("close"); close && Global::scrAdapter) close->setPosition(Global::scrAdapter->fitPoint(1065, 715));

    select_ = tr::preselect(jsonGet(*data_, "list"));
    buildTable();
    // Has an effect only after buildTable, since setOffset does nothing while table_ is null.
    setOffset(tr::firstOffset(select_, jsonListSize(jsonGet(*data_, "list"))));
    markRow(select_, true);
    setText(widget("last_times"), jsonStr(*data_, "times"));
    // The sweep button and the soul panel stay hidden until update_right has a reply that says
    // whether this floor has them.
    show(widget("mop_btn"), false);
    show(widget("soul_bg"), false);
    // TowerMopLayer fires this event after a sweep, so the count here follows attempts spent in
    // that dialog.
    if (Global::baseMgr)
        Global::baseMgr->registerFn(kTimesEvent, shared(), [](tower_mission& me, const json& times) { me.setTimes(times); });

    onClick("close", [](tower_mission& me) { me.backToScenes(false); }, kit::Sound | kit::Latch);
    onClick("atk_btn", [](tower_mission& me) { me.fight(); }, kit::Sound | kit::Latch);
    onClick("stratety_btn", [](tower_mission& me) { me.pastBattles(); }, kit::Sound | kit::Latch);
    onClick("buy_btn", [](tower_mission& me) { me.askPrice(); }, kit::Sound | kit::Latch);
    onClick("mop_btn", [](tower_mission& me) { me.openMop(); }, kit::Sound | kit::Latch);
    onClick("reward_btn", [](tower_mission& me) { me.openReward(); }, kit::Sound | kit::Latch);
    onClick("shenghun_btn", [](tower_mission& me) { me.openSouls(); }, kit::Sound | kit::Latch);

    // The index is captured by value, so the reply draws the floor that was asked for. The + 1
    // turns it into a position: index 0 becomes position 1.
    const size_t first = select_;
    askInfo(first, [first](tower_mission& me, const json& info) { me.update_right(first + 1, info, me.soul_num_); });
}

// --- the floor table ---

const json& tower_mission::floorAt(size_t index) const { return entryAt(*data_, index); }

// Makes the table inside the tagged panel. Its callbacks hold weak references, because a strong
// one would let the table keep alive the very screen whose layout contains it. Without the panel
// it logs and leaves table_ null.
void tower_mission::buildTable() {
    engine::Node* panel = root() ? root()->getChildByTag(kPanelTag).get() : nullptr;
    if (!panel) {
        engine::log("screen tower_mission: layout " + std::string(kFiles.layout) + " has no panel tagged 2");
        return;
    }
    engine::ui::TableViewDataSource source;
    // The count is read from the record on each call, so reloadData picks up changes to the list.
    source.numberOfCellsInTableView = [w = weak()](engine::ui::TableView*) -> size_t {
        auto me = w.lock();
        return me ? jsonListSize(jsonGet(*me->data_, "list")) : 0;
    };
    source.tableCellSizeForIndex = [](engine::ui::TableView*, size_t) { return engine::Size{tr::kRowWidth, tr::kRowHeight}; };
    source.tableCellAtIndex = [w = weak()](engine::ui::TableView* table, size_t index) {
        engine::ui::TableViewCellPtr cell = table->dequeueCell();
        if (!cell) cell = engine::ui::TableViewCell::create();
        // If the screen has gone, the cell is returned as it is, because there is no record to
        // fill it from.
        if (auto me = w.lock()) me->fillRow(*cell, index);
        return cell;
    };
    auto table = engine::ui::TableView::create(std::move(source), {tr::kRowWidth, tr::kViewHeight});
    table->setName("floor_table");
    table->setDirection(engine::ui::ScrollView::Direction::Vertical);
    table->setBounceEnabled(false);
    table->setCellTouchedCallback([w = weak()](engine::ui::TableView*, engine::ui::TableViewCell* cell) {
        auto me = w.lock();
        // The index is tested before the cast: -1 turned into size_t would be a huge floor number.
        if (me && cell && cell->getIdx() >= 0) me->tapFloor(static_cast<size_t>(cell->getIdx()));
    });
    // This pointer does not own the table; the panel does, through the shared pointer added next.
    table_ = table.get();
    panel->addChild(table);
    table->reloadData();
}

// Draws one floor into a cell that may be new or may have shown another floor. Each part is set
// either way, shown or hidden, so nothing from the former floor remains.
void tower_mission::fillRow(engine::ui::TableViewCell& cell, size_t index) {
    // A recycled cell keeps its row and is redrawn in full for its new floor.
    engine::Node* row = cell.getChildren().empty() ? nullptr : cell.getChildren().front().get();
    // The row's name follows its floor: index 4 gives the prefix plus 5, whichever floor the row
    // showed before.
    if (row) {
        row->setName(kRow.prefix + std::to_string(index + 1));
    } else {
        auto made = kit::cellRow(typeName(), kRow, cell, index);
        // When no row can be made the cell stays without children, so a later fill tries to create
        // one again.
        if (!made) return;
        row = made.get();
    }
    const json& f = floorAt(index);
    // The list uses the "a" picture and the detail panel the "b" picture of the same image value:
    // image 7 gives a7.png here and b7.png in update_right.
    setFrame(findWidget(row, "floor_pic"), "a" + jsonStr(f, "image") + ".png");
    setText(findWidget(row, "floor_name"), jsonStr(f, "name"));
    setText(findWidget(row, "floor_guanqia"), tr::floorTitle(f));
    setText(findWidget(row, "floor_lv"), tr::floorLevel(f));
    show(findWidget(row, "done_flag"), tr::isCleared(f));
    show(findWidget(row, "floor_lock"), !tr::isOpen(f));
    // The selected floor keeps its mark when its row comes back into view.
    setFrame(findWidget(row, "row_bg"), index == select_ ? "towerpop_list_li_selected.png" : "towerpop_list_li.png");
}

// Repaints the background of a row that has a cell at the moment. A row without one needs no work,
// because fillRow picks the background from select_ when it is next drawn. Changing select_ is
// left to the caller.
void tower_mission::markRow(size_t index, bool selected) {
    if (!table_) return;
    engine::ui::TableViewCell* cell = table_->cellAtIndex(index);
    if (!cell) return;
    setFrame(findWidget(cell, "row_bg"), selected ? "towerpop_list_li_selected.png" : "towerpop_list_li.png");
}

// The raw vertical position of the table's inner container, or 0 without a table. updataLayer
// saves it before a reload and hands it back to setOffset.
float tower_mission::offset() const { return table_ ? table_->getInnerContainerPosition().y : 0; }

void tower_mission::setOffset(float offset) {
    if (table_) table_->setInnerContainerPosition({0, offset});
}

// Selects an open floor and asks for its details. Taps are dropped while a dialog is up, the
// screen is closing or a request is still waiting, so two selections cannot have replies
// outstanding together. Locked floors are ignored without a sound.
void tower_mission::tapFloor(size_t index) {
    if (Dialog || closing() || waiting()) return;
    if (!tr::isOpen(floorAt(index))) return;
    kit::playClick();
    // The old row is unmarked while select_ still names it; after the assignment its index would
    // be lost and two rows could look selected.
    markRow(select_, false);
    select_ = index;
    markRow(index, true);
    askInfo(index, [index](tower_mission& me, const json& info) { me.update_right(index + 1, info, me.soul_num_); });
}

// Asks for one floor's details and passes the reply to `then`. A floor entry that is not an object
// sends nothing, so `then` does not run and the panel keeps what it showed.
void tower_mission::askInfo(size_t index, std::function<void(tower_mission&, const json&)> then) {
    const json& f = floorAt(index);
    if (!f.is_object()) return;
    request({.key = "tower_misson_info", .fields = {{"id", jsonGet(f, "id")}}, .refusals = kInfoRefusals,
             .otherwise = kit::Hint{"undefined_error"}},
            std::move(then));
}

// Fills the panel from two sources: title, level and picture come from the floor's own record,
// while the sweep flag and the soul come from `info`. Position 0 is turned away first, because
// subtracting 1 from an unsigned 0 would wrap round.
void tower_mission::update_right(size_t position, const json& info, int scene) {
    if (position < 1) return;
    const json& f = floorAt(position - 1);
    if (!f.is_object()) return;
    setText(widget("name_lable"), tr::floorTitle(f));
    setText(widget("lv_lable"), tr::floorLevel(f));
    setFrame(widget("hero_pic"), "b" + jsonStr(f, "image") + ".png");
    if (auto* mop = widget<engine::ui::Widget>("mop_btn")) {
        const bool sweepable = jsonInt(info, "mop_up") == 1;
        // Visibility and touch are switched together, and again for each floor, so the button
        // returns when a sweepable floor follows one that is not.
        mop->setVisible(sweepable);
        mop->setTouchEnabled(sweepable);
    }
    const json& soul = jsonPath(info, {"mission", "hero_soul"});
    // The key alone is not enough: an id that is present but null also counts as no soul, and the
    // panel is hidden.
    const bool hasSoul = jsonHas(soul, "id") && !jsonGet(soul, "id").is_null();
    show(widget("soul_bg"), hasSoul);
    if (hasSoul) {
        setText(widget("soul_name"), jsonStr(soul, "name"), get_item_color(jsonGet(soul, "quality")));
        setFrame(widget("soul_pic"), "soul_" + jsonStr(soul, "image") + ".png");
        setText(widget("soul_attri"),
                STRING.text("soul_type", static_cast<int>(jsonInt(soul, "type"))) + "+" + jsonStr(soul, "addition"));
    }
    // The bonus shown is the scene number itself: scene 3 gives "+3".
    setText(widget("soul_add"), "+" + std::to_string(scene));
}

// --- the fight and the way back ---

void tower_mission::fight() {
    // The id is copied out of the record for the request. The battle type sent with it marks this
    // as a tower fight.
    const json id = jsonGet(floorAt(select_), "id");
    request({.base = APP_DATA.T2_URL,
             .c = "tower",
             .m = "pk",
             .fields = {{"mybattle_type", "tower_pk"}, {"id", id}},
             .refusals = kFightRefusals,
             .otherwise = kit::Hint{"undefined_error"}},
            [](tower_mission& me, const json& reply) {
                // The reply is stored and this screen registered before the battle starts, because
                // updataLayer takes its result from combat_finish_ and not from its argument.
                me.combat_finish_ = reply;
                gameData.COMBAT_UPDATA_LAYER = me.shared();
                if (Global::uiMgr) Global::uiMgr->playBattle(reply);
            });
}

void tower_mission::updataLayer(const json&) {
    // onExit unloads the sheet, so it is loaded again before rows or pictures are redrawn after a
    // fight.
    kit::loadSheet(kFiles.sheet);
    const json& info = jsonGet(combat_finish_, "info");
    // The attempts are updated before the win is tested, so a lost fight also refreshes the count.
    // A reply without a numeric value leaves it alone.
    if (totals::numeric(jsonGet(info, "times"))) setTimes(jsonGet(info, "times"));
    if (jsonNum(info, "win") <= 0) return;
    // The entries are references into data_, so the marks set below change the record that the
    // table draws from.
    auto floors = jsonList((*data_)["list"]);
    // A floor entry that is no record takes no marks.
    if (select_ >= floors.size() || !floors[select_].get().is_object()) return;
    floors[select_].get()["killed"] = 1;
    const size_t next = select_ + 1;
    // After the last floor there is nothing to select. With 10 floors, winning at index 9 makes
    // next 10, and the screen goes back to the scenes with the completion hint.
    if (next >= floors.size()) {
        backToScenes(true);
        return;
    }
    // The next floor is opened in the record before its details are requested, so tapFloor and
    // fillRow read the new status whatever the reply brings.
    if (floors[next].get().is_object()) floors[next].get()["openstatus"] = 1;
    // The selection moves inside the reply handler, so until then the old floor stays selected and
    // the panel and the marked row change together.
    askInfo(next, [next](tower_mission& me, const json& reply) {
        me.update_right(next + 1, reply, me.soul_num_);
        if (!me.table_) return;
        // The offset is saved before the reload and put back after it, so the scroll to the next
        // floor starts from where the player was looking and not from wherever the reload leaves
        // the table.
        const float kept = me.offset();
        me.select_ = next;
        me.table_->reloadData();
        me.setOffset(kept);
        me.markRow(next, true);
        me.setOffset(tr::nextOffset(kept, me.table_->numberOfCells()));
    });
}

// Asks for the scene list before leaving and stores it under the cache key that tower_scene names
// as its own, so the map opens on fresh data. `completed` adds the hint for a finished scene.
void tower_mission::backToScenes(bool completed) {
    if (closing()) return;
    request({.key = "tower_scene", .cache = "tower_scene", .refusals = kSceneRefusals, .otherwise = kit::Hint{"can_not_enter_tower"}},
            [completed](tower_mission& me, const json&) {
                // beginClose lets the swap happen once; if a close has already begun, neither the
                // new screen nor the hint is added.
                if (!me.beginClose()) return;
                kit::replaceWith(&me, tower_scene::create(), kScreenZ);
                if (!completed) return;
                // The hint hangs on the running scene rather than on this screen, which has just
                // been replaced.
                if (engine::Scene* scene = runningScene()) scene->addChild(HintDialog::createWithTreasureMap("towerpop_complete"), kHintZ);
            });
}

void tower_mission::openSouls() {
    request({.key = "soul", .cache = "soul", .refusals = kSoulRefusals, .otherwise = kit::Hint{"undefined_error"}},
            [](tower_mission& me, const json& reply) {
                // The manager is tested before beginClose, so a missing manager does not leave the
                // screen marked as closing with nothing to replace it.
                if (!Global::uiMgr || !me.beginClose()) return;
                kit::replaceWith(&me, Global::uiMgr->buildScreen("fu_10", "SoulLayer", reply, "soul"), kScreenZ);
            });
}

void tower_mission::pastBattles() {
    const json& f = floorAt(select_);
    if (!f.is_object()) return;
    std::weak_ptr<tower_mission> w = weak();
    // Every status opens the list; one other than 1 opens it without rows.
    kit::post({.base = APP_DATA.T2_URL, .c = "tower", .m = "get_report_list", .fields = {{"id", jsonGet(f, "id")}, {"name", jsonGet(f, "name")}}},
              [w](const json& reply) {
                  // The post goes out without tying itself to the screen, so the weak pointer is
                  // checked and a reply that arrives after the screen has gone opens no dialog.
                  if (!w.lock()) return;
                  // Works on a copy, as the reply is const. Anything but an object becomes an
                  // empty one, so the fields below can be set.
                  json list = reply.is_object() ? reply : json::object();
                  if (jsonNum(list, "status") != 1) list.erase("list");
                  list["mybattle_type"] = "tower_get_report_info";
                  if (engine::Scene* scene = runningScene()) scene->addChild(StrategyDialog::create(list), kReportsZ);
              });
}

// --- attempts ---

void tower_mission::setTimes(const json& times) {
    // A fight, a purchase and the sweep's event all end here. A value that is not numeric is
    // dropped whole, so the record, the label and the open confirmation keep agreeing with each
    // other.
    if (!totals::numeric(times)) return;
    (*data_)["times"] = times;
    setText(widget("last_times"), jsonToStr(times));
    // The lock gives null once the confirmation has closed. This call supplies the attempts line
    // and an empty price; buy does the reverse.
    buyTimes::redraw(confirm_.lock().get(), json(), lastTimesLine(times));
}

void tower_mission::askPrice() {
    request({.key = "tower_get_price", .refusals = kPriceRefusals, .otherwise = kit::Hint{"can_not_buy_times_yet"}},
            [](tower_mission& me, const json& reply) { me.openConfirm(jsonGet(reply, "price")); });
}

// Opens at most one confirmation: while confirm_ still locks, a further price reply is ignored.
// The pointer is weak, so this screen does not prolong the dialog's life.
void tower_mission::openConfirm(const json& price) {
    if (confirm_.lock()) return;
    auto dialog = buyTimes::open(price, lastTimesLine(jsonGet(*data_, "times")), kBuyEvent,
                                 std::static_pointer_cast<DialogOwner>(shared()));
    // Links the dialog's event to buy, which may run several times while the dialog stays open.
    if (Global::baseMgr) Global::baseMgr->registerFn(kBuyEvent, shared(), [](tower_mission& me) { me.buy(); });
    confirm_ = dialog;
}

// Each purchase updates the gold, then the attempts, and last the price of the following one. When
// `next` is not numeric an empty value is passed instead.
void tower_mission::buy() {
    request({.key = "tower_buy", .refusals = kBuyRefusals, .otherwise = kit::Hint{"buy_fail"}}, [](tower_mission& me, const json& reply) {
        totals::fire("updataGold", reply, "gold");
        me.setTimes(jsonGet(reply, "times"));
        const json& next = jsonGet(reply, "next");
        buyTimes::redraw(me.confirm_.lock().get(), totals::numeric(next) ? next : json(), std::nullopt);
    });
}

// --- the sweep and the daily reward ---

void tower_mission::openMop() {
    // The id is copied by value because the handler runs later, and the dialog must sweep the
    // floor whose price was asked.
    const json id = jsonGet(floorAt(select_), "id");
    request({.key = "tower_get_mopup_price", .fields = {{"id", id}}, .refusals = kMopPriceRefusals, .otherwise = kit::Hint{"undefined_error"}},
            [id](tower_mission&, const json& reply) {
                json record = reply;
                // The dialog sends this id back in its sweep request, so it is added to the price
                // record before the dialog is created.
                record["id"] = id;
                if (engine::Scene* scene = runningScene()) scene->addChild(TowerMopLayer::create(record), kScreenZ);
            });
}

void tower_mission::openReward() {
    request({.key = "tower_reward_info", .cache = "tower_reward_info", .refusals = kRewardRefusals, .otherwise = kit::Hint{"undefined_error"}},
            [](tower_mission&, const json&) {
                // The dialog takes no argument; it reads a cached record in its init, so it is
                // created only once the reply has arrived.
                if (engine::Scene* scene = runningScene()) scene->addChild(TowerRewardLayer::create(), kScreenZ);
            });
}

void tower_mission::onEnter() {
    kit::Screen<tower_mission>::onEnter();
    // Pairs with the unload in onExit, so a screen that leaves the stage and comes back has its
    // frames again.
    kit::loadSheet(kFiles.sheet);
}

void tower_mission::onExit() {
    kit::unloadSheet(kFiles.sheet, kFiles.texture);
    kit::Screen<tower_mission>::onExit();
}
