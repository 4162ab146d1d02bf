/*
 * Shows the daily tasks by slot and lets the player accept, give up, claim or refresh them. The
 * cached record in data_ is the only task state: taskstatus and taskid followed by the slot number
 * hold each slot's state and task, with 0 for open, 1 for under way and 2 for completed. The
 * dailyTask functions work out buttons, progress and extra rewards from it. Each request's
 * callback therefore writes the record first and then redraws from it, and reports changes to the
 * rest of the game through the base manager's named functions.
 */
#include "ui/dailymission/DailyMissionLayer.h"

#include <algorithm>

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/HeroRecords.h"
#include "commonData/StringTable.h"
#include "dialog/HintDialog.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "guide/GuideTables.h"
#include "manager/BaseManager.h"
#include "tool/CommonTool.h"
#include "tool/Totals.h"

using kit::kHintZ;

using kit::setFrame;
using kit::setText;
using kit::show;

namespace dailyTask {

namespace {
std::string n(int slot) { return std::to_string(slot); }
}  // namespace

long long state(const json& data, int slot) { return jsonInt(data, "taskstatus" + n(slot)); }

const json& task(const json& data, int slot) { return jsonGet(data, "taskid" + n(slot)); }

// The first value is the entry of accive_task used as the label, and 0 means no label. A state
// outside 0 to 2 gives a blank, disabled button without an action.
Button button(const json& data, int slot) {
    switch (state(data, slot)) {
        case 0: {
            // Accepting needs attempts left and no task under way or unclaimed in any slot. With
            // number 3 and slot 2 in state 1, slot 1 still reads as accept but is disabled.
            bool busy = jsonInt(data, "number") == 0;
            for (int s = 1; s <= kSlots; ++s)
                if (state(data, s) == 1 || state(data, s) == 2) busy = true;
            return {1, !busy, Action::Accept};
        }
        case 1: return {2, true, Action::GiveUp};
        case 2: return {3, true, Action::Claim};
        default: return {0, false, Action::None};
    }
}

// Counts the tasks of all slots, whatever their state, and gives 0 when none has a star.
long long highestStar(const json& data) {
    long long top = 0;
    for (int s = 1; s <= kSlots; ++s) top = std::max(top, jsonInt(task(data, s), "star"));
    return top;
}

// A completed task shows its goal on both sides and ignores plan: a value of 5 gives "5/5". Under
// way, a missing plan reads as 0.
std::string progress(const json& data, int slot) {
    const json& t = task(data, slot);
    switch (state(data, slot)) {
        case 1: return jsonStr(t, "plan", "0") + "/" + jsonStr(t, "value");
        case 2: return jsonStr(t, "value") + "/" + jsonStr(t, "value");
        default: return "0/" + jsonStr(t, "value");
    }
}

// Fills out only when it returns true. Codes up to 2 describe an item by name, count and quality;
// higher ones describe a picture with an amount, so code 5 with a get_value of 20 gives
// prestige_icon.png and "x 20".
bool extraReward(const json& t, Extra& out) {
    const long long code = jsonInt(t, "get_type");
    if (code <= 2) {
        if (jsonNum(t, "get_num") <= 0) return false;
        // The empty picture is what tells drawSlot to draw an item's name instead of an icon.
        out = {"", jsonStr(t, "itemname") + "x" + jsonStr(t, "equip_num"), jsonInt(t, "quality")};
        return true;
    }
    // Codes 3 and 4 both give a grade-3 rune.
    const char* picture = code == 3 || code == 4 ? "rune3.png" : code == 5 ? "prestige_icon.png" : nullptr;
    // Codes above 5 have no picture and so show no extra reward.
    if (!picture || jsonNum(t, "get_value") <= 0) return false;
    out = {picture, "x " + jsonStr(t, "get_value"), 0};
    return true;
}

}  // namespace dailyTask

namespace dt = dailyTask;

namespace {

std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"Button_34", "count_lbl", "refresh_btn", "refresh_diamond", "refresh_price", "refresh_lbl"};
    // "name" and "name_" are two different widgets of a slot: drawSlot puts the title in name1 and
    // the description in name_1.
    for (int i = 1; i <= dt::kSlots; ++i)
        for (const char* part : {"bg_", "name", "pic_", "name_", "plan_", "complete_", "silver_", "accive_", "accive_lbl_"})
            w.push_back(part + std::to_string(i));
    return w;
}

const engine::Color3B kDone{0, 255, 0};
const engine::Color3B kWhite{255, 255, 255};

std::string s(int slot) { return std::to_string(slot); }

}  // namespace

