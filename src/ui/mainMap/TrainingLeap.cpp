// The training hall's leap (an instant gain for a training hero, animated over the level bar),
// rebirth, and its side of quick training.
#include <algorithm>

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/DailyTask.h"
#include "commonData/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/action/Animate.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "manager/BaseManager.h"
#include "manager/UIManager.h"
#include "ui/mainMap/TrainingHallLayer.h"
#include "ui/mainMap/TrainingRules.h"

namespace tr = trainingRules;
using kit::setText;

namespace {


// Ten frames of 0.05 s make 0.5 s, the time tr::kFullBar gives one full run of the bar, so the
// effect over the hero lasts as long as one fill.
constexpr int kTrainFrames = 10;
constexpr float kTrainFrame = 0.05f;

constexpr auto& hint = kit::toast;

void riseAndFade(engine::Node& n) {
    n.runAction(engine::Sequence::create({engine::MoveBy::create(0.4f, {0, 30}), engine::FadeOut::create(0.2f)}));
}

// Look and touch change together, so a greyed button takes no presses. A null button, or a node
// that is not a widget, fails the cast and is left alone.
void enableLeap(engine::Node* button, bool on) {
    if (auto* b = dynamic_cast<engine::ui::Widget*>(button)) {
        b->setBright(on);
        b->setTouchEnabled(on);
    }
}

}  // namespace

// The hero's id is read when the request goes out. The reply holds the layer weakly and is dropped
// if the layer is gone or closing by then. A reply with a good status but no info object is
// treated as refused, since onLeap takes its values from there.
void TrainingHallLayer::go_leap() {
    const json gid = jsonGet(hero(), "id");
    std::weak_ptr<TrainingHallLayer> w = weak();
    // Status 3 (the level at its ceiling) tells the tutorial too.
    kit::post({.key = "practice_go_leap", .fields = {{"gid", gid}}}, [w](const json& reply) {
        auto me = w.lock();
        if (!me || me->closing()) return;
        const json& info = jsonGet(reply, "info");
        if (!kit::statusOk(reply) || !info.is_object()) {
            if (jsonInt(reply, "status") == 3 && kit::statusIs(reply, 3, true)) kit::tellGuide();
            hint(kit::refusalText(reply, tr::kLeap));
            return;
        }
        me->onLeap(reply, info);
    });
}

// Ids are compared as numbers. The two fallbacks differ (-1 and -2) so that two ids that cannot be
// read as numbers do not match each other.
bool TrainingHallLayer::sameHero(const json& a, const json& b) {
    return jsonHas(a, "id") && jsonToNum(jsonGet(a, "id"), -1) == jsonToNum(jsonGet(b, "id"), -2);
}

void TrainingHallLayer::onLeap(const json& reply, const json& info) {
    dailyTask::count(1, 1);
    tr::fireTotal("zlupdataCombatNumber", jsonGet(reply, "combat"));
    tr::fireTotal("updataGold", jsonGet(info, "gold"));
    engine::Node* panel = widget("train_panel");
    engine::Node* pic = widget("train_pic");
    if (panel && pic) {
        auto gain = engine::ui::Text::create(StringTable::fill(STRING.text("exp_add"), {jsonToStr(jsonGet(info, "addexp"))}),
                                             STRING.TYPE(), 20);
        gain->setName("gain_text");
        gain->setAnchorPoint({0.5f, 0});
        const engine::Vec2 at{pic->getPosition().x, pic->getPosition().y - pic->getContentSize().height / 4};
        gain->setPosition(at);
        panel->addChild(gain, 10);
        riseAndFade(*gain);
        if (const long long hit = jsonInt(info, "hit"); hit > 0) {
            // The picture's number is twice the hit: hit 1 shows common_crit2.png, hit 2
            // common_crit4.png.
            auto crit = engine::Sprite::createWithSpriteFrameName("common_crit" + std::to_string(2 * hit) + ".png");
            crit->setName("crit");
            // The gain text is anchored at its middle, so half its width leads to its right edge,
            // and the mark's position is 60 beyond that.
            crit->setPosition(at.x + 60 + gain->getContentSize().width / 2, at.y);
            panel->addChild(crit, 10);
            riseAndFade(*crit);
        }
    }
    json& h = hero();
    // Read before the loop below overwrites it: leap_show needs the old level to know how often
    // the bar fills. From 12 to 14 it fills twice before the last step.
    const long long before = jsonInt(h, "level");
    for (const char* k : {"level", "isturn", "exp", "levelupexp"}) h[k] = jsonGet(info, k);
    (*data_)["leap"] = jsonGet(info, "next");
    (*data_)["freetimes"] = jsonGet(info, "freetimes");
    // While free leaps are left the line shows their count; at 0 it shows the reply's next
    // instead.
    const bool free = jsonNum(info, "freetimes") != 0;
    drawLeapLine(free ? jsonGet(info, "freetimes") : jsonGet(info, "next"), free);
    setText(widget("train_exp"), jsonStr(info, "exp") + "/" + jsonStr(info, "levelupexp"));
    // Set before leap_show, which stores it in leapEnd_ so that endLeap can tell whether this hero
    // is still the one shown.
    leapHero_ = h;
    leap_show(widget("train_bar"), before, jsonInt(info, "level"), tr::fill(info), jsonInt(info, "isturn"),
              jsonGet(info, "ratio"), true);
}

