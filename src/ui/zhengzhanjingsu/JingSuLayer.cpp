/*
 * Shows the race's countdown and its missions, and lets finished ones be claimed. init reads the
 * cached record, builds the cells and pages once, and starts a one-second timer for the clock. A
 * mission is known by its place, counted from 1: fillCell hands it to the claim button, claim
 * turns it into a list index for the request, and claimed uses it again to find the cell and the
 * reward. The cells stay in cells_ as well as on their pages, so they can be reached without
 * walking the view.
 */
#include "ui/zhengzhanjingsu/JingSuLayer.h"

#include <algorithm>

#include "base/IconTextLine.h"
#include "base/SceneKit.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/HintDialog.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"

using kit::kHintZ;

namespace {

constexpr kit::Refusal kClaimRefusals[] = {
    {-1, {"activity_end"}}, {-2, {"checkpoint_not_cross"}}, {-3, {"had_receive"}}, {-4, {"reward_info_no_exist"}}};

// Sets caption, touch and brightness together so that they can't disagree. A null node or one that
// is not a Button is left alone.
void setButton(engine::Node* node, const race::ButtonLook& look) {
    auto* b = dynamic_cast<engine::ui::Button*>(node);
    if (!b) return;
    b->setTitleText(STRING.text(look.caption));
    b->setTouchEnabled(look.live);
    b->setBright(look.live);
}

}  // namespace

namespace race {

// Rounds up: 9 missions give (9 + 3) / 4 = 3 pages, 8 give 2, and none gives 0.
size_t pageCount(size_t missions) { return (missions + kPerPage - 1) / kPerPage; }

// A mission without open_status counts as 1, so missing data can't make a reward look claimable.
ButtonLook buttonLook(const json& mission) {
    switch (jsonInt(mission, "open_status", 1)) {
        case 0: return {true, "complete"};
        case 2: return {false, "already_complete"};
        default: return {false, "no_complete"};
    }
}

std::string countdown(long long seconds) { return kit::countdownText(seconds, kit::Countdown::DaysWhenAny, "day"); }

}  // namespace race

void JingSuLayer::init() {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    remaining_ = jsonInt(*data_, "race_dateline");
    if (!openPop({kFiles.layout, &kWidgets, kFiles.sheet})) return;
    onClick("close_btn", [](JingSuLayer& me) { me.closePop(); });
    update_ui();
    // The first tick is made by hand so that the label is filled before the timer's first second
    // has passed.
    tick();
    schedule(
        [w = weak()](float) {
            if (auto me = w.lock()) me->tick();
        },
        1.0f, "race_cd");
}

// Shows the time, then takes a second off, so remaining_ is already one below the label: from 100
// the label reads 100 while remaining_ holds 99.
void JingSuLayer::tick() {
    kit::setText(widget("cd_time"), race::countdown(remaining_));
    --remaining_;
}

// Builds the cells first, then deals them out to pages. Pages are appended to whatever the view
// holds, so this counts on running once per screen.
void JingSuLayer::update_ui() {
    auto* view = widget<engine::ui::PageView>("mission_pages");
    if (!view) return;
    const std::vector<kit::ListEntry> missions = kit::listRows(jsonGet(*data_, "list"));
    cells_ = kit::buildRows<kit::ListEntry>(typeName(), kCell, missions,
                                            [this](engine::ui::Widget& c, const kit::ListEntry& e, size_t place) {
                                                fillCell(c, *e.record, place);
                                            });
    for (size_t p = 0; p < race::pageCount(cells_.size()); ++p) {
        auto page = engine::ui::Layout::create();
        page->setName("race_page_" + std::to_string(p + 1));
        page->setTouchEnabled(false);
        for (size_t i = 0; i < race::kPerPage && p * race::kPerPage + i < cells_.size(); ++i) {
            const auto& c = cells_[p * race::kPerPage + i];
            // Places restart on each page: x is 10, 222, 434 and 646. With 5 missions the fifth
            // sits alone on page 2, at x 10.
            c->setPosition({kCellX + kCellStep * static_cast<float>(i), kCellY});
            page->addChild(c);
        }
        view->addPage(page);
    }
    if (engine::Node* dots = widget("page_dots")) {
        const size_t pages = race::pageCount(cells_.size());
        // Centres the row on 0: three pages start at -30 and put dots at -30, 0 and 30. The test
        // on pages keeps the unsigned pages - 1 from wrapping round when there are none.
        const float first = -kDotStep * static_cast<float>(pages > 0 ? pages - 1 : 0) / 2;
        kit::addPageDots(*dots, pages, [first](size_t n) { return engine::Vec2{first + kDotStep * static_cast<float>(n - 1), 0}; });
    }
    view->addEventListener([w = weak()](engine::ui::PageView*, engine::ui::PageView::EventType) {
        if (auto me = w.lock()) me->lightDots();
    });
    lightDots();
}

