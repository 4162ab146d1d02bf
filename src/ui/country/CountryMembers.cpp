// The hall's member and applicants panels: the rights of the posts, the notice, the applicants,
// kicking, leaving and the way to the nation map.
#include "base/SceneKit.h"
#include "ui/country/CountryLayer.h"

#include <algorithm>
#include <cmath>

#include "base/Global.h"
#include "commonData/GameData.h"
#include "commonData/HeroInfo.h"
#include "commonData/StringTable.h"
#include "dialog/ConfirmDialog.h"
#include "dialog/DialogServices.h"
#include "engine/director/Director.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "manager/BaseManager.h"
#include "manager/UIManager.h"
#include "map/NationMapLayer.h"
#include "menu/HeroInfoLayer.h"
#include "net/HttpMessage.h"
#include "tool/CommonTool.h"

using kit::setText;
using kit::show;

namespace countryRules {

bool officer(long long job) { return job >= 1 && job <= 3; }

// The fallback of 99 denies rights in both tests that use it: it lies outside the officers' 1 to
// 3, and no member whose post is 99 or lower counts as standing below it, so the kick button stays
// off too.
long long ownJob(const json& data) { return jsonInt(jsonGet(data, "info"), "job", 99); }

// Picks the largest unit that fits and rounds down: 59 stays in seconds, 3599 gives 59 minutes,
// 3600 gives 1 hour and 90000 gives 1 day. Negative values are raised to 0 seconds, while a null
// or an empty string gives a bare "0" with no unit.
std::string swith_time(const json& seconds) {
    if (seconds.is_null() || (seconds.is_string() && jsonToStr(seconds).empty())) return "0";
    const double s = std::max(0.0, jsonToNum(seconds));
    auto whole = [](double v) { return std::to_string(static_cast<long long>(std::floor(v))); };
    if (s < 60) return whole(s) + STRING.text("second");
    if (s < 3600) return whole(s / 60) + STRING.text("minute");
    if (s < 86400) return whole(s / 3600) + STRING.text("hour");
    return whole(s / 86400) + STRING.text("day");
}

// The "usurp" field opens the button at a different value for each post: 2 for the holder of post
// 2, 1 for those below. So post 2 with usurp 1 gets a closed button, while post 5 with the same
// value gets an open one. Post 1 looks at "make_way" instead, and a missing post reads as 99 and
// falls to promotion.
Office office(const json& info) {
    const long long job = jsonInt(info, "job", 99);
    if (job == 1) return {"make_way", jsonInt(info, "make_way") == 1};
    if (job == 2) return {"usurp", jsonInt(info, "usurp") == 2};
    return {"promotion", jsonInt(info, "usurp") == 1};
}

}  // namespace countryRules

