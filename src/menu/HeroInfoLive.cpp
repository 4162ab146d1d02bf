// The HUD's live elements: the update events' handlers, the trackers, the notice bubbles, the
// chat ticker, the world-boss prompt, the activity icons, the gift slots' dots and the stage
// gift button.
#include <chrono>
#include <cmath>
#include <limits>

#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/ConfirmDialog.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "manager/GKManager.h"
#include "manager/ScreenAdapterManager.h"
#include "manager/UIManager.h"
#include "menu/HeroInfoLayer.h"
#include "menu/HudTexts.h"
#include "tool/ChatLine.h"
#include "tool/CommonTool.h"
#include "tool/ExTool.h"

using engine::Vec2;
using menu::Corner;

namespace {

// The first four are draw orders: digits 10, bubbles 30 and the boss prompt 50 are children of the
// HUD, so the prompt covers the bubbles, while kDialogZ orders screens among the children of the
// scene.
constexpr int kBubbleZ = 30, kBossZ = 50, kDialogZ = 10, kDigitsZ = 10, kRedPacketTag = 333;
// The quest window is exactly this tall, and scrollMainTask's even percent steps land on whole
// rows only while a quest row has this height too.
constexpr float kTaskRowH = 30;
// A self-opening screen tries again only after a poll period (52 s of clock time).
constexpr double kSelfOpenGap = 52;

// A number, or a text that reads as one; anything else is not stored.
bool numberLike(const json* v) {
    // A null pointer means the event came without a value. The NaN default separates a text that
    // does not parse from one that really reads as 0.
    if (!v) return false;
    if (v->is_number()) return true;
    return v->is_string() && !std::isnan(jsonToNum(*v, std::numeric_limits<double>::quiet_NaN()));
}

void paint(engine::ui::Text* t, const hud::Line& line) {
    if (!t) return;
    t->setString(line.text);
    t->setTextColor(line.color);
    t->setVisible(line.shown);
}

}  // namespace

// --- storing ---

bool HeroInfoLayer::storeNumber(const char* field, const json* arg) {
    // The value is stored as it came, so a numeric text stays a text and readers convert it. A
    // refused value leaves the old one in place, which lets the update handlers be called with
    // null just to redraw.
    if (!numberLike(arg)) return false;
    record()[field] = *arg;
    return true;
}

void HeroInfoLayer::currencyChange(const char* currency, const char* field, const json* arg) {
    // Must run before storeNumber, because the change is measured against the value still in the
    // record. With 100 stored, an incoming 130 reports a gain of 30 and a total of 130, and an
    // incoming 80 reports a loss of 20. An equal value reports nothing.
    if (!numberLike(arg) || !APP_DATA.IS_OPEN_DATAEYE || !Global::exTool) return;
    const double now = jsonToNum(*arg), change = now - jsonNum(record(), field);
    if (change > 0) Global::exTool->dataEyeGain(gameData.UP_REQUEST, currency, change, now);
    if (change < 0) Global::exTool->dataEyeLost(gameData.UP_REQUEST, currency, -change, now);
}

void HeroInfoLayer::updataCombatNumber(const json* combat) {
    storeNumber("combat", combat);
    drawDigits();
}

void HeroInfoLayer::updataVip(const json* vip) {
    storeNumber("vip", vip);
    drawDigits();
}

void HeroInfoLayer::updataPower(const json* act) {
    currencyChange("体力", "act", act);
    storeNumber("act", act);
    const json& hero = record();
    // Drawn from the record rather than from the argument, so a refused value still shows the last
    // good one, as in "35/100".
    kit::setText(widget("power_lbl"), jsonStr(hero, "act", "0") + "/" + jsonStr(hero, "act_limit", "0"));
    // A power update reports all four balances, not only the one that changed.
    if (APP_DATA.IS_OPEN_DATAEYE && Global::exTool)
        for (const char* name : {"act", "silver", "vip", "gold"}) Global::exTool->dataEyeSetCoinNum(name, jsonNum(hero, name));
}

void HeroInfoLayer::updataSilver(const json* silver) {
    currencyChange("金币", "silver", silver);
    storeNumber("silver", silver);
    kit::setText(widget("silver_lbl"), hud::currencyText(jsonNum(record(), "silver")));
}

