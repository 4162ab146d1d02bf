/*
 * Shows one page of mines from a server reply and turns taps into requests that start, seize or
 * give up a mine. A reply is stored in data_, and showMine then redraws the pictures and page
 * controls from it. The slot number serves as child tag, key in mines_ and scan index for taps, so
 * the three have to agree. Starting and giving up end in a reload of the page, while a seizure
 * hands its report to the battle and the page is rebuilt later in updataLayer. Reply handlers hold
 * the field weakly, so an answer that comes after it is gone does nothing.
 */
#include "map/MineMapLayer.h"

#include <algorithm>
#include <string>

#include "base/Global.h"
#include "base/SceneKit.h"
#include "base/Screen.h"
#include "commonData/AppData.h"
#include "commonData/DailyTask.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "dialog/GKInfoDialog.h"
#include "dialog/KillMessageDialog.h"
#include "dialog/MineDialog.h"
#include "dialog/PopupParts.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "guide/GuideManager.h"
#include "guide/GuideTables.h"
#include "manager/BaseManager.h"
#include "manager/MusicManager.h"
#include "manager/ScreenAdapterManager.h"
#include "manager/UIManager.h"
#include "net/HttpManager.h"
#include "tool/CommonTool.h"

using kit::kHintZ;

namespace mine {

// The strip grows as time runs out: 14400 seconds left give 0, 3600 give 156 * (1 - 0.25) = 117,
// and 0 gives 156. The clamp comes first, so a negative or overlong time cannot stretch the strip
// past its plate or turn it around.
double stripFactor(double timeLeft) {
    const double left = std::clamp(timeLeft, 0.0, kFullTime);
    return kStripFactor * (1 - left / kFullTime);
}

// A log without an id means no mine is held, so any mine may be acted on. Otherwise both page and
// number must match, since the same number recurs on other pages; the log calls the number "site"
// where the mine calls it "id".
bool actionLive(const json& log, const json& mine) {
    if (jsonGet(log, "id").is_null()) return true;
    return jsonNum(log, "page") == jsonNum(mine, "page") && jsonNum(log, "site") == jsonNum(mine, "id");
}

// Returns a reference into the list, so the list has to outlive the result. Zero is refused up
// front because i - 1 would wrap around in size_t.
const json& entry(const json& list, size_t i) {
    if (i == 0) return jsonNull();
    if (list.is_array()) return jsonGet(list, i - 1);
    return jsonGet(list, std::to_string(i));
}

// An object may have gaps: keys "1" and "4" give 4, not 2, and the caller has to skip the empty
// slots between. The cap of 16 keeps slot numbers within the tags that showMine clears.
size_t listLength(const json& list) {
    if (list.is_array()) return std::min(list.size(), static_cast<size_t>(kMaxMines));
    size_t n = 0;
    if (list.is_object())
        for (size_t i = 1; i <= static_cast<size_t>(kMaxMines); ++i)
            if (list.contains(std::to_string(i))) n = i;
    return n;
}

namespace {
// Each method's refusals; a status not listed shows the general failure text.
constexpr kit::Refusal kIndexRefusals[] = {{-1, {"mine_lv26_open"}}, {-2, {"page_error"}}, {-3, {"no_act"}}};
constexpr kit::Refusal kMineRefusals[] = {{-1, {"had_one_mine"}}, {-2, {"can_not_mine_later"}}, {-3, {"no_act"}}};
// The same status means different things per method: -3 is "no_act" when starting to mine but a
// level mismatch here, where "no_act" moves to -4. The tables therefore cannot be merged.
constexpr kit::Refusal kOccupyRefusals[] = {
    {-1, {"had_one_mine"}}, {-2, {"can_not_mine_later"}}, {-3, {"mine_lv_not_fit"}}, {-4, {"no_act"}}};
constexpr kit::Refusal kGiveUpRefusals[] = {{-1, {"no_mine_to_give_up"}}, {-2, {"mine_can_get"}}};
}  // namespace

// An unknown method leaves the table empty, so no listed refusal can match. Requests sent through
// kit::send pass their table directly; fangqi needs this lookup because it reads the status
// itself.
const char* refusalKey(const std::string& method, long long status) {
    std::span<const kit::Refusal> table;
    if (method == "index") table = kIndexRefusals;
    if (method == "caikuang") table = kMineRefusals;
    if (method == "zhanling") table = kOccupyRefusals;
    if (method == "give_up") table = kGiveUpRefusals;
    return kit::refusalOf(status, table, {}).key;
}

// Time counts for status 2 alone: with 1 second left it gives ID_103, with exactly 0 it gives
// ID_108. An unlisted status gives an empty key rather than null.
const char* actionCaption(long long status, double timeLeft) {
    switch (status) {
        case 0: return "ID_102";
        case 1: return "ID_107";
        case 2: return timeLeft > 0 ? "ID_103" : "ID_108";
        default: return "";
    }
}

}  // namespace mine

