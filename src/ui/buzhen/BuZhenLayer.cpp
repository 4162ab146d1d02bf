/*
 * Lets the player drag heroes into the cells of a formation, switch between formations, level them
 * up and put one to use. data_ is the cached record with the heroes and formations, and shown()
 * gives the formation on screen, taken from that record or from the copy switchTo fetched. A touch
 * picks up a hero or a filled cell, the buzhen rules decide what the drop means, and the change
 * goes through lineup and commit before the views are redrawn. Edits stay local until close,
 * switchTo or useShown sends them; the first two compare with baseline_ to skip an unchanged
 * layout.
 */
#include "ui/buzhen/BuZhenLayer.h"

#include <algorithm>
#include <cmath>

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/HeroRecords.h"
#include "commonData/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "manager/DataManager.h"
#include "manager/PathManager.h"
#include "tool/CommonTool.h"
#include "base/Screen.h"

using kit::kHintZ;

namespace hr = heroRecords;
using kit::fireCombat;
using kit::setText;
using kit::refusalText;
using kit::statusOk;
using kit::tellGuide;
using engine::ui::ImageView;
using engine::ui::Text;

namespace {

std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close",  "start_btn",    "bg",   "info_bg", "matrix_name", "matrix_name_sp",
                                  "matrix_lv", "matrix_attri", "up_btn", "price", "pic", "flag", "name", "name_bg",
                                  "num_bg", "num"};
    // The numbered names start at 1, like the frame, cell and place numbers in the rest of the
    // class.
    for (int i = 1; i <= BuZhenLayer::kFrames; ++i) w.push_back("frame_" + std::to_string(i));
    for (int i = 1; i <= buzhen::kCells; ++i) {
        w.push_back("matrix_" + std::to_string(i));
        w.push_back("pic_" + std::to_string(i));
    }
    return w;
}

constexpr int kPicZ = 3;
// A cell picture being dragged is raised from 3 to 5 so that it passes over the other cells'
// pictures.
constexpr int kMovedZ = 5;
constexpr float kListWidth = 230, kListHeight = 400, kRowHeight = 100;






// A null parent gives null, so a missing frame or badge can be passed straight in.
engine::Node* child(engine::Node* parent, const char* name) {
    return parent ? engine::ui::findWidget(parent, name) : nullptr;
}


}  // namespace

const std::vector<std::string> BuZhenLayer::kWidgets = widgetList();