void HeroInfoLayer::updataGold(const json* gold) {
    // A daily task with status 2 and type 5 advances by one step whenever the gold amount differs
    // from the stored one, up or down. The comparison therefore has to come before storeNumber
    // below, or old and new would always match. With plan at 2, the step sent carries plan 3.
    const json& task = jsonGet(record(), "daily_task");
    if (numberLike(gold) && jsonInt(task, "status") == 2 && jsonInt(task, "type") == 5 &&
        jsonToNum(*gold) != jsonNum(record(), "gold")) {
        const json step{{"status", 2}, {"plan", jsonNum(task, "plan") + 1}, {"value", jsonGet(task, "value")},
                        {"name", jsonGet(task, "name")}};
        // Sent as an event rather than a direct call, so without a manager the step is not
        // counted.
        if (Global::baseMgr) Global::baseMgr->applyFn("updataDailyTask", step);
    }
    currencyChange("钻石", "gold", gold);
    storeNumber("gold", gold);
    kit::setText(widget("gold_lbl"), hud::currencyText(jsonNum(record(), "gold")));
}

void HeroInfoLayer::updataGrade(const json* level) {
    storeNumber("level", level);
    kit::setText(widget("level_lbl"), jsonStr(record(), "level", "0"));
}

void HeroInfoLayer::updataExp(const json* exp) {
    // Two forms arrive: a pair such as [40, 200] sets both the experience and the amount needed
    // for the next level, and a single number sets the experience alone. Each half of a pair is
    // checked separately, so a bad one leaves its stored value.
    if (exp && exp->is_array()) {
        storeNumber("exp", &jsonGet(*exp, size_t(0)));
        storeNumber("levelupexp", &jsonGet(*exp, size_t(1)));
    } else {
        storeNumber("exp", exp);
    }
    drawExp(125);
}

void HeroInfoLayer::drawExp(float full) {
    const double exp = jsonNum(record(), "exp"), need = jsonNum(record(), "levelupexp");
    kit::setText(widget("exp_lbl"), hud::expText(exp, need));
    if (auto* bar = widget("exp_bar")) {
        // The bar picture is one unit wide at scale 1: the stretch is its width in points.
        const float unit = std::max(1.f, bar->getContentSize().width);
        // The floor of 1 on unit keeps a picture of zero width from dividing by zero. A wanted
        // width of 50 gives scale 50 on a one-point picture and 25 on a two-point one.
        bar->setScaleX(hud::expBarWidth(exp, need, full) / unit);
        bar->setScaleY(0.92f);
    }
}

void HeroInfoLayer::drawDigits() {
    const json& hero = record();
    // The layout's text is only hidden. The digits are a separate atlas label, found by name and
    // removed before each redraw so that labels do not pile up.
    if (auto* text = widget("Combat_Number")) text->setVisible(false);
    if (auto old = getChildByName("combat_digits")) old->removeFromParent();
    // The atlas starts at '0', so it has no cell for a decimal point. Rounding down keeps one out:
    // 1234.7 is drawn as 1234.
    auto combat = engine::LabelAtlas::create(numText(std::floor(jsonNum(hero, "combat"))),
                                             "res/image/pop/combat_number_plan.png", 38, 42, '0');
    combat->setName("combat_digits");
    combat->setScale(0.5f);
    combat->setAnchorPoint({0, 0.5f});
    // This label is a child of the HUD and needs fitting to the screen corner. The VIP digits
    // below are a child of their button, so their position is in the button's own coordinates.
    combat->setPosition(fit({160, 743}, Corner::TopLeft));
    addChild(combat, kDigitsZ);
    if (auto* vipBut = widget("vip_but")) {
        if (auto* text = widget("vip_num")) text->setVisible(false);
        if (auto old = vipBut->getChildByName("vip_digits")) old->removeFromParent();
        auto vip = engine::LabelAtlas::create(numText(std::floor(jsonNum(hero, "vip"))),
                                              "res/image/pop/viprewardpop_vip_num.png", 26, 33, '0');
        vip->setName("vip_digits");
        vip->setScale(0.8f);
        vip->setPosition({32, -2});
        vipBut->addChild(vip);
    }
}

// --- trackers ---

void HeroInfoLayer::updataDailyTask(const json* task) {
    // Indexing creates the entry when the record has none, and the reference lets the merge write
    // straight into the record. A null task skips the merge and only redraws.
    json& stored = record()["daily_task"];
    if (task) hud::mergeDailyTask(stored, *task);
    drawDailyTask();
}