// The button is off from here until endLeap. The end state goes into leapEnd_, then the bar's
// steps run as one sequence with endLeap as its last step. Without animation, or without a bar,
// endLeap runs at once.
void TrainingHallLayer::leap_show(engine::Node* bar, long long before, long long after, float finalFill, long long isturn,
                                  const json& number, bool animate) {
    enableLeap(widget("leap_btn"), false);
    // Must be filled in before endLeap runs, which takes the final values from here. The fill is
    // held between 0 and 1: 150 exp of 100 would give 1.5 and stretch the bar past its full width.
    leapEnd_ = {after, std::clamp(finalFill, 0.0f, 1.0f), isturn, number, animate ? leapHero_ : hero(), false};
    if (!animate || !bar) {
        endLeap();
        return;
    }
    play_train_hero();
    std::weak_ptr<TrainingHallLayer> w = weak();
    long long shown = before;
    std::vector<engine::FiniteTimeActionPtr> steps;
    for (const tr::BarStep& s : tr::leapSteps(bar->getScaleX(), after - before, leapEnd_.fill)) {
        steps.push_back(engine::ScaleTo::create(s.seconds, s.to, 1));
        if (!s.levelUp) continue;
        ++shown;
        // Each call keeps its own copy of shown, so from level 5 to 7 the first writes 6 and the
        // second 7. The bar is emptied here so that the next ScaleTo starts from 0.
        steps.push_back(engine::CallFunc::create([w, bar, shown] {
            if (auto me = w.lock()) {
                me->drawLevel(shown);
                bar->setScaleX(0);
            }
        }));
    }
    steps.push_back(engine::CallFunc::create([w] {
        if (auto me = w.lock()) me->endLeap();
    }));
    auto run = engine::Sequence::create(steps);
    // leapRunning, endLeap and detachLeap find the sequence by this tag.
    run->setTag(kLeapTag);
    bar->runAction(run);
}

// Turns false as soon as detachLeap takes the steps off the bar, although that leap's end is still
// to come.
bool TrainingHallLayer::leapRunning() const {
    engine::Node* bar = widget("train_bar");
    return bar && bar->getActionByTag(kLeapTag);
}

void TrainingHallLayer::drawLevel(long long level) {
    setText(widget("train_level"), std::to_string(level));
    setText(widget("train_lv"), "Lv." + std::to_string(level));
}

// Reached from the last step of the sequence, directly from leap_show, or from the timer
// detachLeap sets. The button comes back in each case, while level, bar and rebirth panel change
// only if the leap's hero is still shown and the leap was not detached.
void TrainingHallLayer::endLeap() {
    enableLeap(widget("leap_btn"), true);
    // A local copy, so a leap started by one of the calls below cannot change the values this end
    // still reads.
    const LeapEnd e = leapEnd_;
    // Another hero shown by now keeps its own panel: only the button and the report are shared.
    const bool same = !e.detached && sameHero(hero(), e.hero);
    if (same) {
        drawLevel(e.after);
        if (engine::Node* bar = widget("train_bar")) {
            // A leap shown without animation can get here while older steps are still on the bar;
            // they would move it again after the final scale is set.
            bar->stopActionByTag(kLeapTag);
            bar->setScaleX(e.fill);
        }
    }
    kit::tellGuide();
    // Only an isturn of 1 opens the rebirth panel. Quick training passes 0 and so stops here.
    if (e.isturn != 1 || !same) return;
    hint(STRING.text("now_turn"));
    showPanel("turn_panel");
    rule_ = false;
    update_turn(e.number);
}

// Another hero's training panel takes the bar while a leap runs: the steps leave it, and the
// end step still comes when they would have ended.
void TrainingHallLayer::detachLeap() {
    engine::Node* bar = widget("train_bar");
    // Duration and elapsed time belong to interval actions, hence the cast. With no bar or no leap
    // on it there is nothing to detach.
    auto* run = bar ? dynamic_cast<engine::ActionInterval*>(bar->getActionByTag(kLeapTag)) : nullptr;
    if (!run) return;
    // A run of 1.3 s that is 0.5 s in leaves 0.8 s, so the button stays off as long as it would
    // have with the steps in place.
    const float left = std::max(0.0f, run->getDuration() - run->getElapsed());
    bar->stopActionByTag(kLeapTag);
    // Makes endLeap leave the panel alone even if the player has come back to the same hero by
    // then.
    leapEnd_.detached = true;
    std::weak_ptr<TrainingHallLayer> w = weak();
    scheduleOnce([w](float) {
        if (auto me = w.lock()) me->endLeap();
    }, left, "leap_end");
}