void BuZhenLayer::init() {
    kit::openWithSheet(*this, kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    onClick("close", [](BuZhenLayer& me) { me.close(); });

    data_ = kit::cachedRecord(kFiles.cacheKey);
    // Guarantees an object, because shown() and useShown look formations up in it by key.
    if (!(*data_)["matrix"].is_object()) (*data_)["matrix"] = json::object();

    // With none in use the first present is shown, and may be put to use.
    shownKey_ = find_open();
    // Remembered before the search below changes shownKey_, since the start button further down
    // depends on it.
    const bool noneInUse = shownKey_ == 0;
    if (noneInUse)
        for (long long k = 1; k <= buzhen::kFormations && !shownKey_; ++k)
            if (jsonGet((*data_)["matrix"], std::to_string(k)).is_object()) shownKey_ = k;
    shownCached_ = true;

    for (int n = 1; n <= buzhen::kCells; ++n) {
        engine::Node* pic = widget("pic_" + std::to_string(n));
        // The resting places are taken before any drag can move a picture. A missing picture still
        // adds an entry, so cell n stays at index n - 1.
        cellHome_.push_back(pic ? pic->getPosition() : engine::Vec2{});
    }
    update_left_hero();
    update_matrix();
    // The layout as the server last gave it. close and switchTo compare against this text to see
    // whether there is anything to save.
    baseline_ = table_to_string();
    update_list();
    // This has to follow update_list, which hides and disables the start button.
    if (noneInUse && shownKey_)
        if (auto* start = widget<engine::ui::Button>("start_btn")) {
            start->setVisible(true);
            start->setEnabled(true);
        }
    update_matrix_info();
    CommonTool::FadeIn(root);
    onClick("up_btn", [](BuZhenLayer& me) { me.levelUp(); });
    onClick("start_btn", [](BuZhenLayer& me) { me.useShown(); });
}

// The formation on screen, by reference, so that writes reach the cached record or the fetched
// copy directly. The result may be null, and callers that add fields check for an object first.
json& BuZhenLayer::shown() {
    static json none;
    if (!shownCached_) return shownOwn_;
    json& matrix = (*data_)["matrix"];
    auto it = matrix.find(std::to_string(shownKey_));
    if (it == matrix.end() || !it->is_object()) {
        // The fallback is static and handed out writable, so it is set back to null each time;
        // otherwise something written through an earlier reference would show up here.
        none = nullptr;
        return none;
    }
    return *it;
}

const json& BuZhenLayer::shown() const { return const_cast<BuZhenLayer*>(this)->shown(); }

long long BuZhenLayer::shownMid() const { return shown().is_object() ? jsonInt(shown(), "mid", shownKey_) : 0; }

// The lowest numbered formation marked open, or 0 when none is in use. useShown keeps to one at a
// time by clearing the old mark before it sets the new one.
long long BuZhenLayer::find_open() const {
    const json& matrix = jsonGet(*data_, "matrix");
    for (long long k = 1; k <= buzhen::kFormations; ++k)
        if (jsonInt(jsonGet(matrix, std::to_string(k)), "open") == 1) return k;
    return 0;
}

// Returns a pointer into the cached record, so it must not be kept across a change to the hero
// list. A record without an id counts as -1 and cannot match the positive ids found in cells.
json* BuZhenLayer::find_hero(long long id) {
    json& general = (*data_)["general"];
    for (size_t i = 1, n = hr::count(general); i <= n; ++i) {
        json& h = hr::entry(general, i);
        if (h.is_object() && jsonInt(h, "id", -1) == id) return &h;
    }
    return nullptr;
}

// A working copy of the cells and of each hero's goout flag, for the buzhen rules to judge and
// change. Nothing on the screen or in data_ moves until commit writes the copy back.
buzhen::Lineup BuZhenLayer::lineup() const {
    buzhen::Lineup l;
    l.cells = buzhen::cellsOf(shown());
    const json& general = jsonGet(*data_, "general");
    for (size_t i = 1, n = hr::count(general); i <= n; ++i) {
        const json& h = hr::entry(general, i);
        // Each record adds an entry, even one that is not an object, because commit matches heroes
        // to records by position alone: entry 0 belongs to record 1.
        l.heroes.push_back({jsonInt(h, "id", -1), jsonInt(h, "goout") == 1});
    }
    return l;
}

// Writes the cells into the shown formation and the flags into the hero records. The lineup has to
// come from lineup() with the hero list unchanged since then, or the flags land on the wrong
// heroes.
void BuZhenLayer::commit(const buzhen::Lineup& l) {
    buzhen::writeCells(shown(), l.cells);
    json& general = (*data_)["general"];
    for (size_t i = 1; i <= l.heroes.size(); ++i) {
        json& h = hr::entry(general, i);
        if (h.is_object()) h["goout"] = l.heroes[i - 1].goout ? 1 : 0;
    }
}

std::string BuZhenLayer::table_to_string() const { return buzhen::table_to_string(buzhen::cellsOf(shown())); }

void BuZhenLayer::update_left_hero() {
    const json& general = jsonGet(*data_, "general");
    const size_t n = hr::count(general);
    for (int i = 1; i <= kFrames; ++i) {
        auto* frame = widget<ImageView>("frame_" + std::to_string(i));
        if (!frame) continue;
        const json& h = hr::entry(general, static_cast<size_t>(i));
        // A frame without a hero hides its parts and keeps its box, so the column always has the
        // same number of frames.
        const bool has = static_cast<size_t>(i) <= n && h.is_object();
        for (const char* part : {"pic", "flag", "name", "name_bg"})
            if (engine::Node* p = child(frame, part)) p->setVisible(has);
        if (!has) continue;
        frame->loadTexture(hr::bigBoxFrame(hr::quality(h)), engine::ui::TextureResType::Plist);
        if (auto* pic = dynamic_cast<ImageView*>(child(frame, "pic")))
            pic->loadTexture(hr::headPicture(h), engine::ui::TextureResType::Plist);
        setText(child(frame, "name"), jsonStr(h, "name"));
        if (engine::Node* flag = child(frame, "flag")) flag->setVisible(jsonInt(h, "goout") == 1);
    }
}

// Redraws the cells from the data: 0 is empty, kLocked gets the disabled picture and a positive
// value is a hero's id. Pictures belong to their cells, so a hero changes place by a new texture
// and not by a moved node.
void BuZhenLayer::update_matrix() {
    const buzhen::Cells cells = buzhen::cellsOf(shown());
    const long long mid = shownMid();
    int order = 0;
    for (int n = 1; n <= buzhen::kCells; ++n) {
        engine::Node* frame = widget("matrix_" + std::to_string(n));
        auto* pic = widget<ImageView>("pic_" + std::to_string(n));
        engine::Node* badge = child(frame, "num_bg");
        const long long v = cells[static_cast<size_t>(n - 1)];
        if (pic) {
            pic->setVisible(v != 0);
            if (v == buzhen::kLocked) pic->loadTexture("practicepop_disable.png", engine::ui::TextureResType::Plist);
            if (v > 0) {
                const json* h = find_hero(v);
                pic->loadTexture(hr::headPicture(h ? *h : jsonNull()), engine::ui::TextureResType::Plist);
            }
        }
        // Badges number the filled cells in cell order. Heroes in cells 2, 5 and 6 get 1, 2 and 3,
        // and taking the first one off renumbers the others.
        if (v > 0) ++order;
        if (badge) badge->setVisible(v > 0);
        if (v > 0) setText(child(badge, "num"), std::to_string(order));
        const bool used = buzhen::maskUses(mid, n);
        if (frame) frame->setVisible(used);
        // Comes last, because the value drawn above may have made visible a picture in a cell this
        // formation does not use.
        if (pic && !used) pic->setVisible(false);
    }
}

// Turns a place in the list into a formation number by its sort field; 0 when no formation has
// that place. placeOf goes the other way, so a formation 9 with sort 2 is place 2 in both
// directions.
long long BuZhenLayer::midAt(int place) const {
    const json& matrix = jsonGet(*data_, "matrix");
    for (long long k = 1; k <= buzhen::kFormations; ++k) {
        const json& f = jsonGet(matrix, std::to_string(k));
        if (f.is_object() && jsonInt(f, "sort") == place) return k;
    }
    return 0;
}

int BuZhenLayer::placeOf(long long mid) const {
    return static_cast<int>(jsonInt(jsonGet(jsonGet(*data_, "matrix"), std::to_string(mid)), "sort"));
}

void BuZhenLayer::markInUse(long long mid, bool on) {
    const int place = placeOf(mid);
    // Place 0 is the unused first slot of buttons_, so an unknown formation ends here instead of
    // marking a button.
    if (place < 1 || static_cast<size_t>(place) >= buttons_.size() || !buttons_[static_cast<size_t>(place)]) return;
    engine::ui::Button* b = buttons_[static_cast<size_t>(place)];
    // The old mark is removed first whether on or off, so repeated calls never stack two marks on
    // one button.
    b->removeChildByName("in_use");
    if (!on) return;
    auto mark = engine::Sprite::createWithSpriteFrameName("qiyong.png");
    mark->setName("in_use");
    mark->setAnchorPoint({1, 0});
    mark->setPosition(b->getContentSize().width, 0);
    b->addChild(mark, 3);
}

void BuZhenLayer::markSelected(int place, bool on) {
    if (place < 1 || static_cast<size_t>(place) >= buttons_.size() || !buttons_[static_cast<size_t>(place)]) return;
    engine::ui::Button* b = buttons_[static_cast<size_t>(place)];
    b->removeChildByName("selected");
    if (!on) return;
    auto frame = engine::Sprite::createWithSpriteFrameName("props_box_selected.png");
    frame->setName("selected");
    frame->setPosition(b->getContentSize().width / 2, b->getContentSize().height / 2);
    // Drawn at 2, under the in-use mark and the VIP badge, which are both at 3.
    b->addChild(frame, 2);
}

namespace {

// The VIP level a formation needs, in the button's top left corner.
void vipBadge(engine::ui::Button& b, long long vip) {
    auto badge = engine::Sprite::createWithSpriteFrameName("teampop_vip.png");
    badge->setName("vip_badge");
    badge->setAnchorPoint({0, 1});
    badge->setPosition(5, b.getContentSize().height - 5);
    b.addChild(badge, 3);
    const std::string digits = Global::pathMgr ? Global::pathMgr->getPop("teampop_number.png")
                                               : PathManager().getPop("teampop_number.png");
    auto number = engine::ui::TextAtlas::create(std::to_string(vip), digits, 14, 19, '0');
    number->setName("vip_num");
    number->setAnchorPoint({0, 1});
    // The number starts 5 to the right of the badge: a badge 40 wide puts it at x 50.
    number->setPosition({5 + badge->getContentSize().width + 5, b.getContentSize().height - 5});
    b.addChild(number, 3);
}

}  // namespace

// Builds the list of formation buttons and marks the one in use, or the one shown when none is. It
// adds its nodes without removing earlier ones, so it is meant to run once, from init.
void BuZhenLayer::update_list() {
    engine::Node* root = this->root();
    auto* start = widget<engine::ui::Button>("start_btn");
    if (!root || !start) return;
    start->setVisible(false);
    start->setEnabled(false);
    const json& matrix = jsonGet(*data_, "matrix");
    const std::vector<long long> order = buzhen::listOrder(matrix);
    const int n = static_cast<int>(order.size());
    bool vipPictures = false;
    // A single formation that needs VIP 8 or more switches every button to the other picture set,
    // not just its own.
    for (long long k = 1; k <= buzhen::kFormations; ++k)
        if (jsonInt(jsonGet(matrix, std::to_string(k)), "vip") >= 8) vipPictures = true;
    auto list = engine::ui::ListView::create();
    list->setName("matrix_list");
    list->setDirection(engine::ui::ScrollView::Direction::Vertical);
    list->setBounceEnabled(false);
    list->setContentSize({kListWidth, kListHeight});
    list->setAnchorPoint({0.5f, 0});
    list->setPosition(start->getPosition() + engine::Vec2{0, 25});
    root->addChild(list, 4);
    // One slot more than there are formations, so that a place can be used as the index directly.
    buttons_.assign(static_cast<size_t>(n) + 1, nullptr);
    const long long inUse = find_open();
    // Two formations a row: places 1 and 2 on the first, left and right.
    std::vector<int> rows;
    // Each row is named by its left place: five formations give rows 1, 3 and 5.
    for (int place = 1; place <= n; place += 2) rows.push_back(place);
    kit::fillListNow<int>(*list, typeName(), kMatrixRow, rows, [&](engine::ui::Widget& line, const int& first, size_t) {
        for (int place : {first, first + 1}) {
            auto* b = engine::ui::findWidgetAs<engine::ui::Button>(&line, place == first ? "left" : "right");
            if (!b) continue;
            // An odd count leaves the last row without a right-hand partner. With five formations
            // place 6 does not exist, and its button is taken out.
            if (place > n) {
                b->removeFromParent();
                continue;
            }
            const long long mid = order[static_cast<size_t>(place - 1)];
            b->setName("matrix_btn_" + std::to_string(place));
            b->loadTextureNormal((vipPictures ? "teampop_vip_matrix" : "teampop_matrix") + std::to_string(mid) + ".png",
                                 engine::ui::TextureResType::Plist);
            if (const long long vip = jsonInt(jsonGet(matrix, std::to_string(mid)), "vip"); vip > 0) vipBadge(*b, vip);
            // The button keeps its place, not its formation number; switchTo looks the number up
            // when it is tapped.
            kit::onCell<BuZhenLayer>(*b, "", weak(), [place](BuZhenLayer& me) { me.switchTo(place); });
            buttons_[static_cast<size_t>(place)] = b;
        }
    });
    if (inUse) {
        markInUse(inUse, true);
        markSelected(placeOf(inUse), true);
    } else if (shownKey_) {
        markSelected(placeOf(shownKey_), true);
    }
    // Eight formations make four rows, which at 100 each just fill the list's height of 400. The
    // arrows are needed only beyond that.
    if (n <= 8) return;
    auto down = engine::Sprite::createWithSpriteFrameName("result_box_arrow.png");
    down->setName("arrow_down");
    down->setScale(0.4f);
    down->setPosition(start->getPosition() + engine::Vec2{0, 30});
    root->addChild(down, 5);
    auto up = engine::Sprite::createWithSpriteFrameName("result_box_arrow.png");
    up->setName("arrow_up");
    up->setScale(0.4f);
    up->setRotation(180);
    up->setPosition(start->getPosition() + engine::Vec2{0, 400});
    up->setVisible(false);
    root->addChild(up, 5);
    engine::Node* downRaw = down.get();
    engine::Node* upRaw = up.get();
    // The arrows and the list share the same parent, so the raw pointers stay good while the list
    // can still scroll. Any event but reaching the bottom shows the lower arrow, and any but
    // reaching the top shows the upper one.
    list->addEventListener([downRaw, upRaw](engine::ui::ScrollView*, engine::ui::ScrollView::EventType type) {
        using E = engine::ui::ScrollView::EventType;
        downRaw->setVisible(type != E::ScrollToBottom);
        upRaw->setVisible(type != E::ScrollToTop);
    });
}

void BuZhenLayer::update_matrix_info() {
    const json& f = shown();
    const long long mid = shownMid();
    engine::Node* panel = widget("info_bg");
    auto* name = widget<Text>("matrix_name");
    auto* special = widget<ImageView>("matrix_name_sp");
    engine::Node* lv = widget("matrix_lv");
    const float half = panel ? panel->getContentSize().width / 2 : 0;
    // Formations up to 8 have a text name, later ones a picture chosen by their VIP level. The
    // level label moves to suit: on a panel 400 wide it stands at 114 beside the text and at 190
    // beside the picture.
    if (mid <= 8) {
        if (name) {
            name->setVisible(true);
            name->setString(STRING.text("matrix_name", static_cast<int>(mid)));
        }
        if (special) special->setVisible(false);
        if (lv) lv->setPositionX(half - 86);
    } else {
        if (name) name->setVisible(false);
        if (special) {
            special->setVisible(true);
            special->loadTexture("teampop_vip" + jsonStr(f, "vip") + "_name.png", engine::ui::TextureResType::Plist);
        }
        if (lv) lv->setPositionX(half - 10);
    }
    setText(lv, "(" + jsonStr(f, "level") + STRING.text("ID_120", 1) + ")");
    const json& add = jsonGet(f, "addition");
    setText(widget("price"), "x" + jsonStr(add, "next"));
    setText(widget("matrix_attri"), STRING.text("matrix_attri", static_cast<int>(jsonInt(add, "type"))) +
                                        STRING.text("attri_up") + jsonStr(add, "percent") + "%");
}

// Frame i can be dragged when a hero record stands behind it and its widget exists. touchBegan
// relies on this check before it uses the frame.
bool BuZhenLayer::frameDraggable(size_t i) const {
    const json& general = jsonGet(*data_, "general");
    return i >= 1 && i <= std::min<size_t>(kFrames, hr::count(general)) && hr::entry(general, i).is_object() &&
           widget("frame_" + std::to_string(i));
}

// Only a cell holding a hero can be picked up; empty and locked ones cannot. The range is tested
// first because n - 1 indexes the cells.
bool BuZhenLayer::cellDraggable(int n) const {
    return n >= 1 && n <= buzhen::kCells && widget("matrix_" + std::to_string(n)) && widget("pic_" + std::to_string(n)) &&
           buzhen::cellsOf(shown())[static_cast<size_t>(n - 1)] > 0;
}

std::vector<const engine::Node*> BuZhenLayer::dragSources() const {
    std::vector<const engine::Node*> out;
    for (size_t i = 1; i <= kFrames; ++i)
        if (frameDraggable(i)) out.push_back(widget("frame_" + std::to_string(i)));
    for (int n = 1; n <= buzhen::kCells; ++n)
        if (cellDraggable(n)) out.push_back(widget("matrix_" + std::to_string(n)));
    return out;
}

// The cells that would accept a drop now, by the same takesDrops rule targetCell uses, so the two
// must change together.
std::vector<const engine::Node*> BuZhenLayer::dropCells() const {
    const buzhen::Cells cells = buzhen::cellsOf(shown());
    std::vector<const engine::Node*> out;
    for (int n = 1; n <= buzhen::kCells; ++n)
        if (engine::Node* frame = widget("matrix_" + std::to_string(n)); frame && buzhen::takesDrops(cells, shownMid(), n))
            out.push_back(frame);
    return out;
}

// The cell under a point given in the root's space, or 0 when there is none that takes drops.
// Where boxes overlap, the highest numbered cell wins.
int BuZhenLayer::targetCell(engine::Vec2 p) const {
    const buzhen::Cells cells = buzhen::cellsOf(shown());
    const long long mid = shownMid();
    int target = 0;
    for (int n = 1; n <= buzhen::kCells; ++n) {
        engine::Node* frame = widget("matrix_" + std::to_string(n));
        if (frame && buzhen::takesDrops(cells, mid, n) && CommonTool::containPointBuyNode(p.x, p.y, *frame))
            target = n;
    }
    return target;
}

// Outside the novice guide a drop may end anywhere; during it the end point has to lie in the box
// that GUIDE_INFO describes.
bool BuZhenLayer::guideAllows(engine::Vec2 p) const {
    if (!Global::guide || !Global::guide->isNoviceGuide()) return true;
    return buzhen::inGuideBox(gameData.GUIDE_INFO, p);
}

bool BuZhenLayer::touchBegan(engine::Touch& touch) {
    engine::Node* root = this->root();
    start_ = touch.getLocation();
    // The wait overlay takes every touch while the save is out: its reply could not be read.
    if (savePending_) {
        savePending_ = false;
        cancelClose();
    }
    // A drag is already moving, so another touch is refused and cannot replace what is being
    // carried.
    if (dragFlag_) return false;
    // While closing, the touch is still accepted but picks nothing up, so nothing can be edited
    // after the layout was compared or sent.
    if (!root || closing()) return true;
    const engine::Vec2 p = root->convertToNodeSpace(start_);
    const json& general = jsonGet(*data_, "general");
    for (size_t i = 1; i <= kFrames; ++i) {
        engine::Node* frame = widget("frame_" + std::to_string(i));
        if (!frameDraggable(i) || !CommonTool::containPointBuyNode(p.x, p.y, *frame)) continue;
        kit::playClick();
        if (dragged_) dragged_->removeFromParent();
        // The hero's frame stays where it is, and a copy of the head picture on the root follows
        // the finger.
        dragged_ = engine::Sprite::createWithSpriteFrameName(hr::headPicture(hr::entry(general, i)));
        dragged_->setName("dragged_hero");
        dragged_->setPosition(frame->getPosition());
        root->addChild(dragged_, 50);
        // Counted from 0 to match the lineup's heroes: frame 3 is hero 2.
        draggedIndex_ = i - 1;
    }
    for (int n = 1; n <= buzhen::kCells; ++n) {
        engine::Node* frame = widget("matrix_" + std::to_string(n));
        engine::Node* pic = widget("pic_" + std::to_string(n));
        if (!cellDraggable(n) || !CommonTool::containPointBuyNode(p.x, p.y, *frame)) continue;
        kit::playClick();
        pic->setLocalZOrder(kMovedZ);
        moved_ = n;
        movedStart_ = pic->getPosition();
    }
    return true;
}

void BuZhenLayer::touchMoved(engine::Touch& touch) {
    const engine::Vec2 p = touch.getLocation();
    // Within kDragSlack of the start nothing moves, so a slightly shaky tap does not shift the
    // picture. Both points are in screen coordinates here; only the picture's new position is
    // converted to the root's space.
    if (CommonTool::distance(p, start_) <= kDragSlack) return;
    engine::Node* root = this->root();
    if (!root || (!dragged_ && !moved_)) return;
    const engine::Vec2 local = root->convertToNodeSpace(p);
    if (dragged_) dragged_->setPosition(local);
    if (moved_)
        if (engine::Node* pic = widget("pic_" + std::to_string(moved_))) pic->setPosition(local);
    // Set only when something is really carried, so a swipe over empty ground does not make
    // touchBegan refuse the next touch.
    dragFlag_ = true;
}

// Ends taps as well as drags: whatever was picked up goes through its drop decision, even if it
// never moved.
void BuZhenLayer::touchEnded(engine::Touch& touch) {
    dragFlag_ = false;
    engine::Node* root = this->root();
    if (!root) return;
    const engine::Vec2 end = root->convertToNodeSpace(touch.getLocation());
    const int target = targetCell(end);
    if (dragged_) dropHero(end, target);
    if (moved_) dropCell(end, target);
}

void BuZhenLayer::dropHero(engine::Vec2 end, int target) {
    auto copy = dragged_;
    // Let go before the slide, so that a new touch can carry another copy. The sliding one is
    // still held by the root as its child.
    dragged_.reset();
    const size_t index = draggedIndex_;
    const buzhen::HeroDrop drop = buzhen::decideHeroDrop(lineup(), index, target, guideAllows(end));
    if (drop == buzhen::HeroDrop::OverFive) kit::showHint(STRING.text("over_five"), kHintZ);
    if (drop != buzhen::HeroDrop::Place) {
        copy->removeFromParent();
        return;
    }
    std::weak_ptr<BuZhenLayer> w = weak();
    engine::Node* raw = copy.get();
    // The copy slides to the cell first, and the data changes only on arrival. The lineup is read
    // afresh there, since another drop may have been committed during the slide.
    copy->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kSlide, cellHome_[static_cast<size_t>(target - 1)]), engine::CallFunc::create([w, raw, index, target] {
             auto me = w.lock();
             if (!me) return;
             buzhen::Lineup l = me->lineup();
             buzhen::place(l, index, target);
             me->commit(l);
             raw->removeFromParent();
             me->update_left_hero();
             me->update_matrix();
             tellGuide();
         })}));
}

