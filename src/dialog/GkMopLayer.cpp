/*
 * Lets the player pick one of several sweep sizes, sends the sweep and applies the reply to the
 * layer and to the hero's figures. A touch sets check_, the button leads to pressSweep(), and from
 * there mop() runs at once or after a confirm dialog that calls back through a named event.
 * onMop() then settles the reply: sweeps left, power, gold, result list and new prices. record_
 * holds counts and prices as parallel arrays counted from 0, while rows and widget names count
 * from 1.
 */
#include "dialog/GkMopLayer.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/DailyTask.h"
#include "commonData/GameData.h"
#include "commonData/HeroInfo.h"
#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "dialog/GKInfoDialog.h"
#include "dialog/GainHeroDialog.h"
#include "dialog/KillMessageDialog.h"
#include "dialog/MopEntry.h"
#include "dialog/PopupParts.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "manager/BaseManager.h"
#include "net/HttpManager.h"
#include "net/HttpMessage.h"
#include "tool/CommonTool.h"
#include "tool/SceneHelpers.h"

using kit::kHintZ;

namespace {

using engine::ui::Text;

// In row order, matching the prices GKInfoDialog::sweepRecord() puts in `diamond`.
constexpr const char* kPriceKeys[GkMopLayer::kRows] = {"five_sub", "ten_sub", "fifty_sub", "hundred_sub"};
constexpr float kEntryWidth = 420;

constexpr auto& heroRecord = heroInfo::record;

using kit::runningScene;

}  // namespace

