/*
 * Strengthens the selected item, once or in a run of tries, and shows its details beside the item
 * grid. data_ holds the cached list, while record_ holds a separate copy of the selected item's
 * info and rule. A try goes from start to strength, which posts the request, then to succeeded or
 * failed and on to more, which waits and calls strength again while tries are left. The argument
 * further carries the count of tries still to come, and setIdle is where a run ends. Picking
 * another item during a run stops it, because the id no longer matches begin_id_.
 */
#include "ui/qianghua/qianghua.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/DailyTask.h"
#include "commonData/GameData.h"
#include "commonData/HeroRecords.h"
#include "commonData/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "guide/GuideTables.h"
#include "manager/BaseManager.h"
#include "manager/DataManager.h"
#include "tool/CommonTool.h"
#include "base/Screen.h"
#include "ui/hero/HeroTabBar.h"
#include "ui/pack/BagItem.h"
#include "ui/pack/ItemGrid.h"
#include "ui/pack/ResultBadge.h"

using kit::kHintZ;

namespace hr = heroRecords;
using kit::setText;
using kit::tellGuide;

namespace {

const std::vector<std::string> kWidgetList = {
    "close",        "btn1",         "btn2",      "btn3",          "btn4",         "page_view",   "big_frame",
    "name_lbl",     "wearer_badge", "wearer_lbl", "needlevel_lbl", "level_lbl",   "attri_caption", "power_lbl",
    "profession_lbl", "silver_lbl", "gold_lbl",  "rate_lbl",      "tick",         "more_btn",    "strength_btn"};

// Null while there is no manager, so callers test it before they apply anything.
BaseManager* events() { return Global::baseMgr.get(); }

}  // namespace

const std::vector<std::string> qianghua::kWidgets = kWidgetList;

// Gives null outside 1..count_ and for a non-object entry, so callers need only test is_object().
const json& qianghua::item(size_t index) const {
    if (index < 1 || index > count_) return jsonNull();
    const json& e = hr::entry(jsonGet(*data_, "list"), index);
    return e.is_object() ? e : jsonNull();
}

BagItem* qianghua::cell(size_t index) const { return cells_.cell(index); }

// Both tests are needed: with 5 items the page still has a cell 6, but no record stands behind it.
bool qianghua::pickable(size_t index) const { return cell(index) && item(index).is_object(); }

// Collects only from the page shown, for page 2 the indexes 17 to 32. The pointers don't own the
// cells, so they must not be kept beyond the cells' life.
std::vector<const engine::Node*> qianghua::pickCells() const {
    std::vector<const engine::Node*> out;
    const size_t first = static_cast<size_t>(page_ - 1) * kPerPage + 1;
    for (size_t i = first; i < first + kPerPage; ++i)
        if (pickable(i)) out.push_back(cell(i));
    return out;
}

