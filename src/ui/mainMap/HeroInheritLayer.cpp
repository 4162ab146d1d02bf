/*
 * Lets the player drag two heroes from a list into a giver and a receiver slot, pick one of up to
 * four modes, and preview or carry out the inheritance between them. Touches change slots_ and
 * boxID_; drawSlots and updataUI then redraw from these and from netData_, the giver's prices and
 * experience for the modes. A countdown governs when mode 4 is free. The help panel and the
 * preview are layers of their own that draw on this screen's sheet and switch its dragging off
 * through bclick while they are up.
 */
#include "ui/mainMap/HeroInheritLayer.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/EffectsInfo.h"
#include "commonData/HeroInfo.h"
#include "commonData/HeroRecords.h"
#include "commonData/MegColor.h"
#include "commonData/StringTable.h"
#include "dialog/CommonDialog.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "manager/BaseManager.h"
#include "tool/CommonTool.h"
#include "tool/Totals.h"
#include "ui/mainMap/AltarRules.h"
#include "ui/mainMap/HeroAttrs.h"

namespace ir = inheritRules;
using kit::setFrame;
using kit::setText;
using kit::show;

namespace {

// Refusals of the giver's record request, matched by the status in the reply.
constexpr kit::Refusal kInfo[] = {{3, {"your_lv_too_low"}}, {2, {"hero_inherit_exp"}}, {-1, {"get_inherit_rule_fail"}}};
constexpr kit::Refusal kPreview[] = {{2, {"hero_not_expedition"}}, {3, {"lv_not_enough"}},
                                     {-1, {"heri_id_repeat"}},     {-2, {"get_inherit_rule_fail"}},
                                     {-3, {"get_hero_info_fail"}}, {-4, {"vip_lv_too_low"}}};
constexpr kit::Refusal kInherit[] = {{2, {"hero_not_expedition"}},     {3, {"no_gold"}},
                                     {4, {"lv_not_enough"}},           {5, {"hero_exp_too_low"}},
                                     {6, {"hero_inherit_exp_max_error"}}, {-1, {"heri_id_repeat"}},
                                     {-2, {"get_inherit_rule_fail"}},  {-3, {"get_hero_info_fail"}},
                                     {-4, {"update_hero_info_fail"}},  {-5, {"hero_not_expedition"}}};
// Any refusal the table does not list reads as the VIP level, as the server's table has it.
constexpr kit::Hint kInheritOtherwise{"vip_lv_too_low"};
constexpr engine::Vec2 kEffectAt{837, 310};
constexpr int kEffectZ = 10;
constexpr int kDragZ = 10;
constexpr int kAskZ = 50;
constexpr int kMaxZ = 200;
constexpr int kPreviewZ = 11;
constexpr int kHelpZ = 10;
constexpr const char* kFree = "inheritpop_free.png";
constexpr const char* kPeriodMark = "free_period";

// The names the layout must supply. The numbered ones are generated, such as "frame_1" or
// "price_4", so the loops below can reach them by number.
std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"slot_1",   "slot_2",    "slot_cap_1", "slot_cap_2", "select_sign", "countdown",
                                  "exp_panel", "exp_cap",  "exp_val",    "preview_btn", "inherit_btn", "help_btn",
                                  "close_btn"};
    for (size_t k = 1; k <= ir::kShown; ++k) w.push_back("frame_" + std::to_string(k));
    for (int k = 1; k <= 4; ++k)
        for (const char* part : {"mode_name_", "mode_exp_", "mode_attr_", "gold_icon_", "price_", "box_", "vip_mark_"})
            w.push_back(part + std::to_string(k));
    return w;
}

using kit::setTitle;

using kit::addToScene;

// Touch points are in world coordinates, so widget centres are brought there too. A missing widget
// yields a point far off the stage, which fails the distance tests without a separate check.
engine::Vec2 worldCentre(const engine::Node* n) {
    if (!n || !n->getParent()) return {-1e6f, -1e6f};
    return n->getParent()->convertToWorldSpace(n->getPosition());
}

