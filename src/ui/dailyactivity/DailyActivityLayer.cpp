/*
 * Builds the activity hub from a fixed table of tiles and the cached reply. Each tile's page and
 * slot give its position, its texts and a number, and the number gives the router key opened on a
 * tap, while listKey finds the tile's record in the reply. The functions in hub take these
 * decisions without touching any node, and the layer draws what they answer. pages_, marks_ and
 * bubble_ are plain pointers to nodes the scene tree owns. What buildTile registers with the base
 * manager and what onEnter sets up is released in onExit.
 */
#include "ui/dailyactivity/DailyActivityLayer.h"

#include "base/Global.h"
#include "commonData/HeroInfo.h"
#include "commonData/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "guide/GuideTables.h"
#include "manager/BaseManager.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"

using engine::ui::findWidget;
using kit::setFrame;
using kit::setText;
using kit::show;

namespace hub {

// Page and slot place a tile, not its position in this table. Both also feed the tile's number, so
// moving a tile changes the key it opens and the texts it shows. A page above kPages would index
// past the pages that buildPages makes.
const std::vector<Tile> kTiles = {
    {1, 1, "vipwage", "activitypop_vipreward.png"},          {1, 2, "dailyreward", "activitypop_list_logined.png"},
    {1, 3, "lottery", "activitypop_lottery.png"},            {1, 4, "hitegg", "activitypop_egg.png"},
    {2, 1, "treasure", "activitypop_treasuremap.png"},       {2, 2, "elite", "activitypop_list_elite.png"},
    {2, 3, "island", "activitypop_treasure.png"},            {2, 4, "drink", "activitypop_drink.png"},
    {3, 1, "dailytask", "activitypop_dailytask.png"},        {3, 2, "boss", "activitypop_list_boss.png"},
    {3, 3, "invitation", "activitypop_list_invite.png"},     {3, 4, "tower", "activitypop_list_tower.png"},
    {4, 1, "overseatrade", "activitypop_overseastrade.png"}, {4, 2, "dailytrade", "activitypop_dailytrade.png"},
    {4, 3, "generaltask", "activitypop_list_generaltask.png"}, {4, 4, "generalbook", "activitypop_list_heromanual.png"},
    {5, 1, "gambling", "activitypop_slyz.png"},
};

// Page 2 slot 3 gives 30 + 4 + 3 = 37. Four slots a page keep the numbers from overlapping.
int tileNumber(int page, int slot) { return 30 + (page - 1) * 4 + slot; }

std::string tileKey(int number) { return number == 47 ? "gambling" : "fu_" + std::to_string(number); }

// 37 is page 2 slot 3 (island) and 42 is page 3 slot 4 (tower). These numbers must change along
// with the table if either tile is moved.
bool closesHub(int number) { return number == 37 || number == 42; }

bool showsBubble(const Tile& tile, const json& record) {
    return tile.page == 1 && tile.slot == 2 && jsonToNum(jsonGet(record, "popo")) == 1;
}

// The default of -1 matters for a text that does not read as a number: it counts as different from
// 0, so the windows are shown.
bool showsTimes(const json& record) {
    const json& start = jsonGet(record, "starttime");
    // A record without a start has no windows to show either.
    return (start.is_number() || start.is_string()) && jsonToNum(start, -1) != 0;
}

// The comparison is strict: with an openlevel of 20, a player at 19 finds the tile covered and one
// at 20 finds it open.
bool covered(const json& record, double level) { return level < jsonNum(record, "openlevel"); }

std::string windowText(const json& record, const char* start, const char* end) {
    return jsonStr(record, start) + " - " + jsonStr(record, end);
}

}  // namespace hub

namespace {

constexpr int kPageZ = 1;
constexpr float kBubbleBob = 5, kBubbleTime = 0.25f;

}  // namespace

// The page view counts from 0 and the hub from 1. The result is 0 while there is no page view,
// which matches no mark.
int DailyActivityLayer::page() const { return pages_ ? static_cast<int>(pages_->getCurPageIndex()) + 1 : 0; }

