/*
 * Runs the banquet screen, which swaps two panels, one offering the three kinds of feast and one
 * showing the player's team, beside a list of open feasts. data_ holds the last known state: a
 * poll replaces it whole, while replies to the player's own requests patch its "team" and "list"
 * and redraw the parts concerned. Which panel is visible is state too, since the button handlers
 * and the list's join buttons consult teamShown(). Joining goes through its own post and flag,
 * because one of its non-success statuses carries a reward.
 */
#include "ui/country/CountryBanquet.h"

#include <algorithm>

#include "base/Global.h"
#include "commonData/HeroInfo.h"
#include "commonData/StringTable.h"
#include "dialog/ConfirmDialog.h"
#include "dialog/HintDialog.h"
#include "engine/director/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "manager/BaseManager.h"
#include "tool/Totals.h"
#include "ui/country/CountryTable.h"

using kit::setText;
using engine::ui::findWidget;

namespace banquetRules {

bool hasTeam(const json& team) { return !jsonToStr(jsonGet(team, "caption")).empty(); }

// The team check comes first, so an absent captain id is never compared with the player's own uid.
bool isCaptain(const json& team, const json& ownUid) {
    return hasTeam(team) && heroInfo::sameUid(jsonGet(team, "caption"), ownUid);
}

// `colour` is written only when the result is true; on false the caller must draw the name without
// it.
bool kindColour(const json& type, engine::Color3B& colour) {
    switch (jsonToInt(type)) {
        case 1: colour = {0, 0, 0}; return true;
        case 2: colour = {0, 115, 169}; return true;
        case 3: colour = {242, 0, 0}; return true;
        default: return false;
    }
}

// The team record and the panel can disagree: leave() hides the panel but keeps data_["team"]. In
// that state other captains' rows accept a join, while the row of the team just left stays closed
// until the record is replaced. With the panel up, no row is open.
bool joinOpen(const json& team, bool teamShown, const json& rowCaption) {
    if (!hasTeam(team)) return true;
    return !teamShown && !heroInfo::sameUid(rowCaption, jsonGet(team, "caption"));
}

}  // namespace banquetRules

namespace {

constexpr const char* kSheet = "pop/guojiajisi";
constexpr int kNoticeZ = 20;
constexpr engine::Color3B kGoldColour{255, 215, 0};
// Links the reward dialog's confirm button to the handler that joined() registers under the same
// name.
const std::string kCloseEvent = "banquet_close";

// Each request's refusals; any status not listed shows banquetRules::kOtherRefusal.
constexpr kit::Refusal kOpenRefusals[] = {
    {2, {"countrybanquet_not_open"}}, {-1, {"parameter_error"}}, {-2, {"countrybanquet_not_end"}},
    {-3, {"countrybanquet_is_team"}}, {-4, {"countrybanquet_get_info_error"}}, {-5, {"countrybanquet_lack_gold"}},
    {-6, {"countrybanquet_lack_times"}},
};
// The same number means different things per request: -3 is a member lookup error here and an
// existing team in kOpenRefusals. Status 4 is not listed because joined() handles it before this
// table is consulted.
constexpr kit::Refusal kJoinRefusals[] = {
    {2, {"countrybanquet_not_open"}}, {-1, {"get_user_info_fail"}}, {-2, {"countrybanquet_not_end"}},
    {-3, {"countrybanquet_get_member_error"}}, {-4, {"countrybanquet_get_info_error"}},
    {-5, {"countrybanquet_full_member"}}, {-6, {"countrybanquet_lack_times_join"}},
};
constexpr kit::Refusal kLeaveRefusals[] = {
    {2, {"countrybanquet_not_open"}}, {-1, {"get_user_info_fail"}}, {-2, {"countrybanquet_not_team"}},
    {-3, {"countrybanquet_get_member_error"}}, {-4, {"countrybanquet_not_caption_start"}},
};
// There is no entry for -6, so that status falls through to the general refusal text.
constexpr kit::Refusal kActionRefusals[] = {
    {2, {"countrybanquet_not_open"}}, {-1, {"get_user_info_fail"}}, {-2, {"countrybanquet_not_team"}},
    {-3, {"countrybanquet_get_member_error"}}, {-4, {"countrybanquet_not_caption_start"}},
    {-5, {"countrybanquet_get_info_error"}}, {-7, {"countrybanquet_team_member_not"}}, {-8, {"get_country_info_fail"}},
};
constexpr kit::Refusal kKickRefusals[] = {
    {2, {"countrybanquet_not_open"}}, {-1, {"get_user_info_fail"}}, {-2, {"countrybanquet_not_team_kickout"}},
    {-3, {"countrybanquet_get_info_error"}}, {-4, {"countrybanquet_not_caption_kickout"}},
    {-5, {"countrybanquet_user_not_team"}},
};

// Builds numbered widget names: n("start", 2, "_btn") gives "start2_btn", n("silver", 3) gives
// "silver3".
std::string n(const char* prefix, int i, const char* suffix = "") { return prefix + std::to_string(i) + suffix; }

engine::Scene* running() { return engine::Director::instance().getRunningScene(); }

// A reply's list replaces the screen's only when it carries one.
void takeList(json& data, const json& reply) {
    if (jsonHas(reply, "list")) data["list"] = jsonGet(reply, "list");
}

// A team the reply should carry and does not: the request's refusal text, nothing changed.
bool teamMissing(const json& reply) {
    if (jsonGet(reply, "team").is_object()) return false;
    kit::showHint(STRING.text(banquetRules::kOtherRefusal.key), kNoticeZ);
    return true;
}

}  // namespace

