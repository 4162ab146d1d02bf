/*
 * Shows the hero sets with their members, ranks and bonuses, and carries a rank-up from the tap to
 * the redrawn panel. init copies the reply into data_; buttons remember only a set's position,
 * counted from 1, and look the set up again when tapped. The up button opens
 * AchieveAffirmUpDialog, whose ok button calls back into updataHero. The server's answer then goes
 * to rankedUp, which must write the new values into data_ before the panel is drawn from them.
 * AchieveLookDialog just reads a set's preview while it is being built.
 */
#include "ui/mainMap/AchieveListDialog.h"

#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/HeroRecords.h"
#include "commonData/StringTable.h"
#include "dialog/KillMessageDialog.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "tool/CommonTool.h"
#include "ui/mainMap/HeroAchieveLayer.h"
#include "ui/mainMap/HeroAttrs.h"
#include "engine/base/FreeAside.h"

namespace attrs = heroAttrs;
using kit::setFrame;
using kit::setText;
using kit::show;

namespace {

// Pairs each refusal status of the levelup request with the key of its hint text; status -5, for
// example, leads to jade_not_enough.
constexpr kit::Refusal kLevelUp[] = {{-1, {"lv_not_enough"}},         {-2, {"get_own_chengjiu_fail"}},
                                     {-3, {"get_chengjiu_plus_fail"}}, {-4, {"get_lvup_cost_fail"}},
                                     {-5, {"jade_not_enough"}},        {-6, {"deduct_gem_fail"}},
                                     {-7, {"level_up_fail"}}};
constexpr float kMemberScale = 0.9f;
constexpr engine::Color3B kGreyTint{150, 150, 150};
constexpr float kValueGap = 5;
constexpr float kRuneScale = 0.8f;

using kit::addToScene;

// Searches inside one panel, because the same names occur in every set's panel and a search from
// the dialog could not tell them apart.
engine::Node* part(engine::Node& panel, const std::string& name) { return engine::ui::findWidget(&panel, name); }

constexpr auto& slotKey = kit::nth<int>;

// The veil fading in under the dialog, and its layout fading in. The list and the preview draw on
// the manual's sheet, loaded while the manual is open beneath them: naming it again loads nothing.
void fadeInWithVeil(engine::Node& dialog, engine::Node* root) {
    kit::openWithSheet(dialog, HeroAchieveLayer::kFiles.sheet);
    if (root) CommonTool::FadeIn(root);
}

// The anchor at the left edge makes x the start of the text, which showAttribute relies on when it
// lines labels up by their widths.
engine::NodePtr label(const std::string& text, engine::Color3B colour, const std::string& name) {
    auto t = engine::ui::Text::create(text, STRING.TYPE(), 20);
    t->setName(name);
    t->setTextColor({colour.r, colour.g, colour.b, 255});
    t->setAnchorPoint({0, 0.5f});
    return t;
}

}  // namespace

// A long list's data goes on the worker: closing does not wait for it.
AchieveListDialog::~AchieveListDialog() {
    engine::freeAside(std::move(data_));
}

// --- the list ---

const std::vector<std::string> AchieveListDialog::kWidgets = {"close_btn", "jade_2", "jade_3", "set_list"};

void AchieveListDialog::init(const json& reply) {
    data_ = reply.is_object() ? reply : json::object();
    // Makes sure jade is an object, since rankedUp later writes single kinds into it by key.
    if (!data_["jade"].is_object()) data_["jade"] = json::object();
    engine::Node* root = bind(kFiles.layout, kWidgets);
    fadeInWithVeil(*this, root);
    if (!root) return;
    showJade();
    onClick("close_btn", [](AchieveListDialog& me) {
        if (me.beginClose()) CommonTool::FadeOutAndRemove(&me);
    });
    auto* list = widget<engine::ui::ListView>("set_list");
    // Indexing a missing key adds a null entry, so a reply without sets fails the array test below
    // and the list stays empty.
    json& sets = data_["achievement"];
    if (!list || !sets.is_array()) return;
    std::vector<size_t> places;
    for (size_t i = 1; i <= sets.size(); ++i) places.push_back(i);
    // A row may be made long after this call. It reads its set from data_ at that moment, so it
    // already shows any rank-up done before.
    kit::fillList<size_t>(*list, typeName(), kPanel, places, [this](engine::ui::Widget& row, const size_t& at, size_t) {
        if (const json* s = set(at)) initHeroPlan(row, *s, at);
    });
}

// Position 0 is turned away before the subtraction, which would wrap round on an unsigned number.
// The pointer leads into data_, so callers fetch it anew instead of storing it.
json* AchieveListDialog::set(size_t position) {
    json& sets = data_["achievement"];
    if (!sets.is_array() || position < 1 || position > sets.size()) return nullptr;
    return &sets[position - 1];
}