void HeroInfoLayer::drawDailyTask() {
    const hud::Line line = hud::dailyTaskLine(jsonGet(record(), "daily_task"));
    paint(widget<engine::ui::Text>("RC_text"), {line.text, line.color});
    // When the task is not to be shown, the whole box is hidden, not just its text.
    if (!line.shown)
        if (auto* box = widget("RC")) box->setVisible(false);
}

void HeroInfoLayer::updataLevy(const json* times) {
    if (numberLike(times)) {
        json& levy = record()["levy"];
        // A key can only be written into an object, so anything else is replaced by an empty one
        // first. An existing object keeps its other fields.
        if (!levy.is_object()) levy = json::object();
        levy["times"] = *times;
    }
    drawLevy();
}

void HeroInfoLayer::drawLevy() { paint(widget<engine::ui::Text>("ZS_text"), hud::levyLine(jsonGet(record(), "levy"))); }

void HeroInfoLayer::updataRank(const json* rank) {
    storeNumber("rank", rank);
    drawRank();
}

void HeroInfoLayer::drawRank() { paint(widget<engine::ui::Text>("YXB_text"), hud::rankLine(jsonInt(record(), "rank"))); }

void HeroInfoLayer::updataTrainHero(const json* seconds) {
    // Only the stored number is guarded by this check: drawTrain runs in either case and restarts
    // the countdown from what the record holds.
    if (numberLike(seconds)) {
        json& practice = record()["practice"];
        if (!practice.is_object()) practice = json::object();
        practice["timers"] = *seconds;
    }
    drawTrain();
}

void HeroInfoLayer::drawTrain() {
    // Dropping the running tick first keeps a second redraw from counting down twice a second. The
    // countdown lives in trainLeft_ and is not written back, so every redraw starts again from the
    // stored timers.
    unschedule("train_tick");
    trainLeft_ = jsonInt(jsonGet(record(), "practice"), "timers");
    paint(widget<engine::ui::Text>("XL_text"), hud::trainLine(trainLeft_));
    if (trainLeft_ <= 0) return;
    // Owner-bound: the countdown dies with this HUD.
    schedule([w = weak()](float) {
        if (auto me = w.lock()) me->trainTick();
    }, 1.0f, "train_tick");
}

void HeroInfoLayer::trainTick() {
    // Counts before it draws: starting from 3, the ticks show 2, then 1, and the third one stops
    // the timer and paints the finished line.
    --trainLeft_;
    auto* text = widget<engine::ui::Text>("XL_text");
    if (trainLeft_ <= 0) {
        unschedule("train_tick");
        paint(text, hud::trainLine(0));
        // Earlier ticks may have left the text at opacity 0 while the items were hidden, so the
        // final line is made opaque again.
        if (text) text->setOpacity(255);
        return;
    }
    if (!text) return;
    const hud::Line line = hud::trainLine(trainLeft_);
    text->setString(line.text);
    text->setTextColor(line.color);
    // Rewritten each second, so the text follows the items' hidden state through its opacity and
    // the XL box through its visibility.
    text->setOpacity(gameData.IS_XBUT ? 255 : 0);
    engine::Node* box = widget("XL");
    text->setVisible(box && box->isVisible());
}