void CountryBanquetLayer::init() {
    data_ = *kit::cachedRecord(kFiles.cacheKey);
    if (!data_.is_object()) data_ = json::object();
    if (!openPop({kFiles.layout, &kWidgets, kSheet})) return;
    // Higher than the 1 and 2 that the panels are given when they swap.
    if (auto* close = widget("close")) close->setLocalZOrder(9);
    onClick("close", [](CountryBanquetLayer& me) { me.closePop(); });
    for (int k = 1; k <= 3; ++k)
        onClick(n("start", k, "_btn"), [k](CountryBanquetLayer& me) {
            // Tested at the moment of the tap, not when the handler is set, because a poll may
            // have swapped the panels since. The three team buttons below make the opposite test
            // for the same reason.
            if (!me.teamShown()) me.openFeast(k);
        }, kit::Sound | kit::Latch);
    onClick("cancle_btn", [](CountryBanquetLayer& me) {
        if (me.teamShown()) me.leave();
    }, kit::Sound | kit::Latch);
    onClick("start_btn", [](CountryBanquetLayer& me) {
        if (me.teamShown()) me.act(0);
    }, kit::Sound | kit::Latch);
    onClick("force_btn", [](CountryBanquetLayer& me) {
        if (me.teamShown()) me.act(1);
    }, kit::Sound | kit::Latch);
    setTimes(jsonGet(jsonGet(data_, "info"), "times"));
    if (banquetRules::hasTeam(jsonGet(data_, "team")))
        update_team();
    else
        update_banquet();
    // Comes after the choice of panel, because the rows' join buttons depend on which one is
    // visible.
    update_list();
    // The timer holds only a weak reference, so a tick that arrives after the screen has gone does
    // nothing.
    schedule([w = weak()](float) {
        if (auto me = w.lock()) me->poll();
    }, kPollSeconds, "banquet_poll");
}

// Reads the panel itself rather than data_, which may still hold a team the player has left. A
// missing panel counts as not shown.
bool CountryBanquetLayer::teamShown() const {
    engine::Node* team = widget("teamlayer");
    return team && team->isVisible();
}

void CountryBanquetLayer::setTimes(const json& times) { setText(widget("times"), jsonToStr(times)); }

void CountryBanquetLayer::poll() {
    if (closing()) return;
    // Only a readable state replaces the screen's; a refusal leaves it be and shows nothing.
    request({.key = "banquet", .otherwise = kit::Hint{.form = kit::HintForm::Silent}, .quiet = true, .latch = false},
            [](CountryBanquetLayer& me, const json& reply) {
        // Replaces the whole state, so team, feast list and kinds all come from this one reply;
        // anything patched in by an earlier reply is dropped.
        me.data_ = reply;
        me.update_list();
        if (banquetRules::hasTeam(jsonGet(me.data_, "team")))
            me.update_team();
        else
            me.update_banquet();
    });
}