// A mark standing where `at` stands, beside it in its parent so that hiding `at` leaves it shown.
void putMark(engine::Node* at, const std::string& name) {
    if (!at || !at->getParent()) return;
    auto mark = engine::ui::ImageView::create(kFree, engine::ui::TextureResType::Plist);
    mark->setName(name);
    mark->setPosition(at->getPosition());
    at->getParent()->addChild(mark, at->getLocalZOrder() + 1);
}

// Loops until none is left, so several marks under one name go together; a null root ends it at
// once.
void removeMark(engine::Node* root, const std::string& name) {
    while (engine::Node* m = root ? engine::ui::findWidget(root, name) : nullptr) m->removeFromParent();
}

}  // namespace

const std::vector<std::string> HeroInheritLayer::kWidgets = widgetList();

// Places count from 1, as the frames do, and 0 stands for an empty slot. An entry that is not an
// object reads as null.
const json& HeroInheritLayer::listHero(size_t place) const {
    const json& h = heroRecords::entry(jsonGet(data_, "list"), place);
    return h.is_object() ? h : jsonNull();
}

// Mode 4 exists when the server's rule set has an object under "4"; the other three are drawn
// regardless.
bool HeroInheritLayer::offersFour() const { return jsonGet(jsonGet(data_, "rule"), "4").is_object(); }

// One hero portrait for the slots, the drag and the preview. With `marks` off the level and turn
// badge are hidden, as on a portrait being dragged. Null when the row cannot be loaded, so callers
// must check.
engine::NodePtr HeroInheritLayer::portrait(const std::string& screen, const json& hero, bool marks) {
    auto p = kit::loadRow(screen, kPortrait, 1);
    if (!p) return nullptr;
    setFrame(p.get(), heroRecords::headPicture(hero));
    setText(engine::ui::findWidget(p.get(), "lv"), "Lv." + jsonStr(hero, "level"));
    show(engine::ui::findWidget(p.get(), "lv"), marks);
    setText(engine::ui::findWidget(p.get(), "turn_num"), jsonStr(hero, "turn"));
    show(engine::ui::findWidget(p.get(), "turn_badge"), marks && heroRecords::showsTurn(hero));
    return p;
}

