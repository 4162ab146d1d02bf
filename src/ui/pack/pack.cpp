/*
 * Shows the cached bag record page by page and changes that record in place as items are sold or
 * used. Items are addressed by their list index from 1, and the same index names the record, the
 * grid cell and, through the page size, the page. An action goes from pressAction, which registers
 * the event handlers, through a confirmation dialog to sale or use, and both replies end in
 * sale_later. That step empties the slot without closing the gap, so indexes held by cells,
 * dialogs and pending requests keep their meaning.
 */
#include "ui/pack/pack.h"

#include <algorithm>

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/HeroRecords.h"
#include "commonData/StringTable.h"
#include "dialog/KillMessageDialog.h"
#include "dialog/PopupParts.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "manager/BaseManager.h"
#include "manager/DataManager.h"
#include "tool/CommonTool.h"
#include "base/Screen.h"
#include "ui/pack/BagItem.h"
#include "ui/pack/ItemGrid.h"

using kit::kHintZ;

namespace hr = heroRecords;
using kit::setText;
using kit::show;
using kit::statusOk;

namespace {

const std::vector<std::string> kWidgetList = {
    "close",        "page_view",     "big_frame",      "name_lbl",      "needlevel_lbl", "level_lbl",
    "profession_lbl", "attri_caption", "attri_lbl",    "price_caption", "price_lbl",     "desc_lbl",
    "action_btn"};

constexpr const char* kSaleEvent = "sale_item";
constexpr const char* kUseEvent = "use_item";

// Goods are used instead of sold, and they show no price or attribute.
bool isGoods(long long type) { return type > 10; }
// Scrolls are sold like equipment, but their details hide the attribute and take a fixed
// description.
bool isScroll(long long type) { return type >= 6 && type <= 10; }

// The record an empty bag details: dashes everywhere.
json placeholder() {
    // Type 0 is neither goods nor scroll, so the profession and attribute captions become dashes;
    // with equipid 0 as well, update_right adds no big picture.
    return {{"chip", "0"}, {"description", ""}, {"equipid", 0}, {"id", 0},        {"level", "-"},   {"name", "-"},
            {"needlevel", "-"}, {"number", 0},  {"powerup", "-"}, {"quality", 1}, {"saleprice", ""}, {"type", 0}};
}

// A whole number loses its fraction, so 250.0 reads "250"; 2.5 fails the comparison and goes
// through jsonToStr.
std::string numberText(const json& v) {
    const double d = jsonToNum(v, 0);
    if (d == static_cast<double>(static_cast<long long>(d))) return std::to_string(static_cast<long long>(d));
    return jsonToStr(v);
}

}  // namespace

const std::vector<std::string> pack::kWidgets = kWidgetList;

json& pack::list() { return (*data_)["list"]; }

// Gives null for a slot emptied by a sale as well as for other non-objects, so callers test
// is_object() before they use the result.
const json& pack::entry(size_t index) const {
    const json& l = jsonGet(*data_, "list");
    const json& e = hr::entry(l, index);
    return e.is_object() ? e : jsonNull();
}

BagItem* pack::cell(size_t index) const { return cells_.cell(index); }

