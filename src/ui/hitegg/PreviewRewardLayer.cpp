/*
 * Lays a prize list out over the pages of a page view, with a row of dots that follows the page on
 * show. init keeps its own copy of the list, and update_preview rebuilds pages and dots from it.
 * Page events then go to turnedTo, which holds the current page number and lights its dot. Pages
 * count from 1 throughout, and 0 stands for no page.
 */
#include "ui/hitegg/PreviewRewardLayer.h"

#include <algorithm>

#include "base/Global.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "manager/UIManager.h"
#include "ui/hitegg/EggRules.h"

using engine::ui::findWidget;

namespace {
constexpr float kDotGap = 30;
constexpr float kHeroScale = 0.85f;
}  // namespace

void PreviewRewardLayer::init(const json& preview) {
    preview_ = preview;
    if (!openOver(kFiles.layout, kWidgets)) return;
    onClick("close", [](PreviewRewardLayer& me) {
        if (!me.beginClose()) return;
        kit::tellGuide();
        me.removeFromParent();
    });
    update_preview();
}

void PreviewRewardLayer::update_preview() {
    auto* view = widget<engine::ui::PageView>("pages");
    engine::Node* dots = widget("dots");
    if (!view || !dots) return;
    view->removeAllPages();
    dots->removeAllChildren();
    const auto entries = jsonList(preview_);
    pages_ = hitegg::pagesFor(entries.size());
    std::vector<int> pageNumbers;
    for (int p = 1; p <= pages_; ++p) pageNumbers.push_back(p);
    const auto built = kit::buildRows<int>(typeName(), kPage, pageNumbers,
                                           [this, &entries](engine::ui::Widget& page, const int& p, size_t) {
        for (int i = 1; i <= hitegg::kPerPage; ++i) {
            engine::Node* box = findWidget(&page, "box_" + std::to_string(i));
            if (!box) continue;
            // Pages and boxes both count from 1 and entries from 0: with twelve to a page, box 3
            // of page 2 shows entry (2 - 1) * 12 + 3 - 1 = 14.
            const size_t at = static_cast<size_t>((p - 1) * hitegg::kPerPage + i - 1);
            auto* pic = engine::ui::findWidgetAs<engine::ui::Button>(box, "pic");
            engine::Node* name = findWidget(box, "name");
            // Boxes past the last entry, as on a part-filled last page, are hidden and get no
            // handler.
            const bool filled = at < entries.size();
            kit::show(pic, filled);
            kit::show(name, filled);
            if (!filled || !pic) continue;
            const json& entry = entries[at].get();
            const bool hero = jsonInt(entry, "type") == 5;
            // A hero's picture lies in `info.image`, so it is wrapped as a type 5 reward with
            // `value.image` for rewardPicture; other entries go in unchanged.
            const json look = hero ? json{{"type", 5}, {"value", {{"image", jsonGet(jsonGet(entry, "info"), "image")}}}} : entry;
            pic->loadTextureNormal(hitegg::rewardPicture(look), engine::ui::TextureResType::Plist);
            kit::setText(name, jsonStr(entry, "name"));
            pic->setTouchEnabled(hero);
            if (hero) {
                pic->setScale(kHeroScale);
                // The handler takes its own copy, as it runs on a tap, after `entries` is gone.
                const json info = jsonGet(entry, "info");
                kit::onCell<PreviewRewardLayer>(*box, "pic", weak(), [info](PreviewRewardLayer&) {
                    if (Global::uiMgr) Global::uiMgr->openui("look_hero_info", info);
                });
            }
        }
    });
    for (const auto& page : built) view->addPage(page);
    // Centres the dots on x = 0: three pages put them at -30, 0 and 30.
    const float first = -kDotGap * static_cast<float>(pages_ - 1) / 2;
    kit::addPageDots(*dots, static_cast<size_t>(std::max(pages_, 0)),
                     [first](size_t p) { return engine::Vec2{first + kDotGap * static_cast<float>(p - 1), 0}; });
    // Holds the layer weakly, so the listener does not keep it alive.
    view->addEventListener([w = weak()](engine::ui::PageView* sender, engine::ui::PageView::EventType) {
        if (auto me = w.lock()) me->turnedTo(static_cast<int>(sender->getCurPageIndex()) + 1);
    });
    // Lights the first dot directly, without waiting for a page event.
    turnedTo(pages_ > 0 ? 1 : 0);
}

void PreviewRewardLayer::turnedTo(int page) {
    page_ = page;
    if (engine::Node* dots = widget("dots"))
        kit::lightPageDot(*dots, static_cast<size_t>(std::max(pages_, 0)), static_cast<size_t>(std::max(page, 0)));
}