void HeroInheritLayer::init(const json& reply) {
    // A copy of its own, because a finished inheritance writes the new levels into the list.
    data_ = reply.is_object() ? reply : json::object();
    Dialog = false;
    kit::openWithSheet(*this, kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    // Opens dragging; touchBegan refuses touches while this is false.
    bclick = true;
    fillList();
    for (const char* cap : {"slot_cap_1", "slot_cap_2"}) setText(widget(cap), STRING.text("ID_56"));
    show(widget("box_4"), offersFour());
    const bool vip = heroInfo::number("vip") >= ir::kVipMarks;
    for (int k = 1; k <= 4; ++k) show(widget("vip_mark_" + std::to_string(k)), vip);
    // The first mode is chosen from the start, and the sign is moved to match, so a preview or
    // request has a mode without a tap.
    boxID_ = 1;
    if (engine::Node* sign = widget("select_sign"); sign && widget("box_1")) sign->setPosition(widget("box_1")->getPosition());
    setTitle(widget("preview_btn"), STRING.text("preview"));
    setTitle(widget("inherit_btn"), STRING.text("ID_57"));
    setTitle(widget("help_btn"), STRING.text("play_method"));
    // Hidden until both slots are filled; updataUI shows them.
    show(widget("preview_btn"), false);
    show(widget("inherit_btn"), false);
    if (vip) {
        for (int k = 1; k <= 4; ++k) {
            engine::Node* mark = widget("vip_mark_" + std::to_string(k));
            if (!mark || !mark->getParent()) continue;
            auto t = engine::ui::Text::create(STRING.text("ID_66"), STRING.TYPE(), 18);
            t->setName("vip_text_" + std::to_string(k));
            t->setPosition(mark->getPosition());
            mark->getParent()->addChild(t, mark->getLocalZOrder() + 1);
        }
    }
    // Has to come before startFree below: it shows the whole row of mode 4, and startFree then
    // hides the price and countdown if the free period has already begun.
    fillRows();
    show(widget("exp_panel"), false);
    setText(widget("exp_cap"), STRING.text("ID_59"), heroAttrs::kBlack);
    // An end time of zero or less makes mode 4 free at once.
    startFree(jsonInt(data_, "endtime"));

    onClick("preview_btn", [](HeroInheritLayer& me) { me.preview(); });
    onClick("inherit_btn", [](HeroInheritLayer& me) { me.askInherit(); });
    onClick("help_btn", [](HeroInheritLayer& me) { addToScene(HeroInheritPlayerMethod::create(me.shared()), kHelpZ); });
    onClick("close_btn", [](HeroInheritLayer& me) {
        if (me.beginClose()) CommonTool::FadeOutAndRemove(&me);
    });
    CommonTool::FadeIn(root);
}

void HeroInheritLayer::fillList() {
    // Bounds the list drawn here in the same way as the frames touchBegan tests, so a hero that
    // can be dragged is one that is shown.
    const size_t shown = ir::shownCount(jsonGet(data_, "list"));
    std::vector<size_t> places;
    for (size_t i = 1; i <= shown; ++i) places.push_back(i);
    const auto cells = kit::buildRows<size_t>(typeName(), kListHero, places, [this](engine::ui::Widget& cell, const size_t& place, size_t) {
        const json& h = listHero(place);
        setFrame(widget("frame_" + std::to_string(place)), heroRecords::bigBoxFrame(heroRecords::quality(h)));
        setFrame(&cell, heroRecords::headPicture(h));
        setText(engine::ui::findWidget(&cell, "name"), jsonStr(h, "name"));
    });
    // The cells come back in the order of `places`, so cell i belongs in frame i + 1. It becomes a
    // child of the frame, centred by half the frame's size.
    for (size_t i = 0; i < cells.size(); ++i) {
        engine::Node* frame = widget("frame_" + std::to_string(i + 1));
        if (!frame) continue;
        const engine::Size s = frame->getContentSize();
        cells[i]->setPosition(s.width / 2, s.height / 2);
        frame->addChild(cells[i], 1);
    }
}

void HeroInheritLayer::fillRows() {
    const json& rule = jsonGet(data_, "rule");
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        const json& r = jsonGet(rule, n);
        // Modes 1 to 3 have their rows shown even if the rule is missing; the fourth depends on
        // offersFour.
        const bool shown = k < 4 || offersFour();
        for (const char* part : {"mode_name_", "mode_exp_", "mode_attr_", "gold_icon_", "price_"}) show(widget(part + n), shown);
        if (k == 4) {
            // The countdown belongs to mode 4 alone and goes with its row.
            show(widget("countdown"), shown);
            if (!shown) continue;
        }
        const std::string name = jsonStr(r, "name") + STRING.text("colon");
        if (k == 4)
            setText(widget("mode_name_4"), name, MEG_COLOR[2]);
        else
            setText(widget("mode_name_" + n), name);
        setText(widget("mode_exp_" + n), STRING.text("ID_64") + jsonStr(r, "exp") + "%");
        setText(widget("mode_attr_" + n), STRING.text("ID_65") + jsonStr(r, "attr") + "%");
        // A placeholder until a giver is chosen and updataUI has that hero's prices.
        setText(widget("price_" + n), "0");
    }
}

void HeroInheritLayer::onEnter() {
    engine::Layer::onEnter();
    // The inheritance takes no part in the tutorial: no window of its own.
    listener_ = kit::listenAhead(weak(), &HeroInheritLayer::touchBegan, &HeroInheritLayer::touchMoved, &HeroInheritLayer::touchEnded);
}

void HeroInheritLayer::onExit() {
    // Stops the free-period timer and, below, drops the handler that send may have registered for
    // the experience question, so neither calls a screen that has left.
    unschedule("inherit_free");
    if (Global::baseMgr) Global::baseMgr->unRegisterFn("hero_inher", this);
    kit::stopListening(listener_);
    kit::unloadSheet(kFiles.sheet, kFiles.texture);
    engine::Layer::onExit();
}

engine::Vec2 HeroInheritLayer::centreOf(const std::string& name) const { return worldCentre(widget(name)); }

// --- dragging ---

