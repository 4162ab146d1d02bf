/*
 * Runs a prize wheel as one tagged action sequence. A tap on the start button sends a request; its
 * reply goes to animation, which finds the prize's frame, lights the frames in turn and settles
 * the wheel on the last of them before the hero dialog opens. spinning_ spans the request and the
 * turn and keeps a second spin from starting. start_pos carries the landing frame over to the next
 * spin. Callbacks that run later hold the layer weakly and do nothing once it is gone.
 */
#include "ui/gift/HeroRotateLayer.h"

#include "base/Global.h"
#include "dialog/GainHeroDialog.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "manager/UIManager.h"
#include "ui/gift/GiftRules.h"

namespace {

std::vector<std::string> widgetList() {
    std::vector<std::string> w;
    for (int i = 1; i <= gift::kWheelFrames; ++i) {
        w.push_back("frame_" + std::to_string(i));
        w.push_back("hero_" + std::to_string(i));
    }
    w.push_back("start_btn");
    w.push_back("close");
    return w;
}

}  // namespace

const std::vector<std::string> HeroRotateLayer::kWidgets = widgetList();

void HeroRotateLayer::init(const json& reply) {
    data_ = reply;
    start_pos = 1;
    dialog = false;
    if (!openPop({kFiles.layout, &kWidgets, ""})) return;
    onClick("close", [](HeroRotateLayer& me) { me.close(); });
    onClick("start_btn", [](HeroRotateLayer& me) { me.start(); });
    updateUI();
}

const json& HeroRotateLayer::heroAt(int frame) const {
    return jsonGet(jsonGet(jsonGet(data_, "hero"), static_cast<size_t>(frame - 1)), "info");
}

// Frames count from 1 and the reply's heroes from 0, so hero_3 shows heroes[2]. The size is tested
// before the index, and a picture without a hero is hidden.
void HeroRotateLayer::updateUI() {
    const auto heroes = jsonList(data_, "hero");
    for (int i = 1; i <= gift::kWheelFrames; ++i) {
        const bool has = static_cast<size_t>(i) <= heroes.size() && jsonGet(heroes[i - 1].get(), "info").is_object();
        engine::Node* pic = widget("hero_" + std::to_string(i));
        kit::show(pic, has);
        if (has) kit::setFrame(pic, "a" + jsonStr(jsonGet(heroes[i - 1].get(), "info"), "image") + ".png");
    }
    // No frame is numbered 0, so this leaves them all unlit.
    frame_sp(0);
}

void HeroRotateLayer::frame_sp(int k) {
    lit_ = k;
    for (int i = 1; i <= gift::kWheelFrames; ++i)
        kit::setFrame(widget("frame_" + std::to_string(i)), i == k ? "jiangpinkuangxuanzhong.png" : "jiangpinkuang.png");
}

void HeroRotateLayer::onEnter() {
    PopScreen::onEnter();
    frames_ = kit::listenAhead(weak(), &HeroRotateLayer::touchBegan, &HeroRotateLayer::touchMoved,
                               &HeroRotateLayer::touchEnded);
}

// Releases the listener taken in onEnter, so the two calls must stay paired.
void HeroRotateLayer::onExit() {
    kit::stopListening(frames_);
    PopScreen::onExit();
}

bool HeroRotateLayer::touchBegan(engine::Touch& touch) {
    if (dialog || closing()) return true;
    for (int i = 1; i <= gift::kWheelFrames; ++i) {
        engine::Node* frame = widget("frame_" + std::to_string(i));
        if (!frame || !frame->isVisible()) continue;
        // In the frame's own space its corner is the origin, so the test against 0 and its size
        // holds wherever the frame stands.
        const engine::Vec2 p = frame->convertToNodeSpace(touch.getLocation());
        const engine::Size s = frame->getContentSize();
        if (p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) continue;
        const json& hero = heroAt(i);
        // A frame without a hero is inert.
        if (hero.is_object() && Global::uiMgr) Global::uiMgr->openui("look_hero_info", hero);
        break;
    }
    return true;
}

void HeroRotateLayer::start() {
    if (closing() || spinning_) return;
    // Raised before the request goes out, so a second tap during the wait for the server is turned
    // away.
    spinning_ = true;
    std::weak_ptr<HeroRotateLayer> w = weak();
    const bool sent = request(
        {.key = "first_recharge_action",
         .refusalField = "msg",
         .onEnd = [w](kit::Outcome) {
             if (auto me = w.lock()) me->spinning_ = false;
         }},
        [w](HeroRotateLayer& me, const json& reply) {
            if (Global::uiMgr) Global::uiMgr->openui("hero_info");
            me.spinning_ = true;
            // A copy, because the landing callback reads it after the spin, when the reply passed
            // by reference may be gone.
            const json prize = jsonGet(reply, "getvalue");
            me.animation(reply, [w, prize] {
                auto me = w.lock();
                if (!me || me->closing()) return;
                engine::Scene* scene = engine::Director::instance().getRunningScene();
                if (!scene) return;
                auto gained = GainHeroDialog::create({{"image", jsonGet(prize, "image")}, {"name", jsonGet(prize, "name")}});
                scene->addChild(gained, kGainZ);
            });
        });
    // No request went out, so the flag raised above is lowered here; left up, it would block later
    // taps.
    if (!sent) spinning_ = false;
}

// Each step lights its frame and waits kStepTime, and one more wait follows the last. From 1 to 3
// there are 14 steps: frame 3 lights at 1.3 s and the landing comes at 1.5 s.
void HeroRotateLayer::animation(const json& reply, std::function<void()> landed) {
    end_pos = gift::prizeFrame(jsonGet(data_, "hero"), jsonGet(jsonGet(reply, "getvalue"), "generalid"));
    const std::vector<int> steps = gift::spinSteps(start_pos, end_pos);
    steps_ = 0;
    spinning_ = true;
    std::weak_ptr<HeroRotateLayer> w = weak();
    std::vector<engine::FiniteTimeActionPtr> seq;
    for (int k : steps) {
        seq.push_back(engine::CallFunc::create([w, k] {
            if (auto me = w.lock()) {
                ++me->steps_;
                me->frame_sp(k);
            }
        }));
        seq.push_back(engine::DelayTime::create(gift::kStepTime));
    }
    seq.push_back(engine::DelayTime::create(gift::kStepTime));
    // The prize's frame, or start_pos again when no frame matched, as the full turn ends where it
    // began.
    const int landing = steps.empty() ? start_pos : steps.back();
    seq.push_back(engine::CallFunc::create([w, landing, landed = std::move(landed)] {
        auto me = w.lock();
        if (!me) return;
        // Position and flag are settled before `landed` runs, so the callback finds the wheel at
        // rest.
        me->start_pos = landing;
        me->spinning_ = false;
        if (landed) landed();
    }));
    auto spin = engine::Sequence::create(seq);
    spin->setTag(kSpinTag);
    // Clears any earlier spin under the same tag, so two sequences never move the light at once.
    stopActionByTag(kSpinTag);
    runAction(spin);
}

void HeroRotateLayer::close() {
    // The spin ends with the wheel: no landing, no hero dialog.
    stopActionByTag(kSpinTag);
    // The landing callback that would lower the flag was stopped with the spin.
    spinning_ = false;
    closePop();
}