void pack::init() {
    auto blocker = KillMessageDialog::create();
    addChild(blocker, -1);
    CommonTool::KillFadeIn(blocker.get());
    // The sheets come first because sprites are later created from frame names, which must already
    // be in the cache. onExit unloads the same list.
    for (const char* sheet : kSheets) engine::SpriteFrameCache::instance().addSpriteFramesWithFile(APP_DATA.COMBAT_PATH + sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    // Without a layout data_ stays unset; bSelect_ is then still 0, which makes touchEnded return
    // before it reads the list.
    if (!root) return;
    dialogs_->Dialog = false;

    data_ = kit::cachedRecord(kFiles.cacheKey);
    // The bag is a plain array; anything else reads as an empty bag.
    if (!jsonGet(*data_, "list").is_array()) (*data_)["list"] = json::array();

    // Needs data_ with an array under "list", because the page count comes from its size and the
    // cells are drawn through entry().
    buildPages();
    onClick("close", [](pack& me) { me.close(); });
    onClick("action_btn", [](pack& me) { me.pressAction(); });
    CommonTool::FadeIn(root);
}

void pack::buildPages() {
    auto* view = widget<engine::ui::PageView>("page_view");
    engine::Node* root = this->root();
    const size_t n = list().size();
    // Rounds up: 16 items give one page, 17 give (17 + 15) / 16 = 2, and an empty bag gives none.
    pages_ = (n + kPerPage - 1) / kPerPage;
    if (view && root) {
        // Records are looked up when a page is made, so a page drawn again after a sale finds the
        // slot empty.
        cells_.build(*view, typeName(), kPage, pages_, [this](size_t i) -> const json& { return entry(i); });
        itemGrid::followPages(*view, [w = weak()](int page) {
            if (auto me = w.lock()) {
                me->page_ = page;
                me->showDots();
            }
        });
        // A row under the pages, centred on them.
        const size_t shown = std::min<size_t>(pages_, kMaxDots);
        const engine::Vec2 origin = view->getPosition();
        const float middle = origin.x + view->getContentSize().width / 2;
        itemGrid::addDots(*root, pages_, [&](size_t i) {
            // With three pages the offsets from the middle are -30, 0 and 30. Beyond kMaxDots the
            // row stays centred on the dots shown, not on the page count.
            return engine::Vec2{middle + 30.0f * (static_cast<float>(i) - (static_cast<float>(shown) + 1) / 2), origin.y - 14};
        });
    }
    page_ = 1;
    showDots();
    if (n == 0) {
        // Added after the pages are built, so the placeholder gets no cell and serves only
        // update_right, which needs an entry at index 1.
        list().push_back(placeholder());
        // 0 stands for no selection: touchEnded ignores taps and pressAction answers with the
        // no_goods_to_sale hint.
        bSelect_ = 0;
        update_right(1);
        return;
    }
    bSelect_ = 1;
    if (BagItem* first = cell(1)) first->setSelected(true);
    update_right(1);
}

void pack::showDots() {
    if (engine::Node* root = this->root()) itemGrid::showDots(*root, pages_, page_);
}

void pack::update_right(size_t index) {
    json& lst = list();
    // An index outside the list or an emptied slot leaves the details as they were.
    if (index < 1 || index > lst.size() || !lst[index - 1].is_object()) return;
    json& r = lst[index - 1];
    const long long type = jsonInt(r, "type");
    // Written into the shared record, so goods have quality 1 from here on, whatever the record
    // held before.
    if (isGoods(type)) r["quality"] = 1;
    const json& quality = jsonGet(r, "quality");

    if (auto* b = widget<engine::ui::Button>("action_btn")) b->setTitleText(STRING.text(isGoods(type) ? "use" : "sale"));
    setText(widget("name_lbl"), hr::displayName(r));
    auto* frame = itemGrid::showQuality(widget("name_lbl"), widget("big_frame"), quality);
    // Goods and scrolls get a picture even when equipid is 0; other types need an equipid.
    if (frame && (jsonInt(r, "equipid") != 0 || isGoods(type) || isScroll(type))) {
        auto pic = engine::Sprite::createWithSpriteFrameName(hr::icon(r).picture);
        pic->setName("big_icon");
        bagItem::placeIcon(*frame, *pic, r);
        frame->addChild(pic, 2);
    }
    setText(widget("needlevel_lbl"), jsonStr(r, "needlevel"));
    setText(widget("level_lbl"), jsonStr(r, "level"));
    show(widget("price_caption"), !isGoods(type));
    show(widget("price_lbl"), !isGoods(type));
    setText(widget("price_lbl"), jsonStr(r, "saleprice"));
    setText(widget("profession_lbl"), type == 0 ? std::string("-") : hr::professionCaption(r));
    // Includes type 0, whose caption is a dash; scrolls and goods lie above 5 and hide both
    // labels.
    const bool attribute = type <= 5;
    show(widget("attri_caption"), attribute);
    show(widget("attri_lbl"), attribute);
    setText(widget("attri_caption"),
            (type == 0 ? std::string("-") : STRING.text("item_attribute", static_cast<int>(type))) + "：");
    setText(widget("attri_lbl"), jsonStr(r, "powerup"));
    setText(widget("desc_lbl"), isGoods(type)    ? STRING.text("backpackpop_use_tips")
                                : isScroll(type) ? STRING.text("scroll_desc")
                                                 : jsonStr(r, "description"));
}

void pack::pressAction() {
    // Copied, because the handlers below must keep acting on this entry even if bSelect_ changes
    // before the dialog is answered.
    const size_t index = bSelect_;
    if (index == 0 || !entry(index).is_object()) {
        kit::showHint(STRING.text("no_goods_to_sale"), kHintZ);
        return;
    }
    // Registered anew on each press, each bound to the entry of this press.
    if (Global::baseMgr) {
        Global::baseMgr->registerFn(kSaleEvent, shared(), [index](pack& me) { me.sale(index); });
        Global::baseMgr->registerFn(kUseEvent, shared(), [index](pack& me) { me.use(index); });
    }
    // Goods need a request before the dialog, since the reward it names comes from the reply; a
    // sale price is already in the record.
    if (isGoods(jsonInt(entry(index), "type")))
        previewUse(index);
    else
        confirmSale(index);
}

// Sends nothing itself: the dialog is given kSaleEvent, whose handler from pressAction calls sale
// with the index of that press.
void pack::confirmSale(size_t index) {
    auto confirm = ConfirmDialog::create(StringTable::fill(STRING.text("confirm_sale"), {jsonStr(entry(index), "saleprice")}),
                                         dialogs_);
    confirm->setName("sale_confirm");
    confirm->setFunc(STRING.text("sale"), kSaleEvent);
    if (auto* scene = engine::Director::instance().getRunningScene()) scene->addChild(confirm, kConfirmZ);
}

void pack::previewUse(size_t index) {
    // A copy, since the reply arrives later and the slot in the list may have been set to null by
    // then.
    const json item = entry(index);
    // A refused preview shows nothing.
    request({.key = "pack_use",
             .fields = {{"id", jsonGet(item, "id")}, {"confirm", 0}},
             .otherwise = kit::Hint{"", kit::HintForm::Silent}},
            [index, item](pack& me, const json& reply) {
        const std::string reward = numberText(jsonGet(jsonGet(reply, "info"), "reward"));
        // Goods types start at 11, so type 13 reads the cross_name text 3.
        const std::string kind = STRING.text("cross_name", static_cast<int>(jsonInt(item, "type") - 10));
        auto confirm = ConfirmDialog::create(StringTable::fill(STRING.text("use_confirm"), {reward, kind}), me.dialogs_);
        confirm->setName("use_confirm");
        confirm->setFunc(STRING.text("use"), kUseEvent);
        if (auto* scene = engine::Director::instance().getRunningScene()) scene->addChild(confirm, kConfirmZ);
        (void)index;
    });
}

void pack::sale(size_t index) {
    const json item = entry(index);
    // Checked again because the slot may have been emptied between the press and the confirmation.
    if (!item.is_object()) return;
    static constexpr kit::Refusal kRefusals[] = {{-1, "equip_not_exist"}, {-3, "sale_20_10"}};
    request({.key = "pack_sale", .fields = {{"id", jsonGet(item, "id")}}, .refusals = kRefusals},
            [index, item](pack& me, const json& reply) {
                kit::showHint(StringTable::fill(STRING.text("sale_success"), {jsonStr(item, "saleprice")}), kHintZ);
                // sale_later empties whatever bSelect_ names, so it is pointed back at the sold
                // entry in case the selection moved while the request was out.
                me.bSelect_ = index;
                me.sale_later(reply);
            });
}

// Sends the same pack_use request as previewUse, but with confirm 1 instead of 0.
void pack::use(size_t index) {
    const json item = entry(index);
    if (!item.is_object()) return;
    request({.key = "pack_use", .fields = {{"id", jsonGet(item, "id")}, {"confirm", 1}}, .otherwise = kit::Hint{}, .refusalZ = kHintZ},
            [index](pack& me, const json& reply) {
        const json& info = jsonGet(reply, "info");
        // The type in the reply indexes cross_name as it comes, while previewUse lowers the item's
        // own type by 10.
        kit::showHint(STRING.text("congratulation") + " " + jsonStr(info, "reward") + " " +
                          STRING.text("cross_name", static_cast<int>(jsonInt(info, "type"))),
                      kHintZ);
        me.bSelect_ = index;
        me.sale_later(reply);
    });
}

void pack::sale_later(const json& reply) {
    // The balance is taken from all_silver when present, otherwise from info.silver; with neither,
    // the null check below skips the update.
    const json& silver = jsonHas(reply, "all_silver") ? jsonGet(reply, "all_silver") : jsonGet(jsonGet(reply, "info"), "silver");
    if (Global::baseMgr) {
        if (!silver.is_null()) Global::baseMgr->applyFn("updataSilver", silver);
        if (jsonHas(reply, "act")) Global::baseMgr->applyFn("updataPower", jsonGet(reply, "act"));
    }
    // Kept apart because bSelect_ moves to another entry further down.
    const size_t sold = bSelect_;
    if (BagItem* c = cell(sold)) {
        c->wipe();
        c->clear();
    }
    json& lst = list();
    if (sold >= 1 && sold <= lst.size()) lst[sold - 1] = nullptr;  // the others keep their places
    const size_t first = static_cast<size_t>(page_ - 1) * kPerPage + 1;
    // Selects the first item left on the page shown, for page 2 among indexes 17 to 32. If none is
    // left, bSelect_ stays on the emptied slot, and pressAction answers with its hint until
    // another cell is tapped.
    for (size_t i = first; i < first + kPerPage; ++i)
        if (entry(i).is_object()) {
            bSelect_ = i;
            if (BagItem* c = cell(i)) c->setSelected(true);
            update_right(i);
            return;
        }
}

void pack::select(size_t index) {
    kit::playClick();
    // An emptied slot has already had its cell wiped, so only a cell that still has an item is
    // unmarked.
    if (entry(bSelect_).is_object())
        if (BagItem* old = cell(bSelect_)) old->setSelected(false);
    bSelect_ = index;
    if (BagItem* c = cell(index)) c->setSelected(true);
    update_right(index);
}

bool pack::touchBegan(engine::Touch& touch) {
    // Kept so that touchEnded can tell a tap from a swipe that turns the page.
    start_ = touch.getLocation();
    return true;
}

void pack::touchEnded(engine::Touch& touch) {
    if (closing() || dialogs_->Dialog || bSelect_ == 0) return;
    auto* view = widget<engine::ui::PageView>("page_view");
    if (!view) return;
    const engine::Vec2 end = touch.getLocation();
    if (CommonTool::distance(end, start_) >= kTapSlack) return;
    // Cells are tested in the page view's coordinates, while the tap distance above is measured on
    // the untransformed touch points.
    const engine::Vec2 local = view->convertToNodeSpace(end);
    const size_t first = static_cast<size_t>(page_ - 1) * kPerPage + 1;
    for (size_t i = first; i < first + kPerPage; ++i) {
        BagItem* c = cell(i);
        // A cell without a record, past the end of the list or emptied by a sale, can't be
        // selected.
        if (!c || !entry(i).is_object() || !CommonTool::containPointBuyNode(local.x, local.y, *c)) continue;
        select(i);
        return;
    }
}

void pack::close() {
    if (!beginClose()) return;
    // Held weakly, so the fade's callback does nothing if the screen is already gone.
    std::weak_ptr<pack> w = weak();
    CommonTool::FadeOut(this, [w] {
        auto me = w.lock();
        if (!me) return;
        // entry() and list() must not be called after this; touchEnded keeps to that by returning
        // once closing() is true.
        me->data_.reset();
        me->removeFromParent();
    });
}

void pack::onEnter() {
    kit::Screen<pack>::onEnter();
    listener_ = kit::listenAhead(weak(), &pack::touchBegan, &pack::touchMoved, &pack::touchEnded);
}

void pack::onExit() {
    kit::stopListening(listener_);
    if (Global::baseMgr) {
        // The handlers were registered under this screen, so it takes back its own before it
        // leaves.
        Global::baseMgr->unRegisterFn(kSaleEvent, this);
        Global::baseMgr->unRegisterFn(kUseEvent, this);
    }
    // Sheets and textures are paired by position, so the two arrays must keep the same length and
    // order.
    for (size_t i = 0; i < std::size(kSheets); ++i) kit::unloadSheet(kSheets[i], kTextures[i]);
    kit::Screen<pack>::onExit();
}