void HeroInfoLayer::updataMainTask() {
    engine::Node* holder = widget("ZX_list");
    engine::Node* box = widget("ZX");
    // The timer and the old list go before the early return below, so no scroll is left running
    // when a widget is missing. taskList_ is a raw pointer and has to be cleared together with the
    // removal.
    unschedule("task_scroll");
    if (taskList_) taskList_->removeFromParent();
    taskList_ = nullptr;
    if (!holder || !box) return;
    const std::vector<kit::ListEntry> quests = kit::listRows(jsonGet(record(), "mainquest"));
    auto list = engine::ui::ListView::create();
    list->setName("ZX_window");
    list->setDirection(engine::ui::ScrollView::Direction::Vertical);
    list->setContentSize({300, kTaskRowH});
    // Touch and bounce are off because only the timer moves this list.
    list->setTouchEnabled(false);
    list->setBounceEnabled(false);
    bool ready = false;
    // The fill has to finish inside this call: ready is captured by reference and read further
    // down to decide on the dot.
    const size_t count = kit::fillListNow<kit::ListEntry>(
        *list, typeName(), kQuestRow, quests, [&ready](engine::ui::Widget& row, const kit::ListEntry& e, size_t) {
            auto* name = engine::ui::findWidgetAs<engine::ui::Text>(&row, "name");
            if (!name) return;
            name->setString(jsonStr(*e.record, "name"));
            // Status 1 turns the quest's name green, and a single such quest is enough to light
            // the dot.
            if (jsonInt(*e.record, "status") == 1) {
                name->setTextColor(engine::Color3B{0, 255, 0});
                ready = true;
            }
        });
    list->jumpToTop();
    taskList_ = list.get();
    holder->addChild(list);
    taskRow_ = 0;
    taskStep_ = 1;
    // With fewer than two rows there is nothing to scroll to. Otherwise the window moves one row
    // every 3 seconds.
    if (count >= 2)
        schedule([w = weak()](float) {
            if (auto me = w.lock()) me->scrollMainTask();
        }, 3.0f, "task_scroll");

    // The old dot is removed even if no quest is ready now, so it cannot outlive the state it
    // stood for.
    if (taskDot_) taskDot_->removeFromParent();
    taskDot_ = nullptr;
    if (ready) {
        auto dot = redDot({180, box->getContentSize().height / 2}, 5);
        dot->setName("task_dot");
        dot->setVisible(bShow_);
        taskDot_ = dot.get();
        box->addChild(dot, 5);
        // The handler clears the pointer along with the node, otherwise the next redraw would
        // remove a dot that is already gone.
        if (Global::baseMgr)
            Global::baseMgr->registerFn("remove_maintask_pop", shared(), [](HeroInfoLayer& me) {
                if (me.taskDot_) me.taskDot_->removeFromParent();
                me.taskDot_ = nullptr;
            });
    }
}

void HeroInfoLayer::scrollMainTask() {
    auto* list = dynamic_cast<engine::ui::ListView*>(taskList_);
    if (!list) return;
    const int count = static_cast<int>(list->itemCount());
    if (count < 2) return;
    // The direction flips at either end, so three rows are visited as 0, 1, 2, 1, 0, 1.
    if (taskRow_ + taskStep_ < 0 || taskRow_ + taskStep_ >= count) taskStep_ = -taskStep_;
    taskRow_ += taskStep_;
    // The window shows one row, so the scroll range is count - 1 rows: row 1 of 3 is at 50
    // percent. The check above keeps the divisor from being 0.
    list->scrollToPercentVertical(100.f * taskRow_ / (count - 1), 0.5f, false);
}

void HeroInfoLayer::mailDot() {
    engine::Node* dot = widget("email_dot");
    if (!dot) return;
    // Stopping the old movement and resetting the position makes each call start from the same
    // point, rather than adding a second movement to a dot caught halfway.
    dot->stopAllActions();
    dot->setPosition({52, 46});
    bob(*dot, 10);
    dot->setVisible(jsonInt(record(), "newmail") == 1);
}

// --- notice bubbles ---

void HeroInfoLayer::updataHitCircle(bool reload) {
    // Without reload this takes out the first bubble marked used and closes the gap, with no
    // request. With reload the whole row is rebuilt from the server's reply, and the old bubbles
    // stay up until it arrives.
    if (!reload) {
        for (auto it = bubbles_.begin(); it != bubbles_.end(); ++it)
            if (it->used) {
                if (it->node) it->node->removeFromParent();
                bubbles_.erase(it);
                // The erase invalidates the iterator, so the loop must end here. One call removes
                // one bubble at most.
                break;
            }
        placeBubbles();
        return;
    }
    kit::send(weak(), {.base = APP_DATA.T2_URL, .c = "message", .m = "index"}, [w = weak()](const json& reply) {
        auto me = w.lock();
        if (!me) return;
        for (Bubble& b : me->bubbles_)
            if (b.node) b.node->removeFromParent();
        me->bubbles_.clear();
        if (!me->bubbleLayer_) {
            // The layer is made once, on the first reply, and later reloads refill it.
            me->bubbleLayer_ = engine::Layer::create();
            me->bubbleLayer_->setName("bubbleLayer");
            me->addChild(me->bubbleLayer_, kBubbleZ);
        }
        const json& list = jsonGet(reply, "list");
        // A reply without an object under "list" leaves the row empty, since the old bubbles are
        // already gone by now.
        if (!list.is_object()) return me->placeBubbles();
        for (auto it = list.begin(); it != list.end(); ++it) {
            // The kind is the entry's key, which is text and has to be converted, and the value
            // holds the message ids. Kinds without a picture get no bubble.
            const int kind = static_cast<int>(jsonToInt(json(it.key())));
            const std::string picture = hud::bubblePicture(kind);
            if (picture.empty()) continue;
            auto node = engine::Node::create();
            node->setName("bubble_" + std::to_string(kind));
            auto ring = engine::Sprite::createWithSpriteFrameName("mail_btn_bg.png");
            ring->setName("ring");
            // Half a turn in 1.5 seconds, repeated, makes a full turn every 3 seconds.
            ring->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.5f, 180)));
            node->addChild(ring);
            auto face = engine::Sprite::createWithSpriteFrameName(picture);
            face->setName("picture");
            node->addChild(face);
            me->bubbleLayer_->addChild(node);
            me->bubbles_.push_back({kind, it.value(), false, node});
        }
        me->placeBubbles();
    });
}

