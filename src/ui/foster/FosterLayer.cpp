/*
 * Runs the cultivation screen on one shared JSON reply: hero records are read from it, changed in
 * it and drawn from it again. A roll's result is stored under "cultivate" on the hero's record.
 * While it is there, showHeroInfo() hides the roll and close buttons and opens the second panel,
 * whose save and give-up buttons empty it once the server agrees. Hero places count from 1, as the
 * keys of the list do. The mode boxes are not buttons: a tap on one is worked out from the raw
 * touch points in touchEnded().
 */
#include "ui/foster/FosterLayer.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/DailyTask.h"
#include "commonData/HeroRecords.h"
#include "commonData/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "guide/GuideTables.h"
#include "tool/CommonTool.h"
#include "tool/Totals.h"
#include "ui/foster/FosterRules.h"
#include "ui/mainMap/HeroAttrs.h"

namespace fr = fosterRules;
using kit::setFrame;
using kit::setText;
using kit::show;

namespace {

constexpr kit::Refusal kRoll[] = {{4, {"no_gold"}}, {3, {"silver_not_enough"}}};
constexpr float kBob = 5;
constexpr float kBobStep = 0.3f;
constexpr float kScrollTime = 0.5f;

// The loops spell out the numbered names, box_1 to mode_price_4 for the modes and cur_name_1 to
// up_arrow_3 for the three attributes. The methods below put the same names together from a prefix
// and a number, so both sides must change together.
std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"title",   "hero_list", "left_btn", "right_btn",  "mode_mark",  "vip_badge",
                                  "cur_panel", "cur_head", "cur_cap", "roll_btn",  "close_btn",  "up_panel",
                                  "up_cap",  "save_btn",  "giveup_btn", "up_close_btn"};
    for (int k = 1; k <= 4; ++k)
        for (const char* part : {"box_", "mode_name_", "mode_price_"}) w.push_back(part + std::to_string(k));
    for (int k = 1; k <= 3; ++k)
        for (const char* part : {"cur_name_", "cur_val_", "up_name_", "up_val_", "up_arrow_"}) w.push_back(part + std::to_string(k));
    return w;
}

using kit::setTitle;

// Mode 1 is paid in silver, the others in gold.
std::string priceText(int mode, const json& price) {
    return jsonToStr(price) + STRING.text(mode == 1 ? "silver" : "gold");
}

}  // namespace

const std::vector<std::string> FosterLayer::kWidgets = widgetList();

// Whatever is not an object comes back as the null JSON, so callers need just one is_object() test
// for "no such hero".
const json& FosterLayer::hero(size_t place) const {
    const json& h = heroRecords::entry(jsonGet(*data_, "list"), place);
    return h.is_object() ? h : jsonNull();
}

// The writable twin of hero(). The [] adds "list" when it is missing, which needs data_ to be an
// object; init() sees to that. Callers still have to test the record with is_object() before they
// write to it.
json& FosterLayer::heroRecord(size_t place) { return heroRecords::entry((*data_)["list"], place); }

void FosterLayer::init(SharedJson reply) {
    // A missing or malformed reply becomes an empty object, so the rest of the screen can look
    // into data_ without a null check. A good reply is shared and not copied: changes to hero
    // records show up for whoever else holds it.
    data_ = reply && reply->is_object() ? reply : std::make_shared<json>(json::object());
    kit::openWithSheet(*this, kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    setText(widget("title"), STRING.text("ID_80"));
    const json& rule = jsonGet(*data_, "rule");
    // The presence of rule "4" decides whether the fourth mode exists. The flag hides its widgets
    // here and shuts out its box in touchEnded().
    vip_ = jsonGet(rule, "4").is_object();
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        const json& r = jsonGet(rule, n);
        const bool offered = k < 4 || vip_;
        for (const char* part : {"box_", "mode_name_", "mode_price_"}) show(widget(part + n), offered);
        setText(widget("mode_name_" + n), jsonStr(r, "name") + STRING.text("colon"));
        // The field read here has to agree with the currency priceText() adds: silver for mode 1,
        // gold for the rest.
        showPrice(k, jsonGet(r, k == 1 ? "silver" : "gold"));
    }
    show(widget("vip_badge"), vip_);
    selectMode(1);

    setText(widget("cur_cap"), STRING.text("ID_76"));
    setText(widget("up_cap"), STRING.text("ID_77"));
    setTitle(widget("roll_btn"), STRING.text("peiyang", 5));
    setTitle(widget("save_btn"), STRING.text("ID_78"));
    setTitle(widget("giveup_btn"), STRING.text("ID_79"));
    onClick("roll_btn", [](FosterLayer& me) { me.roll(); }, kit::Sound | kit::Latch);
    onClick("save_btn", [](FosterLayer& me) { me.save(); }, kit::Sound | kit::Latch);
    onClick("giveup_btn", [](FosterLayer& me) { me.giveUp(); }, kit::Sound | kit::Latch);
    onClick("close_btn", [](FosterLayer& me) { me.close(); });
    // The pending roll stays on the server: the screen just goes, untold.
    onClick("up_close_btn", [](FosterLayer& me) {
        if (me.beginClose()) me.removeFromParent();
    });
    onClick("left_btn", [](FosterLayer& me) { me.arrow(-1); });
    onClick("right_btn", [](FosterLayer& me) { me.arrow(1); });

    initList(jsonGet(*data_, "list"));
    showHeroInfo();
    CommonTool::FadeIn(root);
}

