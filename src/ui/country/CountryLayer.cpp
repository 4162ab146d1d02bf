/*
 * Draws the ranking panel and the player's own applications, and supplies the shared details pane.
 * Most handlers follow one path: a tap sends a request, the reply replaces data_ or its "country"
 * part, and a drawing method rebuilds the widgets from data_. The opening panel follows the player
 * record, while its content comes from the cached reply. Positions in select_ and select_member_
 * count from 1, with 0 in select_ meaning no row. A panel has to be made visible before the
 * details are drawn, because visibility decides whether the notice can be edited.
 */
#include "ui/country/CountryLayer.h"

#include "base/Global.h"
#include "base/PopScreen.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/HeroInfo.h"
#include "commonData/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "guide/GuideManager.h"
#include "net/HttpMessage.h"
#include "manager/BaseManager.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"
#include "ui/country/CreateCountryLayer.h"
#include "engine/base/FreeAside.h"

using kit::setText;
using kit::show;

namespace countryRules {

long long ownCountry() { return static_cast<long long>(heroInfo::number("country")); }

// On page 3 of 7, Previous gives 2, Next gives 4 and Last gives 7. Previous on page 1 and Next on
// page 7 give 0, which the button handler drops without sending. First gives 1 even when page 1 is
// already showing, so that tap fetches the page again.
long long target(Turn turn, long long page, long long pages) {
    switch (turn) {
        case Turn::First: return 1;
        case Turn::Last: return pages;
        case Turn::Previous: return page != 1 ? page - 1 : 0;
        case Turn::Next: return page != pages ? page + 1 : 0;
    }
    return 0;
}

bool inRow(engine::Vec2 p, float boxCentreY, float boxHeight) {
    // With a centre of 200 and a height of 40, y 181 and 219 count while 180 and 220 do not.
    // Leaving the edges out means a tap on the border between two touching boxes belongs to
    // neither row.
    return p.y > boxCentreY - boxHeight / 2 && p.y < boxCentreY + boxHeight / 2 && p.x > 330 && p.x < 960;
}

std::string members(const json& member) {
    const std::string text = jsonToStr(member);
    return text.empty() ? "" : text + "/50";
}

// The fields are present but empty, so the result passes the is_object tests that decide whether
// details exist, and the labels are cleared instead of keeping the previous nation's values. It
// holds no "id".
json blankDetails() {
    return {{"exp", ""}, {"level", ""}, {"levelupexp", ""}, {"member", ""}, {"name", ""}, {"notice", ""}};
}

}  // namespace countryRules

