/*
 * Shows a store's items in a grid with details for one of them, a short purchase log and a
 * cooldown that blocks the buy button. The opening reply fills all of it; after that, a tap on a
 * cell requests that item's details, and a purchase sends the highlighted item's id and updates
 * stock, cooldown and log from its reply. Two indices counted from 1 tie this together: thIndex_
 * is the highlighted cell and shownIndex_ the cell whose details are drawn. They differ while a
 * look-up is out and meet again when it succeeds or fails.
 */
#include "ui/mainMap/MysticalStoreLayer.h"

#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/CombatInfo.h"
#include "commonData/EffectsInfo.h"
#include "commonData/HeroInfo.h"
#include "commonData/StringTable.h"
#include "dialog/HintDialog.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "tool/CommonTool.h"
#include "tool/Totals.h"
#include "ui/mainMap/MysticalStoreRules.h"

namespace rules = storeRules;
using kit::setFrame;
using kit::setText;
using kit::show;

namespace {

constexpr kit::Refusal kBuyRefusals[] = {
    {-1, {"equip_not_exist"}}, {-2, {"equip_tmpl_is_not_exist"}}, {-3, {"buy_cd_not_zero"}},
    {-4, {"no_gold"}},         {-5, {"no_silver_to_buy"}},        {-6, {"item_sold_up_try_24"}},
    {-7, {"add_item_fail"}},   {-8, {"vip_lv_too_low"}}};
const engine::Color3B kOrange{255, 165, 0};

// The numbered names must stay in step with the loops that look them up: initList puts cell i into
// item_i, and updataMeg fills log_1 to log_3.
std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close",     "buy_btn",   "buy_caption", "name_lbl",  "kind_lbl",  "level_lbl",
                                  "attr_lbl",  "power_lbl", "price_lbl",   "stock_box", "stock_lbl", "sold_out",
                                  "big_holder", "big_frame", "big_icon"};
    for (int i = 1; i <= static_cast<int>(rules::kMaxItems); ++i) w.push_back("item_" + std::to_string(i));
    for (int i = 1; i <= 3; ++i) w.push_back("log_" + std::to_string(i));
    return w;
}

// The quality value goes into the file name as it stands, so a quality of 4 asks for
// props_box_4.png.
std::string qualityFrame(const json& entry) { return "props_box_" + jsonStr(entry, "quality") + ".png"; }
std::string iconFrame(const json& entry) { return jsonStr(entry, "id") + ".png"; }

engine::Color3B qualityColour(const json& record) { return CombatInfo().qualityColor(jsonInt(record, "quality")); }

// A fresh quality glow in `holder`, in place of the one before.
void putGlow(engine::Node* holder, const json& quality) {
    if (!holder) return;
    holder->removeAllChildren();
    auto glow = EffectsInfo::equipEffects(quality);
    glow->setName("glow_effect");
    holder->addChild(glow);
}

}  // namespace

const std::vector<std::string> MysticalStoreLayer::kWidgets = widgetList();