void BuZhenLayer::dropCell(engine::Vec2 end, int target) {
    const int source = moved_;
    // Cleared first, so the next touch starts clean whichever way this drop ends.
    moved_ = 0;
    engine::Node* pic = widget("pic_" + std::to_string(source));
    if (!pic) return;
    const engine::Vec2 home = cellHome_[static_cast<size_t>(source - 1)];
    const buzhen::CellDrop drop = buzhen::decideCellDrop(lineup(), source, target, guideAllows(end));
    std::weak_ptr<BuZhenLayer> w = weak();
    switch (drop) {
        case buzhen::CellDrop::Back:
            // The picture runs this action itself, so the bare pointer is good for as long as the
            // callback can fire. It drops back to its normal layer only after it is home.
            pic->runAction(engine::Sequence::create({engine::MoveTo::create(kSlide, home), engine::CallFunc::create([pic] {
                                                         pic->setLocalZOrder(kPicZ);
                                                     })}));
            return;
        // The hero leaves the formation at once, without a slide; finishMove puts the emptied
        // cell's picture back in place.
        case buzhen::CellDrop::TakeOff: {
            buzhen::Lineup l = lineup();
            buzhen::apply(l, drop, source, target);
            commit(l);
            finishMove(source);
            return;
        }
        case buzhen::CellDrop::Move:
            pic->runAction(engine::Sequence::create(
                {engine::MoveTo::create(kSlide, cellHome_[static_cast<size_t>(target - 1)]), engine::CallFunc::create([w, source, target] {
                     auto me = w.lock();
                     if (!me) return;
                     buzhen::Lineup l = me->lineup();
                     buzhen::apply(l, buzhen::CellDrop::Move, source, target);
                     me->commit(l);
                     // The picture that slid to the target goes back to its own cell while the
                     // redraw gives the target's picture the hero, so the hero appears to stay
                     // where it landed.
                     me->finishMove(source);
                 })}));
            return;
        // Two slides in turn. With hero 101 in cell 2 dropped on hero 102 in cell 5, picture 2
        // goes to cell 5, the data is swapped, then picture 5 goes to cell 2. Only after that do
        // both return home and get redrawn; an earlier redraw would change the textures in
        // mid-slide.
        case buzhen::CellDrop::Swap:
            pic->runAction(engine::Sequence::create(
                {engine::MoveTo::create(kSlide, cellHome_[static_cast<size_t>(target - 1)]), engine::CallFunc::create([w, source, target] {
                     auto me = w.lock();
                     if (!me) return;
                     buzhen::Lineup l = me->lineup();
                     buzhen::apply(l, buzhen::CellDrop::Swap, source, target);
                     me->commit(l);
                     tellGuide();
                     engine::Node* other = me->widget("pic_" + std::to_string(target));
                     auto after = [w, source, target] {
                         auto me = w.lock();
                         if (!me) return;
                         if (engine::Node* o = me->widget("pic_" + std::to_string(target)))
                             o->setPosition(me->cellHome_[static_cast<size_t>(target - 1)]);
                         me->finishMove(source);
                     };
                     // With no second picture to slide, the last step runs directly, so the cells
                     // are still redrawn.
                     if (!other || other == me->widget("pic_" + std::to_string(source))) {
                         after();
                         return;
                     }
                     other->runAction(engine::Sequence::create(
                         {engine::MoveTo::create(kSlide, me->cellHome_[static_cast<size_t>(source - 1)]), engine::CallFunc::create(after)}));
                 })}));
            return;
    }
}

