/*
 * Runs a prize wheel whose frames light up in turn until the won one is reached, and a second
 * panel with gifts for registered days. The cached reply in `data_` feeds update_reward and
 * update_day, and later replies are merged into it before a redraw. A spin goes through start, the
 * request, animation and land: the prize is known before the first step, and `latched_` bars
 * another start until the landing. The visibility of `right_bg` tells which panel is up, and the
 * button handlers go by it.
 */
#include "ui/lottery/LotteryLayer.h"

#include "base/Global.h"
#include "base/IconTextLine.h"
#include "base/SceneKit.h"
#include "commonData/EffectsInfo.h"
#include "commonData/StringTable.h"
#include "dialog/GainHeroDialog.h"
#include "dialog/HintDialog.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "guide/GuideManager.h"
#include "tool/Totals.h"
#include "ui/lottery/LotteryRules.h"

using engine::ui::findWidget;

namespace {

// Marks the glow on a prize picture, so that the next drawing can find it and take it off.
constexpr int kGlowTag = 77;
constexpr float kCircleTurn = 20;  // seconds a full turn of the wheel's backdrop takes
const engine::Color3B kTierGold{255, 208, 0};
const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kLitTint{255, 220, 90};

// These tables pair refusal codes with text keys. A code has its meaning only within its own
// request: -2 is buy_fail when buying and lottery_times_is_0 when starting.
constexpr kit::Refusal kRefreshRefusals[] = {{-1, "no_gold"}};
constexpr kit::Refusal kBuyRefusals[] = {{-1, "no_gold"}, {-2, "buy_fail"}, {-3, "today_times_limited"}};
constexpr kit::Refusal kStartRefusals[] = {{-1, "no_user_data"}, {-2, "lottery_times_is_0"}};
constexpr kit::Refusal kGiftRefusals[] = {{-1, "lotterypop_getreward_fail"}};
constexpr kit::Refusal kClaimRefusals[] = {{-1, "lotterypop_getreward_fail"},
                                           {-2, "beatengod_get_box_reward_not_reach"},
                                           {-3, "lotterypop_unknown_type"},
                                           {-4, "beatengod_add_receive_history_fail"},
                                           {-5, "warena_fetch_reward_error"},
                                           {-6, "champions_get_info_fail"}};

// The numbered names are built from the counts in the rules, so the list follows when the number
// of frames or tiers changes.
std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close", "right_bg", "circle", "refresh_btn", "start_btn", "register_btn"};
    for (int k = 1; k <= lottery::kFrames; ++k) w.push_back("frame_" + std::to_string(k));
    for (const char* n : {"left_bg", "login_day", "buy_times", "last_buy_times", "buy_btn"}) w.push_back(n);
    for (int k = 1; k <= lottery::kTiers; ++k) w.push_back("day_bg_" + std::to_string(k));
    for (const char* n : {"rolegift", "data", "day", "rune2", "rune3", "gift_list"}) w.push_back(n);
    return w;
}

// Switches a widget's touch and its look together. A null node, or one that is no widget, is
// passed over, so callers need not check what they looked up.
void setLive(engine::Node* node, bool on) {
    if (auto* b = dynamic_cast<engine::ui::Widget*>(node)) {
        b->setEnabled(on);
        b->setBright(on);
    }
}

using kit::addToScene;

// "Congratulations", the prize's icon and "x" with the amount, over the toast background.
void wonToast(const std::string& icon, const std::string& amount) {
    addToScene(HintDialog::createWithNode(kit::line("won_line", {{kit::lineText(STRING.text("congratulation"), 24, "won_text"), 1.0f},
                                                                {kit::lineIcon(icon, "won_icon"), 1.0f},
                                                                {kit::lineText(amount, 24, "won_amount"), 1.0f}})),
               LotteryLayer::kResultZ);
}

