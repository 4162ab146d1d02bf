/*
 * Draws the training hall from the shared cached record and writes each accepted reply back into
 * that record. A touch or row sets bSelect_, hero() resolves it to an entry, and
 * update_right_hero_info picks the panel that fits and sets rule_, which gates starting and
 * choosing a duration. Requests go out with a check on the reply; their handlers change the hero
 * and place entries first and redraw afterwards. Level-ups and unlocks take two steps, a price
 * request and then a confirmed purchase. Countdowns rest on time_, the seconds since opening, and
 * on arrivals_, its value when a place's data came in.
 */
#include "ui/mainMap/TrainingHallLayer.h"

#include <algorithm>

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/DailyTask.h"
#include "commonData/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "guide/GuideTables.h"
#include "manager/BaseManager.h"
#include "net/HttpMessage.h"
#include "tool/CommonTool.h"
#include "tool/Totals.h"
#include "ui/mainMap/TrainingRules.h"

namespace tr = trainingRules;
using kit::setFrame;
using kit::setText;
using kit::show;

namespace {

constexpr const char* kPanels[] = {"rule_panel", "train_panel", "turn_panel"};

// Names every widget that bind looks up. Numbered families are joined from a part and a 1-based
// index, such as "frame_1" or "rule_star_10", and the drawing code must build the same strings.
std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close",      "selected",   "rule_panel", "train_panel", "turn_panel", "place_area",
                                  "up_btn",     "down_btn",   "start_btn",  "train_pic",   "turn_bg",    "train_turn",
                                  "train_level", "train_exp", "train_bar",  "train_time",  "leap_icon",  "leap_caption",
                                  "leap_count", "stop_btn",   "leap_btn",   "quick_btn",   "turn_text",  "turn_btn"};
    for (int i = 1; i <= tr::kFrames; ++i)
        for (const char* part : {"frame_", "head_", "plate_", "name_", "flag_"}) w.push_back(part + std::to_string(i));
    for (int i = 1; i <= tr::kRules; ++i)
        for (const char* part : {"check_", "hour_", "pay_", "cost_"}) w.push_back(part + std::to_string(i));
    for (const char* p : {"rule", "train", "turn"}) {
        for (const char* part : {"_type", "_name", "_lv"}) w.push_back(std::string(p) + part);
        for (int k = 1; k <= 10; ++k) w.push_back(std::string(p) + "_star_" + std::to_string(k));
    }
    return w;
}

// Goes through a number, so a value sent as text and one sent as a number are printed alike.
std::string num(const json& v) { return numText(jsonToNum(v)); }
using kit::nth;

using kit::enable;

using kit::addToScene;

// Reports training time outside the hall: the shortest remaining time when a start fills the last
// free place, and 0 after a stop or an unlock.
void fireTrainHero(long long seconds) {
    if (Global::baseMgr) Global::baseMgr->applyFn("updataTrainHero", json(seconds));
}

bool hasInfo(const json& reply) { return jsonGet(reply, "info").is_object(); }

constexpr auto& hint = kit::toast;

}  // namespace

const std::vector<std::string> TrainingHallLayer::kWidgets = widgetList();

// Returns a reference into the cached record, so writing through it changes what later redraws
// read. A `list` that is neither object nor array is first replaced by an empty object.
json& TrainingHallLayer::hero() {
    json& list = (*data_)["list"];
    if (!list.is_object() && !list.is_array()) list = json::object();
    auto all = jsonList(list);
    // Stands in when no hero is selected. It is emptied on each call, so fields written to it by
    // one caller do not show up for the next.
    static json none;
    none = json::object();
    const size_t i = static_cast<size_t>(bSelect_);
    // bSelect_ counts from 1 and must lie within both the shown frames and the list: with two
    // heroes, a selection of 3 yields the empty entry.
    if (i < 1 || i > std::min<size_t>(tr::frameCount(*data_), all.size())) return none;
    return all[i - 1].get();
}