bool HeroInheritLayer::touchBegan(engine::Touch& touch) {
    // Nothing is dragged under the help, the preview or a question.
    if (!bclick || Dialog || closing()) return false;
    const engine::Vec2 p = touch.getLocation();
    // The list is tested before the slots, so a hero taken from it leaves slots_ unchanged until
    // the release.
    const size_t shown = ir::shownCount(jsonGet(data_, "list"));
    for (size_t i = 1; i <= shown; ++i) {
        if (CommonTool::distance(p, centreOf("frame_" + std::to_string(i))) < ir::kHeroRadius) {
            kit::playClick();
            startDrag(i, ir::From::List, p);
            return true;
        }
    }
    if (slots_.giver && CommonTool::distance(p, centreOf("slot_1")) < ir::kHeroRadius) {
        // Picking a hero up empties the slot at once, and the redraw shows it empty during the
        // drag; ir::drop decides at the release where the hero ends up.
        const size_t place = std::exchange(slots_.giver, 0);
        drawSlots();
        startDrag(place, ir::From::Giver, p);
    } else if (slots_.receiver && CommonTool::distance(p, centreOf("slot_2")) < ir::kHeroRadius) {
        const size_t place = std::exchange(slots_.receiver, 0);
        drawSlots();
        startDrag(place, ir::From::Receiver, p);
    }
    // Accepts the touch even when nothing was picked up, because its release may still choose a
    // mode box.
    return true;
}

void HeroInheritLayer::startDrag(size_t place, ir::From from, engine::Vec2 at) {
    // Set before the portrait is made, so the drop works by place even if the picture fails to
    // load.
    dragged_ = place;
    from_ = from;
    click_end = from != ir::From::List;
    auto p = portrait(typeName(), listHero(place), false);
    if (!p) return;
    p->setName("drag_hero");
    // The portrait is a child of this layer, so the world point is converted to the layer's own
    // space.
    p->setPosition(convertToNodeSpace(at));
    addChild(p, kDragZ);
}

void HeroInheritLayer::touchMoved(engine::Touch& touch) {
    if (engine::Node* p = dragged_ ? getChildByName("drag_hero").get() : nullptr) p->setPosition(convertToNodeSpace(touch.getLocation()));
}

void HeroInheritLayer::touchEnded(engine::Touch& touch) {
    const engine::Vec2 p = touch.getLocation();
    // Stays at this value when nothing was dragged, which is how a plain tap reaches the mode
    // boxes.
    ir::Onto onto = ir::Onto::Elsewhere;
    if (dragged_) {
        if (CommonTool::distance(p, centreOf("slot_1")) < ir::kHeroRadius)
            onto = ir::Onto::Giver;
        else if (CommonTool::distance(p, centreOf("slot_2")) < ir::kHeroRadius)
            onto = ir::Onto::Receiver;
        // Compares heroes by server id rather than by place, for ir::drop to tell whether two
        // places hold the same hero.
        const auto same = [this](size_t a, size_t b) { return jsonGet(listHero(a), "id") == jsonGet(listHero(b), "id"); };
        // Takes the slots as touchBegan left them, with a hero picked out of a slot already
        // removed, and returns their new contents together with whether the giver's record must be
        // fetched.
        const ir::Dropped d = ir::drop(slots_, from_, dragged_, onto, same);
        while (auto n = getChildByName("drag_hero")) removeChild(n.get());
        dragged_ = 0;
        slots_ = d.slots;
        drawSlots();
        // With a giver to ask about, the refresh waits for the reply, which brings the prices it
        // needs; otherwise the data at hand is enough.
        if (d.askGiver)
            gainNetData();
        else
            updataUI();
    }
    // A release away from both slots also tests the boxes, so even the end of a drag can choose a
    // mode.
    if (onto == ir::Onto::Elsewhere) {
        click_end = false;
        tryBoxes(p);
    }
}

void HeroInheritLayer::tryBoxes(engine::Vec2 at) {
    for (int k = 1; k <= 4; ++k) {
        engine::Node* box = widget("box_" + std::to_string(k));
        // The visibility test keeps mode 4 from being chosen when its box is hidden.
        if (!box || !box->isVisible() || CommonTool::distance(at, worldCentre(box)) >= ir::kBoxRadius) continue;
        boxID_ = k;
        if (engine::Node* sign = widget("select_sign")) sign->setPosition(box->getPosition());
        // The experience shown depends on the mode, so a new choice needs a refresh.
        updataUI();
        return;
    }
}