// Stops whatever the picture is doing, puts it back on its own cell and redraws from the data. The
// caller must have committed the change already, or the old layout appears again.
void BuZhenLayer::finishMove(int source) {
    if (engine::Node* pic = widget("pic_" + std::to_string(source))) {
        pic->stopAllActions();
        pic->setLocalZOrder(kPicZ);
        pic->setPosition(cellHome_[static_cast<size_t>(source - 1)]);
    }
    update_left_hero();
    update_matrix();
}

void BuZhenLayer::sendUpdate(std::function<void(const json&)> onReply, std::function<void()> onFail) {
    // Its callers act on every status: a save on close leaves whatever the server answers, and
    // only a failed one keeps the screen open.
    kit::post({.key = "buzhen_update", .fields = {{"mid", shownMid()}, {"list", table_to_string()}}}, std::move(onReply), std::move(onFail));
}

void BuZhenLayer::close() {
    if (!beginClose()) return;
    std::weak_ptr<BuZhenLayer> w = weak();
    auto fadeAway = [w] {
        auto me = w.lock();
        if (!me) return;
        CommonTool::FadeOut(me.get(), [w] {
            if (auto me = w.lock()) me->removeFromParent();
        });
    };
    if (table_to_string() == baseline_) {
        // Nothing was changed, so nothing is sent and the screen fades at once.
        tellGuide();
        fadeAway();
        return;
    }
    savePending_ = true;
    // An accepted save passes its reply to fireCombat; a refused one skips that but still fades
    // the screen away.
    sendUpdate(
        [w, fadeAway](const json& reply) {
            if (auto me = w.lock()) me->savePending_ = false;
            if (statusOk(reply)) {
                fireCombat(reply);
                tellGuide();
            }
            fadeAway();
        },
        // The server keeps its last arrangement; the screen stays, so the player can retry.
        [w] {
            if (auto me = w.lock()) {
                me->savePending_ = false;
                // Undoes beginClose, so the screen takes touches again and a later tap on close
                // can send the same layout once more.
                me->cancelClose();
            }
        });
}

