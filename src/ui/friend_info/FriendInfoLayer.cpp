/*
 * Draws another player's card from the cached record and refreshes it tab by tab. init copies the
 * record into data_, draws the first hero and wires the buttons; from then on touchEnded turns
 * taps on tabs and slots into tapTab and tapSlot, which both go through fetch. After init a tab
 * opens only when its reply arrives, and fetch then hands the record to the matching draw method.
 * slot_ and tab_ steer these steps and count from 1. While the card is up its owner's Dialog flag
 * is set, and clearParent takes it back, at the latest in onExit.
 */
#include "ui/friend_info/FriendInfoLayer.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/EffectsInfo.h"
#include "commonData/HeroRecords.h"
#include "commonData/StringTable.h"
#include "dialog/PopupParts.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"
#include "tool/SceneHelpers.h"

namespace hr = heroRecords;
using kit::setFrame;
using kit::setText;
using kit::show;

namespace {

// Eight slots alone give 32 names, slot_1 to site_8. The draw methods form the same names at run
// time, so the two must agree.
const std::vector<std::string> kWidgetList = [] {
    std::vector<std::string> w = {"country_lbl", "name_lbl",   "rank_lbl",   "add_friend",  "close",       "slot_selected",
                                  "hero_bg",     "hero_pic",   "hero_lv",    "hero_name",   "hero_type",   "turn_bg",
                                  "turn_lbl",    "panel_1",    "panel_2",    "panel_3",     "hp_lbl",      "wuli_lbl",
                                  "zhili_lbl",   "tili_lbl",   "skill_lbl",  "talent_lbl",  "achievement_list",
                                  "challenge_btn", "chat_btn", "mail_btn"};
    for (int i = 1; i <= 8; ++i)
        for (const char* p : {"slot_", "slot_pic_", "slot_name_", "site_"}) w.push_back(p + std::to_string(i));
    for (int i = 1; i <= 10; ++i) w.push_back("star_" + std::to_string(i));
    for (int i = 1; i <= 4; ++i)
        for (const char* p : {"equip_", "equip_pic_", "equip_lv_"}) w.push_back(p + std::to_string(i));
    for (int i = 1; i <= 3; ++i) w.push_back("tab_" + std::to_string(i));
    return w;
}();

using kit::kHintZ;
// Tabs count from 1, so entry 0 is a filler here and in kTabRefusals: fetch(2) reads
// info_get_own_soul and kTab2 at the same index.
constexpr const char* kTabKeys[] = {"", "info_get_info", "info_get_own_soul", "info_get_own_achievement"};
// The souls tab's status 0 has no text of its own: the general failure text stands for it.
constexpr kit::Refusal kTab1[] = {{-1, {"hero_not_exist"}}, {-2, {"parameter_error"}}, {0, {"get_hero_list"}},
                                  {2, {"hero_not_expedition"}}};
constexpr kit::Refusal kTab2[] = {{-1, {"info_cannot_view_user_soul"}}, {-2, {"get_soul_info_fail"}},
                                  {0, {"undefined_error"}}, {2, {"hero_not_expedition"}}};
constexpr kit::Refusal kTab3[] = {{-1, {"can_not_view_tf"}}, {-2, {"get_tf_info_fail"}}, {0, {"info_cannot_view_soul"}},
                                  {2, {"hero_not_expedition"}}};
const std::span<const kit::Refusal> kTabRefusals[] = {{}, kTab1, kTab2, kTab3};
constexpr kit::Refusal kAddFriend[] = {{-1, {"friends_full"}},        {-2, {"friends_isfriend"}},
                                       {-3, {"friends_add_fail"}},    {-4, {"friends_canshu_error"}},
                                       {-5, {"friends_can_not_add_yourself"}}};

constexpr auto& n = kit::nth<size_t>;

// An equipment field holds 0 (number or text) for an empty slot; only a record is equipment.
bool isEquipment(const json& field) { return field.is_object(); }

// Replaces or clears the glow on an equipment frame; a null quality stops after the removal, which
// is how drawDetails treats an empty slot.
void glowOn(engine::Node* frame, const json& quality) {
    if (!frame) return;
    // One glow a frame: a later hero's equipment replaces the earlier one's.
    frame->removeChildByName("glow");
    if (quality.is_null()) return;
    auto glow = EffectsInfo::equipEffects(quality);
    glow->setName("glow");
    glow->setPosition({frame->getContentSize().width / 2, frame->getContentSize().height / 2});
    frame->addChild(glow, 1);
}

}  // namespace