void HeroInheritLayer::drawSlots() {
    // Lines the slots up with widget numbers: slot_1 is the giver, slot_2 the receiver.
    const size_t held[2] = {slots_.giver, slots_.receiver};
    for (int k = 1; k <= 2; ++k) {
        const std::string n = std::to_string(k);
        engine::Node* slot = widget("slot_" + n);
        if (!slot) continue;
        while (auto old = slot->getChildByName("slot_hero")) slot->removeChild(old.get());
        const size_t place = held[k - 1];
        // The caption shows in an empty slot and gives way to a portrait.
        show(widget("slot_cap_" + n), place == 0);
        if (!place) continue;
        auto p = portrait(typeName(), listHero(place), true);
        if (!p) continue;
        p->setName("slot_hero");
        const engine::Size s = slot->getContentSize();
        p->setPosition(s.width / 2, s.height / 2);
        slot->addChild(p, 2);
    }
}

// --- the per-mode record and the refresh ---

void HeroInheritLayer::gainNetData() {
    // There is nothing to ask for without a giver, as the record is fetched by that hero's id.
    if (!slots_.giver) return;
    request({.base = APP_DATA.T2_URL, .c = "general_inherit", .m = "get_inherit_info",
             .fields = {{"gid", jsonGet(listHero(slots_.giver), "id")}}, .refusals = kInfo},
            [](HeroInheritLayer& me, const json& reply) {
                const json& rule = jsonGet(reply, "rule");
                // A malformed rule set leaves the former netData_ in place instead of replacing it
                // with something unusable.
                if (!rule.is_object()) {
                    kit::showHint(STRING.text("undefined_error"), 20);
                    return;
                }
                me.netData_ = rule;
                me.updataUI();
            });
}

void HeroInheritLayer::updataUI() {
    engine::Node* root = this->root();
    // Cleared first and set again below where due; otherwise each refresh would stack another
    // mark. The period mark has a different name and is left alone.
    for (int k = 1; k <= 4; ++k) removeMark(root, "free_mark_" + std::to_string(k));
    // Mode 4's price comes back only with a new free period.
    for (int k = 1; k <= 3; ++k) {
        show(widget("gold_icon_" + std::to_string(k)), true);
        show(widget("price_" + std::to_string(k)), true);
    }
    const bool giver = slots_.giver != 0;
    show(widget("exp_panel"), giver);
    if (giver) {
        // Read for the chosen mode, so this follows boxID_ as well as the giver.
        setText(widget("exp_val"), ir::experience(netData_, boxID_), heroAttrs::kRed);
        // The value is placed by the caption's measured width, since that changes with the text.
        if (engine::Node* cap = widget("exp_cap"); cap && widget("exp_val"))
            widget("exp_val")->setPosition(cap->getPosition().x + cap->getContentSize().width, cap->getPosition().y);
    }
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        const json& row = jsonGet(netData_, n);
        // Without a giver, or before a record has come, prices read 0 and no free mark is set.
        if (!giver || !netData_.is_object()) {
            setText(widget("price_" + n), "0");
            continue;
        }
        // A mode missing from the record keeps the price text it had.
        if (!row.is_object()) continue;
        setText(widget("price_" + n), jsonStr(row, "gold", "0"));
        // A price of 0 is shown as a mark in place of icon and number. Mode 4 qualifies only where
        // the server offers it, so no mark appears beside a hidden row.
        if (jsonNum(row, "gold") == 0 && (k < 4 || offersFour())) {
            show(widget("gold_icon_" + n), false);
            show(widget("price_" + n), false);
            putMark(widget("price_" + n), "free_mark_" + n);
        }
    }
    const bool both = slots_.giver && slots_.receiver;
    show(widget("preview_btn"), both);
    show(widget("inherit_btn"), both);
}

// --- the free period of mode 4 ---

void HeroInheritLayer::startFree(long long seconds) {
    // Called again after an inheritance, so a running timer is stopped first.
    unschedule("inherit_free");
    dTime_ = seconds;
    if (dTime_ <= 0) {
        setFree();
        return;
    }
    // Takes away the mark of a period that was free until now, before price and countdown return.
    removeMark(root(), kPeriodMark);
    if (offersFour())
        for (const char* part : {"price_4", "gold_icon_4", "countdown"}) show(widget(part), true);
    setText(widget("countdown"), STRING.text("ID_58") + altarRules::cooldownText(dTime_, STRING.text("day_char")));
    schedule([this](float) { tick(); }, 1.0f, "inherit_free");
}

