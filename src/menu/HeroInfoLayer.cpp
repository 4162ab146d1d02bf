/*
 * Runs the main HUD: it binds a layout, fills it from the hero record, packs the buttons into rows
 * and turns taps into screens to open. init() calls initUI(), which caches raw pointers to the
 * nodes, and then updataUIData(), which redraws everything and runs again on an event and after
 * each showing. Most taps reach hitElement() through the HUD's own touch listener, while buttons
 * built in code and nation rows carry their own callbacks. is_x_ and its copy in gameData.IS_XBUT
 * say whether the HUD is unfolded, and bShow_ follows each hide or show. Event handlers and
 * listeners are set up in onEnter() and taken down in onExit().
 */
#include "menu/HeroInfoLayer.h"

#include <chrono>
#include <cmath>
#include <random>

#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/ConfirmDialog.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "manager/BaseManager.h"
#include "manager/GKManager.h"
#include "manager/ScreenAdapterManager.h"
#include "manager/TimerManager.h"
#include "manager/UIManager.h"
#include "menu/HudTexts.h"
#include "menu/MainSceneParts.h"
#include "tool/CommonTool.h"
#include "tool/ExTool.h"

using engine::Vec2;
using menu::Corner;

// The names bind() is asked for. Slots 25 to 27 are absent because buildOwnButtons() makes them,
// and there are no slots 13 to 20.
const std::vector<std::string> HeroInfoLayer::kWidgets = {
    "head_but",   "head_avatar", "name_lbl",  "level_lbl",  "exp_lbl",   "exp_bar",     "vip_but",   "vip_num",
    "Combat_Number", "power_box", "power_lbl", "power_add", "silver_box", "silver_lbl", "silver_add", "gold_box",
    "gold_lbl",   "gold_add",    "huodong",   "topUpMenu",  "email_but", "email_dot",   "megbox_but", "x_but",
    "layer_1",    "layer_2",     "layer_3",   "layer_4",    "ZX",        "ZX_text",     "ZX_list",   "RC",
    "RC_text",    "ZS",          "ZS_text",   "XL",         "XL_text",   "YXB",         "YXB_text",  "menus_1",
    "menus_2",    "menus_3",     "menus_4",   "menus_5",    "menus_6",   "menus_7",     "menus_8",   "menus_9",
    "menus_10",   "menus_11",    "menus_12",  "menus_21",   "menus_22",  "menus_23",    "menus_24",  "cleanGk_Gift",
    "kingdom_but"};

// Has to match the names in registerEvents(): onExit() walks this list, so an event registered
// there but left out here would stay registered after the HUD leaves.
const std::vector<std::string> HeroInfoLayer::kEnterEvents = {
    "updataMegBox", "updataPower",     "updataSilver",    "updataGold",     "updataGrade",
    "updataVip",    "updataExp",       "updataLevy",      "updataDailyTask", "updataTrainHero",
    "updataRank",   "zlupdataUIData",  "zlnoviceGuideFinish", "zlupdataCombatNumber"};

namespace {

constexpr float kMove = 10, kFade = 0.2f;
constexpr int kActivityLayerZ = 100;
constexpr float kParkedX = 5000;
// Runs parallel to menu::kTrackers: hideOrShow() uses one index for both, so the order has to stay
// the same.
const char* const kTrackerTexts[] = {"ZX_text", "RC_text", "ZS_text", "XL_text", "YXB_text"};

// Asks about visibility flags only; a node faded to opacity 0 still counts as shown. A null node
// also yields true, so callers test the pointer first.
bool shownUpTree(const engine::Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Tests the box in world space with its edges left out: for a box from x 100 to 200, a tap at
// exactly 100 misses.
bool strictlyInside(const engine::Node* n, Vec2 p) {
    const engine::Rect box = n->getWorldBoundingBox();
    return p.x > box.minX() && p.x < box.maxX() && p.y > box.minY() && p.y < box.maxY();
}

std::mt19937& orderRandom() {
    static std::mt19937 gen(static_cast<unsigned>(std::random_device{}()));
    return gen;
}

}  // namespace

// A red dot that bobs for ever: down and back up by `drop` points, 0.25 s each way.
engine::NodePtr HeroInfoLayer::redDot(Vec2 at, float drop) {
    auto dot = engine::Sprite::createWithSpriteFrameName("menu_pop.png");
    dot->setName("dot");
    dot->setPosition(at);
    bob(*dot, drop);
    return dot;
}

// The two moves cancel out, so the node is back at its starting point after each round and does
// not drift.
void HeroInfoLayer::bob(engine::Node& node, float drop) {
    node.runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(0.25f, {0, -drop}), engine::MoveBy::create(0.25f, {0, drop})})));
}