void qianghua::init() {
    kit::openWithSheet(*this, kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    // Without a layout neither data_ nor the grid is set up.
    if (!root) return;

    data_ = kit::cachedRecord(kFiles.cacheKey);
    // Taken before buildGrid, which derives the pages from it, and before item(), which uses it as
    // its upper bound.
    count_ = hr::count(jsonGet(*data_, "list"));

    buildGrid();
    if (BagItem* first = cell(1); first && item(1).is_object()) first->setSelected(true);
    // The cached record carries info and rule beside the list, so the opening details need no
    // request.
    update_right(*data_);
    ratetype_ = 0;
    if (engine::Node* tick = widget("tick")) {
        // Hidden to match ratetype_ 0; touchEnded changes the two together.
        tick->setVisible(false);
        // One step higher, so the tick draws over siblings that shared its order.
        tick->setLocalZOrder(tick->getLocalZOrder() + 1);
    }
    setIdle();

    onClick("close", [](qianghua& me) { me.close(true); });
    onClick("strength_btn", [](qianghua& me) { me.start(0); });
    // The argument counts the tries after the first, so kRunLength - 1 makes kRunLength in all,
    // while 0 above makes a single one.
    onClick("more_btn", [](qianghua& me) { me.start(kRunLength - 1); });
    // Leaving through a tab passes false, so close doesn't tell the guide as the close button
    // does.
    heroTab::bind(*root, heroTab::Strengthen, weak(), [](engine::Node& me) { static_cast<qianghua&>(me).close(false); });
    CommonTool::FadeIn(root);
}

void qianghua::buildGrid() {
    auto* view = widget<engine::ui::PageView>("page_view");
    engine::Node* root = this->root();
    // An empty list still shows one page of empty cells.
    pages_ = std::max<size_t>(1, (count_ + kPerPage - 1) / kPerPage);
    if (view && root) {
        cells_.build(*view, typeName(), kPage, pages_, [this](size_t i) -> const json& { return item(i); });
        itemGrid::followPages(*view, [w = weak()](int page) {
            if (auto me = w.lock()) {
                me->page_ = page;
                me->showDots();
            }
        });
        const float y = APP_DATA.APP_HEIGHT / 4 - 50;
        const float pages = static_cast<float>(pages_);
        itemGrid::addDots(*root, pages_, [&](size_t i) {
            const float fi = static_cast<float>(i);
            // Three pages put the dots at 795, 825 and 855. Past kMaxDots the row starts at 630
            // and the twelfth dot stands at 960, however many pages follow.
            return engine::Vec2{pages_ > kMaxDots ? 600 + 30 * fi : 810 - 15 * pages + 30 * fi, y};
        });
    }
    page_ = 1;
    showDots();
}

void qianghua::showDots() {
    if (engine::Node* root = this->root()) itemGrid::showDots(*root, pages_, page_);
}

void qianghua::update_right(const json& record) {
    // Only these two parts are copied, so what succeeded later writes to record_ doesn't reach the
    // record passed in. The references below point into this copy and last until record_ is next
    // replaced.
    record_ = json{{"info", jsonGet(record, "info")}, {"rule", jsonGet(record, "rule")}};
    const json& info = record_["info"];
    const json& rule = record_["rule"];
    const json& quality = jsonGet(info, "quality");
    setText(widget("name_lbl"), jsonStr(info, "name"));
    auto* frame = itemGrid::showQuality(widget("name_lbl"), widget("big_frame"), quality);
    // A record without info still fills the labels but adds no picture.
    if (frame && info.is_object()) {
        auto pic = engine::Sprite::createWithSpriteFrameName(jsonStr(info, "equipid") + ".png");
        pic->setName("big_icon");
        const engine::Size s = frame->getContentSize();
        pic->setPosition(s.width / 2, s.height / 2);
        frame->addChild(pic, 2);
    }
    const bool worn = jsonHas(info, "gidname");
    if (engine::Node* badge = widget("wearer_badge")) badge->setVisible(worn);
    setText(widget("wearer_lbl"), jsonStr(info, "gidname") + STRING.text("hero_equip"));
    setText(widget("needlevel_lbl"), jsonStr(info, "needlevel"));
    setText(widget("level_lbl"), jsonStr(info, "level"));
    setText(widget("power_lbl"), jsonStr(info, "powerup"));
    const long long type = jsonInt(info, "type");
    // Types 1 and 2 have captions of their own; every other type reads profession 3.
    setText(widget("profession_lbl"), STRING.text("profession", type == 1 ? 1 : type == 2 ? 2 : 3));
    setText(widget("attri_caption"), STRING.text("item_attribute", static_cast<int>(type)) + "：");
    setText(widget("silver_lbl"), jsonStr(rule, "silver"));
    setText(widget("gold_lbl"), jsonStr(rule, "gold"));
    setText(widget("rate_lbl"), jsonStr(rule, "rate"));
}

void qianghua::setButtons(bool enabled) {
    for (const char* name : {"strength_btn", "more_btn"})
        if (auto* b = widget<engine::ui::Button>(name)) {
            b->setEnabled(enabled);
            b->setBright(enabled);
        }
}

// Also puts back the title of more_btn, which a run replaces with the number of tries left.
void qianghua::setIdle() {
    setButtons(true);
    if (auto* b = widget<engine::ui::Button>("more_btn"))
        b->setTitleText(StringTable::fill(STRING.text("strength_times"), {std::to_string(kRunLength)}));
}

void qianghua::start(int further) {
    const json& it = item(select_);
    if (!it.is_object()) return;  // nothing to strengthen
    // Remembered so that each later try of the run can check that it still concerns the same item.
    begin_id_ = jsonGet(it, "id");
    strength(further);
}

void qianghua::strength(int further) {
    const json& it = item(select_);
    // Compared as text, so an id held as a number and the same id held as a string count as equal.
    // A mismatch ends the run before anything is sent.
    if (!it.is_object() || jsonToStr(jsonGet(it, "id")) != jsonToStr(begin_id_)) {
        setIdle();
        return;
    }
    // The wait layer guards the buttons while the request is out; an unreadable reply then
    // leaves them usable instead of dimmed for good.
    setButtons(true);
    std::weak_ptr<qianghua> w = weak();
    // Status -6, a strengthening that failed, counts as a try and goes on with the run.
    kit::post({.key = "strengthen_item", .fields = {{"ratetype", ratetype_}, {"id", jsonGet(it, "id")}}},
        [w, further](const json& reply) {
            auto me = w.lock();
            if (!me) return;
            // A reply that isn't an object counts as status 0, which is neither success nor
            // failure and so ends the run through more().
            const long long status = reply.is_object() ? jsonInt(reply, "status", 0) : 0;
            if (status == 1) return me->succeeded(further, reply);
            if (status == -6) return me->failed(further, reply);
            kit::showHint(kit::refusalText(reply, {{-2, "equip_not_exist"},
                                                           {-3, "strength_level"},
                                                           {-4, "no_silver_tostrength"},
                                                           {-5, "no_gold_strength"}}),
                          kHintZ);
            // Reached only with a status other than 1 and -6, for which more() goes idle whatever
            // further says.
            me->more(further, reply);
        },
        [w] {
            if (auto me = w.lock()) me->setIdle();
        });
}

void qianghua::playBurst() {
    auto* frame = widget("big_frame");
    if (!frame) return;
    auto burst = engine::Sprite::create();
    burst->setName("burst");
    const engine::Size s = frame->getContentSize();
    burst->setPosition(s.width / 2, s.height / 2);
    frame->addChild(burst, 5);
    // A plain pointer, because the sprite holds the action and an owning capture would make the
    // sprite keep itself alive.
    engine::Sprite* raw = burst.get();
    burst->runAction(CommonTool::PlayFrameAction(kBurst, 4, 12, 0.05f, [raw] { raw->removeFromParent(); }));
}

void qianghua::succeeded(int further, const json& reply) {
    kit::fireCombat(reply);
    // Counted here and in failed, so each completed try counts once, won or lost.
    dailyTask::count(8);
    playBurst();
    if (events()) {
        events()->applyFn("updataSilver", jsonGet(reply, "all_silver"));
        events()->applyFn("updataGold", jsonGet(reply, "all_gold"));
    }
    const std::string level = jsonStr(reply, "newlevel");
    if (BagItem* c = cell(select_)) c->update_lv(level);
    json& info = record_["info"];
    json& rule = record_["rule"];
    // The details may have come without info; the new level and power are stored only where there
    // is an object to take them.
    if (info.is_object()) {
        info["level"] = jsonGet(reply, "newlevel");
        info["powerup"] = jsonGet(reply, "newpower");
    }
    rule = json{{"gold", jsonGet(reply, "gold")}, {"silver", jsonGet(reply, "silver")}, {"rate", jsonGet(reply, "rate")}};
    // Only the five labels that a try changes are rewritten, so the name, frame and picture stay
    // as update_right left them.
    setText(widget("level_lbl"), level);
    setText(widget("power_lbl"), jsonStr(reply, "newpower"));
    setText(widget("gold_lbl"), jsonStr(reply, "gold"));
    setText(widget("silver_lbl"), jsonStr(reply, "silver"));
    setText(widget("rate_lbl"), jsonStr(reply, "rate"));
    resultBadge::show("strengthenpop_result_title_win.png", jsonInt(reply, "baoji"), kHintZ);
    tellGuide();
    // Comes last, so the new level and costs are in place before the run is ended or its next try
    // scheduled.
    more(further, reply);
}

// Level, power and rule stay as they were; only the balances are passed on, and grade 0 keeps the
// critical picture off the badge.
void qianghua::failed(int further, const json& reply) {
    dailyTask::count(8);
    playBurst();
    if (events()) {
        events()->applyFn("updataSilver", jsonGet(reply, "all_silver"));
        events()->applyFn("updataGold", jsonGet(reply, "all_gold"));
    }
    resultBadge::show("strengthenpop_result_title_lose.png", 0, kHintZ);
    more(further, reply);
}

void qianghua::more(int further, const json& reply) {
    const long long status = jsonInt(reply, "status", 0);
    // With further at 2, the button shows 2 and strength(1) is sent, then it shows 1 and
    // strength(0) is sent; after that further is 0 and the run goes idle.
    if (further <= 0 || (status != 1 && status != -6)) {
        setIdle();
        return;
    }
    // Dimmed for the pause, so no second run can be started from the buttons; strength lights them
    // again as it sends.
    setButtons(false);
    std::weak_ptr<qianghua> w = weak();
    runAction(engine::Sequence::create({engine::DelayTime::create(kPause), engine::CallFunc::create([w, further] {
                                            auto me = w.lock();
                                            if (!me) return;
                                            if (auto* b = me->widget<engine::ui::Button>("more_btn"))
                                                b->setTitleText(StringTable::fill(STRING.text("strength_times"),
                                                                                  {std::to_string(further)}));
                                            // The try about to be sent is taken off the count
                                            // here, after the title has shown it as still to come.
                                            me->strength(further - 1);
                                        })}));
}

void qianghua::pick(size_t index) {
    kit::playClick();
    // Tapping the selected item again asks for nothing.
    if (index == select_) return;
    if (BagItem* old = cell(select_)) old->setSelected(false);
    select_ = index;
    if (BagItem* c = cell(index)) c->setSelected(true);
    static constexpr kit::Refusal kInfoRefusals[] = {{-1, {"equip_not_exist"}}};
    request({.key = "strengthen_info", .fields = {{"id", jsonGet(item(index), "id")}}, .refusals = kInfoRefusals},
            [index](qianghua& me, const json& reply) {
                me.update_right(reply);
                const json& info = jsonGet(reply, "info");
                // A level of 0 leaves the cell's level text as it is.
                if (jsonInt(info, "level") != 0)
                    if (BagItem* c = me.cell(index)) c->update_lv(jsonStr(info, "level"));
                tellGuide();
            });
}

bool qianghua::touchBegan(engine::Touch& touch) {
    start_ = touch.getLocation();
    return true;
}

void qianghua::touchEnded(engine::Touch& touch) {
    if (closing()) return;
    const engine::Vec2 end = touch.getLocation();
    if (auto* view = widget<engine::ui::PageView>("page_view")) {
        const engine::Vec2 local = view->convertToNodeSpace(end);
        const size_t first = static_cast<size_t>(page_ - 1) * kPerPage + 1;
        for (size_t i = first; i < first + kPerPage; ++i) {
            BagItem* c = cell(i);
            // pickable comes first because it also proves the cell is not null, which the
            // dereference after it relies on.
            if (!pickable(i) || !CommonTool::containPointBuyNode(local.x, local.y, *c) ||
                CommonTool::distance(end, start_) >= kTapSlack)
                continue;
            pick(i);
            return;
        }
    }
    // Reached only when no cell took the touch, so one touch can't both pick an item and switch
    // the tick.
    engine::Node* tick = widget("tick");
    engine::Node* root = this->root();
    if (!tick || !root) return;
    const engine::Vec2 p = root->convertToNodeSpace(end);
    const engine::Size s = tick->getContentSize();
    const engine::Vec2 c = tick->getPosition();
    // Half the slack is added on each side, so the area that answers is larger than the picture.
    const float hw = (s.width + kTickSlack) / 2, hh = (s.height + kTickSlack) / 2;
    if (p.x > c.x - hw && p.x < c.x + hw && p.y > c.y - hh && p.y < c.y + hh) {
        // strength reads this value for each request, so a switch during a run applies from the
        // next try. The test above doesn't look at visibility, which lets a hidden tick be
        // switched back on.
        ratetype_ = ratetype_ == 1 ? 0 : 1;
        tick->setVisible(ratetype_ == 1);
    }
}

void qianghua::close(bool report) {
    if (!beginClose()) return;
    if (report) tellGuide();
    CommonTool::FadeOutAndRemove(this);
}

void qianghua::onEnter() {
    kit::Screen<qianghua>::onEnter();
    listener_ = kit::enterStage(WinID::StrengThen, weak(), &qianghua::touchBegan, &qianghua::touchMoved,
                                        &qianghua::touchEnded);
}

void qianghua::onExit() {
    // Takes the same window id as enterStage and the same sheet that init opened, so both are
    // released together with the listener.
    kit::leaveStage(WinID::StrengThen, listener_, kFiles.sheet, kFiles.texture);
    kit::Screen<qianghua>::onExit();
}