namespace {

constexpr int kTouchPriority = -1;  // ahead of the dialogs' blockers: the field tests Dialog itself
constexpr int kMineZ = 1;
constexpr int kBarZ = 2;
constexpr int kButtonZ = 10;
constexpr int kWinZ = 10;
constexpr const char* kTip = "小提示：随着等级的提升，矿的等级也会跟着提升哦～";

// Without an adapter the design coordinates are used unchanged, so the field can be built before
// or without one.
engine::Vec2 fitted(float x, float y, engine::Vec2 direction) {
    return Global::scrAdapter ? Global::scrAdapter->fitPoint(x, y, direction) : engine::Vec2{x, y};
}

float visibleTop() {
    engine::Director& d = engine::Director::instance();
    return d.getVisibleOrigin().y + d.getVisibleSize().height;
}

float visibleBottom() { return engine::Director::instance().getVisibleOrigin().y; }

std::shared_ptr<engine::Label> centredLabel(const std::string& text, float size) {
    auto l = dialogkit::label(text, size);
    l->setAnchorPoint({0.5f, 0.5f});
    return l;
}

}  // namespace

// The page number is set before init, because init draws the counter and the previous-page control
// from it. The tip is started here and not in init, so the rebuild after a battle does not play it
// again.
std::shared_ptr<MineMapLayer> MineMapLayer::create(const json& reply) {
    auto field = std::make_shared<MineMapLayer>();
    field->page_ = 1;
    field->init(reply);
    field->showTip();
    return field;
}

// Runs at creation and again from updataLayer on an emptied field, so it has to add every lasting
// child itself. It leaves page_ alone, which lets the rebuild keep the page the player was on.
void MineMapLayer::init(const json& reply) {
    setName(typeName());
    // Keeps every touch off the home city and the HUD under the field.
    auto blocker = KillMessageDialog::create(true);
    blocker->setName("field_blocker");
    blocker->setVisible(false);
    addChild(blocker, -10);

    // Anything but an object becomes an empty one, which draws as a page without mines.
    data_ = reply.is_object() ? reply : json::object();
    // While this flag is set the field takes no touches, so a rebuild has to clear it or the mines
    // would stay dead.
    Dialog = false;
    mineMapInfo = MineMapInfo::load();
    auto& frames = engine::SpriteFrameCache::instance();
    // Loaded ahead of the pictures below. onExit drops both sheets, so a rebuild after leaving the
    // stage has to load them again.
    for (const char* sheet : {kWorldSheet, kPopSheet}) frames.addSpriteFramesWithFile(APP_DATA.COMBAT_PATH + sheet);

    auto bg = dialogkit::picture("mineworld_bg.jpg");
    bg->setName("mineworld_bg");
    bg->setPosition(568, 384);
    addChild(bg, 0);

    auto banner = dialogkit::picture("minepop_level_tips.png");
    banner->setName("level_banner");
    banner->setPosition(568, visibleTop() - 25);
    addChild(banner, kBannerZ);
    auto level = centredLabel(jsonStr(data_, "level") + STRING.text("ID_55"), 25);
    level->setName("level_text");
    level->setPosition(banner->getContentSize().width / 2, banner->getContentSize().height / 2);
    banner->addChild(level, 1);

    showMine();

    auto back = popup::frameButton("fanhui.png", "fanhuianxia.png");
    back->setName("back_btn");
    back->setPosition(fitted(1136 - 70, 768 - 70, {-1, -1}));
    addChild(back, kButtonZ);
    // The button is a descendant of the field, so a strong capture would form a cycle and keep the
    // field alive. The locked pointer also holds the field until the handler ends, although
    // removeFromParent takes it off its parent.
    back->addClickEventListener([w = std::weak_ptr<engine::Node>(self())](engine::ui::Widget*) {
        auto me = w.lock();
        if (!me) return;
        kit::playClick();
        me->removeFromParent();
    });

    auto first = popup::frameButton("pop_btn_middle_0.png", "pop_btn_middle_1.png");
    first->setName("first_page_btn");
    first->setPosition(200, visibleBottom() + 50);
    addChild(first, kButtonZ);
    auto firstCaption = centredLabel(STRING.text("ID_54"), 25);
    firstCaption->setName("first_page_caption");
    firstCaption->setPosition(first->getContentSize().width / 2, first->getContentSize().height / 2);
    first->addChild(firstCaption, 1);
    first->addClickEventListener([w = std::weak_ptr<engine::Node>(self())](engine::ui::Widget*) {
        auto me = std::static_pointer_cast<MineMapLayer>(w.lock());
        if (!me) return;
        kit::playClick();
        me->loadPage(1, 1, true);
    });
}

