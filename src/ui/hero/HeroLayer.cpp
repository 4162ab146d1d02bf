/*
 * Runs the equipment screen: one hero's figures and worn slots, pages of spare items and a detail
 * panel, with items moved by button or by drag. data_ holds the hero list and the spare items,
 * info_ the hero shown. select_ and equip_select_ name the chosen cell or worn slot, and a nonzero
 * equip_select_ means a slot is chosen. Successful replies bring a new item list and a new hero
 * record, and the screen is redrawn with update_equipments before update_hero, because the second
 * may move the selection from the first cell to a worn slot.
 */
#include "ui/hero/HeroLayer.h"

#include <algorithm>
#include <cmath>

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/HeroRecords.h"
#include "commonData/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "manager/DataManager.h"
#include "tool/CommonTool.h"
#include "base/Screen.h"
#include "ui/hero/HeroTabBar.h"

using kit::kHintZ;

namespace hr = heroRecords;
using kit::fireCombat;
using kit::setFrame;
using kit::setText;
using kit::show;
using kit::tellGuide;
using engine::ui::ImageView;
using engine::ui::Text;

namespace {

// Numbered widgets count from 1, as do cells, slots, pages and list rows elsewhere in this file; 0
// stands for no cell or no slot.
std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close",       "btn1",        "btn2",         "btn3",          "btn4",
                                  "hero_figure", "name_plate",  "hero_name",    "turn_badge",    "turn_num",
                                  "hero_type",   "hp_lbl",      "wuli_lbl",     "zhili_lbl",     "tili_lbl",
                                  "skill_name",  "talent_name", "hero_list",    "left_arrow",    "right_arrow",
                                  "attri_btn",   "attri_panel", "skill_text",   "talent_text",   "prev_page",
                                  "next_page",   "detail_frame", "detail_pic",  "detail_name",   "detail_needlevel",
                                  "detail_level", "detail_attri", "detail_profession", "detail_worn", "item_btn"};
    for (int i = 1; i <= 10; ++i) w.push_back("star_" + std::to_string(i));
    for (int k = 1; k <= HeroLayer::kSlots; ++k) {
        w.push_back("slot_" + std::to_string(k));
        w.push_back("slot_pic_" + std::to_string(k));
    }
    for (int i = 1; i <= HeroLayer::kCells; ++i)
        for (const char* part : {"cell_", "cell_pic_", "cell_name_", "cell_mark_"}) w.push_back(part + std::to_string(i));
    return w;
}

constexpr engine::Color3B kRed{195, 0, 0};
constexpr engine::Color3B kBrown{109, 45, 0};
constexpr float kMiddle = 568;  // APP_DATA.APP_WIDTH / 2: the drop rule's split

engine::Color4B opaque(engine::Color3B c) { return {c.r, c.g, c.b, 255}; }

// A missing node, or one that is not a text, is passed over, so callers hand in widget() results
// unchecked.
void paint(engine::Node* node, engine::Color3B c) {
    if (auto* t = dynamic_cast<Text*>(node)) t->setTextColor(opaque(c));
}

// A success that lacks the records it must carry takes the refusal path.
bool usable(const json& reply) { return jsonGet(reply, "info").is_object(); }

}  // namespace

const std::vector<std::string> HeroLayer::kWidgets = widgetList();