void BuZhenLayer::switchTo(int place) {
    const long long mid = midAt(place);
    if (!mid) return;
    markSelected(placeOf(shownKey_), false);
    markSelected(place, true);
    // Has to come before the new formation is requested: sendUpdate reads shown(), which is still
    // the old one here. Nobody waits for this save, and its reply only updates the combat value.
    if (table_to_string() != baseline_)
        sendUpdate([](const json& reply) {
            if (statusOk(reply)) fireCombat(reply);
        });
    static constexpr kit::Refusal kInfoRefusals[] = {{-1, {"get_own_team_fail"}}, {-2, {"get_team_rule_fail"}}, {-3, {"get_hero_fail"}}};
    request({.key = "buzhen_get_info",
             .fields = {{"mid", mid}},
             .refusals = kInfoRefusals,
             .refusalZ = kHintZ,
             .check = [](const json& reply) { return jsonGet(reply, "matrix").is_object(); }},
            [mid](BuZhenLayer& me, const json& reply) {
        me.shownOwn_ = jsonGet(reply, "matrix");
        // From now on shown() returns the fetched copy, so edits to the cells no longer go into
        // the cached formation.
        me.shownCached_ = false;
        me.shownKey_ = mid;
        // The fetched layout becomes the new point of comparison; against the old formation's
        // text, leaving without an edit would count as a change.
        me.baseline_ = me.table_to_string();
        me.update_matrix();
        buzhen::Lineup l = me.lineup();
        // The flags still describe the previous formation. A hero is now out exactly when the new
        // cells hold its id, which the left column then shows.
        for (buzhen::Hero& h : l.heroes) h.goout = l.cellOf(h.id) != 0;
        me.commit(l);
        me.update_left_hero();
        me.update_matrix_info();
        // Read from the cached record, where useShown keeps the marks, and not from the reply. The
        // start button is offered only for a formation not already in use.
        const bool offered = jsonInt(jsonGet(jsonGet(*me.data_, "matrix"), std::to_string(mid)), "open") == 0;
        if (auto* start = me.widget<engine::ui::Button>("start_btn")) {
            start->setVisible(offered);
            start->setEnabled(offered);
        }
    });
}

