/*
 * Shows a city wider than the screen and lets the player scroll it and tap its buildings. A fixed
 * far picture lies at the back, a strip before it shifts with the scroll, and the map node in
 * front carries buildings, plates and decorations. updateMainMap refills only that node, from init
 * and again whenever the registered event calls it. Drags and glides just set the node's x, while
 * clampTick repeatedly holds it in range and derives the strip's place from it. A tap is matched
 * to a building by the tag from the table, whose key is then opened.
 */
#include "map/MainCityMapLayer.h"

#include <cmath>
#include <ctime>

#include "base/Global.h"
#include "commonData/GameData.h"
#include "commonData/HeroInfo.h"
#include "commonData/StringTable.h"
#include "dialog/AttackNandiHintDialog.h"
#include "dialog/DialogServices.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "manager/LocalDataManager.h"
#include "manager/MusicManager.h"
#include "manager/UIManager.h"
#include "menu/HeroInfoLayer.h"
#include "menu/MenuLayout.h"
#include "tool/CommonTool.h"

namespace city {

// The row order matters: tap tests the rows from the top, and updateMainMap expects tag 9 to be
// the last row. A row without a locked picture is drawn open at any level, whatever its gate says.
// The table is built once, so references to it stay valid.
const std::vector<Building>& buildings() {
    static const std::vector<Building> table = {
        {1, "muster_building_show.png", nullptr, {750, 480}, 0, "muster_name.png", "fu_47"},
        {2, "practice_building_show.png", "practice_building.png", {500, 300}, 7, "practice_name.png", "fu_48"},
        {3, "store_building_show.png", nullptr, {1100, 270}, 0, "store_name.png", "fu_49"},
        {4, "inherit_building_show.png", "inherit_building.png", {1260, 500}, 15, "inherit_name.png", "fu_50"},
        {5, "trade_building_show.png", "trade_building.png", {850, 280}, 31, "trade_name.png", "fu_51"},
        {6, "bar_building_show.png", nullptr, {960, 460}, 1, "bar_name.png", "fu_52"},
        {7, "heromanual_building_show.png", "heromanual_building.png", {1500, 450}, 81, "heromanual_name.png", "fu_53"},
        {8, "mine_building_show.png", "mine_building.png", {270, 410}, 21, "mine_name.png", "fu_54"},
        {9, "workshop_bg.png", "workshop_dis.png", {1364, 282}, 92, "workshop_name.png", "workshop"},
    };
    return table;
}

// Zero shows the map's left edge, and scrolling to the right makes x negative down to
// kScrollLimit.
float clampMapX(float x) { return std::clamp(x, kScrollLimit, 0.0f); }

// The strip moves in proportion to the map: when the map has gone half of its width beyond the
// screen, the strip has gone half of kStripTravel.
float stripX(float mapX) { return kStripTravel * mapX / (kMapWidth - kScreenWidth); }

// The gate level itself counts as open: with gate 7, level 6 draws the locked picture and level 7
// the open one. Since a missing locked picture always gives true, addBuilding never asks for a
// null picture name.
bool drawnOpen(const Building& b, double level) { return !b.locked || level >= b.gate; }

std::optional<Glide> glideAfterDrag(float startX, float endX, long long startSecond, long long endSecond, float mapX) {
    // Times are whole seconds, so a quick drag often has a difference of 0, and the small addend
    // prevents a division by zero.
    const double elapsed = static_cast<double>(endSecond - startSecond) + 0.0001;
    double v = (endX - startX) / elapsed;
    // In practice this asks whether the drag began and ended within the same second. There, 100
    // points give a speed of 1,000,000, later capped at 800,000, and 5 points already reach the
    // threshold. One second apart, the same 100 points give about 100 and no glide.
    if (v > -50000 && v < 50000) return std::nullopt;
    v = std::clamp(v, -800000.0, 800000.0);
    // Only one factor loses its sign, so the glide keeps the direction of the drag. The distance
    // grows with the square of the speed and exceeds a million points even at the threshold, so it
    // is the clamp that sets the target.
    const double glide = v * std::fabs(v / 600) / 4;
    const float target = clampMapX(static_cast<float>(mapX + glide));
    // The time follows from the clamped distance at 300 points a second: 600 points take 2
    // seconds, and a map already at its end takes 0.
    return Glide{target, std::fabs((target - mapX) * 4 / 600) / 2};
}

// The point is in map coordinates, with the scroll already taken off, and the edges of the square
// do not count.
bool inRankingsSpot(engine::Vec2 p) { return p.x > 534 && p.x < 634 && p.y > 484 && p.y < 584; }

std::string sheetFor(int weather) { return weather == 2 ? kFestiveSheet : kSheet; }

namespace {
Clocks defaults() {
    return {[] { return static_cast<long long>(std::time(nullptr)); },
            [] { return menu::dayText(static_cast<long long>(std::time(nullptr))); }};
}
}  // namespace

// Handed out by reference so that either clock can be replaced; resetClocks puts the system time
// back. Either function may be empty, which the callers check before calling.
Clocks& clocks() {
    static Clocks c = defaults();
    return c;
}

void resetClocks() { clocks() = defaults(); }

}  // namespace city