// Without a usable hero record this hands out an emptied spare object, so readers fall back on
// their defaults. Anything written to the spare is lost at the next such call.
json& HeroInfoLayer::record() {
    if (gameData.HERO_INFO && gameData.HERO_INFO->is_object()) return *gameData.HERO_INFO;
    spareRecord_ = json::object();
    return spareRecord_;
}

// Without a screen adapter the design point is used as it stands.
Vec2 HeroInfoLayer::fit(Vec2 design, Corner corner) const {
    return Global::scrAdapter ? Global::scrAdapter->keepToEdge(design, menu::edgeOf(corner)) : design;
}

// Null for numbers outside 1 to 27 and for slots that have no node, such as 13 to 20.
engine::Node* HeroInfoLayer::slot(int n) const { return n >= 1 && n <= 27 ? menus_[n] : nullptr; }

void HeroInfoLayer::init(std::optional<int> where) {
    where_ = where;
    // The common sheet is loaded afresh and pinned: screens rely on it for the rest of the run.
    const std::string plist = APP_DATA.COMBAT_PATH + "common.plist";
    const std::string png = APP_DATA.COMBAT_PATH + "common.png";
    auto& frames = engine::SpriteFrameCache::instance();
    auto& textures = engine::TextureCache::instance();
    // The old frames and texture are dropped before the add, and the pin comes last because it
    // concerns the newly loaded texture.
    frames.removeSpriteFramesFromFile(plist);
    textures.removeTexture(png);
    frames.addSpriteFramesWithFile(plist, png);
    textures.setPinned(png, true);

    registerPolls();
    bShow_ = true;
    B_X_ = true;
    initUI();
    updataUIData(where);
}

void HeroInfoLayer::registerPolls() {
    // Never removed: the polls outlive this HUD (battles) until the timer itself is cleared.
    if (!Global::timerMgr) return;
    // The hooks are looked up at each tick and not captured, so one set later is picked up and an
    // empty one is skipped. The lambdas hold nothing of this HUD.
    Global::timerMgr->addFunc([] { if (auto& f = mainSceneParts().chatPoll) f(); }, 0, 15, -1);
    Global::timerMgr->addFunc([] { if (auto& f = mainSceneParts().heroInfoPoll) f(); }, 52, 52, -1);
}

void HeroInfoLayer::initUI() {
    // init() goes on to updataUIData() even when binding fails, so code after this point has to
    // bear nodes that are null.
    if (!bind(kFiles.layout, kWidgets)) return;
    is_x_ = true;
    gameData.IS_XBUT = true;
    const json& hero = record();

    if (auto* head = widget("head_avatar")) head->setVisible(jsonInt(hero, "gender") == 1);
    if (auto* hub = widget("huodong"); hub && jsonInt(hero, "activity_popo") == 1) {
        auto dot = redDot({60, 52});
        activityDot_ = dot.get();
        hub->addChild(dot, 5);
        if (Global::baseMgr)
            Global::baseMgr->registerFn("activity_popo_remove", shared(), [](HeroInfoLayer& me) {
                // The raw pointer is cleared along with the dot, so a repeated event finds nothing
                // to remove.
                if (me.activityDot_) me.activityDot_->removeFromParent();
                me.activityDot_ = nullptr;
            });
    }
    if (auto* pay = widget("topUpMenu")) pay->setVisible(false);
    if (auto* nation = widget("kingdom_but")) nation->setVisible(false);
    // The stage gift button waits for a map to send its record.
    if (auto* gift = widget("cleanGk_Gift")) gift->setVisible(false);
    // Both arrays are indexed from 1, like the node names; entry 0 is unused.
    for (int i = 1; i <= 4; ++i) layers_[i] = widget("layer_" + std::to_string(i));
    for (int n = 1; n <= 24; ++n) menus_[n] = (n <= 12 || n >= 21) ? widget("menus_" + std::to_string(n)) : nullptr;
    buildOwnButtons();

    // The icon layer belongs to the activity icons; the HUD only parks and brings it back.
    activityLayer_ = engine::Layer::create();
    activityLayer_->setName("activityLayer");
    addChild(activityLayer_, kActivityLayerZ);

    if (jsonInt(hero, "level") <= 20) shakeSlot3();
}