namespace {

const std::vector<std::string> kWidgetList = {
    "bg", "close", "country_list_layer", "country_member_layer", "join_apply_layer", "country_name",
    "country_people", "country_level", "country_exp", "notice_text", "notice_input", "page_bg", "page",
    "search_bg", "search_btn", "have_apply_btn", "create_country_bt", "apply_btn", "left_one_btn", "left_btn",
    "right_btn", "right_last_btn", "member_list", "my_rank", "member_btn", "agree_btn", "audit_bg", "modify_btn",
    "kick_btn", "kingdom_bg_btn", "my_country_rank_btn", "exit_btn", "usurp_btn", "join_list", "my_country_btn",
    "my_rank_btn", "all_ignore_btn"};
constexpr const char* kPanels[] = {"country_list_layer", "country_member_layer", "join_apply_layer"};
using kit::kHintZ;
constexpr int kDialogZ = 10;
constexpr int kApplyLabelTag = 194;
constexpr float kSearchDelay = 0.3f;
constexpr engine::Color3B kPurple{128, 0, 128}, kRed{255, 0, 0}, kBlack{0, 0, 0};
struct SlotText {
    const char* prefix;
    const char* field;
};
// Ties a slot's labels to the fields of its ranking row: the prefix with the slot number names the
// widget, and the field names the value. The list draw and the selection draw both loop over this
// table, so a column added here appears in both.
constexpr SlotText kSlotTexts[] = {{"country_rank_", "rank"},
                                   {"country_name_", "name"},
                                   {"country_lv_", "level"},
                                   {"country_member_", "member"},
                                   {"country_king_", "nickname"}};

// Member counts go through countryRules::members to gain their "/50", so 12 reads "12/50"; the
// other fields are shown as they came.
std::string slotText(const json& row, const SlotText& t) {
    const json& v = jsonGet(row, t.field);
    return std::string(t.field) == "member" ? countryRules::members(v) : jsonToStr(v);
}

// Each request has its own table because a status has no meaning shared by all of them: -2 stands
// for get_country_info_fail in kMembers but for country_not_exist in kSearch. Reusing a table for
// another request would show the wrong hint.
constexpr kit::Refusal kRank[] = {{2, {"lv_not_enough"}}};
constexpr kit::Refusal kMembers[] = {{2, {"lv_not_enough"}}, {-2, {"get_country_info_fail"}},
                                     {-3, {"get_placard_fail"}}, {-4, {"get_country_list_fail"}}};
constexpr kit::Refusal kSearch[] = {{-1, {"name_illegal"}}, {-2, {"country_not_exist"}},
                                    {-3, {"get_country_rank_fail"}}, {-4, {"get_placard_fail"}}};
constexpr kit::Refusal kInfo[] = {{-1, {"get_country_info_fail"}}, {-2, {"get_country_placard_fail"}}};
constexpr kit::Refusal kApply[] = {{2, {"country_is_full"}}, {3, {"lv_not_enough"}}, {-2, {"country_not_exist"}},
                                   {-3, {"you_had_apply_this_country"}}, {-4, {"apply_country_fail"}}};
constexpr kit::Refusal kApplies[] = {{2, {"lv_not_enough"}}, {-2, {"get_placard_fail"}}};

constexpr auto& n = kit::nth<int>;

const json& detailsOf(const json& reply) { return jsonGet(reply, "country"); }

}  // namespace

// A long list's data goes on the worker: closing does not wait for it.
CountryLayer::~CountryLayer() {
    engine::freeAside(std::move(data_));
    engine::freeAside(std::move(country_));
}

const std::vector<std::string> CountryLayer::kWidgets = kWidgetList;

void CountryLayer::init() {
    blocker_ = kit::openPopBase(*this, "pop/yizhengting");
    engine::Node* layout = bind(kFiles.layout, kWidgets);
    if (!layout) return;
    engine::Node* root = kit::popRootOf(layout);
    if (auto* close = widget("close")) close->setLocalZOrder(10);
    // The branch at the end of this method goes by the player record, not by this data, so the
    // cached reply has to fit it: a member list for a player with a nation, a ranking page for one
    // without.
    data_ = *kit::cachedRecord(kFiles.cacheKey);
    Dialog = false;
    for (const char* panel : kPanels) show(widget(panel), false);
    onClick("close", [root](CountryLayer& me) {
        if (!me.beginClose()) return;
        kit::fadeOutPop(me, me.blocker_, root);
    });
    if (countryRules::hasCountry())
        update_country_member();
    else
        update_country_list();
}

// Leaves at once, without the fade of the close button. Both ways out pass through beginClose, and
// a false from it leaves the hall untouched.
void CountryLayer::closeHall() {
    if (!beginClose()) return;
    removeFromParent();
}

// Makes one panel visible and raises it to order 5, while the others are hidden and drop to 3.
// Names are compared as text because callers may pass a literal of their own instead of the
// pointer held in kPanels. A panel missing from the layout is skipped.
void CountryLayer::showPanel(const char* name) {
    for (const char* panel : kPanels) {
        engine::Node* p = widget(panel);
        if (!p) continue;
        const bool on = std::string(panel) == name;
        p->setVisible(on);
        p->setLocalZOrder(on ? 5 : 3);
    }
}