// kWidgetList must stay defined above this line: the objects of one source file are initialised
// top to bottom, and this copies a list that has to be built already.
const std::vector<std::string> FriendInfoLayer::kWidgets = kWidgetList;

const json& FriendInfoLayer::shownHero() const { return hr::entry(jsonGet(data_, "list"), slot_); }

void FriendInfoLayer::init(json uid, std::weak_ptr<engine::Node> parent) {
    uid_ = std::move(uid);
    parentNode_ = parent;
    // A parent that is no DialogOwner leaves parent_ empty, and clearParent then has no flag to
    // reset. parentNode_ is kept either way, since the mail screen is opened with it.
    if (auto p = parent.lock()) {
        if (auto owner = std::dynamic_pointer_cast<DialogOwner>(p)) {
            owner->Dialog = true;
            parent_ = owner;
        }
    }
    kit::openWithSheet(*this, kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    // The achievement row and its opened details are checked with the card's own layout, as bind
    // checks that: a patched row that lacks a widget shows in the log when the card opens, not
    // only once a player happens to open the third tab or a row.
    for (const kit::RowKind* kind : {&kAchievement, &kDetails})
        kit::buildRows<int>(typeName(), *kind, {1}, [](engine::ui::Widget&, const int&, size_t) {});
    data_ = *kit::cachedRecord(kFiles.cacheKey);
    // A list of 11 heroes gives heroes_ 8, so no loop over the heroes goes beyond slot_8.
    heroes_ = std::min(hr::count(jsonGet(data_, "list")), kSlots);

    drawHeader();
    drawSlots();
    selectTab(1);
    drawDetails(shownHero());

    onClick("add_friend", [](FriendInfoLayer& me) { me.addFriend(); }, kit::Sound | kit::Latch);
    onClick("close", [](FriendInfoLayer& me) {
        if (!me.beginClose()) return;
        // The fade ends later, when the card may already be gone, so the callback holds a weak
        // pointer and tests it.
        std::weak_ptr<FriendInfoLayer> w = me.weak();
        CommonTool::FadeOut(&me, [w] {
            auto self = w.lock();
            if (!self) return;
            self->clearParent();
            self->removeFromParent();
        });
    });
    onClick("challenge_btn", [](FriendInfoLayer& me) { me.leave("try_pk"); });
    onClick("chat_btn", [](FriendInfoLayer& me) { me.leave("megbox_but"); });
    onClick("mail_btn", [](FriendInfoLayer& me) { me.leave("sendEmailByName"); });
    CommonTool::FadeIn(root);
}

void FriendInfoLayer::drawHeader() {
    const json& player = jsonGet(data_, "player");
    setText(widget("country_lbl"), jsonHas(player, "country") ? jsonStr(player, "country") : STRING.text("ID_14"));
    setText(widget("name_lbl"), "Lv." + jsonStr(player, "level") + " " + jsonStr(player, "nickname"));
    setText(widget("rank_lbl"), STRING.text("rank_string") + jsonStr(player, "rank"));
    const bool stranger = jsonNum(data_, "friend") == 0;
    show(widget("add_friend"), stranger);
    if (auto* b = widget<engine::ui::Widget>("add_friend")) b->setEnabled(stranger);
}

void FriendInfoLayer::drawSlots() {
    const json& list = jsonGet(data_, "list");
    for (size_t i = 1; i <= kSlots; ++i) {
        const bool filled = i <= heroes_;
        show(widget(n("slot_pic_", i)), filled);
        show(widget(n("slot_name_", i)), filled);
        // A slot past the last hero loses its picture and name but its frame is left alone: with 3
        // heroes that is slots 4 to 8.
        if (!filled) continue;
        const json& hero = hr::entry(list, i);
        setFrame(widget(n("slot_", i)), "props_box_big_" + jsonStr(hero, "quality") + ".png");
        setFrame(widget(n("slot_pic_", i)), "a" + jsonStr(hero, "image") + ".png");
        setText(widget(n("slot_name_", i)), jsonStr(hero, "name"));
    }
    if (auto* frame = widget("slot_selected"); frame && widget(n("slot_", slot_)))
        frame->setPosition(widget(n("slot_", slot_))->getPosition());
}

// Switches panels and buttons only. The caller fills the panel: init through drawDetails, fetch
// from its reply.
void FriendInfoLayer::selectTab(int tab) {
    tab_ = tab;
    for (int t = 1; t <= 3; ++t) {
        show(widget(n("panel_", t)), t == tab);
        if (engine::Node* button = widget(n("tab_", t))) {
            setFrame(button, t == tab ? "ziliaoanniu.png" : "ziliaoanniuhuise.png");
            button->setLocalZOrder(t == tab ? 1 : 0);
        }
    }
}

// Shared by the details and souls tabs, so the general in a souls reply is read by the same fields
// as a hero in the list.
void FriendInfoLayer::drawHeroPanel(const json& hero) {
    const std::string quality = jsonStr(hero, "quality");
    setFrame(widget("hero_bg"), "hero_img_bg" + quality + ".png");
    setFrame(widget("hero_pic"), "b" + jsonStr(hero, "image") + ".png");
    setText(widget("hero_lv"), "Lv" + jsonStr(hero, "level"));
    setText(widget("hero_name"), jsonStr(hero, "name"));
    setFrame(widget("hero_type"), "herotype" + jsonStr(hero, "type") + ".png");
    setFrame(widget("turn_bg"), "turn_bg" + quality + ".png");
    setText(widget("turn_lbl"), jsonStr(hero, "turn"));
    show(widget("turn_bg"), jsonNum(hero, "turn") != 0);
    const double stars = jsonNum(hero, "star");
    // A star of 3 shows star_1 to star_3 and hides star_4 to star_10; the hiding matters because
    // the hero drawn before may have had more.
    for (int k = 1; k <= 10; ++k) show(widget(n("star_", k)), k <= stars);
}

// Rewrites what the hero lacks as well as what it has, because the same widgets served the hero
// before. A wuli of 120 with a wuliup of 15 reads 120+15.
void FriendInfoLayer::drawDetails(const json& hero) {
    drawHeroPanel(hero);
    setText(widget("hp_lbl"), jsonStr(hero, "hp"));
    setText(widget("wuli_lbl"), jsonStr(hero, "wuli") + "+" + jsonStr(hero, "wuliup"));
    setText(widget("zhili_lbl"), jsonStr(hero, "zhili") + "+" + jsonStr(hero, "zhiliup"));
    setText(widget("tili_lbl"), jsonStr(hero, "tili") + "+" + jsonStr(hero, "tiliup"));
    setText(widget("skill_lbl"), jsonStr(jsonGet(hero, "skill"), "name"));
    setText(widget("talent_lbl"), jsonStr(jsonGet(hero, "talent"), "name"));
    for (size_t k = 1; k <= 4; ++k) {
        const json& item = jsonGet(hero, n("eid", k));
        engine::Node* frame = widget(n("equip_", k));
        const bool equipped = isEquipment(item);
        show(widget(n("equip_pic_", k)), equipped);
        show(widget(n("equip_lv_", k)), equipped);
        // An empty slot gets the frame of its own number, heropop_equip1.png to
        // heropop_equip4.png, and loses the glow an earlier hero may have left.
        if (!equipped) {
            setFrame(frame, n("heropop_equip", k) + ".png");
            glowOn(frame, nullptr);
            continue;
        }
        setFrame(frame, "props_box_" + jsonStr(item, "quality") + ".png");
        glowOn(frame, jsonGet(item, "quality"));
        setFrame(widget(n("equip_pic_", k)), jsonStr(item, "equipid") + ".png");
        setText(widget(n("equip_lv_", k)), STRING.text("ID_27") + ":" + jsonStr(item, "level"));
    }
}

// Each of the eight sites ends in one of three states: locked shows the closed frame, open but
// empty is hidden, and filled shows the soul with a level badge.
void FriendInfoLayer::drawSouls(const json& general) {
    drawHeroPanel(general);
    engine::Node* panel = widget("panel_2");
    for (size_t k = 1; k <= 8; ++k) {
        // The old badge goes first in all three cases; otherwise a second souls reply would stack
        // badges, or leave one over a site that is now locked or empty.
        if (panel) panel->removeChildByName(n("site_badge_", k));
        engine::Node* site = widget(n("site_", k));
        const json& record = jsonGet(general, n("site", k));
        const json& soul = jsonGet(record, "info");
        // The default of 1 makes a site without an islock field count as locked.
        if (jsonNum(record, "islock", 1) != 0) {
            setFrame(site, "barpop_closed.png");
            show(site, true);
            continue;
        }
        const bool filled = jsonHas(soul, "image");
        show(site, filled);
        if (!filled || !site || !panel) continue;
        setFrame(site, "soul_" + jsonStr(soul, "image") + ".png");
        auto badge = engine::Sprite::createWithSpriteFrameName("qianghuabiao.png");
        badge->setName(n("site_badge_", k));
        // The badge hangs on the panel, not on the site, so its place is worked out from the
        // site's: a site at 100, 200 puts it at 129, 232.
        badge->setPosition(site->getPosition() + engine::Vec2{29, 32});
        auto level = engine::Label::createWithTTF(jsonStr(soul, "level"), STRING.TYPE(), 20);
        level->setName("level");
        level->setPosition({badge->getContentSize().width / 2, badge->getContentSize().height / 2});
        badge->addChild(level);
        panel->addChild(badge, 2);
    }
}

void FriendInfoLayer::buildAchievements(const json& list) {
    auto* view = widget<engine::ui::ListView>("achievement_list");
    if (!view) return;
    // Set only once the list widget is known to exist, so a card without it tries again on the
    // next achievements reply.
    achievementsBuilt_ = true;
    const std::vector<kit::ListEntry> rows = kit::listRows(list);
    kit::fillList<kit::ListEntry>(*view, typeName(), kAchievement, rows,
                                  [this](engine::ui::Widget& row, const kit::ListEntry& e, size_t) {
        const json& a = *e.record;
        auto* name = engine::ui::findWidget(&row, "name");
        setText(name, jsonStr(a, "name"), get_item_color(jsonGet(a, "quality")));
        if (auto* b = engine::ui::findWidgetAs<engine::ui::Button>(&row, "look_btn")) b->setTitleText(STRING.text("look", 1));
        // The handler takes its own copy of the record but only a reference to the row, so it must
        // not outlive that row.
        kit::onCell<FriendInfoLayer>(row, "look_btn", weak(), [&row, record = a](FriendInfoLayer& me) {
            me.toggleAchievement(row, record);
        });
    });
    view->doLayout();
}

// Opens or closes a row in place. No flag is stored: a child named details is the open state, so
// that name must be kept.
void FriendInfoLayer::toggleAchievement(engine::ui::Widget& row, const json& record) {
    auto* button = engine::ui::findWidgetAs<engine::ui::Button>(&row, "look_btn");
    engine::Node* plate = engine::ui::findWidget(&row, "plate");
    if (!button || !plate) return;
    const bool opening = row.getChildByName("details") == nullptr;
    const engine::Size size = row.getContentSize();
    // Plate and button move by as much as the height changes, which keeps their distance from the
    // top edge: a row 80 high with its plate at 40 becomes 180 with the plate at 140, and closing
    // takes the 100 off again.
    const float step = opening ? kRowGrowth : -kRowGrowth;
    if (opening) {
        const auto built = kit::buildRows<int>(typeName(), kDetails, {1}, [&record](engine::ui::Widget& details, const int&, size_t) {
            details.setName("details");
            for (int b = 1; b <= 3; ++b) {
                engine::Node* line = engine::ui::findWidget(&details, n("bonus_", b));
                const std::string kind = jsonStr(record, n("addtype", b));
                // An addtype of 0 means no bonus in this place, so its line is taken out; a kind
                // of hp with a value of 5 reads hp: +5.
                if (kind == "0") {
                    if (line) line->removeFromParent();
                    continue;
                }
                setText(line, kind + ": +" + jsonStr(record, n("addvalue", b)));
            }
        });
        if (!built.empty()) row.addChild(built.front());
    } else {
        row.removeChildByName("details");
    }
    button->setTitleText(STRING.text("look", opening ? 2 : 1));
    plate->setPositionY(plate->getPositionY() + step);
    button->setPositionY(button->getPositionY() + step);
    row.setContentSize({size.width, size.height + step});
    if (auto* view = widget<engine::ui::ListView>("achievement_list")) view->doLayout();
}

// Tabs are tested before slots and the first hit ends the search, so one tap starts at most one
// request.
void FriendInfoLayer::touchEnded(engine::Touch& touch) {
    engine::Node* root = this->root();
    if (!root || closing()) return;
    const engine::Vec2 p = root->convertToNodeSpace(touch.getLocation());
    for (int t = 1; t <= 3; ++t)
        if (engine::Node* tab = widget(n("tab_", t)); tab && CommonTool::containPointBuyNode(p.x, p.y, *tab)) {
            kit::playClick();
            tapTab(t);
            return;
        }
    // Runs to heroes_, not kSlots, so tapping an empty slot does nothing.
    for (size_t i = 1; i <= heroes_; ++i)
        if (engine::Node* slot = widget(n("slot_", i)); slot && CommonTool::containPointBuyNode(p.x, p.y, *slot)) {
            kit::playClick();
            tapSlot(i);
            return;
        }
}

void FriendInfoLayer::tapTab(int tab) { fetch(tab); }

void FriendInfoLayer::tapSlot(size_t slot) {
    slot_ = slot;
    if (auto* frame = widget("slot_selected"); frame && widget(n("slot_", slot)))
        frame->setPosition(widget(n("slot_", slot))->getPosition());
    // The achievements are the player's: a slot changes nothing there until tab 1 or 2 asks.
    if (tab_ != 3) fetch(tab_);
}

// The tab is switched inside the reply handler, not before the request, so the old panel stays up
// while the answer is awaited.
void FriendInfoLayer::fetch(int tab) {
    json fields = {{"uid", uid_}};
    // Copied for the handler: slot_ may change while the request is under way, and the reply must
    // be stored under the hero it was asked for.
    const size_t slot = slot_;
    if (tab != 3) fields["gid"] = jsonGet(hr::entry(jsonGet(data_, "list"), slot), "id");
    request({.key = kTabKeys[tab], .fields = std::move(fields), .refusals = kTabRefusals[tab]},
            [tab, slot](FriendInfoLayer& me, const json& reply) {
        const char* field = tab == 1 ? "info" : tab == 2 ? "general" : "achievement";
        const json& value = jsonGet(reply, field);
        // A success without its record is read as a refusal: what the card shows stays.
        if (tab == 3 ? !(value.is_array() || value.is_object()) : !value.is_object()) {
            kit::showHint(STRING.text("undefined_error"), kHintZ);
            return;
        }
        me.selectTab(tab);
        if (tab == 1) {
            json& list = me.data_["list"];
            // Storing the record lets shownHero return the fresh data; the count test keeps the
            // write inside the list.
            if (slot <= hr::count(list)) hr::entry(list, slot) = value;
            me.drawDetails(value);
        } else if (tab == 2) {
            me.drawSouls(value);
        } else if (!me.achievementsBuilt_) {
            // Kept: the list makes its rows from it after the reply is gone.
            me.achievements_ = value;
            // Built once: later replies for tab 3 only switch the panel, so opened rows stay open.
            me.buildAchievements(me.achievements_);
        }
    });
}

void FriendInfoLayer::addFriend() {
    request({.key = "add_friend", .fields = {{"f", uid_}}, .refusals = kAddFriend}, [](FriendInfoLayer& me, const json&) {
        kit::showHint(STRING.text("add_success"), kHintZ);
        show(me.widget("add_friend"), false);
        if (auto* b = me.widget<engine::ui::Widget>("add_friend")) b->setEnabled(false);
    });
}

// What the next screen needs is copied to locals first, because removeFromParent may drop the last
// reference to the card, and its members with it.
void FriendInfoLayer::leave(const char* key) {
    if (!beginClose()) return;
    const std::string name = jsonStr(jsonGet(data_, "player"), "nickname");
    std::shared_ptr<engine::Node> parent = parentNode_.lock();
    const json uid = uid_;
    const std::string k = key;
    // The challenge screen opens while the card is still in place; chat and mail open after it has
    // been removed and the owner's Dialog flag is clear.
    if (k == "try_pk") {
        if (Global::uiMgr) Global::uiMgr->openui("try_pk", uid);
        clearParent();
        removeFromParent();
        return;
    }
    clearParent();
    removeFromParent();
    if (!Global::uiMgr) return;
    if (k == "megbox_but")
        Global::uiMgr->openui("megbox_but", json{{"type", 3}, {"name", name}, {"uid", uid}});
    else
        Global::uiMgr->openui("sendEmailByName", json{{"name", name}}, parent);
}

// May run twice, from leave and again from onExit. parent_ is empty after the first call, so the
// second cannot clear a flag that a later screen has set on the same owner.
void FriendInfoLayer::clearParent() {
    if (auto owner = parent_.lock()) owner->Dialog = false;
    parent_.reset();
}

void FriendInfoLayer::onEnter() {
    kit::Screen<FriendInfoLayer>::onEnter();
    // onExit unloads this sheet, so it is loaded again whenever the card enters a scene.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(APP_DATA.COMBAT_PATH + kFiles.sheet);
    listener_ = kit::listenAhead(weak(), &FriendInfoLayer::touchBegan, &FriendInfoLayer::touchMoved,
                                 &FriendInfoLayer::touchEnded);
}

void FriendInfoLayer::onExit() {
    // However the card goes, the screen under it takes its taps again.
    clearParent();
    kit::stopListening(listener_);
    kit::unloadSheet(kFiles.sheet, kFiles.texture);
    kit::Screen<FriendInfoLayer>::onExit();
}
