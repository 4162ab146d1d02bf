/*
 * Shows one hero with its soul sites, one page of the bag and the details of one soul, and lets
 * the player drag souls between them. Replies land in data_, hero_ and soul_, and the update_
 * methods redraw from these. A drag runs from touchBegan, which picks a picture, through
 * touchMoved to touchEnded, which finds the target and calls dropBagSoul or dropSiteSoul. Those
 * send a request, and its reply handler changes the records, slides the picture and redraws.
 * siteMemory_ is the site of the shown soul, or 0 when none is remembered.
 */
#include "ui/soul/SoulLayer.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/HeroRecords.h"
#include "commonData/StringTable.h"
#include "dialog/KillMessageDialog.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "guide/GuideTables.h"
#include "manager/DataManager.h"
#include "manager/ScreenAdapterManager.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"
#include "base/Screen.h"
#include "ui/soul/SoulRules.h"
#include "ui/soul/SoulShuoMingLayer.h"

namespace hr = heroRecords;
namespace sr = soulRules;
using engine::ui::ImageView;
using kit::setFrame;
using kit::setText;
using kit::show;
using engine::ui::Text;

namespace {

bool hasInfo(const json& reply) { return jsonGet(reply, "info").is_object(); }

std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close",    "in_circle", "out_circle", "shuoming_btn", "shenghunxinglu_btn", "hero_bg",
                                  "hero_pic", "hero_name", "hero_lv",    "hero_pro",     "hero_turn_bg",       "hero_turn",
                                  "select_bg", "pre_btn",  "next_btn",   "page_num",     "right_bg",           "now_soul_num",
                                  "soul_info_layer", "name_and_lv", "attri_lbl", "max_lv", "lv_up_soul_num", "now_soul",
                                  "pic",      "lvup_btn",  "switch_btn", "no_soul"};
    // The numbered names are built from the same constants that the drawing and touch loops count
    // to, so each widget those loops ask for is also listed here.
    for (int k = 1; k <= 10; ++k) w.push_back("star_" + std::to_string(k));
    for (int k = 1; k <= SoulLayer::kSites; ++k) {
        w.push_back("frame_" + std::to_string(k));
        w.push_back("soul_pic_" + std::to_string(k));
    }
    for (int i = 1; i <= sr::kPageSlots; ++i) {
        w.push_back("soul_" + std::to_string(i));
        w.push_back("pic_" + std::to_string(i));
    }
    return w;
}

// Switches visibility and input together, so that a hidden button cannot take a tap. A node that
// is not a Widget is only shown or hidden.
void enable(engine::Node* node, bool on) {
    show(node, on);
    if (auto* b = dynamic_cast<engine::ui::Widget*>(node)) {
        b->setEnabled(on);
        b->setTouchEnabled(on);
    }
}

std::string soulPicture(const json& soul) { return "soul_" + jsonStr(soul, "image") + ".png"; }
std::string soulTypeName(const json& soul) { return STRING.text("soul_type", static_cast<int>(jsonInt(soul, "type"))); }

// A label centred on the lower edge of `under`, in the same parent.
void labelUnder(engine::Node& parent, const engine::Node& under, const std::string& name, const std::string& text) {
    auto label = Text::create(text, STRING.TYPE(), 18);
    // The name lets the next redraw find and remove this label; without it, labels would pile up
    // on each other.
    label->setName(name);
    const engine::Vec2 p = under.getPosition();
    // Half the height is taken off the centre: a node at y 300 that is 80 high gets its label at y
    // 260. This relies on the node being anchored at its middle.
    label->setPosition({p.x, p.y - under.getContentSize().height / 2});
    parent.addChild(label, 7);
}

}  // namespace

const std::vector<std::string> SoulLayer::kWidgets = widgetList();

const json& SoulLayer::pack() const { return jsonGet(*data_, "pack"); }

// The writing counterpart of pack(): it creates the record, or replaces one that is not an object,
// so that a caller can set a field at once.
json& SoulLayer::packRecord() {
    json& p = (*data_)["pack"];
    if (!p.is_object()) p = json::object();
    return p;
}

