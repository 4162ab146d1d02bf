/*
 * Shows the world map as two layers, a front one that the player drags and flings and a back one
 * that follows more or less far in proportion. The world record decides which regions are open,
 * and from that come the arrows, the clouds and the tap targets. Positions in the tables belong to
 * the front layer, so its x offset has to be taken off a touch before a region is looked up. A
 * tapped region's data comes from the cache, and its map then takes this one's place.
 */
#include "map/WorldMapLayer.h"

#include <algorithm>
#include <cmath>

#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/MapInfo.h"
#include "dataManager/GkDataManager.h"
#include "dialog/DialogServices.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "guide/GuideManager.h"
#include "manager/LocalDataManager.h"
#include "manager/MusicManager.h"
#include "map/CampaignMap.h"

namespace worldmap {

// Keeps the front between its right end, APP_WIDTH - kWidth, and 0. This needs kWidth to be at
// least APP_WIDTH, since std::clamp requires ordered bounds.
float clampX(float x) { return std::clamp(x, APP_DATA.APP_WIDTH - kWidth, 0.0f); }

// Scales the front's travel to the back's: 0 stays 0, and the front's limit of APP_WIDTH - kWidth
// gives APP_WIDTH - 1496, so both layers reach their ends together.
float backX(float frontX) { return (1496 - APP_DATA.APP_WIDTH) * frontX / (kWidth - APP_DATA.APP_WIDTH); }

bool regionOpen(const json& world, int region) { return jsonInt(jsonGet(world, std::to_string(region)), "status") == 1; }

int openRegions(const json& world) {
    int n = 0;
    for (int i = 1; i <= 11; ++i) n += regionOpen(world, i) ? 1 : 0;
    return n;
}

// Covers regions 1 to 8, although init draws up to 11; the rest cannot be tapped. A radius below
// 50 is raised to 50, so an r of 30 still leaves a usable target.
std::vector<RegionPick> regionPicks(const json& world) {
    const auto& table = mapInfo().map_world_ini;
    std::vector<RegionPick> out;
    for (int i = 1; i <= 8; ++i) {
        auto it = table.find(i);
        if (it == table.end() || !regionOpen(world, i)) continue;
        out.push_back({i, it->second.cp, std::max(50.0f, it->second.r)});
    }
    return out;
}

// Expects p in the front layer's coordinates. Where circles overlap, the lowest region number
// wins.
std::optional<int> regionAt(const json& world, engine::Vec2 p) {
    for (const RegionPick& r : regionPicks(world))
        if (p.distance(r.centre) < r.radius) return r.region;
    return std::nullopt;
}

// The throw grows with the square of the speed and keeps its sign through v * |v|. A drag from 500
// to 200 in 0.5 seconds gives about -600 per second and a throw of about -600, which takes about 4
// seconds. The small addend prevents a division by zero. The target is clamped before the time is
// worked out, so a map already at its edge gets 0 seconds.
Fling fling(float beginX, float endX, double elapsed, float frontX) {
    const double v = (endX - beginX) / (elapsed + 0.0001);
    const double thrown = v * std::fabs(v) / 600;
    const float target = clampX(static_cast<float>(frontX + thrown));
    return {target, std::fabs(target - frontX) * 4 / 600};
}

}  // namespace worldmap

namespace {
constexpr const char* kParallaxKey = "world_parallax";
constexpr int kFlingTag = 7302;

double now() { return engine::Director::instance().clock(); }

// Anchored at the left middle, so x is the picture's left edge.
engine::NodePtr half(const char* name, float x) {
    auto p = dialogkit::picture(name);
    p->setName(name);
    p->setScale(1.25f);
    p->setAnchorPoint({0, 0.5f});
    p->setPosition(x, APP_DATA.APP_HEIGHT / 2);
    return p;
}
}  // namespace

void WorldMapLayer::init(SharedJson world) {
    setName(typeName());
    // A missing record becomes an empty one, so the later uses of *data_ need no null test.
    data_ = world ? std::move(world) : std::make_shared<json>();
    const json& w = *data_;
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(worldmap::kSheet);

    back_ = engine::Node::create();
    back_->setName("world_back");
    back_->addChild(half("woldMap_bacGround.jpg", 0));
    addChild(back_, 0);

    front_ = engine::Node::create();
    front_->setName("world_front");
    front_->addChild(half("woldMap_1.png", 0), 0);
    front_->addChild(half("woldMap_2.png", 1396), 0);
    addChild(front_, 1);

    const MapInfo& info = mapInfo();
    for (int i = 1; i <= 11; ++i) {
        auto it = info.map_world_ini.find(i);
        if (it == info.map_world_ini.end()) continue;
        const json& entry = jsonGet(w, std::to_string(i));
        auto item = dialogkit::picture("woldMap_item_" + jsonStr(entry, "id", std::to_string(i)) + ".png");
        item->setName("region_" + std::to_string(i));
        item->setPosition(it->second.itemCp);
        front_->addChild(item, 0);
    }
    for (int i = 1; i <= 10; ++i) {
        // The arrow marks an open region whose successor has status 0. The loop ends at 10 because
        // it looks at i + 1.
        if (!worldmap::regionOpen(w, i) || jsonInt(jsonGet(w, std::to_string(i + 1)), "status") != 0) continue;
        auto it = info.map_world_ini.find(i);
        if (it == info.map_world_ini.end()) continue;
        auto arrow = campaign::bouncingArrow(it->second.cp + engine::Vec2{-30, 80}, 0.2f);
        arrow->setName("region_arrow_" + std::to_string(i));
        front_->addChild(arrow, 1);
    }
    // The number of clouds depends on how many regions are open, not on which ones; they are taken
    // from the start of the table.
    const int clouds = info.clouds(worldmap::openRegions(w));
    for (int i = 0; i < clouds; ++i) {
        const MapWorldCloud& c = info.map_world_cloud[static_cast<size_t>(i)];
        auto cloud = dialogkit::picture("woldMap_cloud.png");
        cloud->setName("cloud_" + std::to_string(i + 1));
        cloud->setScaleX(c.s_x);
        cloud->setScaleY(c.s_y);
        cloud->setPosition(c.cp);
        front_->addChild(cloud, c.z);
    }
}