void DailyActivityLayer::init(std::optional<int> page) {
    kit::openWithSheet(*this, kFiles.sheet);
    // Must come before buildPages, because each tile reads its record through data_.
    data_ = kit::cachedRecord(kFiles.cacheKey);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    buildPages();

    onClick("btn_close", [](DailyActivityLayer& me) { me.close(); });
    // On page 1 this asks for page 0, which turnTo ignores; the right button on the last page is
    // stopped in the same way.
    onClick("btn_left", [](DailyActivityLayer& me) { me.turnTo(me.page() - 1); });
    onClick("btn_right", [](DailyActivityLayer& me) {
        kit::tellGuide();
        me.turnTo(me.page() + 1);
    });

    CommonTool::FadeIn(root);
    // The page view is a child of the layer and not of root, so the fade of root does not reach
    // it.
    if (pages_) CommonTool::FadeIn(pages_);
    // A starting page outside 1 to kPages is ignored and the hub opens on its first page. The
    // marks were lit for that first page in buildPages, so a jump has to light them again.
    if (page && *page >= 1 && *page <= hub::kPages && pages_) {
        pages_->setCurPageIndex(*page - 1);
        lightMark();
    }
}

void DailyActivityLayer::buildPages() {
    auto view = engine::ui::PageView::create();
    view->setName("hub_pages");
    view->setContentSize({kPageWidth, kPageHeight});
    view->setAnchorPoint({0.5f, 0.5f});
    view->setPosition({568, 384});
    pages_ = view.get();
    addChild(view, kPageZ);
    // Collected first so that the row builder can hand each tile its page. The lambda below
    // borrows this local vector by reference and must not outlive the method.
    std::vector<engine::ui::Widget*> pages;
    for (int p = 1; p <= hub::kPages; ++p) {
        auto page = engine::ui::Layout::create();
        page->setName("page_" + std::to_string(p));
        page->setTouchEnabled(false);
        view->addPage(page);
        pages.push_back(page.get());
    }
    kit::buildRows<hub::Tile>(typeName(), kTile, hub::kTiles, [this, &pages](engine::ui::Widget& row, const hub::Tile& tile, size_t) {
        buildTile(*pages[static_cast<size_t>(tile.page - 1)], row, tile);
    });
    // Covers page turns made by swiping. The weak handle keeps the view, which the layer owns,
    // from owning the layer in return.
    view->addEventListener([w = weak()](engine::ui::PageView*, engine::ui::PageView::EventType) {
        if (auto me = w.lock()) me->lightMark();
    });

    // Centres the row of marks on x 568: with five pages and a step of 30 the first stands at 508
    // and the last at 628.
    const float firstX = 568 - kMarkStep * (hub::kPages - 1) / 2;
    for (int p = 1; p <= hub::kPages; ++p) {
        auto mark = engine::Sprite::createWithSpriteFrameName("common_circle0.png");
        mark->setName("mark_" + std::to_string(p));
        mark->setPosition({firstX + kMarkStep * (p - 1), kMarksY});
        marks_.push_back(mark.get());
        addChild(mark, kPageZ);
    }
    // The marks are all created with the unlit frame, so the current page's mark is lit here.
    lightMark();
}