// The text is measured first because the banner is stretched to its width plus 100. The cap insets
// keep the banner's ends in shape while its middle stretches. It slides down 40 in 0.3 seconds,
// waits 3, slides back and removes itself, so nothing has to keep a pointer to it.
void MineMapLayer::showTip() {
    auto text = centredLabel(kTip, 25);
    text->setName("tip_text");
    auto tip = dialogkit::picture("minepop_level_tips.png");
    tip->setName("tip_banner");
    tip->setScale9Enabled(true);
    tip->setCapInsets({15, 15, 315, 10});
    tip->setContentSize({text->getContentSize().width + 100, 33});
    text->setPosition(tip->getContentSize().width / 2, tip->getContentSize().height / 2);
    tip->addChild(text, 1);
    tip->setPosition(568, visibleTop() - 28);
    addChild(tip, kBannerZ);
    tip->runAction(engine::Sequence::create({engine::MoveBy::create(0.3f, {0, -40}), engine::DelayTime::create(3),
                                             engine::MoveBy::create(0.3f, {0, 40}), engine::RemoveSelf::create()}));
}

// Redraws everything that depends on the page, reading data_ and page_, so both must be set before
// the call. The old nodes are found by tag: 1 to 16 for mines and five fixed tags for the bar. The
// background, banners and buttons are added without these tags and stay in place.
void MineMapLayer::showMine() {
    for (int tag = 1; tag <= mine::kMaxMines; ++tag) removeChildByTag(tag);
    for (int tag : {mine::kBadgeTag, mine::kNextTag, mine::kNextCaptionTag, mine::kPrevTag, mine::kPrevCaptionTag})
        removeChildByTag(tag);
    mines_.clear();

    const json& list = jsonGet(data_, "list");
    const size_t n = mine::listLength(list);
    for (size_t i = 1; i <= n; ++i) {
        const json& m = mine::entry(list, i);
        // A gap in the list keeps its number: with slots 1 and 3 filled, the second picture still
        // gets tag 3.
        if (!m.is_object()) continue;
        // The position depends on the page the mine itself names and on its slot, not on page_.
        const auto at = mineMapInfo.point(jsonInt(m, "page"), static_cast<long long>(i));
        if (!at) {
            const std::string which = jsonStr(m, "page") + "/" + std::to_string(i);
            // insert reports whether the key is new, so a mine without a position is logged once
            // for this field, however often the page is redrawn.
            if (loggedOff_.insert(which).second)
                engine::log("mine field: mine " + std::to_string(i) + " of page " + jsonStr(m, "page") +
                            " has no slot; not drawn");
            continue;
        }
        auto picture = combatSprite(m);
        picture->setName("mine_" + std::to_string(i));
        picture->setPosition(*at);
        addChild(picture, kMineZ, static_cast<int>(i));
        // The entry is copied, so it does not hang on data_, which the next reply replaces.
        mines_[static_cast<int>(i)] = m;
    }

    const float y = visibleBottom() + 50;
    auto badge = dialogkit::picture("minepop_page_num.png");
    badge->setName("page_badge");
    badge->setPosition(568, y);
    addChild(badge, kBarZ, mine::kBadgeTag);
    auto counter = centredLabel(std::to_string(page_), 25);
    counter->setName("page_counter");
    counter->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
    badge->addChild(counter, 1);

    std::weak_ptr<engine::Node> w = self();
    // Builds either arrow. A live one is a button; a dead one is a plain picture with no listener,
    // so tapping it sends nothing. Both carry the same tag, which lets the next redraw remove
    // whichever was made.
    auto control = [&](bool live, float x, bool mirrored, int tag, const char* name, long long step) {
        std::shared_ptr<engine::Node> node;
        if (!live) {
            auto off = dialogkit::picture("map_next_btn_2.png");
            off->setFlippedX(mirrored);
            node = off;
        } else {
            auto button = popup::frameButton("map_next_btn_0.png", "map_next_btn_1.png");
            button->setFlippedX(mirrored);
            button->addClickEventListener([w, step](engine::ui::Widget*) {
                auto me = std::static_pointer_cast<MineMapLayer>(w.lock());
                if (!me) return;
                kit::playClick();
                // The page is read at the click and not when the arrow was drawn; only the step is
                // fixed in the capture.
                me->loadPage(me->page_ + step, me->page_ + step, true);
            });
            node = button;
        }
        node->setName(std::string(name) + (live ? "_btn" : "_off"));
        node->setPosition(x, y);
        addChild(node, kBarZ, tag);
    };
    // The two arrows have different sources: the reply's "page" field, when not 0, opens the way
    // forward, while the way back depends on the client's own page_, so on page 1 it is dead.
    control(jsonNum(data_, "page") != 0, 718, false, mine::kNextTag, "next_page", 1);
    control(page_ > 1, 418, true, mine::kPrevTag, "prev_page", -1);
    // The captions are children of the field one layer above the arrows, not of the arrows, so
    // they look the same over a button or a dead picture. That is why they need tags of their own
    // for removal.
    auto next = centredLabel(STRING.text("ID_52"), 20);
    next->setName("next_page_caption");
    next->setPosition(718, y);
    addChild(next, kBarZ + 1, mine::kNextCaptionTag);
    auto prev = centredLabel(STRING.text("ID_53"), 20);
    prev->setName("prev_page_caption");
    prev->setPosition(418, y);
    addChild(prev, kBarZ + 1, mine::kPrevCaptionTag);
}