void HeroInheritLayer::setFree() {
    unschedule("inherit_free");
    // Hidden widgets keep their position, which putMark uses below to place the mark where the
    // price stood.
    for (const char* part : {"price_4", "gold_icon_4", "countdown"}) show(widget(part), false);
    // Removed before it is set again, so that repeated calls leave a single mark.
    removeMark(root(), kPeriodMark);
    if (offersFour()) putMark(widget("price_4"), kPeriodMark);
}

void HeroInheritLayer::tick() {
    // From 2 the text shows 1; the next second reaches 0 and turns mode 4 free, which also stops
    // this timer.
    if (--dTime_ > 0) {
        setText(widget("countdown"), STRING.text("ID_58") + altarRules::cooldownText(dTime_, STRING.text("day_char")));
        return;
    }
    setFree();
}

// --- preview and inheritance ---

void HeroInheritLayer::preview() {
    if (!slots_.giver || !slots_.receiver) return;
    // Kept for the title, as the player may choose another box before the reply comes.
    const int mode = boxID_;
    request({.base = APP_DATA.T2_URL, .c = "general_inherit", .m = "preview",
             .fields = {{"gid1", jsonGet(listHero(slots_.giver), "id")}, {"gid2", jsonGet(listHero(slots_.receiver), "id")},
                        {"type", mode}},
             .refusals = kPreview},
            [mode](HeroInheritLayer& me, const json& reply) {
                // Both sides must hold two hero records before the dialog opens, since it draws a
                // pair for each.
                for (const char* side : {"before", "after"}) {
                    const json& pair = jsonGet(reply, side);
                    if (!jsonGet(pair, size_t(0)).is_object() || !jsonGet(pair, size_t(1)).is_object()) {
                        kit::showHint(STRING.text("undefined_error"), 20);
                        return;
                    }
                }
                addToScene(HeroInheritPreviewDialog::create(reply, mode, me.shared()), kPreviewZ);
            });
}

void HeroInheritLayer::askInherit() {
    if (!slots_.giver || !slots_.receiver) return;
    auto dialog = CommonDialog::create(STRING.text("hero_inher_confirm_str"));
    dialog->setName("hero_inher_confirm");
    // The callbacks are stored in the dialog, so a strong pointer to it would keep it alive
    // through itself.
    std::weak_ptr<CommonDialog> d = dialog;
    std::weak_ptr<HeroInheritLayer> w = weak();
    // The slots below stay as they were asked about while the question is up.
    Dialog = true;
    // Shared by both buttons. The flag is cleared so that touchBegan accepts drags again.
    auto closeIt = [d, w] {
        if (auto me = w.lock()) me->Dialog = false;
        if (auto box = d.lock()) box->removeFromParent();
    };
    dialog->setLeftBtn(STRING.text("ID_79"), closeIt);
    dialog->setRightBtn(STRING.text("confirm"), [closeIt, w] {
        // The question goes first, then the request leaves unconfirmed, so the server can still
        // raise its own question about experience.
        closeIt();
        if (auto me = w.lock()) me->chuancheng(0);
    });
    addToScene(dialog, kAskZ);
}

void HeroInheritLayer::chuancheng(int confirm) {
    if (!slots_.giver || !slots_.receiver) return;
    // Ids and mode are read from the slots once, here; a later confirmation reuses this set
    // instead of reading the slots again.
    send({jsonGet(listHero(slots_.giver), "id"), jsonGet(listHero(slots_.receiver), "id"), boxID_}, confirm);
}

