/*
 * Runs the arena ladder screen: it draws the leaders, the rivals and the player's own standing
 * from one shared JSON record, and sends the requests for fights, rewards and extra attempts.
 * Replies are merged into that record field by field, then the affected parts are drawn again. The
 * player's own rank and attempts sit in its "log" object, and the rank there decides which rivals
 * can be attacked. A reward is either ready, with status 2, or counted down by a one-second timer
 * that a claim starts anew. Entering and leaving the stage must stay paired, since leaving ends
 * the timer, the touch listener and the purchase callback.
 */
#include "ui/arena/ArenaLayer.h"

#include <cmath>

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/DailyTask.h"
#include "commonData/GameData.h"
#include "commonData/HeroInfo.h"
#include "commonData/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "guide/GuideTables.h"
#include "manager/BaseManager.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"
#include "tool/Totals.h"
#include "dialog/BuyTimesConfirm.h"
#include "ui/arena/LadderWidgets.h"

using kit::setFrame;
using kit::setText;
using kit::show;
using kit::enable;
using ladderUi::inside;

namespace arenaRules {

namespace {
bool number(const json& v) { return totals::numeric(v); }
}  // namespace

// A smaller number is the better rank, and only better-placed rivals can be attacked: from rank
// 15, rank 12 is open while 15 and 20 are not. If either rank is not numeric the answer is no, and
// so it is for the player's own row.
bool canAttack(const json& row, const json& ownRank) {
    const json& rank = jsonGet(row, "rank");
    if (!number(rank) || !number(ownRank)) return false;
    return jsonToNum(rank) < jsonToNum(ownRank) && !heroInfo::isOwnUid(jsonGet(row, "uid"));
}

float starDelay(int place) {
    // The upper bound grows with the place: 0.75 s for place 1, 1.5 s for place 2. A place below 1
    // counts as 1, so the upper bound cannot fall below the lower one.
    return 0.05f * static_cast<float>(CommonTool::random(1, 15 * std::max(place, 1)));
}

std::string runePicture(const json& kind) { return "rune" + jsonToStr(kind) + ".png"; }

}  // namespace arenaRules

namespace ar = arenaRules;

namespace {

// The same status reads differently for each request, -1 being no_times_arena for a fight and
// no_reward for a claim, so each request has a table of its own.
constexpr kit::Refusal kAttackRefusals[] = {{-1, "no_times_arena"}, {-3, "hava_ont_rankings"}};
constexpr kit::Refusal kClaimRefusals[] = {{-1, "no_reward"}};
// The hint of no_gold offers the diamond purchase.
constexpr kit::Refusal kBuyRefusals[] = {{-1, "no_gold"}};

std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close_btn",   "cloud_layer", "own_rank",        "times_lbl",  "reward_rune",
                                  "reward_runes", "reward_silver", "reward_btn",    "reward_lbl", "buy_btn",
                                  "rank_reward_btn"};
    for (int i = 1; i <= ar::kRows; ++i) {
        const std::string n = std::to_string(i);
        for (const char* part : {"top_name_", "top_star_", "rival_", "rival_name_", "rival_level_", "rival_rank_", "attack_btn_"})
            w.push_back(part + n);
    }
    return w;
}

using kit::nth;

using kit::hint;

// The entry "1" to "5" of a list keyed so, or of an array; null when absent.
const json& entry(const json& list, int i) {
    // Rows count from 1 in both forms: row 1 is index 0 of an array but key "1" of an object.
    if (list.is_array()) return jsonGet(list, static_cast<size_t>(i - 1));
    return jsonGet(list, std::to_string(i));
}

}  // namespace

const std::vector<std::string> ArenaLayer::kWidgets = widgetList();

// Gives write access to the player's standing and creates it as an empty object if it is missing
// or of another type. Callers can therefore assign fields directly, but even a read through it may
// add "log" to the record.
json& ArenaLayer::log() {
    json& l = (*data_)["log"];
    if (!l.is_object()) l = json::object();
    return l;
}