engine::Node* AchieveListDialog::panel(size_t position) const {
    // A panel not made yet is drawn from its set when it is.
    auto* list = widget<engine::ui::ListView>("set_list");
    return list && position >= 1 ? list->madeItem(position - 1) : nullptr;
}

void AchieveListDialog::showJade() {
    setText(widget("jade_2"), jade("2"));
    setText(widget("jade_3"), jade("3"));
}

// Runs when a panel is first made and again after a rank-up, so it has to set both outcomes of
// each choice, not only the one that differs from the layout.
void AchieveListDialog::initHeroPlan(engine::Node& panel, const json& set, size_t position) {
    const long long quality = jsonInt(set, "quality");
    const bool complete = jsonInt(set, "complete") == 1;
    const engine::Color3B colour = heroRecords::heroNameColor(jsonGet(set, "quality"));
    setText(part(panel, "set_name"), jsonStr(set, "name"), colour);
    if (auto* b = dynamic_cast<engine::ui::Button*>(part(panel, "preview_btn"))) b->setTitleText(STRING.text("preview"));
    // Captures the position rather than the record, so the preview opens from what data_ holds at
    // the tap.
    kit::onCell<AchieveListDialog>(panel, "preview_btn", weak(), [position](AchieveListDialog& me) {
        if (const json* s = me.set(position)) addToScene(AchieveLookDialog::create(*s), 10);
    });

    // A member keeps its slot's number as its name, whichever slots before it are empty.
    struct Member {
        engine::Node* spot;
        const json* record;
        int slot;
    };
    std::vector<Member> members;
    for (int k = 1; k <= 5; ++k) {
        engine::Node* spot = part(panel, "member_" + std::to_string(k));
        if (!spot) continue;
        // On a redraw the earlier portraits are still here; without this the new cells would pile
        // up on them.
        spot->removeAllChildren();
        const json& member = jsonGet(set, slotKey("gid", k));
        if (member.is_object()) members.push_back({spot, &member, k});
    }
    kit::buildRows<Member>(typeName(), kMember, members, [](engine::ui::Widget& cell, const Member& m, size_t) {
        const json& member = *m.record;
        // With slots 1 and 3 filled, the cells are named member_cell_1 and member_cell_3, not 1
        // and 2.
        cell.setName(kMember.prefix + std::to_string(m.slot));
        setFrame(engine::ui::findWidget(&cell, "head"), heroRecords::headPicture(member));
        setText(engine::ui::findWidget(&cell, "name"), jsonStr(member, "name"));
        const bool owned = jsonInt(member, "isown") == 1;
        show(engine::ui::findWidget(&cell, "own"), owned);
        cell.setScale(kMemberScale);
        if (!owned) cell.setColor(kGreyTint);  // cascades to the portrait and the name
        m.spot->addChild(cell.shared_from_this());
    });

    setText(part(panel, "rank_cap"), attrs::hallText("hit", 5), attrs::kBlack);
    // A complete set shows the text of its quality in that quality's colour; an incomplete one
    // shows text 7, one past kTopRank, in grey.
    if (complete)
        setText(part(panel, "rank_lbl"), attrs::hallText("rank", static_cast<int>(quality)), colour);
    else
        setText(part(panel, "rank_lbl"), attrs::hallText("rank", 7), attrs::kGrey);
    setText(part(panel, "hint_lbl"), attrs::hallText("hit", 4), attrs::kRed);
    showAttribute(jsonGet(set, "addition"), panel, complete);

    // A complete set of quality 5 can be ranked up. At quality 6 the grey button appears with
    // caption 2, and an incomplete set gets the grey button with caption 1.
    const bool offered = complete && quality < kTopRank;
    show(part(panel, "up_btn"), offered);
    show(part(panel, "up_grey"), !offered);
    if (auto* b = dynamic_cast<engine::ui::Button*>(part(panel, "up_btn"))) b->setTitleText(attrs::hallText("up", 1));
    setText(part(panel, "up_grey_lbl"), attrs::hallText("up", complete ? 2 : 1));
    kit::onCell<AchieveListDialog>(panel, "up_btn", weak(), [position](AchieveListDialog& me) {
        const json* s = me.set(position);
        if (!s) return;
        // Captures nothing and receives the list as an argument, so the confirmation does not keep
        // the list alive through it.
        auto rankUp = [](AchieveListDialog& list, size_t at) { list.updataHero(at); };
        addToScene(AchieveAffirmUpDialog::create(me.shared(), rankUp, position, jsonGet(*s, "levelup")), 10);
    });
}