// Creates whatever is missing on the way, so use it for writing only; siteInfo and siteLock read
// without adding anything to hero_. The reference points into hero_ and must not be kept once
// hero_ is assigned anew.
json& SoulLayer::site(int k) {
    if (!hero_.is_object()) hero_ = json::object();
    json& s = hero_["site" + std::to_string(k)];
    if (!s.is_object()) s = json::object();
    return s;
}

const json& SoulLayer::siteInfo(int k) const { return jsonGet(jsonGet(hero_, "site" + std::to_string(k)), "info"); }
// The "image" field decides, so the empty object that is stored after a soul leaves counts as an
// empty site.
bool SoulLayer::siteHasSoul(int k) const { return jsonHas(siteInfo(k), "image"); }
// Value 1 means closed: the site is drawn shut and takes part in no drag. Value 2 still works
// while it holds a soul, but turns into 1 when that soul is taken off to the bag.
long long SoulLayer::siteLock(int k) const { return jsonInt(jsonGet(hero_, "site" + std::to_string(k)), "islock"); }

// The list covers one page only, so the index is the place on the page, counted from 1, and not
// the slot number within the whole bag.
const json& SoulLayer::bagEntry(int pageSlot) const { return hr::entry(jsonGet(pack(), "list"), static_cast<size_t>(pageSlot)); }

// Both ids must be present, so two empty records never count as the same soul. They are compared
// as text.
bool SoulLayer::sameSoul(const json& a, const json& b) const {
    return jsonHas(a, "id") && jsonHas(b, "id") && jsonStr(a, "id") == jsonStr(b, "id");
}

void SoulLayer::init() {
    Dialog = false;
    auto blocker = KillMessageDialog::create();
    addChild(blocker, -1, KillMessageDialog::kTag);
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(APP_DATA.COMBAT_PATH + kFiles.sheet);
    // data_ is a shared record, so later changes to the pack are written into that record and not
    // into a copy of this screen's own.
    data_ = kit::cachedRecord(kFiles.cacheKey);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;

    onClick("close", [](SoulLayer& me) { me.removeFromParent(); });
    if (engine::Node* close = widget("close"))
        close->setPosition(Global::scrAdapter ? Global::scrAdapter->fitPoint(1065, 715) : engine::Vec2{1065, 715});
    if (engine::Node* ring = widget("in_circle"))
        ring->runAction(engine::RepeatForever::create(engine::RotateBy::create(10, -180)));
    if (engine::Node* ring = widget("out_circle"))
        ring->runAction(engine::RepeatForever::create(engine::RotateBy::create(10, 180)));
    onClick("shuoming_btn", [](SoulLayer& me) { me.openRules(); });
    onClick("shenghunxinglu_btn", [](SoulLayer& me) { me.openTower(); });
    onClick("pre_btn", [](SoulLayer& me) { me.turnPage(-1); });
    onClick("next_btn", [](SoulLayer& me) { me.turnPage(1); });

    // hero_ and soul_ are copies. Changes made to a site during a drag therefore reach hero_ but
    // not the hero list inside data_.
    hero_ = hr::entry(jsonGet(*data_, "general"), 1);
    soul_ = jsonGet(*data_, "soul");
    siteMemory_ = 0;
    update_hero();
    // Set before the list is built, because update_hero_list puts the selection frame on the first
    // row and pickHero later looks for it at row select_.
    select_ = 1;
    update_hero_list();
    update_soul_pack();
    bindOperations();
}

