/*
 * Draws the contest from the cached record and sends a drink when one of the two buttons is
 * tapped. init sets the slot marks and the buttons once, while update_log redraws the log lines
 * after each success. go_drink reads the slot from the record at the moment of the tap, and drunk
 * puts the reply's log entry into that same record before redrawing. The functions in the drink
 * namespace work on the record alone and touch no widget.
 */
#include "ui/drink/DrinkLayer.h"

#include "base/SceneKit.h"
#include "commonData/StringTable.h"
#include "engine/ui/Widget.h"
#include "guide/GuideTables.h"

using kit::kHintZ;

namespace {

constexpr kit::Refusal kDrinkRefusals[] = {
    {-1, {"get_activity_info_fail"}}, {-2, {"countrybanquet_lack_gold"}}, {-3, {"bag_had_receive"}},
    {-4, {"deduct_gold_fail"}},       {-5, {"parameter_error"}},          {-6, {"no_time_to_get"}}};

// The cast gives null for a missing node as well as for one that is no widget, so callers need not
// check first.
void greyOut(engine::Node* node) {
    auto* b = dynamic_cast<engine::ui::Widget*>(node);
    if (!b) return;
    b->setBright(false);
    b->setTouchEnabled(false);
}

}  // namespace

namespace drink {

bool slotOpen(const json& data, int slot) { return jsonInt(data, slot == 1 ? "status1" : "status2") == 1; }

json slotId(const json& data) {
    const json& list = jsonGet(data, "list");
    const size_t at = !slotOpen(data, 1) && slotOpen(data, 2) ? 1 : 0;
    return jsonGet(jsonGet(list, at), "id");
}

std::string logText(const json& entry) {
    const std::string when = jsonStr(entry, "dateline");
    // double_type counts from 0 and the text list from 1, so 0 picks entry 1. A missing value
    // reads as -1, becomes 0 and leaves the time alone.
    const json& kind = jsonGet(entry, "double_type");
    const long long at = jsonToInt(kind, -1) + 1;
    // Text counts only when it is exactly the number it parses to: "2" passes, "02" and "2.5" do
    // not.
    const bool whole = kind.is_number_integer() || kind.is_number_unsigned() ||
                       (kind.is_string() && jsonToStr(kind) == std::to_string(at - 1));
    if (!whole || at < 1 || static_cast<size_t>(at) > STRING.size("get_drink")) return when;
    return when + " " + STRING.text("get_drink", static_cast<int>(at));
}

// The log may be an object keyed from "1" or an array, and keeps its form. The entry replaces the
// first one, so the log does not grow; an empty or missing log becomes an array of one.
void putFirst(json& data, const json& entry) {
    if (!data.is_object()) data = json::object();
    json& log = data["log"];
    if (log.is_object() && !log.empty())
        log["1"] = entry;
    else if (log.is_array() && !log.empty())
        log[0] = entry;
    else
        log = json::array({entry});
}

}  // namespace drink

void DrinkLayer::init() {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    if (!openPop({kFiles.layout, &kWidgets, kFiles.sheet, WinID::JoyWine})) return;
    onClick("close_btn", [](DrinkLayer& me) { me.closePop(); });
    // A refusal built the screen too: it has no open slot then.
    kit::show(widget("Image_14"), drink::slotOpen(*data_, 1));
    kit::show(widget("Image_14_0"), drink::slotOpen(*data_, 2));
    // The buttons choose the drink, not the slot, so one open slot is enough to keep both alive.
    if (!drink::slotOpen(*data_, 1) && !drink::slotOpen(*data_, 2)) {
        greyOut(widget("btn1"));
        greyOut(widget("btn2"));
    }
    onClick("btn1", [](DrinkLayer& me) { me.go_drink(0); }, kit::Sound | kit::Latch);
    onClick("btn2", [](DrinkLayer& me) { me.go_drink(1); }, kit::Sound | kit::Latch);
    update_log();
}

void DrinkLayer::update_log() {
    const auto entries = jsonList(*data_, "log");
    for (int k = 1; k <= kLines; ++k) {
        const std::string n = std::to_string(k);
        engine::Node* name = widget("name" + n);
        engine::Node* text = widget("text" + n);
        engine::Node* pic = widget("pic" + n);
        // All the lines are visited even when the log is shorter; the null entry then hides what a
        // line may have shown before.
        const json& entry = static_cast<size_t>(k) <= entries.size() ? entries[k - 1].get() : jsonNull();
        const bool shown = entry.is_object() && jsonHas(entry, "nickname") && !jsonGet(entry, "nickname").is_null();
        for (engine::Node* part : {name, text, pic}) kit::show(part, shown);
        if (!shown) continue;
        kit::setText(name, jsonStr(entry, "nickname"));
        kit::setText(text, drink::logText(entry));
        kit::setFrame(pic, "drink" + jsonStr(entry, "type") + ".png");
        // Each part 5 points after the one before, by what it measures now.
        if (name && text) text->setPositionX(name->getPositionX() + name->getContentSize().width * name->getScaleX() + kGap);
        // Runs after the text has moved, since it starts from the text's new x. At scale 1, a name
        // at 100 and 60 wide puts the text at 165, and a text 80 wide puts the picture at 250.
        if (text && pic) pic->setPositionX(text->getPositionX() + text->getContentSize().width * text->getScaleX() + kGap);
    }
}

void DrinkLayer::go_drink(int type) {
    if (closing()) return;
    request({.key = "go_drink",
             .fields = {{"id", drink::slotId(*data_)}, {"type", type}},
             .refusalField = "",
             .refusals = kDrinkRefusals},
            [](DrinkLayer& me, const json& reply) { me.drunk(reply); });
}

void DrinkLayer::drunk(const json& reply) {
    kit::showHint(STRING.text("complete_success"), kHintZ);
    kit::fireTotals(jsonGet(reply, "reward"), {.act = "act", .gold = "gold"});
    const json& entry = jsonGet(reply, "log");
    // A reply without a log entry leaves the log as it was.
    if (entry.is_object()) drink::putFirst(*data_, entry);
    update_log();
}
