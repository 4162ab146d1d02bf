/*
 * Runs one page of the ladder out of a JSON record, data_, which holds the rows under rank and the
 * player's counts under info. A button handler sends a request, and its reply handler writes the
 * result into data_ before it redraws the page or a single label. Bets and purchases first go
 * through a confirmation dialog, which calls back by a registered event name. Fight reports stand
 * apart: they are fetched once at opening and become widgets without being stored in data_.
 */
#include "ui/cross_server/CorssServerRankLayer.h"

#include "base/Global.h"
#include "base/PopScreen.h"
#include "base/SceneKit.h"
#include "commonData/StringTable.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "guide/GuideTables.h"
#include "manager/BaseManager.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"
#include "tool/Totals.h"
#include "dialog/BuyTimesConfirm.h"
#include "ui/cross_server/CrossServerLayer.h"
#include "ui/arena/LadderWidgets.h"

using kit::setFrame;
using kit::setText;
using kit::show;
namespace cr = crossRules;

using kit::enable;
using ladderUi::inside;

namespace {

// The tables pair a reply code with a string key for one request, and codes do not carry over: 2
// is a level too low here but too little gold in kBuyRefusals.
constexpr kit::Refusal kReportListRefusals[] = {{-1, {"warena_no_battle_log"}},
                                               {-10, {"warena_rank_updating"}},
                                               {2, {"warena_level_not_enough"}}};
constexpr kit::Refusal kReportRefusals[] = {{-1, {"warena_battle_log_not_exist"}},
                                           {-10, {"warena_rank_updating"}},
                                           {2, {"warena_level_not_enough"}}};
constexpr kit::Refusal kPageRefusals[] = {{2, {"warena_level_not_enough"}},
                                         {-1, {"warena_fail_get_rankdata"}},
                                         {-2, {"warena_fail_get_yazhu_info"}},
                                         {-10, {"warena_rank_updating"}}};
constexpr kit::Refusal kPkRefusals[] = {
    {2, {"warena_level_not_enough"}},       {-1, {"warena_fail_get_top3"}},
    {-2, {"warena_member_not_in_ranklist"}}, {-3, {"warena_times_not_enough"}},
    {-4, {"warena_cannot_get_userinfo"}},    {-5, {"warena_reduce_times_error"}},
    {-6, {"warena_update_rank_error"}},      {-7, {"warena_fail_get_rankdata"}},
    {-10, {"warena_level_not_enough_for_bet"}},
};
constexpr kit::Refusal kBetRefusals[] = {
    {2, {"warena_level_not_enough_for_bet"}},       {3, {"warena_have_bet"}},
    {-1, {"warena_member_not_in_ranklist_for_bet"}}, {-2, {"warena_cache_is_not_cleaned"}},
    {-3, {"warena_fail_get_yazhu_target"}},          {-10, {"warena_rank_updating"}},
};
constexpr kit::Refusal kBuyRefusals[] = {
    {2, {"warena_no_gold_for_buy_times"}}, {-1, {"warena_not_in_top3_for_buy_times"}},
    {-2, {"warena_reduce_gold_error"}},    {-3, {"warena_add_times_error"}},
    {-10, {"warena_rank_updating"}},
};
constexpr kit::Hint kNotOpen{"warena_not_open"};

constexpr engine::Color3B kYellow{255, 210, 74}, kWhite{255, 240, 220}, kRed{235, 60, 50}, kGreen{60, 220, 80};
// A report's line sits this far above its replay link's row.
constexpr float kPieceY = 10;

using kit::nth;

// Gives 13 fixed names and five for each row, 38 in all with five rows. draw() builds its names
// from the same five prefixes, so a new part of a row has to go into both lists.
std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close_btn", "store_btn", "arena_btn", "times_lbl", "exploit_lbl", "page_lbl",
                                  "buy_btn",   "prev_btn",  "next_btn",  "first_btn", "last_btn",    "report_btn",
                                  "report_bg"};
    for (int i = 1; i <= CrossServerRankLayer::kRows; ++i)
        for (const char* part : {"server_lbl_", "name_lbl_", "rank_btn_", "rank_num_", "action_btn_"})
            w.push_back(nth(part, i));
    return w;
}

void showEnabled(engine::Node* node, bool on) {
    show(node, on);
    enable(node, on);
}

// Leaves a missing widget or one that is not a button alone, since the cast then gives null. The
// pictures are sheet frames, so init() opens the sheet before anything is drawn.
void pictures(engine::Node* node, const std::string& normal, const std::string& pressed) {
    auto* b = dynamic_cast<engine::ui::Button*>(node);
    if (!b) return;
    b->loadTextureNormal(normal, engine::ui::TextureResType::Plist);
    b->loadTexturePressed(pressed, engine::ui::TextureResType::Plist);
}

