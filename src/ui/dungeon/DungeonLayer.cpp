/*
 * Runs the screen for teams of three: a stage list beside one of three panels, for the teams on
 * offer, creating a team and the own team. Replies to taps and to the timed poll are stored in
 * `data`, and the matching redraw then switches the panel through showPanel. captain_ holds the
 * own team's leader and decides both the leader's controls and what the poll asks for, while
 * select_id is the stage the requests are sent for. The timer polls again only when bRefesh_ says
 * the last poll ended well. A battle is pushed as a scene of its own, and updataLayer takes the
 * screen up again from its report.
 */
#include "ui/dungeon/DungeonLayer.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "combat/GroupCombatScene.h"
#include "commonData/CombatInfo.h"
#include "commonData/GameData.h"
#include "commonData/HeroInfo.h"
#include "commonData/StringTable.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "guide/GuideTables.h"
#include "manager/BaseManager.h"
#include "manager/UIManager.h"
#include "net/HttpMessage.h"
#include "tool/CommonTool.h"
#include "tool/Totals.h"

using kit::kHintZ;

namespace dr = dungeonRules;
using dr::Panel;
using kit::setFrame;
using kit::setText;
using kit::show;

namespace {

// Each request has its own table because the same status means different things: -3 is times_over
// for a join and do_quick for a start.
constexpr kit::Refusal kTeamsRefusals[] = {{-1, {"dungeon_id_empty"}}};
constexpr kit::Refusal kJoinRefusals[] = {
    {-1, {"canshu_lost"}},   {-2, {"no_same_country"}},    {-3, {"times_over"}},
    {-4, {"join_fail"}},     {-5, {"already_team"}},       {-6, {"team_not_exist"}},
    {-7, {"not_open_map"}},  {-8, {"already_have_team"}},  {-9, {"team_man"}}};
constexpr kit::Refusal kCreateRefusals[] = {{-1, {"canshu_lost"}}, {-2, {"create_fail"}},       {-3, {"times_over"}},
                                            {-4, {"not_open_map"}}, {-5, {"dungeon_vip9_open"}}, {-6, {"no_gold"}}};
constexpr kit::Refusal kBuyRefusals[] = {{-1, {"no_gold"}}};
constexpr kit::Refusal kStartRefusals[] = {{-1, {"dungeon_id_empty"}}, {-2, {"member_not_enough"}}, {-3, {"do_quick"}},
                                           {-4, {"do_quick"}},         {-5, {"no_dungedon"}}};
// dungeon_out_team: -3 and 1 show nothing; -4 shows its text only where its caller says.
constexpr kit::Refusal kOutRefusals[] = {{-1, {"canshu_lost"}}, {-2, {"kick_fail"}}, {-3, {"", kit::HintForm::Silent}}};

// The names handed to bind; a widget looked up by name elsewhere in the class is listed here. The
// seat parts are numbered 1 to 3, as in name_2, and the swap buttons come from kSwaps, so that
// table alone decides which exist.
std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close_btn",     "stage_list",      "times_lbl",     "buy_btn",      "team_panel",
                                  "team_list",     "nodata_img",      "create_team_btn", "create_panel", "other_teams_btn",
                                  "create_chat_btn", "reward_silver", "reward_cards",  "extreme_price", "extreme_btn",
                                  "create_btn",    "mark_all",        "mark_nation",   "myteam_panel", "start_btn",
                                  "leave_btn",     "invite_btn",      "team_chat_btn"};
    for (int k = 1; k <= 3; ++k)
        for (const char* part : {"seat_", "name_", "level_", "head_", "head_btn_", "wait_"}) w.push_back(part + std::to_string(k));
    for (const dr::Swap& s : dr::kSwaps) w.push_back(s.button);
    return w;
}

const char* panelName(Panel p) {
    switch (p) {
        case Panel::Teams: return "team_panel";
        case Panel::Create: return "create_panel";
        case Panel::MyTeam: return "myteam_panel";
    }
    return "";
}

using kit::hint;
// For requests sent with kit::post, whose callbacks sort out the statuses themselves; a silent
// entry in the table shows nothing.
void hintFor(const json& reply, std::span<const kit::Refusal> table) {
    const kit::Hint h = kit::refusalOf(reply, table, {"undefined_error"}, true);
    if (h.form != kit::HintForm::Silent) kit::showHint(kit::hintText(h, reply), kHintZ);
}

using kit::enable;
void showEnabled(engine::Node* node, bool on) {
    show(node, on);
    enable(node, on);
}

const json& ownUid() { return jsonGet(heroInfo::record(), "uid"); }

}  // namespace

const std::vector<std::string> DungeonLayer::kWidgets = widgetList();