void HeroInfoLayer::placeBubbles() {
    // Positions depend on the total as well as on the place, which counts from 1, so the whole row
    // has to be placed again after any change.
    const int n = static_cast<int>(bubbles_.size());
    for (int i = 0; i < n; ++i)
        if (bubbles_[i].node) bubbles_[i].node->setPosition(fit({hud::bubbleX(i + 1, n), 170}, Corner::BottomLeft));
}

void HeroInfoLayer::tapBubble(size_t index) {
    kit::playClick();
    // The ids are copied because the reply may come after bubbles_ was rebuilt. The index is not
    // checked here, so the caller must pass one that exists.
    const json ids = bubbles_[index].ids;
    const json first = ids.is_array() ? jsonGet(ids, size_t(0)) : jsonGet(ids, "1");
    // The bubble is found again by its node when the reply comes: a reload may have rebuilt the row.
    std::weak_ptr<engine::Node> tapped = bubbles_[index].node;
    kit::send(weak(), {.base = APP_DATA.T2_URL, .c = "message", .m = "index", .fields = {{"id", first}}},
              [w = weak(), tapped, ids](const json& reply) {
                  auto me = w.lock();
                  if (!me) return;
                  // If the tapped node is gone, nothing is marked and the call below has no bubble
                  // of this tap to remove. The viewer still opens with the reply.
                  auto node = tapped.lock();
                  for (Bubble& b : me->bubbles_)
                      if (node && b.node == node) b.used = true;
                  me->updataHitCircle(false);
                  engine::Scene* scene = engine::Director::instance().getRunningScene();
                  if (!scene || !Global::uiMgr) return;
                  if (auto viewer = Global::uiMgr->buildScreen("", "CircleDialog", json{{"reply", reply}, {"ids", ids}}))
                      scene->addChild(viewer, kDialogZ);
              });
}

// --- chat ticker ---

void HeroInfoLayer::updataMegBox() {
    engine::Node* box = widget("megbox_but");
    if (!box) return;
    // Only the ticker's own lines go: the box's picture stays.
    for (const char* old : {"megbox_list", "megbox_line_1", "megbox_line_2", "megbox_line_3"})
        if (auto n = box->getChildByName(old)) n->removeFromParent();
    // A single list is built, and it is given a fixed name so that the clean-up above finds it at
    // the next redraw.
    const auto lists = kit::buildRows<int>(typeName(), kMegBoxList, {1}, [](engine::ui::Widget& list, const int&, size_t) {
        list.setName("megbox_list");
    });
    if (lists.empty()) return;
    const engine::ui::WidgetPtr& rows = lists.front();
    // Lines go from the top down with place counted from 1: at a line height of 20, they would sit
    // at 63, 43 and 23.
    const std::vector<json> records = hud::tickerRecords(gameData.ALL_CHAT_MEG);
    const chat::ChatTexts texts = chat::chatTexts();
    kit::buildRows<json>(typeName(), kMegBoxLine, records, [&rows, &texts](engine::ui::Widget& line, const json& record, size_t place) {
        // The row's parts follow one another by their measured widths, so the fill places them.
        line.setPosition({0, kMegBoxTop - line.getContentSize().height * static_cast<float>(place - 1)});
        const float mid = line.getContentSize().height / 2;
        float x = 0;
        int i = 0;
        for (const chat::ChatRun& piece : chat::tickerLine(chat::storedChatRecord(record), texts)) {
            auto text = engine::ui::Text::create(piece.text, STRING.TYPE(), kMegBoxFont);
            text->setName("piece_" + std::to_string(++i));
            text->setAnchorPoint({0, 0.5f});
            text->setPosition({x, mid});
            text->setTextColor(piece.color);
            // The next piece starts where this one ends: widths of 40 and 25 put the pieces at 0
            // and 40, and a third at 65.
            x += text->getContentSize().width;
            line.addChild(text);
        }
        // The rows this build returns are not kept, so adding each line to the list is what holds
        // on to it.
        rows->addChild(line.shared_from_this());
    });
    rows->setVisible(bShow_);
    box->addChild(rows);
}