// A report's line: coloured pieces side by side, left to right.
struct Piece {
    std::string text;
    engine::Color3B colour;
};

// Gives five pieces (attacker's server and name, the challenge word, defender's server and name)
// and a sixth for a known result: win 1 ends in green, win 0 in red, and win -1 or a non-number
// adds nothing.
std::vector<Piece> reportLine(const json& r) {
    const std::string fu = STRING.text("fu");
    std::vector<Piece> line = {
        {"【" + jsonStr(r, "fromgroup") + jsonStr(r, "fromserverid") + fu + "】", kYellow},
        {jsonStr(r, "from"), kWhite},
        {STRING.text("challenge"), kWhite},
        {"【" + jsonStr(r, "togroup") + jsonStr(r, "toserverid") + fu + "】", kYellow},
        {jsonStr(r, "to"), kWhite},
    };
    const json& win = jsonGet(r, "win");
    // A negative result has no text.
    if (totals::numeric(win) && jsonToNum(win) == 0) line.push_back({STRING.text("fail") + STRING.text("le") + "!", kRed});
    if (totals::numeric(win) && jsonToNum(win) > 0) line.push_back({STRING.text("win") + STRING.text("le") + "!", kGreen});
    return line;
}

}  // namespace

const std::vector<std::string> CrossServerRankLayer::kWidgets = widgetList();

// Returns a reference into the record, so what callers assign stays in data_. Anything there that
// is not an object becomes an empty one, which lets a reply set times even if the page came
// without info.
json& CrossServerRankLayer::info() {
    json& i = (*data_)["info"];
    if (!i.is_object()) i = json::object();
    return i;
}

const json& CrossServerRankLayer::rows() const { return jsonGet(jsonGet(*data_, "rank"), "list"); }

bool CrossServerRankLayer::reportsShown() const {
    engine::Node* panel = widget("report_bg");
    return panel && panel->isVisible();
}

namespace {
// A page's rows as the array the page draws and marks; a list keyed "1", "2", ... becomes one.
void asRows(json& rank) {
    if (!rank.is_object() || !jsonGet(rank, "list").is_object()) return;
    json rows = json::array();
    // jsonList hands out references into the old list, so the rows are copied first and the list
    // is replaced only after the loop.
    for (const json& r : jsonList(rank, "list")) rows.push_back(r);
    rank["list"] = std::move(rows);
}
}  // namespace