// A mine counts as held when its nickname is not null; an empty name still counts. Type 3 gives
// mine3_1.png when held and mine3_0.png when free, and a free mine gets no plate or strip.
std::shared_ptr<engine::Sprite> MineMapLayer::combatSprite(const json& m) {
    const bool held = !jsonGet(m, "nickname").is_null();
    auto picture = dialogkit::picture("mine" + jsonStr(m, "type") + (held ? "_1.png" : "_0.png"));
    if (!held) return picture;
    auto plate = dialogkit::picture("minepop_name_bg.png");
    plate->setName("name_plate");
    plate->setPosition(picture->getContentSize().width / 2, 43);
    picture->addChild(plate, 1);
    auto holder = centredLabel(jsonStr(m, "nickname"), 20);
    holder->setName("holder_name");
    holder->setPosition(82, 25);
    plate->addChild(holder, 1);
    auto strip = dialogkit::picture("minepop_bar.png");
    strip->setName("time_strip");
    // Anchored at its left edge, so the scale set below makes the strip grow to the right. With
    // 7200 seconds left the scale is 78, half of the full 156.
    strip->setAnchorPoint({0, 0.5f});
    strip->setPosition(4, 7);
    strip->setScaleX(static_cast<float>(mine::stripFactor(jsonNum(m, "time"))));
    plate->addChild(strip, 1);
    return picture;
}

// Asks for page p and takes pageAfter as the current page once the reply is accepted. Until then
// data_ and page_ stay as they were, so a refused request leaves the old page with its right
// number.
void MineMapLayer::loadPage(long long p, long long pageAfter, bool overlay) {
    std::weak_ptr<MineMapLayer> w = std::static_pointer_cast<MineMapLayer>(self());
    // Without overlay it is sent from inside another reply's handler: no spinner of its own.
    kit::send(w,
              {.base = APP_DATA.T2_URL,
               .c = "mine",
               .m = "index",
               .fields = {{"p", p}},
               .refusals = mine::kIndexRefusals,
               .refusalZ = kHintZ,
               .spinner = overlay ? kit::Spinner::Own : kit::Spinner::None},
              [w, pageAfter](const json& reply) {
                  auto me = w.lock();
                  if (!me) return;
                  me->data_ = reply;
                  me->page_ = pageAfter;
                  // Comes last because the redraw reads both values set above.
                  me->showMine();
              });
}

