/*
 * Shows the card's figures from a cached record, counts its time down once a second and lets the
 * day's reward be claimed. init reads the record, and from then on the count lives in cd_, which
 * tick alone changes. The record's "get" code decides whether the claim button is grey or live,
 * and a successful claim writes the new figures to the labels and greys it.
 */
#include "ui/goldpig/GoldPigLayer.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/StringTable.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "manager/UIManager.h"
#include "tool/Totals.h"
#include "ui/goldpig/GoldPigWanfaLayer.h"

using kit::kHintZ;

void GoldPigLayer::init(const json& arg) {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    cd_ = jsonInt(*data_, "cd");
    engine::Node* root = openPop({kFiles.layout, &kWidgets, kFiles.sheet});
    if (!root) return;
    // An argument other than kFromPromo, or one that gives no number and so counts as 0, leaves
    // the badge out.
    if (jsonToInt(arg, 0) == kFromPromo) {
        auto badge = engine::ui::ImageView::create("need6.png", engine::ui::TextureResType::Plist);
        badge->setName("badge");
        badge->setPosition({330, 590});
        root->addChild(badge, 4);
    }
    kit::setText(widget("gold_lbl"), jsonStr(*data_, "gold"));
    kit::setText(widget("surplus_lbl"), jsonStr(*data_, "surplus"));
    kit::setText(widget("day_lbl"), jsonStr(*data_, "day"));
    initClaim();
    onClick("pay_btn", [](GoldPigLayer& me) {
        if (!me.beginClose()) return;
        auto keep = me.shared();
        me.removeFromParent();
        if (Global::uiMgr) Global::uiMgr->openui("vippay");
    });
    onClick("rule_btn", [](GoldPigLayer&) {
        if (engine::Scene* scene = engine::Director::instance().getRunningScene())
            scene->addChild(GoldPigWanfaLayer::create(), kRulesZ);
    });
    onClick("close", [](GoldPigLayer& me) { me.closePop(); });
    // Called by hand so the label is right at once and not a second late. With no time left it
    // sets cd_ to -1, and the check below then skips the timer. With cd 1 it shows 1 and leaves 0,
    // so the timer starts and its first run hides the label and stops it.
    tick();
    if (cd_ < 0) return;
    std::weak_ptr<GoldPigLayer> w = weak();
    schedule(
        [w](float) {
            if (auto me = w.lock()) me->tick();
        },
        1.0f, "gold_pig_cd");
}

void GoldPigLayer::tick() {
    auto* label = widget("cd_lbl");
    if (cd_ <= 0) {
        // Once it has run out it stays hidden.
        kit::show(label, false);
        cd_ = -1;
        unschedule("gold_pig_cd");
        return;
    }
    kit::show(label, true);
    kit::setText(label, kit::countdownText(cd_));
    --cd_;
}

void GoldPigLayer::initClaim() {
    const json& get = jsonGet(*data_, "get");
    // Without a numeric code the button keeps its layout look and gets no handler.
    if (!totals::numeric(get)) return;
    // 0 is not yet earned, 1 is ready to claim and 2 is already taken; only 1 attaches a handler.
    switch (jsonToInt(get, -1)) {
        case 0: greyClaim("no_complete"); break;
        case 1:
            if (auto* b = widget<engine::ui::Button>("get_btn")) b->setTitleText(STRING.text("complete"));
            onClick("get_btn", [](GoldPigLayer& me) { me.claim(); }, kit::Sound | kit::Latch);
            break;
        case 2: greyClaim("already_complete"); break;
        default: break;  // the layout's button as it stands
    }
}

// Also called after a successful claim, when the button still has its handler; turning touch off
// is what stops a second press.
void GoldPigLayer::greyClaim(const char* titleKey) {
    auto* button = widget<engine::ui::Button>("get_btn");
    if (!button) return;
    button->setBright(false);
    button->setTouchEnabled(false);
    button->setTitleText(STRING.text(titleKey));
}

void GoldPigLayer::claim() {
    static constexpr kit::Refusal kRefusals[] = {{-1, {"activity_closed"}},     {-2, {"get_activity_info_fail"}},
                                                 {-3, {"bearpop_not_reach"}},   {-4, {"bearpop_all_over"}},
                                                 {-5, {"bearpop_had_receive"}}, {-6, {"yuandan_error"}}};
    request({.key = "gold_pig_reward", .refusals = kRefusals, .otherwise = kit::Hint{"undefined_error"}, .refusalZ = kHintZ},
            [](GoldPigLayer& me, const json& reply) { me.claimed(reply); });
}

void GoldPigLayer::claimed(const json& reply) {
    if (closing()) return;
    kit::showHint(STRING.text("complete_success"), kHintZ);
    kit::fireTotals(reply, {.gold = "all_gold"});
    kit::setText(widget("surplus_lbl"), jsonStr(reply, "surplus"));
    kit::setText(widget("day_lbl"), jsonStr(reply, "day"));
    greyClaim("already_complete");
}