const std::vector<std::string> DailyMissionLayer::kWidgets = widgetList();

void DailyMissionLayer::init() {
    Dialog = false;
    kit::openWithSheet(*this, kFiles.sheet);
    // Must be set before the first draw, since the drawing methods read through data_ without a
    // check.
    data_ = kit::cachedRecord(kFiles.cacheKey);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    onClick("Button_34", [](DailyMissionLayer& me) { me.close(); });
    showCount();
    update_mission();
    onClick("refresh_btn", [](DailyMissionLayer& me) { me.refresh(); }, kit::Sound | kit::Latch);
    updata_accive_btn();
    for (int i = 1; i <= dt::kSlots; ++i)
        onClick("accive_" + s(i), [i](DailyMissionLayer& me) {
            // The action is worked out at the press and not when the handler is attached, so one
            // handler serves a slot through all its states.
            switch (dt::button(*me.data_, i).action) {
                case dt::Action::Accept: me.accept(i); break;
                case dt::Action::GiveUp: me.giveUp(i); break;
                case dt::Action::Claim: me.claim(i); break;
                case dt::Action::None: break;
            }
        }, kit::Sound | kit::Latch);
    CommonTool::FadeIn(root);
}

void DailyMissionLayer::showCount() { setText(widget("count_lbl"), jsonStr(*data_, "number", "0") + "/6"); }

void DailyMissionLayer::update_mission() {
    // With no free refresh left, the diamond and the price appear and the label changes to its
    // paid wording. A record without a price leaves the price text as it was.
    const bool paid = jsonInt(*data_, "free_times") == 0;
    show(widget("refresh_diamond"), paid);
    show(widget("refresh_price"), paid);
    if (paid && jsonHas(*data_, "price")) setText(widget("refresh_price"), jsonStr(*data_, "price"));
    setText(widget("refresh_lbl"), STRING.text("refresh_task", paid ? 1 : 2));
    for (int i = 1; i <= dt::kSlots; ++i) drawSlot(i);
    // Set only after the loop, because every slot needs its stars made during the first pass. Set
    // inside drawSlot, it would leave the slots after the first without any.
    starsMade_ = true;
}

// Redraws one slot from the record, and may be called again at any time: the stars are made once
// and then only shown or hidden, while the extra reward is removed and built anew.
void DailyMissionLayer::drawSlot(int i) {
    const json& t = dt::task(*data_, i);
    const long long st = dt::state(*data_, i);
    setText(widget("name" + s(i)), jsonStr(t, "title"));
    setFrame(widget("pic_" + s(i)), "dailytaskpop_type" + jsonStr(t, "type") + ".png");
    setText(widget("name_" + s(i)), jsonStr(t, "description"));
    setText(widget("plan_" + s(i)), dt::progress(*data_, i), st == 2 ? kDone : kWhite);
    show(widget("complete_" + s(i)), st == 2);
    setText(widget("silver_" + s(i)), "x " + jsonStr(t, "silver"));

    engine::Node* panel = widget("bg_" + s(i));
    if (!panel) return;
    const std::string stars = "star_" + s(i) + "_";
    if (!starsMade_) kit::spreadRow(typeName(), kStars, *panel, stars);
    // A task with star 3 shows stars 1 to 3 and hides the rest, so a slot can go down as well as
    // up.
    for (int k = 1; k <= dt::kStars; ++k)
        if (auto star = panel->getChildByName(stars + s(k))) star->setVisible(k <= jsonInt(t, "star"));

    // Has to come before the early return below, or a new task without an extra reward would keep
    // the old task's on show.
    panel->removeChildByName("extra_" + s(i));
    dt::Extra extra;
    if (!dt::extraReward(t, extra)) return;
    // A list of one entry, so that the shared row builder makes the holder from its template.
    kit::buildRows<dt::Extra>(typeName(), kExtra, {extra}, [panel, i](engine::ui::Widget& holder, const dt::Extra& e, size_t) {
        holder.setName("extra_" + s(i));
        auto* pic = kit::partOf<engine::ui::ImageView>(holder);
        auto* label = kit::partOf<engine::ui::Text>(holder);
        if (!e.picture.empty()) {
            setFrame(pic, e.picture);
            setText(label, e.text);
        } else {
            // An item has its name in its quality's colour where the picture would be.
            if (pic && label) label->setPosition(pic->getPosition());
            // The label takes over the picture's position first; once the picture is removed there
            // is nothing to read it from.
            if (pic) pic->removeFromParent();
            setText(label, e.text, heroRecords::itemColor(json(e.quality)));
        }
        panel->addChild(holder.self());
    });
}