void MineMapLayer::reload() { loadPage(page_, page_, false); }

// Success changes nothing locally except the daily task count: the mine's new holder and time come
// from the server through the reload.
void MineMapLayer::kaicai(const json& m) {
    std::weak_ptr<MineMapLayer> w = std::static_pointer_cast<MineMapLayer>(self());
    kit::send(w,
              {.base = APP_DATA.T2_URL,
               .c = "mine",
               .m = "caikuang",
               .fields = {{"p", jsonGet(m, "page")}, {"id", jsonGet(m, "id")}, {"t", jsonGet(m, "type")}},
               .refusals = mine::kMineRefusals,
               .refusalZ = kHintZ},
              [w](const json&) {
                  auto me = w.lock();
                  if (!me) return;
                  dailyTask::count(3);
                  me->reload();
              });
}

void MineMapLayer::qinagGong(const json& m) {
    std::weak_ptr<MineMapLayer> w = std::static_pointer_cast<MineMapLayer>(self());
    // Copied now, because m is the caller's reference and may be gone when the reply arrives.
    const json uid = jsonGet(m, "uid");
    kit::send(w,
              {.base = APP_DATA.T2_URL,
               .c = "mine",
               .m = "zhanling",
               .fields = {{"mybattle_type", "mine_zhanling"}, {"p", jsonGet(m, "page")}, {"id", jsonGet(m, "id")},
                          {"t", jsonGet(m, "type")}},
               .refusals = mine::kOccupyRefusals,
               .refusalZ = kHintZ},
              [w, uid](const json& reply) {
                  auto me = w.lock();
                  if (!me) return;
                  // The reply is const, so the opponent's uid is added to a copy. That copy goes
                  // both to the player of the battle and, in gameData, to updataLayer, which reads
                  // the result from it.
                  json report = reply;
                  report["touid"] = uid;
                  dailyTask::count(3);
                  // The report and the field to refresh are stored before the battle starts. No
                  // reload follows here, since the refresh after the battle fetches the page.
                  gameData.COMBAT_INFO = std::make_shared<json>(report);
                  gameData.COMBAT_UPDATA_LAYER = me;
                  if (Global::uiMgr) Global::uiMgr->playBattle(report);
              });
}

// Two statuses count as success, so the request goes through stageRequest and the status is
// checked by hand instead of by a refusal table passed to kit::send.
void MineMapLayer::fangqi() {
    std::weak_ptr<MineMapLayer> w = std::static_pointer_cast<MineMapLayer>(self());
    // Status 2 is a give-up too, with its silver.
    stageRequest(w, "mine", "give_up", json::object(), [w](const json& reply) {
        auto me = w.lock();
        if (!me) return;
        const double status = jsonNum(reply, "status");
        if ((status != 1 && status != 2) || !reply.is_object()) {
            kit::showHint(STRING.text(mine::refusalKey("give_up", jsonInt(reply, "status"))), kHintZ);
            return;
        }
        // The balance shown is set from the server's total, not by adding the gain, so it cannot
        // drift from the server's figure.
        if (Global::baseMgr) Global::baseMgr->applyFn("updataSilver", jsonGet(reply, "all_silver"));
        const double silver = jsonNum(reply, "silver");
        // A give-up that yields nothing has its own text; the amount is filled in only when it is
        // above 0.
        kit::showHint(silver > 0 ? StringTable::fill(STRING.text("ID_105"), {numText(silver)}) : STRING.text("ID_106"),
                      kSilverHintZ);
        me->reload();
    });
}

