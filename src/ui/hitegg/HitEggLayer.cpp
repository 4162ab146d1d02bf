/*
 * Runs the eggs screen on the record behind data_: it counts the cooldowns down, keeps the button
 * captions in step and carries a hit from the tap to its result. hit sends the request, hitDone
 * stores the new cooldown and switches the buttons off, shine plays the animation, and handOn
 * opens what fits the reward. The timers and the replies write cooldowns into the same record
 * through egg. While the shine plays, shining_ keeps further hits out.
 */
#include "ui/hitegg/HitEggLayer.h"

#include "base/Global.h"
#include "base/IconTextLine.h"
#include "base/PopScreen.h"
#include "base/SceneKit.h"
#include "commonData/StringTable.h"
#include "dialog/ConfirmDialog.h"
#include "dialog/GainHeroDialog.h"
#include "dialog/KillMessageDialog.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "manager/PathManager.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"
#include "ui/hitegg/EggRules.h"
#include "ui/hitegg/GetTenRewardLayer.h"
#include "ui/hitegg/PreviewRewardLayer.h"

using kit::kHintZ;

using engine::ui::findWidget;

namespace {

constexpr const char* kSheets[] = {"pop/egg", "effects/effectsRes"};
constexpr float kCountdownRise = 50;

constexpr kit::Refusal kHitRefusals[] = {{-1, "sanctumworld_func_close"}, {-2, "parameter_error"},
                                         {-3, "eggpop_get_info_fail"},    {-4, "no_gold"},
                                         {-5, "get_reward_info_fail"},    {-6, "eggpop_hero_exist"},
                                         {-7, "vip_lv_too_low"}};

std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"eggpop_bg", "close", "eggpop_flag", "preview_btn"};
    // Three names for each egg, such as egg_1, hit_1 and desc_1; the rest of the code builds the
    // same names from the egg's number.
    for (int k = 1; k <= hitegg::kEggs; ++k)
        for (const char* part : {"egg_", "hit_", "desc_"}) w.push_back(part + std::to_string(k));
    return w;
}

using kit::addToScene;

}  // namespace

const std::vector<std::string> HitEggLayer::kWidgets = widgetList();

void HitEggLayer::init() {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    // The blocker stands on the running scene, under the screen, and leaves with it.
    if (engine::Scene* scene = engine::Director::instance().getRunningScene()) {
        auto blocker = KillMessageDialog::create();
        blocker->setName("eggs_blocker");
        scene->addChild(blocker, kBlockerZ, KillMessageDialog::kTag);
        CommonTool::KillFadeIn(blocker.get());
        blocker_ = blocker;
    }
    for (const char* sheet : kSheets) kit::loadSheet(std::string(sheet) + ".plist");
    popRoot_ = kit::popRootOf(bind(kFiles.layout, kWidgets));
    if (!popRoot_) return;
    onClick("close", [](HitEggLayer& me) { me.close(); });
    onClick("preview_btn", [](HitEggLayer& me) {
        addToScene(PreviewRewardLayer::create(jsonGet(*me.data_, "preview")), kPreviewZ);
    });
    for (int k = 1; k <= hitegg::kEggs; ++k) {
        kit::setText(widget("desc_" + std::to_string(k)), STRING.text("egg_result") + jsonStr(egg(k), "description"));
        onClick("hit_" + std::to_string(k), [k](HitEggLayer& me) { me.tapHit(k); }, kit::Sound | kit::Latch);
    }
    // The owned-hero notice in handOn names this function for its button. Nothing here waits for
    // the answer, so the function is empty.
    if (Global::baseMgr) Global::baseMgr->registerFn("hitegg_hero_a", shared(), [](HitEggLayer&) {});
    hit_btn_state();
    std::weak_ptr<HitEggLayer> w = weak();
    // The one-off call puts the countdowns up before the one-second timer first fires.
    scheduleOnce([w](float) {
        if (auto me = w.lock()) me->cd_state();
    }, 0.3f, "egg_cd_first");
    schedule([w](float) {
        if (auto me = w.lock()) me->cd_state();
    }, 1.0f, "egg_cd");
}

json& HitEggLayer::egg(int k) {
    // A stand-in for an egg the reply lacks: read as empty, never written (callers check).
    static json none;
    // Cleared on every call, because all failed lookups share this one object.
    none = nullptr;
    if (!data_->is_object()) return none;
    auto list = data_->find("list");
    if (list == data_->end() || !list->is_array() || k < 1 || static_cast<size_t>(k) > list->size()) return none;
    // Eggs count from 1 and the list from 0. The result refers into the record itself, so a
    // cooldown written through it stays.
    json& e = (*list)[static_cast<size_t>(k - 1)];
    return e.is_object() ? e : none;
}

// A read-only lookup: an egg outside the list counts as having no cooldown.
long long HitEggLayer::cooldown(int k) const {
    const auto eggs = jsonList(*data_, "list");
    return k >= 1 && static_cast<size_t>(k) <= eggs.size() ? jsonInt(eggs[k - 1].get(), "eggcd") : 0;
}