// Lays out up to three name and value pairs from left to right. With a name 60 wide and a value 30
// wide, the value starts at 60 and the next name at 95, which includes the gap of 5.
void AchieveListDialog::showAttribute(const json& addition, engine::Node& panel, bool complete) {
    engine::Node* row = part(panel, "bonus_row");
    if (!row) return;
    row->removeAllChildren();
    float x = 0;
    for (int s = 1; s <= 3; ++s) {
        const long long code = jsonInt(addition, slotKey("addtype", s));
        // An unused slot takes no room: x stays put and the next bonus moves up to it.
        if (code == 0) continue;
        std::string value = attrs::incompleteZero(code);
        engine::Color3B colour = attrs::kBlack;
        if (complete) {
            value = jsonToStr(jsonGet(addition, slotKey("addvalue", s)));
            // The first character has to be tested before the "+" goes in front: "12" turns green,
            // "0" stays black.
            if (value.empty() || value[0] != '0') colour = attrs::kGreen;
            value = "+" + value;
        }
        auto name = label(attrs::name(code), attrs::kBlack, "bonus_name_" + std::to_string(s));
        name->setPosition(x, 0);
        x += name->getContentSize().width;
        auto val = label(value, colour, "bonus_val_" + std::to_string(s));
        val->setPosition(x, 0);
        x += val->getContentSize().width + kValueGap;
        row->addChild(name);
        row->addChild(val);
    }
}

// Sends the position as the set's id. Nothing in data_ changes until the reply comes, and a reply
// that rankedUp cannot use ends in the general error hint.
void AchieveListDialog::updataHero(size_t position) {
    if (!set(position)) return;
    request({.base = APP_DATA.T2_URL, .c = "general_book", .m = "levelup",
             .fields = {{"id", static_cast<long long>(position)}}, .refusals = kLevelUp},
            [position](AchieveListDialog& me, const json& reply) {
                if (!me.rankedUp(position, reply)) kit::showHint(STRING.text("undefined_error"), 20);
            });
}

bool AchieveListDialog::rankedUp(size_t position, const json& reply) {
    const json& now = jsonGet(reply, "levelup");
    const json& gained = jsonGet(reply, "addition");
    json* s = set(position);
    // All shape checks come before the first write, so a false result leaves data_ as it was,
    // never half updated.
    if (!s || !s->is_object() || !now.is_object() || !gained.is_object()) return false;
    json& addition = (*s)["addition"];
    if (addition.is_object()) {
        for (int k = 1; k <= 3; ++k) {
            // The reply names bonuses by attribute field, while the set stores them by slot. The
            // slot's addtype code gives the attribute, and its field gives the new value. A slot
            // with an unknown code, or one the reply leaves out, keeps its old value.
            const attrs::Attr* a = attrs::find(jsonInt(addition, slotKey("addtype", k)));
            if (a && jsonHas(gained, a->field)) addition[slotKey("addvalue", k)] = gained[a->field];
        }
    }
    json& levelup = (*s)["levelup"];
    if (!levelup.is_object()) levelup = json::object();
    // The confirmation reads both entries from levelup, so replacing them makes the next tap on
    // the up button show the following step.
    levelup["now"] = now;
    levelup["next"] = jsonGet(reply, "next");
    if (jsonHas(now, "quality")) (*s)["quality"] = now["quality"];
    json& jade = data_["jade"];
    // Kinds the reply does not mention keep their amounts.
    for (const char* kind : {"1", "2", "3"})
        if (jsonHas(jsonGet(reply, "jade"), kind)) jade[kind] = reply["jade"][kind];
    showJade();
    // Comes last because the panel is drawn from the values written above. A set whose panel does
    // not exist yet needs no redraw.
    if (engine::Node* p = panel(position)) initHeroPlan(*p, *s, position);
    return true;
}

// --- the rank-up confirmation ---

const std::vector<std::string> AchieveAffirmUpDialog::kWidgets = {
    "cap_now", "cap_next", "cap_cost", "now_1", "now_2", "now_3", "next_1", "next_2", "next_3",
    "cost_num", "cost_icon", "close_btn", "cancel_btn", "ok_btn"};

std::string AchieveAffirmUpDialog::getAddType(long long code, const json& value) { return attrs::bonus(code, value, false); }

