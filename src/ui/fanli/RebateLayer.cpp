/*
 * Fills the rebate popup from the cached "fanli" record, counts the event's time down and carries
 * out claims. init() opens the popup, builds the rows and starts a one-second timer. A tap on a
 * claimable row goes through claim() to the server and comes back in claimed(), which changes that
 * one row in place instead of rebuilding the list. What ties the steps together is the row's
 * place: it is captured when the row is built and turned back into the row's widget name when the
 * reply arrives.
 */
#include "ui/fanli/RebateLayer.h"

#include <algorithm>

#include "base/Global.h"
#include "base/IconTextLine.h"
#include "base/SceneKit.h"
#include "commonData/StringTable.h"
#include "dialog/HintDialog.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "guide/GuideManager.h"
#include "manager/UIManager.h"

using kit::kHintZ;

namespace rebate {

// Code 2 has no case of its own, so it shows the diamond just as an unknown code does.
std::string kindPicture(const json& code) {
    switch (jsonToInt(code, 0)) {
        case 1: return "silver.png";
        case 3: return "practicepop_ft.png";
        case 4: return "rune1.png";
        case 5: return "rune2.png";
        case 6: return "rune3.png";
        case 7: return "stone.png";
        default: return "diamond.png";
    }
}

std::optional<float> DownPager::press() {
    // With 5 rows the limit is 2.5: from step 1 the presses give 25 and 50, then step 3 is past
    // the limit, so that press yields nothing and resets, and the next one gives 0.
    if (step > limit) {
        step = 0;
        return std::nullopt;
    }
    const float percent = std::min(25.0f * static_cast<float>(step), 100.0f);
    ++step;
    return percent;
}

}  // namespace rebate

namespace {

// A claimed row shows the claimed picture where its button was, and takes no more taps.
void showClaimed(engine::ui::Button* button) {
    if (!button) return;
    // The same picture goes in three times so that the button looks alike in each of its states.
    button->loadTextures("rushpop_got.png", "rushpop_got.png", "rushpop_got.png", engine::ui::TextureResType::Plist);
    button->setScale(RebateLayer::kClaimedScale);
    button->setTitleText("");
    button->setTouchEnabled(false);
}

}  // namespace

void RebateLayer::init() {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    cd_ = jsonInt(*data_, "cd");
    // A popup that fails to open gets no handlers, rows or timer.
    if (!openPop({kFiles.layout, &kWidgets, kFiles.sheet, WinID::LevySilver})) return;
    onClick("close", [](RebateLayer& me) { me.closePop(); });
    onClick("pay_btn", [](RebateLayer& me) {
        me.closePop();
        if (Global::uiMgr) Global::uiMgr->openui("vippay");
    });
    kit::setText(widget("gold_lbl"), jsonStr(*data_, "gold") + STRING.text("gk_gift_carde_name", 2));
    fillRows();
    onClick("down_btn", [](RebateLayer& me) {
        const std::optional<float> to = me.pager_.press();
        auto* list = me.widget<engine::ui::ListView>("list");
        if (to && list) list->scrollToPercentVertical(*to, 0.5f, true);
    });
    // Called once by hand so the label has its starting value at once, not a second later.
    tick();
    // The timer holds a weak reference: it must not keep the popup alive, and a tick after the
    // popup has gone does nothing.
    std::weak_ptr<RebateLayer> w = weak();
    // Past zero it goes on counting: the event's end closes nothing here.
    schedule(
        [w](float) {
            if (auto me = w.lock()) me->tick();
        },
        1.0f, "fanli_cd");
}

void RebateLayer::tick() {
    // Shown before it is lowered: a "cd" of 10 reads 10 on opening and 9 at the first timer tick.
    kit::setText(widget("cd_lbl"), kit::countdownText(cd_));
    --cd_;
}

void RebateLayer::fillRows() {
    auto* list = widget<engine::ui::ListView>("list");
    if (!list) return;
    list->removeAllItems();
    const std::vector<kit::ListEntry> rows = kit::listRows(jsonGet(*data_, "list"));
    // Set anew with the rows because the limit depends on how many there are. Step 1 makes the
    // first press go to 25 % and not to the top.
    pager_ = {static_cast<double>(rows.size()) / 2.0, 1};
    kit::fillList<kit::ListEntry>(*list, typeName(), kRow, rows,
                                  [this](engine::ui::Widget& row, const kit::ListEntry& e, size_t at) {
        const json& r = *e.record;
        kit::setText(engine::ui::findWidget(&row, "need_num"), jsonStr(r, "count"));
        kit::setFrame(engine::ui::findWidget(&row, "give_icon"), rebate::kindPicture(jsonGet(r, "type")));
        kit::setText(engine::ui::findWidget(&row, "give_num"), jsonStr(r, "param"));
        auto* button = engine::ui::findWidgetAs<engine::ui::Button>(&row, "claim_btn");
        if (!button) return;
        // The fallback 0 lands in the default branch, so a row becomes claimable on an explicit 1
        // alone.
        switch (jsonToInt(jsonGet(r, "status"), 0)) {
            case 1:
                // The handler owns a copy of the id and does not lean on the row's record staying
                // where it is.
                kit::onCell<RebateLayer>(row, "claim_btn", weak(),
                                         [at, id = jsonGet(r, "id")](RebateLayer& me) { me.claim(at, id); },
                                         kit::Sound | kit::Latch);
                break;
            case 2: showClaimed(button); break;
            default:
                // Still ahead: a grey button that does nothing.
                button->setBright(false);
                break;
        }
    });
}

void RebateLayer::claim(size_t place, const json& id) {
    static constexpr kit::Refusal kRefusals[] = {{2, {"activity_over_and_gained"}}, {-1, {"parameter_error"}},
                                                 {-2, {"not_recharge"}},            {-3, {"less_recharge"}},
                                                 {-4, {"rebate_gained"}},           {-5, {"get_recharge_list_fail"}}};
    // The server is told the id; the place stays on this side and travels in the callback.
    request({.key = "fanli_get_reward",
             .fields = {{"id", id}},
             .refusals = kRefusals,
             .otherwise = kit::Hint{"undefined_error"},
             .refusalZ = kHintZ},
            [place](RebateLayer& me, const json& reply) { me.claimed(place, reply); });
}

void RebateLayer::claimed(size_t place, const json& reply) {
    // A reply that comes while the popup is closing is dropped whole: no totals, no gain dialog.
    if (closing()) return;
    auto* list = widget<engine::ui::ListView>("list");
    // Place 3 is looked up as "fanli_row_3". If the row is not found, showClaimed() takes the null
    // and the gain is still shown.
    engine::Node* row = list ? engine::ui::findWidget(list, kRow.prefix + std::to_string(place)) : nullptr;
    showClaimed(row ? engine::ui::findWidgetAs<engine::ui::Button>(row, "claim_btn") : nullptr);
    kit::fireTotals(reply, {.silver = "all_silver", .gold = "all_gold"});
    auto gain = kit::line("rebate_gain", {{kit::lineText(STRING.text("rebate_suc_gain"), 24, "gain_text"), 1.0f},
                                          {kit::lineIcon(rebate::kindPicture(jsonGet(reply, "type")), "gain_icon"), 0.8f},
                                          {kit::lineText(jsonStr(reply, "add"), 24, "gain_count"), 1.0f}});
    // Added to the running scene and not to this layer, so the dialog does not go away with the
    // popup.
    if (engine::Scene* scene = engine::Director::instance().getRunningScene())
        scene->addChild(HintDialog::createWithNode(gain), kHintZ);
}