void TrainingHallLayer::play_train_hero() {
    engine::Node* panel = widget("train_panel");
    engine::Node* pic = widget("train_pic");
    if (!panel || !pic) return;
    auto animation = engine::Animation::create();
    for (int k = 1; k <= kTrainFrames; ++k) animation->addSpriteFrameWithName("train_" + std::to_string(k) + ".png");
    animation->setDelayPerUnit(kTrainFrame);
    auto sprite = engine::Sprite::createWithSpriteFrameName("train_1.png");
    sprite->setName("train_effect");
    sprite->setPosition(pic->getPosition());
    panel->addChild(sprite, 10);
    // The spawn lasts as long as its longer part, and both take 0.5 s; only then does the sprite
    // remove itself, so effects do not pile up on the panel.
    sprite->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::Animate::create(animation), engine::DelayTime::create(kTrainFrames * kTrainFrame)}),
         engine::RemoveSelf::create()}));
}

// The check turns away a reply without an info object before the handler runs, as the handler
// copies the hero's new values from it.
void TrainingHallLayer::turn() {
    const json gid = jsonGet(hero(), "id");
    request({.key = "practice_turn", .fields = {{"gid", gid}}, .refusals = tr::kTurn,
             .check = [](const json& reply) { return jsonGet(reply, "info").is_object(); }},
            [](TrainingHallLayer& me, const json& reply) {
        const json& info = jsonGet(reply, "info");
        hint(STRING.text("turn_success"));
        tr::fireTotal("zlupdataCombatNumber", jsonGet(reply, "combat"));
        json& h = me.hero();
        // Cleared by hand, since isturn is not among the fields copied from the reply; left at 1,
        // the cached hero would still be marked for rebirth.
        h["isturn"] = 0;
        for (const char* k : {"turn", "level", "exp", "levelupexp"}) h[k] = jsonGet(info, k);
        setText(me.widget("train_lv"), "Lv." + jsonStr(info, "level"));
        // A hero still in practice goes back to the training panel, any other to the rule panel,
        // and rule_ is set to match the panel shown.
        if (jsonInt(h, "ispractice") == 1) {
            me.showPanel("train_panel");
            me.rule_ = false;
            me.update_train(info);
        } else {
            me.showPanel("rule_panel");
            me.rule_ = true;
            me.update_rule();
            setText(me.widget("rule_lv"), "Lv." + jsonStr(info, "level"));
        }
    });
}

// --- quick training ---

void TrainingHallLayer::quick_train() {
    // The reply's content is not used: the request only decides whether the dialog opens, and
    // openQuickTrain builds its record from the cached data_.
    request({.key = "mop_index", .refusalField = "msg"}, [](TrainingHallLayer& me, const json&) { me.openQuickTrain(); });
}

void TrainingHallLayer::openQuickTrain() {
    // The counts stay an array in the cache; the dialog gets them with the free leaps beside.
    const json record = {{"mop", jsonGet(*data_, "mop")}, {"freetimes", jsonGet(*data_, "freetimes")}};
    // Registered before the dialog is opened, so the handler for its count is in place from the
    // start.
    if (Global::baseMgr)
        Global::baseMgr->registerFn("train_mop", shared(), [](TrainingHallLayer& me, const json& n) { me.onTrainMop(n); });
    if (Global::uiMgr) Global::uiMgr->openui("quick_train", json::array({record}), shared());
}

void TrainingHallLayer::onTrainMop(const json& count) {
    const long long n = jsonToInt(count);
    std::weak_ptr<TrainingHallLayer> w = weak();
    // Statuses 3 and 4 name the count sent in their text.
    kit::post({.key = "quick_train", .fields = {{"gid", jsonGet(hero(), "id")}, {"times", n}}}, [w, n](const json& reply) {
        auto me = w.lock();
        if (!me || me->closing()) return;
        const json& general = jsonGet(reply, "general");
        if (!kit::statusOk(reply) || !general.is_object()) {
            hint(tr::quickTrainRefusal(reply, n));
            return;
        }
        json& h = me->hero();
        const long long before = jsonInt(h, "level");
        tr::fireTotal("zlupdataCombatNumber", jsonGet(reply, "combat"));
        for (const char* k : {"level", "exp", "levelupexp"}) h[k] = jsonGet(general, k);
        (*me->data_)["freetimes"] = jsonGet(reply, "freeleap");
        // A quick training of n counts n times towards the daily task, where a single leap counts
        // once.
        dailyTask::count(1, static_cast<double>(n));
        setText(me->widget("leap_count"), numText(jsonNum(reply, "freeleap")));
        setText(me->widget("train_exp"), jsonStr(general, "exp") + "/" + jsonStr(general, "levelupexp"));
        // With no animation the bar and level jump straight to the end state, and the hero
        // compared in endLeap is the one shown now.
        me->leap_show(me->widget("train_bar"), before, jsonInt(general, "level"), tr::fill(general), 0, 0, false);
        if (Global::baseMgr) Global::baseMgr->applyFn("train_mop_refresh", reply);
    });
}