// The counterpart of update_team(): each shows its own panel at order 2 and hides the other at
// order 1, so exactly one is up after either call. It does not touch data_["team"].
void CountryBanquetLayer::update_banquet() {
    engine::Node* kinds = widget("yanhuilayer");
    engine::Node* team = widget("teamlayer");
    if (kinds) {
        kinds->setVisible(true);
        kinds->setLocalZOrder(2);
    }
    if (team) {
        team->setVisible(false);
        team->setLocalZOrder(1);
    }
    for (int k = 1; k <= 3; ++k) {
        // Kinds count from 1 and the array from 0: kind 3 reads entry 2.
        const json& kind = jsonGet(jsonGet(data_, "banquet"), size_t(k - 1));
        setText(widget(n("silver", k)), "x" + jsonStr(kind, "silver"));
        setText(widget(n("contribute", k)), "+" + jsonStr(kind, "contribute"));
        // The first kind's button gets no price; only kinds 2 and 3 have sub_gold written to them.
        if (k > 1) setText(findWidget(widget(n("start", k, "_btn")), "price"), jsonStr(kind, "sub_gold"));
    }
}

// Redraws the team panel from data_["team"]. The seat list is built anew on each call, polls
// included, so nothing about a seat may be kept in its row widgets.
void CountryBanquetLayer::update_team() {
    engine::Node* kinds = widget("yanhuilayer");
    engine::Node* panel = widget("teamlayer");
    if (panel) {
        panel->setVisible(true);
        panel->setLocalZOrder(2);
    }
    if (kinds) {
        kinds->setVisible(false);
        kinds->setLocalZOrder(1);
    }
    const json& team = jsonGet(data_, "team");
    const bool captain = banquetRules::isCaptain(team, jsonGet(heroInfo::record(), "uid"));
    setText(widget("team_type"), "【" + jsonStr(team, "name") + "】");
    setText(widget("team_name"), jsonStr(team, "nickname"));
    setText(widget("team_num"), "(" + jsonStr(team, "now_number") + "/" + jsonStr(team, "number") + ")");
    // One button serves both roles; leave() makes the same captain test to choose between
    // dismissing the team and walking out.
    setText(widget("Label_25"), STRING.text(captain ? "cancle_banquet" : "goout_banquet"));
    for (const char* b : {"start_btn", "force_btn"}) {
        kit::show(widget(b), captain);
        if (auto* w = widget<engine::ui::Widget>(b)) w->setTouchEnabled(captain);
    }
    if (!panel) return;
    // Found by name, so repeated updates replace the list instead of stacking a new one on top.
    if (auto old = panel->getChildByName("seat_list")) old->removeFromParent();
    auto list = engine::ui::ListView::create();
    list->setName("seat_list");
    list->setDirection(engine::ui::ScrollView::Direction::Vertical);
    list->setBounceEnabled(false);
    list->setContentSize({440, 280});
    list->setAnchorPoint({0, 1});
    list->setPosition({20, 420});
    panel->addChild(list);
    // The seat count comes from the server and decides how many rows are built, so it is bounded:
    // -3 gives no rows and 5000 gives 100.
    const long long seats = std::clamp<long long>(jsonInt(team, "number"), 0, 100);
    const long long taken = jsonInt(team, "now_number");
    std::vector<long long> places;
    for (long long s = 1; s <= seats; ++s) places.push_back(s);
    // A copy, so the row builder does not depend on data_, which a later reply may overwrite.
    const json members = jsonGet(team, "list");
    kit::fillList<long long>(*list, typeName(), kSeatRow, places,
                             [this, members, taken, captain](engine::ui::Widget& row, const long long& seat, size_t) {
        const json& m = jsonGet(members, size_t(seat - 1));
        // Seats fill from the top: with number 5 and now_number 3, seats 1 to 3 show a name and
        // level, and seats 4 and 5 show the waiting text. Seat s reads member entry s - 1.
        const bool filled = seat <= taken;
        kit::show(findWidget(&row, "nickname"), filled);
        kit::show(findWidget(&row, "level"), filled);
        kit::show(findWidget(&row, "waiting"), !filled);
        setText(findWidget(&row, "waiting"), STRING.text("waitting") + "...");
        setText(findWidget(&row, "nickname"), jsonStr(m, "nickname"));
        setText(findWidget(&row, "level"), "Lv." + jsonStr(m, "level"));
        // Seat 1 has no kick button even for a captain, and neither has an empty seat.
        const bool kickable = captain && filled && seat > 1;
        kit::show(findWidget(&row, "kick_btn"), kickable);
        nationKit::light(findWidget(&row, "kick_btn"), kickable);
        // The handler keeps the member's uid rather than the seat number, so the kick still names
        // the same person if the seats shift before the tap.
        if (kickable)
            kit::onCell<CountryBanquetLayer>(row, "kick_btn", weak(), [uid = jsonGet(m, "uid")](CountryBanquetLayer& me) {
                if (me.teamShown()) me.kick(uid);
            }, kit::Sound | kit::Latch);
    });
}