namespace {

constexpr const char* kMembers = "country_member_layer";
constexpr const char* kJoin = "join_apply_layer";
using kit::kHintZ;
constexpr int kConfirmZ = 20;
constexpr engine::Color3B kPurple{128, 0, 128}, kRed{255, 0, 0}, kBlack{0, 0, 0};

constexpr kit::Refusal kMemberList[] = {{2, {"lv_not_enough"}}, {-2, {"get_country_info_fail"}},
                                        {-3, {"get_placard_fail"}}, {-4, {"get_country_list_fail"}}};
constexpr kit::Refusal kAuditList[] = {{-1, {"no_power"}}, {2, {"lv_not_enough"}}};
constexpr kit::Refusal kNotice[] = {{2, {"lv_not_enough"}},  {3, {"have_not_change"}},
                                    {-1, {"msg_more_than_70"}}, {-2, {"power_too_low"}},
                                    {-3, {"update_placard_fail"}}};
// Status -2 has no entry because audit deals with it before it consults this table.
constexpr kit::Refusal kAudit[] = {{2, {"country_is_full"}},          {3, {"lv_not_enough"}},
                                   {4, {"in_countrybattle_freeze"}},  {5, {"in_countryboss_freeze"}},
                                   {6, {"country_join_limit"}},       {-1, {"no_power"}},
                                   {-3, {"undefined_error"}},         {-4, {"member_not_exist"}},
                                   {-5, {"add_member_fail"}},         {-6, {"update_member_fail"}},
                                   {-7, {"update_apply_status_fail"}}, {-8, {"update_country_info_fail"}},
                                   {-9, {"type_error"}}};
constexpr kit::Refusal kIgnoreAll[] = {{2, {"lv_not_enough"}}, {-1, {"you_have_no_country"}}, {-2, {"no_power"}}};
// The preview and the kick itself have separate tables: they agree from -1 to -4, but -5 is
// get_job_info_fail here and update_member_info_fail in kKick, and the freeze statuses 4 and 5
// appear only there.
constexpr kit::Refusal kKickInfo[] = {{2, {"lv_not_enough"}},           {-1, {"no_power"}},
                                      {-2, {"player_info_undefined"}},  {-3, {"his_job_lv_more_higher"}},
                                      {-4, {"his_contribute_more_higher"}}, {-5, {"get_job_info_fail"}}};
constexpr kit::Refusal kKick[] = {{2, {"lv_not_enough"}},           {4, {"in_countrybattle_freeze"}},
                                  {5, {"in_countryboss_freeze"}},   {-1, {"no_power"}},
                                  {-2, {"player_info_undefined"}},  {-3, {"his_job_lv_more_higher"}},
                                  {-4, {"his_contribute_more_higher"}}, {-5, {"update_member_info_fail"}},
                                  {-6, {"get_country_info_fail"}},  {-7, {"update_country_info_fail"}},
                                  {-8, {"update_country_id_fail"}}, {-9, {"get_member_list_fail"}}};
constexpr kit::Refusal kBetray[] = {{4, {"in_countrybattle_freeze"}}, {5, {"in_countryboss_freeze"}},
                                    {-2, {"update_member_info_fail"}}, {-3, {"get_country_info_fail"}},
                                    {-4, {"update_country_info_fail"}}, {-5, {"update_player_info_fail"}}};
constexpr kit::Refusal kRank[] = {{2, {"lv_not_enough"}}};

const json& detailsOf(const json& reply) { return jsonGet(reply, "country"); }

// Sets the look and the response to taps together, so a button that refuses taps also looks
// dimmed. The cast yields null for a missing node or one that is not a widget, and then nothing
// happens.
void enable(engine::Node* node, bool on) {
    if (auto* w = dynamic_cast<engine::ui::Widget*>(node)) {
        w->setBright(on);
        w->setEnabled(on);
    }
}

// A count of zero or less hides the badge and leaves its text alone, so the number is written only
// when it will be seen.
void drawBadge(engine::Node* badge, const json& audit) {
    const long long count = jsonToInt(audit);
    show(badge, count > 0);
    if (badge && count > 0) setText(engine::ui::findWidget(badge, "text"), std::to_string(count));
}

using kit::addToScene;

void openCard(const json& uid, const std::shared_ptr<engine::Node>& parent) {
    if (Global::uiMgr) Global::uiMgr->openui("friend_info", uid, parent);
}

}  // namespace

// Looks inside one panel because names repeat between them: "member_btn", "agree_btn" and
// "audit_bg" exist in both the member and the applicants panel. A lookup over the whole layout
// could return the other panel's widget.
engine::Node* CountryLayer::inPanel(const char* panel, const char* name) const {
    engine::Node* p = widget(panel);
    return p ? engine::ui::findWidget(p, name) : nullptr;
}

// Binds a button that answers only while its own panel is visible. The panel name is kept as a
// bare pointer inside the listener, so it must be a constant that outlives the button, as kMembers
// and kJoin are.
void CountryLayer::bindIn(const char* panel, const char* name, std::function<void(CountryLayer&)> act, unsigned tap) {
    auto* button = dynamic_cast<engine::ui::Widget*>(inPanel(panel, name));
    if (!button) return;
    button->addClickEventListener([w = weak(), panel, act = std::move(act), tap](engine::ui::Widget*) {
        auto me = w.lock();
        if (!me || me->closing() || !me->panelShown(panel)) return;
        // The sound comes after the checks, so a tap refused because a reply is pending makes no
        // noise. Without kit::Latch the action runs even while waiting.
        if ((tap & kit::Latch) && me->waiting()) return;
        if (tap & kit::Sound) kit::playClick();
        act(*me);
    });
}

// --- the member panel ---

void CountryLayer::update_country_member() {
    // Showing the panel has to come before update_country_info, which offers the notice field for
    // editing only when this panel is already visible and the post allows it.
    showPanel(kMembers);
    if (!detailsOf(data_).is_object()) data_["country"] = countryRules::blankDetails();
    update_country_info();
    const json& info = jsonGet(data_, "info");
    setText(inPanel(kMembers, "my_rank"), jsonStr(info, "rank"));
    drawBadge(inPanel(kMembers, "audit_bg"), jsonGet(data_, "audit"));
    // The rows in data_ may be new, so an earlier position could now mean somebody else. It is
    // reset before reloadMembers and bindMemberButtons, which use it for the mark and for the kick
    // button.
    select_member_ = 1;
    if (auto* list = dynamic_cast<engine::ui::ListView*>(inPanel(kMembers, "member_list"))) {
        list->setTouchEnabled(true);
        list->setBounceEnabled(false);
    }
    reloadMembers();
    bindMemberButtons();
    setOfficeButton();
}