void SoulLayer::update_hero() {
    const json& h = hero_;
    setFrame(widget("hero_pic"), hr::cardPicture(h));
    setText(widget("hero_name"), jsonStr(h, "name"));
    setText(widget("hero_lv"), "Lv." + jsonStr(h, "level"));
    setFrame(widget("hero_pro"), "herotype" + jsonStr(h, "type") + ".png");
    show(widget("hero_turn_bg"), jsonInt(h, "turn") != 0);
    setText(widget("hero_turn"), jsonStr(h, "turn"));
    // Visibility is set for all ten stars on each call, so going from a hero with 6 stars to one
    // with 4 also hides star_5 and star_6.
    for (int k = 1; k <= 10; ++k) show(widget("star_" + std::to_string(k)), k <= hr::stars(h));
    setFrame(widget("hero_bg"), "hero_img_bg" + jsonStr(h, "quality") + ".png");
    setFrame(widget("hero_turn_bg"), "turn_bg" + jsonStr(h, "quality") + ".png");
    // The sites and the soul panel are redrawn with the card, so a caller that has replaced hero_
    // and soul_ needs only update_hero.
    update_hero_soul();
    update_soul_info();
}

void SoulLayer::update_hero_soul() {
    engine::Node* root = this->root();
    if (!root) return;
    for (int k = 1; k <= kSites; ++k) {
        const std::string name = "site_lbl_" + std::to_string(k);
        // The old label goes before anything else is decided, since an empty site gets no new one
        // and would otherwise keep the name of a soul that has left.
        root->removeChildByName(name);
        engine::Node* frame = widget("frame_" + std::to_string(k));
        engine::Node* pic = widget("soul_pic_" + std::to_string(k));
        if (!frame || !pic) continue;
        // The lock is tested before the soul, so a closed site shows the closed picture and its
        // unlock level whatever its info holds.
        if (siteLock(k) == 1) {
            setFrame(pic, "barpop_closed.png");
            show(pic, true);
            labelUnder(*root, *frame, name,
                       jsonStr(jsonGet(hero_, "site" + std::to_string(k)), "unlock_level") + STRING.text("zhuan_open"));
        } else if (siteHasSoul(k)) {
            setFrame(pic, soulPicture(siteInfo(k)));
            show(pic, true);
            labelUnder(*root, *pic, name, soulTypeName(siteInfo(k)));
        } else {
            show(pic, false);
        }
    }
}

void SoulLayer::update_soul_info() {
    // The count of base souls does not depend on a shown soul, so it is set before the early
    // return below.
    setText(widget("now_soul_num"), jsonStr(pack(), "base_soul", "0"));
    const bool has = jsonHas(soul_, "id");
    show(widget("soul_info_layer"), has);
    show(widget("no_soul"), !has);
    if (!has) return;
    setText(widget("name_and_lv"), jsonStr(soul_, "name") + " Lv." + jsonStr(soul_, "level"));
    if (auto* t = widget<Text>("name_and_lv")) {
        const engine::Color3B c = hr::itemColor(jsonGet(soul_, "quality"));
        t->setTextColor({c.r, c.g, c.b, 255});
    }
    setText(widget("attri_lbl"), STRING.text("attribute") + ":" + soulTypeName(soul_) + "+" + jsonStr(soul_, "power"));
    // At the top level the button disappears and the text says so. Otherwise the text gives the
    // gain of the next level: an addition of 5 is shown as "+5" in brackets.
    const bool max = jsonInt(soul_, "ismax") == 1;
    const json& levelup = jsonGet(soul_, "levelup");
    setText(widget("max_lv"), max ? "(" + STRING.text("already_max_lv") + ")"
                                  : "(" + STRING.text("next_lv") + ":+" + jsonStr(levelup, "addition") + ")");
    enable(widget("lvup_btn"), !max);
    setText(widget("lv_up_soul_num"), jsonHas(levelup, "price") ? jsonStr(levelup, "price") : STRING.text("ID_14"));
    setFrame(widget("now_soul"), "props_box_" + jsonStr(soul_, "quality") + ".png");
    setFrame(widget("pic"), soulPicture(soul_));
}