// Puts the shown formation to use in two steps: the layout is sent first, and only its reply
// triggers the use request. An empty formation is turned down here without asking the server.
void BuZhenLayer::useShown() {
    if (lineup().heroCount() == 0) {
        kit::showHint(STRING.text("no_hero_to_enable"), kHintZ);
        return;
    }
    // Kept by value, so both requests name the same formation even if another one is shown in
    // between.
    const long long mid = shownMid();
    std::weak_ptr<BuZhenLayer> w = weak();
    sendUpdate([w, mid](const json& saved) {
        if (statusOk(saved)) fireCombat(saved);
        auto screen = w.lock();
        if (!screen) return;
        static constexpr kit::Refusal kUseRefusals[] = {{2, {"parameter_error"}}, {3, {"no_hero_to_enable"}}, {-1, {"enable_team_fail"}}};
        screen->request({.key = "buzhen_use", .fields = {{"mid", mid}}, .refusals = kUseRefusals, .refusalZ = kHintZ},
                    [mid](BuZhenLayer& me, const json& reply) {
            json& matrix = (*me.data_)["matrix"];
            if (const long long was = me.find_open()) {
                // The old mark goes before the new one is set; with two formations open, find_open
                // would go on returning the lower number.
                matrix[std::to_string(was)]["open"] = 0;
                me.markInUse(was, false);
            }
            fireCombat(reply);
            if (auto it = matrix.find(std::to_string(mid)); it != matrix.end() && it->is_object()) (*it)["open"] = 1;
            if (auto* start = me.widget<engine::ui::Button>("start_btn")) {
                start->setVisible(false);
                start->setEnabled(false);
            }
            me.markInUse(mid, true);
        });
    });
}

