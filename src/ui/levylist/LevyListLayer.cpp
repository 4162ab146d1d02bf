/*
 * Draws the levy event from a cached reply and edits that reply in place as levies and boxes are
 * counted. init first gives the record a usable shape, then opens the pop-up, starts a one-second
 * timer and registers levylist_update. That handler counts a levy in through the rules and redraws
 * the bar and the ranking from the changed record. Opening a box goes through a request instead,
 * and its reply sets the number of boxes left.
 */
#include "ui/levylist/LevyListLayer.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/GameData.h"
#include "commonData/HeroInfo.h"
#include "commonData/StringTable.h"
#include "dialog/HintDialog.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "manager/BaseManager.h"
#include "manager/UIManager.h"
#include "ui/levylist/LevyListRules.h"

namespace {

using kit::kHintZ;
constexpr engine::Color3B kOwnRow{255, 0, 0};
constexpr engine::Color3B kOtherRow{255, 255, 255};

constexpr auto& player = heroInfo::record;

using kit::addToScene;

}  // namespace

void LevyListLayer::init() {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    // Indexing the reply creates a missing `info`; it is made an object here so that its fields
    // can be read and written by name below.
    if (!info().is_object()) info() = json::object();
    // Rows may come keyed "1", "2", ...; the levies counted here change them in place.
    if (json& list = info()["list"]; !list.is_array()) {
        // Built apart and moved in last: the entries point at their records, so the old list has
        // to stay in place until each one is copied.
        json rows = json::array();
        for (const kit::ListEntry& e : kit::listRows(list)) rows.push_back(*e.record);
        list = std::move(rows);
    }
    if (!openPop({kFiles.layout, &kWidgets, "pop/zhuzhan", 0})) return;
    onClick("close", [](LevyListLayer& me) { me.closePop(); });
    onClick("levy_btn", [](LevyListLayer& me) {
        if (Global::uiMgr) Global::uiMgr->openui("fu_59", me.shared());
    });
    left_ = jsonInt(info(), "cd");
    drawCountdown();
    // The timer holds the layer weakly and does nothing once it is gone.
    schedule([w = weak()](float) {
        auto me = w.lock();
        if (!me) return;
        me->drawCountdown();
        --me->left_;
    }, 1.0f, "countdown");
    onClick("open_btn", [](LevyListLayer& me) { me.open_gift(); }, kit::Sound | kit::Latch);
    update_list();
    update_progress();
    addShine();
    // Registered last, when the widgets and the list it redraws have been set up; onExit takes it
    // off again under the same name.
    if (Global::baseMgr)
        Global::baseMgr->registerFn("levylist_update", shared(),
                                    [](LevyListLayer& me, const json& a) { me.levylist_update(a); });
}

void LevyListLayer::onExit() {
    if (Global::baseMgr) Global::baseMgr->unRegisterFn("levylist_update", this);
    kit::PopScreen<LevyListLayer>::onExit();
}

void LevyListLayer::drawCountdown() {
    kit::setText(widget("cd_time"), kit::countdownText(left_, kit::Countdown::DaysWhenAny));
}

void LevyListLayer::setOpenable(bool on) {
    if (auto* b = widget<engine::ui::Widget>("open_btn")) {
        b->setBright(on);
        b->setTouchEnabled(on);
    }
}

// Redraws all that depends on the levy count or the boxes, and can run any number of times: at
// opening and after each levy.
void LevyListLayer::update_progress() {
    const long long t = jsonInt(info(), "times");
    setOpenable(jsonInt(info(), "gift") > 0);
    kit::setText(widget("have_num"), jsonStr(info(), "gift"));
    if (engine::Node* bar = widget("progress")) {
        const float f = static_cast<float>(levylist::fill(t));
        bar->setScaleY(f);
        engine::Node* parent = bar->getParent();
        // The number is a new label on each drawing, so the earlier one is found by name and
        // removed, or the numbers would pile up.
        if (auto old = parent->getChildByName("progress_num")) old->removeFromParent();
        auto label = engine::ui::Text::create(std::to_string(t), STRING.TYPE(), 20);
        label->setName("progress_num");
        // Follows the fill: with a bar 200 high and a fill of 0.5, the number stands 100 above the
        // bar's position.
        label->setPosition({bar->getPosition().x + 40, bar->getPosition().y + bar->getContentSize().height * f});
        parent->addChild(label, 2);
    }
    kit::setText(widget("levy_times"), std::to_string(t));
    const json& list = jsonGet(info(), "list");
    const std::optional<size_t> own = levylist::find_levy_get(list, jsonGet(player(), "uid"));
    // The player's own yield, or a plain 100% while the list has no row of theirs.
    kit::setText(widget("levy_get"), own ? jsonStr(list[*own], "addition") + "%" : "100%");
}