// Builds one row for each hero record. A row carries two numbers: place finds the hero in the
// reply's list, and at finds the row on screen. Keep them apart, as pickHero needs both.
void SoulLayer::update_hero_list() {
    auto* list = widget<engine::ui::ListView>("hero_list");
    if (!list) return;
    const std::vector<kit::ListEntry> rows = kit::listRows(jsonGet(*data_, "general"));
    kit::fillList<kit::ListEntry>(*list, typeName(), kHeroCell, rows, [this](engine::ui::Widget& row, const kit::ListEntry& e, size_t at) {
        const json& h = *e.record;
        if (auto* b = dynamic_cast<engine::ui::Button*>(&row))
            b->loadTextureNormal("props_box_big_" + jsonStr(h, "quality") + ".png", engine::ui::TextureResType::Plist);
        setFrame(engine::ui::findWidget(&row, "head"), hr::headPicture(h));
        // The cell gets a weak pointer, so a row does not keep the screen alive.
        kit::onCell<SoulLayer>(row, "", weak(), [place = static_cast<int>(e.place), at](SoulLayer& me) {
            // Dialog is read at the moment of the tap, so rows built earlier also stop reacting
            // while a dialog is open.
            if (me.Dialog) return;
            kit::playClick();
            me.pickHero(place, static_cast<int>(at));
        }, kit::Quiet);
    });
    if (!rows.empty()) {
        auto mark = engine::Sprite::createWithSpriteFrameName("props_box_big_selected.png");
        mark->setName("hero_select");
        mark->setPosition(60, 60);
        if (auto first = list->getItem(0)) first->addChild(mark, 2);
    }
}

// Moves the selection frame to the tapped row, then asks for that hero's full record. Rows count
// from 1 and list items from 0: going from row 1 to row 3 moves the frame from item 0 to item 2.
void SoulLayer::pickHero(int place, int row) {
    auto* list = widget<engine::ui::ListView>("hero_list");
    const json& h = hr::entry(jsonGet(*data_, "general"), static_cast<size_t>(place));
    if (!list || !h.is_object()) return;
    // The frame moves at once; a refusal leaves it there while the old hero stays shown.
    if (auto old = list->getItem(static_cast<size_t>(select_ - 1)))
        if (auto mark = old->getChildByName("hero_select")) {
            // Keeps the sprite alive between the two parents, as removing it from the old row
            // drops that row's reference.
            auto keep = mark;
            old->removeChild(mark.get());
            if (auto now = list->getItem(static_cast<size_t>(row - 1))) now->addChild(keep, 2);
        }
    select_ = row;
    // The soul now shown is sent along with the hero, or a null sid if there is none. The check
    // demands a "general" object, because the handler replaces the whole of hero_ with it.
    request({.key = "soul_get_general_info",
             .fields = {{"sid", jsonHas(soul_, "id") ? jsonGet(soul_, "id") : json()}, {"gid", jsonGet(h, "id")}},
             .refusals = sr::kSoulInfo,
             .check = [](const json& reply) { return jsonGet(reply, "general").is_object(); }},
            [](SoulLayer& me, const json& reply) {
                me.hero_ = jsonGet(reply, "general");
                me.soul_ = jsonGet(reply, "soul");
                // The remembered site belonged to the previous hero, so it is forgotten together
                // with the mark in the bag.
                me.siteMemory_ = 0;
                me.markBag(0);
                me.update_hero();
            });
}

// Removes the old mark before placing a new one, so there is at most one. Slot 0, or a slot
// without a widget, only clears it.
void SoulLayer::markBag(int pageSlot) {
    engine::Node* root = this->root();
    if (!root) return;
    root->removeChildByName("bag_select");
    engine::Node* frame = pageSlot > 0 ? widget("soul_" + std::to_string(pageSlot)) : nullptr;
    if (!frame) return;
    auto mark = engine::Sprite::createWithSpriteFrameName("props_box_selected.png");
    mark->setName("bag_select");
    mark->setPosition(frame->getPosition());
    root->addChild(mark, 1);
}