// Rebuilds every row, both for a new reply and when a tap moves the selection, and then puts the
// scroll offset back so the list does not jump under the player's finger.
void CountryLayer::reloadMembers() {
    auto* list = dynamic_cast<engine::ui::ListView*>(inPanel(kMembers, "member_list"));
    if (!list) return;
    // The scroll offset, as the distance the list is scrolled down from its top.
    auto lowest = [list] { return std::min(0.f, list->getContentSize().height - list->getInnerContainerSize().height); };
    const float down = list->getInnerContainerPosition().y - lowest();
    list->removeAllItems();
    // Only officers can act on a selected member, so the tick and its frame are drawn for them
    // alone; others still see the chosen row change colour.
    const bool rights = countryRules::officer(countryRules::ownJob(data_));
    const std::vector<kit::ListEntry> rows = kit::listRows(jsonGet(data_, "list"));
    kit::fillList<kit::ListEntry>(*list, typeName(), kMemberRow, rows,
                                  [this, rights](engine::ui::Widget& row, const kit::ListEntry& e, size_t at) {
        const json& m = *e.record;
        const int place = int(at);
        const bool own = heroInfo::isOwnUid(jsonGet(m, "uid"));
        // The player's own row stays purple even when it is the selected one, so for an officer
        // the tick is what shows that it is selected.
        const engine::Color3B colour = own ? kPurple : place == select_member_ ? kRed : kBlack;
        auto part = [&row](const char* name) { return engine::ui::findWidget(&row, name); };
        kit::setFrame(part("bg"), "countrypop_li.png");
        show(part("select_bg"), rights);
        show(part("select"), rights && place == select_member_);
        setText(part("nickname"), jsonStr(m, "nickname"), colour);
        setText(part("job_name"), jsonStr(m, "job_name"), colour);
        setText(part("level"), jsonStr(m, "level"), colour);
        setText(part("contribute"), jsonStr(m, "contribute"), colour);
        setText(part("allcontribute"), jsonStr(m, "allcontribute"), colour);
        setText(part("dateline"), countryRules::swith_time(jsonGet(m, "dateline")) + STRING.text("before"), colour);
        kit::onCell<CountryLayer>(row, "nickname", weak(), [uid = jsonGet(m, "uid")](CountryLayer& me) {
            if (me.Dialog) return;
            kit::playClick();
            openCard(uid, me.shared());
        }, kit::Quiet);
        kit::onCell<CountryLayer>(row, "", weak(), [place](CountryLayer& me) {
            if (me.Dialog || !me.panelShown(kMembers)) return;
            me.select_member_ = place;
            // The kick button depends on the selected member's post, so it is brought up to date
            // together with the mark.
            me.setKickState();
            me.reloadMembers();
        }, kit::Quiet);
    });
    // The new rows must be laid out before lowest is called again, since it reads the container's
    // size. Skipping this would restore the offset against the old height.
    list->doLayout();
    if (!membersShown_) {
        membersShown_ = true;
        list->jumpToTop();
        return;
    }
    // The distance from the top is kept, not the raw y, because the height may have changed.
    // Continuing the example, contents shrunk from 500 to 460 put the top at -160, so 50 down
    // becomes -110. The clamp holds the list at its end when too few rows remain.
    list->setInnerContainerPosition({0, std::clamp(lowest() + down, lowest(), 0.f)});
}

void CountryLayer::setKickState() {
    engine::Node* kick = inPanel(kMembers, "kick_btn");
    const json& row = jsonGet(jsonGet(data_, "list"), size_t(select_member_ - 1));
    // A smaller post number ranks higher, and only members of a strictly lower rank can be kicked:
    // post 2 may kick post 3 but not post 2 or 1. This also rules out the player's own row. A row
    // without a post reads as 0 and leaves the button off for an officer.
    enable(kick, row.is_object() && jsonInt(row, "job", 0) > countryRules::ownJob(data_));
}