// A panel the layout lacks counts as not shown. Button and touch handlers use this as their guard,
// so input meant for one panel has no effect while another is in front.
bool CountryLayer::panelShown(const char* name) const {
    engine::Node* p = widget(name);
    return p && p->isVisible();
}

// Fills the details pane from the "country" part of data_ and keeps its id in country_, which
// publishing the notice sends later. Callers switch panels first; drawn before showPanel, an
// officer's notice would be judged by the panel being left.
void CountryLayer::update_country_info() {
    const json& c = detailsOf(data_);
    country_ = jsonGet(c, "id");
    setText(widget("country_name"), jsonStr(c, "name"));
    setText(widget("country_people"), countryRules::members(jsonGet(c, "member")));
    setText(widget("country_level"), jsonStr(c, "level"));
    const std::string exp = jsonStr(c, "exp");
    // Experience 120 with a next level at 500 reads "120/500". Empty experience leaves the label
    // blank, so blank details do not show a lone slash.
    setText(widget("country_exp"), exp.empty() ? "" : exp + "/" + jsonStr(c, "levelupexp"));
    const std::string notice = jsonStr(c, "notice");
    // Officers (posts 1 to 3) edit the notice on their member panel; everyone else reads it.
    const bool editable = panelShown("country_member_layer") && countryRules::officer(countryRules::ownJob(data_));
    setText(widget("notice_text"), notice);
    if (auto* box = widget<engine::ui::EditBox>("notice_input")) box->setText(notice);
    show(widget("notice_input"), editable);
    show(widget("notice_text"), !editable);
    if (auto* input = widget("notice_input")) input->setLocalZOrder(editable ? 2 : 0);
    if (auto* plain = widget("notice_text")) plain->setLocalZOrder(editable ? 0 : 2);
}

// Redraws the whole ranking panel from data_, and is called again after each page turn, search or
// return from another panel. The selection is therefore reset here, and anything that must happen
// once needs its own flag.
void CountryLayer::update_country_list() {
    showPanel("country_list_layer");
    // The member list belongs to another panel and would otherwise stay able to take touches;
    // update_country_member turns it on again.
    if (auto* members = widget<engine::ui::Widget>("member_list")) members->setTouchEnabled(false);
    if (detailsOf(data_).is_object()) {
        update_country_info();
        // Details that came with the reply are paired with the first row, so row 1 is marked.
        // Without them select_ becomes 0: no row is marked and apply sends nothing until the
        // player picks one.
        select_ = 1;
    } else {
        data_["country"] = countryRules::blankDetails();
        update_country_info();
        select_ = 0;
    }
    setText(widget("page"), jsonStr(data_, "page"));
    // This method runs many times, and each run would otherwise plan another box in the same
    // frame. The flag lets the first run plan it, and the weak reference lets the hall go away
    // during the delay.
    if (!searchPlanned_) {
        searchPlanned_ = true;
        scheduleOnce([w = weak()](float) {
            if (auto me = w.lock()) me->createSearchBox();
        }, kSearchDelay, "search_box");
    }
    bindRankingButtons();
    const bool member = countryRules::hasCountry();
    if (auto* apply = widget("apply_btn"))
        if (auto label = apply->getChildByTag(kApplyLabelTag))
            setText(label.get(), STRING.text(member ? "return_my_country" : "apply"));
    const json& list = jsonGet(data_, "list");
    for (int i = 1; i <= kSlots; ++i) {
        const json& row = jsonGet(list, size_t(i - 1));
        // A page may hold fewer rows than there are slots. With three rows, slots 4 and 5 have
        // their labels, line and tick boxes hidden and get no text. Players with a nation see no
        // tick boxes in any slot, since they cannot apply.
        const bool filled = row.is_object();
        for (const SlotText& t : kSlotTexts) show(widget(n(t.prefix, i)), filled);
        show(widget(n("line", i)), filled);
        show(widget(n("check_", i)), filled && !member);
        show(widget(n("check", i)), filled && !member);
        if (!filled) continue;
        for (const SlotText& t : kSlotTexts) setText(widget(n(t.prefix, i)), slotText(row, t));
    }
    update_select_country();
    for (const char* name : {"create_country_bt", "have_apply_btn", "search_btn", "search_bg"}) {
        show(widget(name), !member);
        if (auto* w = widget<engine::ui::Widget>(name)) w->setEnabled(!member);
    }
}