// Needs layers_ to be filled already, since the buttons hang on those layers. hitElement() tries
// slots 1 to 24 only, so these three need click listeners of their own.
void HeroInfoLayer::buildOwnButtons() {
    const bool month = jsonInt(record(), "rebate_popo") == 1;
    struct Own {
        int slot;
        std::string picture;
        std::string key;
        int layer;
    };
    // When rebate_popo is 1, slot 25 changes both its picture and the screen it opens.
    const Own own[] = {{25, month ? "month_card2.png" : "header_bear_btn.png", month ? "monthcard2" : "fu_15", 1},
                       {26, "menu_talent.png", "talent", 3},
                       {27, "advanced_icon.png", "advanced", 3}};
    for (const Own& o : own) {
        auto button = engine::ui::Button::create(o.picture, o.picture, "", engine::ui::TextureResType::Plist);
        button->setName("menus_" + std::to_string(o.slot));
        button->setVisible(false);
        const int n = o.slot;
        const std::string key = o.key;
        button->addClickEventListener([w = weak(), n, key](engine::ui::Widget*) {
            auto me = w.lock();
            // bShow_ is tested as well because hiding only fades the button: shownUpTree() would
            // still accept it at opacity 0.
            if (!me || !me->bShow_ || !me->menus_[n] || !shownUpTree(me->menus_[n])) return;
            kit::playClick();
            if (Global::uiMgr) Global::uiMgr->openui(key);
        });
        // The raw pointer stays valid because the button gets a parent just below, in its layer or
        // in the HUD itself.
        menus_[n] = button.get();
        if (engine::Node* parent = layers_[o.layer]) parent->addChild(button);
        else addChild(button);
    }
}

void HeroInfoLayer::shakeSlot3() {
    engine::Node* out = menus_[3];
    if (!out) return;
    // One round is six steps of 0.1 s and a rest of 5 s, so 5.6 s. 345 degrees is the same heading
    // as -15, which makes the swing even on both sides. The round ends at angle 0 and scale 1,
    // ready to repeat.
    out->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.1f, 1.2f), engine::RotateTo::create(0.1f, 15), engine::RotateTo::create(0.1f, 345),
         engine::RotateTo::create(0.1f, 15), engine::RotateTo::create(0.1f, 0), engine::ScaleTo::create(0.1f, 1),
         engine::DelayTime::create(5)})));
}

// The full redraw. Called without a location, as the event and hideOrShow() do, it keeps the map
// column chosen last.
void HeroInfoLayer::updataUIData(std::optional<int> where) {
    const json& hero = record();
    // With no stage manager the progress counts as 0, which keeps the pay button hidden; a MAX_GK
    // of 5 still hides it and 6 shows it.
    const long long maxGk = Global::gkManager ? Global::gkManager->MAX_GK : 0;
    if (auto* pay = widget("topUpMenu")) pay->setVisible(maxGk >= 6);
    redrawTexts();
    mailDot();
    updataMainTask();
    drawTrain();
    const long long level = jsonInt(hero, "level");
    if (APP_DATA.CHANNEL == 1300 && APP_DATA.IS_XOCDE && level == 2 && Global::exTool) Global::exTool->callJavaFunc(10);

    arrangeUpItem();
    arrangeDownItem();
    arrangeRightDownItem(where);
    arrangeLeftItem();
    drawDailyTask();
    arrangeActivityItem();
    updataGift();
    if (jsonInt(hero, "newpm") != 0) updataHitCircle(true);
    bossPrompt();

    const json& recharge = jsonGet(hero, "recharge_info");
    if (jsonInt(recharge, "status") == 1 && APP_DATA.IS_XOCDE && Global::exTool) {
        // The order number in the report is random, 7 or 8 digits long, and does not come from the
        // record.
        std::uniform_int_distribution<long long> order(1000000, 99999999);
        Global::exTool->dataEyeTopUp("TopUp" + std::to_string(order(orderRandom())), jsonNum(recharge, "money"),
                                     APP_DATA.PACKAGE_CHANNEL);
    }
}

void HeroInfoLayer::redrawTexts() {
    const json& hero = record();
    kit::setText(widget("name_lbl"), jsonStr(hero, "nickname"));
    kit::setText(widget("level_lbl"), jsonStr(hero, "level", "0"));
    // An act of 30 with a limit of 120 reads "30/120"; a missing field is given as 0.
    kit::setText(widget("power_lbl"), jsonStr(hero, "act", "0") + "/" + jsonStr(hero, "act_limit", "0"));
    kit::setText(widget("silver_lbl"), hud::currencyText(jsonNum(hero, "silver")));
    kit::setText(widget("gold_lbl"), hud::currencyText(jsonNum(hero, "gold")));
    kit::setText(widget("vip_num"), jsonStr(hero, "vip", "0"));
    kit::setText(widget("Combat_Number"), jsonStr(hero, "combat", "0"));
    drawDigits();
    drawExp(135);
    drawLevy();
    drawRank();
}

// Works in two passes: the whole row is hidden first, so a slot that has lost its place since the
// last call disappears, and then the slots in `placed` are shown. In `placed`, id is the slot
// number and indexes menus_ directly.
void HeroInfoLayer::placeRow(const std::vector<int>& slots, const std::vector<menu::Placed>& placed, Corner corner,
                             engine::Vec2 firstPoint) {
    // A slot its gate hides waits on the row's first point, fitted like the rest.
    for (int n : slots)
        if (menus_[n]) {
            menus_[n]->setVisible(false);
            menus_[n]->setPosition(fit(firstPoint, corner));
        }
    for (const menu::Placed& p : placed) {
        if (!menus_[p.id]) continue;
        menus_[p.id]->setVisible(true);
        menus_[p.id]->setPosition(fit(p.at, corner));
    }
}