// Redraws the current page of the bag. It also clears the selection mark, so code that wants a
// slot marked has to call markBag after this.
void SoulLayer::update_soul_pack() {
    engine::Node* root = this->root();
    if (!root) return;
    markBag(0);
    const json& p = pack();
    const long long page = std::max(1LL, jsonInt(p, "page", 1));
    const long long all = jsonInt(p, "all");
    for (int i = 1; i <= sr::kPageSlots; ++i) {
        const std::string name = "bag_lbl_" + std::to_string(i);
        root->removeChildByName(name);
        engine::Node* frame = widget("soul_" + std::to_string(i));
        engine::Node* pic = widget("pic_" + std::to_string(i));
        if (!frame || !pic) continue;
        const json& entry = bagEntry(i);
        // The state comes from three things: the slot's number in the whole bag, the number of
        // slots owned, and whether this page's list has an entry at that place.
        switch (sr::slotState(sr::bagSlot(i, page), all, entry.is_object())) {
            case sr::Slot::Filled:
                setFrame(pic, soulPicture(entry));
                show(pic, true);
                setFrame(frame, "props_box_" + jsonStr(entry, "quality") + ".png");
                labelUnder(*root, *pic, name, soulTypeName(entry));
                break;
            case sr::Slot::Open:
                show(pic, false);
                setFrame(frame, "props_box_1.png");
                break;
            case sr::Slot::Locked:
                setFrame(pic, "barpop_closed.png");
                show(pic, true);
                setFrame(frame, "props_box_1.png");
                break;
        }
    }
    const sr::PageButtons b = sr::pageButtons(page, jsonInt(p, "pages", 1));
    enable(widget("pre_btn"), b.pre);
    enable(widget("next_btn"), b.next);
    setText(widget("page_num"), std::to_string(page));
}

void SoulLayer::turnPage(int by) {
    const json& p = pack();
    const long long page = std::max(1LL, jsonInt(p, "page", 1));
    if (by > 0 && jsonInt(p, "last") == 1) {
        // The page beyond the last one served: locked slots to buy, without a request.
        packRecord()["page"] = page + 1;
        update_soul_pack();
        return;
    }
    reloadPage(page + by);
}

// Replaces the whole pack record, and with it the page number, the limits and the list, so these
// stay in step. A refused request leaves the old page on display.
void SoulLayer::reloadPage(const json& page) {
    request({.key = "soul_get_pack_info", .fields = {{"page", page}}, .refusals = sr::kPackInfo, .check = hasInfo},
            [](SoulLayer& me, const json& reply) {
                (*me.data_)["pack"] = jsonGet(reply, "info");
                me.update_soul_pack();
            });
}

void SoulLayer::openTower() {
    request({.key = "tower_scene", .cache = "tower_scene", .refusals = sr::kTower}, [](SoulLayer& me, const json& reply) {
        auto* scene = engine::Director::instance().getRunningScene();
        if (scene && Global::uiMgr)
            if (auto tower = Global::uiMgr->buildScreen("fu_42", "tower_scene", reply, "tower_scene", {})) scene->addChild(tower, 10);
        // This screen goes last, after the tower has been added to the scene.
        me.removeFromParent();
    });
}

void SoulLayer::openRules() {
    auto* scene = engine::Director::instance().getRunningScene();
    if (!scene) return;
    // This pointer shares ownership of the screen but points at its DialogOwner part. The rules
    // layer can thus use the owner without a second, separate count on the same object.
    std::shared_ptr<DialogOwner> owner(shared(), static_cast<DialogOwner*>(this));
    scene->addChild(SoulShuoMingLayer::create(owner), 10);
}

kit::Request SoulLayer::drag(const char* key, json fields, std::span<const kit::Refusal> refusals,
                          engine::Node* picture, engine::Vec2 home) {
    // A refused or failed move puts the picture back where it was taken.
    return {.key = key, .fields = std::move(fields), .refusals = refusals,
            .onEnd = [w = weak(), picture, home](kit::Outcome how) {
                if (auto me = w.lock(); me && (how == kit::Outcome::Refused || how == kit::Outcome::Failed))
                    me->slideHome(picture, home);
            }};
}

