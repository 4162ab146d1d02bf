/*
 * Draws one page of checkpoints from the last list reply and sends the attack, report, paging and
 * purchase requests. A page turn replaces data_ and page_ together and redraws through updataUI,
 * which also rebuilds cps_, the marks that touchEnded may choose. attack turns the chosen mark and
 * the pressed row into a wager level, asks for confirmation unless it is 0, and hands over to
 * sendAttack. The entry screen is held weakly and supplies the chosen hero and the attempts count.
 * The wager, report and rules panels are held weakly too, and while one lives the mark does not
 * move.
 */
#include "ui/generalTask/GeneralTaskSelectDialog.h"

#include "base/Global.h"
#include "base/ListKit.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/StrategyDialog.h"
#include "engine/director/Director.h"
#include "engine/ui/Widget.h"
#include "manager/BaseManager.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"
#include "tool/Totals.h"
#include "ui/generalTask/GeneralTaskBetLayer.h"
#include "ui/generalTask/GeneralTaskBuy.h"
#include "ui/generalTask/GeneralTaskEnterLayer.h"

namespace generalTask {

namespace {
// Indices 0 and 1 belong to row 1, 2 and 3 to row 2, 4 and 5 to row 3. The two marks of a row are
// 55 or 56 points apart, less than twice the 30-point reach in markAt, so their reaches overlap.
constexpr engine::Vec2 kMarkPoints[kMarks] = {{500, 551}, {500, 495}, {500, 419}, {500, 363}, {500, 285}, {500, 230}};
}  // namespace

// Marks count from 1 and the array from 0; a number outside 1 to kMarks gives the zero point
// instead of reading past the array.
engine::Vec2 markPoint(int mark) { return mark >= 1 && mark <= kMarks ? kMarkPoints[mark - 1] : engine::Vec2{}; }

// Row r owns marks 2r - 1 and 2r. With mark 4 chosen, row 2 gives level 2 and rows 1 and 3 give 0,
// so a mark affects its own row only.
int wagerLevel(int markID, int row) {
    if (markID == 2 * row - 1) return 1;
    if (markID == 2 * row) return 2;
    return 0;
}

// Marks are tried in number order and the first within reach wins, not the nearest: at (500, 522)
// mark 1 is 29 away and mark 2 is 27, and 1 is returned. With mark 1 disabled the same point gives
// 2.
int markAt(engine::Vec2 p, const std::array<bool, kMarks>& enabled) {
    for (int m = 1; m <= kMarks; ++m)
        if (enabled[static_cast<size_t>(m - 1)] && CommonTool::distance(p, kMarkPoints[m - 1]) < 30) return m;
    return 0;
}

}  // namespace generalTask

namespace gt = generalTask;

namespace {

constexpr kit::Refusal kActionRefusals[] = {{-1, "hero_gate_close"},         {-2, "checkpoints_chose_fail"},
                                            {-3, "get_hero_info_fail"},      {-4, "get_checkpoints_info_fail"},
                                            {-5, "get_user_info_fail"},      {-6, "checkpoints_close"},
                                            {-7, "times_not_enough"}};
constexpr kit::Refusal kListRefusals[] = {{-1, "lv_to_low_to_func"}};
// Stacking orders in the running scene: the rules lie below the reports, and the wager
// confirmation goes above both at kWagerZ, 100.
constexpr int kReportsZ = 20;
constexpr int kRulesZ = 10;

using kit::nth;

// Ten names for the screen and ten for each of the three rows, 40 in all. updataUI looks the row
// parts up by the same prefixes, so the two have to agree.
std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close",   "buy_btn",  "rule_btn", "prev_btn", "next_btn", "first_btn",
                                  "last_btn", "page_lbl", "tims_ch",  "mark_sp"};
    for (int r = 1; r <= gt::kRows; ++r)
        for (const char* part : {"row_", "cp_title_", "cp_soul_", "cp_price1_", "cp_price2_", "cp_pic_", "atk_btn_", "atk_lbl_",
                                 "report_btn_", "report_lbl_"})
            w.push_back(nth(part, r));
    return w;
}