// Officers' buttons are hidden from other members, while the remaining four are shown to everyone.
// It runs after each new member list because the player's post may have changed with it.
void CountryLayer::bindMemberButtons() {
    const bool rights = countryRules::officer(countryRules::ownJob(data_));
    for (const char* name : {"modify_btn", "member_btn", "agree_btn", "kick_btn"}) show(inPanel(kMembers, name), rights);
    for (const char* name : {"kingdom_bg_btn", "my_country_rank_btn", "exit_btn", "usurp_btn"}) show(inPanel(kMembers, name), true);
    setKickState();
    bindIn(kMembers, "modify_btn", [](CountryLayer& me) { me.publishNotice(); }, kit::Sound | kit::Latch);
    bindIn(kMembers, "member_btn", [](CountryLayer& me) { me.refreshMembers(); }, kit::Sound | kit::Latch);
    bindIn(kMembers, "agree_btn", [](CountryLayer& me) { me.askApplicants(); }, kit::Sound | kit::Latch);
    bindIn(kMembers, "kick_btn", [](CountryLayer& me) { me.askKick(); }, kit::Sound | kit::Latch);
    bindIn(kMembers, "exit_btn", [](CountryLayer& me) { me.askBetray(); }, kit::Sound | kit::Latch);
    bindIn(kMembers, "my_country_rank_btn", [](CountryLayer& me) { me.ownRankingPage(); }, kit::Sound | kit::Latch);
    bindIn(kMembers, "kingdom_bg_btn", [](CountryLayer& me) { me.goToMap(); }, kit::Sound | kit::Latch);
    bindIn(kMembers, "usurp_btn", [](CountryLayer& me) { me.tapOffice(); }, kit::Latch);
}

void CountryLayer::publishNotice() {
    if (!countryRules::officer(countryRules::ownJob(data_))) return;
    auto* box = dynamic_cast<engine::ui::EditBox*>(widget("notice_input"));
    // The text is copied when the request is sent, and the callback uses this copy, so typing in
    // the field while the reply is on its way does not change what is recorded as published. A
    // missing field sends an empty notice.
    const std::string content = box ? box->getText() : "";
    request({.key = "country_publish_notice", .fields = {{"country", country_}, {"content", content}},
             .refusals = kNotice},
            [content](CountryLayer& me, const json&) {
        // The field keeps the published text, and so do the details it is drawn from.
        if (me.data_["country"].is_object()) me.data_["country"]["notice"] = content;
        me.update_country_info();
        kit::showHint(STRING.text("modify_success"), kHintZ);
    });
}

// Replaces data_ with a fresh list and redraws the panel. The way back from the applicants panel
// uses it too, so members accepted there appear without any merging of lists.
void CountryLayer::refreshMembers() {
    request({.key = "country_member_list", .refusals = kMemberList}, [](CountryLayer& me, const json& reply) {
        me.data_ = reply;
        me.update_country_member();
    });
}

void CountryLayer::askApplicants() {
    request({.key = "country_aduit_list", .refusals = kAuditList}, [](CountryLayer& me, const json& reply) {
        if (jsonListSize(jsonGet(reply, "list")) == 0) {
            kit::showHint(STRING.text("no_one_apply"), kHintZ);
            return;
        }
        // The reply is passed on and not stored, so data_ still holds the member list and the
        // applicants badge shows the count from there.
        me.update_join(reply);
    });
}

void CountryLayer::ownRankingPage() {
    // turnTo sends a page through the same request key. Clearing it makes this request go out
    // without one, leaving the choice of page to the reply.
    if (Global::netMgr) Global::netMgr->get("country_get_rank").clear("page");
    request({.key = "country_get_rank", .refusals = kRank}, [](CountryLayer& me, const json& reply) {
        me.data_ = reply;
        me.update_country_list();
    });
}

// --- the applicants panel ---

void CountryLayer::update_join(const json& reply) {
    showPanel(kJoin);
    auto toMembers = [](CountryLayer& me) { me.refreshMembers(); };
    bindIn(kJoin, "member_btn", toMembers, kit::Sound | kit::Latch);
    bindIn(kJoin, "my_country_btn", toMembers, kit::Sound | kit::Latch);
    bindIn(kJoin, "agree_btn", [](CountryLayer& me) {
        me.request({.key = "country_aduit_list", .refusals = kAuditList}, [](CountryLayer& me, const json& r) {
            me.data_ = r;
            me.update_join(r);
        });
    }, kit::Sound | kit::Latch);
    bindIn(kJoin, "my_rank_btn", [](CountryLayer& me) { me.ownRankingPage(); }, kit::Sound | kit::Latch);
    bindIn(kJoin, "all_ignore_btn", [](CountryLayer& me) { me.ignoreAll(); }, kit::Sound | kit::Latch);
    joinRows_ = json::array();
    // Entries that are not objects are dropped here, so the drawing and the later removal by uid
    // can take each row as a record.
    for (const json& r : jsonList(reply, "list"))
        if (r.is_object()) joinRows_.push_back(r);
    drawJoinRows();
    drawBadge(inPanel(kJoin, "audit_bg"), jsonGet(data_, "audit"));
}

