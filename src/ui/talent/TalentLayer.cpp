/*
 * Draws the talent screen from one cached record and changes that record in place as replies
 * arrive. Choosing a talent fetches its details, and a star-up posts the talent with its protect
 * and success flags; both merge the reply into the record and then redraw through update_right_ui.
 * The record describes the next star of one talent at a time, so its shared fields must belong to
 * the talent on show. The tick box is tested by hand in touchEnded, and its visibility is the
 * ticked state that starUp reads.
 */
#include "ui/talent/TalentLayer.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/HeroRecords.h"
#include "commonData/StringTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "guide/GuideTables.h"
#include "manager/BaseManager.h"
#include "manager/DataManager.h"
#include "tool/CommonTool.h"
#include "base/Screen.h"
#include "ui/pack/ResultBadge.h"

using kit::kHintZ;

namespace hr = heroRecords;
using kit::setText;
using kit::statusOk;
using engine::ui::Text;

namespace {

// The loop adds the numbered widgets, talent_btn_1, star_badge_1 and star_num_1 up to kTalents, so
// the list follows that constant.
std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close",      "talent_pic",  "talent_name",      "name2_lbl",       "star_count_lbl",
                                  "now_star",   "now_power",   "next_star",        "next_power",      "jade_cost",
                                  "scroll_name_cost", "scroll_cost", "jade_held", "scroll_name_held", "scroll_held",
                                  "tick",       "tip_lbl",     "gold_price",       "up_btn"};
    for (int n = 1; n <= TalentLayer::kTalents; ++n)
        for (const char* part : {"talent_btn_", "star_badge_", "star_num_"}) w.push_back(part + std::to_string(n));
    return w;
}

const json& member(const json& data, const char* key) { return jsonGet(data, key); }

// What a refused star-up shows; short of scrolls, it names the scroll's colour.
std::string upRefusal(const json& reply, const json& starup) {
    static const kit::Refusal table[] = {{-2, "can_not_lv_star"},       {-3, "can_not_get_star_rule"},
                                         {2, "tianfu_is_full"},         {3, "jade_not_enough_for_talent"},
                                         {5, "vip_lv_too_low_to_star"}, {6, "gold_not_enough_for_star"}};
    // Status 4 is handled ahead of the table because its text is put together from two strings,
    // the first chosen by the scroll's quality. A record without a quality counts as 1.
    if (kit::statusIs(reply, 4, true))
        return STRING.text("color", static_cast<int>(jsonInt(starup, "quality", 1))) + STRING.text("not_enough_juanzhou");
    return kit::hintText(kit::refusalOf(reply, table, {"wait_for_star"}, true), reply);
}

}  // namespace

const std::vector<std::string> TalentLayer::kWidgets = widgetList();

// Positions count from 1, like the widget names. An entry that is not an object comes back as
// null, so callers can read fields from the result without testing it.
const json& TalentLayer::record(int position) const {
    const json& r = hr::entry(jsonGet(*data_, "list"), static_cast<size_t>(position));
    return r.is_object() ? r : jsonNull();
}