// Fetches the full record of a touched soul. A bagSlot above 0 means it came from the bag, so
// siteMemory_ is cleared and the slot marked; 0 means a site, whose number touchBegan has already
// stored.
void SoulLayer::askSoul(const json& soul, int bagSlot) {
    request({.key = "get_soul_info", .fields = {{"sid", jsonGet(soul, "id")}}, .refusals = sr::kSoulInfo, .check = hasInfo},
            [bagSlot](SoulLayer& me, const json& reply) {
                me.soul_ = jsonGet(reply, "info");
                if (bagSlot > 0) {
                    me.siteMemory_ = 0;
                    me.update_soul_info();
                    me.markBag(bagSlot);
                } else {
                    me.markBag(0);
                    me.update_soul_info();
                }
            });
}

// Picks what the finger is on, trying the sites first and then the bag. Returning true with
// dragPic_ still null claims the touch without starting a drag, and touchMoved and touchEnded then
// have nothing to do.
bool SoulLayer::touchBegan(engine::Touch& touch) {
    start_ = touch.getLocation();
    if (Dialog) return true;
    // Another finger is turned away during a drag, because there is only one set of drag fields.
    if (dragging_) return false;
    engine::Node* root = this->root();
    if (!root) return true;
    const engine::Vec2 p = root->convertToNodeSpace(start_);
    for (int k = 1; k <= kSites; ++k) {
        engine::Node* frame = widget("frame_" + std::to_string(k));
        engine::Node* pic = widget("soul_pic_" + std::to_string(k));
        // Only an open site with a visible soul can be picked up; a touch on another site falls
        // through to the bag test.
        if (!frame || !pic || siteLock(k) == 1 || !pic->isVisible() || !siteHasSoul(k)) continue;
        if (!CommonTool::containPointBuyNode(p.x, p.y, *frame)) continue;
        kit::playClick();
        siteMemory_ = k;
        // A press also selects the soul, and no request is sent if it is the one already shown.
        if (!sameSoul(siteInfo(k), soul_)) askSoul(siteInfo(k), 0);
        dragSite_ = k;
        dragPic_ = pic;
        dragHome_ = pic->getPosition();
        pic->setLocalZOrder(6);
        return true;
    }
    const json& bag = pack();
    const long long page = std::max(1LL, jsonInt(bag, "page", 1));
    for (int i = 1; i <= sr::kPageSlots; ++i) {
        engine::Node* frame = widget("soul_" + std::to_string(i));
        if (!frame || !CommonTool::containPointBuyNode(p.x, p.y, *frame)) continue;
        const long long s = sr::bagSlot(i, page);
        // Slot numbers here count through the whole bag. With "use" 7 and "all" 10, slot 5 is
        // picked up if it has an entry, slot 9 is open but empty and does nothing, and slot 12
        // leads to the question about buying it.
        if (s <= jsonInt(bag, "use") && bagEntry(i).is_object()) {
            kit::playClick();
            engine::Node* pic = widget("pic_" + std::to_string(i));
            if (pic) {
                dragBag_ = i;
                dragPic_ = pic;
                dragHome_ = pic->getPosition();
                pic->setLocalZOrder(6);
            }
            if (!sameSoul(bagEntry(i), soul_)) askSoul(bagEntry(i), i);
        } else if (s > jsonInt(bag, "all")) {
            kit::playClick();
            askUnlock(s);
        }
        break;
    }
    return true;
}

// Up to kDragSlack from the start the picture stays put, so a slightly shaky tap does not shift
// it. The distance is measured in touch coordinates; only the new position is converted to the
// layout's space.
void SoulLayer::touchMoved(engine::Touch& touch) {
    if (!dragPic_) return;
    dragging_ = true;
    const engine::Vec2 p = touch.getLocation();
    if (CommonTool::distance(p, start_) <= kDragSlack) return;
    if (engine::Node* root = this->root()) dragPic_->setPosition(root->convertToNodeSpace(p));
}

