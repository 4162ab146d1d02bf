/*
 * Shows the ladder's leading names, the player's bet or own standing, and a reward that can be
 * claimed once a countdown has run out. init() binds the layout, draws both parts from the cached
 * record and starts a one-second timer. The timer and claim() share cdTime_: tick() lowers it and
 * locks the button meanwhile, and a claim's reply sets it anew. Touches on the names are tested
 * against their boxes and count only while this screen is the topmost on the scene.
 */
#include "ui/cross_server/CrossServerLayer.h"

#include "base/Global.h"
#include "base/PopScreen.h"
#include "base/SceneKit.h"
#include "commonData/StringTable.h"
#include "dialog/KillMessageDialog.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "guide/GuideTables.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"
#include "tool/Totals.h"
#include "ui/cross_server/CrossServerRules.h"
#include "ui/arena/LadderWidgets.h"

using kit::kHintZ;

using kit::setText;
using kit::show;
namespace cr = crossRules;

using kit::enable;
using ladderUi::inside;

namespace {

// Kept apart from the bet table because some codes have other texts there, such as -3 and -4.
constexpr kit::Refusal kRankRewardRefusals[] = {
    {2, {"warena_level_not_enough"}},    {-1, {"warena_have_fetch_reward"}}, {-2, {"warena_reward_fail_get_record"}},
    {-3, {"warena_reward_top300"}},      {-4, {"warena_reward_fetch_fail"}}, {-10, {"warena_rank_updating"}},
};
constexpr kit::Refusal kBetRewardRefusals[] = {
    {2, {"warena_level_not_enough"}},
    {-1, {"warena_have_fetch_reward"}},
    {-2, {"warena_reward_fail_get_record"}},
    {-3, {"warena_reward_fail_get_silverreward"}},
    {-4, {"warena_fail_get_yazhu_info"}},
    {-5, {"warena_fail_get_yazhu_target"}},
    {-6, {"warena_bet_fail_to_add_silver"}},
    {-10, {"warena_rank_updating"}},
};
constexpr kit::Hint kClaimOtherwise{"warena_fetch_reward_error"};

constexpr engine::Color3B kUp{60, 220, 80}, kDown{235, 60, 50};

// The leading places are numbered from 1 to kTop, and drawTop() and touchEnded() build the same
// names.
std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close_btn",   "enter_btn",      "arena_btn",     "store_btn",  "rules_btn",
                                  "caption_lbl", "name_lbl",       "rank_change_lbl", "rank_mark_lbl", "silver_lbl",
                                  "own_rank_lbl", "exploit_img",   "exploit_lbl",   "claim_btn",  "claim_lbl"};
    for (int i = 1; i <= CrossServerLayer::kTop; ++i) w.push_back("top_name_" + std::to_string(i));
    return w;
}

}  // namespace

const std::vector<std::string> CrossServerLayer::kWidgets = widgetList();