// Goes over all slots, not just the one that changed, because accepting a task in one slot
// disables accepting in the others.
void DailyMissionLayer::updata_accive_btn() {
    for (int i = 1; i <= dt::kSlots; ++i) {
        const dt::Button b = dt::button(*data_, i);
        setText(widget("accive_lbl_" + s(i)), b.label ? STRING.text("accive_task", b.label) : std::string());
        if (auto* button = widget<engine::ui::Button>("accive_" + s(i))) {
            button->setEnabled(b.enabled);
            button->setBright(b.enabled);
        }
    }
}

// Writes the record only. Callers follow it with updata_accive_btn, or the buttons would keep
// showing the old state.
void DailyMissionLayer::setState(int slot, long long state) { (*data_)["taskstatus" + s(slot)] = state; }

void DailyMissionLayer::accept(int slot) {
    static constexpr kit::Refusal kRefusals[] = {{-1, "player_not_exist"}, {-2, "task_times_not_enough"}, {-3, "had_one_task"}};
    request({.key = "accive_task", .fields = {{"s", slot}}, .refusals = kRefusals}, [slot](DailyMissionLayer& me, const json&) {
        me.setState(slot, 1);
        json& t = (*me.data_)["taskid" + s(slot)];
        // The lookup above creates the entry when it is missing, and plan can be written by name
        // only into an object.
        if (!t.is_object()) t = json::object();
        // The slot needs no redraw after this: with a value of 5 it read "0/5" while open, and
        // reads "0/5" with a plan of 0.
        t["plan"] = 0;
        me.updata_accive_btn();
        if (Global::baseMgr)
            Global::baseMgr->applyFn("updataDailyTask", json{{"status", 2}, {"plan", 0}, {"value", jsonGet(t, "value")},
                                                             {"name", jsonGet(t, "title")}, {"type", jsonGet(t, "type")}});
    });
}

void DailyMissionLayer::giveUp(int slot) {
    static constexpr kit::Refusal kRefusals[] = {{-1, "player_not_exist"}, {-2, "no_task_can_cancle"}};
    request({.key = "give_up_task", .fields = {{"s", slot}}, .refusals = kRefusals}, [slot](DailyMissionLayer& me, const json&) {
        // Back at 0, the slot no longer blocks the others, so the buttons of all open slots can
        // offer accepting again while attempts are left.
        me.setState(slot, 0);
        me.updata_accive_btn();
        // Status 1 reports that no task is under way and carries the attempts, where accept sends
        // status 2 with the task itself.
        if (Global::baseMgr)
            Global::baseMgr->applyFn("updataDailyTask", json{{"status", 1}, {"number", jsonGet(*me.data_, "number")}});
    });
}

void DailyMissionLayer::claim(int slot) {
    static constexpr kit::Refusal kRefusals[] = {{-1, "player_not_exist"}, {-2, "task_uncompleted"}, {-3, "get_equi_fail"}};
    request({.key = "task_get_reward", .fields = {{"s", slot}}, .refusals = kRefusals}, [slot](DailyMissionLayer& me,
                                                                                             const json& reply) {
        totals::fire(reply, {totals::kSilver});
        json& data = *me.data_;
        // Without this the slot would stay completed, and the redraws below would offer the reward
        // a second time.
        me.setState(slot, 0);
        // A reply without the slot's new task leaves the claimed one on show, offered again.
        if (const json& next = jsonGet(jsonGet(reply, "list"), s(slot)); next.is_object()) data["taskid" + s(slot)] = next;
        me.updata_accive_btn();
        me.update_mission();
        // A reply without a numeric count keeps the one on record. It is stored before showCount
        // and the report at the end, which both read it from there.
        if (totals::numeric(jsonGet(reply, "number"))) data["number"] = jsonGet(reply, "number");
        me.showCount();

        // The reward line is laid out around x 0: the words end there, the silver picture stands
        // at 30 and the amount starts at 60.
        auto line = engine::Node::create();
        line->setName("task_reward");
        auto words = engine::ui::Text::create(STRING.text("congratulation"), STRING.TYPE(), 22);
        words->setAnchorPoint({1, 0.5f});
        line->addChild(words);
        auto silver = engine::Sprite::createWithSpriteFrameName("silver.png");
        silver->setPosition({30, 0});
        line->addChild(silver);
        auto amount = engine::ui::Text::create("x" + jsonStr(reply, "silver"), STRING.TYPE(), 22);
        amount->setAnchorPoint({0, 0.5f});
        amount->setPosition({60, 0});
        line->addChild(amount);
        if (jsonHas(reply, "itemname")) {
            auto item = engine::ui::Text::create(" " + jsonStr(reply, "itemname") + "x" + jsonStr(reply, "itemnum"), STRING.TYPE(), 22);
            const engine::Color3B c = heroRecords::itemColor(jsonGet(reply, "quality"));
            item->setTextColor({c.r, c.g, c.b, 255});
            item->setAnchorPoint({0, 0.5f});
            // The item begins where the amount ends: an amount 40 wide puts it at x 100, so longer
            // numbers push it along.
            item->setPosition({60 + amount->getContentSize().width, 0});
            line->addChild(item);
        }
        // The hint belongs to the running scene and not to this layer, so closing the screen does
        // not take it away.
        if (engine::Scene* scene = engine::Director::instance().getRunningScene())
            scene->addChild(HintDialog::createWithNode(line), kHintZ);
        if (Global::baseMgr) Global::baseMgr->applyFn("updataDailyTask", json{{"status", 1}, {"number", jsonGet(data, "number")}});
    });
}