// Gives the targets in screen coordinates by adding the front's offset, the reverse of what
// touchEnded does to a touch.
std::vector<worldmap::RegionPick> WorldMapLayer::pickRegions() const {
    std::vector<worldmap::RegionPick> out = worldmap::regionPicks(*data_);
    for (worldmap::RegionPick& r : out) r.centre.x += front_->getPosition().x;
    return out;
}

void WorldMapLayer::onEnter() {
    Screen::onEnter();
    if (Global::guide) Global::guide->pushWin(WinID::WorldMap);
    // Runs through drags and flings alike, so neither has to move the back layer. It captures a
    // bare this, which is why onExit must unschedule it.
    schedule([this](float) { back_->setPosition(worldmap::backX(front_->getPosition().x), back_->getPosition().y); }, 0.01f,
             kParallaxKey);
    if (Global::musicManager) Global::musicManager->playBackMusicByKey("other");
    gameData.LOCATION = {1, 0, 0};
    campaign::hudArrange(1);
    campaign::hudGift(nullptr);
    if (Global::localData) Global::localData->saveLocation();
    listener_ = campaign::listen(weak(), this);
}

void WorldMapLayer::onExit() {
    if (Global::guide) Global::guide->popWin(WinID::WorldMap);
    unschedule(kParallaxKey);
    campaign::unlisten(listener_);
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(worldmap::kSheet);
    engine::TextureCache::instance().removeTexture(worldmap::kTexture);
    Screen::onExit();
}

void WorldMapLayer::touchBegan(engine::Vec2 p) {
    begin_ = last_ = p;
    beginTime_ = now();
    // Touching the map catches it in mid-fling; otherwise the running action would fight the drag.
    front_->stopActionByTag(kFlingTag);
}

void WorldMapLayer::touchMoved(engine::Vec2 p) {
    // Moves by the step since the last touch point, not since the start, so after pushing against
    // an edge the map follows at once when the finger turns back.
    front_->setPosition(worldmap::clampX(front_->getPosition().x + (p.x - last_.x)), 0);
    last_ = p;
}

void WorldMapLayer::touchEnded(engine::Vec2 p) {
    if (p.distance(begin_) < campaign::kTapSlack) {
        const auto region = worldmap::regionAt(*data_, {p.x - front_->getPosition().x, p.y});
        if (!region) return;
        // A region may be open in the record and still lie beyond the highest scene allowed; then
        // a hint is shown instead of the map.
        if (*region > openMaxMapSceneId()) {
            campaign::hint("not_opened_prompt");
            return;
        }
        kit::playClick();
        beClick(*region);
        return;
    }
    const auto f = worldmap::fling(begin_.x, p.x, now() - beginTime_, front_->getPosition().x);
    auto move = engine::EaseExponentialOut::create(engine::MoveTo::create(f.seconds, {f.target, 0}));
    // The tag is how touchBegan finds this action to stop it.
    move->setTag(kFlingTag);
    front_->runAction(move);
}

// A region picture's tap: its region map, from the cache.
void WorldMapLayer::beClick(int region) {
    GkDataManager* cache = Global::dataManager ? Global::dataManager->GkDataM.get() : nullptr;
    if (!cache) return;
    // The record's id can differ from the region's position; the position serves when there is
    // none.
    const long long id = jsonInt(jsonGet(*data_, std::to_string(region)), "id", region);
    std::weak_ptr<WorldMapLayer> w = weak();
    cache->getForceData(
        [w, id](const SharedJson& reply) {
            auto me = w.lock();
            if (!me) return;
            // A refused reply leaves the world map on stage with a hint. On success the id is
            // written into the reply first, so the region map receives it along with the data.
            if (jsonInt(*reply, "status") != 1) {
                campaign::hint("you_have_no_shili");
                return;
            }
            if (Global::guide) Global::guide->stateMonitoring();
            (*reply)["id"] = id;
            campaign::swapIn(*me, campaign::buildMap("ForceMapLayer", reply));
        },
        id);
}