void ArenaLayer::init() {
    // touchEnded ignores taps while this flag is set, so it is cleared for a newly opened screen.
    Dialog = false;
    data_ = kit::cachedRecord(kFiles.cacheKey);
    kit::openWithSheet(*this, kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    CommonTool::FadeIn(root);

    onClick("close_btn", [](ArenaLayer& me) { me.closeScreen(); });
    for (int i = 1; i <= ar::kRows; ++i)
        onClick(nth("attack_btn_", i), [i](ArenaLayer& me) { me.attack(i); }, kit::Sound | kit::Latch);
    onClick("reward_btn", [](ArenaLayer& me) { me.claim(); }, kit::Sound | kit::Latch);
    onClick("buy_btn", [](ArenaLayer& me) { me.askPrice(); }, kit::Sound | kit::Latch);
    onClick("rank_reward_btn", [](ArenaLayer& me) {
        if (Global::uiMgr) Global::uiMgr->openui("rank_reward", json(), me.shared());
    });

    drawTop();
    drawRivals();
    drawOwn();
    startStars();
    startClouds();

    // Status 2 means the reward is waiting: the button is live and no timer is started. In any
    // other state the clock is drawn at once, because the first tick comes only a second later.
    if (jsonInt(*data_, "status") == 2) {
        enable(widget("reward_btn"), true);
        setText(widget("reward_lbl"), STRING.text("complete"));
        cdTime_ = 0;
    } else {
        enable(widget("reward_btn"), false);
        cdTime_ = std::max<long long>(0, jsonInt(*data_, "end_time"));
        showClock();
        startCountdown();
    }
}

void ArenaLayer::onEnter() {
    engine::Layer::onEnter();
    kit::loadSheet(kFiles.sheet);
    listener_ = kit::enterStage(WinID::HeroLadderList, weak(), &ArenaLayer::touchBegan, &ArenaLayer::touchMoved,
                                &ArenaLayer::touchEnded);
}

void ArenaLayer::onExit() {
    unschedule("arena_cd");
    // The flag is cleared together with the timer; left set, it would make startCountdown refuse
    // to start a new one.
    counting_ = false;
    // The purchase callback was registered for this layer in openConfirm and must not stay behind
    // when the layer leaves.
    if (Global::baseMgr) Global::baseMgr->unRegisterFn(kBuyEvent, this);
    kit::leaveStage(WinID::HeroLadderList, listener_, kFiles.sheet, kFiles.texture);
    engine::Layer::onExit();
}

void ArenaLayer::updataLayer(const json&) {
    // startCountdown does nothing while the flag is set, so it is cleared first to get the timer
    // scheduled.
    counting_ = false;
    startCountdown();
}

void ArenaLayer::closeScreen() {
    if (!beginClose()) return;
    CommonTool::FadeOut(this, [this] { removeFromParent(); });
}

// --- drawing ---

void ArenaLayer::drawTop() {
    const json& top = jsonGet(*data_, "top_list");
    for (int i = 1; i <= ar::kRows; ++i) {
        const json& e = entry(top, i);
        // A missing place shows an empty name without its star.
        setText(widget(nth("top_name_", i)), jsonStr(e, "username"));
        show(widget(nth("top_star_", i)), e.is_object());
    }
}

void ArenaLayer::drawRivals() {
    const json& list = jsonGet(*data_, "list");
    const json& own = jsonGet(log(), "rank");
    for (int i = 1; i <= ar::kRows; ++i) {
        const json& row = entry(list, i);
        // Fewer rivals than rows: the rows left over are hidden.
        show(widget(nth("rival_", i)), row.is_object());
        setText(widget(nth("rival_name_", i)), jsonStr(row, "username"));
        setText(widget(nth("rival_level_", i)), "Lv." + jsonStr(row, "level"));
        setText(widget(nth("rival_rank_", i)), jsonStr(row, "rank"));
        const long long gender = jsonInt(row, "gender");
        if (gender == 1) setFrame(widget(nth("rival_", i)), "boy.png");
        if (gender == 2) setFrame(widget(nth("rival_", i)), "girl.png");
        engine::Node* attack = widget(nth("attack_btn_", i));
        // The same test guards attack(), so the button and the request agree. Hiding the button
        // also matters to touchEnded, where only a visible one takes taps away from the row.
        const bool on = ar::canAttack(row, own);
        show(attack, on);
        enable(attack, on);
    }
}

void ArenaLayer::drawOwn() {
    json& l = log();
    setText(widget("own_rank"), jsonStr(l, "rank"));
    setText(widget("times_lbl"), jsonStr(l, "times") + STRING.text("ID_21"));
    const json& reward = jsonGet(*data_, "reward");
    setFrame(widget("reward_rune"), ar::runePicture(jsonGet(reward, "gettype")));
    setText(widget("reward_runes"), jsonStr(reward, "getnum"));
    setText(widget("reward_silver"), jsonStr(reward, "silver"));
}

void ArenaLayer::startStars() {
    delays_.clear();
    for (int i = 1; i <= ar::kRows; ++i) {
        const float delay = ar::starDelay(i);
        // Stored before the widget test, so delays_ has one entry per row even where a star is
        // missing.
        delays_.push_back(delay);
        engine::Node* star = widget(nth("top_star_", i));
        if (!star) continue;
        // Stars start small and invisible for the first fade-in. The delay is part of the repeated
        // sequence, so each star keeps its own rhythm: a delay of 0.5 s gives a round of 0.5 + 0.5
        // + 1 + 0.8 = 2.8 s, the fade-in running alongside the longer scaling. From the second
        // round on the scale is already 1 and only the opacity and the angle change.
        star->setScale(0.2f);
        star->setOpacity(0);
        using namespace engine;
        star->runAction(RepeatForever::create(Sequence::create(
            {DelayTime::create(delay), Spawn::create({FadeIn::create(0.4f), ScaleTo::create(0.5f, 1.0f)}),
             RotateBy::create(1.0f, 180), FadeOut::create(0.8f)})));
    }
}

void ArenaLayer::startClouds() {
    engine::Node* layer = widget("cloud_layer");
    if (!layer) return;
    const float width = APP_DATA.APP_WIDTH;
    struct Band {
        const char* name;
        const char* picture;
        float seconds;
        float way;  // +1: the seam runs from the left edge rightward; -1: from the right edge leftward
    };
    const Band bands[] = {{"cloud_band_1", "cloud2.png", 200, 1}, {"cloud_band_2", "cloud3.png", 150, -1}};
    float y = 560;
    for (const Band& b : bands) {
        auto band = engine::Node::create();
        band->setName(b.name);
        // Two copies meeting at the band's origin, the seam.
        for (float side : {-1.0f, 0.0f}) {
            auto cloud = engine::Sprite::createWithSpriteFrameName(b.picture);
            cloud->setAnchorPoint({0, 0.5f});
            cloud->setPosition(side * width, 0);
            // Each copy is stretched to the full width, which the seamless loop relies on. The
            // lower bound of 1 avoids dividing by a zero width.
            cloud->setScaleX(width / std::max(1.0f, cloud->getContentSize().width));
            band->addChild(cloud);
        }
        // The band spans one width on either side of its seam. At width 1000 the rightward band
        // first covers -1000 to 1000 and finally 0 to 2000, so the screen stays covered all the
        // way. Place then jumps back by exactly one copy, which looks the same and hides the
        // restart. The leftward band does this in reverse.
        const engine::Vec2 start{b.way > 0 ? 0.0f : width, y};
        band->setPosition(start);
        layer->addChild(band);
        using namespace engine;
        band->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(b.seconds, {b.way * width, 0}), Place::create(start)})));
        y -= 300;
    }
}