namespace {

constexpr const char* kEvent = "zlupdateMainMap";
constexpr const char* kClampKey = "city_clamp";
constexpr int kTouchPriority = 3;  // behind the HUD's 2
constexpr int kNoticeZ = 201;

engine::NodePtr frame(const std::string& name) { return dialogkit::picture(name); }

// The two moves cancel out, which lets the loop run for ever without drifting.
engine::FiniteTimeActionPtr upDown(float dy, float seconds) {
    return engine::Sequence::create({engine::MoveBy::create(seconds, {0, dy}), engine::MoveBy::create(seconds, {0, -dy})});
}
engine::FiniteTimeActionPtr pulse(uint8_t low, float seconds) {
    return engine::Sequence::create({engine::FadeTo::create(seconds, low), engine::FadeTo::create(seconds, 255)});
}
// The angles are absolute and the last one is -10, so from the second round on the still time is
// spent at that tilt.
engine::FiniteTimeActionPtr swing(float still, float step, float rest) {
    return engine::Sequence::create({engine::DelayTime::create(still), engine::RotateTo::create(step, 16),
                                     engine::RotateTo::create(step, -16), engine::RotateTo::create(step, 10),
                                     engine::RotateTo::create(step, -10), engine::DelayTime::create(rest)});
}
void forever(engine::Node& node, engine::FiniteTimeActionPtr action) {
    node.runAction(engine::RepeatForever::create(std::move(action)));
}

// A decoration on the map: the frame at the point, moving for ever.
engine::Node* decorate(engine::Node& map, const std::string& name, engine::Vec2 at, engine::FiniteTimeActionPtr motion,
                       int z = 2) {
    auto n = frame(name);
    n->setName(name);
    n->setPosition(at);
    map.addChild(n, z);
    // A null motion leaves the picture standing still.
    if (motion) forever(*n, std::move(motion));
    // The map owns the node, so the pointer is good only until updateMainMap clears the children.
    return n.get();
}

// The two zero-length steps put the bubble back down and make it visible again; without them each
// round would start 65 points higher and invisible. The wait is part of the loop, so a bubble with
// 0.5 repeats every 2.5 seconds, one with 0 every 2 seconds, and their rhythm keeps shifting.
engine::FiniteTimeActionPtr bubble(float wait) {
    return engine::Sequence::create(
        {engine::DelayTime::create(wait),
         engine::Spawn::create({engine::MoveBy::create(2, {0, 65}), engine::FadeOut::create(2)}),
         engine::MoveBy::create(0, {0, -65}), engine::FadeTo::create(0, 255)});
}

}  // namespace

std::shared_ptr<MainCityMapLayer> MainCityMapLayer::create() {
    auto layer = std::make_shared<MainCityMapLayer>();
    layer->init();
    return layer;
}

void MainCityMapLayer::init() {
    setName("MainCityMapLayer");
    registrationDayNotice();

    far_ = frame("cityworld_bg_3.jpg");
    far_->setName("city_far");
    far_->setAnchorPoint({0, 1});
    far_->setPosition(0, 768);
    addChild(far_, 0);

    // Kept in a member because onEnter loads the same sheet again after onExit has dropped it.
    sheet_ = city::sheetFor(heroInfo::weather());
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet_);

    strip_ = frame("cityworld_bg_2.png");
    strip_->setName("city_strip");
    strip_->setAnchorPoint({0, 0.5f});
    strip_->setPosition(0, 570);
    addChild(strip_, 1);

    map_ = engine::Node::create();
    map_->setName("city_map");
    addChild(map_, 2);
    updateMainMap();
}