void HeroLayer::init() {
    kit::openWithSheet(*this, kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;

    data_ = kit::cachedRecord(kFiles.cacheKey);

    page_ = 1;
    select_ = 1;
    equip_select_ = 0;
    attriShown_ = false;
    show(widget("attri_panel"), false);
    if (auto* b = widget<engine::ui::Button>("attri_btn")) b->setTitleText(STRING.text("look_attri", 1));

    // Selection marks, moved from frame to frame.
    for (const char* mark : {"cell_select", "slot_select"}) {
        auto m = ImageView::create("props_box_selected.png", engine::ui::TextureResType::Plist);
        m->setName(mark);
        m->setVisible(false);
        root->addChild(m, 6);
    }
    // Widgets that were found are kept by name. The two marks are not in kWidgets because they are
    // made above, so they need a loop of their own and must exist by now.
    for (const std::string& name : kWidgets)
        if (engine::Node* n = kit::Screen<HeroLayer>::widget(name)) parts_[name] = n;
    for (const char* mark : {"cell_select", "slot_select"})
        if (engine::Node* n = kit::Screen<HeroLayer>::widget(mark)) parts_[mark] = n;

    // Selects the first cell for now; update_hero below moves the selection to the first worn slot
    // if the hero wears anything.
    update_equipments();
    for (int k = 1; k <= kSlots; ++k) {
        engine::Node* slot = widget("slot_" + std::to_string(k));
        // A missing slot still takes an entry, which keeps slot k at index k - 1, the index
        // equip() uses for its flight target.
        slotTargets_.push_back(slot ? slot->getPosition() : engine::Vec2{});
    }
    // The first hero is shown straight from the cached list, without a request; showHero later
    // replaces info_ with the record from its reply.
    info_ = hr::entry(jsonGet(*data_, "list"), 1);
    update_hero();
    update_list();

    onClick("close", [](HeroLayer& me) { me.close(); });
    onClick("left_arrow", [](HeroLayer& me) { me.scrollList(-1); });
    onClick("right_arrow", [](HeroLayer& me) { me.scrollList(1); });
    onClick("prev_page", [](HeroLayer& me) { me.turnPage(-1); });
    onClick("next_page", [](HeroLayer& me) { me.turnPage(1); });
    onClick("attri_btn", [](HeroLayer& me) { me.toggleAttri(); });
    onClick("item_btn", [](HeroLayer& me) { me.pressItemButton(); });
    // The tab bar hands back a plain node. The cast holds because the pointer given here is this
    // layer's own.
    heroTab::bind(*root, heroTab::HeroList, weak(), [](engine::Node& me) { static_cast<HeroLayer&>(me).closeFromTab(); });
    CommonTool::FadeIn(root);
}

// The result can be assigned to even when the key is absent, since the lookup then inserts it.
// data_ is shared, so whoever else holds the record sees the new list too.
json& HeroLayer::equipments() {
    json& list = (*data_)["equipments"];
    return list;
}

// Turns a cell of the current page into a place in the whole list: cell 3 on page 2 is entry
// kCells + 3. Cell 0, the value of select_ while a worn slot is chosen, gives null, and so does a
// negative one.
const json& HeroLayer::cellItem(int cell) const {
    if (cell < 1) return jsonNull();
    return hr::entry(jsonGet(*data_, "equipments"), static_cast<size_t>((page_ - 1) * kCells + cell));
}

engine::Node* HeroLayer::cellPicture(int cell) const { return widget("cell_pic_" + std::to_string(cell)); }
engine::Node* HeroLayer::slotPicture(int slot) const { return widget("slot_pic_" + std::to_string(slot)); }

// A visible name label stands for a filled cell, so this is right only after update_equipments has
// drawn the page. While a drag hides the label, its cell does not count as pickable.
bool HeroLayer::cellPickable(int cell) const {
    const engine::Node* name = widget("cell_name_" + std::to_string(cell));
    return widget("cell_" + std::to_string(cell)) && name && name->isVisible();
}

// Unlike a cell, a slot is judged by the hero's record and not by what is drawn.
bool HeroLayer::slotPickable(int slot) const {
    return widget("slot_" + std::to_string(slot)) && slotPicture(slot) && hr::slotWorn(info_, slot);
}

// Uses the same two tests as touchBegan and in the same order, cells before slots, so the result
// is the frames a touch would react to.
std::vector<const engine::Node*> HeroLayer::pickFrames() const {
    std::vector<const engine::Node*> out;
    for (int i = 1; i <= kCells; ++i)
        if (cellPickable(i)) out.push_back(widget("cell_" + std::to_string(i)));
    for (int k = 1; k <= kSlots; ++k)
        if (slotPickable(k)) out.push_back(widget("slot_" + std::to_string(k)));
    return out;
}

// Cell 0 or a missing frame hides the mark. The frame's position is taken unconverted, so mark and
// frame must share one coordinate space; markSlot relies on the same.
void HeroLayer::markCell(int cell) {
    engine::Node* mark = widget("cell_select");
    engine::Node* frame = cell > 0 ? widget("cell_" + std::to_string(cell)) : nullptr;
    if (!mark) return;
    mark->setVisible(frame != nullptr);
    if (frame) mark->setPosition(frame->getPosition());
}

void HeroLayer::markSlot(int slot) {
    engine::Node* mark = widget("slot_select");
    engine::Node* frame = slot > 0 ? widget("slot_" + std::to_string(slot)) : nullptr;
    if (!mark) return;
    mark->setVisible(frame != nullptr);
    if (frame) mark->setPosition(frame->getPosition());
}

// Draws from info_ alone, so info_ must be replaced before the call. It ends in update_hero_equip
// and can therefore change the selection as well as the figures.
void HeroLayer::update_hero() {
    const json& h = info_;
    if (engine::Node* holder = widget("hero_figure")) {
        // The old figure goes first, or the new one would be stacked on top of it. Without a hero
        // record the holder stays empty.
        holder->removeChildByName("figure");
        if (h.is_object()) {
            auto figure = engine::Sprite::create(hr::figureFile(h));
            figure->setName("figure");
            figure->setScale(0.55f);
            const engine::Size s = holder->getContentSize();
            figure->setPosition(s.width / 2, s.height / 2);
            holder->addChild(figure);
        }
    }
    const long long q = hr::quality(h);
    setText(widget("hero_name"), "Lv." + jsonStr(h, "level") + " " + jsonStr(h, "name"));
    paint(widget("hero_name"), hr::heroNameColor(jsonGet(h, "quality")));
    setFrame(widget("name_plate"), hr::namePlate(q));
    setFrame(widget("turn_badge"), hr::turnBadge(q));
    setText(widget("turn_num"), jsonStr(h, "turn"));
    show(widget("turn_badge"), hr::showsTurn(h));
    // All ten are set on each call: three stars show star_1 to star_3 and hide the other seven, so
    // none is left over from the previous hero.
    for (int k = 1; k <= 10; ++k) show(widget("star_" + std::to_string(k)), k <= hr::stars(h));
    setFrame(widget("hero_type"), hr::heroClassPicture(h));
    // The hero's main attribute is red and the other brown: wuli for the strength class, zhili for
    // the rest.
    const bool strength = hr::strengthClass(h);
    paint(widget("wuli_lbl"), strength ? kRed : kBrown);
    paint(widget("zhili_lbl"), strength ? kBrown : kRed);
    setText(widget("hp_lbl"), jsonStr(h, "hp"));
    setText(widget("wuli_lbl"), jsonStr(h, "wuli") + " + " + jsonStr(h, "wuliup"));
    setText(widget("zhili_lbl"), jsonStr(h, "zhili") + " + " + jsonStr(h, "zhiliup"));
    setText(widget("tili_lbl"), jsonStr(h, "tili") + " + " + jsonStr(h, "tiliup"));
    setText(widget("talent_name"), jsonStr(jsonGet(h, "talent"), "name"));
    // Without a skill name the label keeps what it showed.
    const std::string skill = jsonStr(jsonGet(h, "skill"), "name");
    if (!skill.empty()) setText(widget("skill_name"), skill);
    update_attri();
    update_hero_equip();
}

// Runs whether or not the panel is open, so toggleAttri only has to show it.
void HeroLayer::update_attri() {
    const json& skill = jsonGet(info_, "skill");
    const json& talent = jsonGet(info_, "talent");
    const std::string skillName = jsonStr(skill, "name");
    if (!skillName.empty()) setText(widget("skill_text"), skillName + ":" + jsonStr(skill, "description"));
    setText(widget("talent_text"), jsonStr(talent, "name") + ":" + jsonStr(talent, "description"));
}

// Redraws the slots and chooses the first worn one. With slots 2 and 3 worn, slot 2 takes the
// selection and slot 3 is only drawn, because equip_select_ is no longer 0. With nothing worn, the
// cell chosen by update_equipments stays selected.
void HeroLayer::update_hero_equip() {
    equip_select_ = 0;
    for (int k = 1; k <= kSlots; ++k) {
        auto* frame = widget<ImageView>("slot_" + std::to_string(k));
        engine::Node* pic = slotPicture(k);
        if (!frame) continue;
        hr::setGlow(*frame, 0, false);
        // Removed whether the slot is filled or not: a filled slot shows no name, and an empty one
        // gets a new label below instead of a second one.
        frame->removeChildByName("slot_name");
        const json& item = hr::worn(info_, k);
        if (item.is_object()) {
            setFrame(pic, hr::icon(item).picture);
            show(pic, true);
            frame->loadTexture(hr::boxFrame(hr::quality(item)), engine::ui::TextureResType::Plist);
            hr::setGlow(*frame, jsonGet(item, "quality"), false);
            if (equip_select_ == 0) {
                // Must be set before update_item, which reads it to choose between taking off and
                // putting on.
                equip_select_ = k;
                select_ = 0;
                markCell(0);
                update_item(item);
                markSlot(k);
            }
        } else {
            show(pic, false);
            frame->loadTexture(hr::emptySlotPicture(k), engine::ui::TextureResType::Plist);
            auto name = Text::create(STRING.text("zhuangbei", k), STRING.TYPE(), 16);
            name->setName("slot_name");
            name->setAnchorPoint({1, 0});
            const engine::Size s = frame->getContentSize();
            name->setPosition(s.width - 4, 4);
            frame->addChild(name, 2);
        }
    }
}

// Redraws the current page and puts the selection back on its first cell. page_ is only read here,
// so a caller that turns the page changes it first.
void HeroLayer::update_equipments() {
    markSlot(0);
    // Cleared before update_item, so that the item is treated as a spare one and not as worn.
    equip_select_ = 0;
    select_ = 1;
    update_item(cellItem(1));
    const size_t n = hr::count(jsonGet(*data_, "equipments"));
    for (int i = 1; i <= kCells; ++i) {
        auto* frame = widget<ImageView>("cell_" + std::to_string(i));
        if (!frame) continue;
        hr::setGlow(*frame, 0, false);
        const json& item = cellItem(i);
        // The last page may be only partly filled: with three items in all, cells 1 to 3 of page 1
        // are filled and the rest get the plain box without picture, name or mark.
        const bool filled = static_cast<size_t>((page_ - 1) * kCells + i) <= n && item.is_object();
        engine::Node* pic = cellPicture(i);
        engine::Node* name = widget("cell_name_" + std::to_string(i));
        if (filled) {
            setFrame(pic, hr::icon(item).picture);
            setText(name, jsonStr(item, "name"));
            paint(name, hr::itemColor(jsonGet(item, "quality")));
            frame->loadTexture(hr::boxFrame(hr::quality(item)), engine::ui::TextureResType::Plist);
            hr::setGlow(*frame, jsonGet(item, "quality"), false);
        } else {
            frame->loadTexture(hr::boxFrame(1), engine::ui::TextureResType::Plist);
        }
        show(pic, filled);
        show(name, filled);
        // An item without the field counts as available; only an explicit 0 brings up the mark.
        show(widget("cell_mark_" + std::to_string(i)), filled && jsonInt(item, "available", 1) == 0);
    }
    markCell(n != 0 ? 1 : 0);
}

// Fills the detail panel and decides what the item button will do. It reads equip_select_, so the
// selection must be settled before the call. Anything but an object hides the whole panel and
// leaves no action.
void HeroLayer::update_item(const json& item) {
    static const char* parts[] = {"detail_frame", "detail_pic",        "detail_name", "detail_needlevel", "detail_level",
                                  "detail_attri", "detail_profession", "detail_worn", "item_btn"};
    const bool has = item.is_object();
    for (const char* p : parts) show(widget(p), has);
    itemAction_ = ItemAction::None;
    if (!has) return;
    show(widget("detail_worn"), equip_select_ != 0);
    setFrame(widget("detail_pic"), hr::icon(item).picture);
    if (auto* frame = widget<ImageView>("detail_frame")) {
        frame->loadTexture(hr::boxFrame(hr::quality(item)), engine::ui::TextureResType::Plist);
        hr::setGlow(*frame, jsonGet(item, "quality"), false);
    }
    setText(widget("detail_name"), jsonStr(item, "name"));
    paint(widget("detail_name"), hr::itemColor(jsonGet(item, "quality")));
    setText(widget("detail_needlevel"), STRING.text("need_level") + jsonStr(item, "needlevel"));
    // Red warns that a spare item cannot be put on yet; an item already worn stays brown whatever
    // its flag says.
    paint(widget("detail_needlevel"), jsonInt(item, "available", 1) == 0 && equip_select_ == 0 ? kRed : kBrown);
    setText(widget("detail_level"), STRING.text("strengthen_level") + hr::levelText(item));
    setText(widget("detail_attri"), hr::attributeCaption(item));
    setText(widget("detail_profession"), hr::professionCaption(item));
    // The action is read at press time: whatever is selected then decides.
    itemAction_ = equip_select_ != 0 ? ItemAction::TakeOff : ItemAction::PutOn;
    // Must follow the same condition as itemAction_ above, or the title would promise the opposite
    // of what the press does.
    if (auto* b = widget<engine::ui::Button>("item_btn")) b->setTitleText(STRING.text("equip", equip_select_ != 0 ? 2 : 1));
}

void HeroLayer::update_list() {
    auto* list = widget<engine::ui::ListView>("hero_list");
    if (!list) return;
    list->removeAllItems();
    list->setBounceEnabled(false);
    const std::vector<kit::ListEntry> rows = kit::listRows(jsonGet(*data_, "list"));
    kit::fillList<kit::ListEntry>(*list, typeName(), kEntry, rows, [this](engine::ui::Widget& row, const kit::ListEntry& e, size_t at) {
        const json& h = *e.record;
        if (auto* b = dynamic_cast<engine::ui::Button*>(&row)) b->loadTextureNormal(hr::bigBoxFrame(hr::quality(h)), engine::ui::TextureResType::Plist);
        kit::setFrame(engine::ui::findWidget(&row, "head"), hr::headPicture(h));
        kit::setText(engine::ui::findWidget(&row, "name"), jsonStr(h, "name"));
        // Two numbers are kept because they answer different questions: place finds the hero in
        // the cached list, while at is the row in the list view that the mark moves to.
        kit::onCell<HeroLayer>(row, "", weak(), [place = e.place, at](HeroLayer& me) { me.showHero(place, at); });
    });
    listSelected_ = 1;
    // With no heroes there is no mark either; showHero copes, since it moves the mark only if it
    // finds one.
    if (!rows.empty()) {
        auto mark = engine::Sprite::createWithSpriteFrameName("props_box_big_selected.png");
        mark->setName("list_select");
        mark->setPosition(60, 60);
        if (auto first = list->getItem(0)) first->addChild(mark, 2);
    }
}

// Asks the server for the hero at index and marks row in the list view. Both count from 1, hence
// the row - 1 when an item is fetched. A missing list or record ends the call before anything
// moves.
void HeroLayer::showHero(size_t index, size_t row) {
    auto* list = widget<engine::ui::ListView>("hero_list");
    const json& h = hr::entry(jsonGet(*data_, "list"), index);
    if (!list || !h.is_object()) return;
    // The mark moves at once; a refusal leaves it there while the previous hero stays shown.
    if (auto old = list->getItem(listSelected_ - 1))
        if (auto mark = old->getChildByName("list_select")) {
            auto keep = mark;
            old->removeChild(mark.get());
            if (auto now = list->getItem(row - 1)) now->addChild(keep, 2);
        }
    listSelected_ = row;
    static constexpr kit::Refusal kRefusals[] = {{2, {"hero_not_expedition"}}, {-1, {"hero_not_exist"}}, {-2, {"parameter_error"}}};
    request({.key = "equip_get_info", .fields = {{"gid", jsonGet(h, "id")}}, .refusals = kRefusals, .refusalZ = kHintZ,
             .check = usable},
            [](HeroLayer& me, const json& reply) {
                me.markSlot(0);
                me.equipments() = jsonGet(reply, "equipments");
                me.update_equipments();
                // Replaced only on success. After a refusal info_ still describes the hero on
                // screen, and that is whose id equip and unequip send.
                me.info_ = jsonGet(reply, "info");
                me.update_hero();
                tellGuide();
            });
}

// Three heroes count as one view, so listStep_ runs from 0 to n - 3. With seven heroes there are
// steps 0 to 4, each worth 25 percent. With three or fewer the step cannot change, and so the
// division by n - 3 is never reached with zero.
void HeroLayer::scrollList(int by) {
    const int n = static_cast<int>(hr::count(jsonGet(*data_, "list")));
    const int before = listStep_;
    if (by > 0 && listStep_ < n - 3) ++listStep_;
    if (by < 0 && listStep_ > 0) --listStep_;
    if (listStep_ != before)
        if (auto* list = widget<engine::ui::ListView>("hero_list"))
            list->scrollToPercentHorizontal(100.0f * static_cast<float>(listStep_) / static_cast<float>(n - 3), 0.5f);
    tellGuide();
}

void HeroLayer::turnPage(int by) {
    if (attriShown_) return;
    const size_t n = hr::count(jsonGet(*data_, "equipments"));
    // Rounds up: one item more than two full pages makes three. An empty list gives 0 pages, and
    // page_ stays at 1.
    const int pages = static_cast<int>((n + kCells - 1) / kCells);
    if (by < 0 && page_ > 1) {
        --page_;
        update_equipments();
    } else if (by > 0 && page_ < pages) {
        ++page_;
        update_equipments();
    }
}

void HeroLayer::toggleAttri() {
    attriShown_ = !attriShown_;
    show(widget("attri_panel"), attriShown_);
    if (auto* b = widget<engine::ui::Button>("attri_btn")) b->setTitleText(STRING.text("look_attri", attriShown_ ? 2 : 1));
    // These buttons would act on items while the panel is open. turnPage, pressItemButton and
    // touchBegan check attriShown_ as well.
    for (const char* name : {"prev_page", "next_page", "item_btn"})
        if (auto* b = widget<engine::ui::Widget>(name)) b->setEnabled(!attriShown_);
}

// The null passed to equip and unequip means that no picture was dragged. With no item in the
// detail panel the action is None and the press does nothing.
void HeroLayer::pressItemButton() {
    if (attriShown_) return;
    if (itemAction_ == ItemAction::TakeOff) {
        unequip(nullptr);
        return;
    }
    if (itemAction_ != ItemAction::PutOn) return;
    const json& item = cellItem(select_);
    if (!item.is_object()) return;
    // Only the button needs this hint: touchBegan does not let an unavailable item be picked up,
    // so it cannot be dragged.
    if (jsonInt(item, "available", 1) == 0) {
        kit::showHint(StringTable::fill(STRING.text("no_lv_toequip"), {jsonStr(item, "needlevel")}), kHintZ);
        return;
    }
    equip(nullptr);
}

// Remembers a dropped picture and its home until the request ends, so touchBegan can put it back
// if no answer has come. A button press passes null and leaves the record as it is.
void HeroLayer::awaitDrop(engine::Node* dragged) {
    if (!dragged) return;
    awaiting_ = dragged;
    awaitingHome_ = pickedHome_;
}

void HeroLayer::dropRefused(engine::Node* dragged, engine::Vec2 home) {
    awaiting_ = nullptr;
    if (dragged) slideHome(dragged, home);
}

// Builds the end handler for a drop: a taken request just forgets the picture, a refused one also
// slides it home. The picture is a bare pointer, so it is used only once the screen it belongs to
// has been locked. After a button press dragged is null and nothing slides.
std::function<void(kit::Outcome)> HeroLayer::dropEnd(engine::Node* dragged, engine::Vec2 home) {
    // An unreadable reply ends nothing: the picture stays out until the next touch.
    return [w = weak(), dragged, home](kit::Outcome how) {
        auto me = w.lock();
        if (!me || how == kit::Outcome::Unread) return;
        if (how == kit::Outcome::Taken)
            me->awaiting_ = nullptr;
        else
            me->dropRefused(dragged, home);
    };
}

// Returns true when the reply lacks the hero record. The hint and the slide home are then already
// done, and the caller must return without touching the screen's data.
bool HeroLayer::unusable(const json& reply, engine::Node* dragged, engine::Vec2 home) {
    if (usable(reply)) return false;
    kit::showHint(STRING.text("undefined_error"), kHintZ);
    dropRefused(dragged, home);
    return true;
}

void HeroLayer::slideHome(engine::Node* picture, engine::Vec2 home) {
    if (!picture) return;
    // A flight still running would pull the picture away from the new target.
    picture->stopAllActions();
    picture->runAction(engine::MoveTo::create(kSlide, home));
}

// Puts on the selected spare item, either by button or by a drop. The picture flies to the slot
// for the item's type, and the new data is applied only when it lands. A drop need not hit that
// slot, since the type alone decides.
void HeroLayer::equip(engine::Node* dragged) {
    const json item = cellItem(select_);
    if (!item.is_object()) return;
    engine::Node* picture = dragged ? dragged : cellPicture(select_);
    // For a button press this is the cell's resting place. For a drag it is the point of the drop,
    // which is why the position saved at pick-up is used then.
    const engine::Vec2 home = picture ? picture->getPosition() : engine::Vec2{};
    const engine::Vec2 dragHome = pickedHome_;
    const bool fromButton = dragged == nullptr;
    const int slot = hr::slotOfType(jsonInt(item, "type"));
    awaitDrop(dragged);
    static constexpr kit::Refusal kEquipRefusals[] = {{-1, {"hero_info_not_exist"}}, {-2, {"lv_can_not_equip"}}, {-3, {"equip_fail"}}};
    request({.key = "equip",
             .fields = {{"gid", jsonGet(info_, "id")}, {"eid", jsonGet(item, "id")}},
             .refusals = kEquipRefusals,
             .onEnd = dropEnd(dragged, dragHome)},
        [picture, home, dragHome, fromButton, slot, dragged](HeroLayer& me, const json& reply) {
            if (me.unusable(reply, dragged, dragHome)) return;
            fireCombat(reply);
            if (fromButton) tellGuide();
            const engine::Vec2 back = dragged ? dragHome : home;
            // Runs after the flight, so it holds its own copy of the reply and only a weak pointer
            // to the screen. The picture goes back to its cell first, because the redraw uses the
            // same widget for whatever item comes to stand there.
            auto done = [w = me.weak(), picture, back, reply] {
                auto me = w.lock();
                if (!me) return;
                if (picture) picture->setPosition(back);
                me->equipments() = jsonGet(reply, "equipments");
                me->info_ = jsonGet(reply, "info");
                me->update_equipments();
                me->update_hero();
            };
            // Without a picture or a known slot there is nowhere to fly, so the new data is
            // applied at once.
            if (!picture || slot < 1 || slot > kSlots) {
                done();
                return;
            }
            picture->stopAllActions();
            picture->runAction(engine::Sequence::create(
                {engine::MoveTo::create(kSlide, me.slotTargets_[static_cast<size_t>(slot - 1)]), engine::CallFunc::create(done)}));
        });
}

// Takes off the item in the chosen slot. There is no flight: a dragged picture is put straight
// back in its slot, and the redraw then shows what the reply says is worn.
void HeroLayer::unequip(engine::Node* dragged) {
    const int slot = equip_select_;
    const json& item = hr::worn(info_, slot);
    if (!item.is_object()) return;
    const engine::Vec2 dragHome = pickedHome_;
    awaitDrop(dragged);
    static constexpr kit::Refusal kUnequipRefusals[] = {{2, {"you_have_no_this_equip"}}, {-1, {"remove_fail"}}, {-2, {"remove_fail"}}};
    request({.key = "unequip",
             .fields = {{"gid", jsonGet(info_, "id")}, {"eid", jsonGet(item, "id")}, {"position", slot}},
             .refusals = kUnequipRefusals,
             .onEnd = dropEnd(dragged, dragHome)},
        [dragged, dragHome](HeroLayer& me, const json& reply) {
            if (me.unusable(reply, dragged, dragHome)) return;
            fireCombat(reply);
            if (dragged) {
                dragged->stopAllActions();
                dragged->setPosition(dragHome);
            }
            me.markSlot(0);
            me.equipments() = jsonGet(reply, "equipments");
            me.update_equipments();
            me.info_ = jsonGet(reply, "info");
            me.update_hero();
        });
}

// Selects what lies under the finger and, where it may be moved, picks up its picture. False is
// returned only for a new touch during a drag; a touch that hits nothing is still taken, and the
// move and end handlers then do nothing because picked_ is null.
bool HeroLayer::touchBegan(engine::Touch& touch) {
    const engine::Vec2 p = touch.getLocation();
    start_ = p;
    if (awaiting_) {
        // Its reply never came: the drop is over.
        awaiting_->stopAllActions();
        awaiting_->setPosition(awaitingHome_);
        awaiting_ = nullptr;
    }
    if (attriShown_ || closing()) return true;
    if (dragging_) return false;
    engine::Node* root = this->root();
    if (!root) return true;
    // The frames are tested in the root's space, so the touch point has to be converted first.
    const engine::Vec2 local = root->convertToNodeSpace(p);
    for (int i = 1; i <= kCells; ++i) {
        engine::Node* frame = widget("cell_" + std::to_string(i));
        engine::Node* name = widget("cell_name_" + std::to_string(i));
        if (!cellPickable(i) || !CommonTool::containPointBuyNode(local.x, local.y, *frame)) continue;
        select_ = i;
        markCell(i);
        const json& item = cellItem(i);
        // An unavailable item is still selected and shown in the panel, but not picked up.
        if (jsonInt(item, "available", 1) == 1 && cellPicture(i)) {
            picked_ = cellPicture(i);
            pickedHome_ = picked_->getPosition();
            pickedZ_ = picked_->getLocalZOrder();
            // Lifts the picture over its neighbours for the drag; touchEnded puts the saved order
            // back.
            picked_->setLocalZOrder(100);
            pickedFromList_ = true;
            hiddenLabel_ = name;
        }
        equip_select_ = 0;
        markSlot(0);
        update_item(item);
        tellGuide();
        return true;
    }
    for (int k = 1; k <= kSlots; ++k) {
        engine::Node* frame = widget("slot_" + std::to_string(k));
        engine::Node* pic = slotPicture(k);
        if (!slotPickable(k) || !CommonTool::containPointBuyNode(local.x, local.y, *frame)) continue;
        picked_ = pic;
        pickedHome_ = pic->getPosition();
        pickedZ_ = pic->getLocalZOrder();
        pic->setLocalZOrder(100);
        pickedFromList_ = false;
        hiddenLabel_ = nullptr;
        // If another slot was chosen before, the cell mark is already off and select_ already 0.
        if (equip_select_ == 0) {
            select_ = 0;
            markCell(0);
        }
        equip_select_ = k;
        markSlot(k);
        update_item(hr::worn(info_, k));
        return true;
    }
    return true;
}

// Up to kDragSlack from the start the touch stays a tap, so a slightly unsteady finger does not
// move the picture. During the novice guide nothing can be dragged.
void HeroLayer::touchMoved(engine::Touch& touch) {
    if (!picked_) return;
    const engine::Vec2 p = touch.getLocation();
    if (CommonTool::distance(p, start_) <= kDragSlack) return;
    if (Global::guide && Global::guide->isNoviceGuide()) return;
    dragging_ = true;
    if (engine::Node* root = this->root()) picked_->setPosition(root->convertToNodeSpace(p));
    if (pickedFromList_ && hiddenLabel_) hiddenLabel_->setVisible(false);
}

void HeroLayer::touchEnded(engine::Touch& touch) {
    if (!picked_) return;
    engine::Node* picture = picked_;
    const bool fromList = pickedFromList_;
    // Cleared before anything else happens, so the next touch starts fresh while the request is
    // still out.
    picked_ = nullptr;
    dragging_ = false;
    picture->setLocalZOrder(pickedZ_);
    if (fromList && hiddenLabel_) hiddenLabel_->setVisible(true);
    hiddenLabel_ = nullptr;
    const bool listHalf = touch.getLocation().x > kMiddle;
    // Only the half of the screen counts. A spare item let go at x 300 is put on and at x 800
    // slides home; a worn one does the reverse. A tap normally ends in the half it started in, so
    // it lands in the slide home and only selects.
    if (fromList == listHalf) {
        slideHome(picture, pickedHome_);
        return;
    }
    if (fromList)
        equip(picture);
    else
        unequip(picture);
}

void HeroLayer::close() {
    // The close button and the tab bar both come through here; once closing has begun, a second
    // call does nothing.
    if (!beginClose()) return;
    std::weak_ptr<HeroLayer> w = weak();
    CommonTool::FadeOut(this, [w] {
        auto me = w.lock();
        if (!me) return;
        tellGuide();
        me->removeFromParent();
    });
}

void HeroLayer::closeFromTab() { close(); }

// The base class enters first and, in onExit, leaves last, so the stage and its touch listener
// exist only while the base screen is active.
void HeroLayer::onEnter() {
    kit::Screen<HeroLayer>::onEnter();
    listener_ = kit::enterStage(WinID::HeroEquip, weak(), &HeroLayer::touchBegan, &HeroLayer::touchMoved,
                                        &HeroLayer::touchEnded);
}

void HeroLayer::onExit() {
    // Gives back the listener taken in onEnter and names the sheet and texture this screen used.
    kit::leaveStage(WinID::HeroEquip, listener_, kFiles.sheet, kFiles.texture);
    kit::Screen<HeroLayer>::onExit();
}