// --- the reward countdown ---

void ArenaLayer::showClock() { setText(widget("reward_lbl"), CommonTool::secondTotime(cdTime_).first); }

// Safe to call repeatedly: counting_ lets only the first call schedule the timer.
void ArenaLayer::startCountdown() {
    if (counting_) return;
    counting_ = true;
    schedule([this](float) { tick(); }, 1.0f, "arena_cd");
}

void ArenaLayer::tick() {
    // At zero the timer stays scheduled and idles, so a new cdTime_ set by claim is counted
    // without starting it again.
    if (cdTime_ <= 0) return;
    showClock();
    --cdTime_;
}

void ArenaLayer::claim() {
    if (jsonInt(*data_, "status") != 2) return;
    request({.key = "arena_get_reward", .refusals = kClaimRefusals}, [](ArenaLayer& me, const json& reply) {
        totals::fire(reply, {totals::kSilver});
        hint("complete_success");
        enable(me.widget("reward_btn"), false);
        (*me.data_)["status"] = 1;
        // The next waiting time comes with the reply. If the screen was opened with the reward
        // ready, no timer exists yet, hence the call to startCountdown.
        me.cdTime_ = std::max<long long>(0, jsonInt(reply, "end_time"));
        me.showClock();
        me.startCountdown();
        const json& next = jsonGet(reply, "new_reward");
        json& reward = (*me.data_)["reward"];
        if (!reward.is_object()) reward = json::object();
        // Only fields present in the reply are taken over; the others keep their old value.
        for (const char* f : {"gettype", "getnum", "silver"})
            if (jsonHas(next, f)) reward[f] = next[f];
        me.drawOwn();
    });
}

// --- fights ---

void ArenaLayer::attack(int row) {
    // A copy and not a reference: it is used when the reply arrives, and onFight replaces the list
    // it came from.
    const json rival = entry(jsonGet(*data_, "list"), row);
    if (!ar::canAttack(rival, jsonGet(log(), "rank"))) return;
    request({.key = "arena_action", .fields = {{"t", jsonGet(rival, "uid")}}, .refusals = kAttackRefusals},
            [rival](ArenaLayer& me, const json& reply) { me.onFight(rival, reply); });
}