// On the first two builds of a run outside a tutorial: the role created today sees the notice.
void MainCityMapLayer::registrationDayNotice() {
    if (Global::guide && !Global::guide->GUIDE_INFO.is_null()) return;
    // The count rises before the day is compared, so a build on another day uses up one of the two
    // as well, while builds during a tutorial use up none.
    if (gameData.SHOW_TIGER_HERO_TIMES >= 2) return;
    ++gameData.SHOW_TIGER_HERO_TIMES;
    const auto& today = city::clocks().today;
    // An empty creation day never matches, and the comparison is of plain text, so both sides need
    // the same day format.
    if (!today || gameData.REGISTER_TIME.empty() || today() != gameData.REGISTER_TIME) return;
    if (auto* scene = engine::Director::instance().getRunningScene())
        scene->addChild(AttackNandiHintDialog::create(2), kNoticeZ);
}

// Only the children are replaced. The node keeps its position and any glide under way, so a
// refresh does not jump the view. The level is read anew, which is how a building that has passed
// its gate changes its picture.
void MainCityMapLayer::updateMainMap() {
    if (!map_) return;
    const double level = heroInfo::number("level");
    map_->removeAllChildren();
    auto base = frame("cityworld_bg_1.png");
    base->setName("city_base");
    base->setScale(1.077f);
    base->setAnchorPoint({0, 0.5f});
    base->setPosition(0, 384);
    map_->addChild(base, 0);

    addCityDecorations();
    for (const auto& b : city::buildings())
        if (b.tag != 9) addBuilding(b, level);

    // The rankings spot has no tag and no table row; tap knows it only by the square in
    // inRankingsSpot, so moving these pictures means moving that square too.
    auto badge = frame("city_mask.png");
    badge->setName("rankings_badge");
    badge->setPosition(550, 580);
    map_->addChild(badge, 3);
    addLockBadge(*badge, {0, 0}, city::kRankingsLevel);
    auto plate = frame("worldrankings_name.png");
    plate->setName("rankings_plate");
    plate->setPosition(620, 500);
    map_->addChild(plate, 3);

    // Tag 9 was left out of the loop and is added here, after the rankings pictures, by taking the
    // last row of the table.
    addBuilding(city::buildings().back(), level);
}

void MainCityMapLayer::addCityDecorations() {
    // Both stones use the same picture, so the name decorate gave them is replaced to tell them
    // apart.
    decorate(*map_, "cityworld_stone.png", {180, 600}, upDown(10, 1), 4)->setName("city_stone_1");
    decorate(*map_, "cityworld_stone.png", {1800, 620}, upDown(10, 1), 4)->setName("city_stone_2");
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "cityworld_light" + std::to_string(i) + ".png";
        // The three lights stand at x 400, 1000 and 1600.
        decorate(*map_, name, {400.0f + 600 * (i - 1), 660}, pulse(85, 1), 4);
    }
}

void MainCityMapLayer::addBuilding(const city::Building& b, double level) {
    const bool open = city::drawnOpen(b, level);
    auto body = frame(open ? b.open : b.locked);
    body->setName("building_" + std::to_string(b.tag));
    body->setPosition(b.centre);
    // The tag on the body is what tap searches for. The plate, the lock badge and the marker are
    // children of the body and are placed in its own coordinates, from its lower left corner.
    map_->addChild(body, 1, b.tag);

    auto plate = frame(b.plate);
    plate->setName("plate_" + std::to_string(b.tag));
    const engine::Size size = body->getContentSize();
    plate->setPosition(size.width / 2, 10);
    body->addChild(plate, 2);

    // Decorations belong to open buildings only; a locked one gets the badge with its gate level
    // in the middle instead.
    if (open) {
        addDecorations(b.tag);
    } else {
        auto badge = frame("city_mask.png");
        badge->setName("lock_badge");
        badge->setPosition(size.width / 2, size.height / 2);
        body->addChild(badge, 3);
        addLockBadge(*badge, {0, 0}, b.gate);
    }

    // The marker has a tag of its own so that tap can remove it alone. It comes back with the next
    // updateMainMap if the flag is still set.
    if (b.tag == 1 && heroInfo::flag("ongeneral")) {
        auto marker = frame("menu_pop.png");
        marker->setName("altar_marker");
        marker->setPosition(size.width / 2, size.height + 10);
        body->addChild(marker, 4, city::kMarkerTag);
        forever(*marker, upDown(-14, 0.3f));
    }
}