void CountryBanquetLayer::update_list() {
    engine::Node* holder = widget("left_bg");
    if (!holder) return;
    // Either the list or the empty picture may be left from the last call, so both names are
    // cleared before one of them is added again.
    for (const char* old : {"feast_list", "no_list"})
        if (auto o = holder->getChildByName(old)) o->removeFromParent();
    const std::vector<kit::ListEntry> rows = kit::listRows(jsonGet(data_, "list"));
    if (rows.empty()) {
        auto none = engine::ui::ImageView::create("countrybanqietpop_no_list.png", engine::ui::TextureResType::Plist);
        none->setName("no_list");
        none->setPosition({holder->getContentSize().width / 2, holder->getContentSize().height / 2});
        holder->addChild(none);
        return;
    }
    auto list = engine::ui::ListView::create();
    list->setName("feast_list");
    list->setDirection(engine::ui::ScrollView::Direction::Vertical);
    list->setBounceEnabled(false);
    list->setContentSize({425, 490});
    list->setPosition({22, 25});
    holder->addChild(list);
    const json team = jsonGet(data_, "team");
    // Taken once for all rows, so the join buttons reflect the panel that was visible when the
    // list was built.
    const bool shown = teamShown();
    kit::fillList<kit::ListEntry>(*list, typeName(), kFeastRow, rows,
                                  [this, team, shown](engine::ui::Widget& row, const kit::ListEntry& e, size_t) {
        const json& f = *e.record;
        setText(findWidget(&row, "nickname"), jsonStr(f, "nickname"));
        engine::Color3B colour;
        if (banquetRules::kindColour(jsonGet(f, "type"), colour))
            setText(findWidget(&row, "kind"), "【" + jsonStr(f, "name") + "】", colour);
        else
            setText(findWidget(&row, "kind"), "【" + jsonStr(f, "name") + "】");
        setText(findWidget(&row, "number"),
                STRING.text("team_num") + jsonStr(f, "now_number") + "/" + jsonStr(f, "number"));
        nationKit::light(findWidget(&row, "join_btn"), banquetRules::joinOpen(team, shown, jsonGet(f, "caption")));
        // A team is addressed by its captain's id, which is what the join request sends as its id.
        kit::onCell<CountryBanquetLayer>(row, "join_btn", weak(), [caption = jsonGet(f, "caption")](CountryBanquetLayer& me) {
            me.join(caption);
        }, kit::Sound | kit::Latch);
    });
}

void CountryBanquetLayer::openFeast(int kind) {
    request({.key = "banquet_open", .fields = {{"id", kind}}, .refusals = kOpenRefusals,
             .otherwise = banquetRules::kOtherRefusal},
            [](CountryBanquetLayer& me, const json& reply) {
        // Tested before data_ is touched, so a reply without a team changes neither the state nor
        // the panels.
        if (teamMissing(reply)) return;
        me.data_["team"] = jsonGet(reply, "team");
        takeList(me.data_, reply);
        // The panel is switched before the list is drawn, so that update_list() finds the team
        // shown and closes the join buttons.
        me.update_team();
        me.update_list();
    });
}

void CountryBanquetLayer::join(const json& caption) {
    // This path does not go through request(), so it makes its own checks; joining_ keeps a second
    // tap from posting while the first is unanswered.
    if (closing() || joining_ || waiting()) return;
    joining_ = true;
    // Status 4 answers the join with a reward at once, so every reply is read here.
    kit::post({.key = "banquet_join", .fields = {{"id", caption}}},
              [w = weak()](const json& reply) {
        auto me = w.lock();
        if (!me) return;
        // Cleared before the closing test, and in the other callback as well. A path that left it
        // set would block further joins for as long as the screen lives.
        me->joining_ = false;
        if (me->closing()) return;
        me->joined(reply);
    }, [w = weak()] {
        if (auto me = w.lock()) me->joining_ = false;
    });
}