// Draws from joinRows_ alone, so removing an entry and calling this again is enough to update the
// panel without asking for the list again.
void CountryLayer::drawJoinRows() {
    auto* list = dynamic_cast<engine::ui::ListView*>(inPanel(kJoin, "join_list"));
    if (!list) return;
    list->removeAllItems();
    list->setBounceEnabled(false);
    const std::vector<kit::ListEntry> rows = kit::listRows(joinRows_);
    kit::fillList<kit::ListEntry>(*list, typeName(), kJoinRow, rows,
                                  [this](engine::ui::Widget& row, const kit::ListEntry& e, size_t) {
        const json& a = *e.record;
        auto part = [&row](const char* name) { return engine::ui::findWidget(&row, name); };
        kit::setFrame(part("bg"), "countrypop_li.png");
        setText(part("nickname"), jsonStr(a, "nickname"), kBlack);
        setText(part("level"), jsonStr(a, "level"), kBlack);
        // Held as a copy because each answer replaces joinRows_ and redraws, after which a
        // reference into the old rows would be invalid.
        const json uid = jsonGet(a, "uid");
        kit::onCell<CountryLayer>(row, "nickname", weak(), [uid](CountryLayer& me) {
            if (me.Dialog) return;
            kit::playClick();
            openCard(uid, me.shared());
        }, kit::Quiet);
        // Type 1 accepts the applicant and type 2, sent by the ignore button, turns the request
        // down. A success of either kind removes the row.
        kit::onCell<CountryLayer>(row, "agree", weak(), [uid](CountryLayer& me) { me.audit(uid, 1); },
                                  kit::Sound | kit::Latch);
        kit::onCell<CountryLayer>(row, "ignore", weak(), [uid](CountryLayer& me) { me.audit(uid, 2); },
                                  kit::Sound | kit::Latch);
    });
}

void CountryLayer::audit(const json& uid, int type) {
    if (!panelShown(kJoin)) return;
    // The row answered is the applicant asked about, wherever the list has moved it since.
    auto drop = [uid](CountryLayer& me) {
        json kept = json::array();
        for (const json& r : me.joinRows_)
            if (!heroInfo::sameUid(jsonGet(r, "uid"), uid)) kept.push_back(r);
        me.joinRows_ = kept;
        me.drawJoinRows();
    };
    std::weak_ptr<CountryLayer> w = weak();
    // Status -2 (the applicant joined elsewhere or withdrew) drops the row too.
    kit::post({.key = "country_audit", .fields = {{"uid", uid}, {"type", type}}},
              [w, drop](const json& reply) {
        // Posted directly because -2 needs both a removal and a hint, so the callback itself
        // checks that the hall is alive and not closing.
        auto me = w.lock();
        if (!me || me->closing()) return;
        if (kit::statusOk(reply)) {
            drop(*me);
        } else if (reply.is_object() && jsonNum(reply, "status") == -2) {
            drop(*me);
            kit::showHint(STRING.text("hsa_country_or_cancle"), kHintZ);
        } else {
            kit::showHint(kit::refusalText(reply, kAudit), kHintZ);
        }
    });
}

void CountryLayer::ignoreAll() {
    // Its refusals other than those of the table read as a failed list, not as a general failure.
    request({.key = "country_ignore_all", .refusals = kIgnoreAll, .otherwise = kit::Hint{"get_country_list_fail"}},
            [](CountryLayer& me, const json&) {
        // Empties the list in hand on success instead of fetching it again.
        me.joinRows_ = json::array();
        me.drawJoinRows();
    });
}

// --- kicking and leaving ---