// Works out the target and clears the drag. drop stays 0 when the finger is on no usable site, and
// also within kDropSlack of the start. That limit is wider than the one for moving: a drag of 12
// shifts the picture but still drops nowhere.
void SoulLayer::touchEnded(engine::Touch& touch) {
    dragging_ = false;
    if (!dragPic_) return;
    engine::Node* root = this->root();
    const engine::Vec2 end = touch.getLocation();
    const engine::Vec2 q = root ? root->convertToNodeSpace(end) : end;
    int drop = 0;
    engine::Vec2 centre;
    if (CommonTool::distance(end, start_) > kDropSlack)
        for (int k = 1; k <= kSites; ++k) {
            engine::Node* frame = widget("frame_" + std::to_string(k));
            // Closed sites and the site the soul came from are no targets. For a bag soul
            // dragSite_ is 0, so no site is left out on that ground.
            if (!frame || siteLock(k) == 1 || k == dragSite_) continue;
            if (!CommonTool::containPointBuyNode(q.x, q.y, *frame)) continue;
            drop = k;
            centre = frame->getPosition();
        }
    dragPic_->setLocalZOrder(4);
    const int bagSlot = dragBag_, source = dragSite_;
    dragBag_ = dragSite_ = 0;
    if (bagSlot) dropBagSoul(bagSlot, drop, centre);
    else if (source) dropSiteSoul(source, drop, centre, q);
    // Cleared only now, because both drop methods read dragPic_ and copy it for their replies.
    dragPic_ = nullptr;
}

void SoulLayer::slideHome(engine::Node* picture, engine::Vec2 home) {
    if (!picture) return;
    // An earlier slide that is still running would pull the picture towards another place.
    picture->stopAllActions();
    picture->runAction(engine::MoveTo::create(kSlide, home));
}

// Slides the picture to its target, puts it back home and then runs the follow-up. Pictures belong
// to fixed places in the layout and do not change owner: after the move each returns to its own
// place, and the redraw gives it new contents. Without a picture the follow-up runs at once, so
// the redraw is not lost.
void SoulLayer::slideAndReturn(engine::Node* picture, engine::Vec2 to, engine::Vec2 home, std::function<void()> then) {
    if (!picture) {
        if (then) then();
        return;
    }
    picture->stopAllActions();
    std::weak_ptr<SoulLayer> w = weak();
    picture->runAction(engine::Sequence::create({engine::MoveTo::create(kSlide, to), engine::CallFunc::create([w, picture, home, then] {
                                                     if (!w.lock()) return;
                                                     picture->setPosition(home);
                                                     if (then) then();
                                                 })}));
}

std::function<void()> SoulLayer::redrawAfterDrop() {
    return [w = weak()] {
        if (auto me = w.lock()) {
            me->update_hero_soul();
            me->update_soul_info();
            me->update_soul_pack();
        }
    };
}

void SoulLayer::dropBagSoul(int pageSlot, int drop, engine::Vec2 centre) {
    engine::Node* picture = dragPic_;
    const engine::Vec2 home = dragHome_;
    if (drop == 0) {
        slideHome(picture, home);
        return;
    }
    // A copy, since bagEntry refers into the pack, which may have been replaced by the time the
    // reply comes.
    const json soul = bagEntry(pageSlot);
    request(
        drag("soul_equip", {{"site", drop}, {"gid", jsonGet(hero_, "id")}, {"sid", jsonGet(soul, "id")}}, sr::kEquipFromBag,
             picture, home),
        [picture, home, centre, drop, soul](SoulLayer& me, const json& reply) {
            kit::fireCombat(reply);
            // The site is written before the slide starts, so redrawAfterDrop already finds the
            // new state.
            me.site(drop)["info"] = soul;
            // The shown soul now sits on that site.
            if (me.sameSoul(soul, me.soul_)) me.siteMemory_ = drop;
            // A reply without a pack object leaves the old bag record in place.
            if (jsonGet(reply, "pack").is_object()) (*me.data_)["pack"] = jsonGet(reply, "pack");
            me.slideAndReturn(picture, centre, home, me.redrawAfterDrop());
        });
}