void FosterLayer::initList(const json& list) {
    auto* view = widget<engine::ui::ListView>("hero_list");
    heroes_ = fr::heroCount(list);
    if (!view) return;
    std::vector<size_t> places;
    // The list is filled with places and not records, so a cell reads its hero when it is made and
    // picks up changes stored since.
    for (size_t i = 1; i <= heroes_; ++i) places.push_back(i);
    kit::fillList<size_t>(*view, typeName(), kHeroCell, places, [this](engine::ui::Widget& row, const size_t& place, size_t) {
        const json& h = hero(place);
        // The cell's root is itself the button that carries the quality box; a root of another
        // type keeps the picture it has.
        if (auto* b = dynamic_cast<engine::ui::Button*>(&row))
            b->loadTextureNormal(heroRecords::bigBoxFrame(heroRecords::quality(h)), engine::ui::TextureResType::Plist);
        setFrame(engine::ui::findWidget(&row, "head"), heroRecords::headPicture(h));
        setText(engine::ui::findWidget(&row, "name"), jsonStr(h, "name"));
        show(engine::ui::findWidget(&row, "selected"), place == selected_);
        kit::onCell<FosterLayer>(row, "", weak(), [place](FosterLayer& me) { me.choose(place); }, kit::Quiet);
    });
}

void FosterLayer::choose(size_t place) {
    if (place == selected_ || closing()) return;
    auto* view = widget<engine::ui::ListView>("hero_list");
    // A row not made yet draws the mark from selected_ when it is.
    auto mark = [view](size_t at, bool on) {
        // Places start at 1 and the view's items at 0, so place 3 is item 2. The test at >= 1
        // keeps the unsigned subtraction from wrapping round.
        if (engine::Node* row = view && at >= 1 ? view->madeItem(at - 1) : nullptr) show(engine::ui::findWidget(row, "selected"), on);
    };
    mark(selected_, false);
    mark(place, true);
    // Order matters here: the old mark goes off while selected_ still names it, and showHeroInfo()
    // reads the new value.
    selected_ = place;
    showHeroInfo();
}

void FosterLayer::arrow(int direction) {
    // counter_ moves here and nowhere else, so dragging the list by hand does not change where the
    // next arrow press goes.
    counter_ = fr::arrowStep(counter_, direction);
    if (auto* view = widget<engine::ui::ListView>("hero_list"))
        view->scrollToPercentHorizontal(fr::scrollPercent(counter_), kScrollTime, true);
}

void FosterLayer::onEnter() {
    engine::Layer::onEnter();
    // The listener is kept so that onExit() can hand it back.
    listener_ = kit::enterStage(WinID::ToCultivate, weak(), &FosterLayer::touchBegan, &FosterLayer::touchMoved,
                                &FosterLayer::touchEnded);
}

void FosterLayer::onExit() {
    kit::leaveStage(WinID::ToCultivate, listener_, kFiles.sheet, kFiles.texture);
    engine::Layer::onExit();
}

bool FosterLayer::touchBegan(engine::Touch& touch) {
    // Kept so that touchEnded() can tell a tap from a drag.
    begin_ = touch.getLocation();
    return true;
}