void HitEggLayer::onEnter() {
    Screen::onEnter();
    kit::pushWin(WinID::GoldenEggs);
    // The handle is kept so that onExit can stop this listener.
    listener_ = kit::listenAhead(kit::TouchHandlers{[](engine::Touch&) { return true; }, {}, {}});
}

void HitEggLayer::onExit() {
    kit::popWin(WinID::GoldenEggs);
    kit::stopListening(listener_);
    unscheduleAllCallbacks();
    // The blocker is a child of the scene, not of this screen, so it has to be taken away
    // separately.
    kit::removeBlocker(blocker_);
    for (const char* sheet : kSheets) kit::unloadPopSheet(sheet);
    Screen::onExit();
}

void HitEggLayer::cd_state() {
    // The eggs whose countdown shows from now: a backdrop and a text each, above the egg's button.
    std::vector<int> fresh;
    // An egg is fresh when its cooldown is not 0 and its label does not exist yet, so repeated
    // ticks add no second label. The button and its parent are checked here, which is why the code
    // that places and adds the rows uses them without a test.
    for (int k = 1; k <= hitegg::kEggs; ++k) {
        engine::Node* button = widget("hit_" + std::to_string(k));
        if (button && button->getParent() && jsonInt(egg(k), "eggcd") != 0 &&
            !button->getParent()->getChildByName("cd_" + std::to_string(k)))
            fresh.push_back(k);
    }
    // Makes the setter for one kind of row. The name it gives, such as cd_2 or cd_bg_2, is how
    // later ticks find the label again or remove it.
    const auto place = [this](const char* prefix) {
        return [this, prefix](engine::ui::Widget& w, const int& k, size_t) {
            engine::Node* button = widget("hit_" + std::to_string(k));
            w.setName(prefix + std::to_string(k));
            w.setPosition({button->getPositionX(), button->getPositionY() + kCountdownRise});
        };
    };
    const auto backdrops = kit::buildRows<int>(typeName(), kCountdownBg, fresh, place("cd_bg_"));
    const auto texts = kit::buildRows<int>(typeName(), kCountdown, fresh, place("cd_"));
    // Index i stands for the same egg in fresh, backdrops and texts; the bound keeps both built
    // lists from being read past their end.
    for (size_t i = 0; i < backdrops.size() && i < texts.size(); ++i) {
        engine::Node* parent = widget("hit_" + std::to_string(fresh[i]))->getParent();
        parent->addChild(backdrops[i]);
        parent->addChild(texts[i]);
    }

    for (int k = 1; k <= hitegg::kEggs; ++k) {
        const std::string n = std::to_string(k);
        engine::Node* button = widget("hit_" + n);
        if (!button || !button->getParent()) continue;
        engine::Node* parent = button->getParent();
        json& e = egg(k);
        const long long cd = jsonInt(e, "eggcd");
        // Shows the value first and lowers it afterwards: a cooldown of 2 shows 2, then 1, and the
        // tick after that finds 0 and removes the label and its backdrop.
        if (cd != 0) {
            auto* label = dynamic_cast<engine::ui::Text*>(parent->getChildByName("cd_" + n).get());
            if (label) label->setString(hitegg::countdownText(cd));
            if (e.is_object()) e["eggcd"] = cd - 1;
        } else {
            parent->removeChildByName("cd_" + n);
            parent->removeChildByName("cd_bg_" + n);
        }
    }
    // Runs after the loop, so the captions follow the lowered cooldowns.
    hit_btn_state();
}

void HitEggLayer::hit_btn_state() {
    for (int k = 1; k <= hitegg::kEggs; ++k) {
        const std::string n = std::to_string(k);
        auto* button = widget<engine::ui::Button>("hit_" + n);
        if (!button) continue;
        button->setTitleText("");
        // The caption is rebuilt on every tick; without this removal a new one would pile up on
        // the old each second.
        button->removeChildByName("caption");
        const hitegg::Caption c = hitegg::captionOf(k, jsonInt(egg(k), "eggcd"));
        engine::NodePtr caption =
            c.priced ? kit::line("caption", {{kit::lineText(STRING.text("hit_egg", c.entry), 20, "caption_text"), 1.0f},
                                             {kit::lineIcon("diamond.png", "caption_diamond"), 0.8f},
                                             {kit::lineText("x" + jsonStr(egg(k), "price"), 20, "caption_price"), 1.0f}})
                     : kit::line("caption", {{kit::lineText(STRING.text("hit_egg", c.entry), 20, "caption_text"), 1.0f}});
        const engine::Size size = button->getContentSize();
        caption->setPosition({size.width / 2 - caption->getContentSize().width / 2, size.height / 2});
        button->addChild(caption, 2);
    }
}

void HitEggLayer::tapHit(int k) {
    hit(k);
    // From the first tap on, the result pop-ups may ask for another hit.
    if (Global::baseMgr)
        Global::baseMgr->registerFn("open_card", shared(), [](HitEggLayer& me, const json& egg) {
            // The pop-ups send back the id that shine put into the reward; hit checks its range.
            me.hit(static_cast<int>(jsonToInt(egg)));
        });
}