// The 500-diamond display: the shine turns behind the picture, which pops, rests and fades;
// then both go.
void showJackpot() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return;
    const engine::Size size = engine::Director::instance().getWinSize();
    const engine::Vec2 centre{size.width / 2, size.height / 2};
    auto shine = engine::Sprite::createWithSpriteFrameName("battleend_win_shine.png");
    shine->setName("jackpot_shine");
    shine->setScale(2);
    shine->setPosition(centre);
    // Turns without end, so it has to be removed explicitly when the prize is done.
    shine->runAction(engine::RepeatForever::create(engine::RotateBy::create(3, 180)));
    auto prize = engine::Sprite::createWithSpriteFrameName("lotterypop_500.png");
    prize->setName("jackpot_500");
    prize->setPosition(centre);
    scene->addChild(shine, LotteryLayer::kResultZ);
    scene->addChild(prize, LotteryLayer::kResultZ);
    // The callback sits in the prize's own action; a strong handle there would make the prize keep
    // itself alive.
    std::weak_ptr<engine::Node> ws = shine;
    std::weak_ptr<engine::Node> wp = prize;
    // The whole display takes 0.3 + 0.2 + 3 + 0.5 = 4 seconds, and the last step removes both
    // nodes.
    prize->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.3f, 1.1f), engine::ScaleTo::create(0.2f, 1.0f), engine::DelayTime::create(3),
         engine::FadeOut::create(0.5f), engine::CallFunc::create([ws, wp] {
             if (auto s = ws.lock()) s->removeFromParent();
             if (auto p = wp.lock()) p->removeFromParent();
         })}));
}

}  // namespace

const std::vector<std::string> LotteryLayer::kWidgets = widgetList();

// Opens on the wheel with frame 1 lit. The record is fetched before the drawing calls, which read
// it, and nothing is wired or drawn if the pop-up does not open.
void LotteryLayer::init() {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    now_site = 1;
    if (!openPop({kFiles.layout, &kWidgets, "pop/zhuanzhuanle", WinID::LuckyDraw})) return;
    onClick("close", [](LotteryLayer& me) { me.close(); });
    onClick("start_btn", [](LotteryLayer& me) { me.start(); }, kit::Quiet);
    onClick("refresh_btn", [](LotteryLayer& me) { me.refresh(); }, kit::Quiet | kit::Latch);
    onClick("buy_btn", [](LotteryLayer& me) { me.buy(); }, kit::Quiet | kit::Latch);
    onClick("register_btn", [](LotteryLayer& me) { me.askGifts(); }, kit::Quiet | kit::Latch);
    if (engine::Node* circle = widget("circle"))
        circle->runAction(engine::RepeatForever::create(engine::RotateBy::create(kCircleTurn, 360)));
    kit::show(widget("rolegift"), false);
    kit::show(widget("right_bg"), true);
    update_reward();
    update_day();
    change_frame(now_site);
}

// A missing `right_bg` counts as the wheel not being shown.
bool LotteryLayer::wheelShown() const {
    const engine::Node* wheel = widget("right_bg");
    return wheel && wheel->isVisible();
}

// Draws each frame's prize. It runs at opening and again after a refresh, so it must undo whatever
// the last prize left on the picture.
void LotteryLayer::update_reward() {
    const auto prizes = jsonList(*data_, "list");
    for (int k = 1; k <= lottery::kFrames; ++k) {
        engine::Node* frame = widget("frame_" + std::to_string(k));
        if (!frame) continue;
        engine::Node* pic = findWidget(frame, "pic");
        if (!pic) continue;
        // What an earlier drawing left goes first.
        pic->removeChildByTag(kGlowTag);
        pic->setScale(1);
        // Frames past the end of the list are drawn from a null prize, so they do not keep an
        // earlier picture.
        const json& prize = static_cast<size_t>(k) <= prizes.size() ? prizes[k - 1].get() : jsonNull();
        const lottery::PrizeLook look = lottery::prizeLook(prize);
        kit::setFrame(pic, look.picture);
        pic->setScale(look.scale);
        kit::setText(findWidget(frame, "name"), look.caption);
        if (look.glow) {
            auto glow = EffectsInfo::equipEffects(jsonGet(prize, "itemquality"));
            // An effect without any width is dropped, not attached.
            if (glow->getContentSize().width > 0) {
                glow->setTag(kGlowTag);
                glow->setName("glow");
                glow->setPosition({pic->getContentSize().width / 2, pic->getContentSize().height / 2});
                pic->addChild(glow, 1);
            }
        }
    }
}