void TalentLayer::init() {
    kit::openWithSheet(*this, kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;

    data_ = kit::cachedRecord(kFiles.cacheKey);

    // Hidden means unticked, which matches the two zero flags set below. The raised order draws
    // the tick above siblings that shared its old order.
    if (engine::Node* tick = widget("tick")) {
        tick->setVisible(false);
        tick->setLocalZOrder(tick->getLocalZOrder() + 1);
    }
    protect_ = success_ = 0;
    select_button(1);
    update_right_ui(1);

    for (int n = 1; n <= kTalents; ++n)
        onClick("talent_btn_" + std::to_string(n), [n](TalentLayer& me) { me.choose(n); });
    onClick("up_btn", [](TalentLayer& me) { me.starUp(); });
    onClick("close", [](TalentLayer& me) { me.close(); });
    CommonTool::FadeIn(root);
}

// Sets the scale of every talent button, so the one chosen before shrinks back without being
// remembered.
void TalentLayer::select_button(int position) {
    for (int n = 1; n <= kTalents; ++n)
        if (engine::Node* b = widget("talent_btn_" + std::to_string(n))) b->setScale(n == position ? kChosenScale : 1);
}

// Redraws the badges of all talents and the details of talent n from data_ alone. Callers must
// therefore update data_ first.
void TalentLayer::update_right_ui(int n) {
    const json& data = *data_;
    const long long mode = jsonInt(data, "mode");
    if (auto* up = widget<engine::ui::Button>("up_btn")) {
        // ismax is tested before mode, so a full talent disables the button whatever mode says. A
        // mode other than 1 or 2 leaves the button as it was.
        if (jsonInt(data, "ismax") == 1) {
            up->setEnabled(false);
            up->setBright(false);
            up->setTitleText(STRING.text("already_max_lv"));
        } else if (mode == 1 || mode == 2) {
            up->setEnabled(true);
            up->setBright(true);
            up->setTitleText(STRING.text(mode == 1 ? "dunwu" : "shengxing"));
            setText(widget("tip_lbl"), STRING.text(mode == 1 ? "fail_to_star" : "success_100"));
        }
    }
    for (int i = 1; i <= kTalents; ++i) {
        const long long star = jsonInt(record(i), "star");
        // Talents without a star hide their badge.
        if (engine::Node* badge = widget("star_badge_" + std::to_string(i))) badge->setVisible(star != 0);
        setText(widget("star_num_" + std::to_string(i)), jsonStr(record(i), "star"));
    }

    const json& r = record(n);
    const std::string name = STRING.text("keji", n);
    if (auto* pic = widget<engine::ui::ImageView>("talent_pic"))
        pic->loadTexture("talent_" + std::to_string(n) + ".png", engine::ui::TextureResType::Plist);
    setText(widget("talent_name"), name);
    const engine::Color3B nowColour = hr::heroNameColor(jsonGet(r, "quality"));
    const std::string nowStar = jsonStr(r, "star") + STRING.text("xing");
    const std::string nowPower = name + " + " + jsonStr(r, "power") + " " + STRING.text("talent_all_hero");
    setText(widget("now_star"), nowStar, nowColour);
    setText(widget("now_power"), nowPower);
    setText(widget("jade_held"), jsonStr(data, "jade"));
    setText(widget("scroll_held"), jsonStr(member(data, "scroll"), "num", "0"));
    setText(widget("name2_lbl"), name);
    setText(widget("star_count_lbl"), jsonStr(r, "star"));

    const json& starup = member(data, "starup");
    // Without a starup object there is no next star to describe. The next column then repeats the
    // present star and power, and the costs read 0.
    const bool next = starup.is_object();
    const int q = next ? static_cast<int>(jsonInt(starup, "quality", 1)) : 1;
    const engine::Color3B nextColour = hr::heroNameColor(next ? jsonGet(starup, "quality") : json(1));
    if (next) {
        setText(widget("next_star"), jsonStr(starup, "star") + STRING.text("xing"), nextColour);
        setText(widget("next_power"), name + " + " + jsonStr(starup, "power") + " " + STRING.text("talent_all_hero"));
        setText(widget("jade_cost"), jsonStr(starup, "jade"));
        setText(widget("scroll_cost"), jsonStr(starup, "part"));
        // The price follows what the tick would buy in this mode. With success 50 and protect 20,
        // mode 2 shows 50 and mode 1 shows 20.
        setText(widget("gold_price"), jsonStr(starup, mode == 2 ? "success" : "protect") + STRING.text("gold"));
    } else {
        setText(widget("next_star"), nowStar, nowColour);
        setText(widget("next_power"), nowPower);
        setText(widget("jade_cost"), "0");
        setText(widget("scroll_cost"), "0");
        setText(widget("gold_price"), "0" + STRING.text("gold"));
    }
    // One name serves both the cost and the held line. It takes the next star's quality, since
    // that decides which scroll is spent; without a next star the quality is 1.
    const std::string scrollName = STRING.text("color", q) + STRING.text("keji_short", n) + STRING.text("scroll") + ":";
    setText(widget("scroll_name_cost"), scrollName, nextColour);
    setText(widget("scroll_name_held"), scrollName, nextColour);
}

void TalentLayer::choose(int position) {
    // The button grows at once, while the details wait for the reply.
    select_button(position);
    request({.key = "talent_info",
             .fields = {{"type", jsonGet(record(position), "type")}},
             .otherwise = kit::Hint{"view_talent_fail"},
             .refusalZ = kHintZ},
            [position](TalentLayer& me, const json& reply) {
        json& data = *me.data_;
        // These fields belong to the talent shown last. A key missing from the reply is erased,
        // not kept, or a talent without a starup would show the previous talent's costs.
        for (const char* key : {"mode", "starup", "ismax", "scroll"}) {
            if (jsonHas(reply, key))
                data[key] = reply[key];
            else
                data.erase(key);
        }
        // The list index is one below the position. The size test keeps position 5 from writing
        // past a list of four, and a missing list is skipped because it is not an array.
        if (json& list = data["list"]; list.is_array() && static_cast<size_t>(position) <= list.size())
            list[static_cast<size_t>(position - 1)] = jsonGet(reply, "info");
        // Changed only once the reply is in, so starUp keeps acting on the talent whose details
        // are loaded.
        me.shown_ = position;
        me.update_right_ui(position);
    });
}

// The tick is one box with two meanings: it sets protect in mode 1 and success in mode 2, so these
// branches never leave both at 1. Ticked in mode 2, the request carries protect 0 and success 1;
// unticked, both are 0.
void TalentLayer::starUp() {
    const bool ticked = widget("tick") && widget("tick")->isVisible();
    const long long mode = jsonInt(*data_, "mode");
    if (!ticked) {
        protect_ = success_ = 0;
    } else if (mode == 2) {
        protect_ = 0;
        success_ = 1;
    } else if (mode == 1) {
        protect_ = 1;
        success_ = 0;
    }
    // Copied, so the reply is written to the talent it was sent for even if another one has been
    // chosen meanwhile.
    const int n = shown_;
    std::weak_ptr<TalentLayer> w = weak();
    // Status 4 names the scroll of the star-up record's colour.
    kit::post({.key = "talent_up", .fields = {{"type", n}, {"protect", protect_}, {"success", success_}}}, [w, n](const json& reply) {
        // The reply can arrive after the screen is gone; the weak pointer then yields nothing and
        // the reply is dropped.
        auto me = w.lock();
        if (!me) return;
        json& data = *me->data_;
        if (!statusOk(reply)) {
            // On a refusal the record is left untouched, and its starup still tells which scroll
            // was short.
            kit::showHint(upRefusal(reply, jsonGet(data, "starup")), kHintZ);
            return;
        }
        if (Global::baseMgr) Global::baseMgr->applyFn("updataGold", jsonGet(reply, "gold"));
        data["jade"] = jsonGet(reply, "jade");
        // The picture is picked by the failed field: a reply without it shows lvstar0.png, and a
        // failed of 1 shows lvstar1.png.
        resultBadge::show("lvstar" + jsonStr(reply, "failed", "0") + ".png", jsonInt(reply, "hit"), kHintZ);
        for (const char* key : {"ismax", "mode", "scroll"}) data[key] = jsonGet(reply, key);
        if (jsonGet(reply, "starup").is_object()) data["starup"] = reply["starup"];
        if (json& list = data["list"]; list.is_array() && static_cast<size_t>(n) <= list.size())
            list[static_cast<size_t>(n - 1)] = jsonGet(reply, "info");
        me->update_right_ui(n);
    });
}

void TalentLayer::touchEnded(engine::Touch& touch) {
    engine::Node* tick = widget("tick");
    if (closing() || !tick || !tick->getParent()) return;
    // The touch is converted to the space of the tick's parent, where the tick's own position is
    // measured.
    const engine::Vec2 p = tick->getParent()->convertToNodeSpace(touch.getLocation());
    // The hit test does not ask whether the tick is visible, because a hidden tick must still be
    // touchable to be switched on.
    if (!CommonTool::containPointBuyNode(p.x, p.y, *tick)) return;
    kit::playClick();
    if (tick->isVisible()) {
        tick->setVisible(false);
        // Unticking clears the flags at once, while ticking leaves them for starUp, which knows
        // the mode at the time of sending.
        protect_ = success_ = 0;
    } else {
        tick->setVisible(true);
    }
}

void TalentLayer::close() {
    if (!beginClose()) return;
    CommonTool::FadeOutAndRemove(this);
}

void TalentLayer::onEnter() {
    kit::Screen<TalentLayer>::onEnter();
    // The window id must be the one passed to leaveStage in onExit, where the listener stored here
    // is handed back.
    listener_ = kit::enterStage(WinID::Astrology_12, weak(), &TalentLayer::touchBegan, &TalentLayer::touchMoved,
                                        &TalentLayer::touchEnded);
}

void TalentLayer::onExit() {
    kit::leaveStage(WinID::Astrology_12, listener_, kFiles.sheet, kFiles.texture);
    kit::Screen<TalentLayer>::onExit();
}