void HitEggLayer::hit(int k) {
    // The tests stand here and not in tapHit, because "open_card" calls come straight to hit. Only
    // eggs 1 to 3 pass, and nothing is sent while the screen closes, a shine plays or waiting()
    // holds.
    if (closing() || shining_ || waiting() || k < 1 || k > hitegg::kEggs) return;
    request({.key = "hit_egg_hit", .fields = {{"id", k}}, .refusals = kHitRefusals},
            [k](HitEggLayer& me, const json& reply) { me.hitDone(k, reply); });
}

void HitEggLayer::hitDone(int k, const json& reply) {
    const json& reward = jsonGet(reply, "reward");
    // Without an object under "1" there is nothing to show, so this leaves before the cooldown or
    // the buttons are touched.
    if (!jsonGet(reward, "1").is_object()) {
        kit::showHint(STRING.text("undefined_error"), kHintZ);
        return;
    }
    kit::fireTotals(reply, {nullptr, nullptr, "all_gold"});
    // The new cooldowns are keyed by the egg's number as text: egg 2 reads "2". When the key
    // yields null, the old cooldown stays.
    const json& cd = jsonGet(jsonGet(reply, "eggcd"), std::to_string(k));
    json& e = egg(k);
    if (e.is_object() && !cd.is_null()) e["eggcd"] = jsonToInt(cd);
    // Off until the end of the shine switches them on again.
    setButtons(false);
    shine(k, reward);
}

void HitEggLayer::setButtons(bool on) {
    for (int k = 1; k <= hitegg::kEggs; ++k)
        if (auto* b = widget<engine::ui::Widget>("hit_" + std::to_string(k))) {
            b->setEnabled(on);
            b->setBright(on);
        }
}

// The reward is taken by value because it gains two fields here and has to last until the
// animation's callback.
void HitEggLayer::shine(int k, json reward) {
    engine::Node* picture = widget("egg_" + std::to_string(k));
    shining_ = true;
    const std::string file = PathManager().getPop("card_shine_anim.png");
    auto sprite = engine::Sprite::create(file);
    sprite->setName("egg_shine");
    sprite->setTag(kShineTag);
    if (picture) sprite->setPosition(picture->getPosition());
    // The sprite goes beside the egg's picture, under the same parent, so the picture's position
    // holds for it. Without a picture it is added to the screen itself.
    if (engine::Node* parent = picture ? picture->getParent() : this) parent->addChild(sprite, 5);
    std::weak_ptr<HitEggLayer> w = weak();
    std::weak_ptr<engine::Node> ws = sprite;
    // The result pop-ups read these: the id to hit the same egg again, the price for the button's
    // caption.
    reward["id"] = k;
    reward["price"] = jsonGet(egg(k), "price");
    sprite->runAction(engine::Sequence::create({engine::ScaleTo::create(0.2f, 0, 1), engine::ScaleTo::create(0.3f, 1, 1)}));
    // Runs alongside the stretch above; the end of the frame animation, not of the stretch,
    // carries the hit on.
    sprite->runAction(CommonTool::PlayFrameAction(file, 4, 12, 0.1f, [w, ws, reward] {
        auto me = w.lock();
        // A screen that is closing hands nothing on, so no result opens over it.
        if (!me || me->closing()) return;
        // Lowered before handOn, so another hit asked for by the result is not refused on its
        // account.
        me->shining_ = false;
        me->setButtons(true);
        if (auto s = ws.lock()) s->removeFromParent();
        me->handOn(reward);
    }));
}

// A ten-draw and a single reward travel on whole, with id and price; a hero's dialog gets only
// what it shows from the entry under "1".
void HitEggLayer::handOn(json reward) {
    switch (hitegg::handOffOf(reward)) {
        case hitegg::HandOff::Ten:
            addToScene(GetTenRewardLayer::create(reward), kTenZ);
            break;
        case hitegg::HandOff::NewHero: {
            kit::tellGuide();
            const json& value = jsonGet(jsonGet(reward, "1"), "value");
            addToScene(GainHeroDialog::create({{"name", jsonGet(value, "name")}, {"image", jsonGet(value, "image")}}), kHeroZ);
            break;
        }
        case hitegg::HandOff::OwnedHero: {
            auto notice = ConfirmDialog::create(hitegg::haveHeroText(jsonGet(reward, "1")));
            notice->setFunc(STRING.text("confirm"), "hitegg_hero_a");
            notice->setOneBtn();
            addToScene(notice, kNoticeZ);
            break;
        }
        case hitegg::HandOff::Single:
            // This result opens through the router, the other three straight on the scene; without
            // a router nothing opens.
            if (Global::uiMgr) Global::uiMgr->openui("egg_break", reward);
            break;
    }
}

void HitEggLayer::close() {
    // When beginClose refuses, neither the fade nor the guide is started again.
    if (!beginClose()) return;
    // The veil and the panel fade together; the blocker itself goes when the screen leaves.
    kit::fadeOutPop(*this, blocker_, popRoot_);
    kit::tellGuide();
}
