/*
 * Shows the reply of a finished boss and lets the player claim the reward. init keeps the reply in
 * data_, binds the layout and calls updateUI, which fills the labels and settles on one reward
 * kind in kind_. claim posts the request; its callback hands the paid amounts to totals::fire,
 * builds the toast with showToast and closes the screen. The toast reads kind_ as updateUI left
 * it, so the kind comes from the opening reply while the amounts come from the claim's reply.
 */
#include "ui/boss/BossFinishLayer.h"

#include "base/Global.h"
#include "commonData/StringTable.h"
#include "dialog/HintDialog.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "manager/ScreenAdapterManager.h"
#include "tool/Totals.h"
#include "ui/boss/BossLayer.h"
#include "ui/boss/BossRules.h"

using kit::setFrame;
using kit::setText;
using kit::show;

namespace {

// Thirteen fixed names plus a name and a hit label for each top row, 19 in all with kTopRows at 3.
// Row numbers start at 1, as bossRules::topRow counts them.
std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close_btn",    "glow",       "reward_panel", "rank_lbl",  "hit_lbl",
                                  "powerup_lbl",  "silver_lbl", "reward_icon",  "reward_num", "lasthit_mark",
                                  "claim_btn",    "out_rank",   "out_hit"};
    for (int i = 1; i <= bossRules::kTopRows; ++i) {
        w.push_back("top_name_" + std::to_string(i));
        w.push_back("top_hit_" + std::to_string(i));
    }
    return w;
}

}  // namespace

const std::vector<std::string> BossFinishLayer::kWidgets = widgetList();

void BossFinishLayer::init(const json& reply) {
    // A reply that is not an object becomes an empty one, so updateUI can still run and fall back
    // on its defaults.
    data_ = reply.is_object() ? reply : json::object();
    // kFiles names no sheet for this screen, so the frames come from BossLayer's.
    kit::openWithSheet(*this, BossLayer::kFiles.sheet);
    if (!bind(kFiles.layout, kWidgets)) return;
    onClick("close_btn", [](BossFinishLayer& me) { me.closeScreen(); });
    if (engine::Node* close = widget("close_btn"))
        close->setPosition(Global::scrAdapter ? Global::scrAdapter->fitPoint(1065, 715) : engine::Vec2{1065, 715});
    if (engine::Node* glow = widget("glow"))
        glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(5, 180)));
    onClick("claim_btn", [](BossFinishLayer& me) { me.claim(); });
    updateUI();
}

void BossFinishLayer::updateUI() {
    const json& top = jsonGet(data_, "top");
    for (int i = 1; i <= bossRules::kTopRows; ++i) {
        const auto [name, hit] = bossRules::topRow(top, i, STRING.text("no_word"));
        setText(widget("top_name_" + std::to_string(i)), name);
        setText(widget("top_hit_" + std::to_string(i)), hit);
    }
    const json& reward = jsonGet(data_, "reward");
    setText(widget("rank_lbl"), jsonStr(reward, "rank"));
    setText(widget("hit_lbl"), jsonStr(reward, "hit", "0"));
    // A powerup of 0 hides the label; 20 reads "x20%".
    const bool powered = jsonNum(data_, "powerup") != 0;
    show(widget("powerup_lbl"), powered);
    if (powered) setText(widget("powerup_lbl"), "x" + jsonStr(data_, "powerup") + "%");
    setText(widget("silver_lbl"), jsonStr(reward, "silver", "0"));

    // Only one kind is shown, even when several are paid; none paid leaves the slot empty.
    kind_ = bossRules::chosenKind(reward);
    show(widget("reward_icon"), kind_ != 0);
    if (kind_) setFrame(widget("reward_icon"), bossRules::kindIcon(kind_));
    setText(widget("reward_num"), kind_ ? jsonStr(reward, bossRules::kindField(kind_)) : "");

    show(widget("lasthit_mark"), jsonInt(reward, "lasthit") == 1);
    setText(widget("out_rank"), jsonStr(reward, "rank"));
    setText(widget("out_hit"), jsonStr(reward, "hit", "0"));
}

void BossFinishLayer::closeScreen() {
    if (!beginClose()) return;
    kit::unloadSheet(BossLayer::kFiles.sheet, BossLayer::kFiles.texture);
    removeFromParent();
}

void BossFinishLayer::claim() {
    if (closing()) return;
    // The callback holds a weak pointer, so a claim still out does not keep a removed screen
    // alive.
    std::weak_ptr<BossFinishLayer> w = weak();
    // The transport's spinner takes every touch while the claim is out. Every status closes the
    // screen, one other than 1 after the general failure text.
    kit::post(
        {.key = "worldboss_reward"},
        [w](const json& reply) {
            auto me = w.lock();
            if (!me || me->closing()) return;
            // A status 1 without an object body counts as a failure too, because the amounts are
            // read from the body's reward.
            if (kit::statusIs(reply, 1, true) && reply.is_object()) {
                const json& got = jsonGet(reply, "reward");
                totals::fire(got, {totals::kSilver, totals::kGold});
                me->showToast(got);
            } else {
                kit::showHint(STRING.text("undefined_error"), kToastZ);
            }
            // A claim closes the screen whatever it answers.
            if (me->beginClose()) me->removeFromParent();
        });
}

// Lays the pieces out from left to right, with x as the running left edge. A title 100 wide at 0
// puts a 40 wide icon at 106 and the amount at 152.
void BossFinishLayer::showToast(const json& claimed) {
    auto toast = engine::Node::create();
    toast->setName("reward_toast");
    float x = 0;
    auto place = [&](const engine::NodePtr& piece, const std::string& name, float width) {
        piece->setName(name);
        piece->setAnchorPoint({0, 0.5f});
        piece->setPosition(x, 0);
        toast->addChild(piece);
        x += width + 6;
    };
    auto label = [](const std::string& text, float size) { return engine::Label::createWithTTF(text, STRING.TYPE(), size); };
    auto title = label(STRING.text("congratulation"), 22);
    place(title, "toast_title", title->getContentSize().width);
    // With no kind chosen the icon and its amount are left out, and the silver follows the title
    // directly.
    if (kind_) {
        auto icon = engine::Sprite::createWithSpriteFrameName(bossRules::kindIcon(kind_));
        place(icon, "toast_icon", icon->getContentSize().width);
        auto amount = label(jsonStr(claimed, bossRules::kindField(kind_), "0"), 18);
        place(amount, "toast_amount", amount->getContentSize().width);
    }
    auto silverIcon = engine::Sprite::createWithSpriteFrameName("silver.png");
    place(silverIcon, "toast_silver_icon", silverIcon->getContentSize().width);
    auto silver = label(jsonStr(claimed, "silver", "0"), 18);
    place(silver, "toast_silver", silver->getContentSize().width);
    toast->setContentSize({x, 40});
    // Moves the row left by half its width so that it is centred on the holder's origin: a row of
    // 300 starts at -150.
    toast->setPosition(-x / 2, 0);
    auto holder = engine::Node::create();
    holder->addChild(toast);
    if (auto* scene = engine::Director::instance().getRunningScene())
        scene->addChild(HintDialog::createWithNode(holder), kToastZ);
}