void CountryLayer::askKick() {
    if (!countryRules::officer(countryRules::ownJob(data_))) return;
    const json& row = jsonGet(jsonGet(data_, "list"), size_t(select_member_ - 1));
    if (!row.is_object() || !(jsonInt(row, "job", 0) > countryRules::ownJob(data_))) return;
    const json uid = jsonGet(row, "uid");
    request({.key = "country_kick_out_info", .fields = {{"uid", uid}}, .refusals = kKickInfo},
            [uid](CountryLayer& me, const json& reply) {
        // The kick carries the member this preview named, whatever is selected when it is confirmed.
        if (Global::baseMgr)
            Global::baseMgr->registerFn("kickout", me.shared(), [uid](CountryLayer& hall) { hall.kickout(uid); });
        auto confirm = ConfirmDialog::create(
            StringTable::fill(STRING.text("country_kick"), {jsonStr(jsonGet(reply, "info"), "nickname")}),
            std::static_pointer_cast<DialogOwner>(me.shared()));
        confirm->setName("kick_confirm");
        // The second argument must equal the name given to registerFn above, since that name is
        // the link between the dialog's button and the call to kickout.
        confirm->setFunc(STRING.text("kick"), "kickout");
        addToScene(confirm, kConfirmZ);
    });
}

void CountryLayer::kickout(const json& uid) {
    request({.key = "country_kick_out", .fields = {{"uid", uid}}, .refusals = kKick},
            [](CountryLayer& me, const json& reply) {
        // The details are copied before data_ is overwritten, because the reply's member count is
        // the only part of its "country" that is used. Name, level and notice come from the old
        // details: a nation of 32 whose reply says 31 keeps everything else and shows "31/50".
        json details = detailsOf(me.data_).is_object() ? detailsOf(me.data_) : countryRules::blankDetails();
        const json& count = jsonGet(detailsOf(reply), "member");
        if (!count.is_null()) details["member"] = count;
        // A reply that is not an object becomes an empty one, so the details can still be written
        // into it on the next line.
        me.data_ = reply.is_object() ? reply : json::object();
        me.data_["country"] = details;
        me.update_country_member();
    });
}

void CountryLayer::askBetray() {
    // The action is registered before the dialog exists, under the same name that setFunc receives
    // at the end; onExit removes it with the kick's.
    if (Global::baseMgr) Global::baseMgr->registerFn("betray", shared(), [](CountryLayer& me) { me.betray(); });
    auto content = engine::Node::create();
    content->setName("betray_text");
    auto ask = dialogkit::label(STRING.text("betary_country"), 22, {400, 0}, engine::TextHAlignment::LEFT);
    ask->setName("betary_country");
    ask->setAnchorPoint({0, 1});
    auto tip = dialogkit::label(STRING.text("betary_tip"), 22, {400, 0}, engine::TextHAlignment::LEFT);
    tip->setName("betary_tip");
    tip->setAnchorPoint({0, 1});
    tip->setColor({255, 0, 0});
    // Both labels hang from their top left corner, so the tip starts 8 below the question however
    // many lines that wraps to: a question 52 high puts the tip at -60.
    tip->setPosition(0, -ask->getContentSize().height - 8);
    content->addChild(ask);
    content->addChild(tip);
    auto confirm = ConfirmDialog::create(content, std::static_pointer_cast<DialogOwner>(shared()));
    confirm->setName("betray_confirm");
    confirm->setFunc(STRING.text("confirm"), "betray");
    addToScene(confirm, kConfirmZ);
}

void CountryLayer::betray() {
    request({.key = "country_betray", .refusals = kBetray}, [](CountryLayer& me, const json&) {
        me.request({.key = "country_get_rank", .fields = {{"page", 1}}, .refusals = kRank},
                   [](CountryLayer& me, const json& reply) {
            // The player record has to lose its nation before update_country_list runs. That
            // method reads hasCountry to choose between applying and returning, and with the old
            // number the player would still be drawn as a member.
            if (gameData.HERO_INFO && gameData.HERO_INFO->is_object()) (*gameData.HERO_INFO)["country"] = 0;
            me.data_ = reply;
            me.update_country_list();
        });
    });
}

// --- to the nation map ---

void CountryLayer::goToMap() {
    // The map takes the nation's level from data_ and replaces the background before the hall
    // closes, so the details are read while the hall still holds them. The main layer is held
    // weakly, and its items are hidden only if it still exists and is a HeroInfoLayer.
    auto map = NationMapLayer::create(jsonInt(detailsOf(data_), "level"));
    CommonTool::changeBackgroundLayer(map);
    if (auto hud = std::dynamic_pointer_cast<HeroInfoLayer>(gameData.MAIN_LAYER.lock())) hud->hideAllItems("native");
    closeHall();
}