// Handles three endings: a drop on another site moves or swaps, a release left of the bag sends
// the picture home, and a release over the bag takes the soul off.
void SoulLayer::dropSiteSoul(int source, int drop, engine::Vec2 centre, engine::Vec2 end) {
    engine::Node* picture = dragPic_;
    const engine::Vec2 home = dragHome_;
    const json soul = siteInfo(source);
    if (drop != 0) {
        request(
            drag("soul_equip", {{"site", drop}, {"gid", jsonGet(hero_, "id")}, {"sid", jsonGet(soul, "id")}},
                 sr::kEquipFromSite, picture, home),
            [picture, home, centre, drop, source](SoulLayer& me, const json& reply) {
                kit::fireCombat(reply);
                // Asked before any site is written, as the writes below would change the answer.
                // The other picture then slides to the source's place while the dragged one slides
                // to the target.
                const bool swap = me.siteHasSoul(drop);
                if (swap)
                    if (engine::Node* other = me.widget("soul_pic_" + std::to_string(drop)))
                        me.slideAndReturn(other, home, centre);
                // Both records are copied first, because each write overwrites what the other
                // needs. If soul A on site 2 is dropped on B at site 5, then 5 holds A and 2 holds
                // B; if 5 was empty, 2 becomes an empty object.
                const json moved = me.siteInfo(source);
                const json there = me.siteInfo(drop);
                me.site(drop)["info"] = moved;
                me.site(source)["info"] = swap ? there : json::object();
                // The remembered site follows the shown soul.
                if (me.sameSoul(moved, me.soul_)) me.siteMemory_ = drop;
                else if (swap && me.sameSoul(there, me.soul_)) me.siteMemory_ = source;
                if (jsonGet(reply, "pack").is_object()) (*me.data_)["pack"] = jsonGet(reply, "pack");
                me.slideAndReturn(picture, centre, home, me.redrawAfterDrop());
            });
        return;
    }
    // Sites lie left of kBagLeft and the bag right of it: with the limit at 510, a release at x
    // 480 slides home and one at x 700 goes on to the request below.
    if (end.x <= kBagLeft) {
        slideHome(picture, home);
        return;
    }
    request(
        drag("soul_unequip", {{"gid", jsonGet(hero_, "id")}, {"site", source}, {"sid", jsonGet(soul, "id")}}, sr::kUnequip,
             picture, home),
        [picture, home, source](SoulLayer& me, const json& reply) {
            kit::fireCombat(reply);
            const int landing = sr::landingSlot(jsonInt(reply, "souluse"));
            engine::Node* slot = me.widget("pic_" + std::to_string(landing));
            // If the landing slot has no picture, the slide ends at home, so the redraw at its end
            // still takes place.
            const engine::Vec2 to = slot ? slot->getPosition() : home;
            if (me.siteLock(source) == 2) me.site(source)["islock"] = 1;
            // Must come before the site is emptied, since it compares the soul that is still
            // stored there.
            if (me.sameSoul(me.siteInfo(source), me.soul_)) me.siteMemory_ = 0;
            me.site(source)["info"] = json::object();
            if (jsonGet(reply, "pack").is_object()) (*me.data_)["pack"] = jsonGet(reply, "pack");
            me.slideAndReturn(picture, to, home, me.redrawAfterDrop());
        });
}

void SoulLayer::onEnter() {
    kit::Screen<SoulLayer>::onEnter();
    // The listener holds the screen weakly and is kept so that onExit can hand it back.
    listener_ = kit::enterStage(WinID::SoulMap, weak(), &SoulLayer::touchBegan, &SoulLayer::touchMoved,
                                        &SoulLayer::touchEnded);
}

void SoulLayer::onExit() {
    // Leaves the stage before the base class does its part, the reverse of the order in onEnter.
    kit::leaveStage(WinID::SoulMap, listener_, kFiles.sheet, kFiles.texture);
    kit::Screen<SoulLayer>::onExit();
}
