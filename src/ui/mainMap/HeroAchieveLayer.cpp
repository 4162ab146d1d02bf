/*
 * Shows the hero book as pages of cells with a row of dots, plus the summed attribute bonuses, all
 * read from one shared, unchanging reply. init stores that reply first, because the page callback
 * returns to book() whenever it makes a sheet. buildPages sets pages_, which dotX needs, so it has
 * to run before buildDots. Turning a page only moves the marker, and the achievement button
 * requests its own data and opens a separate dialog.
 */
#include "ui/mainMap/HeroAchieveLayer.h"

#include "commonData/AppData.h"
#include "commonData/HeroRecords.h"
#include "commonData/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "guide/GuideTables.h"
#include "tool/CommonTool.h"
#include "ui/mainMap/AchieveListDialog.h"
#include "ui/mainMap/AltarRules.h"
#include "ui/mainMap/HeroAttrs.h"
#include "engine/base/FreeAside.h"

namespace attrs = heroAttrs;
using kit::setFrame;
using kit::setText;

namespace {

// Opacity out of 255, a little under 60 percent.
constexpr uint8_t kFaded = 150;
constexpr float kFadeTime = 0.3f;

std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close_btn", "achieve_btn", "book_pages", "dot_row", "hit_1", "hit_2", "hit_3"};
    for (int k = 1; k <= attrs::kCodes; ++k) {
        w.push_back("attr_name_" + std::to_string(k));
        w.push_back("attr_val_" + std::to_string(k));
    }
    return w;
}

}  // namespace

// A long list's data goes on the worker: closing does not wait for it.
HeroAchieveLayer::~HeroAchieveLayer() {
    engine::freeAside(std::move(reply_));
}

const std::vector<std::string> HeroAchieveLayer::kWidgets = widgetList();

std::string HeroAchieveLayer::getAddType(const json& entry) {
    return attrs::bonus(jsonInt(entry, "addtype"), jsonGet(entry, "addvalue"), true);
}

// Makes one copy of the reply; the overload below shares the caller's data instead.
void HeroAchieveLayer::init(const json& reply) { init(std::make_shared<const json>(reply)); }