// Redraws the day count, the spins left, the purchases left, both buttons and the tier colours
// from the cached record. Anything that changes those values, or the latch, has to call it
// afterwards.
void LotteryLayer::update_day() {
    const json& info = jsonPath(*data_, {"log", "info"});
    const long long day = jsonInt(info, "day");
    const long long total = jsonInt(info, "total_num");
    const long long bought = jsonInt(*data_, "buy_times");
    const long long limit = jsonInt(*data_, "buy_times_limit");
    kit::setText(widget("login_day"), StringTable::fill(STRING.text("continue_day"), {std::to_string(day)}));
    // Shows what is left out of the limit: 3 bought out of 10 reads as 7 and 10.
    kit::setText(widget("buy_times"),
                 StringTable::fill(STRING.text("buy_times"), {std::to_string(limit - bought), std::to_string(limit)}));
    kit::setText(widget("last_buy_times"), StringTable::fill(STRING.text("last_lottery"), {std::to_string(total)}));
    // Latched from a tap to its landing, whatever redraws the panel meanwhile.
    setLive(widget("start_btn"), !latched_ && total != 0);
    if (bought == limit) buyLocked_ = true;
    setLive(widget("buy_btn"), !buyLocked_);
    const int tier = lottery::tierOf(jsonNum(info, "day"));
    for (int k = 1; k <= lottery::kTiers; ++k) {
        engine::Node* box = widget("day_bg_" + std::to_string(k));
        if (!box) continue;
        // The other tiers are set back to white, as an earlier drawing may have left one of them
        // gold.
        const engine::Color3B colour = k == tier ? kTierGold : kWhite;
        for (const char* label : {"reward", "day"})
            if (auto* t = dynamic_cast<engine::ui::Text*>(findWidget(box, label))) t->setTextColor(colour);
    }
}

// Gives the frame that holds the prize with this id; land takes 0 as no match.
int LotteryLayer::find_site(const json& id) const { return lottery::findSite(jsonGet(*data_, "list"), id); }

// Repaints every frame, not just two, so it works without knowing which one was lit before.
void LotteryLayer::change_frame(int k) {
    lit_ = k;
    for (int i = 1; i <= lottery::kFrames; ++i)
        if (engine::Node* frame = widget("frame_" + std::to_string(i))) {
            kit::setFrame(frame, i == k ? "choujiangkuang.png" : "choujiangk.png");
            // Tinted as well, so the lit frame reads whatever the pictures are.
            frame->setColor(i == k ? kLitTint : kWhite);
        }
}

// Sends a spin. The latch is set before the request goes out, so a second tap finds the start
// already taken.
void LotteryLayer::start() {
    if (!wheelShown() || latched_ || closing()) return;
    kit::playClick();
    latched_ = true;
    setLive(widget("start_btn"), false);
    std::weak_ptr<LotteryLayer> w = weak();
    const bool sent = request(
        {.key = "start_lottery",
         .refusals = kStartRefusals,
         // Any outcome frees the start; a success takes it again at once, until the landing.
         .onEnd = [w](kit::Outcome) {
             if (auto me = w.lock()) {
                 me->latched_ = false;
                 me->update_day();
             }
         }},
        [w](LotteryLayer& me, const json& reply) {
            me.latched_ = true;
            setLive(me.widget("start_btn"), false);
            const json& info = jsonGet(reply, "info");
            // The callback keeps a copy of the reply, because land reads it only after the frames
            // have finished stepping.
            me.animation(me.now_site, me.find_site(jsonGet(info, "id")), reply, [w, reply] {
                if (auto me = w.lock()) me->land(reply);
            });
        });
    // Nothing went out, so the latch is undone here; otherwise the start could stay off.
    if (!sent) {
        latched_ = false;
        update_day();
    }
}

// Lights the frames from `from` to `to` one by one and then calls `done`. Everything is queued as
// a single action sequence on this layer, with a pause of kStepTime after each frame.
void LotteryLayer::animation(int from, int to, const json& reply, std::function<void()> done) {
    (void)reply;
    const std::vector<int> steps = lottery::stepFrames(from, to);
    steps_ = 0;
    std::weak_ptr<LotteryLayer> w = weak();
    std::vector<engine::FiniteTimeActionPtr> seq;
    for (int k : steps) {
        // Each step looks the layer up through a weak handle, so the queued callbacks do not keep
        // it alive.
        seq.push_back(engine::CallFunc::create([w, k] {
            if (auto me = w.lock()) {
                ++me->steps_;
                me->change_frame(k);
            }
        }));
        seq.push_back(engine::DelayTime::create(lottery::kStepTime));
    }
    seq.push_back(engine::CallFunc::create([w, done = std::move(done)] {
        auto me = w.lock();
        // A pop-up that is closing gets no landing, so no result appears after the player has
        // left.
        if (me && !me->closing() && done) done();
    }));
    auto stepping = engine::Sequence::create(seq);
    stepping->setTag(kStepTag);
    // Stops an earlier run before this one starts, or two would light frames in turn. It has to
    // come before runAction, since the new sequence bears the same tag.
    stopActionByTag(kStepTag);
    runAction(stepping);
}