void ArenaLayer::onFight(const json& rival, const json& reply) {
    dailyTask::count(10);
    // The battle needs the rival's uid next to the reply's own data, and the reply is const, so a
    // copy is extended.
    json report = reply;
    report["touid"] = jsonGet(rival, "uid");
    gameData.COMBAT_UPDATA_LAYER = shared();
    // Keeps the layer alive until this function returns, as its members are still used after
    // playBattle has been called.
    auto keep = shared();
    if (Global::uiMgr) Global::uiMgr->playBattle(report);

    const json& info = jsonGet(reply, "info");
    // The lists are replaced only if the reply brings them, and the standing below is merged
    // likewise. All of it precedes the drawing, because the attack buttons depend on the new rank.
    for (const char* f : {"list", "top_list"})
        if (jsonHas(info, f)) (*data_)[f] = info[f];
    json& l = log();
    for (const char* f : {"times", "rank", "total_rank"})
        if (jsonHas(info, f)) l[f] = info[f];
    drawTop();
    drawRivals();
    drawOwn();
    if (Global::baseMgr && jsonHas(info, "rank")) Global::baseMgr->applyFn("updataRank", info["rank"]);
}

// --- buying attempts ---

void ArenaLayer::askPrice() {
    // The same request serves two purposes: t = 0 asks for the price, t = 1 in buy() makes the
    // purchase.
    request({.key = "buy_pk_num", .fields = {{"t", 0}}, .refusals = kBuyRefusals},
            [](ArenaLayer& me, const json& reply) { me.openConfirm(jsonGet(reply, "price")); });
}

void ArenaLayer::openConfirm(const json& price) {
    // confirm_ is a weak reference, so it is empty again once the dialog is gone. While one is
    // open, a second is not created.
    if (confirm_.lock()) return;
    auto content = buyTimes::content(price, jsonGet(log(), "times"));
    auto dialog = ConfirmDialog::create(engine::NodePtr(content), std::static_pointer_cast<DialogOwner>(shared()));
    dialog->setName("ConfirmDialog");
    dialog->setFunc(STRING.text("buy"), kBuyEvent, true);
    dialog->setCloselbl(STRING.text("close"));
    // The dialog knows its action only by the name kBuyEvent, so the callback is registered under
    // it before the dialog is shown.
    if (Global::baseMgr) Global::baseMgr->registerFn(kBuyEvent, shared(), [](ArenaLayer& me) { me.buy(); });
    if (auto* scene = engine::Director::instance().getRunningScene()) scene->addChild(dialog, kConfirmZ);
    confirm_ = dialog;
}

void ArenaLayer::buy() {
    request({.key = "buy_pk_num", .fields = {{"t", 1}}, .refusals = kBuyRefusals}, [](ArenaLayer& me, const json& reply) {
        totals::fire("updataGold", reply, "gold");
        if (jsonHas(reply, "times")) me.log()["times"] = reply["times"];
        me.drawOwn();
        // The dialog may have been closed while the request was under way, in which case the
        // pointer is null. If it is open, the temporary from lock() keeps it alive until the call
        // ends.
        buyTimes::update(me.confirm_.lock().get(), jsonGet(me.log(), "times"), &jsonGet(reply, "price"));
    });
}

// --- player cards ---

bool ArenaLayer::touchBegan(engine::Touch&) { return true; }

void ArenaLayer::touchEnded(engine::Touch& touch) {
    // Taps are ignored while a dialog is flagged, while the screen is closing and while it is
    // hidden.
    if (Dialog || closing() || !isVisible()) return;
    const engine::Vec2 p = touch.getLocation();
    auto open = [this](const json& uid) {
        kit::playClick();
        if (Global::uiMgr) Global::uiMgr->openui("friend_info", uid, shared());
    };
    const json& list = jsonGet(*data_, "list");
    for (int i = 1; i <= ar::kRows; ++i) {
        engine::Node* row = widget(nth("rival_", i));
        const json& r = entry(list, i);
        // Leftover rows hidden by drawRivals are skipped, so a tap on their area can still reach
        // the names tested below.
        if (!row || !row->isVisible() || !r.is_object() || !inside(row->getWorldBoundingBox(), p)) continue;
        // A tap on the row's attack button is the attack, not a look at the rival.
        engine::Node* attack = widget(nth("attack_btn_", i));
        if (attack && attack->isVisible() && inside(attack->getWorldBoundingBox(), p)) return;
        return open(jsonGet(r, "uid"));
    }
    const json& top = jsonGet(*data_, "top_list");
    for (int i = 1; i <= ar::kRows; ++i) {
        engine::Node* name = widget(nth("top_name_", i));
        const json& e = entry(top, i);
        if (!name || !e.is_object()) continue;
        engine::Rect box = name->getWorldBoundingBox();
        // Only the height of the touch area grows, which makes a low line of text easier to hit.
        box.size.height += kNameReach;
        if (inside(box, p)) return open(jsonGet(e, "uid"));
    }
}