void HeroAchieveLayer::init(std::shared_ptr<const json> shared) {
    // A null pointer is replaced by an empty object, so reply_ can be dereferenced everywhere
    // without a test.
    reply_ = shared ? std::move(shared) : std::make_shared<const json>(json::object());
    const json& reply = *reply_;
    kit::openWithSheet(*this, kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    buildPages();
    buildDots();
    showTotals(jsonGet(reply, "addition"));
    // The texts come before the repositioning below, which uses the width hit_1 has once it is
    // filled.
    setText(widget("hit_1"), attrs::hallText("hit", 1), attrs::kBlack);
    setText(widget("hit_2"), attrs::hallText("hit", 2), attrs::kRed);
    setText(widget("hit_3"), attrs::hallText("hit", 3), attrs::kBlack);
    // hit [2] carries on the line of hit [1].
    if (auto* first = widget("hit_1"); auto* second = widget("hit_2"))
        second->setPosition(first->getPosition().x + first->getContentSize().width, first->getPosition().y);
    if (auto* b = widget<engine::ui::Button>("achieve_btn")) b->setTitleText(STRING.text("activity", 4, 4));
    onClick("achieve_btn", [](HeroAchieveLayer& me) { me.openAchievements(); });
    onClick("close_btn", [](HeroAchieveLayer& me) {
        // A second click while the screen is already closing gets false here and starts no second
        // fade.
        if (me.beginClose()) CommonTool::FadeOutAndRemove(&me);
    });
    CommonTool::FadeIn(root);
}

void HeroAchieveLayer::onEnter() {
    engine::Layer::onEnter();
    kit::pushWin(WinID::HeroAchievement);
}

void HeroAchieveLayer::onExit() {
    kit::leaveStage(WinID::HeroAchievement, listener_, kFiles.sheet, kFiles.texture);
    engine::Layer::onExit();
}

const json& HeroAchieveLayer::book() const {
    // Static, so the returned reference stays valid after the call. A book that is missing or not
    // an array counts as having no heroes.
    static const json none = json::array();
    const json& b = jsonGet(*reply_, "book");
    return b.is_array() ? b : none;
}

void HeroAchieveLayer::buildPages() {
    auto* view = widget<engine::ui::PageView>("book_pages");
    if (!view) return;
    // The book is read by position: an array only.
    // The pages are made from the shared reply as they come into view.
    const size_t count = book().size();
    pages_ = altarRules::pageCount(count);
    // The layout is prepared once and reused for every cell; an empty book prepares none.
    cellLayout_ = count > 0 ? kit::prepareRow(typeName(), kCell) : nullptr;
    // Shared, because the page callback runs again for later pages and may be copied, yet all runs
    // must see the same flag.
    auto checked = std::make_shared<bool>(false);
    // Page and cell both count from 1: cell 4 of page 2 is index 13.
    const auto indexOf = [](size_t page, size_t c) { return (page - 1) * altarRules::kPerPage + c; };
    kit::fillPages(*view, typeName(), kPage, pages_, [this, checked, indexOf](engine::ui::Widget& sheet, size_t p) {
        const json& list = book();
        const size_t count = list.size();
        if (auto* pages = widget<engine::ui::PageView>("book_pages")) sheet.setContentSize(pages->getContentSize());
        sheet.setTouchEnabled(false);
        for (size_t c = 1; c <= altarRules::kPerPage; ++c) {
            const size_t index = indexOf(p, c);
            // Ends the last page early: with 20 heroes, page 3 fills cells 1 and 2 and stops at
            // index 21.
            if (index > count || !cellLayout_) break;
            auto cell = kit::makeRow(*cellLayout_, kCell, index);
            if (!cell) return;
            // exchange sets the flag as it reads it, so only the first cell made is checked.
            if (!std::exchange(*checked, true)) kit::checkRow(typeName(), kCell, *cell);
            if (engine::Node* spot = engine::ui::findWidget(&sheet, "cell_" + std::to_string(c))) cell->setPosition(spot->getPosition());
            // Indexes count from 1, the array from 0.
            const json& e = list[index - 1];
            const bool owned = jsonInt(e, "isown") == 1;
            engine::Node* frame = engine::ui::findWidget(cell.get(), "frame");
            engine::Node* head = engine::ui::findWidget(cell.get(), "head");
            engine::Node* name = engine::ui::findWidget(cell.get(), "name");
            setFrame(head, heroRecords::headPicture(e));
            setText(name, jsonStr(e, "name"));
            setText(engine::ui::findWidget(cell.get(), "bonus"), getAddType(e));
            kit::show(engine::ui::findWidget(cell.get(), "own"), owned);
            // Only the bonus stays at full strength on a hero not owned. The screen's fade brings
            // everything in at full strength; this one runs after it on each frame, so its value
            // is the one drawn and kept.
            for (engine::Node* n : {frame, head, name})
                if (n && !owned) n->runAction(engine::FadeTo::create(kFadeTime, kFaded));
            sheet.addChild(cell, 1);
        }
    }, [count](const std::string& name) {
        // Finds the page for a cell name. The number of pages needed for i heroes is also the page
        // hero i stands on, so 13 gives page 2. A number past the end gives 0, as does 0 itself.
        const size_t i = kit::numberAfter(name, kCell.prefix);
        return i <= count ? altarRules::pageCount(i) : 0;
    });
    view->addEventListener([w = weak()](engine::ui::PageView* sender, engine::ui::PageView::EventType) {
        // The view counts pages from 0 and turnedTo from 1. The weak reference lets an event that
        // outlives the screen do nothing.
        if (auto me = w.lock()) me->turnedTo(static_cast<int>(sender->getCurPageIndex()) + 1);
    });
}

float HeroAchieveLayer::dotX(size_t k) const {
    // Centres the dots on 0: three pages give one gap to the left, 0 and one gap to the right. No
    // pages are treated as one, which puts the marker at 0.
    return kDotGap * (static_cast<float>(k) - 1) - kDotGap * (static_cast<float>(pages_ > 0 ? pages_ : 1) - 1) / 2;
}

void HeroAchieveLayer::buildDots() {
    engine::Node* row = widget("dot_row");
    if (!row) return;
    // The dots are added at order 1 and the marker at 2, so it covers the dot it stands on.
    kit::addPageDots(*row, pages_, [this](size_t k) { return engine::Vec2{dotX(k), 0}; }, 1);
    // The marker stands on the first place even when there is no page.
    kit::addPageMarker(*row, {dotX(1), 0}, 2);
}

void HeroAchieveLayer::turnedTo(int page) {
    // Stops a page below 1 before the cast to size_t could turn a negative number into a huge one.
    if (page < 1) return;
    page_ = page;
    if (engine::Node* marker = widget("dot_marker")) marker->setPosition({dotX(static_cast<size_t>(page)), 0});
}

void HeroAchieveLayer::showTotals(const json& addition) {
    for (int k = 1; k <= attrs::kCodes; ++k) {
        const std::string n = std::to_string(k);
        setText(widget("attr_name_" + n), attrs::name(k) + STRING.text("colon"), attrs::kBlack);
        // All codes keep their row even without a total; green marks those that have one.
        setText(widget("attr_val_" + n), attrs::total(addition, k), attrs::hasTotal(addition, k) ? attrs::kGreen : attrs::kBlack);
    }
}

void HeroAchieveLayer::openAchievements() {
    // The reply may arrive after the screen is gone, so the callback holds only a weak reference
    // and gives up if the screen has closed or is closing.
    std::weak_ptr<HeroAchieveLayer> w = weak();
    // Status -1 shows the activity closed; a list of sets opens whatever status came with it.
    kit::post({.base = APP_DATA.T2_URL, .c = "general_book", .m = "get_achievement_list"}, [w](const json& reply) {
        auto me = w.lock();
        if (!me || me->closing()) return;
        if (kit::statusIs(reply, -1, true)) {
            kit::showHint(STRING.text("activity_closed"), 15);
            return;
        }
        // Without its list of sets there is nothing to show.
        const json& sets = jsonGet(reply, "achievement");
        if (!sets.is_array()) {
            kit::showHint(STRING.text("undefined_error"), 20);
            return;
        }
        // The dialog joins the running scene, not this layer, so it is not removed along with this
        // screen.
        if (auto* scene = engine::Director::instance().getRunningScene())
            scene->addChild(AchieveListDialog::create(reply), 10);
    });
}