// The gate level and the three words of a level gate, top to bottom, on the badge.
void MainCityMapLayer::addLockBadge(engine::Node& badge, engine::Vec2, int level) {
    const engine::Size size = badge.getContentSize();
    const float x = size.width / 2;
    std::vector<std::string> lines = {std::to_string(level)};
    for (int i = 1; i <= 3; ++i) lines.push_back(STRING.text("ID_120", i));
    for (size_t i = 0; i < lines.size(); ++i) {
        auto l = dialogkit::label(lines[i], 20, {0, 0}, engine::TextHAlignment::CENTER);
        l->setName(i == 0 ? "gate_level" : "gate_text_" + std::to_string(i));
        l->setPosition(x, size.height / 2 + 33 - 22 * static_cast<float>(i));
        badge.addChild(l, 1);
    }
}

// These are fixed map coordinates, not offsets from the building, so moving a building in the
// table leaves its decorations behind. They hang on the map node and carry no building tag, so a
// tap on a part that sticks out beyond the body does not hit the building.
void MainCityMapLayer::addDecorations(int tag) {
    engine::Node& m = *map_;
    switch (tag) {
        case 1:
            decorate(m, "muster_building_shine.png", {750, 500}, pulse(85, 1));
            break;
        case 2:
            decorate(m, "practice_building_bird.png", {540, 370},
                     engine::Sequence::create({engine::MoveBy::create(0.15f, {0, 18}), engine::MoveBy::create(0.15f, {0, -18}),
                                               engine::MoveBy::create(0.15f, {0, 5}), engine::MoveBy::create(0.15f, {0, -5}),
                                               engine::DelayTime::create(2.4f)}));
            break;
        case 3:
            // With the anchor at the bottom middle, the bird rocks about its foot rather than its
            // centre.
            decorate(m, "store_building_bird.png", {1130, 340}, swing(0.2f, 0.2f, 1))->setAnchorPoint({0.5f, 0});
            break;
        case 4:
            decorate(m, "inherit_building_shine.png", {1260, 540}, pulse(127, 1.5f));
            decorate(m, "inherit_building_stone.png", {1260, 540}, upDown(5, 1));
            decorate(m, "inherit_building_right.png", {1300, 480}, nullptr, 3);
            break;
        case 5:
            decorate(m, "trade_building_left.png", {800, 300}, upDown(10, 1));
            decorate(m, "trade_building_right.png", {900, 300}, upDown(10, 1));
            break;
        case 6:
            decorate(m, "bar_building_popo1.png", {940, 520}, bubble(0));
            decorate(m, "bar_building_popo2.png", {980, 520}, bubble(0.5f));
            break;
        case 7:
            decorate(m, "heromanual_building_eye.png", {1500, 480}, pulse(127, 1));
            break;
        case 8:
            decorate(m, "mine_building_shine.png", {270, 440}, pulse(85, 1));
            // Here the anchor is the top middle, so the light swings like a hanging lamp.
            decorate(m, "mine_building_light.png", {270, 460}, swing(0.6f, 0.6f, 3))->setAnchorPoint({0.5f, 1});
            break;
        case 9:
            for (int i = 0; i < 3; ++i)
                decorate(m, "workshop_stone.png", {1330.0f + 35 * i, 330}, upDown(10, 1))
                    ->setName("workshop_stone_" + std::to_string(i + 1));
            decorate(m, "workshop_light.png", {1364, 300}, pulse(85, 1));
            break;
        default:
            break;
    }
}

void MainCityMapLayer::onEnter() {
    Layer::onEnter();
    // onExit removes the frames, so a layer that is entered again has to load them before a
    // refresh draws from the sheet.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet_);
    gameData.LOCATION[0] = 0;
    if (Global::musicManager) Global::musicManager->playBackMusicByKey("city");
    if (Global::baseMgr) Global::baseMgr->registerFn(kEvent, std::static_pointer_cast<MainCityMapLayer>(self()),
                                                     &MainCityMapLayer::updateMainMap);
    if (Global::guide) Global::guide->pushWin(WinID::MainCity);
    // Runs for as long as the layer is on stage; onExit cancels it by the same key.
    schedule([this](float) { clampTick(); }, 0.01f, kClampKey);
    if (auto hud = std::dynamic_pointer_cast<HeroInfoLayer>(gameData.MAIN_LAYER.lock())) {
        hud->arrangeRightDownItem(0);
        hud->giftButton();
    }
    if (Global::localData) Global::localData->saveLocation();

    listener_ = engine::TouchListener::create();
    std::weak_ptr<engine::Node> w = self();
    listener_->onTouchBegan = [w](engine::Touch& t, engine::TouchEvent&) {
        auto me = w.lock();
        return me && static_cast<MainCityMapLayer*>(me.get())->touchBegan(t);
    };
    listener_->onTouchMoved = [w](engine::Touch& t, engine::TouchEvent&) {
        if (auto me = w.lock()) static_cast<MainCityMapLayer*>(me.get())->touchMoved(t);
    };
    listener_->onTouchEnded = [w](engine::Touch& t, engine::TouchEvent&) {
        if (auto me = w.lock()) static_cast<MainCityMapLayer*>(me.get())->touchEnded(t);
    };
    engine::Director::instance().eventDispatcher().addListenerWithFixedPriority(listener_, kTouchPriority);
}