void HeroInfoLayer::arrangeUpItem() {
    static const std::pair<int, const char*> keys[] = {{21, GiftBagKey::REGISTER_GIFT_CP},
                                                       {22, GiftBagKey::NEW_SERVER_GIFT_CP},
                                                       {23, GiftBagKey::GRADE_GIFT_CP},
                                                       {24, GiftBagKey::FRIST_TOPUP_GIFT_CP},
                                                       {25, GiftBagKey::Month_CP}};
    // The saved points are erased first, so a gift button that is now hidden leaves no old point
    // behind. Only placed slots write theirs back, with the same fit() as the button: if slot 23
    // is placed, GRADE_GIFT_CP gets its point.
    for (const auto& [n, key] : keys) GiftBagCP.erase(key);
    const auto placed = menu::packUp(menu::menuStateFrom(record(), Global::gkManager ? Global::gkManager->MAX_GK : 0));
    placeRow(menu::kUpSlots, placed, menu::kUpCorner, menu::kUpPoints[0]);
    for (const menu::Placed& p : placed)
        for (const auto& [n, key] : keys)
            if (n == p.id) GiftBagCP[key] = fit(p.at, menu::kUpCorner);
    // Slot 25 answers touches itself, so its touch switch has to follow its visibility.
    if (auto* bear = dynamic_cast<engine::ui::Widget*>(menus_[25])) bear->setTouchEnabled(bear->isVisible());
}

void HeroInfoLayer::arrangeDownItem() {
    const auto placed = menu::packDown(menu::menuStateFrom(record(), Global::gkManager ? Global::gkManager->MAX_GK : 0));
    placeRow(menu::kDownSlots, placed, menu::kDownCorner, menu::kDownPoints[0]);
    // Written only while slot 6 has a place; otherwise the last point stays.
    for (const menu::Placed& p : placed)
        if (p.id == 6) gameData.BEIBAO_POINT = fit(p.at, menu::kDownCorner);
}

void HeroInfoLayer::arrangeLeftItem() {
    const auto placed = menu::packLeft(menu::menuStateFrom(record(), Global::gkManager ? Global::gkManager->MAX_GK : 0));
    for (int i = 0; i < 5; ++i)
        if (auto* box = widget(menu::kTrackers[i].name)) {
            box->setVisible(false);
            box->setPosition(fit(menu::kLeftPoints[0], menu::kLeftCorner));
        }
    // Here id is an index into kTrackers, unlike the button rows, where it is a slot number.
    for (const menu::Placed& p : placed)
        if (auto* box = widget(menu::kTrackers[p.id].name)) {
            box->setVisible(true);
            box->setPosition(fit(p.at, menu::kLeftCorner));
        }
}

// A given kind is remembered in gameData.LOCATION[0] and serves later calls that pass none. If
// mapColumn() has no column for it, the four slots are left just as they are.
void HeroInfoLayer::arrangeRightDownItem(std::optional<int> kind) {
    if (kind) gameData.LOCATION[0] = *kind;
    const auto column = menu::mapColumn(gameData.LOCATION[0]);
    if (!column) return;
    placeRow({1, 2, 3, 4}, *column, menu::kRightDownCorner, menu::kRightDownPoints[0]);
}


// --- hiding and showing ---

void HeroInfoLayer::fadeTo(engine::Node* node, bool in) {
    // Cascading lets the children fade with the node. Visibility does not change, so hit tests
    // must check separately whether the HUD is folded.
    if (!node) return;
    node->setCascadeOpacityEnabled(true);
    node->runAction(engine::FadeTo::create(kFade, in ? 255 : 0));
}

void HeroInfoLayer::hideAllItems(const std::string& mode) {
    // A second call while folded does nothing. Without this the relative moves in hideOrShow() and
    // the turn of the x button would add up.
    if (!gameData.IS_XBUT) return;
    is_x_ = false;
    gameData.IS_XBUT = false;
    if (auto* x = widget("x_but")) x->runAction(engine::RotateBy::create(0.15f, 90));
    hideOrShow(false, mode);
}