// Ends a spin: settles the wheel on the prize, shows the result, stores the new totals and counts,
// and frees the start button.
void LotteryLayer::land(const json& reply) {
    const json& info = jsonGet(reply, "info");
    // The prizes may have been re-rolled while it stepped: an unmatched prize rests where it began.
    const int won = find_site(jsonGet(info, "id"));
    if (won) now_site = won;
    change_frame(now_site);
    get_result(reply);
    kit::fireTotals(info, {"all_act", "all_silver", "all_gold"});
    // Only numeric values are taken over, so a reply without a field leaves the cached one in
    // place.
    for (const char* f : {"buy_times", "buy_times_limit"})
        if (totals::numeric(jsonGet(reply, f))) (*data_)[f] = jsonGet(reply, f);
    if (totals::numeric(jsonGet(reply, "total_num"))) {
        json& log = (*data_)["log"];
        // The parents are made objects when they are not, so that the total can be stored where
        // update_day reads it.
        if (!log.is_object()) log = json::object();
        json& logInfo = log["info"];
        if (!logInfo.is_object()) logInfo = json::object();
        logInfo["total_num"] = jsonGet(reply, "total_num");
    }
    // Freed only now that the new total is stored: update_day then turns the start on, or leaves
    // it off when the total is 0.
    latched_ = false;
    update_day();
    kit::tellGuide();
}

void LotteryLayer::get_result(const json& reply) {
    const json& info = jsonGet(reply, "info");
    const long long code = jsonInt(info, "gettype");
    // Codes 4 and 7, a hero and a named item, are settled before the jackpot test. Whatever is
    // left gets the toast with icon and amount, such as "x50".
    if (code == 4) {
        addToScene(GainHeroDialog::create({{"name", jsonGet(info, "gname")}, {"image", jsonGet(info, "gimage")}}), kResultZ);
    } else if (code == 7) {
        kit::showHint(STRING.text("congratulation") + jsonStr(info, "itemname"), kResultZ);
    } else if (lottery::jackpot(info)) {
        showJackpot();
    } else {
        wonToast(lottery::prizeLook(info).toastIcon, "x" + jsonStr(info, "getvalue"));
    }
}

void LotteryLayer::refresh() {
    if (!wheelShown() || closing()) return;
    kit::playClick();
    request({.key = "lottery_refresh", .refusals = kRefreshRefusals}, [](LotteryLayer& me, const json& reply) {
        // A reply that fails this test leaves the present prizes on the wheel.
        if (!lottery::listed(reply)) {
            kit::showHint(STRING.text("undefined_error"), kResultZ);
            return;
        }
        // The names stand in the order act, silver, gold, and null leaves that total out: only
        // gold is taken from this reply.
        kit::fireTotals(reply, {nullptr, nullptr, "gold"});
        (*me.data_)["list"] = jsonGet(reply, "list");
        me.update_reward();
    });
}

// Buys more spins. Tapping is possible only with the wheel up, and `buyLocked_` is checked here as
// well as shown on the button.
void LotteryLayer::buy() {
    if (!wheelShown() || closing() || buyLocked_) return;
    kit::playClick();
    request({.key = "buy_lottery_times", .refusals = kBuyRefusals}, [](LotteryLayer& me, const json& reply) {
        kit::fireTotals(reply, {nullptr, nullptr, "gold"});
        for (const char* f : {"buy_times", "buy_times_limit"})
            if (totals::numeric(jsonGet(reply, f))) (*me.data_)[f] = jsonGet(reply, f);
        // The new number of spins goes into the cached log, where update_day finds it and can turn
        // the start button on again.
        if (totals::numeric(jsonGet(reply, "total_num"))) {
            json& log = (*me.data_)["log"];
            if (!log.is_object()) log = json::object();
            json& info = log["info"];
            if (!info.is_object()) info = json::object();
            info["total_num"] = jsonGet(reply, "total_num");
        }
        me.update_day();
    });
}

void LotteryLayer::askGifts() {
    if (!wheelShown() || closing()) return;
    kit::playClick();
    request({.key = "rolegift", .refusals = kGiftRefusals}, [](LotteryLayer& me, const json& reply) {
        if (!lottery::listed(reply)) {
            kit::showHint(STRING.text("undefined_error"), kResultZ);
            return;
        }
        me.update_rolegift(reply);
    });
}