// Undoes what onEnter set up: the tick, the event, the window entry for the guide, the frames and
// the listener. A new registration there needs its counterpart here.
void MainCityMapLayer::onExit() {
    unschedule(kClampKey);
    if (Global::baseMgr) Global::baseMgr->unRegisterFn(kEvent, this);
    if (Global::guide) Global::guide->popWin(WinID::MainCity);
    auto& frames = engine::SpriteFrameCache::instance();
    // Both sheets are dropped, whichever one this layer had loaded.
    for (const char* sheet : {city::kSheet, city::kFestiveSheet}) {
        frames.removeSpriteFramesFromFile(sheet);
        std::string texture(sheet);
        // Swaps a six-character ending such as ".plist" for ".png" to get the texture's name, so
        // "a.plist" would become "a.png". A sheet name with an ending of another length would
        // break this.
        texture.replace(texture.size() - 6, 6, ".png");
        engine::TextureCache::instance().removeTexture(texture);
    }
    if (listener_) engine::Director::instance().eventDispatcher().removeListener(listener_);
    listener_.reset();
    Layer::onExit();
}

bool MainCityMapLayer::touchBegan(engine::Touch& touch) {
    start_ = last_ = touch.getLocation();
    // A finger on the screen halts a running glide, which would otherwise go on setting the
    // position against the drag.
    map_->stopAllActions();
    startSecond_ = city::clocks().seconds ? city::clocks().seconds() : 0;
    return true;
}

void MainCityMapLayer::touchMoved(engine::Touch& touch) {
    // During the novice tutorial the map stays where it is, though taps still work because
    // touchEnded tests for them before it asks the guide.
    if (Global::guide && Global::guide->isNoviceGuide()) return;
    const engine::Vec2 p = touch.getLocation();
    // Adds the step since the last point, so after hitting an end the map follows at once when the
    // finger turns back.
    map_->setPosition(city::clampMapX(map_->getPosition().x + (p.x - last_.x)), 0);
    last_ = p;
}

void MainCityMapLayer::touchEnded(engine::Touch& touch) {
    const engine::Vec2 end = touch.getLocation();
    if (end.distance(start_) < city::kTapSlack) {
        tap(end);
        return;
    }
    if (Global::guide && Global::guide->isNoviceGuide()) return;
    const long long now = city::clocks().seconds ? city::clocks().seconds() : 0;
    // Only x counts, so a purely vertical drag ends without a glide.
    const auto glide = city::glideAfterDrag(start_.x, end.x, startSecond_, now, map_->getPosition().x);
    if (!glide) return;
    map_->runAction(engine::EaseExponentialOut::create(engine::MoveTo::create(glide->seconds, {glide->target, 0})));
}

void MainCityMapLayer::tap(engine::Vec2 point) {
    // The map moves only sideways and its y is held at 0, so only x needs correcting.
    const engine::Vec2 p{point.x - map_->getPosition().x, point.y};
    for (const auto& b : city::buildings()) {
        auto node = map_->getChildByTag(b.tag);
        // Where bodies overlap, the earlier row wins. No level is compared here, so the key of a
        // locked building goes to openui as well.
        if (!node || !CommonTool::containPointBuyNode(p.x, p.y, *node)) continue;
        node->removeChildByTag(city::kMarkerTag);
        kit::playClick();
        if (Global::uiMgr) Global::uiMgr->openui(b.key);
        return;
    }
    // Reached only when no building was hit; unlike the buildings, this spot does compare the
    // level before opening.
    if (city::inRankingsSpot(p) && heroInfo::number("level") >= city::kRankingsLevel && Global::uiMgr)
        Global::uiMgr->openui("cross_server");
}

// Nothing else moves the strip, so this tick is what keeps it in step with the map during drags
// and glides alike.
void MainCityMapLayer::clampTick() {
    map_->setPosition(city::clampMapX(map_->getPosition().x), 0);
    strip_->setPosition(city::stripX(map_->getPosition().x), 570);
}