// Recolours the rows and moves the tick without touching the details pane. The player's own nation
// is purple even when selected, the selected row is red and the rest are black.
void CountryLayer::update_select_country() {
    const json& list = jsonGet(data_, "list");
    const long long own = countryRules::ownCountry();
    const bool member = own > 0;
    for (int i = 1; i <= kSlots; ++i) {
        const json& row = jsonGet(list, size_t(i - 1));
        if (!row.is_object()) continue;
        // The membership test comes first so that a player without a nation, whose number is 0,
        // cannot match a row whose id also reads as 0.
        const bool mine = member && jsonInt(row, "id") == own;
        const bool selected = i == select_;
        const engine::Color3B colour = mine ? kPurple : selected ? kRed : kBlack;
        for (const SlotText& t : kSlotTexts) setText(widget(n(t.prefix, i)), slotText(row, t), colour);
        // The own row can be skipped because it exists only for members, and the list draw has
        // already hidden their ticks.
        if (!mine) show(widget(n("check", i)), selected && !member);
    }
}

void CountryLayer::createSearchBox() {
    auto* frame = widget("search_bg");
    if (!frame) return;
    auto box = engine::ui::EditBox::create({140, 34});
    // search finds the box by this name inside search_bg, so the name and the parent must match
    // what is looked up there.
    box->setName("search_box");
    box->setAnchorPoint({0, 0.5f});
    box->setPosition({frame->getContentSize().width / 2 - 17, frame->getContentSize().height / 2});
    box->setFontColor({255, 255, 255});
    box->setFontSize(18);
    box->setMaxLength(7);
    box->setReturnType(engine::ui::EditBox::KeyboardReturnType::Done);
    box->setPlaceHolder(STRING.text("input_country_name"));
    frame->addChild(box);
}

void CountryLayer::bindRankingButtons() {
    using T = countryRules::Turn;
    for (const auto& button : {std::pair{"left_one_btn", T::First}, {"left_btn", T::Previous}, {"right_btn", T::Next},
                               {"right_last_btn", T::Last}})
        onClick(button.first, [turn = button.second](CountryLayer& me) {
            // The click sound is played by hand further down, after target has given a page, so a
            // tap that turns nothing stays silent. That is why only kit::Latch is passed for these
            // four buttons.
            if (!me.panelShown("country_list_layer")) return;
            const long long to =
                countryRules::target(turn, jsonInt(me.data_, "page"), jsonInt(me.data_, "pages"));
            if (!to) return;
            kit::playClick();
            me.turnTo(to);
        }, kit::Latch);
    onClick("search_btn", [](CountryLayer& me) { me.search(); }, kit::Sound | kit::Latch);
    onClick("apply_btn", [](CountryLayer& me) { me.apply(); }, kit::Sound | kit::Latch);
    onClick("create_country_bt", [](CountryLayer& me) { me.probeFounding(); }, kit::Sound | kit::Latch);
    onClick("have_apply_btn", [](CountryLayer& me) {
        if (!me.panelShown("country_list_layer")) return;
        me.request({.key = "country_get_apply_list", .refusals = kApplies},
                   [](CountryLayer& me, const json& reply) {
            // An empty list shows a hint and leaves the ranking panel as it is; the applications
            // layer is built only when there is a row to put in it.
            if (jsonListSize(jsonGet(reply, "list")) == 0) {
                kit::showHint(STRING.text("you_had_apply_not_country"), kHintZ);
                return;
            }
            me.update_get_apply_list(reply);
        });
    }, kit::Sound | kit::Latch);
}