// Gives a writable place by its 1-based position, creating it if needed. An array keeps place 4 at
// index 3, an object under the key "4". An array grows by one entry per call, so `at` may be at
// most one past its end.
json& TrainingHallLayer::placeEntry(size_t at) {
    json& place = (*data_)["place"];
    if (!place.is_object() && !place.is_array()) place = json::object();
    if (place.is_array() && place.size() < at) place.push_back(json::object());
    json& p = place.is_array() ? place[at - 1] : place[std::to_string(at)];
    if (!p.is_object()) p = json::object();
    return p;
}

void TrainingHallLayer::init() {
    Dialog = false;
    // This is the cache's own record, not a copy. The request checks below capture the same
    // pointer, which keeps the record alive while a reply is pending.
    data_ = kit::cachedRecord(kFiles.cacheKey);
    kit::openWithSheet(*this, kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    CommonTool::FadeIn(root);
    (*data_)["leap"] = 0;

    onClick("close", [](TrainingHallLayer& me) { me.closeHall(); });
    onClick("up_btn", [](TrainingHallLayer& me) { me.turnPage(-1); });
    onClick("down_btn", [](TrainingHallLayer& me) { me.turnPage(1); });
    onClick("start_btn", [](TrainingHallLayer& me) {
        // The start button does nothing unless the duration panel is up, because rule_ is true
        // only then.
        if (!me.rule_) return;
        me.start_train();
        kit::tellGuide();
    });
    // Ties a button to its panel: the action runs only while that panel is visible and at least
    // one hero is framed, so hero() has an entry to work on.
    auto onPanel = [this](const char* button, const char* panel, void (TrainingHallLayer::*act)()) {
        onClick(button, [panel, act](TrainingHallLayer& me) {
            if (engine::Node* p = me.widget(panel); p && p->isVisible() && tr::frameCount(*me.data_) > 0) (me.*act)();
        }, kit::Quiet);
    };
    onPanel("stop_btn", "train_panel", &TrainingHallLayer::stop_practice);
    onPanel("leap_btn", "train_panel", &TrainingHallLayer::go_leap);
    onPanel("turn_btn", "turn_panel", &TrainingHallLayer::turn);
    onPanel("quick_btn", "train_panel", &TrainingHallLayer::quick_train);

    bSelect_ = 1;
    check_select_ = 1;
    updae_left_hero();
    update_right_hero_info();
    // The clock starts at 0, matching the zeros arrivals_ begins with: the times of places already
    // in the record count from this opening.
    time_ = 0;
    schedule([this](float) { tick(); }, 1.0f, "practice_clock");
}

void TrainingHallLayer::onEnter() {
    engine::Layer::onEnter();
    // The stage gets a weak reference to the layer along with the touch handlers; the returned
    // listener is kept because onExit needs it to leave the stage.
    listener_ = kit::enterStage(WinID::TrainingHall, weak(), &TrainingHallLayer::touchBegan, &TrainingHallLayer::touchMoved,
                                &TrainingHallLayer::touchEnded);
}

void TrainingHallLayer::onExit() {
    // The name must match the one given to schedule in init, or the clock would keep ticking after
    // the layer has left.
    unschedule("practice_clock");
    kit::leaveStage(WinID::TrainingHall, listener_, kFiles.sheet, kFiles.texture);
    engine::Layer::onExit();
}

void TrainingHallLayer::closeHall() {
    // A false beginClose ends the call here, so no second fade or removal is started. The guide is
    // told after the fade, just before the layer is removed.
    if (!beginClose()) return;
    CommonTool::FadeOut(this, [this] {
        kit::tellGuide();
        removeFromParent();
    });
}

// --- frames, panels, list ---

void TrainingHallLayer::updae_left_hero() {
    // Frames 1 to n have heroes. The rest keep their box but lose head, plate, name and flag.
    const size_t n = tr::frameCount(*data_);
    const auto heroes = jsonList(jsonGet(*data_, "list"));
    for (size_t i = 1; i <= tr::kFrames; ++i) {
        const bool has = i <= n;
        for (const char* part : {"head_", "plate_", "name_"}) show(widget(nth(part, i)), has);
        if (!has) {
            show(widget(nth("flag_", i)), false);
            continue;
        }
        const json& h = heroes[i - 1].get();
        setFrame(widget(nth("frame_", i)), "props_box_" + jsonStr(h, "quality") + ".png");
        setFrame(widget(nth("head_", i)), "a" + jsonStr(h, "image") + ".png");
        setText(widget(nth("name_", i)), jsonStr(h, "name"));
        show(widget(nth("flag_", i)), jsonInt(h, "ispractice") == 1);
    }
    engine::Node* marker = widget("selected");
    engine::Node* frame = widget(nth("frame_", static_cast<size_t>(bSelect_)));
    // With no heroes the marker is hidden; otherwise it is moved onto the selected frame, since
    // positions come from the layout and not from the hero.
    show(marker, n > 0);
    if (marker && frame) marker->setPosition(frame->getPosition());
    place_list();
}

// Shows the named panel above the other two and hides those. An empty name matches none, which is
// how a hall without heroes hides all three.
void TrainingHallLayer::showPanel(const char* name) {
    for (const char* p : kPanels)
        if (engine::Node* panel = widget(p)) {
            const bool on = std::string(p) == name;
            panel->setVisible(on);
            panel->setLocalZOrder(on ? 6 : 5);
        }
}

void TrainingHallLayer::drawHeading(const char* panel, const json& h) {
    const std::string p = panel;
    setFrame(widget(p + "_type"), "herotype" + jsonStr(h, "type") + ".png");
    setText(widget(p + "_name"), jsonStr(h, "name"));
    setText(widget(p + "_lv"), "Lv." + jsonStr(h, "level"));
    // Stars 1 to `star` are shown and the rest hidden explicitly, so a three-star hero drawn after
    // a five-star one loses stars 4 and 5.
    for (long long k = 1; k <= 10; ++k) show(widget(p + "_star_" + std::to_string(k)), k <= jsonInt(h, "star"));
}

void TrainingHallLayer::update_right_hero_info() {
    if (tr::frameCount(*data_) == 0) {
        showPanel("");
        rule_ = false;
        return;
    }
    json& h = hero();
    // Rebirth is tested before training, so a hero with both flags set gets the rebirth panel.
    // Each branch also sets rule_, which must agree with the panel on screen.
    if (jsonInt(h, "isturn") == 1) {
        showPanel("turn_panel");
        update_turn(jsonGet(h, "ratio"));
        rule_ = false;
    } else if (jsonInt(h, "ispractice") == 1) {
        kit::tellGuide();
        showPanel("train_panel");
        update_train(h);
        rule_ = false;
    } else {
        showPanel("rule_panel");
        update_rule();
        rule_ = true;
    }
    // Remembers the position of the hero's place for the countdown. A `pid` that matches no place
    // gives 0, and drawCountdown then draws nothing.
    shownPlace_ = tr::placeById(*data_, jsonGet(h, "pid"));
}

void TrainingHallLayer::update_rule() {
    drawHeading("rule", hero());
    const json& rules = jsonGet(*data_, "rule");
    for (size_t i = 1; i <= tr::kRules; ++i) {
        const json& r = jsonGet(rules, std::to_string(i));
        setText(widget(nth("hour_", i)), num(jsonGet(r, "hour")) + STRING.text("hour"));
        const long long pay = jsonInt(r, "paytype");
        // For another pay type the icon and cost of this row are left as they are; only the hour
        // text has been refreshed.
        if (pay != 1 && pay != 2) continue;
        setFrame(widget(nth("pay_", i)), pay == 1 ? "silver.png" : "diamond.png");
        setText(widget(nth("cost_", i)), num(jsonGet(r, "cost")));
    }
    update_check();
}

void TrainingHallLayer::update_check() {
    for (int i = 1; i <= tr::kRules; ++i) show(widget(nth("check_", static_cast<size_t>(i))), i == check_select_);
}

// Heading, picture and rebirth count come from the selected hero, while level and experience come
// from `record`. The two are the same entry except when a caller passes another record.
void TrainingHallLayer::update_train(const json& record) {
    const json& h = hero();
    drawHeading("train", h);
    if (auto* pic = widget<engine::ui::ImageView>("train_pic"))
        pic->loadTexture("res/image/guide/g" + jsonStr(h, "image") + ".png");
    show(widget("turn_bg"), jsonInt(h, "turn") != 0);
    setText(widget("train_turn"), jsonStr(h, "turn"));
    setText(widget("train_level"), jsonStr(record, "level"));
    setText(widget("train_exp"), jsonStr(record, "exp") + "/" + jsonStr(record, "levelupexp"));
    // The bar of a hero whose leap still runs is the leap's to draw.
    const bool leaping = leapRunning() && sameHero(h, leapHero_);
    // When the panel now belongs to a hero other than the leaping one, the leap is detached before
    // the bar is set, so its steps do not draw over this hero.
    if (!leaping) detachLeap();
    if (engine::Node* bar = widget("train_bar"); bar && !leaping) bar->setScaleX(std::clamp(tr::fill(record), 0.0f, 1.0f));
    // Free uses come before payment: with `freetimes` 2 the line shows 2 beside the free icon, and
    // with 0 it shows the `leap` price beside the diamond.
    const bool free = jsonNum(*data_, "freetimes") != 0;
    drawLeapLine(free ? jsonGet(*data_, "freetimes") : jsonGet(*data_, "leap"), free);
}

void TrainingHallLayer::drawLeapLine(const json& count, bool free) {
    setText(widget("leap_caption"), free ? STRING.text("free_train") : STRING.text("cost") + "：");
    setFrame(widget("leap_icon"), free ? "practicepop_ft.png" : "diamond.png");
    setText(widget("leap_count"), num(count));
    engine::Node* caption = widget("leap_caption");
    engine::Node* n = widget("leap_count");
    // The count is placed where the caption ends. This has to follow setText, because the
    // caption's width depends on the wording just set.
    if (caption && n) n->setPosition(caption->getPosition().x + caption->getContentSize().width, caption->getPosition().y);
}

void TrainingHallLayer::update_turn(const json& number) {
    drawHeading("turn", hero());
    setText(widget("turn_text"), StringTable::fill(STRING.text("next_turn"), {jsonToStr(number)}));
}

void TrainingHallLayer::place_list() {
    engine::Node* root = this->root();
    engine::Node* area = widget("place_area");
    if (!root || !area) return;
    // The whole list is rebuilt on every change. Removing the old one by tag first keeps two lists
    // from lying on top of each other, and turnPage finds the current one by the same tag.
    root->removeChildByTag(kListTag);
    auto list = engine::ui::ListView::create();
    list->setName("place_list");
    list->setDirection(engine::ui::ScrollView::Direction::Vertical);
    list->setBounceEnabled(false);
    list->setContentSize(area->getContentSize());
    list->setPosition(area->getPosition());
    root->addChild(list, 3, kListTag);
    const size_t n = tr::placeCount(*data_);
    std::vector<size_t> rows;
    for (size_t i = 1; i <= tr::kRows; ++i) rows.push_back(i);
    kit::fillList<size_t>(*list, typeName(), kPlaceRow, rows, [this, n](engine::ui::Widget& row, const size_t& i, size_t) {
        const json& p = tr::placeAt(*data_, i);
        // Rows run over all positions, not just the owned ones. With n = 3, rows 1 to 3 are open,
        // row 4 offers the unlock button, and the later rows are only shown as disabled.
        const bool open = i <= n;
        show(engine::ui::findWidget(&row, "portrait"), open && jsonInt(p, "gid") != 0);
        if (open) setFrame(engine::ui::findWidget(&row, "portrait"), "a" + jsonStr(p, "image") + ".png");
        show(engine::ui::findWidget(&row, "disable"), !open);
        show(engine::ui::findWidget(&row, "level_badge"), open);
        setFrame(engine::ui::findWidget(&row, "level_badge"), "practice_lv" + jsonStr(p, "level") + ".png");
        engine::Node* lvUp = engine::ui::findWidget(&row, "lv_up_btn");
        // A place at the top level keeps its badge but loses the level-up button.
        const bool canLevel = open && jsonInt(p, "level") != tr::kTopLevel;
        show(lvUp, canLevel);
        enable(lvUp, canLevel);
        engine::Node* unlock = engine::ui::findWidget(&row, "unlock_btn");
        show(unlock, i == n + 1);
        enable(unlock, i == n + 1);
        // A `gid` of 0 marks an open place with nobody in it, so tapping such a row selects no
        // one.
        const bool training = open && jsonInt(p, "gid") != 0;
        kit::onCell<TrainingHallLayer>(row, "", weak(), [i, training](TrainingHallLayer& me) {
            if (training) me.selectByPlace(i);
        });
        // Copied by value, so the callback does not depend on a reference into the record, which
        // replies may change while the row exists.
        const json pid = jsonGet(p, "id");
        kit::onCell<TrainingHallLayer>(row, "lv_up_btn", weak(), [pid, i](TrainingHallLayer& me) { me.lv_up_place(pid, i); });
        kit::onCell<TrainingHallLayer>(row, "unlock_btn", weak(), [i](TrainingHallLayer& me) { me.unclock_place(i); });
    });
    list->doLayout();
    list->jumpToTop();
    // The fresh list stands at the top, so the page number has to go back to 0 with it.
    page_ = 0;
}

void TrainingHallLayer::turnPage(int by) {
    // Five pages, 0 to 4, each a quarter of the scroll range: page 3 scrolls to 75 percent. At
    // either end the clamp returns the current page and nothing moves.
    const int next = std::clamp(page_ + by, 0, 4);
    if (next == page_) return;
    page_ = next;
    if (engine::Node* root = this->root())
        if (auto* list = dynamic_cast<engine::ui::ListView*>(root->getChildByTag(kListTag).get()))
            list->scrollToPercentVertical(25.0f * static_cast<float>(page_), 0.5f, true);
}

std::vector<const engine::Node*> TrainingHallLayer::pickFrames() const {
    std::vector<const engine::Node*> out;
    const size_t n = tr::frameCount(*data_);
    for (size_t i = 1; i <= n; ++i) out.push_back(widget(nth("frame_", i)));
    return out;
}

// --- selection and touches ---

void TrainingHallLayer::select(int i, bool fromRow) {
    engine::Node* marker = widget("selected");
    engine::Node* frame = widget(nth("frame_", static_cast<size_t>(i)));
    if (marker && frame) marker->setPosition(frame->getPosition());
    // Must be set before the panel is redrawn, because hero() reads bSelect_ there. A selection
    // made from a place row does not notify the guide.
    bSelect_ = i;
    update_right_hero_info();
    if (!fromRow) kit::tellGuide();
}

void TrainingHallLayer::selectByPlace(size_t at) {
    const json gid = jsonGet(tr::placeAt(*data_, at), "gid");
    const auto heroes = jsonList(jsonGet(*data_, "list"));
    const size_t n = tr::frameCount(*data_);
    for (size_t i = 1; i <= n; ++i) {
        // The two fallbacks differ on purpose: if neither id can be read, -1 and -2 still do not
        // match, so a hero without an id is not taken for the trainee.
        if (jsonToNum(jsonGet(heroes[i - 1].get(), "id"), -1) != jsonToNum(gid, -2)) continue;
        setFrame(widget(nth("frame_", static_cast<size_t>(bSelect_))), "props_box_big_1.png");
        select(static_cast<int>(i), true);
        return;
    }
}

// Accepts each touch without looking at it; the hit tests are made on release in touchEnded.
bool TrainingHallLayer::touchBegan(engine::Touch&) { return true; }

void TrainingHallLayer::touchEnded(engine::Touch& touch) {
    // Touches do nothing while a dialog is flagged open or the hall is closing.
    if (Dialog || closing()) return;
    const engine::Vec2 at = touch.getLocation();
    const size_t n = tr::frameCount(*data_);
    for (size_t i = 1; i <= n; ++i) {
        engine::Node* frame = widget(nth("frame_", i));
        if (!frame || !frame->getParent()) continue;
        // The touch is brought into the space of the frame's parent, the same space the frame's
        // own position is given in.
        const engine::Vec2 p = frame->getParent()->convertToNodeSpace(at);
        if (!CommonTool::containPointBuyNode(p.x, p.y, *frame)) continue;
        kit::playClick();
        select(static_cast<int>(i), false);
    }
    // Read after the frame loop, since select may have changed it: a touch that picks a hero in
    // training sets rule_ to false, and the duration rows are then not tested.
    if (!rule_) return;
    for (int i = 1; i <= tr::kRules; ++i) {
        engine::Node* mark = widget(nth("check_", static_cast<size_t>(i)));
        if (!mark || !mark->getParent()) continue;
        // The zone is in screen points: the mark's panel is not at the origin.
        const engine::Vec2 m = mark->getParent()->convertToWorldSpace(mark->getPosition());
        if (!tr::inRowZone(at.x, at.y, m.x, m.y, mark->getContentSize().width, 350, 340)) continue;
        kit::playClick();
        check_select_ = i;
        update_check();
    }
}

// --- the clock ---

void TrainingHallLayer::tick() {
    // Counts on even when the selected hero is not training, because every place's remaining time
    // is measured against this one clock.
    ++time_;
    if (jsonInt(hero(), "ispractice") == 1) drawCountdown();
}

void TrainingHallLayer::drawCountdown() {
    if (shownPlace_ == 0) return;
    // arrivals_ holds the clock value at which this place's `cd` came in: 0 for those present at
    // opening, and time_ at the moment of the reply for later ones.
    const long long left = tr::remaining(tr::placeAt(*data_, shownPlace_), arrivals_[shownPlace_], time_);
    setText(widget("train_time"), tr::countdownText(left));
}

long long TrainingHallLayer::find_short_time() const { return tr::shortestTime(*data_, arrivals_, time_); }

// --- start, stop, places ---

void TrainingHallLayer::start_train() {
    if (tr::frameCount(*data_) == 0) return;
    // Positions count from 1, so 0 means that every place is taken; the player is told and nothing
    // is sent.
    const size_t free = tr::firstFreePlace(*data_);
    if (free == 0) {
        hint(STRING.text("no_train_place"));
        return;
    }
    const json fields = {{"type", check_select_}, {"pid", jsonGet(tr::placeAt(*data_, free), "id")}, {"gid", jsonGet(hero(), "id")}};
    // The place the hero takes is one the hall has.
    auto placed = [data = data_](const json& reply) {
        // `squence` is the position the server chose. It is held to 1 up to the place count
        // because the handler uses it as an index into both the places and arrivals_.
        const long long at = jsonInt(jsonGet(reply, "info"), "squence");
        return hasInfo(reply) && at >= 1 && at <= static_cast<long long>(tr::placeCount(*data));
    };
    request({.key = "practice_start", .fields = fields, .refusals = tr::kStart, .check = placed},
            [](TrainingHallLayer& me, const json& reply) {
        const json& info = jsonGet(reply, "info");
        const long long at = jsonInt(info, "squence");
        tr::fireTotal("updataSilver", jsonGet(info, "silver"));
        tr::fireTotal("updataGold", jsonGet(info, "gold"));
        show(me.widget(nth("flag_", static_cast<size_t>(me.bSelect_))), true);
        me.showPanel("train_panel");
        me.rule_ = false;
        // The hero and the place record each other: the hero keeps the place's id as `pid`, the
        // place keeps the hero's as `gid`. Both sides must change together, as lookups go in
        // either direction.
        json& h = me.hero();
        h["ispractice"] = 1;
        h["pid"] = jsonGet(info, "id");
        json& p = me.placeEntry(static_cast<size_t>(at));
        p["cd"] = jsonGet(info, "cd");
        p["gid"] = jsonGet(info, "gid");
        // Rows draw their portrait from the place entry, so the hero's picture is copied there
        // before place_list runs.
        p["image"] = jsonGet(h, "image");
        // Stamps the arrival of the new `cd`. Without it, the seconds already spent in the hall
        // would count against training that has only just begun.
        me.arrivals_[static_cast<size_t>(at)] = me.time_;
        me.shownPlace_ = static_cast<size_t>(at);
        me.place_list();
        me.update_train(h);
        if (tr::firstFreePlace(*me.data_) == 0) fireTrainHero(me.find_short_time());
    });
}

void TrainingHallLayer::stop_practice() {
    // Copied before the request because the handler sets the hero's `pid` to 0 and still needs the
    // old id to find the place being freed.
    const json former = jsonGet(hero(), "pid");
    request({.key = "practice_stop", .fields = {{"pid", former}}, .refusals = tr::kStop},
            [former](TrainingHallLayer& me, const json&) {
        hint(STRING.text("stop_success"));
        show(me.widget(nth("flag_", static_cast<size_t>(me.bSelect_))), false);
        json& h = me.hero();
        h["ispractice"] = 0;
        h["pid"] = 0;
        // An id that matches no place gives 0 and is skipped. Otherwise clearing `gid` makes the
        // place count as empty in the list drawn below.
        if (const size_t k = tr::placeById(*me.data_, former)) {
            me.placeEntry(k)["cd"] = 0;
            me.placeEntry(k)["gid"] = 0;
        }
        me.showPanel("rule_panel");
        me.rule_ = true;
        me.update_rule();
        me.place_list();
        fireTrainHero(0);
    });
}

// Builds the price question as two lines and opens it as a dialog. Confirming raises `event`, so
// the caller has to register its handler under that same name.
void TrainingHallLayer::confirm(const std::string& lastOfFirstLine, const json& price, const std::string& secondLine,
                                const char* event) {
    auto content = engine::Node::create();
    content->setName("practice_price");
    float x = 0;
    auto place = [&](const engine::NodePtr& piece, float width, float y) {
        piece->setAnchorPoint({0, 0.5f});
        piece->setPosition(x, y);
        content->addChild(piece);
        // Each piece starts where the last one ended. The diamond passes its width times 0.85,
        // because the content size does not include the scale: 40 wide advances x by 34.
        x += width;
    };
    auto label = [](const std::string& text) { return engine::ui::Text::create(text, STRING.TYPE(), 22); };
    auto ask = label(STRING.text("confrim_buy"));
    place(ask, ask->getContentSize().width, 0);
    auto diamond = engine::ui::ImageView::create("diamond.png", engine::ui::TextureResType::Plist);
    diamond->setScale(0.85f);
    place(diamond, diamond->getContentSize().width * 0.85f, 0);
    auto amount = label(num(price));
    amount->setName("price_amount");
    place(amount, amount->getContentSize().width, 0);
    auto what = label(lastOfFirstLine);
    place(what, what->getContentSize().width, 0);
    // Back to the left edge for the second line, which sits 40 below the first.
    x = 0;
    auto tip = label(secondLine);
    tip->setName("price_tip");
    place(tip, 0, -40);
    auto dialog = ConfirmDialog::create(engine::NodePtr(content));
    dialog->setFunc(STRING.text("confirm"), event);
    addToScene(dialog, kConfirmZ);
}

// First of two steps: asks the price and opens the dialog only if `gold` is numeric. `pid`
// identifies the place to the server, `row` finds it in the local record.
void TrainingHallLayer::lv_up_place(const json& pid, size_t row) {
    auto priced = [](const json& reply) { return hasInfo(reply) && totals::numeric(jsonGet(jsonGet(reply, "info"), "gold")); };
    request({.key = "get_levelup_price", .fields = {{"pid", pid}}, .refusals = tr::kLevelUpPrice, .check = priced},
            [pid, row](TrainingHallLayer& me, const json& reply) {
        const json& info = jsonGet(reply, "info");
        me.confirm(STRING.text("lv_up_place"), jsonGet(info, "gold"),
                   StringTable::fill(STRING.text("lv_up_place_tip"), {jsonToStr(jsonGet(info, "result"))}), "practice_lv_up");
        // The id is stored in the purchase message now, since sendLevelUp names only the message
        // and passes no fields of its own.
        if (Global::netMgr) Global::netMgr->get("practice_lv_up").set("pid", pid);
        if (Global::baseMgr)
            Global::baseMgr->registerFn("practice_lv_up", me.shared(), [row](TrainingHallLayer& m) { m.sendLevelUp(row); });
    });
}

void TrainingHallLayer::sendLevelUp(size_t row) {
    // The row was chosen before the dialog opened, so it is checked against the places again
    // before the handler writes to it.
    auto known = [data = data_, row](const json& reply) { return hasInfo(reply) && row <= tr::placeCount(*data); };
    request({.key = "practice_lv_up", .refusals = tr::kLevelUp, .check = known},
            [row](TrainingHallLayer& me, const json& reply) {
        const json& info = jsonGet(reply, "info");
        tr::fireTotal("updataGold", jsonGet(info, "gold"));
        hint(STRING.text("practice_lv_up_success"));
        // The level is written before the list is rebuilt, so the row shows its new badge and
        // drops the button if the top level was reached.
        me.placeEntry(row)["level"] = jsonGet(info, "level");
        me.place_list();
    });
}

// Works like lv_up_place, except that the price sits directly in the reply instead of under
// `info`, and the later purchase needs no place id.
void TrainingHallLayer::unclock_place(size_t row) {
    // Refused as a level-up's price is: the confirmation is built only from a success.
    request({.key = "get_unlock_price", .fields = {{"squence", row}}, .refusals = tr::kLevelUpPrice,
             .check = [](const json& reply) { return totals::numeric(jsonGet(reply, "gold")); }},
            [](TrainingHallLayer& me, const json& reply) {
        me.confirm(STRING.text("unclock_place"), jsonGet(reply, "gold"), STRING.text("unclock_tip"), "unclock_place");
        if (Global::baseMgr) Global::baseMgr->registerFn("unclock_place", me.shared(), [](TrainingHallLayer& m) { m.sendUnlock(); });
    });
}

void TrainingHallLayer::sendUnlock() {
    // A new place is accepted only while a row is left to show it, which also bounds the index
    // written to arrivals_.
    auto room = [data = data_](const json& reply) { return hasInfo(reply) && tr::placeCount(*data) + 1 <= tr::kRows; };
    request({.key = "practice_unlock", .refusals = tr::kUnlock, .check = room}, [](TrainingHallLayer& me, const json& reply) {
        const json& info = jsonGet(reply, "info");
        // The new place goes right after the last one, so three places give position 4. It is
        // worked out before the entry is added and then used for both the record and the arrival
        // stamp.
        const size_t at = tr::placeCount(*me.data_) + 1;
        tr::fireTotal("updataGold", jsonGet(info, "gold"));
        hint(STRING.text("unclock_success"));
        // The reply's `info` becomes the whole place entry, so its id, level and occupant are what
        // place_list reads next.
        me.placeEntry(at) = info;
        me.arrivals_[at] = me.time_;
        me.place_list();
        fireTrainHero(0);
    });
}