// The layers move by relative steps, so a hide and a show have to alternate: two hides in a row
// would leave them 20 points out, and one show would bring back only 10. Both callers in this file
// see to that through is_x_ and IS_XBUT.
void HeroInfoLayer::hideOrShow(bool show, const std::string& mode) {
    bShow_ = show;
    if (Global::baseMgr) Global::baseMgr->applyFn("ZLhideOrShowButton", json(show));
    const float out = show ? -1.f : 1.f;  // hiding moves outward, showing back
    // Indexed by layer number, with entry 0 unused. Layer 2 has (-10, 0): hiding multiplies by 1
    // and moves it 10 left, showing multiplies by -1 and moves it 10 right.
    const Vec2 moves[] = {{}, {0, kMove}, {-kMove, 0}, {kMove, 0}, {0, -kMove}};
    for (int i = 1; i <= 4; ++i)
        if (layers_[i]) layers_[i]->runAction(engine::MoveBy::create(kFade, moves[i] * out));
    engine::Node* chat = widget("megbox_but");
    if (chat) chat->runAction(engine::MoveBy::create(kFade, Vec2(-kMove, 0) * out));
    if (auto* gift = widget("cleanGk_Gift")) {
        gift->runAction(engine::MoveBy::create(kFade, Vec2(kMove, 0) * out));
        fadeTo(gift, show);
        // The gift button comes back only if a stage record has been received; otherwise it stays
        // invisible whatever its opacity.
        if (show && giftRecord_.is_object()) gift->setVisible(true);
    }

    // Makes an action that switches a node's visibility by name once the fade has run. HUD and
    // node are looked up when it fires, so it does nothing if either has gone.
    auto later = [w = weak()](const std::string& name, bool visible) {
        return engine::CallFunc::create([w, name, visible] {
            if (auto me = w.lock())
                if (auto* n = me->widget(name)) n->setVisible(visible);
        });
    };
    if (auto* task = widget("ZX")) {
        fadeTo(task, show);
        if (show) {
            if (auto* list = widget("ZX_list")) list->setVisible(true);
        } else {
            task->runAction(engine::Sequence::create({engine::DelayTime::create(kFade), later("ZX_list", false)}));
        }
    }
    if (activityLayer_) {
        activityLayer_->setCascadeOpacityEnabled(true);
        if (show) {
            // Showing starts from a fixed x of 10 and ends at 0, so the layer returns from its
            // parking place without sliding across the screen.
            activityLayer_->setPosition(kMove, activityLayer_->getPositionY());
            activityLayer_->runAction(engine::Spawn::create(
                {engine::MoveTo::create(kFade, {0, activityLayer_->getPositionY()}), engine::FadeTo::create(kFade, 255)}));
        } else {
            const float y = activityLayer_->getPositionY();
            // After sliding 10 points in 0.2 s the layer is put at x 5000, because fading alone
            // would leave it in place.
            activityLayer_->runAction(engine::Spawn::create(
                {engine::Sequence::create({engine::MoveBy::create(kFade, {kMove, 0}), engine::Place::create({kParkedX, y})}),
                 engine::FadeTo::create(kFade, 0)}));
        }
    }
    // Starts at 1 because entry 0 of kTrackerTexts belongs to ZX, which was handled above together
    // with its list.
    for (int i = 1; i < 5; ++i) {
        engine::Node* box = widget(menu::kTrackers[i].name);
        if (!box) continue;
        fadeTo(box, show);
        if (show) {
            if (auto* t = widget(kTrackerTexts[i])) t->setVisible(true);
        } else {
            box->runAction(engine::Sequence::create({engine::DelayTime::create(kFade), later(kTrackerTexts[i], false)}));
        }
    }
    if (chat) {
        fadeTo(chat, show);
        for (auto& c : chat->getChildren()) c->setVisible(show);
    }
    // The nation panel has three cases. A plain hide on the nation map slides it out and hides its
    // list. A hide with a mode keeps the panel visible and restores its opacity. A show slides it
    // back only if the list is hidden, which marks an earlier plain hide; after a hide with a mode
    // it has not moved and must not be shifted.
    if (auto* nation = widget("kingdom_but")) {
        nation->setCascadeOpacityEnabled(true);
        if (!show && mode.empty()) {
            if (gameData.IS_NATION_MAP) {
                nation->runAction(engine::MoveBy::create(kFade, {-kMove, 0}));
                nation->runAction(engine::FadeTo::create(kFade, 0));
                if (nationList_) nationList_->setVisible(false);
            }
        } else if (!show) {
            nation->setVisible(true);
            nation->runAction(engine::FadeTo::create(0.01f, 255));
        } else if (gameData.IS_NATION_MAP && nationList_ && !nationList_->isVisible()) {
            nation->runAction(engine::MoveBy::create(kFade, {kMove, 0}));
            nation->runAction(engine::FadeTo::create(kFade, 255));
            nationList_->setVisible(true);
        }
    }
    for (int n = 1; n <= 27; ++n) fadeTo(menus_[n], show);
    // Packs the rows and redraws the texts again after a show, so changes made while folded
    // appear.
    if (show) updataUIData();
}

