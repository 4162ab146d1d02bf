/*
 * Builds the invitation screen from a cached record and lets the player claim milestone rewards.
 * init() binds the layout, fills the labels and has fillRow() draw each milestone. A row's button
 * calls claim() with the row's place, and a good reply changes that row's widgets directly.
 * close() fades the screen out before removing it, while onExit() lets go of the listener and the
 * sheets.
 */
#include "ui/Invitation/invitate.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/StringTable.h"
#include "dialog/PopupParts.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"
#include "tool/Totals.h"

using kit::setFrame;
using kit::setText;
using kit::show;

namespace invitationRules {

// Any code but 1 and 2 falls to the last case, so an unknown one leaves the button disabled and
// the progress in black.
ClaimLook claimLook(long long completed) {
    if (completed == 2) return {true, "complete", true, true};
    if (completed == 1) return {false, "already_complete", false, false};
    return {false, "no_complete", true, false};
}

// Every type other than 1 and 2 shows the diamond, so a new kind of reward needs its own case
// here.
std::string rewardIcon(long long type) {
    if (type == 1) return "rune2.png";
    if (type == 2) return "rune3.png";
    return "diamond.png";
}

}  // namespace invitationRules

namespace {

const std::vector<std::string> kWidgetList = {"code_lbl", "count_lbl", "rules_btn", "code_btn", "close", "milestone_list"};
using kit::kHintZ;
constexpr kit::Refusal kClaim[] = {{2, {"inviteitem_people_not_enough"}}, {3, {"had_receive"}}};
const engine::Color3B kBlack{0, 0, 0};
const engine::Color3B kGreen{34, 139, 34};

}  // namespace

const std::vector<std::string> invitate::kWidgets = kWidgetList;

void invitate::init() {
    kit::openWithSheet(*this, kSheets[0]);
    // openWithSheet is given the first sheet only, so the second is added by hand; onExit()
    // unloads it with a call of its own too.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(APP_DATA.COMBAT_PATH + kSheets[1]);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    // Must be set before the list is filled, because fillRow() reads the player's number from it.
    data_ = kit::cachedRecord(kFiles.cacheKey);
    setText(widget("code_lbl"), jsonStr(*data_, "code"));
    // A number of 7 shows as 7/20. kGoal serves this label alone; the rows use their own count.
    setText(widget("count_lbl"), jsonStr(*data_, "number") + "/" + std::to_string(kGoal));
    // Status 2: this player has entered a code already.
    if (jsonNum(*data_, "status") == 2) {
        show(widget("code_btn"), false);
        if (auto* b = widget<engine::ui::Widget>("code_btn")) b->setEnabled(false);
    }
    if (auto* list = widget<engine::ui::ListView>("milestone_list")) {
        kit::fillList<kit::ListEntry>(*list, typeName(), kMilestone, kit::listRows(jsonGet(*data_, "list")),
                                      [this](engine::ui::Widget& row, const kit::ListEntry& e, size_t place) {
                                          fillRow(row, *e.record, place);
                                      });
    }
    onClick("rules_btn", [](invitate&) {
        if (Global::uiMgr) Global::uiMgr->openui("invitation_play_method");
    });
    onClick("code_btn", [](invitate&) {
        if (Global::uiMgr) Global::uiMgr->openui("my_invitation");
    });
    onClick("close", [](invitate& me) { me.close(); });
    CommonTool::FadeIn(root);
}

void invitate::fillRow(engine::ui::Widget& row, const json& m, size_t place) {
    // Parts are looked up inside this row, since all rows are built from one layout and share the
    // same part names.
    auto part = [&row](const char* name) { return engine::ui::findWidget(&row, name); };
    const long long completed = jsonInt(m, "completed");
    const invitationRules::ClaimLook look = invitationRules::claimLook(completed);
    const std::string count = jsonStr(m, "count");
    setFrame(part("bg"), completed == 2 ? "invitationpop_li2.png" : "invitationpop_li1.png");
    setText(part("title"), StringTable::fill(STRING.text("invitation"), {count}), kBlack);
    // With 7 players so far and a milestone of 10, the text ends in 7/10. The first number is the
    // player's total from data_, the second the milestone's own count.
    setText(part("progress"), STRING.text("current_progress") + jsonStr(*data_, "number") + "/" + count,
            look.green ? kGreen : kBlack);
    show(part("progress"), look.progressShown);
    setFrame(part("reward_icon"), invitationRules::rewardIcon(jsonInt(m, "type")));
    setText(part("reward_number"), jsonStr(m, "number"), kBlack);
    if (auto* b = engine::ui::findWidgetAs<engine::ui::Button>(&row, "claim_btn")) {
        b->setEnabled(look.enabled);
        b->setBright(look.enabled);
        b->setTitleText(STRING.text(look.label));
    }
    // The handler runs long after fillRow() has returned, so it holds the place by copy and the
    // screen is passed as a weak pointer.
    kit::onCell<invitate>(row, "claim_btn", weak(), [place](invitate& me) { me.claim(place); }, kit::Sound | kit::Latch);
}

// Sends the row's place as the milestone's id, so the rows must keep the order the server counts
// them in. On success only the widgets change: data_ keeps its old `completed`.
void invitate::claim(size_t place) {
    request({.key = "invitation_get_reward", .fields = {{"id", place}}, .refusals = kClaim},
            [place](invitate& me, const json& reply) {
        // Rune rewards carry the balance too; a reply without one leaves the counter alone.
        totals::fire("updataGold", reply, "all_gold");
        kit::showHint(STRING.text("invitation_get_reward"), kHintZ);
        // The name is the prefix given in kMilestone plus the place; the two prefixes must stay
        // equal. If no row is found, the total and the hint have still been handled.
        engine::Node* row = me.widget("milestone_" + std::to_string(place));
        if (!row) return;
        if (auto* b = engine::ui::findWidgetAs<engine::ui::Button>(row, "claim_btn")) {
            // The same look that claimLook(1) gives: button off, claimed label, progress hidden.
            // Change them together.
            b->setEnabled(false);
            b->setBright(false);
            b->setTitleText(STRING.text("already_complete"));
        }
        show(engine::ui::findWidget(row, "progress"), false);
    });
}

// Nothing happens unless beginClose() agrees. Removal waits for the end of the fade, and the weak
// pointer makes the callback do nothing if the screen is gone by then.
void invitate::close() {
    if (!beginClose()) return;
    std::weak_ptr<invitate> w = weak();
    CommonTool::FadeOut(this, [w] {
        if (auto me = w.lock()) me->removeFromParent();
    });
}

void invitate::onEnter() {
    kit::Screen<invitate>::onEnter();
    // Takes every touch and does nothing with it: the screen's own buttons are all it offers.
    kit::pushWin(WinID::InviteFriends);
    // Kept in a member because onExit() needs it to take the listener away.
    listener_ = kit::listenAhead(kit::TouchHandlers{[](engine::Touch&) { return true; }, {}, {}});
}

// The window id must be the one pushed in onEnter(). The base class comes last here, as it came
// first there.
void invitate::onExit() {
    kit::leaveStage(WinID::InviteFriends, listener_, kSheets[0], kTextures[0]);
    kit::unloadSheet(kSheets[1], kTextures[1]);
    kit::Screen<invitate>::onExit();
}