// The reply replaces data_ entirely, so list, page number and details change together and the
// selection starts over.
void CountryLayer::turnTo(long long page) {
    request({.key = "country_get_rank", .fields = {{"page", page}}, .refusals = kRank},
            [](CountryLayer& me, const json& reply) {
        me.data_ = reply;
        me.update_country_list();
    });
}

void CountryLayer::search() {
    if (!panelShown("country_list_layer")) return;
    auto* box = widget("search_bg") ? engine::ui::findWidgetAs<engine::ui::EditBox>(widget("search_bg"), "search_box")
                                    : nullptr;
    if (!box) return;  // the box comes 0.3 s after the panel
    request({.key = "country_search", .fields = {{"name", box->getText()}}, .refusals = kSearch},
            [](CountryLayer& me, const json& reply) {
        me.data_ = reply;
        // The result counts as page 1 whatever the reply says. The page label, the paging buttons
        // and the page sent with an application all read this value, and the object test keeps the
        // write off a reply of another kind.
        if (me.data_.is_object()) me.data_["page"] = 1;
        me.update_country_list();
    });
}

void CountryLayer::apply() {
    if (!panelShown("country_list_layer")) return;
    if (countryRules::hasCountry()) {
        request({.key = "country_member_list", .refusals = kMembers},
                [](CountryLayer& me, const json& reply) {
            me.data_ = reply;
            me.update_country_member();
        });
        return;
    }
    // select_ counts from 1 and the list from 0, so selecting row 2 reads index 1. With nothing
    // selected the index wraps to a huge number, and the select_ < 1 test below stops the request.
    const json& row = jsonGet(jsonGet(data_, "list"), size_t(select_ - 1));
    if (select_ < 1 || !row.is_object()) return;
    // Status -1 switches to the member panel, filled from a fresh member list: the page in hand
    // has no members to show.
    kit::post({.key = "country_apply", .fields = {{"id", jsonGet(row, "id")}, {"page", jsonGet(data_, "page")}}},
              [w = weak()](const json& reply) {
        // Posted directly because status -1 leads to another panel instead of a hint. The callback
        // therefore checks for itself that the hall still exists and is not closing.
        auto me = w.lock();
        if (!me || me->closing()) return;
        if (kit::statusOk(reply)) {
            kit::showHint(STRING.text("apply_success"), kHintZ);
        } else if (jsonNum(reply, "status") == -1) {
            me->request({.key = "country_member_list", .refusals = kMembers}, [](CountryLayer& me, const json& r) {
                me.data_ = r;
                me.update_country_member();
            });
        } else {
            kit::showHint(kit::refusalText(reply, kApply), kHintZ);
        }
    });
}

void CountryLayer::probeFounding() {
    if (!panelShown("country_list_layer") || !Global::netMgr) return;
    RequestRecord& record = Global::netMgr->get("country_create");
    // The same request key serves both asking and founding. Clearing these two fields makes this
    // send carry neither a confirmation nor a name; its reply supplies the price the dialog is
    // opened with.
    record.clear("confirm");
    record.clear("name");
    request({.key = "country_create", .refusals = CreateCountryLayer::kRefusals},
            [](CountryLayer& me, const json& reply) {
        auto dialog = CreateCountryLayer::create(me.shared(), jsonGet(reply, "price"));
        if (auto* parent = me.getParent()) parent->addChild(dialog, kDialogZ);
    });
}

void CountryLayer::showInfoOf(const json& id) {
    request({.key = "country_get_info", .fields = {{"id", id}}, .refusals = kInfo},
            [](CountryLayer& me, const json& reply) {
        // Only the "country" part is replaced, so the rows and the page number stay as they are.
        // The ranking and the applications layer both use this when a row is picked.
        me.data_["country"] = detailsOf(reply).is_object() ? detailsOf(reply) : countryRules::blankDetails();
        me.update_country_info();
    });
}