void JingSuLayer::lightDots() {
    auto* view = widget<engine::ui::PageView>("mission_pages");
    engine::Node* dots = widget("page_dots");
    if (!view || !dots) return;
    // The view counts its pages from 0 and the dots count from 1.
    kit::lightPageDot(*dots, race::pageCount(cells_.size()), static_cast<size_t>(view->getCurPageIndex()) + 1);
}

void JingSuLayer::fillCell(engine::ui::Widget& c, const json& mission, size_t place) {
    using engine::ui::findWidget;
    const std::string name = jsonStr(mission, "name");
    kit::setFrame(findWidget(&c, "enemy"), "b" + jsonStr(mission, "image") + ".png");
    kit::show(findWidget(&c, "got"), jsonInt(mission, "open_status", 1) == 2);
    kit::setText(findWidget(&c, "name"), name);
    kit::setFrame(findWidget(&c, "herotype"), "herotype" + jsonStr(mission, "type") + ".png");
    if (engine::Node* stars = findWidget(&c, "stars")) {
        // The star count is held to 0..10 whatever the record says. The row is centred like the
        // page dots: 3 stars stand at -22, 0 and 22.
        const long long n = std::clamp<long long>(jsonInt(mission, "star"), 0, 10);
        const float first = -kStarStep * static_cast<float>(n > 0 ? n - 1 : 0) / 2;
        for (long long s = 0; s < n; ++s) {
            auto star = engine::ui::ImageView::create("star.png", engine::ui::TextureResType::Plist);
            star->setName("star_" + std::to_string(s + 1));
            star->setScale(0.6f);
            star->setPosition({first + kStarStep * static_cast<float>(s), 0});
            stars->addChild(star);
        }
    }
    kit::setText(findWidget(&c, "target"), STRING.text("mission_target") + STRING.text("kill") + name);
    kit::setText(findWidget(&c, "gold"), "x" + jsonStr(mission, "gold"));
    setButton(findWidget(&c, "claim_btn"), race::buttonLook(mission));
    kit::onCell<JingSuLayer>(c, "claim_btn", weak(), [place](JingSuLayer& me) { me.claim(place); }, kit::Sound | kit::Latch);
}

// Gives null for place 0 or a place past the end, which claim relies on to drop such calls.
engine::ui::Widget* JingSuLayer::cell(size_t place) const {
    return place >= 1 && place <= cells_.size() ? cells_[place - 1].get() : nullptr;
}

void JingSuLayer::claim(size_t place) {
    if (closing() || !cell(place)) return;
    // Place 1 reads list entry 0, so the cells must stand in the order of the raw list.
    const json& mission = jsonGet(jsonGet(*data_, "list"), place - 1);
    request({.key = "jingsu_reward",
             .fields = {{"id", jsonGet(mission, "missionid")}},
             .refusalField = "",
             .refusals = kClaimRefusals},
            [place](JingSuLayer& me, const json& reply) { me.claimed(place, reply); });
}

void JingSuLayer::claimed(size_t place, const json& reply) {
    setButton(engine::ui::findWidget(cell(place), "claim_btn"), {false, "already_complete"});
    // The hero record is written only when it exists, is an object and the reply carries popo;
    // otherwise the old value stays.
    if (gameData.HERO_INFO && gameData.HERO_INFO->is_object() && jsonHas(reply, "popo"))
        (*gameData.HERO_INFO)["race_popo"] = jsonGet(reply, "popo");
    kit::fireTotals(reply, {.gold = "gold"});
    const json& mission = jsonGet(jsonGet(*data_, "list"), place - 1);
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return;
    auto toast = HintDialog::createWithNode(kit::line("race_got", {{kit::lineText(STRING.text("task_get"), 24, "race_got_text"), 1.0f},
                                                                   {kit::lineIcon("diamond.png", "race_got_icon"), 0.8f},
                                                                   {kit::lineText("x" + jsonStr(mission, "gold"), 24, "race_got_amount"), 1.0f}}));
    // The toast hangs from the running scene and not from this screen, so closing the race doesn't
    // take it away.
    toast->setName("race_got_hint");
    scene->addChild(toast, kHintZ);
}