// The x button is blocked for 0.25 s, slightly longer than the 0.2 s of kFade. A second tap
// therefore cannot start a show while the delayed hiding of texts is still due, which would then
// blank them.
void HeroInfoLayer::tapX() {
    B_X_ = false;
    scheduleOnce([w = weak()](float) {
        if (auto me = w.lock()) me->B_X_ = true;
    }, 0.25f, "x_block");
    const bool toShow = !is_x_;
    is_x_ = toShow;
    gameData.IS_XBUT = toShow;
    // Unfolding turns the button by -90 and folding by 90, so a pair of taps brings it back to its
    // first angle.
    if (auto* x = widget("x_but")) x->runAction(engine::RotateBy::create(0.15f, toShow ? -90.f : 90.f));
    hideOrShow(toShow);
}

// --- the nation panel ---

void HeroInfoLayer::enterKingdom(long long level) {
    engine::Node* panel = widget("kingdom_but");
    if (level <= 0) {
        if (layers_[2]) layers_[2]->setVisible(true);
        if (panel) panel->setVisible(false);
        if (nationList_) nationList_->removeFromParent();
        nationList_.reset();
        nationMark_ = nullptr;
        return;
    }
    if (!panel) return;
    if (layers_[2]) layers_[2]->setVisible(false);
    panel->setVisible(true);
    panel->setPosition(fit({121, 460}, Corner::TopLeft));
    if (nationList_) nationList_->removeFromParent();
    auto list = engine::ui::ListView::create();
    list->setName("kingdom_list");
    list->setDirection(engine::ui::ScrollView::Direction::Vertical);
    list->setContentSize({185, 315});
    list->setBounceEnabled(false);
    list->setPosition(3, 3);
    nationMark_ = nullptr;
    const std::vector<menu::NationRow> rows = menu::nationRows(level);
    // The sprite is made only to measure it: its size becomes the size of each row that is not a
    // header.
    const engine::Size area = [] {
        auto probe = engine::Sprite::createWithSpriteFrameName("country_leftside_li.png");
        return probe->getContentSize();
    }();
    // Headers are sorted out first; a row without a picture shows text, and the rest show their
    // picture.
    const auto kindOf = [](const menu::NationRow& row) -> const kit::RowKind& {
        return row.header ? kNationHeader : row.picture.empty() ? kNationText : kNationEntry;
    };
    kit::fillListNow<menu::NationRow>(*list, typeName(), kindOf, rows, [&](engine::ui::Widget& line, const menu::NationRow& row, size_t place) {
        if (row.header) {
            if (auto* header = dynamic_cast<engine::ui::ImageView*>(&line))
                header->loadTexture(row.picture, engine::ui::TextureResType::Plist);
            return;
        }
        line.setContentSize(area);
        engine::Node* mark = engine::ui::findWidget(&line, "mark");
        if (!mark) return;
        if (auto* picture = dynamic_cast<engine::ui::ImageView*>(mark))
            picture->loadTexture(row.picture, engine::ui::TextureResType::Plist);
        else if (auto* text = dynamic_cast<engine::ui::Text*>(mark))
            text->setString(STRING.text(row.textKey));
        mark->setPosition(area.width / 2, area.height / 2);
        // Remembers the mark that the expostulation_plan event replaces.
        if (place == 2) nationMark_ = mark;
        if (row.routerKey.empty()) return;
        line.setTouchEnabled(true);
        line.setSwallowTouches(false);
        kit::onCell<HeroInfoLayer>(line, "", weak(), [key = row.routerKey](HeroInfoLayer& me) {
            // The callback may come when the list is gone or hidden with the panel, so both are
            // checked before a screen opens.
            if (!me.nationList_ || !shownUpTree(me.nationList_.get())) return;
            kit::playClick();
            if (Global::uiMgr) Global::uiMgr->openui(key);
        }, kit::Quiet);
    });
    nationList_ = list;
    panel->addChild(list);
    if (Global::baseMgr) {
        Global::baseMgr->registerFn("expostulation_plan", shared(), [](HeroInfoLayer& me, const json& arg) {
            if (!me.nationMark_ || !me.nationList_) return;
            // The row is taken from the old mark before that mark is removed, since afterwards
            // there would be no way back to it. The new mark is stored in turn, so the next event
            // replaces the right node.
            engine::Node* entry = me.nationMark_->getParent();
            if (!entry) return;
            const json& t = jsonGet(arg, "text");
            const engine::Size area = entry->getContentSize();
            engine::NodePtr mark;
            // "1" and "2" select pictures; any other text is shown as it is, so "3/5" appears as
            // "3/5".
            if (jsonToStr(t) == "1")
                mark = engine::Sprite::createWithSpriteFrameName("country_leftside_enter.png");
            else if (jsonToStr(t) == "2")
                mark = engine::Sprite::createWithSpriteFrameName("country_leftside_receive.png");
            else
                mark = engine::ui::Text::create(jsonToStr(t), "", 20);
            mark->setName("mark");
            mark->setPosition(area.width / 2, area.height / 2);
            me.nationMark_->removeFromParent();
            entry->addChild(mark);
            me.nationMark_ = mark.get();
        });
        // Sent right after registering, so a fresh list starts with the mark for 1.
        Global::baseMgr->applyFn("expostulation_plan", json{{"text", 1}});
    }
}