// Unlike loadPage, this rebuilds the whole field. The children go first, because init adds them
// all anew and would otherwise double them. If the request is refused, the old picture stays.
void MineMapLayer::updataLayer(const json&) {
    std::weak_ptr<MineMapLayer> w = std::static_pointer_cast<MineMapLayer>(self());
    kit::send(w,
              {.base = APP_DATA.T2_URL, .c = "mine", .m = "index", .fields = {{"p", page_}}, .refusals = mine::kIndexRefusals,
               .refusalZ = kHintZ},
              [w](const json& reply) {
                  auto me = w.lock();
                  if (!me) return;
                  me->removeAllChildren();
                  me->init(reply);
                  const json& report = gameData.COMBAT_INFO ? *gameData.COMBAT_INFO : jsonNull();
                  // The stored battle report decides the badge, not the page reply. The badge
                  // shrinks to half size over 0.7 seconds and then removes itself.
                  if (jsonNum(jsonGet(report, "info"), "win") > 0) {
                      auto badge = dialogkit::picture("minepop_result_win.png");
                      badge->setName("win_badge");
                      badge->setPosition(568, 384);
                      me->addChild(badge, kWinZ);
                      badge->runAction(engine::Sequence::create({engine::ScaleTo::create(0.7f, 0.5f), engine::RemoveSelf::create()}));
                  }
              });
}

// A tag with no stored entry is ignored. The dialog is added to the running scene and not to the
// field, so clearing the field's children does not take it away.
void MineMapLayer::beClick(int tag) {
    auto it = mines_.find(tag);
    if (it == mines_.end()) return;
    auto dialog = MineDialog::create(std::static_pointer_cast<MineMapLayer>(self()), it->second);
    if (engine::Scene* scene = engine::Director::instance().getRunningScene()) scene->addChild(dialog, kDialogZ);
}

// Sets up what onExit undoes: the guide's window, the music and the listener. A new listener is
// made on every entry because onExit drops the old one.
void MineMapLayer::onEnter() {
    Layer::onEnter();
    if (Global::musicManager) Global::musicManager->playBackMusicByKey("other");
    if (Global::guide) Global::guide->pushWin(WinID::MineHole);
    listener_ = engine::TouchListener::create();
    // Touches pass on after the field has seen them, so its own buttons still get theirs.
    listener_->setSwallowTouches(false);
    std::weak_ptr<engine::Node> w = self();
    // Refusing the touch here means its end is not reported either, so a touch that starts under
    // an open dialog cannot open a mine.
    listener_->onTouchBegan = [w](engine::Touch&, engine::TouchEvent&) {
        auto me = w.lock();
        return me && !static_cast<MineMapLayer*>(me.get())->Dialog;
    };
    listener_->onTouchEnded = [w](engine::Touch& t, engine::TouchEvent&) {
        if (auto me = w.lock()) static_cast<MineMapLayer*>(me.get())->touchEnded(t);
    };
    engine::Director::instance().eventDispatcher().addListenerWithFixedPriority(listener_, kTouchPriority);
}

void MineMapLayer::onExit() {
    if (Global::guide) Global::guide->popWin(WinID::MineHole);
    if (Global::musicManager) Global::musicManager->playBackMusicByKey("city");
    // A listener with fixed priority is not tied to a node's life, so it has to be removed by
    // hand.
    if (listener_) engine::Director::instance().eventDispatcher().removeListener(listener_);
    listener_.reset();
    auto& frames = engine::SpriteFrameCache::instance();
    for (const char* sheet : {kWorldSheet, kPopSheet}) {
        const std::string file = APP_DATA.COMBAT_PATH + sheet;
        frames.removeSpriteFramesFromFile(file);
        // Cuts the six characters of ".plist" and adds ".png": map/wold_mine.plist gives
        // map/wold_mine.png. Both sheet names must keep that ending and share their name with the
        // texture.
        engine::TextureCache::instance().removeTexture(file.substr(0, file.size() - 6) + ".png");
    }
    Layer::onExit();
}

void MineMapLayer::touchEnded(engine::Touch& touch) {
    // Tested again because a dialog may have opened since the touch began.
    if (Dialog) return;
    const engine::Vec2 p = touch.getLocation();
    for (int tag = 1; tag <= mine::kMaxMines; ++tag) {
        auto node = getChildByTag(tag);
        if (!node) return;  // the scan stops at the first empty slot
        if (!CommonTool::containPointBuyNode(p.x, p.y, *node)) continue;
        kit::playClick();
        beClick(tag);
        // One tap opens one mine; where pictures overlap, the lowest tag wins.
        return;
    }
}