void MysticalStoreLayer::init(const json& reply) {
    // A reply that is not an object becomes an empty one, so the look-ups below find nothing and
    // Buy can still write log_list into data_ by key.
    data_ = reply.is_object() ? reply : json::object();
    kit::openWithSheet(*this, kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    CommonTool::FadeIn(root);

    onClick("close", [](MysticalStoreLayer& me) { me.close(); });
    onClick("buy_btn", [](MysticalStoreLayer& me) { me.Buy(); }, kit::Sound | kit::Latch);

    // The reply nests two records under the same key: the outer info carries the cooldown, and the
    // info inside it carries the details drawn for the first cell.
    const json& opening = jsonGet(data_, "info");
    startCooldown(rules::cooldownOf(jsonGet(opening, "cd")));
    // The grid comes before the details, because updataItem takes the large picture from ths_ at
    // shownIndex_, and both are set here.
    initList();
    // An empty store selects nothing: no details, and nothing to buy.
    show(widget("big_holder"), !ths_.empty());
    if (!ths_.empty()) updataItem(jsonGet(opening, "info"));
    updataMeg();
}

void MysticalStoreLayer::onEnter() {
    engine::Layer::onEnter();
    // The handler answers true to each touch and does nothing else with it. The listener lives
    // from here to onExit, which must stop it.
    listener = kit::listenAhead(kit::TouchHandlers{[](engine::Touch&) { return true; }, {}, {}});
}

void MysticalStoreLayer::onExit() {
    kit::stopListening(listener);
    kit::unloadSheet(kFiles.sheet, kFiles.texture);
    engine::Layer::onExit();
}

// Places count from 1, and 0 stands for none. A negative int cast to size_t by a caller turns into
// a huge number, so the upper bound rejects it as well. The pointer leads into ths_ and does not
// outlive a rebuild of that array.
const json* MysticalStoreLayer::entryOf(size_t index) const {
    if (index < 1 || index > ths_.size()) return nullptr;
    return &ths_[index - 1];
}

// --- the grid ---

void MysticalStoreLayer::initList() {
    ths_ = json::array();
    const std::vector<kit::ListEntry> entries = rules::items(jsonGet(data_, "list"));
    // The records are copied in the order the cells are built from, so place n means ths_[n - 1],
    // cells_[n - 1] and the widget item_n alike.
    for (const kit::ListEntry& e : entries) ths_.push_back(*e.record);
    cells_ = kit::buildRows<kit::ListEntry>(typeName(), kCell, entries,
                                            [this](engine::ui::Widget& cell, const kit::ListEntry& e, size_t at) {
        const json& entry = *e.record;
        setFrame(engine::ui::findWidget(&cell, "frame"), qualityFrame(entry));
        putGlow(engine::ui::findWidget(&cell, "glow"), jsonGet(entry, "quality"));
        setFrame(engine::ui::findWidget(&cell, "icon"), iconFrame(entry));
        const long long vip = jsonInt(entry, "need_viplevel");
        show(engine::ui::findWidget(&cell, "vip_mark"), vip > 0);
        if (auto* digits = engine::ui::findWidgetAs<engine::ui::TextAtlas>(&cell, "vip_num"); digits && vip > 0)
            digits->setString(std::to_string(vip));
        show(engine::ui::findWidget(&cell, "selected"), false);
        // The cell keeps its own place number, and the layer is held weakly because the layer
        // itself owns the cells.
        kit::onCell<MysticalStoreLayer>(cell, "", weak(), [at](MysticalStoreLayer& me) { me.select(at); });
    });
    for (size_t i = 0; i < cells_.size(); ++i) {
        engine::Node* place = widget("item_" + std::to_string(i + 1));
        if (!place) continue;
        const engine::Size s = place->getContentSize();
        // Half the placeholder's size puts the cell at its middle: a place of 100 by 80 gives (50,
        // 40).
        cells_[i]->setPosition({s.width / 2, s.height / 2});
        place->addChild(cells_[i]);
    }
    // With no cells the index stays 0, for which entryOf returns null, so Buy leaves without
    // sending anything.
    thIndex_ = 0;
    if (!cells_.empty()) {
        moveSelection(1);
        shownIndex_ = 1;
    }
}

// Each cell's marker is set again, so one call both clears the old highlight and sets the new one.
// Index 3 lights cells_[2] and stores 3 in thIndex_.
void MysticalStoreLayer::moveSelection(size_t index) {
    for (size_t i = 0; i < cells_.size(); ++i) show(engine::ui::findWidget(cells_[i].get(), "selected"), i + 1 == index);
    thIndex_ = static_cast<int>(index);
}

// The highlight moves at once, while shownIndex_ waits for usable details. With cell 1 shown, a
// tap on cell 4 makes thIndex_ 4 and leaves shownIndex_ at 1; if the look-up fails, the highlight
// returns to 1. A tap on the highlighted cell sends nothing.
void MysticalStoreLayer::select(size_t index) {
    const json* entry = entryOf(index);
    if (!entry || static_cast<int>(index) == thIndex_ || closing()) return;
    moveSelection(index);
    // Every other status has one text; a refusal or a failure puts the selection back on the
    // cell whose details are shown, so that the purchase buys what the details describe.
    // A look-up: the buy button stays free while it is out.
    auto back = [](MysticalStoreLayer& me) { me.moveSelection(static_cast<size_t>(me.shownIndex_)); };
    request({.base = APP_DATA.T2_URL, .c = "shop", .m = "get_info", .fields = {{"id", jsonGet(*entry, "id")}},
             .otherwise = kit::Hint{"can_not_get_data"}, .refusalZ = kHintZ,
             .onEnd = [w = weak(), back](kit::Outcome how) {
                 // A taken reply is left to the handler below, which puts the selection back
                 // itself when the details are not an object.
                 if (auto me = w.lock(); me && !me->closing() && how != kit::Outcome::Taken) back(*me);
             },
             .latch = false},
            [index, back](MysticalStoreLayer& me, const json& reply) {
                const json& details = jsonGet(reply, "info");
                if (!details.is_object()) {
                    kit::showHint(STRING.text("can_not_get_data"), kHintZ);
                    back(me);
                    return;
                }
                // This has to precede updataItem, which picks the large picture by shownIndex_ and
                // would otherwise draw the previous cell's frame and icon beside the new texts.
                me.shownIndex_ = static_cast<int>(index);
                me.updataItem(details);
            });
}

// --- details ---

void MysticalStoreLayer::updataItem(const json& details) {
    // Keeping an object here in every case lets Buy write the new stock into info_ by key.
    info_ = details.is_object() ? details : json::object();
    engine::Node* name = widget("name_lbl");
    setText(name, jsonStr(info_, "name"), qualityColour(info_));

    // The VIP label is created in code for each item that needs one, so the last one has to go
    // first or labels would pile up on the root.
    if (engine::Node* root = this->root())
        if (auto old = root->getChildByName("vip_lbl")) old->removeFromParent();
    const long long vip = jsonInt(info_, "need_viplevel");
    if (vip > 0 && name) {
        auto label = engine::ui::Text::create("", STRING.TYPE(), 16);
        label->setName("vip_lbl");
        setText(label.get(), StringTable::fill(STRING.text("ID_67"), {std::to_string(vip)}), kOrange);
        label->setAnchorPoint({0, 0.5f});
        const engine::Vec2 at = name->getPosition();
        // This is the right edge of the name plus a gap of 6, whatever the anchor: a name at x
        // 100, 80 wide and anchored at 0.5, puts the label at 100 + 40 + 6 = 146. The width is
        // that of the new name, so the name's text must be set before this.
        label->setPosition({at.x + name->getContentSize().width * (1 - name->getAnchorPoint().x) + 6, at.y});
        root()->addChild(label, name->getLocalZOrder());
    }

    const rules::TypeCaptions captions = rules::addType(jsonGet(info_, "type"));
    setText(widget("kind_lbl"), captions.kind);
    setText(widget("level_lbl"), jsonStr(info_, "needlevel"));
    setText(widget("attr_lbl"), captions.attribute);
    setText(widget("power_lbl"), jsonStr(info_, "power"));
    setText(widget("price_lbl"), jsonStr(info_, "price"));

    // Either the stock box or the sold-out mark is visible, never both: 3 left of 10 reads "3/10",
    // and 0 left shows the mark.
    const bool inStock = jsonNum(info_, "nowmaxtimes") > 0;
    show(widget("stock_box"), inStock);
    show(widget("sold_out"), !inStock);
    if (inStock) setText(widget("stock_lbl"), jsonStr(info_, "nowmaxtimes") + "/" + jsonStr(info_, "maxtimes"));

    // The large picture draws the cell the details belong to, not the details.
    if (const json* entry = entryOf(static_cast<size_t>(shownIndex_))) {
        setFrame(widget("big_frame"), qualityFrame(*entry));
        setFrame(widget("big_icon"), iconFrame(*entry));
        engine::Node* holder = widget("big_holder");
        if (holder) {
            // Only the old glow is removed, by its name; putGlow's way of emptying the holder
            // would also take out any other children of big_holder.
            if (auto old = holder->getChildByName("glow_effect")) old->removeFromParent();
            auto glow = EffectsInfo::equipEffects(jsonGet(*entry, "quality"));
            glow->setName("glow_effect");
            glow->setPosition({holder->getContentSize().width / 2, holder->getContentSize().height / 2});
            holder->addChild(glow, 1);
        }
    }
}

void MysticalStoreLayer::updataMeg() {
    // All rows are hidden first, so a log of two records shows log_1 and log_2 and leaves no old
    // text in log_3.
    for (int i = 1; i <= 3; ++i) show(widget("log_" + std::to_string(i)), false);
    const std::vector<const json*> records = rules::shownLog(jsonGet(data_, "log_list"));
    for (size_t i = 0; i < records.size(); ++i) {
        engine::Node* row = widget("log_" + std::to_string(i + 1));
        if (!row) continue;
        const json& r = *records[i];
        show(row, true);
        setText(engine::ui::findWidget(row, "user"), jsonStr(r, "username"));
        setText(engine::ui::findWidget(row, "time"), jsonStr(r, "dateline") + STRING.text("ID_68"));
        setText(engine::ui::findWidget(row, "item"), jsonStr(r, "itemname"), qualityColour(r));
    }
}

// --- the cooldown ---

void MysticalStoreLayer::startCooldown(long long seconds) {
    auto* button = widget<engine::ui::Widget>("buy_btn");
    engine::Node* caption = widget("buy_caption");
    // A purchase restarts the count: the one before must not tick on beside it.
    if (caption) caption->stopActionByTag(kCountdownTag);
    dTime_ = seconds;
    if (seconds <= 0) {
        if (button) {
            button->setBright(true);
            button->setTouchEnabled(true);
        }
        return;
    }
    if (button) {
        button->setBright(false);
        button->setTouchEnabled(false);
    }
    setText(caption, rules::cooldownCaption(seconds));
    if (!caption) return;
    // The action repeats until it is stopped and sits on a caption inside this layer, so a strong
    // pointer in it would keep the layer alive.
    std::weak_ptr<MysticalStoreLayer> w = weak();
    // The delay stands before the call, so the first caption stays for a full second before tick
    // lowers the count.
    auto count = engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(1), engine::CallFunc::create([w] {
             if (auto me = w.lock()) me->tick();
         })}));
    count->setTag(kCountdownTag);
    caption->runAction(count);
}