// --- world-boss prompt ---

void HeroInfoLayer::bossPrompt() {
    const long long now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string hour = hud::hourKey(now);
    auto& store = engine::KeyValueStore::shared();
    // The key of the last prompted hour is kept in the device's store, so the prompt appears once
    // per hour key, even across restarts.
    if (hour == store.getString("openboss_time")) return;
    if (Global::guide && Global::guide->isNoviceGuide()) return;
    if (jsonInt(record(), "openboss") != 1) return;
    auto confirm = ConfirmDialog::create(STRING.text("boss_battle_ask"));
    confirm->setName("boss_prompt");
    // The confirm button is tied to the event name "openboss", which the handler registered below
    // answers by opening the screen.
    confirm->setFunc(STRING.text("confirm"), "openboss");
    addChild(confirm, kBossZ);
    if (Global::baseMgr)
        Global::baseMgr->registerFn("openboss", shared(), [](HeroInfoLayer&) {
            if (Global::uiMgr) Global::uiMgr->openui("fu_40");
        });
    // Written only after the prompt is up: leaving early because of the guide or the flag does not
    // use up the hour.
    store.setString("openboss_time", hour);
    store.flush();
}

// --- activity icons, gift slots, gift button ---

void HeroInfoLayer::arrangeActivityItem() {
    if (!activityLayer_) return;
    // The icons are rebuilt from the record on every call. Cascading opacity lets a fade of the
    // layer take its icons along.
    activityLayer_->removeAllChildren();
    activityLayer_->setCascadeOpacityEnabled(true);
    const auto icons = hud::activityIcons(record(), Global::gkManager ? Global::gkManager->MAX_GK : 0);
    bool redPacket = false;
    for (const hud::Icon& icon : icons) {
        auto button = engine::ui::Button::create(icon.picture, icon.picture, "", engine::ui::TextureResType::Plist);
        button->setName("activity_" + icon.flag);
        button->setPosition(fit(icon.at, Corner::TopRight));
        // Copied for the listener, because the icon list ends with this method while the button
        // lives on.
        const std::string key = icon.key;
        button->addClickEventListener([w = weak(), key](engine::ui::Widget*) {
            auto me = w.lock();
            // Checked at the tap, so an icon still in place while the HUD is not showing does
            // nothing.
            if (!me || !me->bShow_) return;
            kit::playClick();
            if (Global::uiMgr) Global::uiMgr->openui(key);
        });
        if (icon.dot) {
            auto dot = redDot({88, 87}, 5);
            button->addChild(dot, 5);
        }
        activityLayer_->addChild(button);
        if (icon.order == 12) redPacket = true;
    }
    if (!redPacket) return;
    // The HUD's own scene: while the main scene is built, the running one is still sign-in's.
    engine::Scene* scene = getScene();
    if (scene && scene->getChildByTag(kRedPacketTag)) return;
    if (Global::guide && Global::guide->isNoviceGuide()) return;
    const double now = engine::Director::instance().clock();
    // The starting value of -1e9 lets the first attempt through. After an opening at 100, a redraw
    // at 130 is refused and one at 152 passes.
    if (now - redPacketOpenedAt_ < kSelfOpenGap) return;
    // Noted before the screen opens, so a redraw set off by the opening itself does not open a
    // second one.
    redPacketOpenedAt_ = now;
    if (Global::uiMgr) Global::uiMgr->openui("redpacket");
}