// Order matters: the list is made an array before draw() reads it, and the handlers need the bound
// layout. If binding fails, init() stops without handlers, drawing or a request.
void CrossServerRankLayer::init() {
    Dialog = false;
    data_ = kit::cachedRecord(kFiles.cacheKey);
    asRows((*data_)["rank"]);
    kit::openWithSheet(*this, CrossServerLayer::kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    CommonTool::FadeIn(root);
    page_ = jsonInt(jsonGet(*data_, "rank"), "page", 1);
    // Has to be settled here: challenge() and buy() later write times into info themselves, after
    // which this test would pass even for a page that came without it.
    buyable_ = jsonHas(jsonGet(*data_, "info"), "times");

    onClick("close_btn", [](CrossServerRankLayer& me) { me.closeScreen(); });
    onClick("store_btn", [](CrossServerRankLayer& me) { me.leaveFor("cross_server_store"); });
    onClick("arena_btn", [](CrossServerRankLayer& me) { me.leaveFor("fu_64"); });
    onClick("buy_btn", [](CrossServerRankLayer& me) { me.openBuy(); });
    onClick("report_btn", [](CrossServerRankLayer& me) { me.toggleReports(); });
    // Previous and next at the ends do nothing at all, not even the click.
    onClick("prev_btn", [](CrossServerRankLayer& me) { me.turn(cr::Paging::Previous); }, kit::Quiet | kit::Latch);
    onClick("next_btn", [](CrossServerRankLayer& me) { me.turn(cr::Paging::Next); }, kit::Quiet | kit::Latch);
    onClick("first_btn", [](CrossServerRankLayer& me) { me.turn(cr::Paging::First); }, kit::Quiet | kit::Latch);
    onClick("last_btn", [](CrossServerRankLayer& me) { me.turn(cr::Paging::Last); }, kit::Quiet | kit::Latch);
    for (int i = 1; i <= kRows; ++i) {
        // The handlers keep only the row number and look the row up when clicked, so they still
        // fit after turn() has brought other rows. Row 1 is list index 0.
        onClick(nth("action_btn_", i), [i](CrossServerRankLayer& me) { me.act(i); }, kit::Sound | kit::Latch);
        onClick(nth("rank_btn_", i), [i](CrossServerRankLayer& me) {
            const json& row = jsonGet(me.rows(), static_cast<size_t>(i - 1));
            if (row.is_object() && Global::uiMgr) Global::uiMgr->openui("friend_info", jsonGet(row, "uid"));
        });
    }
    show(widget("report_bg"), false);
    draw();
    // Called only here. fillReports() adds rows without clearing old ones, so a second fetch would
    // pile them on the first.
    fetchReports();
}

void CrossServerRankLayer::onEnter() {
    engine::Layer::onEnter();
    kit::pushWin(WinID::DailyActivities);
}

void CrossServerRankLayer::onExit() {
    kit::popWin(WinID::DailyActivities);
    engine::Layer::onExit();
}

void CrossServerRankLayer::closeScreen() {
    if (!beginClose()) return;
    CommonTool::FadeOutAndRemove(this);
}

void CrossServerRankLayer::leaveFor(const char* key) {
    if (!beginClose()) return;
    // Removal can drop the last owning reference while this method still runs; the local copy
    // holds the screen until the next one has been opened.
    auto keep = shared();
    removeFromParent();
    if (Global::uiMgr) Global::uiMgr->openui(key);
}

// --- drawing ---

void CrossServerRankLayer::draw() {
    showEnabled(widget("buy_btn"), buyable_);
    const json& i = info();
    setText(widget("times_lbl"), jsonStr(i, "times", "0"));
    setText(widget("exploit_lbl"), jsonStr(i, "exploit", "0"));
    setText(widget("page_lbl"), std::to_string(page_));
    const json& list = rows();
    const size_t count = list.is_array() ? list.size() : 0;
    for (int slot = 1; slot <= kRows; ++slot) {
        // Each slot is cleared before it is drawn, so a short page shows nothing of the one
        // before: with three rows, slots 4 and 5 stay hidden and disabled.
        for (const char* part : {"server_lbl_", "name_lbl_", "rank_btn_", "rank_num_", "action_btn_"})
            showEnabled(widget(nth(part, slot)), false);
        if (static_cast<size_t>(slot) <= count) drawRow(slot, list[slot - 1]);
    }
}

// Relies on draw() having hidden the slot: it turns on four parts, and rank_num_ stays off unless
// the place has no medal.
void CrossServerRankLayer::drawRow(int slot, const json& row) {
    for (const char* part : {"server_lbl_", "name_lbl_", "rank_btn_", "action_btn_"}) showEnabled(widget(nth(part, slot)), true);
    setText(widget(nth("name_lbl_", slot)), jsonStr(row, "nickname"));
    setText(widget(nth("server_lbl_", slot)), cr::serverLabel(jsonGet(row, "groupname"), jsonGet(row, "sid")));
    engine::Node* rankBtn = widget(nth("rank_btn_", slot));
    const std::string medal = cr::medal(jsonGet(row, "rank"));
    if (!medal.empty()) {
        pictures(rankBtn, medal, medal);
    } else {
        pictures(rankBtn, "cross_rank_bg.png", "cross_rank_bg.png");
        show(widget(nth("rank_num_", slot)), true);
        setText(widget(nth("rank_num_", slot)), jsonStr(row, "rank"));
    }
    engine::Node* action = widget(nth("action_btn_", slot));
    // act() asks the same actionOf(), so a button's picture and its effect come from one rule. The
    // button was enabled above, so Placed has to disable it again while leaving it visible.
    switch (cr::actionOf(row)) {
        case cr::Action::Challenge: pictures(action, "gongji.png", "gongjianxia.png"); break;
        case cr::Action::Bet: pictures(action, "yaya.png", "yaya.png"); break;
        case cr::Action::Placed:
            pictures(action, "yiya.png", "yiya.png");
            enable(action, false);
            break;
        // A row of no known state is hidden too: nothing it could offer is known.
        case cr::Action::Hidden:
        case cr::Action::Unknown: showEnabled(action, false); break;
    }
}

// --- rows ---

void CrossServerRankLayer::act(int slot) {
    const json& row = jsonGet(rows(), static_cast<size_t>(slot - 1));
    if (!row.is_object()) return;
    switch (cr::actionOf(row)) {
        case cr::Action::Challenge: challenge(row); return;
        case cr::Action::Bet: askBet(row); return;
        default: return;
    }
}

void CrossServerRankLayer::challenge(const json& row) {
    request({.key = "worldarena_pk",
             .fields = {{"touid", jsonGet(row, "uid")}, {"serverid", jsonGet(row, "serverid")}},
             .refusals = kPkRefusals,
             .otherwise = kNotOpen},
            [](CrossServerRankLayer& me, const json& reply) {
                // A reply without times leaves the old count standing. The count goes into the
                // record as well as the label, because draw() and openBuy() read it from there.
                if (jsonHas(reply, "times")) me.info()["times"] = reply["times"];
                setText(me.widget("times_lbl"), jsonStr(me.info(), "times", "0"));
                // No refresh mark: the page shows the same rows after the battle.
                if (Global::uiMgr) Global::uiMgr->playBattle(reply);
            });
}

void CrossServerRankLayer::askBet(const json& row) {
    auto* scene = engine::Director::instance().getRunningScene();
    if (!scene) return;
    // The bet goes to the row that was asked about, whatever the page shows by then.
    const json uid = jsonGet(row, "uid"), serverid = jsonGet(row, "serverid");
    // Both ids are copied because row refers into data_, where a page reply could replace it while
    // the dialog is open. The confirm button below is given the same event name.
    if (Global::baseMgr)
        Global::baseMgr->registerFn(kBetEvent, shared(), [uid, serverid](CrossServerRankLayer& me) { me.bet(uid, serverid); });
    auto dialog = ConfirmDialog::create(STRING.text("cross_bet"));
    dialog->setName("bet_confirm");
    dialog->setFunc(STRING.text("confirm"), kBetEvent);
    scene->addChild(dialog, kConfirmZ);
}

void CrossServerRankLayer::bet(const json& uid, const json& serverid) {
    request({.key = "worldarena_bet",
             .fields = {{"touid", uid}, {"serverid", serverid}},
             .refusals = kBetRefusals,
             .otherwise = kit::Hint{"warena_bet_error"}},
            [uid, serverid](CrossServerRankLayer& me, const json& reply) {
                (void)reply;
                // The list may by now be another page than the one asked from; then no row is
                // chosen, and those with a bet field are all set to 0.
                json& list = (*me.data_)["rank"]["list"];
                if (!list.is_array()) return me.draw();
                for (json& row : list) {
                    if (!row.is_object()) continue;
                    const bool chosen = jsonToStr(jsonGet(row, "uid")) == jsonToStr(uid) &&
                                        jsonToStr(jsonGet(row, "serverid")) == jsonToStr(serverid);
                    // The page is marked without fetching it again: of rows with bet 1, 1 and
                    // none, choosing the second gives 0, 2 and none.
                    if (chosen) row["bet"] = 2;
                    else if (jsonHas(row, "bet")) row["bet"] = 0;
                }
                me.draw();
            });
}

// --- buying attempts ---

void CrossServerRankLayer::openBuy() {
    // The weak pointer expires with the dialog, so a second click is ignored while one is alive
    // and a new one can be opened afterwards.
    if (buyConfirm_.lock()) return;
    auto* scene = engine::Director::instance().getRunningScene();
    if (!scene) return;
    auto content = buyTimes::content(jsonGet(info(), "times_price"), jsonGet(info(), "times"));
    auto dialog = ConfirmDialog::create(content, std::static_pointer_cast<DialogOwner>(shared()));
    dialog->setName("ConfirmDialog");
    dialog->setFunc(STRING.text("buy"), kBuyEvent, true);
    dialog->setCloselbl(STRING.text("close"));
    if (Global::baseMgr) Global::baseMgr->registerFn(kBuyEvent, shared(), [](CrossServerRankLayer& me) { me.buy(); });
    scene->addChild(dialog, kConfirmZ);
    buyConfirm_ = dialog;
}

// The dialog may be gone before the reply comes, so the weak pointer is locked only then and can
// give null. The temporary from lock() keeps a live dialog alive until update() returns.
void CrossServerRankLayer::buy() {
    request({.key = "worldarena_buytimes", .refusals = kBuyRefusals, .otherwise = kit::Hint{"warena_buytimes_error"}},
            [](CrossServerRankLayer& me, const json& reply) {
                totals::fire("updataGold", reply, "gold");
                if (jsonHas(reply, "times")) me.info()["times"] = reply["times"];
                setText(me.widget("times_lbl"), jsonStr(me.info(), "times", "0"));
                // The price shown stays: the reply has none.
                buyTimes::update(me.buyConfirm_.lock().get(), jsonGet(me.info(), "times"));
            });
}

// --- paging ---

void CrossServerRankLayer::turn(cr::Paging which) {
    // The page count comes from the rank last received, or is 1 without one. No value means there
    // is nowhere to go, as for Previous on page 1, so the click sound waits for this test.
    const std::optional<long long> wanted = cr::pageWanted(which, page_, jsonInt(jsonGet(*data_, "rank"), "pages", 1));
    if (!wanted) return;
    kit::playClick();
    // page_ moves only when a reply brings rows, so the wanted page travels with the request and a
    // failed turn leaves number and rows in step.
    const long long to = *wanted;
    request({.key = "worldarena_get_rank_list", .fields = {{"page", to}}, .refusals = kPageRefusals, .otherwise = kNotOpen},
            [to](CrossServerRankLayer& me, const json& reply) {
                // A reply without a page of rows is no page: the rows and the number stay.
                if (!jsonGet(reply, "rank").is_object()) {
                    kit::showHint(STRING.text(kNotOpen.key), kConfirmZ);
                    return;
                }
                // The whole rank is swapped, its page count included, and asRows() has to run
                // before draw(), which counts anything but an array as no rows.
                me.page_ = to;
                (*me.data_)["rank"] = reply["rank"];
                asRows((*me.data_)["rank"]);
                if (jsonHas(reply, "top")) (*me.data_)["top"] = reply["top"];
                me.draw();
            });
}

// --- fight reports ---

void CrossServerRankLayer::fetchReports() {
    request({.key = "worldarena_get_report_list", .refusals = kReportListRefusals, .otherwise = kNotOpen},
            [](CrossServerRankLayer& me, const json& reply) { me.fillReports(reply); });
}

void CrossServerRankLayer::fillReports(const json& reply) {
    engine::Node* panel = widget("report_bg");
    if (!panel) return;
    auto list = jsonList(reply, "list");
    // Of eight reports the last three are dropped. The list holds references, so the reply itself
    // is not changed.
    if (list.size() > kReports) list.erase(list.begin() + kReports, list.end());
    // With a panel 300 high the step is 50, and place 2 lies at y 100.
    const float step = panel->getContentSize().height / 6;
    const auto rows = kit::buildRows<std::reference_wrapper<const json>>(
        typeName(), kReportRow, list, [this, step](engine::ui::Widget& row, const json& r, size_t place) {
            row.setPositionY(step * static_cast<float>(place));
            // The fight's line runs on from where the replay link starts, in the link's font.
            auto* link = engine::ui::findWidgetAs<engine::ui::Text>(&row, "replay_lbl");
            engine::Node* line = engine::ui::findWidget(&row, "line");
            if (link && line) {
                // Each piece starts where the last one ended: from a link at 40, widths of 60 and
                // 30 put three pieces at 40, 100 and 130. The left anchor set below makes x a
                // piece's left edge.
                float x = link->getPositionX();
                int n = 0;
                for (const Piece& piece : reportLine(r)) {
                    auto t = engine::ui::Text::create(piece.text, link->getFontName(), link->getFontSize());
                    t->setName(nth("piece_", ++n));
                    t->setTextColor({piece.colour.r, piece.colour.g, piece.colour.b, 255});
                    t->setAnchorPoint({0, 0.5f});
                    t->setPosition(x, kPieceY);
                    x += t->getContentSize().width;
                    line->addChild(t);
                }
            }
            // The replay is an invisible button the size of its link.
            engine::Node* button = engine::ui::findWidget(&row, "replay_btn");
            if (button && link) button->setContentSize(link->getContentSize());
            // The id is copied into the handler, since the reply may be gone by the time of a
            // click.
            kit::onCell<CrossServerRankLayer>(row, "replay_btn", weak(), [id = jsonGet(r, "id")](CrossServerRankLayer& me) {
                if (!me.reportsShown()) return;
                kit::playClick();
                me.replay(id);
            }, kit::Latch);
        });
    for (const auto& row : rows) panel->addChild(row);
}

void CrossServerRankLayer::toggleReports() {
    engine::Node* panel = widget("report_bg");
    if (!panel) return;
    // The panel's own visibility is the only state, so reportsShown() cannot disagree with it, and
    // the first press after init() opens the panel.
    const bool on = !panel->isVisible();
    show(panel, on);
    auto* b = widget<engine::ui::Button>("report_btn");
    if (b) b->loadTextureNormal(on ? "sqzb.png" : "txzb.png", engine::ui::TextureResType::Plist);
}

void CrossServerRankLayer::replay(const json& id) {
    // The reply goes whole to playBattle(), as after a challenge; data_ does not change, so
    // nothing is redrawn.
    request({.key = "worldarena_get_report_info", .fields = {{"id", id}}, .refusals = kReportRefusals, .otherwise = kNotOpen},
            [](CrossServerRankLayer&, const json& reply) {
                if (Global::uiMgr) Global::uiMgr->playBattle(reply);
            });
}