using kit::runningScene;

}  // namespace

const std::vector<std::string> GeneralTaskSelectDialog::kWidgets = widgetList();

// A reply that is not an object becomes an empty one, and the page then opens with its rows
// hidden. The attempts count is taken from the entry screen's reply, not from this one.
void GeneralTaskSelectDialog::init(const json& reply, const std::shared_ptr<GeneralTaskEnterLayer>& entry) {
    super_ = entry;
    data_ = reply.is_object() ? reply : json::object();
    kit::openWithSheet(*this, kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    page_ = jsonInt(data_, "page", 1);
    if (entry) kit::setText(widget("tims_ch"), jsonStr(entry->data(), "number"));
    updataUI();
    CommonTool::FadeIn(root);

    onClick("close", [](GeneralTaskSelectDialog& me) { me.close(); });
    onClick("buy_btn", [](GeneralTaskSelectDialog& me) {
        // buyRequest(0) asks for the price, which buyTimes shows; the purchase itself is
        // buyRequest(1), sent by buy.
        me.request(gt::buyRequest(0), [](GeneralTaskSelectDialog& me, const json& r) { me.buyTimes(r); });
    }, kit::Sound | kit::Latch);
    onClick("rule_btn", [](GeneralTaskSelectDialog& me) {
        auto rules = GeneralTaskBetLayer::create();
        if (engine::Scene* scene = runningScene()) scene->addChild(rules, kRulesZ);
        // Kept so that touchEnded can tell the rules are open; being weak, it empties by itself
        // when the panel is destroyed.
        me.rules_ = rules;
    });
    // `perpage` serves as the number of the last page. It is read at each press, so a reply with a
    // new value moves the limit at once.
    const auto last = [](const GeneralTaskSelectDialog& me) { return static_cast<long long>(jsonNum(me.data_, "perpage")); };
    onClick("prev_btn", [](GeneralTaskSelectDialog& me) {
        if (me.page_ != 1) me.turnTo(me.page_ - 1);
    }, kit::Sound | kit::Latch);
    onClick("first_btn", [](GeneralTaskSelectDialog& me) {
        if (me.page_ != 1) me.turnTo(1);
    }, kit::Sound | kit::Latch);
    onClick("next_btn", [last](GeneralTaskSelectDialog& me) {
        if (me.page_ != last(me)) me.turnTo(me.page_ + 1);
    }, kit::Sound | kit::Latch);
    onClick("last_btn", [last](GeneralTaskSelectDialog& me) {
        if (me.page_ != last(me)) me.turnTo(last(me));
    }, kit::Sound | kit::Latch);
    for (int r = 1; r <= gt::kRows; ++r) {
        onClick(nth("atk_btn_", r), [r](GeneralTaskSelectDialog& me) { me.attack(r); }, kit::Sound | kit::Latch);
        onClick(nth("report_btn_", r), [r](GeneralTaskSelectDialog& me) { me.reports(r); }, kit::Sound | kit::Latch);
    }
}

// Rows count from 1, and a row outside the list gives the null record, which makes updataUI leave
// it hidden. The reference leads into data_, so a caller that waits for an answer has to copy the
// record, as attack does.
const json& GeneralTaskSelectDialog::checkpoint(int row) const {
    // Rows stop at the first missing one.
    const std::vector<kit::ListEntry> rows = kit::listRows(jsonGet(data_, "list"));
    return row >= 1 && static_cast<size_t>(row) <= rows.size() ? *rows[static_cast<size_t>(row - 1)].record : jsonNull();
}

// Runs again for each page, so it has to undo what the last one left: every row starts hidden with
// its marks disabled, and is switched on only when its record exists.
void GeneralTaskSelectDialog::updataUI() {
    cps_.fill(false);
    kit::setText(widget("page_lbl"), std::to_string(page_));
    const json& price = jsonGet(data_, "price");
    for (int r = 1; r <= gt::kRows; ++r) {
        engine::Node* row = widget(nth("row_", r));
        kit::show(row, false);
        const json& cp = checkpoint(r);
        if (!row || !cp.is_object()) continue;
        // The portrait and cover are added as new children on each run; unless the old ones go
        // first, they pile up in the row.
        for (const std::string& old : {nth("cp_avatar_", r), nth("cover_grey_", r)})
            if (auto n = row->getChildByName(old)) n->removeFromParent();
        row->setVisible(true);
        kit::setText(widget(nth("cp_title_", r)), STRING.text("guanqia") + jsonStr(cp, "id") + STRING.text("colon") + jsonStr(cp, "name"));
        kit::setText(widget(nth("cp_price1_", r)), STRING.text("ID_86") + jsonStr(price, "1"));
        kit::setText(widget(nth("cp_price2_", r)), STRING.text("ID_87") + jsonStr(price, "2"));
        kit::setText(widget(nth("cp_soul_", r)), STRING.text("soul") + "+" + jsonStr(cp, "soul"));

        // Any non-zero `open` opens the row, while the cleared mark below needs `pass` to be
        // exactly 1.
        const bool open = jsonInt(cp, "open") != 0;
        engine::Node* pic = widget(nth("cp_pic_", r));
        kit::buildRows<int>(typeName(), kPortrait, {r}, [&](engine::ui::Widget& avatar, const int&, size_t) {
            avatar.setName(nth("cp_avatar_", r));
            kit::setFrame(&avatar, "a" + jsonStr(cp, "avatar") + ".png");
            if (pic)
                avatar.setPosition(pic->getPositionX() + pic->getContentSize().width / 2,
                                   pic->getPositionY() + pic->getContentSize().height / 2);
            // A part's name ends where its row's number goes; the lock and the cleared mark stay
            // only where they apply.
            const std::vector<engine::NodePtr> parts = avatar.getChildren();
            // Renaming has to come before the lookups below: in row 2 the layout's `cp_level_`
            // becomes `cp_level_2`, the name that nth gives.
            for (const engine::NodePtr& part : parts)
                if (!part->getName().empty()) part->setName(part->getName() + std::to_string(r));
            kit::setText(avatar.getChildByName(nth("cp_level_", r)).get(), "Lv." + jsonStr(cp, "level"));
            if (open) avatar.removeChildByName(nth("cp_lock_", r));
            if (jsonInt(cp, "pass") != 1) avatar.removeChildByName(nth("cp_done_", r));
            row->addChild(avatar.self());
        });

        for (const char* part : {"atk_btn_", "atk_lbl_", "report_btn_", "report_lbl_"}) kit::show(widget(nth(part, r)), open);
        if (open) {
            // Row 2 sets indices 2 and 3, which are marks 3 and 4. A closed row's pair stays
            // false, so markAt skips it.
            cps_[static_cast<size_t>(2 * r - 2)] = true;
            cps_[static_cast<size_t>(2 * r - 1)] = true;
        } else {
            kit::buildRows<int>(typeName(), kCover, {r}, [row, r](engine::ui::Widget& cover, const int&, size_t) {
                cover.setName(nth("cover_grey_", r));
                row->addChild(cover.self());
            });
        }
    }
}

// --- the wager mark ---

bool GeneralTaskSelectDialog::touchBegan(engine::Touch& touch) {
    // Kept for touchEnded, which takes a release 10 points or more from here as a drag.
    BeginPos = touch.getLocation();
    return true;
}

void GeneralTaskSelectDialog::touchEnded(engine::Touch& touch) {
    // A panel over the list keeps the mark where it was.
    if (Dialog || closing() || wager_.lock() || reports_.lock() || rules_.lock()) return;
    const engine::Vec2 at = touch.getLocation();
    if (CommonTool::distance(at, BeginPos) >= 10) return;
    // The mark points are in the root's coordinates, so the touch is converted before the
    // comparison.
    const int m = gt::markAt(root() ? root()->convertToNodeSpace(at) : at, cps_);
    // A tap away from the enabled marks leaves the earlier choice in place.
    if (!m) return;
    markID_ = m;
    if (engine::Node* mark = widget("mark_sp")) {
        mark->setPosition(gt::markPoint(m));
        mark->setVisible(true);
    }
}

// --- the attack ---

void GeneralTaskSelectDialog::attack(int row) {
    engine::Node* button = widget(nth("atk_btn_", row));
    if (!button || !button->isVisible() || closing()) return;
    // Copied because the confirm button may act after a new reply has replaced data_.
    const json cp = checkpoint(row);
    const int level = gt::wagerLevel(markID_, row);
    // The mark, if there is one, lies on another row, so there is no wager to confirm.
    if (level == 0) {
        sendAttack(cp, 0);
        return;
    }
    // `price` is keyed by level, "1" or "2", the same two values that updataUI prints in each row.
    const std::string price = jsonStr(jsonGet(data_, "price"), std::to_string(level));
    auto dialog = CommonDialog::create(StringTable::fill(STRING.text("cost_diamond_confirm"), {price}));
    dialog->setName("CommonDialog");
    // The box holds these callbacks, so a strong pointer to itself in them would keep it alive for
    // good. Once either weak pointer has expired, its step is skipped.
    std::weak_ptr<CommonDialog> d = dialog;
    std::weak_ptr<GeneralTaskSelectDialog> w = weak();
    dialog->setRightBtn(STRING.text("confirm"), [d, w, cp, level] {
        if (auto box = d.lock()) box->removeFromParent();
        kit::playClick();
        if (auto me = w.lock()) me->sendAttack(cp, level);
    });
    dialog->setLeftBtn(STRING.text("ID_79"), [d] {
        if (auto box = d.lock()) box->removeFromParent();
        kit::playClick();
    });
    if (engine::Scene* scene = runningScene()) scene->addChild(dialog, kWagerZ);
    wager_ = dialog;
}

// The hero is read when the request goes out, which for a wager is after the confirmation; with
// the entry screen gone, gid is null. `type` carries the wager level.
void GeneralTaskSelectDialog::sendAttack(const json& cp, int level) {
    auto entry = super_.lock();
    const json gid = entry ? jsonGet(entry->selectedHero(), "id") : json();
    request({.base = APP_DATA.T2_URL,
             .c = "generaltask",
             .m = "action",
             .fields = {{"mybattle_type", "generaltask_action"}, {"id", jsonGet(cp, "id")}, {"gid", gid}, {"type", level}},
             .refusals = kActionRefusals,
             .otherwise = kit::Hint{"gold_bet_not_enough"}},
            [](GeneralTaskSelectDialog& me, const json& reply) {
                const json& info = jsonGet(reply, "info");
                // The count and gold change only if the reply holds a number for them, so a
                // missing field leaves the shown value alone. playBattle comes last, after this
                // screen has been noted as the one to refresh.
                if (totals::numeric(jsonGet(info, "number"))) me.setAttempts(jsonGet(info, "number"));
                if (Global::baseMgr && totals::numeric(jsonGet(info, "gold")))
                    Global::baseMgr->applyFn(GeneralTaskEnterLayer::kGoldEvent, json(jsonNum(info, "gold")));
                totals::fire(GeneralTaskEnterLayer::kSoulEvent, info, "all_soul");
                gameData.COMBAT_UPDATA_LAYER = me.shared();
                if (Global::uiMgr) Global::uiMgr->playBattle(reply);
            });
}

// The entry screen's stored count has to follow, because init reads it when the list is opened
// again.
void GeneralTaskSelectDialog::setAttempts(const json& number) {
    kit::setText(widget("tims_ch"), jsonToStr(number));
    if (auto entry = super_.lock()) entry->setAttempts(number);
}

// --- reports, pages, the refresh ---

void GeneralTaskSelectDialog::reports(int row) {
    engine::Node* button = widget(nth("report_btn_", row));
    if (!button || !button->isVisible()) return;
    const json& cp = checkpoint(row);
    // This goes through kit::post with a plain callback, so the screen is held weakly and a reply
    // that arrives after it is gone is dropped.
    std::weak_ptr<GeneralTaskSelectDialog> w = weak();
    // Any reply opens the list; a refusal's shows no row.
    kit::post({.base = APP_DATA.T2_URL, .c = "generaltask", .m = "get_report_list",
               .fields = {{"id", jsonGet(cp, "id")}, {"name", jsonGet(cp, "name")}}},
              [w](const json& reply) {
                  auto me = w.lock();
                  if (!me) return;
                  json list = reply.is_object() ? reply : json::object();
                  if (jsonNum(list, "status") != 1) list.erase("list");
                  list["mybattle_type"] = "generaltask_get_report";
                  auto dialog = StrategyDialog::create(list);
                  if (engine::Scene* scene = runningScene()) scene->addChild(dialog, kReportsZ);
                  me->reports_ = dialog;
              });
}

// page_ and data_ change only when the list arrives, so a refused turn leaves the label and the
// rows in agreement.
void GeneralTaskSelectDialog::turnTo(long long page) {
    request({.base = APP_DATA.T2_URL, .c = "generaltask", .m = "get_list", .fields = {{"p", page}}, .refusals = kListRefusals,
             .otherwise = kit::Hint{"can_not_buy_times_yet"}},
            [page](GeneralTaskSelectDialog& me, const json& reply) {
                me.page_ = page;
                me.data_ = reply;
                me.updataUI();
            });
}

// The argument is unused: page_ is requested again and the rows come from the new reply.
void GeneralTaskSelectDialog::updataLayer(const json&) { turnTo(page_); }

// --- attempts ---

void GeneralTaskSelectDialog::buyTimes(const json& reply) {
    // One confirmation at a time: a second price reply is dropped while the first box lives.
    if (confirm_.lock()) return;
    auto dialog = gt::openBuyConfirm(reply, std::static_pointer_cast<DialogOwner>(shared()));
    if (Global::baseMgr) Global::baseMgr->registerFn(gt::kBuyEvent, shared(), [](GeneralTaskSelectDialog& me) { me.buy(); });
    confirm_ = dialog;
}

void GeneralTaskSelectDialog::buy() {
    request(gt::buyRequest(1), [](GeneralTaskSelectDialog& me, const json& reply) {
        if (totals::numeric(jsonGet(reply, "times"))) me.setAttempts(jsonGet(reply, "times"));
        // The locked pointer lasts until the call returns, so `bought` gets either a live box or
        // null if it closed before the reply.
        gt::bought(me.confirm_.lock().get(), reply);
    });
}

// --- stage ---

void GeneralTaskSelectDialog::close() {
    if (!beginClose()) return;
    CommonTool::FadeOutAndRemove(this);
}

void GeneralTaskSelectDialog::onEnter() {
    kit::Screen<GeneralTaskSelectDialog>::onEnter();
    // Marks the entry screen as covered; onExit clears the flag, and the two have to stay paired.
    if (auto entry = super_.lock()) entry->Dialog = true;
    kit::loadSheet(kFiles.sheet);
    listener_ = kit::listenAhead(weak(), &GeneralTaskSelectDialog::touchBegan, &GeneralTaskSelectDialog::touchMoved,
                                 &GeneralTaskSelectDialog::touchEnded);
}

void GeneralTaskSelectDialog::onExit() {
    if (auto entry = super_.lock()) entry->Dialog = false;
    kit::stopListening(listener_);
    if (Global::baseMgr) Global::baseMgr->unRegisterFn(gt::kBuyEvent, this);
    kit::Screen<GeneralTaskSelectDialog>::onExit();
}