// Gives the own team's place in the cached record, making it an empty object when it is missing or
// of another type, so callers can read from it and assign to it without a check.
json& DungeonLayer::myteam() {
    json& t = (*data)["myteam"];
    if (!t.is_object()) t = json::object();
    return t;
}

// The null test comes first, so a player without a team never counts as leader.
bool DungeonLayer::isLeader() const { return !captain_.is_null() && heroInfo::isOwnUid(captain_); }

// A reply that comes after the screen was closed changes nothing.
bool DungeonLayer::gone() const { return closing() || !getParent(); }

void DungeonLayer::init() {
    // While this is true, touchEnded ignores touches on the two marks.
    Dialog = false;
    data = kit::cachedRecord(kFiles.cacheKey);
    kit::openWithSheet(*this, kFiles.sheet);
    kit::loadSheet(kTeamSheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    CommonTool::FadeIn(root);
    onClick("close_btn", [](DungeonLayer& me) { me.closeTapped(); });

    // 0 stands for mark_all and 1 for mark_nation; the value is sent as `country` when a team is
    // created or an invitation goes out.
    country_team_ = 0;
    // 5 lies above the 1 and 2 that showPanel gives the panels.
    for (const char* mark : {"mark_all", "mark_nation"})
        if (engine::Node* m = widget(mark)) m->setLocalZOrder(5);
    update_left_list();

    showTries(jsonGet(*data, "number"));
    onClick("buy_btn", [](DungeonLayer& me) { me.askPrice(); }, kit::Sound | kit::Latch);

    // Each panel's controls act only while their panel is shown.
    auto on = [this](const std::string& name, Panel p, std::function<void(DungeonLayer&)> act) {
        onClick(name, [p, act = std::move(act)](DungeonLayer& me) {
            if (me.panel_ == p && !me.gone()) act(me);
        }, kit::Sound | kit::Latch);
    };
    on("create_team_btn", Panel::Teams, [](DungeonLayer& me) { me.update_create_team(jsonToInt(me.select_id)); });
    on("other_teams_btn", Panel::Create, [](DungeonLayer& me) { me.otherTeams(); });
    on("extreme_btn", Panel::Create, [](DungeonLayer& me) { me.createTeam(1); });
    on("create_btn", Panel::Create, [](DungeonLayer& me) { me.createTeam(0); });
    auto chat = [](DungeonLayer&) {
        if (Global::uiMgr) Global::uiMgr->openui("megbox_but");
    };
    on("create_chat_btn", Panel::Create, chat);
    on("team_chat_btn", Panel::MyTeam, chat);
    on("invite_btn", Panel::MyTeam, [](DungeonLayer& me) { me.invite(); });
    on("start_btn", Panel::MyTeam, [](DungeonLayer& me) {
        // upadate_myteam already hides this button from members; the test is made again at the tap
        // because the leader can change with a poll.
        if (me.isLeader()) me.start();
    });
    on("leave_btn", Panel::MyTeam, [](DungeonLayer& me) { me.leave(); });
    // k is captured by value because it ends with the loop, while the swap below can be held by
    // reference because kSwaps outlives the handlers.
    for (int k = 1; k <= 3; ++k)
        on("head_btn_" + std::to_string(k), Panel::MyTeam, [k](DungeonLayer& me) { me.kick(k); });
    for (const dr::Swap& s : dr::kSwaps)
        on(s.button, Panel::MyTeam, [&s](DungeonLayer& me) { me.reorder(s); });

    // Until a stage is tapped, requests go out for eliteid 1, including the first poll from
    // onEnter.
    select_id = 1;

    // Only a team led by the player is found here; one the player merely joined can arrive as
    // `my_team` in a poll. The pointer leads into the record, not into the temporary list, so it
    // still holds after the loop.
    const json* own = nullptr;
    for (const json& entry : jsonList(*data, "team"))
        if (heroInfo::isOwnUid(jsonGet(jsonGet(entry, "team"), "leader"))) {
            own = &jsonGet(entry, "team");
            break;
        }
    if (own) {
        myteam() = *own;
        upadate_myteam();
    } else if (jsonListSize(jsonGet(*data, "team")) > 0) {
        upadate_team();
    } else {
        update_create_team(1);
    }
}

void DungeonLayer::onEnter() {
    engine::Layer::onEnter();
    // onExit drops both sheets, so each entry has to load them again.
    kit::loadSheet(kFiles.sheet);
    kit::loadSheet(kTeamSheet);
    listener_ = kit::enterStage(WinID::MoreHeroComabt, weak(), &DungeonLayer::touchBegan, &DungeonLayer::touchMoved,
                                &DungeonLayer::touchEnded);
    // The first poll goes out at once rather than after a full interval. The timer then keeps
    // ticking, but a tick sends nothing while bRefesh_ is false, so a slow reply is not overtaken
    // by a second poll.
    refresh();
    schedule([this](float) {
        if (bRefesh_) refresh();
    }, kPollSeconds, kPollTimer);
}

void DungeonLayer::onExit() {
    // No poll is sent while the screen is off the stage; onEnter sets the timer up again.
    unschedule(kPollTimer);
    kit::leaveStage(WinID::MoreHeroComabt, listener_, kFiles.sheet, kFiles.texture);
    kit::unloadSheet(kTeamSheet, kTeamSheetTexture);
    engine::Layer::onExit();
}

// --- panels ---

void DungeonLayer::showPanel(Panel p) {
    // Leaving the own-team panel forgets that it was drawn, so the next team shown gets its invite
    // button back.
    if (p != Panel::MyTeam) panelShown_ = false;
    panel_ = p;
    for (Panel each : {Panel::Teams, Panel::Create, Panel::MyTeam}) {
        engine::Node* n = widget(panelName(each));
        if (!n) continue;
        n->setLocalZOrder(each == p ? 2 : 1);
        n->setVisible(each == p);
    }
    // Runs after panel_ is set, because the marks depend on which panel is shown.
    country_team_select();
}

// The marks are not hidden along with the create panel by showPanel's loop, so they are switched
// here: one of the two on that panel, none on the others.
void DungeonLayer::country_team_select() {
    const bool creating = panel_ == Panel::Create;
    show(widget("mark_all"), creating && country_team_ == 0);
    show(widget("mark_nation"), creating && country_team_ == 1);
}

// Takes the raw value because the count may come as a number or as text; without one the label
// says 0.
void DungeonLayer::showTries(const json& times) {
    setText(widget("times_lbl"), StringTable::fill(STRING.text("today_last_times"), {jsonToStr(times, "0")}));
}

void DungeonLayer::update_left_list() {
    auto* list = widget<engine::ui::ListView>("stage_list");
    if (!list) return;
    list->removeAllItems();
    const std::vector<kit::ListEntry> rows = kit::listRows(jsonGet(*data, "list"));
    kit::fillList<kit::ListEntry>(*list, typeName(), kStageRow, rows,
                                  [this](engine::ui::Widget& row, const kit::ListEntry& e, size_t at) {
        const json& stage = *e.record;
        const bool open = jsonInt(stage, "open") != 0;
        const std::string picture = "elite_" + jsonStr(stage, "id") + ".png";
        auto* button = engine::ui::findWidgetAs<engine::ui::Button>(&row, "stage_btn");
        if (button) button->loadTextures(picture, picture, "", engine::ui::TextureResType::Plist);
        // A closed stage is covered and its button disabled; tapStage tests `open` again against
        // the record.
        enable(button, open);
        setText(engine::ui::findWidget(&row, "stage_name"), jsonStr(stage, "name"));
        show(engine::ui::findWidget(&row, "cover"), !open);
        // Places count from 1 here, as in selected_ and tapStage, while the record's list counts
        // from 0.
        show(engine::ui::findWidget(&row, "select_sign"), at == selected_);
        // Quiet, because tapStage plays the click itself once the tap has passed its checks.
        kit::onCell<DungeonLayer>(row, "stage_btn", weak(), [at](DungeonLayer& me) { me.tapStage(at); }, kit::Quiet | kit::Latch);
    });
}

void DungeonLayer::tapStage(size_t place) {
    // While the player is in a team the stage cannot change.
    if (panel_ == Panel::MyTeam || gone()) return;
    // Place 3 is stages[2]. The range is tested against the record as it is now, which may differ
    // from the one the row was drawn from.
    const auto stages = jsonList(*data, "list");
    if (place < 1 || place > stages.size()) return;
    const json& stage = stages[place - 1].get();
    if (jsonInt(stage, "open") == 0) return;
    kit::playClick();
    selected_ = place;
    // Rows not made yet draw the sign from selected_ when they are.
    if (auto* list = widget<engine::ui::ListView>("stage_list"))
        for (size_t i = 0; i < list->itemCount(); ++i)
            show(engine::ui::findWidget(list->madeItem(i), "select_sign"), i + 1 == place);
    // Set before askTeams, whose request reads it. The stage stays selected even if that request
    // is refused.
    select_id = jsonGet(stage, "id");
    askTeams(place);
}

// The reply decides the panel in this order: a team the player already has, then the teams on
// offer, then the create panel with the rewards of the tapped place.
void DungeonLayer::askTeams(size_t place) {
    // `leader` stays as the poll last left it.
    request({.key = "dungeon_get_teams", .fields = {{"eliteid", select_id}}, .refusals = kTeamsRefusals},
            [place](DungeonLayer& me, const json& reply) {
                if (me.gone()) return;
                if (jsonGet(reply, "my_team").is_object()) {
                    me.myteam() = jsonGet(reply, "my_team");
                    me.upadate_myteam();
                } else if (jsonListSize(jsonGet(reply, "team")) > 0) {
                    (*me.data)["team"] = jsonGet(reply, "team");
                    me.upadate_team();
                } else {
                    me.update_create_team(static_cast<long long>(place));
                }
            });
}

void DungeonLayer::upadate_team() {
    showPanel(Panel::Teams);
    auto* list = widget<engine::ui::ListView>("team_list");
    if (!list) return;
    list->removeAllItems();
    const std::vector<kit::ListEntry> rows = kit::listRows(jsonGet(*data, "team"));
    show(widget("nodata_img"), rows.empty());
    const engine::Color3B extreme = CombatInfo().qualityColor(5);
    kit::fillList<kit::ListEntry>(*list, typeName(), kTeamRow, rows,
                                  [this, extreme](engine::ui::Widget& row, const kit::ListEntry& e, size_t) {
        const json& team = jsonGet(*e.record, "team");
        engine::Node* name = engine::ui::findWidget(&row, "leader_name");
        setText(name, dr::leaderName(team));
        engine::Node* mark = engine::ui::findWidget(&row, "extreme_lbl");
        const bool isExtreme = jsonInt(team, "team_type") == 1;
        show(mark, isExtreme);
        // The mark is placed from the name's measured width, so the name's text must be set first.
        // A name at x 40 and 100 wide, anchored at its left edge, puts the mark at 146, which
        // leaves a gap of 6.
        if (isExtreme && mark && name) {
            setText(mark, STRING.text("extreme"), extreme);
            mark->setPosition(name->getPosition().x + name->getContentSize().width + 6, name->getPosition().y);
        }
        // The record holds only the number seated, so 2 shows as "2/3"; without a number it shows
        // "0/3".
        setText(engine::ui::findWidget(&row, "num_lbl"), STRING.text("team_num") + jsonStr(*e.record, "num", "0") + "/3");
        const std::string country = jsonStr(team, "country");
        show(engine::ui::findWidget(&row, "country_lbl"), !country.empty());
        setText(engine::ui::findWidget(&row, "country_lbl"), country);
        // Capturing `team` by value copies the record, so a join still has its team after a poll
        // has replaced the list.
        kit::onCell<DungeonLayer>(row, "join_btn", weak(), [team](DungeonLayer& me) {
            if (me.panel_ == Panel::Teams && !me.gone()) me.join(team);
        }, kit::Sound | kit::Latch);
    });
}

// Nothing changes on the screen until the reply comes; takeTeam then stores the team and moves to
// the own-team panel.
void DungeonLayer::join(const json& team) {
    request({.key = "dungeon_join",
             .fields = {{"country", dr::countryFlag(team)}, {"eliteid", select_id}, {"leader", jsonGet(team, "leader")}},
             .refusals = kJoinRefusals},
            [](DungeonLayer& me, const json& reply) {
                if (!me.gone()) me.takeTeam(reply);
            });
}

// A success that brings no team record is refused like any other: nothing changes.
void DungeonLayer::takeTeam(const json& reply) {
    const json& team = jsonGet(reply, "team");
    if (!team.is_object()) return hint("undefined_error");
    // Stored first, because upadate_myteam reads the leader and the seats from the record.
    myteam() = team;
    upadate_myteam();
}

// `position` counts from 1, so 2 shows the rewards of stages[1]. The panel is switched even when
// no stage is there.
void DungeonLayer::update_create_team(long long position) {
    showPanel(Panel::Create);
    const auto stages = jsonList(*data, "list");
    // Without a stage at that place the rewards keep what they showed.
    if (position >= 1 && static_cast<size_t>(position) <= stages.size()) {
        const json& stage = stages[static_cast<size_t>(position - 1)].get();
        setText(widget("reward_silver"), "x" + jsonStr(stage, "silver", "0"));
        setText(widget("reward_cards"), "x" + jsonStr(stage, "get_value", "0"));
    }
    // The price of an extreme team is kept once for the whole record, not per stage, so it is
    // written whatever the position.
    setText(widget("extreme_price"), "x" + jsonStr(jsonGet(*data, "supper_group"), "gold", "0"));
}

// Unlike askTeams, this stays with the team list even when it is empty, and upadate_team then
// shows nodata_img. A reply without `team` is stored as an empty array, so the old rows go.
void DungeonLayer::otherTeams() {
    request({.key = "dungeon_get_teams", .fields = {{"eliteid", select_id}}, .refusals = kTeamsRefusals},
            [](DungeonLayer& me, const json& reply) {
                if (me.gone()) return;
                (*me.data)["team"] = jsonHas(reply, "team") ? reply["team"] : json::array();
                me.upadate_team();
            });
}

// type is 1 for an extreme team and 0 for a plain one. The leader sent is the player's own uid,
// because captain_ gets its value only in upadate_myteam, after the team exists.
void DungeonLayer::createTeam(int type) {
    request({.key = "dungeon_create_team",
             .fields = {{"leader", ownUid()}, {"eliteid", select_id}, {"team_type", type}, {"country", country_team_}},
             .refusals = kCreateRefusals},
            [](DungeonLayer& me, const json& reply) {
                if (!me.gone()) me.takeTeam(reply);
            });
}

// The two marks have no click handler, so their touches are matched here by position, and only on
// the create panel.
void DungeonLayer::touchEnded(engine::Touch& touch) {
    if (Dialog || gone() || panel_ != Panel::Create) return;
    const engine::Vec2 at = touch.getLocation();
    const std::pair<const char*, int> marks[] = {{"mark_all", 0}, {"mark_nation", 1}};
    for (const auto& mark : marks) {
        engine::Node* m = widget(mark.first);
        if (!m || !m->getParent()) continue;
        // The touch is taken into the parent's space, the one the mark's own position is given in.
        // The hidden mark has to be matched as well, since touching its place is what switches the
        // choice.
        const engine::Vec2 p = m->getParent()->convertToNodeSpace(at);
        if (!CommonTool::containPointBuyNode(p.x, p.y, *m)) continue;
        country_team_ = mark.second;
        country_team_select();
        return;
    }
}

// --- tries ---

void DungeonLayer::askPrice() {
    // dungeon_buy serves two steps: t 0 asks what a try costs and opens the dialog, t 1 buys it.
    request({.key = "dungeon_buy", .fields = {{"t", 0}}, .refusalField = ""},
            [](DungeonLayer& me, const json& reply) {
                if (me.gone()) return;
                // A reply without a numeric price opens no dialog.
                if (!totals::numeric(jsonGet(reply, "price"))) return hint("undefined_error");
                me.buy_times(reply);
            });
}

void DungeonLayer::buy_times(const json& price) {
    // The dialog is held weakly, so this is empty again once it is gone; until then a second tap
    // opens no other.
    if (buyDialog_.lock()) return;
    // The list of one element makes buildRows return a single content node; the number in it is
    // not used.
    const auto built = kit::buildRows<int>(typeName(), kBuyRow, {1}, [&price](engine::ui::Widget& content, const int&, size_t) {
        content.setName("buy_times");
        setText(engine::ui::findWidget(&content, "buy_price"), jsonStr(price, "price", "0"));
        setText(engine::ui::findWidget(&content, "buy_left"),
                StringTable::fill(STRING.text("today_last_times"), {jsonStr(price, "times", "0")}));
    });
    if (built.empty()) return;
    const engine::ui::WidgetPtr& content = built.front();

    auto dialog = ConfirmDialog::create(engine::NodePtr(content), std::static_pointer_cast<DialogOwner>(shared()));
    dialog->setName("buy_dialog");
    dialog->setFunc(STRING.text("buy"), kBuyEvent, true);
    // The dialog knows only the event name; registering the same name here is what leads its
    // button to buy.
    if (Global::baseMgr) Global::baseMgr->registerFn(kBuyEvent, shared(), [](DungeonLayer& me) { me.buy(); });
    if (auto* scene = engine::Director::instance().getRunningScene()) scene->addChild(dialog, kHintZ);
    buyDialog_ = dialog;
}

void DungeonLayer::buy() {
    request({.key = "dungeon_buy", .fields = {{"t", 1}}, .refusals = kBuyRefusals}, [](DungeonLayer& me, const json& reply) {
        if (me.gone()) return;
        // Checked before anything is stored, so a reply without a numeric count leaves the label
        // and the record as they were.
        if (!totals::numeric(jsonGet(reply, "times"))) return hint("undefined_error");
        totals::fire(reply, {totals::kGold});
        (*me.data)["number"] = reply["times"];
        me.showTries(jsonGet(*me.data, "number"));
        // The dialog may have been closed while the request was under way. If it is still there,
        // it gets the tries now left and the price that came with the reply.
        auto dialog = me.buyDialog_.lock();
        if (!dialog) return;
        setText(engine::ui::findWidget(dialog.get(), "buy_left"),
                StringTable::fill(STRING.text("today_last_times"), {jsonStr(reply, "times", "0")}));
        setText(engine::ui::findWidget(dialog.get(), "buy_price"), jsonStr(reply, "price", "0"));
    });
}

// --- closing ---

void DungeonLayer::closeTapped() {
    if (gone()) return;
    if (panel_ != Panel::MyTeam) return fadeAway();
    if (!isLeader()) return leaveOnClose();
    auto dialog = ConfirmDialog::create(STRING.text("exit_dungeon"), std::static_pointer_cast<DialogOwner>(shared()));
    dialog->setName("exit_confirm");
    dialog->setFunc(STRING.text("confirm"), kExitEvent);
    if (Global::baseMgr) Global::baseMgr->registerFn(kExitEvent, shared(), [](DungeonLayer& me) { me.leaveOnClose(); });
    if (auto* scene = engine::Director::instance().getRunningScene()) scene->addChild(dialog, kHintZ);
}

void DungeonLayer::leaveOnClose() {
    if (gone()) return;
    // The reply may come after the screen is gone, so the callback holds it weakly. Leaving uses
    // the same message as kicking: kickid names who goes, here the player.
    std::weak_ptr<DungeonLayer> w = weak();
    // Out of the team whatever the answer: every status closes the screen, a refusal other than
    // -3 after its text; a request that never arrived keeps it.
    kit::post({.key = "dungeon_out_team", .fields = {{"leader", find_leader()}, {"eliteid", select_id}, {"kickid", ownUid()}}},
              [w](const json& reply) {
                  auto me = w.lock();
                  if (!me || me->gone()) return;
                  if (!kit::statusIs(reply, 1, true)) {
                      static constexpr kit::Refusal kClose[] = {
                          {-1, {"canshu_lost"}}, {-2, {"kick_fail"}}, {-3, {"", kit::HintForm::Silent}}, {-4, {"team_not_exist"}}};
                      hintFor(reply, kClose);
                  }
                  me->fadeAway();
              });
}

// The layer leaves its parent only when the fade has ended; from then on gone() is true and late
// replies change nothing.
void DungeonLayer::fadeAway() {
    if (!beginClose()) return;
    CommonTool::FadeOut(this, [this] { removeFromParent(); });
}

// --- the own team ---

void DungeonLayer::upadate_myteam() {
    json& team = myteam();
    // The leader may come as text, so it is turned into a number here: "12" becomes 12. This has
    // to happen before isLeader and upadate_myteam_info, which both compare with captain_.
    captain_ = jsonHas(team, "leader") ? json(jsonToInt(team["leader"])) : json();
    // A redraw of the panel already shown keeps an invite button that a sent invitation hid.
    enable(widget("invite_btn"), true);
    if (!(panel_ == Panel::MyTeam && panelShown_)) show(widget("invite_btn"), true);
    // Must follow the test above, which looks at the panel shown until now. panelShown_ is set
    // after it, so the next redraw knows the panel was already up.
    showPanel(Panel::MyTeam);
    panelShown_ = true;
    upadate_myteam_info();
    const bool leads = isLeader();
    showEnabled(widget("start_btn"), leads);
    if (auto* leaveBtn = widget<engine::ui::Button>("leave_btn")) {
        leaveBtn->setTitleText(STRING.text(leads ? "dissolve" : "exit"));
        // The leader's button moves left to make room beside start_btn; a member, who has no start
        // button, sees it at 944.
        leaveBtn->setPosition(leads ? engine::Vec2{711, 183} : engine::Vec2{944, 183});
    }
}

// Redraws the three seats only. kick and reorder call it on its own, since neither changes the
// panel or the leader.
void DungeonLayer::upadate_myteam_info() {
    const json& team = myteam();
    const bool leads = isLeader();
    for (int k = 1; k <= 3; ++k) {
        const std::string n = std::to_string(k);
        const json& s = dr::seat(team, k);
        const bool sat = dr::taken(s);
        engine::Node* head = widget("head_btn_" + n);
        show(widget("name_" + n), sat);
        show(widget("level_" + n), sat);
        show(widget("head_" + n), sat);
        show(widget("wait_" + n), !sat);
        // The null test keeps any seat from being taken for the leader's while no leader is known.
        const bool leaderSeat = sat && !captain_.is_null() && heroInfo::sameUid(jsonGet(s, "uid"), captain_);
        if (sat) {
            setText(widget("name_" + n), jsonStr(s, "nickname"));
            setText(widget("level_" + n), "Lv." + jsonStr(s, "level"));
            setFrame(widget("head_" + n), jsonInt(s, "gender") == 1 ? "boy.png" : "girl.png");
            if (auto* b = dynamic_cast<engine::ui::Button*>(head)) {
                if (leaderSeat)
                    b->loadTextures("duizhangbiao.png", "duizhangbiao.png", "duizhangbiao.png", engine::ui::TextureResType::Plist);
                else
                    b->loadTextures("xx.png", "xxx.png", "xx.png", engine::ui::TextureResType::Plist);
            }
            // A member sees the head button only as the badge on the leader's seat, and touches none.
            show(head, leads || leaderSeat);
            // For a leader this also enables the badge on the own seat; kick ignores a tap there.
            enable(head, leads);
        } else {
            // An empty seat has nobody to kick, so the button is hidden and disabled for the
            // leader too.
            showEnabled(head, false);
        }
        // Each swap button belongs to the seat named by `beside` and shows only to the leader, and
        // only while somebody sits there.
        for (const dr::Swap& sw : dr::kSwaps)
            if (sw.beside == k) showEnabled(widget(sw.button), sat && leads);
    }
}

// The team is named by its leader's uid, sent as teamid.
void DungeonLayer::invite() {
    request({.key = "dungeon_sendinvite",
             .fields = {{"fid", select_id}, {"teamid", captain_}, {"country", country_team_}},
             .otherwise = kit::Hint{"invite_fail"}},
            [](DungeonLayer& me, const json&) {
                if (!me.getParent()) return;
                // Stays hidden through the poll's redraws, because upadate_myteam shows the button
                // again only when the panel is opened anew.
                showEnabled(me.widget("invite_btn"), false);
                hint("had_sent_to_chat");
            });
}

// The members are taken from the seats as last stored. The reply is the battle's report and goes
// straight to startTeamBattle.
void DungeonLayer::start() {
    request({.key = "dungeon_action",
             .fields = {{"leader", captain_},
                        {"team_type", jsonGet(myteam(), "team_type")},
                        {"eliteid", select_id},
                        {"members", dr::members(myteam())}},
             .refusals = kStartRefusals},
            [](DungeonLayer& me, const json& reply) {
                if (me.getParent()) me.startTeamBattle(reply);
            });
}

// Reached from the leader's start and, for the others, from a poll that brings a report. Both
// fields are set before the scene is created; updataLayer later reads the tries left from
// COMBAT_INFO.
void DungeonLayer::startTeamBattle(const json& report) {
    gameData.COMBAT_UPDATA_LAYER = shared();
    gameData.COMBAT_INFO = std::make_shared<json>(report);
    engine::Director::instance().pushScene(GroupCombatScene::create());
}

// -3: the team is gone; the panel falls back to what the stage offers.
void DungeonLayer::outTeamRefused(const json& reply) {
    // The text comes first for whatever status it was; only -3 goes on to empty the own team and
    // change the panel.
    hintFor(reply, kOutRefusals);
    if (!kit::statusIs(reply, -3, true)) return;
    (*data)["myteam"] = json::object();
    if (jsonListSize(jsonGet(*data, "team")) == 0)
        update_create_team(jsonToInt(select_id));
    else
        upadate_team();
}

void DungeonLayer::leave() {
    std::weak_ptr<DungeonLayer> w = weak();
    // Status -4 shows nothing here; -3 takes the panel back to the stage's teams.
    kit::post({.key = "dungeon_out_team", .fields = {{"leader", find_leader()}, {"eliteid", select_id}, {"kickid", ownUid()}}},
              [w](const json& reply) {
                  auto me = w.lock();
                  if (!me || me->gone()) return;
                  if (kit::statusIs(reply, 1, true)) {
                      // Cleared before the poll, so it goes out without a leader; the panel itself
                      // changes only with the poll's answer.
                      me->captain_ = json();
                      return me->refresh();
                  }
                  if (kit::statusIs(reply, -4, true)) return;
                  me->outTeamRefused(reply);
              });
}

void DungeonLayer::kick(int k) {
    const json& s = dr::seat(myteam(), k);
    // Only a leader can kick, and neither an empty seat nor the leader's own has anybody to
    // remove.
    if (!isLeader() || !dr::taken(s) || heroInfo::sameUid(jsonGet(s, "uid"), captain_)) return;
    std::weak_ptr<DungeonLayer> w = weak();
    // Status -4, the team gone, closes the screen; -3 takes the panel back to the stage's teams.
    kit::post({.key = "dungeon_out_team", .fields = {{"leader", find_leader()}, {"eliteid", select_id}, {"kickid", jsonGet(s, "uid")}}},
              [w](const json& reply) {
                  auto me = w.lock();
                  if (!me || me->gone()) return;
                  if (kit::statusIs(reply, 1, true)) {
                      // A success without a team record keeps the seats as they are and shows the
                      // general error.
                      if (!jsonGet(reply, "team").is_object()) return hint("undefined_error");
                      me->myteam() = jsonGet(reply, "team");
                      return me->upadate_myteam_info();
                  }
                  if (kit::statusIs(reply, -4, true)) {
                      hint("team_not_exist");
                      // Goes at once, without the fade that the close button gives.
                      if (me->beginClose()) me->removeFromParent();
                      return;
                  }
                  me->outTeamRefused(reply);
              });
}

void DungeonLayer::reorder(const dr::Swap& s) {
    if (!isLeader() || !dr::taken(dr::seat(myteam(), s.beside))) return;
    // The seats are swapped in the record before the fields are built, so site1 to site3 already
    // describe the new order.
    dr::swapSeats(myteam(), s.a, s.b);
    json fields = {{"eliteid", select_id}, {"leader", captain_}};
    for (int k = 1; k <= 3; ++k) fields["site" + std::to_string(k)] = dr::siteField(myteam(), k);
    // A refused update keeps the swap without a redraw until a poll brings the server's seats.
    request({.key = "dungeon_update_site", .fields = fields, .refusalField = ""}, [](DungeonLayer& me, const json&) {
        if (me.getParent()) me.upadate_myteam_info();
    });
}

// --- the poll ---

void DungeonLayer::refresh() {
    if (!Global::netMgr || gone()) return;
    // Marks a poll as under way, which keeps the timer from sending another until onEnd sets the
    // flag again.
    bRefesh_ = false;
    // The request's record outlives a single call, so a leader from an earlier poll would go out
    // again unless it is cleared here.
    RequestRecord& rec = Global::netMgr->get("dungeon_get_teams");
    if (captain_.is_null())
        rec.clear("leader");
    else
        rec.set("leader", captain_);
    // A refused poll shows nothing and the polls go on; one that failed or came unreadable ends them.
    request({.key = "dungeon_get_teams",
             .fields = {{"eliteid", select_id}},
             .otherwise = kit::Hint{"", kit::HintForm::Silent},
             .quiet = true,
             .onEnd = [w = weak()](kit::Outcome how) {
                 auto me = w.lock();
                 // After a failed poll the flag stays false and the ticks do nothing; only a
                 // direct call of refresh, from onEnter, leave or updataLayer, starts the polls
                 // again.
                 if (me && !me->gone()) me->bRefesh_ = how == kit::Outcome::Taken || how == kit::Outcome::Refused;
             },
             .latch = false},
            [](DungeonLayer& me, const json& reply) {
                if (me.getParent()) me.onPoll(reply);
            });
}

void DungeonLayer::onPoll(const json& reply) {
    // Read before the switch, since several cases overwrite the list it looks at.
    const bool teamsBefore = jsonListSize(jsonGet(*data, "team")) > 0;
    const dr::PollDecision d = dr::decidePoll(reply, ownUid(), panel_, teamsBefore);
    switch (d.step) {
        case dr::PollStep::Ignore: return;
        case dr::PollStep::Battle: return startTeamBattle(json(*d.report));
        case dr::PollStep::OwnTeam:
            myteam() = jsonGet(reply, "my_team");
            return upadate_myteam();
        case dr::PollStep::TakenOutTeams:
            // The player is out of the team, so the leader is forgotten and the next poll asks
            // without one.
            captain_ = json();
            (*data)["team"] = jsonGet(reply, "team");
            return upadate_team();
        case dr::PollStep::TakenOutCreate:
            captain_ = json();
            return update_create_team(jsonToInt(select_id));
        case dr::PollStep::ListRedraw: {
            // The two branches differ in kind, so the result is a temporary copy, which the
            // reference keeps alive to the end of this block.
            const json& teams = jsonHas(reply, "team") ? reply["team"] : json::array();
            // Every poll brings the list again; the same teams on the list shown draw the same rows.
            if (panel_ == Panel::Teams && jsonGet(*data, "team") == teams) return;
            (*data)["team"] = teams;
            return upadate_team();
        }
        case dr::PollStep::CreatePanel: return update_create_team(jsonToInt(select_id));
    }
}

void DungeonLayer::updataLayer(const json&) {
    kit::loadSheet(kFiles.sheet);
    kit::loadSheet(kTeamSheet);
    // The tries left are the battle's; without the player's entry the text stays as it was.
    const json* report = gameData.COMBAT_INFO.get();
    if (report) {
        // The report's `info` is keyed by uid as text, so the player's own number is turned into a
        // string to find the entry.
        const json& mine = jsonGet(jsonGet(*report, "info"), jsonToStr(ownUid()));
        if (jsonHas(mine, "number")) showTries(mine["number"]);
    }
    // The team is not assumed to have outlasted the battle: the poll goes out without a leader and
    // its reply decides which panel comes next.
    captain_ = json();
    refresh();
}