// Handles taps on the ranking rows, which are found by position instead of by click listeners.
// Picking a row marks it at once and then asks for its details, so the tick moves before the pane
// changes. The player's own nation and the row already selected are not picked again.
void CountryLayer::touchEnded(engine::Touch& touch) {
    if (Dialog || closing() || !panelShown("country_list_layer")) return;
    const json& list = jsonGet(data_, "list");
    const long long own = countryRules::ownCountry();
    const engine::Vec2 p = touch.getLocation();
    for (int i = 1; i <= kSlots; ++i) {
        const json& row = jsonGet(list, size_t(i - 1));
        engine::Node* box = widget(n("check_", i));
        if (!row.is_object() || !box || !box->getParent()) continue;
        const engine::Rect r = box->getWorldBoundingBox();
        if (countryRules::inRow(p, (r.minY() + r.maxY()) / 2, r.maxY() - r.minY()) && i != select_ &&
            !(own > 0 && jsonInt(row, "id") == own)) {
            kit::playClick();
            select_ = i;
            update_select_country();
            showInfoOf(jsonGet(row, "id"));
        }
        engine::Node* king = widget(n("country_king_", i));
        // select_ may have changed a few lines above, so one tap on the king's name of an
        // unselected row can select that row and open the king's card as well.
        if (king && i == select_ && CommonTool::containPointBuyNode(p.x, p.y, *king)) {
            kit::playClick();
            if (Global::uiMgr) Global::uiMgr->openui("friend_info", jsonGet(row, "uid"), shared());
        }
    }
}

// Builds the applications layer over the hall. The layer is owned by the scene through its parent
// and held here weakly, so a layer left from an earlier call is removed before a new one is
// loaded.
void CountryLayer::update_get_apply_list(const json& reply) {
    engine::Node* root = widget("bg") ? widget("bg")->getParent() : nullptr;
    if (!root) return;
    // Hiding the panel also silences its buttons and row taps, since their handlers test
    // panelShown; without this, taps could act on the ranking underneath.
    show(widget("country_list_layer"), false);
    if (auto old = appliesLayer_.lock()) old->removeFromParent();
    auto layer = engine::ui::LayoutLoader::load(kAppliesLayout);
    if (!layer) return;
    layer->setName("own_applies");
    root->addChild(layer, 10);
    appliesLayer_ = layer;
    data_["country"] = detailsOf(reply).is_object() ? detailsOf(reply) : countryRules::blankDetails();
    update_country_info();
    for (int i = 1; i <= 5; ++i)
        setText(engine::ui::findWidget(layer.get(), n("caption_", i)), STRING.text("country_apply", i));
    // The rows go to applies_ and not into data_, so the ranking list survives underneath and
    // leaveApplies can draw it again without a request.
    applies_ = json::array();
    for (const json& r : jsonList(reply, "list")) applies_.push_back(r);
    select_member_ = 1;
    drawApplies();
    auto bindButton = [this, &layer](const char* name, std::function<void(CountryLayer&)> act) {
        auto* b = engine::ui::findWidgetAs<engine::ui::Widget>(layer.get(), name);
        if (!b) return;
        // These buttons belong to the freshly loaded layer, so the listener makes its own checks:
        // the hall must be alive, not closing and not waiting for a reply.
        b->addClickEventListener([w = weak(), act = std::move(act)](engine::ui::Widget*) {
            auto me = w.lock();
            if (me && !me->waiting() && !me->closing()) act(*me);
        });
    };
    bindButton("cancle_apply_btn", [](CountryLayer& me) { me.withdraw(); });
    bindButton("return_btn", [](CountryLayer& me) { me.leaveApplies(); });
}