// Sends the request and, at most once, follows it with a confirmed one. The ids travel by value,
// so both concern the same pair and mode.
void HeroInheritLayer::send(Ids ids, int confirm) {
    request({.base = APP_DATA.T2_URL, .c = "general_inherit", .m = "go_inherit",
             .fields = {{"gid1", ids.gid1}, {"gid2", ids.gid2}, {"type", ids.type}, {"confirm", confirm}},
             .refusals = kInherit, .otherwise = kInheritOtherwise, .refusalZ = 20},
              [ids, confirm](HeroInheritLayer& self, const json& reply) {
                  auto me = self.shared();
                  // A reply without "max" is the finished inheritance. With it, 0 repeats the
                  // request confirmed without asking, and 1 asks the player first.
                  if (!jsonHas(reply, "max")) {
                      me->inherited(reply);
                      return;
                  }
                  // The default of -1 is neither 0 nor 1, so it ends in the error below.
                  const long long max = jsonInt(reply, "max", -1);
                  // The confirmed request is not asked about again.
                  if (confirm == 1 || (max != 0 && max != 1)) {
                      kit::showHint(STRING.text("undefined_error"), 20);
                      return;
                  }
                  if (max == 0) {
                      me->send(ids, 1);
                      return;
                  }
                  if (Global::baseMgr)
                      Global::baseMgr->registerFn("hero_inher", me, [ids](HeroInheritLayer& m) { m.send(ids, 1); });
                  // The question's confirm button is tied to the event registered just above,
                  // whose handler sends the same ids with confirm 1.
                  auto dialog = ConfirmDialog::create(STRING.text("hero_inherit_exp_max"), std::static_pointer_cast<DialogOwner>(me));
                  dialog->setName("hero_inher");
                  dialog->setFunc(STRING.text("confirm"), "hero_inher");
                  addToScene(dialog, kMaxZ);
              });
}

void HeroInheritLayer::inherited(const json& reply) {
    const json& info = jsonGet(reply, "info");
    // Without the heroes' new state nothing is updated: no effect plays and the slots stay as they
    // are.
    if (!info.is_object()) {
        kit::showHint(STRING.text("undefined_error"), 20);
        return;
    }
    auto effect = EffectsInfo::heroInheriEffects();
    // The effect is decoration: if it cannot be made, the update below goes on.
    if (effect) {
        effect->setName("inherit_effect");
        effect->setPosition(kEffectAt);
        addChild(effect, kEffectZ);
    }
    totals::fire("updataGold", reply, "gold");
    for (const size_t place : {slots_.giver, slots_.receiver}) {
        // A changeable reference into this screen's own list, so the new level and turn last for
        // later portraits.
        json& h = heroRecords::entry(data_["list"], place);
        // The reply is keyed by hero id as text: a hero with id 57 is looked up under "57". One
        // without a record keeps the old values.
        const json& now = jsonGet(info, jsonStr(h, "id"));
        if (!h.is_object() || !now.is_object()) continue;
        for (const char* f : {"level", "turn"})
            if (jsonHas(now, f)) h[f] = now[f];
    }
    drawSlots();
    // The prices applied before this inheritance. Cleared ahead of the refresh, they read 0 until
    // a giver's record is fetched again.
    netData_ = nullptr;
    updataUI();
    // Has to follow updataUI, which shows the panel because the giver is still in the slot.
    show(widget("exp_panel"), false);
    // The server's reply sets the new period, which may be free at once.
    startFree(jsonInt(reply, "endtime"));
}

// --- the help panel ---

const std::vector<std::string> HeroInheritPlayerMethod::kWidgets = {"close_btn"};