// Levels up the shown formation. The reply carries only the changed values, so level, next price
// and percent are written into the existing entry, while the bonus type stays as it was.
void BuZhenLayer::levelUp() {
    std::weak_ptr<BuZhenLayer> w = weak();
    // Status 3 shows the levels its reply names.
    kit::post({.key = "buzhen_levelup", .fields = {{"mid", shownMid()}}}, [w](const json& reply) {
        tellGuide();
        auto me = w.lock();
        if (!me) return;
        const json& info = jsonGet(reply, "info");
        if (!statusOk(reply) || !info.is_object()) {
            const long long status = jsonInt(reply, "status", 0);
            if (status == 3)
                kit::showHint(StringTable::fill(STRING.text("team_lv_need_lv"),
                                                {jsonStr(info, "matrix_level"), jsonStr(info, "master_level")}),
                              kHintZ);
            else
                kit::showHint(refusalText(reply, {{-1, "get_team_info_fail"}, {2, "lv_is_full"}, {4, "no_gold"}}), kHintZ);
            return;
        }
        if (Global::baseMgr) Global::baseMgr->applyFn("updataGold", jsonGet(info, "gold"));
        fireCombat(reply);
        json& f = me->shown();
        if (!f.is_object()) return;
        f["level"] = jsonGet(info, "level");
        // next and percent are written by key, so a missing addition is first made an object.
        if (!f["addition"].is_object()) f["addition"] = json::object();
        f["addition"]["next"] = jsonGet(info, "next");
        f["addition"]["percent"] = jsonGet(info, "percent");
        me->update_matrix_info();
        const long long position = jsonInt(info, "position");
        // A level can open a cell. A position of 6 sets cells[5] to 0, turning it into an empty
        // cell; a position outside 1 to kCells opens nothing.
        if (position >= 1 && position <= buzhen::kCells) {
            buzhen::Cells cells = buzhen::cellsOf(f);
            cells[static_cast<size_t>(position - 1)] = 0;
            buzhen::writeCells(f, cells);
            me->update_matrix();
        }
    });
}

void BuZhenLayer::onEnter() {
    kit::Screen<BuZhenLayer>::onEnter();
    // The frames are added on each entry because onExit hands the same sheet to leaveStage.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(APP_DATA.COMBAT_PATH + kFiles.sheet);
    listener_ = kit::enterStage(WinID::HeroLineup, weak(), &BuZhenLayer::touchBegan, &BuZhenLayer::touchMoved,
                                        &BuZhenLayer::touchEnded);
}

void BuZhenLayer::onExit() {
    // Gives back what onEnter took, the touch listener and the sheet, before the base class
    // finishes leaving.
    kit::leaveStage(WinID::HeroLineup, listener_, kFiles.sheet, kFiles.texture);
    kit::Screen<BuZhenLayer>::onExit();
}