void CrossServerLayer::init() {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    kit::openWithSheet(*this, kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    CommonTool::FadeIn(root);

    onClick("close_btn", [](CrossServerLayer& me) { me.closeScreen(); });
    onClick("enter_btn", [](CrossServerLayer&) {
        if (Global::uiMgr) Global::uiMgr->openui("cross_server_main");
    });
    onClick("store_btn", [](CrossServerLayer&) {
        if (Global::uiMgr) Global::uiMgr->openui("cross_server_store");
    });
    onClick("arena_btn", [](CrossServerLayer& me) {
        if (!me.beginClose()) return;
        // Removal may release the last owner while this handler runs, so a local reference holds
        // the screen until it ends.
        auto keep = me.shared();
        me.removeFromParent();
        if (Global::uiMgr) Global::uiMgr->openui("fu_64");
    });
    onClick("rules_btn", [](CrossServerLayer& me) { me.showRules(); });
    onClick("claim_btn", [](CrossServerLayer& me) { me.claim(); }, kit::Sound | kit::Latch);

    drawTop();
    drawStanding();
    cdTime_ = cr::cooldown(*data_);
    // Called once by hand so that the button is right at once and not a second later; it needs
    // cdTime_ from the line above.
    tick();
    // The callback holds a bare this, so onExit() unschedules it by the same key.
    schedule([this](float) { tick(); }, 1.0f, "cross_cd");
}

void CrossServerLayer::onEnter() {
    engine::Layer::onEnter();
    listener_ = kit::enterStage(WinID::DailyActivities, weak(), &CrossServerLayer::touchBegan,
                                &CrossServerLayer::touchMoved, &CrossServerLayer::touchEnded);
}

void CrossServerLayer::onExit() {
    kit::popWin(WinID::DailyActivities);
    kit::stopListening(listener_);
    unschedule("cross_cd");
    engine::Layer::onExit();
}

void CrossServerLayer::closeScreen() {
    if (!beginClose()) return;
    CommonTool::FadeOutAndRemove(this);
}

void CrossServerLayer::drawTop() {
    const auto top = jsonList(*data_, "top");
    for (int i = 1; i <= kTop; ++i) {
        // A ladder of fewer than three leaves the places it lacks empty.
        const json& e = i <= static_cast<int>(top.size()) ? top[i - 1].get() : jsonNull();
        setText(widget("top_name_" + std::to_string(i)), jsonStr(e, "nickname"));
    }
}

void CrossServerLayer::drawStanding() {
    const json& bet = jsonGet(*data_, "bet");
    const cr::Claim kind = cr::claimOf(bet);
    if (kind == cr::Claim::None) return;
    // The two claims read the name from different fields, support here and nickname for a bet, and
    // only this one has an own rank and exploit to show.
    if (kind == cr::Claim::Rank) {
        setText(widget("caption_lbl"), STRING.text("your_support") + "：");
        setText(widget("name_lbl"), jsonStr(bet, "support"));
        const json& reward = jsonGet(*data_, "reward");
        setText(widget("own_rank_lbl"), jsonStr(reward, "rank"));
        setText(widget("exploit_lbl"), jsonStr(reward, "exploit"));
        show(widget("exploit_img"), true);
        show(widget("exploit_lbl"), true);
    } else {
        setText(widget("caption_lbl"), STRING.text("bet_target"));
        setText(widget("name_lbl"), jsonStr(bet, "nickname"));
    }
    const json& rank = jsonGet(bet, "rank");
    engine::Node* change = widget("rank_change_lbl");
    setText(change, jsonStr(rank, "before") + " → " + jsonStr(rank, "after"));
    setText(widget("silver_lbl"), jsonStr(bet, "silver"));
    const int mark = cr::rankMark(jsonGet(rank, "before"), jsonGet(rank, "after"));
    // The mark is placed 8 past the right edge of the change text, so that text has to be set
    // first. At x 100 and width 60, an anchor of 0 gives 168 and one of 0.5 gives 138.
    engine::Node* markLbl = widget("rank_mark_lbl");
    if (mark > 0) setText(markLbl, "↑", kUp);
    else if (mark < 0) setText(markLbl, "↓", kDown);
    else setText(markLbl, "");
    // The mark follows the change, however long its text.
    if (change && markLbl)
        markLbl->setPosition(change->getPosition().x + change->getContentSize().width * (1 - change->getAnchorPoint().x) + 8,
                             change->getPosition().y);
}

// Shows the value first and lowers it afterwards: from 3, the calls show 3, 2 and 1, and the
// fourth enables the button, three seconds after the first.
void CrossServerLayer::tick() {
    engine::Node* button = widget("claim_btn");
    if (cdTime_ > 0) {
        enable(button, false);
        setText(widget("claim_lbl"), CommonTool::secondTotime(cdTime_).first);
        --cdTime_;
        return;
    }
    enable(button, true);
    setText(widget("claim_lbl"), STRING.text("complete"));
}

void CrossServerLayer::claim() {
    // A reply sets cdTime_ before the next tick has disabled the button; this test stops a claim
    // in that gap.
    if (cdTime_ > 0) return;
    const json& bet = jsonGet(*data_, "bet");
    // drawStanding() asks the same claimOf(), so the reward requested is the kind shown on the
    // screen.
    switch (cr::claimOf(bet)) {
        case cr::Claim::Rank:
            request({.key = "worldarena_get_rank_reward", .refusals = kRankRewardRefusals, .otherwise = kClaimOtherwise},
                    [](CrossServerLayer& me, const json& reply) {
                        // Restarts the countdown, which tick() draws within a second. The bet
                        // record is not touched, so the labels stay as they are.
                        me.cdTime_ = jsonInt(reply, "cd");
                        kit::showHint(StringTable::fill(STRING.text("warena_reward_fetch_success"), {jsonStr(reply, "add")}),
                                      kHintZ);
                    });
            return;
        case cr::Claim::Bet:
            request({.key = "worldarena_get_bet_reward", .refusals = kBetRewardRefusals, .otherwise = kClaimOtherwise},
                    [](CrossServerLayer& me, const json& reply) {
                        totals::fire("updataSilver", reply, "silver");
                        me.cdTime_ = jsonInt(reply, "cd");
                        kit::showHint(STRING.text("congratulation") + jsonStr(reply, "add") + STRING.text("cross_name", 1),
                                      kHintZ);
                    });
            return;
        case cr::Claim::None: return;
    }
}

void CrossServerLayer::showRules() {
    auto* scene = engine::Director::instance().getRunningScene();
    if (!scene) return;
    auto layer = engine::Layer::create();
    // The veil, the picture and the close button share a layer of their own, so removing that
    // layer takes all three away.
    layer->setName(kRules);
    auto veil = KillMessageDialog::create();
    layer->addChild(veil, -1);
    const engine::Vec2 centre = engine::Director::instance().getVisibleOrigin() +
                                engine::Vec2{engine::Director::instance().getVisibleSize().width / 2,
                                             engine::Director::instance().getVisibleSize().height / 2};
    auto picture = engine::Sprite::createWithSpriteFrameName("wanfajieshao.png");
    picture->setName("rules_picture");
    picture->setPosition(centre);
    layer->addChild(picture);
    auto close = engine::ui::Button::create("btn_close_0.png", "btn_close_1.png", "", engine::ui::TextureResType::Plist);
    close->setName("rules_close_btn");
    const engine::Size size = picture->getContentSize();
    // Half the picture's size from the centre is its upper right corner: for 500 by 700, 250 to
    // the right and 350 up.
    close->setPosition(centre + engine::Vec2{size.width / 2, size.height / 2});
    // The layer owns the button and the button owns this listener, so a strong pointer here would
    // make the layer keep itself alive. Locking it in the handler holds the layer until the
    // removal is done.
    std::weak_ptr<engine::Node> w = layer;
    close->addClickEventListener([w](engine::ui::Widget*) {
        auto me = w.lock();
        if (!me) return;
        kit::playClick();
        me->removeFromParent();
    });
    layer->addChild(close, 1);
    // On the scene above the screen, so that the names know something lies over them.
    scene->addChild(layer, getLocalZOrder());
}

// The last child of the running scene counts as topmost. A screen that is not a direct child of
// that scene is never on top.
bool CrossServerLayer::onTop() const {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene || getParent() != scene || scene->getChildren().empty()) return false;
    return scene->getChildren().back().get() == this;
}

void CrossServerLayer::touchEnded(engine::Touch& touch) {
    if (closing() || !isVisible() || !onTop()) return;
    const engine::Vec2 p = touch.getLocation();
    const auto top = jsonList(*data_, "top");
    // Both limits are needed: the record may list fewer players than there are labels, and a label
    // without a player has no uid to open.
    for (int i = 1; i <= kTop && i <= static_cast<int>(top.size()); ++i) {
        engine::Node* name = widget("top_name_" + std::to_string(i));
        if (!name || !name->isVisible() || !inside(name->getWorldBoundingBox(), p)) continue;
        kit::playClick();
        if (Global::uiMgr) Global::uiMgr->openui("friend_info", jsonGet(top[i - 1].get(), "uid"));
        return;
    }
}