void HeroInheritPlayerMethod::init(const std::shared_ptr<HeroInheritLayer>& screen) {
    screen_ = screen;
    // Stops dragging on the screen beneath while the help is open.
    if (screen) screen->bclick = false;
    // The screen's sheet stays loaded beneath: naming it again loads nothing.
    kit::openWithSheet(*this, HeroInheritLayer::kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    CommonTool::FadeIn(root);
    onClick("close_btn", [](HeroInheritPlayerMethod& me) {
        if (!me.beginClose()) return;
        std::weak_ptr<HeroInheritPlayerMethod> w = me.weak();
        // Dragging comes back when the fade has ended, not at the press, so a touch during the
        // fade cannot start one.
        CommonTool::FadeOut(&me, [w] {
            auto self = w.lock();
            if (!self) return;
            if (auto s = self->screen_.lock()) s->bclick = true;
            self->removeFromParent();
        });
    }, kit::Sound);
}

// --- the preview ---

namespace {

// Builds names of the form side, attribute, hero: "b_wuli_1" is the first hero's wuli before the
// inheritance, "a_wuli_1" after it.
std::vector<std::string> previewWidgets() {
    std::vector<std::string> w = {"title", "close_btn", "b_cap", "a_cap"};
    for (const char* side : {"b_", "a_"})
        for (const char* part : {"name_", "wuli_", "zhili_", "tili_"})
            for (int i = 1; i <= 2; ++i) w.push_back(side + std::string(part) + std::to_string(i));
    return w;
}

}  // namespace

const std::vector<std::string> HeroInheritPreviewDialog::kWidgets = previewWidgets();

void HeroInheritPreviewDialog::init(const json& reply, int mode, const std::shared_ptr<HeroInheritLayer>& screen) {
    screen_ = screen;
    // It draws on the screen's sheet and leaves it loaded.
    kit::openWithSheet(*this, HeroInheritLayer::kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    static constexpr const char* kTitles[] = {"ID_60", "ID_61", "ID_62"};
    // Modes 1 to 3 index the table; anything else, mode 4 among them, takes ID_63.
    setText(widget("title"), STRING.text(mode >= 1 && mode <= 3 ? kTitles[mode - 1] : "ID_63"));
    setText(widget("b_cap"), STRING.text("ID_95"));
    setText(widget("a_cap"), STRING.text("ID_96"));
    // First index is the side, second the hero: the pair before stands in the upper row at 462,
    // the pair after at 270, with the same two columns.
    const engine::Vec2 places[2][2] = {{{291, 462}, {653, 462}}, {{291, 270}, {653, 270}}};
    const char* sides[2] = {"before", "after"};
    for (int s = 0; s < 2; ++s) {
        const json& pair = jsonGet(reply, sides[s]);
        for (size_t i = 0; i < 2; ++i) {
            // The preview's records have the shape of list heroes, so the screen's portrait serves
            // here too, with level and turn shown.
            auto p = HeroInheritLayer::portrait(typeName(), jsonGet(pair, i), true);
            if (!p) continue;
            p->setName(std::string(sides[s]) + "_hero_" + std::to_string(i + 1));
            p->setPosition(places[s][i]);
            root->addChild(p, 2);
        }
        // This is the member function below, which hides the helper of the same name used to show
        // and hide widgets.
        show(jsonGet(pair, size_t(0)), jsonGet(pair, size_t(1)), s == 0 ? "b_" : "a_");
    }
    onClick("close_btn", [](HeroInheritPreviewDialog& me) {
        if (me.beginClose()) CommonTool::FadeOutAndRemove(&me);
    });
    CommonTool::FadeIn(root);
}

void HeroInheritPreviewDialog::show(const json& first, const json& second, const std::string& panel) {
    static constexpr const char* kAttrs[] = {"wuli", "zhili", "tili"};
    const json* records[2] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
        // Record 0 fills the widgets ending in 1, record 1 those ending in 2.
        const json& h = *records[i];
        const std::string n = std::to_string(i + 1);
        setText(widget(panel + "name_" + n), jsonStr(h, "name"));
        for (int a = 0; a < 3; ++a) {
            const std::string attr = kAttrs[a];
            // Joins the base value and its growth member, named by adding "up": wuli 50 with
            // wuliup 12 reads "50 + 12" after the name. A missing one reads 0.
            const std::string line = heroAttrs::hallText(kAttrs[a]) + STRING.text("colon") + jsonStr(h, attr, "0") + " + " +
                                     jsonStr(h, attr + "up", "0");
            // The hero's type picks the red line: 1 is wuli, 2 zhili, 3 tili, matching the order
            // of kAttrs.
            setText(widget(panel + attr + "_" + n), line, jsonInt(h, "type") == a + 1 ? heroAttrs::kRed : heroAttrs::kBlack);
        }
    }
}

void HeroInheritPreviewDialog::setClick(bool on) {
    // Does nothing once the screen is gone, as the preview does not keep it alive.
    if (auto s = screen_.lock()) s->bclick = on;
}

void HeroInheritPreviewDialog::onEnter() {
    engine::Layer::onEnter();
    // Tied to entering and leaving the stage rather than to the close button, so dragging returns
    // however the preview is removed.
    setClick(false);
}

void HeroInheritPreviewDialog::onExit() {
    setClick(true);
    engine::Layer::onExit();
}