void GkMopLayer::init(const json& record, std::shared_ptr<DialogOwner> opener) {
    record_ = record.is_object() ? record : json::object();
    // After this and the padding that follows, `diamond` has an element for each row, which the
    // indexed write in onMop() relies on.
    if (!jsonGet(record_, "diamond").is_array()) record_["diamond"] = json::array({0, 0, 0, 0});
    while (record_["diamond"].size() < kRows) record_["diamond"].push_back(0);
    // A short count list is replaced whole, not padded: {5, 10} becomes 5, 10, 50, 100.
    if (!jsonGet(record_, "num").is_array() || record_["num"].size() < kRows) record_["num"] = {5, 10, 50, 100};
    remain_times_ = jsonNum(record_, "mop_times");
    // The opener is optional; GKInfoDialog::sweep() passes none. Its flag stays up until close()
    // lowers it, and the weak pointer does not keep the opener alive.
    if (opener) {
        opener->Dialog = true;
        opener_ = opener;
    }
    addChild(KillMessageDialog::create(), 0);
    CommonTool::KillFadeIn(this);
    kit::loadSheet(kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    CommonTool::FadeIn(root);
    for (int row = 1; row <= kRows; ++row) {
        if (auto* t = widget<Text>("use" + std::to_string(row)))
            t->setString(numText(count(row)) + STRING.text("ID_21"));
        drawPrice(row);
    }
    drawRemain();
    update_check();
    if (auto* list = widget<engine::ui::ListView>("result_list")) list->setBounceEnabled(false);
    onClick("btn", [](GkMopLayer& me) { me.pressSweep(); });
    onClick("close", [](GkMopLayer& me) { me.close(); });
}

// Row 2 reads index 1; price() does the same.
double GkMopLayer::count(int row) const { return jsonToNum(jsonGet(jsonGet(record_, "num"), static_cast<size_t>(row - 1))); }
double GkMopLayer::price(int row) const {
    return jsonToNum(jsonGet(jsonGet(record_, "diamond"), static_cast<size_t>(row - 1)));
}

void GkMopLayer::drawRemain() {
    auto* t = widget<Text>("remain_label");
    if (!t) return;
    // -1 stands for no limit. pressSweep() skips its check for the same value.
    const std::string left = remain_times_ == -1 ? STRING.text("ID_25") : numText(remain_times_);
    t->setString(StringTable::fill(STRING.text("remain_sweeping_times"), {left}));
}

void GkMopLayer::drawPrice(int row) {
    if (auto* t = widget<Text>("num_" + std::to_string(row))) t->setString(numText(price(row)) + STRING.text("gold"));
}

// Hides every mark but that of check_, so the marks follow the selection after any change.
void GkMopLayer::update_check() {
    for (int row = 1; row <= kRows; ++row)
        if (auto* mark = widget("check_" + std::to_string(row))) mark->setVisible(row == check_);
}

bool GkMopLayer::rowTouched(engine::Vec2 at) {
    // mop() reads check_ only when the player confirms. A row change while the confirm dialog is
    // open would send a different sweep from the one whose price is on show.
    if (confirming_->Dialog) return false;
    for (int row = 1; row <= kRows; ++row) {
        engine::Node* mark = widget("check_" + std::to_string(row));
        if (!mark || !mark->getParent()) continue;
        // The mark's position is given in its parent's space, so the touch is brought there before
        // the hit test.
        const engine::Vec2 p = mark->getParent()->convertToNodeSpace(at);
        if (!CommonTool::containPointBuyNode(p.x, p.y, *mark)) continue;
        check_ = row;
        kit::playClick();
        update_check();
        return true;
    }
    return false;
}

void GkMopLayer::pressSweep() {
    const double wanted = count(check_);
    // With 30 sweeps left the row of 50 gets the hint and the row of 10 goes on; exactly 50 left
    // is enough for 50.
    if (remain_times_ != -1 && remain_times_ < wanted) {
        kit::showHint(STRING.text("sweeping_times_not"), kTooManyZ);
        return;
    }
    const double cost = price(check_);
    // A free row has nothing to confirm and is sent at once.
    if (cost == 0) {
        mop();
        return;
    }
    auto content = mopEntry::priceLine(cost, 25);
    auto confirm = ConfirmDialog::create(engine::NodePtr(content), confirming_);
    // The confirm dialog is given only the event's name, so the handler has to be registered under
    // it for the button to reach mop(). onExit() takes it off again.
    if (Global::baseMgr) Global::baseMgr->registerFn(kConfirmEvent, shared(), [](GkMopLayer& me) { me.mop(); });
    confirm->setFunc(STRING.text("confirm"), kConfirmEvent);
    if (engine::Scene* scene = runningScene()) scene->addChild(confirm, kConfirmZ);
}

void GkMopLayer::mop() {
    const int row = check_;
    // The reply settles the row that was sent, whatever is selected by then.
    request({.key = "map_action",
             .fields = {{"l", jsonGet(record_, "l")},
                        {"s", jsonGet(record_, "s")},
                        {"id", jsonGet(record_, "id")},
                        {"times", count(row)},
                        {"a", gameData.IS_ELITE_GK ? 2 : 1}},
             .refusals = GKInfoDialog::actionRefusals()},
            [row](GkMopLayer& me, const json& reply) { me.onMop(reply, row); });
}

void GkMopLayer::onMop(const json& reply, int row) {
    const json& info = jsonGet(reply, "info");
    // Count and price are taken before the loop below writes the new prices; read later, the gold
    // would drop by the price of the next sweep.
    const double swept = count(row);
    const double paid = price(row);
    // A reply without mop_times keeps the number already shown.
    remain_times_ = jsonNum(info, "mop_times", remain_times_);
    drawRemain();
    BaseManager* events = Global::baseMgr.get();
    if (events && jsonHas(reply, "combat")) events->applyFn("zlupdataCombatNumber", jsonGet(reply, "combat"));
    dailyTask::count(6, swept);
    if (events) {
        // Worked out here from the hero record: 10 sweeps at price 20 take `act` from 40 to 30 and
        // `gold` from 500 to 480.
        events->applyFn("updataPower", json(jsonNum(heroRecord(), "act") - swept));
        events->applyFn("updataGold", json(jsonNum(heroRecord(), "gold") - paid));
    }
    addResult(info, static_cast<long long>(swept));
    for (int r = 1; r <= kRows; ++r) {
        // Only prices present in the reply are replaced and redrawn; the other rows keep theirs.
        if (!jsonHas(info, kPriceKeys[r - 1])) continue;
        record_["diamond"][static_cast<size_t>(r - 1)] = jsonNum(info, kPriceKeys[r - 1]);
        drawPrice(r);
    }
    if (jsonInt(info, "generalstatus") == 1) {
        const json& hero = jsonGet(info, "generalinfo");
        auto gained = GainHeroDialog::create(json{{"image", jsonGet(hero, "image")}, {"name", jsonGet(hero, "name")}});
        if (engine::Scene* scene = runningScene()) scene->addChild(gained, kHeroZ);
    }
}

// Adds one row per reply to the end of the list. The row is 150 high when an item came with it and
// 120 otherwise.
void GkMopLayer::addResult(const json& info, long long swept) {
    auto* list = widget<engine::ui::ListView>("result_list");
    if (!list) return;
    auto entry = mopEntry::nextRow(typeName(), *list);
    if (!entry) return;
    const bool withItem = jsonNum(info, "itemid") > 0;
    mopEntry::fill(*entry, kEntryWidth, withItem ? 150 : 120,
                   {StringTable::fill(STRING.text("mop"), {std::to_string(swept)}), STRING.text("player"),
                    jsonToStr(jsonGet(info, "exp")), STRING.text("hero"), jsonToStr(jsonGet(info, "gexp"))});
    if (auto* item = engine::ui::findWidgetAs<Text>(entry.get(), "mop_item"); item && withItem) {
        item->setString(jsonStr(info, "itemname") + "x" + jsonStr(info, "get_number"));
        const engine::Color3B c = get_item_color(jsonGet(info, "quality"));
        item->setTextColor({c.r, c.g, c.b, 255});
        item->setVisible(true);
    }
    list->pushBackCustomItem(entry);
    // Laid out before the scroll, so that the bottom it scrolls to includes the new row.
    list->doLayout();
    list->scrollToBottom(0.5f, false);
}

// The opener's flag drops as the fade starts, not when the layer is gone.
void GkMopLayer::close() {
    if (!beginClose()) return;
    if (auto opener = opener_.lock()) opener->Dialog = false;
    CommonTool::FadeOutAndRemove(this);
}

void GkMopLayer::onEnter() {
    Screen::onEnter();
    listener_ = engine::TouchListener::create();
    listener_->onTouchBegan = [](engine::Touch&, engine::TouchEvent&) { return true; };
    std::weak_ptr<GkMopLayer> w = weak();
    // The row is chosen when the finger lifts. The listener holds a weak pointer, so it does not
    // keep the layer alive.
    listener_->onTouchEnded = [w](engine::Touch& touch, engine::TouchEvent&) {
        if (auto me = w.lock()) me->rowTouched(touch.getLocation());
    };
    engine::Director::instance().eventDispatcher().addListenerWithFixedPriority(listener_, kTouchPriority);
}

// Takes back what the layer set up outside itself: the touch listener, the confirm handler and the
// sheet loaded in init().
void GkMopLayer::onExit() {
    if (listener_) engine::Director::instance().eventDispatcher().removeListener(listener_);
    listener_.reset();
    if (Global::baseMgr) Global::baseMgr->unRegisterFn(kConfirmEvent, this);
    kit::unloadSheet(kFiles.sheet, "pop/quicktrain.png");
    Screen::onExit();
}