void HeroInfoLayer::updataGift() {
    // Each entry ties a menu slot to the record flag that lights its dot and to the event that
    // puts it out. giftDots_ uses the same order.
    static const struct {
        int slot;
        const char* flag;
        const char* removal;
    } slots[] = {{21, "guest", "remove_reigstergift_pop"},
                 {22, "newgift_popo", "remove_newgift_pop"},
                 {23, "levelgift_popo", "remove_levelgift_pop"}};
    for (size_t i = 0; i < 3; ++i) {
        engine::Node* slot = menus_[slots[i].slot];
        if (!slot) continue;
        // The layout's placeholder dot gives way to the live one.
        if (auto placeholder = slot->getChildByName("dot")) placeholder->removeFromParent();
        if (giftDots_[i]) giftDots_[i]->removeFromParent();
        giftDots_[i] = nullptr;
        if (jsonInt(record(), slots[i].flag) == 1) {
            auto dot = redDot({74, 60}, 5);
            dot->setName("gift_dot");
            dot->setVisible(bShow_);
            giftDots_[i] = dot.get();
            slot->addChild(dot, 5);
        }
        // Registered whether or not a dot is lit. The handler looks at giftDots_ when the event
        // fires, so it acts on the current dot, and the index is captured by value because the
        // loop moves on.
        if (Global::baseMgr)
            Global::baseMgr->registerFn(slots[i].removal, shared(), [i](HeroInfoLayer& me) {
                if (me.giftDots_[i]) me.giftDots_[i]->removeFromParent();
                me.giftDots_[i] = nullptr;
            });
    }
}

void HeroInfoLayer::giftButton(const json& gift) {
    const json& star = jsonGet(gift, "star");
    // The copy belongs to the HUD alone, so a claim written into it does not reach the gift passed
    // in. Anything but an object passes no record and ends in the button's removal.
    giftButton(gift, gift.is_object() ? std::make_shared<json>(star) : nullptr);
}

void HeroInfoLayer::giftButton(const json& gift, SharedJson record) {
    json r = gift;
    // With a gift already held, a type 4 record replaces the data and leaves the button's picture
    // and place alone. With none held there is nothing to update, so it is turned into type 3 and
    // builds a star button below.
    if (r.is_object() && jsonInt(r, "type") == 4) {
        if (giftRecord_.is_object()) {
            giftRecord_ = r;
            giftStar_ = std::move(record);
            return;
        }
        r["type"] = 3;
    }
    auto* button = widget<engine::ui::ImageView>("cleanGk_Gift");
    // Cleared before the check for the widget, so that openGift cannot use an outdated record when
    // no new button is built.
    giftRecord_ = nullptr;
    giftStar_.reset();
    if (!button) return;
    button->stopAllActions();
    button->setVisible(false);
    if (!r.is_object()) return;
    const bool star = jsonInt(r, "type") == 3;
    button->loadTexture(star ? "stat_gift_btu.png" : "froce_gift_but.png", engine::ui::TextureResType::Plist);
    // The button comes from the layout and is reused by every later gift, so its listener is
    // attached only once and reads the current record through openGift.
    if (!giftWired_) {
        giftWired_ = true;
        button->setTouchEnabled(true);
        button->addClickEventListener([w = weak()](engine::ui::Widget*) {
            if (auto me = w.lock()) me->openGift();
        });
    }
    // Hidden items park it 10 points further right, faded out: showing them slides it in.
    const bool shown = gameData.IS_XBUT;
    button->setPosition(fit(shown ? Vec2{1083, 641} : Vec2{1093, 641}, Corner::TopRight));
    button->setCascadeOpacityEnabled(true);
    button->setOpacity(shown ? 255 : 0);
    button->setVisible(shown);
    button->setLocalZOrder(1);
    // Stored last, once the button is ready. This is also done while the items are hidden, so the
    // gift is there when they return.
    giftRecord_ = r;
    giftStar_ = std::move(record);
}

void HeroInfoLayer::openGift() {
    // The button may still receive a tap while the items are hidden or after the gift was cleared,
    // so both are checked again here.
    if (!gameData.IS_XBUT || !giftRecord_.is_object()) return;
    kit::playClick();
    if (Global::guide) Global::guide->stateMonitoring();
    // The record is read at the tap: a type 4 update since the build changes what opens.
    const std::string dialog = jsonInt(giftRecord_, "type") == 3 ? "GkStarGiftDialog" : "ForceGiftDialog";
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene || !Global::uiMgr) return;
    // The record itself, not a copy: a claim the dialog writes is seen when it is opened again.
    SharedJson star = giftStar_ ? giftStar_ : std::make_shared<json>(json::object());
    // When no star object is held, the dialog gets a fresh empty one. It is not stored in
    // giftStar_, so the next tap starts from another empty one.
    if (auto screen = Global::uiMgr->buildMapScreen("", dialog, star)) scene->addChild(screen, kDialogZ);
}