void FosterLayer::touchEnded(engine::Touch& touch) {
    if (closing()) return;
    // Boxes start zeroed, that is, not offered: one whose widget is missing keeps that state and
    // boxAt() passes over it.
    std::array<fr::Box, 4> boxes{};
    for (int k = 1; k <= 4; ++k) {
        engine::Node* b = widget("box_" + std::to_string(k));
        if (!b || !b->getParent()) continue;
        // A box's position is in its parent's coordinates, while the touch is in world ones;
        // without the conversion the two could not be compared.
        boxes[static_cast<size_t>(k - 1)] = {b->getParent()->convertToWorldSpace(b->getPosition()), b->getContentSize(),
                                             k < 4 || vip_};
    }
    if (auto m = fr::boxAt(begin_, touch.getLocation(), boxes, mode_)) selectMode(*m);
}

void FosterLayer::selectMode(int mode) {
    mode_ = mode;
    engine::Node* mark = widget("mode_mark");
    engine::Node* box = widget("box_" + std::to_string(mode));
    // The position is copied as it is, which holds as long as the mark and the boxes are placed in
    // the same coordinates.
    if (mark && box) mark->setPosition(box->getPosition());
}

void FosterLayer::showPrice(int mode, const json& price) {
    setText(widget("mode_price_" + std::to_string(mode)), priceText(mode, price));
}

// --- the two panels ---

void FosterLayer::drawLines(const json& h, const char* prefix, const json& bonuses, bool ceilingMark) {
    // The type is a number matched against the line: 2 paints the second attribute, zhili, in red
    // and leaves the other two black.
    const long long type = jsonInt(h, "type");
    for (int k = 1; k <= 3; ++k) {
        const std::string n = std::to_string(k);
        const char* attr = fr::kAttrs[k - 1];
        const engine::Color3B colour = type == k ? heroAttrs::kRed : heroAttrs::kBlack;
        // A base of 120 with a bonus of 15 reads "120 + 15". For the current panel the bonuses
        // come from the hero's own record, for the other one from the pending roll.
        std::string value = jsonStr(h, attr, "0") + " + " + jsonStr(bonuses, std::string(attr) + "up", "0");
        if (ceilingMark && fr::atCeiling(h, attr)) value += STRING.text("ID_127");
        setText(widget(prefix + std::string("name_") + n), heroAttrs::hallText(attr) + STRING.text("colon"), colour);
        setText(widget(prefix + std::string("val_") + n), value, colour);
    }
}

void FosterLayer::showHeroInfo() {
    const json& h = hero(selected_);
    const bool any = h.is_object();
    setText(widget("cur_head"), any ? jsonStr(h, "name") + " Lv." + jsonStr(h, "level") : "");
    drawLines(h, "cur_", h, true);
    // Nobody to cultivate: no roll.
    show(widget("roll_btn"), any && !fr::hasPending(h));
    // With a roll pending the ordinary close button goes as well; the ways on are save, give up
    // and the second panel's own close button.
    show(widget("close_btn"), !fr::hasPending(h));
    if (fr::hasPending(h))
        showHeroUpInfo(h);
    else
        show(widget("up_panel"), false);
}

void FosterLayer::showHeroUpInfo(const json& h) {
    const json& roll = jsonGet(h, "cultivate");
    show(widget("up_panel"), true);
    // Hidden here too because rolled() calls this method directly, without passing through
    // showHeroInfo().
    show(widget("roll_btn"), false);
    show(widget("close_btn"), false);
    drawLines(h, "up_", roll, false);
    for (int k = 1; k <= 3; ++k) {
        engine::Node* spot = widget("up_arrow_" + std::to_string(k));
        if (!spot) continue;
        // The spot may still hold the sign of an earlier roll; without this they would pile up.
        spot->removeAllChildren();
        const std::string field = std::string(fr::kAttrs[k - 1]) + "up";
        // A rolled 12 against a saved 9 gets the up sign, 7 against 9 the down sign, and equal
        // values get none.
        const int trend = fr::trend(jsonGet(roll, field), jsonGet(h, field));
        if (trend == 0) continue;
        auto sign = engine::ui::ImageView::create(trend > 0 ? "up_sign.png" : "down_sign.png", engine::ui::TextureResType::Plist);
        sign->setName("arrow");
        const float dy = trend > 0 ? kBob : -kBob;
        // Two equal and opposite moves bring the sign back to its start each round, so it bobs
        // without drifting. The first move goes the way of the trend.
        sign->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(kBobStep, {0, dy}), engine::MoveBy::create(kBobStep, {0, -dy})})));
        spot->addChild(sign);
    }
}