void LevyListLayer::update_list() {
    auto* view = widget<engine::ui::ListView>("levy_list");
    if (!view) return;
    view->removeAllItems();
    // Sorted for display only, the cached list keeps its order. The rank drawn is the place in
    // this order, counted from 1, not the `sort` value itself.
    const std::vector<kit::ListEntry> rows = kit::listRows(
        jsonGet(info(), "list"), {},
        [](const json& a, const json& b) { return jsonInt(a, "sort") < jsonInt(b, "sort"); });
    // A copy: a poll may replace the player record while the list still makes rows.
    const json uid = jsonGet(player(), "uid");
    kit::fillList<kit::ListEntry>(*view, typeName(), kRow, rows,
                                  [this, uid](engine::ui::Widget& row, const kit::ListEntry& e, size_t at) {
        const json& r = *e.record;
        const bool top = at <= 3;
        kit::setFrame(engine::ui::findWidget(&row, "row_bg"), top ? "qian3.png" : "paimd.png");
        engine::Node* medal = engine::ui::findWidget(&row, "medal");
        kit::show(medal, top);
        if (top) kit::setFrame(medal, "levy" + std::to_string(at) + ".png");
        const json& id = jsonGet(r, "uid");
        // Only numbers and strings are compared, so a row and a player that both lack a uid do not
        // match, while 12 and "12" do.
        const bool own = (id.is_number() || id.is_string()) && (uid.is_number() || uid.is_string()) &&
                         jsonToNum(id) == jsonToNum(uid);
        const engine::Color3B colour = own ? kOwnRow : kOtherRow;
        kit::setText(engine::ui::findWidget(&row, "rank"), std::to_string(at), colour);
        kit::setText(engine::ui::findWidget(&row, "nickname"), jsonStr(r, "nickname"), colour);
        kit::setText(engine::ui::findWidget(&row, "times"), jsonStr(r, "times") + STRING.text("ID_21"), colour);
        kit::setText(engine::ui::findWidget(&row, "levy_get"),
                     StringTable::fill(STRING.text("levy_get"), {jsonStr(r, "addition")}), colour);
        // The capture copies the uid, so a tap does not depend on the record still being in the
        // list.
        kit::onCell<LevyListLayer>(row, "nickname", weak(), [id](LevyListLayer& me) {
            if (Global::uiMgr) Global::uiMgr->openui("friend_info", id, me.shared());
        });
    });
}

// Lays a clipped strip of the bar's size over the bar and runs two shines up through it. Called
// once, from init, as each call would add another strip.
void LevyListLayer::addShine() {
    engine::Node* bar = widget("progress");
    if (!bar) return;
    const engine::Size size = bar->getContentSize();
    auto strip = engine::ui::Layout::create();
    strip->setName("progress_shine");
    strip->setClippingEnabled(true);
    strip->setContentSize(size);
    strip->setAnchorPoint({0.5f, 0});
    strip->setPosition(bar->getPosition());
    bar->getParent()->addChild(strip, 3);
    for (int k = 0; k < 2; ++k) {
        auto shine = engine::Sprite::createWithSpriteFrameName("exercisepop_exp_bg.png");
        shine->setName("shine_" + std::to_string(k + 1));
        // The first shine starts at y 0 and the second at -216, one full rise lower, where the
        // strip's clipping hides what lies outside it.
        const engine::Vec2 from{size.width / 2, -kShineRise * k};
        shine->setPosition(from);
        strip->addChild(shine);
        // Each round lifts a shine by 216 in 1.5 seconds and puts it back. The second reaches 0
        // just as the first returns there, so one takes over from the other.
        shine->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(kShineTime, {0, kShineRise}), engine::Place::create(from)})));
    }
}

void LevyListLayer::levylist_update(const json& addition) {
    if (closing()) return;
    // The record has to change first, since both redraws below read it.
    levylist::levied(info(), jsonGet(player(), "uid"), jsonGet(player(), "nickname"), addition);
    update_progress();
    update_list();
}

void LevyListLayer::open_gift() {
    static constexpr kit::Refusal kRefusals[] = {{-1, {"exercise_end"}}, {-2, {"exercise_end"}}, {-3, {"exercise_end"}},
                                                 {-4, {"exercise_end"}}, {-5, {"reward_not_exist"}},
                                                 {-6, {"open_bag_fail"}}};
    request({.key = "open_gift", .refusals = kRefusals}, [](LevyListLayer& me, const json& reply) { me.opened(reply); });
}

// Tells the player what the box held and takes over the new totals and the number of boxes left.
// Type 1 is silver and type 2 is act; another type shows its amount with no currency name and
// changes no total.
void LevyListLayer::opened(const json& reply) {
    const json& got = jsonGet(reply, "info");
    const long long type = jsonInt(got, "type");
    std::string text = STRING.text("task_get");
    if (type == 1) text += STRING.text("silver");
    if (type == 2) text += STRING.text("act");
    text += jsonStr(got, "num");
    // The new total is read from the reply's own field, not worked out by adding `num`.
    if (type == 1) kit::fireTotals(reply, {.silver = "all_silver"});
    if (type == 2) kit::fireTotals(reply, {.act = "all_act"});
    // A multiplier above 1 gets a picture after the text: a hit of 3 uses common_crit3.png.
    if (const long long hit = jsonInt(got, "hit"); hit > 1) {
        auto line = engine::Node::create();
        auto label = engine::Label::createWithSystemFont(text, STRING.TYPE(), HintDialog::kTextSize);
        label->setName("crit_text");
        auto crit = engine::Sprite::createWithSpriteFrameName("common_crit" + std::to_string(hit) + ".png");
        crit->setName("crit_pic");
        const float w = label->getContentSize().width, cw = crit->getContentSize().width;
        // Centres the pair with a gap of 10. For a text 200 wide and a picture 60 wide, the text
        // is centred at -35 and spans -135 to 65, and the picture is centred at 105 and spans 75
        // to 135.
        label->setPosition({-cw / 2 - 5, 0});
        crit->setPosition({w / 2 + 5, 0});
        line->addChild(label);
        line->addChild(crit);
        addToScene(HintDialog::createWithNode(line), kHintZ);
    } else {
        addToScene(HintDialog::create(text), kHintZ);
    }
    // A reply without `gift` leaves the known count as it was.
    if (jsonHas(got, "gift")) info()["gift"] = jsonInt(got, "gift");
    kit::setText(widget("have_num"), jsonStr(info(), "gift"));
    // The button stays off until update_progress finds boxes again, after a milestone is reached.
    if (jsonInt(info(), "gift") <= 0) setOpenable(false);
}