void HeroInfoLayer::noviceGuideFinish() {
    registerPolls();
    if (auto* chat = widget("megbox_but")) {
        chat->setVisible(true);
        chat->setCascadeOpacityEnabled(true);
        // While the HUD is folded the chat button is visible but transparent, and the next show
        // fades it in.
        chat->setOpacity(is_x_ ? 255 : 0);
    }
}

// --- enter, exit, touches and the back key ---

void HeroInfoLayer::onEnter() {
    auto me = shared();
    gameData.MAIN_LAYER = me;
    registerEvents();
    schedule([w = weak()](float) {
        if (auto m = w.lock()) m->checkMegBox();
    }, 2.0f, "megbox_check");

    touch_ = engine::TouchListener::create();
    // Each touch is accepted at its start, because otherwise its end would not be reported here.
    // Whether it was meant for the HUD is decided at the end.
    touch_->onTouchBegan = [](engine::Touch&, engine::TouchEvent&) { return true; };
    touch_->onTouchEnded = [w = weak()](engine::Touch& t, engine::TouchEvent& event) {
        auto m = w.lock();
        // Only a tap that hit something is stopped; drags and misses go on to listeners further
        // down.
        if (m && m->onTouchEnded(t)) event.stopPropagation();
    };
    engine::Director::instance().eventDispatcher().addListenerWithFixedPriority(touch_, kTouchPriority);
    back_ = engine::KeyListener::create();
    back_->onBack = [w = weak()] {
        if (auto m = w.lock()) m->onBack();
    };
    engine::Director::instance().eventDispatcher().addKeyListener(back_, this);
}

void HeroInfoLayer::onExit() {
    // Only this HUD's own marks go: a newer HUD may already stand in MAIN_LAYER.
    if (gameData.MAIN_LAYER.lock().get() == this) gameData.MAIN_LAYER.reset();
    if (Global::baseMgr)
        for (const std::string& name : kEnterEvents) Global::baseMgr->unRegisterFn(name, this);
    unschedule("megbox_check");
    auto& events = engine::Director::instance().eventDispatcher();
    // The touch listener was added by fixed priority and not tied to this node, so it has to be
    // removed by hand.
    if (touch_) events.removeListener(touch_);
    if (back_) events.removeKeyListener(back_);
    touch_.reset();
    back_.reset();
}

void HeroInfoLayer::registerEvents() {
    BaseManager* events = Global::baseMgr.get();
    if (!events) return;
    auto me = shared();
    events->registerFn("updataMegBox", me, [](HeroInfoLayer& m) { m.updataMegBox(); });
    events->registerFn("updataPower", me, [](HeroInfoLayer& m, const json* a) { m.updataPower(a); });
    events->registerFn("updataSilver", me, [](HeroInfoLayer& m, const json* a) { m.updataSilver(a); });
    events->registerFn("updataGold", me, [](HeroInfoLayer& m, const json* a) { m.updataGold(a); });
    events->registerFn("updataGrade", me, [](HeroInfoLayer& m, const json* a) { m.updataGrade(a); });
    events->registerFn("updataVip", me, [](HeroInfoLayer& m, const json* a) { m.updataVip(a); });
    events->registerFn("updataExp", me, [](HeroInfoLayer& m, const json* a) { m.updataExp(a); });
    events->registerFn("updataLevy", me, [](HeroInfoLayer& m, const json* a) { m.updataLevy(a); });
    events->registerFn("updataDailyTask", me, [](HeroInfoLayer& m, const json* a) { m.updataDailyTask(a); });
    events->registerFn("updataTrainHero", me, [](HeroInfoLayer& m, const json* a) { m.updataTrainHero(a); });
    events->registerFn("updataRank", me, [](HeroInfoLayer& m, const json* a) { m.updataRank(a); });
    events->registerFn("zlupdataUIData", me, [](HeroInfoLayer& m) { m.updataUIData(); });
    events->registerFn("zlnoviceGuideFinish", me, [](HeroInfoLayer& m) { m.noviceGuideFinish(); });
    events->registerFn("zlupdataCombatNumber", me, [](HeroInfoLayer& m, const json* a) { m.updataCombatNumber(a); });
}

// Polled every 2 s, so several requests in between lead to one refresh. The flag is lowered before
// the event goes out, so that a request raised during the refresh is kept for the next check.
void HeroInfoLayer::checkMegBox() {
    if (!gameData.IS_UPDATA_MEGBOX) return;
    gameData.IS_UPDATA_MEGBOX = false;
    if (Global::baseMgr) Global::baseMgr->applyFn("updataMegBox");
}