void DailyMissionLayer::refresh() {
    // Below kConfirmStars the refresh runs at once. From that many stars on, the player is asked
    // first, since a refresh can replace the task that has them.
    const long long star = dt::highestStar(*data_);
    if (star < dt::kConfirmStars) {
        refresh_func();
        return;
    }
    // The dialog knows its action only by name, so the handler must be registered under the same
    // name that setFunc is given below.
    if (Global::baseMgr) Global::baseMgr->registerFn("refresh_task", shared(), [](DailyMissionLayer& me) { me.refresh_func(); });
    auto confirm = ConfirmDialog::create(StringTable::fill(STRING.text("refresh_task_confirm"), {std::to_string(star)}),
                                         std::static_pointer_cast<DialogOwner>(shared()));
    confirm->setName("refresh_confirm");
    confirm->setFunc(STRING.text("confirm"), "refresh_task");
    if (engine::Scene* scene = engine::Director::instance().getRunningScene()) scene->addChild(confirm, kHintZ);
}

void DailyMissionLayer::refresh_func() {
    // Checked here as well because the call can come from the dialog, by which time the screen may
    // be closing or another request may be under way.
    if (closing() || waiting()) return;
    static constexpr kit::Refusal kRefusals[] = {{-1, "can_not_refresh_task"}, {-2, "player_not_exist"}, {-3, "get_equi_fail"}};
    request({.key = "refresh_task", .refusals = kRefusals}, [](DailyMissionLayer& me, const json& reply) {
        totals::fire(reply, {totals::kGold});
        json& data = *me.data_;
        // A price above 0 in the reply means that the free refreshes are used up, and storing 0
        // makes update_mission switch to the paid look.
        if (jsonNum(reply, "price") > 0) data["free_times"] = 0;
        if (jsonHas(reply, "price"))
            data["price"] = reply["price"];
        else
            data.erase("price");
        // Only open slots receive new tasks. One that is under way or completed keeps its task,
        // even if the reply carries another for that slot.
        for (int i = 1; i <= dt::kSlots; ++i)
            if (dt::state(data, i) == 0)
                if (const json& next = jsonGet(jsonGet(reply, "list"), s(i)); next.is_object()) data["taskid" + s(i)] = next;
        // No slot's state and no attempt count changed above, so the buttons stay valid and only
        // the tasks and the price are redrawn.
        me.update_mission();
    });
}

void DailyMissionLayer::close() {
    // Stops here when beginClose refuses, so the fade and removal are not started twice.
    if (!beginClose()) return;
    CommonTool::FadeOutAndRemove(this);
}

void DailyMissionLayer::onEnter() {
    kit::Screen<DailyMissionLayer>::onEnter();
    listener_ = kit::enterStage(WinID::DailyTasks, weak(), &DailyMissionLayer::touchBegan, &DailyMissionLayer::touchMoved,
                                &DailyMissionLayer::touchEnded);
}

void DailyMissionLayer::onExit() {
    // Drops the handler that refresh registered, so a confirmation answered after the screen has
    // left no longer reaches it. It is called even when no confirmation was ever opened.
    if (Global::baseMgr) Global::baseMgr->unRegisterFn("refresh_task", this);
    // Gives back what enterStage set up, with the same window id and the listener it returned,
    // before the base class leaves.
    kit::leaveStage(WinID::DailyTasks, listener_, kFiles.sheet, kFiles.texture);
    kit::Screen<DailyMissionLayer>::onExit();
}