void DailyActivityLayer::buildTile(engine::ui::Widget& page, engine::ui::Widget& tileRow, const hub::Tile& tile) {
    const int number = hub::tileNumber(tile.page, tile.slot);
    // Named by the tile's number, which the router key follows, not by its place in the hub.
    tileRow.setName(kTile.prefix + std::to_string(number));
    // addChild needs an owning pointer, and the row arrives as a plain reference.
    auto row = std::static_pointer_cast<engine::ui::Widget>(tileRow.shared_from_this());
    row->setAnchorPoint({0, 0});
    // Slot 1 stands at x 0 and slot 4 at 630. The height is centred within the page.
    row->setPosition({kTileStep * (tile.slot - 1), (kPageHeight - row->getContentSize().height) / 2});
    page.addChild(row);

    const json& record = jsonGet(jsonGet(*data_, "list"), tile.listKey);
    engine::Node* picture = findWidget(row.get(), "tile_pic");
    setFrame(picture, tile.picture);
    setText(findWidget(row.get(), "tile_title"), STRING.text("activity", tile.page, tile.slot));
    setText(findWidget(row.get(), "tile_desc"), STRING.text("activity_desc", tile.page, tile.slot));

    const bool times = hub::showsTimes(record);
    show(findWidget(row.get(), "tile_time_1"), times);
    show(findWidget(row.get(), "tile_time_2"), times);
    if (times) {
        setText(findWidget(row.get(), "tile_time_1"), hub::windowText(record, "starttime", "endtime"));
        setText(findWidget(row.get(), "tile_time_2"), hub::windowText(record, "starttime2", "endtime2"));
    }

    if (picture && hub::showsBubble(tile, record)) {
        auto bubble = engine::Sprite::createWithSpriteFrameName("menu_pop.png");
        bubble->setName("hub_bubble");
        const engine::Size s = picture->getContentSize();
        // The picture's full width and height put the bubble on its far corner, whatever the size
        // of the frame set above.
        bubble->setPosition({s.width, s.height});
        bubble->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(kBubbleTime, {0, -kBubbleBob}), engine::MoveBy::create(kBubbleTime, {0, kBubbleBob})})));
        bubble_ = bubble.get();
        picture->addChild(bubble, 5);
        // Held weakly: a sign-in after the hub has closed touches nothing.
        if (Global::baseMgr)
            Global::baseMgr->registerFn("remove_menu_pop", shared(), [](DailyActivityLayer& me) {
                // The pointer is cleared along with the removal, so a second call finds nothing to
                // remove instead of a dead node.
                if (me.bubble_) me.bubble_->removeFromParent();
                me.bubble_ = nullptr;
            });
    }

    // A covered tile returns before a tap handler is attached, so it cannot open its activity. Its
    // picture, texts and times have been filled by then and stay under the cover.
    if (hub::covered(record, heroInfo::number("level"))) {
        show(findWidget(row.get(), "tile_cover"), true);
        engine::Node* lock = findWidget(row.get(), "tile_lock");
        show(lock, true);
        setText(lock, jsonStr(record, "openlevel") + STRING.text("level_open"));
        row->setTouchEnabled(false);
        return;
    }
    // Only the number is captured, which is all that openTile needs to form the router key.
    kit::onCell<DailyActivityLayer>(*row, "", weak(), [number](DailyActivityLayer& me) { me.openTile(number); });
}

void DailyActivityLayer::openTile(int number) {
    // A tap during the closing fade opens nothing.
    if (closing() || !Global::uiMgr) return;
    if (hub::closesHub(number)) {
        // Its screen takes the hub's place: no fade and no word to the tutorial.
        beginClose();
        // Removal can drop the last owner of the layer while its own method is running, so a
        // reference is held to the end of the block. After it, only the local number and the
        // global manager are used.
        auto keep = shared();
        removeFromParent();
    }
    Global::uiMgr->openui(hub::tileKey(number));
}

void DailyActivityLayer::turnTo(int page) {
    // The range check lets the arrow buttons ask for one page too few or too many without checks
    // of their own.
    if (!pages_ || page < 1 || page > hub::kPages) return;
    pages_->scrollToPage(page - 1);
    lightMark();
}

// Sets the frame of each mark from the current page, so the one lit before need not be remembered.
void DailyActivityLayer::lightMark() {
    const int shown = page();
    for (size_t i = 0; i < marks_.size(); ++i)
        if (auto* mark = dynamic_cast<engine::Sprite*>(marks_[i]))
            mark->setSpriteFrame(static_cast<int>(i) + 1 == shown ? "common_circle1.png" : "common_circle0.png");
}

void DailyActivityLayer::close() {
    if (!beginClose()) return;
    // The callback holds the layer weakly: if it is gone before the fade ends, neither the
    // tutorial nor the tree is touched.
    CommonTool::FadeOut(this, [w = weak()] {
        auto me = w.lock();
        if (!me) return;
        kit::tellGuide();
        me->removeFromParent();
    });
}

void DailyActivityLayer::onEnter() {
    kit::Screen<DailyActivityLayer>::onEnter();
    listener_ = kit::enterStage(WinID::DailyActivities, weak(), &DailyActivityLayer::touchBegan,
                                &DailyActivityLayer::touchMoved, &DailyActivityLayer::touchEnded);
}

void DailyActivityLayer::onExit() {
    // Runs whether or not a bubble was made, since the layer does not record if it registered.
    // Passing this names whose handler is to go.
    if (Global::baseMgr) Global::baseMgr->unRegisterFn("remove_menu_pop", this);
    kit::leaveStage(WinID::DailyActivities, listener_, kFiles.sheet, kFiles.texture);
    kit::Screen<DailyActivityLayer>::onExit();
}