// --- roll, save, give up ---

void FosterLayer::roll() {
    const json& h = hero(selected_);
    if (!h.is_object()) return;
    // Taken when the request leaves: the player may pick another mode before the reply, and the
    // new price belongs to the mode that was rolled.
    const int mode = mode_;
    request({.base = APP_DATA.T2_URL, .c = "cultivate", .m = "roll", .fields = {{"gid", jsonGet(h, "id")}, {"mode", mode}},
             .refusals = kRoll},
            [mode](FosterLayer& me, const json& reply) { me.rolled(mode, reply); });
}

void FosterLayer::rolled(int mode, const json& reply) {
    const json& info = jsonGet(reply, "info");
    // Checked before anything is changed, since hasPending() goes by "type" and would not see a
    // roll stored without it.
    if (!info.is_object() || !jsonHas(info, "type")) {
        kit::showHint(STRING.text("undefined_error"), 20);
        return;
    }
    kit::tellGuide();
    dailyTask::count(7);
    totals::fire("updataGold", info, "gold");
    totals::fire("updataSilver", info, "silver");
    json& h = heroRecord(selected_);
    if (h.is_object()) {
        // Built afresh so that nothing of an earlier roll stays behind. The "gid" kept here is
        // what save() and giveUp() send later.
        json pending = json::object();
        for (const char* f : {"gid", "wuliup", "zhiliup", "tiliup", "type"})
            if (jsonHas(info, f)) pending[f] = info[f];
        h["cultivate"] = pending;
    }
    if (jsonHas(reply, "next")) showPrice(mode, jsonGet(reply, "next"));
    showHeroUpInfo(hero(selected_));
}

void FosterLayer::save() {
    // The selection can move while the request is out; the place pins the record that the reply
    // belongs to.
    const size_t place = selected_;
    const json gid = jsonGet(jsonGet(hero(place), "cultivate"), "gid");
    std::weak_ptr<FosterLayer> w = weak();
    // Every status goes to the tutorial, also once the screen has gone; any but 1 shows save_fail.
    kit::post({.base = APP_DATA.T2_URL, .c = "cultivate", .m = "save", .fields = {{"gid", gid}}}, [w, place](const json& reply) {
        // The tutorial hears of every save reply, whatever it says.
        kit::tellGuide();
        auto me = w.lock();
        if (!me || me->closing()) return;
        const json& info = jsonGet(reply, "info");
        json& h = me->heroRecord(place);
        if (!kit::statusOk(reply) || !info.is_object() || !h.is_object()) {
            kit::showHint(STRING.text("save_fail"), 20);
            return;
        }
        // Emptying the object is enough to end the pending state. The reply's bonuses then become
        // the saved ones, and a field it lacks keeps its old value.
        h["cultivate"] = json::object();
        for (const char* f : {"wuliup", "zhiliup", "tiliup"})
            if (jsonHas(info, f)) h[f] = info[f];
        // A hero no longer selected needs no redraw: choosing it again draws from the updated
        // record.
        if (place == me->selected_) me->showHeroInfo();
    });
}

void FosterLayer::giveUp() {
    const size_t place = selected_;
    const json gid = jsonGet(jsonGet(hero(place), "cultivate"), "gid");
    request({.base = APP_DATA.T2_URL, .c = "cultivate", .m = "giveup", .fields = {{"gid", gid}}},
            [place](FosterLayer& me, const json&) {
                json& h = me.heroRecord(place);
                // The pending roll goes and the saved bonuses stay as they were.
                if (h.is_object()) h["cultivate"] = json::object();
                if (place == me.selected_) me.showHeroInfo();
            });
}

void FosterLayer::close() {
    if (!beginClose()) return;
    std::weak_ptr<FosterLayer> w = weak();
    CommonTool::FadeOut(this, [w] {
        auto me = w.lock();
        if (!me) return;
        // The guide is told after the fade and just before the layer is removed; if the layer has
        // gone by then, neither step happens.
        kit::tellGuide();
        me->removeFromParent();
    });
}