void MysticalStoreLayer::tick() {
    // Starting from 3, the first two ticks caption 2 and 1; the third reaches 0, frees the button,
    // restores the buy text and stops the action.
    --dTime_;
    engine::Node* caption = widget("buy_caption");
    if (dTime_ > 0) {
        setText(caption, rules::cooldownCaption(dTime_));
        return;
    }
    if (auto* button = widget<engine::ui::Widget>("buy_btn")) {
        button->setBright(true);
        button->setTouchEnabled(true);
    }
    setText(caption, STRING.text("buy"));
    if (caption) caption->stopActionByTag(kCountdownTag);
}

// --- the purchase ---

void MysticalStoreLayer::Buy() {
    const json* selected = entryOf(static_cast<size_t>(thIndex_));
    if (!selected || closing()) return;
    // The reply arrives after this method has returned, so the handler takes a copy. The log line
    // then names the item that was bought even if another cell is highlighted by then.
    const json entry = *selected;
    request({.base = APP_DATA.T2_URL, .c = "shop", .m = "buy", .fields = {{"id", jsonGet(entry, "id")}},
             .refusals = kBuyRefusals, .refusalZ = kHintZ},
            [entry](MysticalStoreLayer& me, const json& reply) {
                // The stock and the cooldown are what the screen shows next: without them as numbers
                // the reply cannot be shown, and nothing is kept of it.
                if (!totals::numeric(jsonGet(reply, "maxtimes")) || !totals::numeric(jsonGet(reply, "cd"))) {
                    kit::showHint(STRING.text("undefined_error"), kHintZ);
                    return;
                }
                kit::showHint(STRING.text("buy_succeed"), kBoughtZ);
                me.startCooldown(rules::cooldownOf(jsonGet(reply, "cd")));
                // The reply's maxtimes is stored as the remaining stock, while maxtimes in info_
                // keeps the total: with "3/10" on screen, a reply of 2 gives "2/10", and 0
                // switches to the sold-out mark.
                me.info_["nowmaxtimes"] = jsonGet(reply, "maxtimes");
                me.updataItem(json(me.info_));
                totals::fire("updataGold", reply, "gold");
                // The purchase is written into data_ itself, since updataMeg draws from there;
                // indexing by key also creates log_list when the opening reply had none.
                rules::addToLog(me.data_["log_list"], {{"dateline", jsonGet(reply, "buytime")},
                                                       {"itemname", jsonGet(entry, "name")},
                                                       {"quality", jsonGet(entry, "quality")},
                                                       {"uid", "-1"},
                                                       {"username", jsonGet(heroInfo::record(), "nickname")}});
                me.updataMeg();
            });
}

// --- leaving ---

void MysticalStoreLayer::close() {
    if (!beginClose()) return;
    CommonTool::FadeOut(this, [this] {
        // Removal from the parent may drop the last other reference to the layer, so this one
        // keeps it alive until the callback is done.
        auto keep = shared();
        removeFromParent();
    });
}