void CountryLayer::drawApplies() {
    auto layer = appliesLayer_.lock();
    auto* list = layer ? engine::ui::findWidgetAs<engine::ui::ListView>(layer.get(), "apply_list") : nullptr;
    if (!list) return;
    list->removeAllItems();
    std::vector<kit::ListEntry> rows = kit::listRows(applies_);
    kit::fillList<kit::ListEntry>(*list, typeName(), kApplyRow, rows,
                                  [this](engine::ui::Widget& row, const kit::ListEntry& e, size_t at) {
        const json& c = *e.record;
        const int place = int(at);  // from 1
        const engine::Color3B colour = place == select_member_ ? kRed : kBlack;
        auto part = [&row](const char* name) { return engine::ui::findWidget(&row, name); };
        show(part("select"), place == select_member_);
        setText(part("rank"), jsonStr(c, "rank"), colour);
        setText(part("name"), jsonStr(c, "name"), colour);
        setText(part("level"), jsonStr(c, "level"), colour);
        setText(part("member"), countryRules::members(jsonGet(c, "member")), colour);
        setText(part("king"), jsonStr(c, "nickname"), colour);
        // The uid, like the id below, is captured as a copy, because withdraw replaces applies_
        // and would leave a reference into the old rows dangling.
        kit::onCell<CountryLayer>(row, "king", weak(), [uid = jsonGet(c, "uid")](CountryLayer& me) {
            if (me.Dialog) return;
            kit::playClick();
            if (Global::uiMgr) Global::uiMgr->openui("friend_info", uid, me.shared());
        });
        kit::onCell<CountryLayer>(row, "", weak(), [place, id = jsonGet(c, "id")](CountryLayer& me) {
            // While a reply is awaited the selection must not move, or the marked row and the
            // details shown could belong to different nations.
            if (me.Dialog || me.waiting()) return;
            me.select_member_ = place;
            me.drawApplies();
            me.showInfoOf(id);
        });
    });
}

void CountryLayer::withdraw() {
    const json& row = jsonGet(applies_, size_t(select_member_ - 1));
    if (!row.is_object()) return;
    const json id = jsonGet(row, "id");
    // A refused withdrawal shows nothing.
    request({.key = "country_del_apply", .fields = {{"id", id}}, .otherwise = kit::Hint{.form = kit::HintForm::Silent}},
            [id](CountryLayer& me, const json&) {
        // The row withdrawn is the one asked about, wherever it stands now.
        json kept = json::array();
        for (const json& r : me.applies_)
            if (!(jsonGet(r, "id") == id || jsonToStr(jsonGet(r, "id")) == jsonToStr(id))) kept.push_back(r);
        me.applies_ = kept;
        // Selection returns to the first remaining row and its details are fetched. After the last
        // withdrawal the list is empty and no details are requested.
        me.select_member_ = 1;
        me.drawApplies();
        if (!me.applies_.empty()) me.showInfoOf(jsonGet(me.applies_[0], "id"));
    });
}

void CountryLayer::leaveApplies() {
    if (auto layer = appliesLayer_.lock()) layer->removeFromParent();
    appliesLayer_.reset();
    // Draws from the ranking rows still in data_. The details there may be those of an applied
    // nation, since showInfoOf wrote them while the layer was open.
    update_country_list();
}

void CountryLayer::onEnter() {
    kit::Screen<CountryLayer>::onEnter();
    listener_ = kit::enterStage(WinID::CountriesDialog, weak(), &CountryLayer::touchBegan, &CountryLayer::touchMoved,
                                &CountryLayer::touchEnded);
}

void CountryLayer::onExit() {
    if (Global::baseMgr) {
        // askBetray and askKick register these names for this hall, and both are withdrawn here so
        // that a confirmation cannot call into a hall that has left the stage. The listener from
        // onEnter is handed back next, before the base class finishes.
        Global::baseMgr->unRegisterFn("betray", this);
        Global::baseMgr->unRegisterFn("kickout", this);
    }
    kit::leaveStage(WinID::CountriesDialog, listener_, kFiles.sheet, kFiles.texture);
    kit::Screen<CountryLayer>::onExit();
}