bool HeroInfoLayer::onTouchEnded(engine::Touch& touch) {
    // Tells a tap from a drag by the straight distance between start and end: a shift of 6 by 8
    // points is exactly 10 and no longer a tap.
    if (CommonTool::distance(touch.getStartLocation(), touch.getLocation()) >= 10) return false;
    return hitElement(touch.getLocation());
}

// Tries the targets in a fixed order and lets the first hit win, so where areas overlap the order
// of these blocks decides. Returns true if the tap was used up, which makes the caller stop the
// touch.
bool HeroInfoLayer::hitElement(Vec2 p) {
    auto open = [](const std::string& key) {
        kit::playClick();
        if (Global::uiMgr) Global::uiMgr->openui(key);
        return true;
    };
    // Bubbles are tested by distance from their position in world space, under 50 points, and not
    // by their box. Those without a parent are passed over.
    for (size_t i = 0; i < bubbles_.size(); ++i)
        if (bubbles_[i].node && bubbles_[i].node->getParent() &&
            CommonTool::distance(bubbles_[i].node->getParent()->convertToWorldSpace(bubbles_[i].node->getPosition()), p) <
                50) {
            tapBubble(i);
            return true;
        }
    static const std::pair<const char*, const char*> always[] = {
        {"email_but", "email_but"}, {"vip_but", "vip_but"},       {"head_but", "head_but"},
        {"power_box", "add_power"}, {"power_add", "add_power"},   {"silver_box", "add_silver"},
        {"silver_add", "add_silver"}, {"gold_box", "add_gold"},   {"gold_add", "add_gold"}};
    // Tested without regard to visibility, unlike the entries in the lists below.
    for (const auto& [name, key] : always)
        if (auto* n = widget(name); n && strictlyInside(n, p)) return open(key);
    // The activity hub, and the pay button once it shows (from the sixth stage).
    static const std::pair<const char*, const char*> shownOnly[] = {{"huodong", "fu_13"}, {"topUpMenu", "fu_16"}};
    for (const auto& [name, key] : shownOnly)
        if (auto* n = widget(name); n && shownUpTree(n) && strictlyInside(n, p)) return open(key);
    if (auto* x = widget("x_but"); x && B_X_ && strictlyInside(x, p)) {
        kit::playClick();
        tapX();
        return true;
    }
    // Everything below is faded out while the HUD is folded but still has its visibility flag, so
    // taps have to be cut off here. The targets above keep working.
    if (!is_x_) return false;
    for (const menu::Tracker& t : menu::kTrackers)
        if (auto* n = widget(t.name); n && shownUpTree(n) && strictlyInside(n, p)) return open(t.key);
    if (auto* chat = widget("megbox_but"); chat && shownUpTree(chat) && strictlyInside(chat, p)) return open("megbox_but");
    // Slots 13 to 20 are null and skipped; a hit on slot 12 opens "fu_12".
    for (int n = 1; n <= 24; ++n)
        if (menus_[n] && shownUpTree(menus_[n]) && strictlyInside(menus_[n], p)) return open("fu_" + std::to_string(n));
    return false;
}

// Goes through its cases in order: a guide step on show swallows the key, then the notice picture
// may be added, then either the SDK or the game's own dialog asks about leaving.
void HeroInfoLayer::onBack() {
    if (mainSceneParts().guideStepShown && mainSceneParts().guideStepShown()) return;
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return;
    const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::system_clock::now().time_since_epoch()).count();
    // On the day of registration a picture is laid over the scene, once at a time thanks to its
    // tag. The code then carries on, so the exit dialog can open on the same key press, above the
    // picture at 200 against 100.
    if (!gameData.REGISTER_TIME.empty() && menu::dayText(now) == gameData.REGISTER_TIME &&
        !scene->getChildByTag(kRetentionTag) && mainSceneParts().noticePicture)
        if (auto picture = mainSceneParts().noticePicture(2)) scene->addChild(picture, 100, kRetentionTag);
    if (APP_DATA.IS_OPEN_SDK && APP_DATA.ANY_CHANNEL == 255) {
        if (Global::exTool) Global::exTool->androidBackBtu();
        return;
    }
    // Pressing back again while the question is open does not stack a second one.
    if (scene->getChildByTag(kExitConfirmTag)) return;
    auto confirm = ConfirmDialog::create(STRING.text("you_sure_exit_game"));
    // The dialog is given only the event name; the handler registered below under that name does
    // the work.
    confirm->setFunc(STRING.text("confirm"), "exit_game");
    scene->addChild(confirm, 200, kExitConfirmTag);
    if (Global::baseMgr) Global::baseMgr->registerFn("exit_game", shared(), [](HeroInfoLayer& me) { me.exitGame(); });
}

void HeroInfoLayer::exitGame() {
    // Called before the director is told to end.
    if (APP_DATA.IS_XOCDE && Global::exTool) Global::exTool->callJavaFunc(8);
    engine::Director::instance().end();
}