void AchieveAffirmUpDialog::init(const std::shared_ptr<AchieveListDialog>& list, RankUp rankUp, size_t position,
                                 const json& levelup) {
    // Its veil is dim at once, and nothing fades in.
    addChild(KillMessageDialog::create(), -1);
    if (!bind(kFiles.layout, kWidgets)) return;
    setText(widget("cap_now"), STRING.text("dangqiang"));
    setText(widget("cap_next"), STRING.text("xiaji"));
    setText(widget("cap_cost"), STRING.text("sjxiaohao"));
    lines(jsonGet(levelup, "now"), "now_");
    // Supplies both the coming bonuses and the price: number and paytype are read from the next
    // rank, not the current one.
    const json& next = jsonGet(levelup, "next");
    lines(next, "next_");
    setText(widget("cost_num"), jsonStr(next, "number"));
    const long long pay = jsonInt(next, "paytype");
    // Pay types 1 to 3 select rune1.png to rune3.png; any other value leaves the icon as the
    // layout has it.
    if (pay >= 1 && pay <= 3) {
        setFrame(widget("cost_icon"), "rune" + std::to_string(pay) + ".png");
        if (engine::Node* icon = widget("cost_icon")) icon->setScale(kRuneScale);
    }
    if (auto* b = widget<engine::ui::Button>("cancel_btn")) b->setTitleText(STRING.text("quxiao"));
    if (auto* b = widget<engine::ui::Button>("ok_btn")) b->setTitleText(STRING.text("shenji"));
    for (const char* name : {"close_btn", "cancel_btn"})
        onClick(name, [](AchieveAffirmUpDialog& me) { me.removeFromParent(); });
    // Held weakly so that the button's callback does not keep the list alive; if the list is gone,
    // ok merely closes this dialog.
    std::weak_ptr<AchieveListDialog> owner = list;
    onClick("ok_btn", [owner, rankUp, position](AchieveAffirmUpDialog& me) {
        // Removal may release the last other owner of this dialog and with it the callback being
        // run, whose captures are still needed on the next line.
        auto keep = me.shared();
        me.removeFromParent();
        if (auto l = owner.lock(); l && rankUp) rankUp(*l, position);
    });
}

// Fills the three lines of one column: prefix "now_" and slot 2 address the widget now_2.
void AchieveAffirmUpDialog::lines(const json& rank, const char* prefix) {
    for (int s = 1; s <= 3; ++s) {
        engine::Node* line = widget(prefix + std::to_string(s));
        if (!line) continue;
        const long long code = jsonInt(rank, slotKey("addtype", s));
        if (code == 0) {
            // The line of an unused slot is taken out, so no placeholder text from the layout
            // remains.
            line->removeFromParent();
            continue;
        }
        setText(line, getAddType(code, jsonGet(rank, slotKey("addvalue", s))));
    }
}

// --- the rank preview ---

namespace {

// Derives the names from kTopRank: with 6 ranks there are 5 fixed names and 12 for the ranks, 17
// in all.
std::vector<std::string> lookWidgets() {
    std::vector<std::string> w = {"title", "hit_1", "hit_2", "hit_3", "close_btn"};
    for (int r = 1; r <= AchieveListDialog::kTopRank; ++r) {
        w.push_back("rank_name_" + std::to_string(r));
        w.push_back("rank_bonus_" + std::to_string(r));
    }
    return w;
}

}  // namespace

const std::vector<std::string> AchieveLookDialog::kWidgets = lookWidgets();

// The bonuses are joined with no separator between them; a rank with no bonus gives the closing
// word alone.
std::string AchieveLookDialog::rankBonus(const json& rank) {
    std::string text;
    for (int s = 1; s <= 3; ++s) {
        const long long code = jsonInt(rank, slotKey("addtype", s));
        if (code != 0) text += AchieveAffirmUpDialog::getAddType(code, jsonGet(rank, slotKey("addvalue", s)));
    }
    return text + STRING.text("YYCJ_all_heros");
}

void AchieveLookDialog::init(const json& set) {
    engine::Node* root = bind(kFiles.layout, kWidgets);
    fadeInWithVeil(*this, root);
    if (!root) return;
    setText(widget("title"), jsonStr(set, "name"));
    for (int i = 1; i <= 3; ++i) setText(widget("hit_" + std::to_string(i)), attrs::hallText("hit", i), i == 2 ? attrs::kRed : attrs::kBlack);
    const json& preview = jsonGet(set, "preview");
    for (int r = 1; r <= AchieveListDialog::kTopRank; ++r) {
        // The preview counts from 0 and the widgets from 1, so rank 1 reads entry 0 and rank 6
        // entry 5.
        const json& rank = jsonGet(preview, static_cast<size_t>(r - 1));
        // The first missing rank ends the loop, and the rows after it keep their layout text.
        if (!rank.is_object()) break;
        setText(widget("rank_name_" + std::to_string(r)), attrs::hallText("rank", r));
        setText(widget("rank_bonus_" + std::to_string(r)), rankBonus(rank));
    }
    onClick("close_btn", [](AchieveLookDialog& me) {
        if (me.beginClose()) CommonTool::FadeOutAndRemove(&me);
    });
}