// Sorts the reply three ways: success moves the player into the team panel, status 4 pays a reward
// without a team, and anything else shows a refusal.
void CountryBanquetLayer::joined(const json& reply) {
    if (kit::statusOk(reply)) {
        if (teamMissing(reply)) return;
        takeList(data_, reply);
        data_["team"] = jsonGet(reply, "team");
        update_team();
        update_list();
        return;
    }
    // A reply that is not an object also ends here, so the reward code below can rely on having a
    // record to read.
    if (!reply.is_object() || !kit::statusIs(reply, 4, true)) {
        kit::showHint(kit::hintText(kit::refusalOf(reply, kJoinRefusals, banquetRules::kOtherRefusal,
                                                   true),
                                    reply),
                      kNoticeZ);
        return;
    }
    // From here on the player has been rewarded but has joined nothing: the times, the silver
    // total and the list change, while data_["team"] and the visible panel stay as they are.
    totals::fire(reply, {totals::kSilver});
    setTimes(jsonGet(reply, "times"));
    auto message = nationKit::line("join_reward", {{STRING.text("reward"), {0, 0, 0}, 22},
                                                   nationKit::icon("silver.png", 0.85f, "silver_icon"),
                                                   {jsonStr(reply, "silver") + "," + STRING.text("country_contribute") +
                                                        jsonStr(reply, "contribute"),
                                                    {0, 0, 0}, 22}});
    auto confirm = ConfirmDialog::create(engine::NodePtr(message));
    confirm->setName("banquet_reward");
    confirm->setFunc(STRING.text("confirm"), kCloseEvent);
    confirm->setOneBtn();
    // The handler is empty, so confirming the reward has no effect on this screen's state.
    if (Global::baseMgr) Global::baseMgr->registerFn(kCloseEvent, shared(), [](CountryBanquetLayer&) {});
    if (engine::Scene* scene = running()) scene->addChild(confirm, kNoticeZ);
    takeList(data_, reply);
    update_list();
}

void CountryBanquetLayer::leave() {
    const json& team = jsonGet(data_, "team");
    const bool captain = banquetRules::isCaptain(team, jsonGet(heroInfo::record(), "uid"));
    kit::Request r{.key = captain ? "banquet_dismiss_team" : "banquet_goout",
                   .refusals = kLeaveRefusals,
                   .otherwise = banquetRules::kOtherRefusal};
    // Dismissing names the feast by the team's type; a member walking out sends no fields.
    if (captain) r.fields = {{"id", jsonGet(team, "type")}};
    request(std::move(r), [](CountryBanquetLayer& me, const json& reply) {
        // Hides the team panel first, so update_list() below draws its join buttons for a player
        // who is out of the team. The old record stays in data_, which keeps the row of that team
        // closed in joinOpen().
        me.update_banquet();
        takeList(me.data_, reply);
        me.update_list();
    });
}

// `type` is 0 from the start button and 1 from the forced start; both share the request, the
// refusals and the reward toast. The panel is not redrawn here, so the team stays on view until a
// later update.
void CountryBanquetLayer::act(int type) {
    request({.key = "banquet_action", .fields = {{"type", type}}, .refusals = kActionRefusals,
             .otherwise = banquetRules::kOtherRefusal},
            [](CountryBanquetLayer& me, const json& reply) {
        totals::fire(reply, {totals::kGold, totals::kSilver});
        takeList(me.data_, reply);
        me.update_list();
        me.setTimes(jsonGet(reply, "times"));
        std::vector<nationKit::Piece> pieces = {
            {STRING.text("reward"), {0, 0, 0}, 22},
            nationKit::icon("silver.png", 1, "silver_icon"),
            {jsonStr(reply, "add_silver") + "," + STRING.text("country_contribute") + jsonStr(reply, "add_contribute"),
             {0, 0, 0}, 22}};
        // The bonus is shown only when there is one: an addition of 20 appends "(20%)" in gold,
        // and 0 leaves the line ending at the contribution.
        if (jsonNum(reply, "addition") > 0)
            pieces.push_back({"(" + jsonStr(reply, "addition") + "%)", kGoldColour, 22, {}, 1, "addition"});
        auto toast = HintDialog::createWithNode(nationKit::line("start_reward", pieces));
        toast->setName("banquet_start_reward");
        if (engine::Scene* scene = running()) scene->addChild(toast, kNoticeZ);
    });
}

void CountryBanquetLayer::kick(const json& uid) {
    request({.key = "banquet_kickout", .fields = {{"uid", uid}}, .refusals = kKickRefusals,
             .otherwise = banquetRules::kOtherRefusal},
            [](CountryBanquetLayer& me, const json& reply) {
        // Without a team in the reply the seats stay as drawn.
        if (teamMissing(reply)) return;
        me.data_["team"] = jsonGet(reply, "team");
        // Only the seats are redrawn; the feast list keeps its old member count until its next
        // update.
        me.update_team();
    });
}