// Swaps the wheel for the gift panel and fills it from `reply`. It serves both the first showing
// and the redraw after a claim.
void LotteryLayer::update_rolegift(const json& reply) {
    // Kept whole, since drawGiftRows reads the rows from it and claim later takes `regday` from
    // it.
    fanli_data = reply;
    kit::show(widget("right_bg"), false);
    kit::show(widget("rolegift"), true);
    // The tier boxes have labels named `day` too: the panel's own are looked up inside it.
    engine::Node* panel = widget("rolegift");
    kit::setText(findWidget(panel, "data"), jsonStr(reply, "regday"));
    kit::setText(findWidget(panel, "day"), jsonStr(reply, "joinday") + STRING.text("day"));
    kit::setText(findWidget(panel, "rune2"), jsonStr(jsonGet(reply, "history"), "jade2"));
    kit::setText(findWidget(panel, "rune3"), jsonStr(jsonGet(reply, "history"), "jade3"));
    drawGiftRows();
}

void LotteryLayer::drawGiftRows() {
    auto* list = widget<engine::ui::ListView>("gift_list");
    if (!list) return;
    // Built on the first showing; later ones keep where the player had scrolled to.
    const bool again = std::exchange(giftsBuilt_, true);
    // Read before the rows are removed, as an emptied list may no longer hold its scroll position.
    const engine::Vec2 at = list->getInnerContainerPosition();
    list->removeAllItems();
    const std::vector<kit::ListEntry> rows = kit::listRows(jsonGet(fanli_data, "list"));
    kit::fillList<kit::ListEntry>(*list, typeName(), kGiftRow, rows,
                                  [this](engine::ui::Widget& row, const kit::ListEntry& e, size_t) {
        const json& r = *e.record;
        kit::setText(findWidget(&row, "total_lbl"), STRING.text("total_register_day"));
        kit::setText(findWidget(&row, "day_lbl"), jsonStr(r, "day") + STRING.text("day"), engine::Color3B{255, 255, 0});
        kit::setText(findWidget(&row, "gift_lbl"), STRING.text("gift") + ":");
        kit::setFrame(findWidget(&row, "icon"), lottery::runeIcon(jsonGet(r, "type"), false));
        kit::setText(findWidget(&row, "num_lbl"), "x" + jsonStr(r, "num"));
        // 1 means the gift can be claimed, 2 that it has been claimed, and any other value that it
        // is not yet complete. Only 1 leaves the button live.
        const long long get = jsonInt(r, "get");
        if (auto* btn = engine::ui::findWidgetAs<engine::ui::Button>(&row, "get_btn")) {
            btn->setTitleText(STRING.text(get == 1 ? "complete" : get == 2 ? "already_complete" : "no_complete"));
            setLive(btn, get == 1);
        }
        kit::onCell<LotteryLayer>(row, "get_btn", weak(), [id = jsonGet(r, "id")](LotteryLayer& me) { me.claim(id); },
                                  kit::Quiet | kit::Latch);
    });
    // The new rows are laid out before the old position is set, so that it applies to a container
    // of the right size.
    list->doLayout();
    if (again) list->setInnerContainerPosition(at);
}

void LotteryLayer::claim(const json& id) {
    // The reverse of the wheel's handlers: a claim counts only while the gift panel is up.
    if (wheelShown() || closing()) return;
    kit::playClick();
    request({.key = "rolegift_get", .fields = {{"id", id}}, .refusals = kClaimRefusals},
            [](LotteryLayer& me, const json& reply) {
                if (!lottery::listed(reply)) {
                    kit::showHint(STRING.text("undefined_error"), kResultZ);
                    return;
                }
                const json& add = jsonGet(reply, "add");
                wonToast(lottery::runeIcon(jsonGet(add, "type"), true), "x" + jsonStr(add, "num"));
                // The panel is redrawn from the claim's reply, with `regday` carried over from the
                // earlier one. That is done on a copy, before update_rolegift replaces
                // `fanli_data`.
                json next = reply;
                next["regday"] = jsonGet(me.fanli_data, "regday");
                me.update_rolegift(next);
            });
}

// Works in two stages: with the gift panel up it only goes back to the wheel, and from the wheel
// it closes the pop-up and tells the guide.
void LotteryLayer::close() {
    if (closing()) return;
    kit::playClick();
    if (!wheelShown()) {
        kit::show(widget("rolegift"), false);
        kit::show(widget("right_bg"), true);
        return;
    }
    closePop();
    kit::tellGuide();
}
