// A frame drawn again only where it differs from the last one leaves the same pixels as the
// frame drawn whole: each scene goes through a run of changes, and after each the frame drawn
// on the kept target is compared pixel for pixel with the same frame drawn from scratch.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Gradient.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

using rtest::gradient;

SpritePtr sprite(int w, int h, Vec2 at, float scale = 1, uint8_t alpha = 255) {
    auto s = Sprite::createWithTexture(gradient(w, h, alpha));
    s->setPosition(at);
    s->setScale(scale);
    return s;
}

// The scene every case starts from: an opaque full-screen ground (no clear shows), pictures
// translucent, scaled and turned over it, a clipped strip and a bar.
struct World {
    ScenePtr scene = Scene::create();
    SpritePtr ground = sprite(1136, 768, {568, 384});
    SpritePtr glass = sprite(160, 120, {300, 300}, 1, 140);
    SpritePtr other = sprite(160, 120, {360, 330}, 1, 200);
    SpritePtr scaled = sprite(40, 30, {800, 500}, 2.6f);
    SpritePtr turned = sprite(120, 80, {560, 600});
    std::shared_ptr<ClippingNode> clip = ClippingNode::create(Rect(100, 520, 300, 120));
    SpritePtr inside = sprite(500, 200, {250, 580}, 1, 220);
    std::shared_ptr<ProgressTimer> bar;
    std::shared_ptr<ui::Text> label = ui::Text::create("一二三", "", 28);
    std::vector<SpritePtr> spots;

    World() {
        scene->addChild(ground);
        scene->addChild(glass);
        scene->addChild(other);
        scene->addChild(scaled);
        turned->setRotation(15);
        scene->addChild(turned);
        clip->addChild(inside);
        scene->addChild(clip);
        bar = ProgressTimer::create(sprite(200, 40, {0, 0}));
        bar->setType(ProgressTimer::Type::Radial);
        bar->setPercentage(30);
        bar->setPosition(Vec2(950, 200));
        scene->addChild(bar);
        label->setPosition(Vec2(900, 650));
        scene->addChild(label);
        for (int i = 0; i < 12; ++i) {
            auto s = sprite(30, 30, {60.0f + 90 * i, 60.0f + (i % 3) * 40}, 1, 180);
            spots.push_back(s);
            scene->addChild(s);
        }
    }
};

struct Change {
    const char* what;
    std::function<void(World&)> apply;
    // At most this share of the target drawn again (1: anything goes).
    double mostRedrawn;
};

struct Case {
    const char* name;
    std::vector<Change> changes;
};

std::string caseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

const Case kCases[] = {
    {"at_rest", {{"nothing", [](World&) {}, 0}, {"still nothing", [](World&) {}, 0}}},
    {"moves",
     {{"translucent by a fraction", [](World& w) { w.glass->setPosition(Vec2(300.4f, 299.7f)); }, 0.1},
      {"translucent far", [](World& w) { w.glass->setPosition(Vec2(700, 250)); }, 0.1},
      {"scaled partly", [](World& w) { w.scaled->setPosition(Vec2(830.5f, 520)); }, 0.1},
      {"turned", [](World& w) { w.turned->setRotation(31); }, 0.1},
      // Over a part of a scaled, a turned and a triangle-drawn picture, which must not be clipped.
      {"over part of the scaled", [](World& w) { w.glass->setPosition(Vec2(880.3f, 560.6f)); }, 0.1},
      {"over part of the turned", [](World& w) { w.glass->setPosition(Vec2(500.7f, 660.2f)); }, 0.1},
      {"over part of the bar", [](World& w) { w.glass->setPosition(Vec2(1010.5f, 250.5f)); }, 0.1},
      {"ground scrolled", [](World& w) { w.ground->setPosition(Vec2(567, 384)); }, 1}}},
    {"order_and_looks",
     {{"overlapping pair swapped", [](World& w) { w.other->setLocalZOrder(-1); w.ground->setLocalZOrder(-2); }, 0.1},
      {"faded", [](World& w) { w.glass->setOpacity(90); }, 0.1},
      {"tinted", [](World& w) { w.other->setColor(Color3B(200, 60, 60)); }, 0.1},
      {"hidden", [](World& w) { w.scaled->setVisible(false); }, 0.1},
      {"shown", [](World& w) { w.scaled->setVisible(true); }, 0.1},
      {"new picture", [](World& w) { w.glass->setTexture(gradient(160, 120, 140, 77)); }, 0.1}}},
    {"added_and_removed",
     {{"added on top", [](World& w) { w.scene->addChild(sprite(50, 50, {400, 400}, 1, 100)); }, 0.1},
      {"removed", [](World& w) { w.other->removeFromParent(); }, 0.1},
      {"spot removed between", [](World& w) { w.spots[4]->removeFromParent(); }, 0.1},
      {"ground removed", [](World& w) { w.ground->removeFromParent(); }, 1},
      {"ground back under all", [](World& w) { w.scene->addChild(w.ground, -5); }, 1}}},
    {"clip_bar_text",
     {{"scrolled inside its clip", [](World& w) { w.inside->setPosition(Vec2(231.3f, 580)); }, 0.1},
      {"clip moved", [](World& w) { w.clip->setClipRect(Rect(120, 500, 300, 120)); }, 0.1},
      {"bar grows", [](World& w) { w.bar->setPercentage(64); }, 0.1},
      {"text changes", [](World& w) { w.label->setString("四五六七"); }, 0.1}}},
    // One picture stretched to more sizes in a frame than its kept stretches hold.
    {"one_picture_many_sizes",
     {{"added", [](World& w) {
           TexturePtr shared = gradient(32, 24);
           for (int i = 0; i < 16; ++i) {
               auto s = Sprite::createWithTexture(shared);
               s->setPosition(Vec2(80.0f + 60 * i, 420.0f + (i % 2) * 50));
               s->setScale(1.1f + 0.1f * float(i));
               w.scene->addChild(s);
           }
       }, 1},
      {"glass over them", [](World& w) { w.glass->setPosition(Vec2(400.5f, 440.5f)); }, 0.1},
      {"glass further", [](World& w) { w.glass->setPosition(Vec2(640.5f, 470.5f)); }, 0.1}}},
    // A large opaque stretch is drawn straight the first frame of a size, from a kept stretch after.
    {"large_stretch",
     {{"added", [](World& w) {
           auto big = sprite(300, 200, {600, 150}, 1.3f);
           big->setName("big");
           w.scene->addChild(big, 1);
           w.glass->setLocalZOrder(2);
       }, 1},
      {"grown", [](World& w) { w.scene->getChildByName("big")->setScale(1.34f); }, 1},
      {"glass over part of it", [](World& w) { w.glass->setPosition(Vec2(420.5f, 250.5f)); }, 0.1},
      {"grown again, glass moved", [](World& w) {
           w.scene->getChildByName("big")->setScale(1.37f);
           w.glass->setPosition(Vec2(430.5f, 240.5f));
       }, 1}}},
    {"many_apart",
     {{"every spot moves", [](World& w) {
           for (auto& s : w.spots) s->setPosition(s->getPosition() + Vec2(3, 2));
       }, 1},
      {"two far corners", [](World& w) {
           w.spots.front()->setOpacity(60);
           w.spots.back()->setOpacity(60);
       }, 0.1}}},
};

// Each change in turn, the frame drawn on the kept target against the same frame drawn whole.
// shifted: what the frame must have moved the kept pixels by (null: anything).
template <typename Scenery, typename Step>
void expectSameAsWhole(Scenery& w, const std::vector<Step>& changes) {
    Harness h;
    h.runScene(w.scene);
    Renderer& r = h.renderer();
    const double whole = double(r.view().device.width) * r.view().device.height;
    Director::instance().drawScene();
    std::vector<uint32_t> kept, fresh;
    for (const Step& change : changes) {
        change.apply(w);
        Director::instance().drawScene();
        ASSERT_TRUE(r.readFrame(kept));
        const double redrawn = double(r.redrawnPixels()) / whole;
        const int dx = r.shiftedX(), dy = r.shiftedY();
        r.invalidate();
        Director::instance().drawScene();
        ASSERT_TRUE(r.readFrame(fresh));
        ASSERT_EQ(r.redrawnPixels(), (unsigned long)whole) << change.what << ": drawn whole after invalidate";
        long differing = 0;
        size_t first = 0;
        for (size_t i = 0; i < fresh.size(); ++i)
            if ((fresh[i] & 0xFFFFFF) != (kept[i] & 0xFFFFFF) && differing++ == 0) first = i;
        EXPECT_EQ(differing, 0) << change.what << ": first at " << first % 1136 << "," << first / 1136;
        EXPECT_LE(redrawn, change.mostRedrawn) << change.what;
        if constexpr (requires { change.shifted; })
            if (change.shifted) {
                EXPECT_EQ(dx, change.shifted->x) << change.what;
                EXPECT_EQ(dy, change.shifted->y) << change.what;
            }
    }
}

class ChangedAreasTest : public ::testing::TestWithParam<Case> {};

TEST_P(ChangedAreasTest, LeaveThePixelsTheWholeFrameMakes) {
    World w;
    expectSameAsWhole(w, GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ChangedAreasTest, ::testing::ValuesIn(kCases), caseName);

// A city-like layer wider than the target (an opaque ground with opaque, translucent, stretched
// and turned pictures on it, and a list in a clip), under still pictures and a text on top.
struct City {
    ScenePtr scene = Scene::create();
    NodePtr layer = Node::create();
    SpritePtr ground = sprite(2000, 768, {1000, 384});
    SpritePtr house = sprite(120, 90, {400, 300});
    SpritePtr bird = sprite(40, 30, {700, 500}, 1, 160);
    SpritePtr banner = sprite(50, 40, {900, 200}, 1.7f);
    SpritePtr vane = sprite(60, 20, {1000, 420});
    SpritePtr glass = sprite(260, 90, {300, 680}, 1, 150);
    SpritePtr corner = sprite(140, 100, {1060, 700});
    std::shared_ptr<ui::Text> label = ui::Text::create("一二三", "", 28);
    std::shared_ptr<ClippingNode> clip = ClippingNode::create(Rect(760, 40, 300, 200));
    NodePtr rows = Node::create();

    City() {
        for (auto* s : {&ground, &house, &bird, &banner, &vane}) layer->addChild(*s);
        vane->setRotation(20);
        scene->addChild(layer);
        scene->addChild(glass);
        scene->addChild(corner);
        label->setPosition(Vec2(560, 700));
        scene->addChild(label);
        // The list's own opaque backing, moving with its rows, hides the city under it.
        rows->addChild(sprite(300, 420, {150, 210}));
        for (int i = 0; i < 6; ++i) rows->addChild(sprite(280, 60, {150, 30.0f + 64 * i}, 1, i % 2 ? 255 : 200));
        clip->addChild(rows);
        rows->setPosition(Vec2(760, 40));
        scene->addChild(clip);
    }
    void move(Vec2 by) { layer->setPosition(layer->getPosition() + by); }
};

// A change to a scenery, the most of the target it may draw again, and how far the kept pixels
// must have moved (null: anything).
template <typename Scenery>
struct MoveStep {
    const char* what;
    std::function<void(Scenery&)> apply;
    double mostRedrawn;
    std::optional<Vec2> shifted;
};
using CityChange = MoveStep<City>;

struct CityCase {
    const char* name;
    std::vector<CityChange> changes;
};

std::string cityCaseName(const ::testing::TestParamInfo<CityCase>& info) { return info.param.name; }

const CityCase kCityCases[] = {
    {"dragged",
     {{"left", [](City& c) { c.move({-7, 0}); }, 0.3, Vec2(-7, 0)},
      {"left again", [](City& c) { c.move({-7, 0}); }, 0.3, Vec2(-7, 0)},
      {"right", [](City& c) { c.move({12, 0}); }, 0.3, Vec2(12, 0)},
      {"up and left", [](City& c) { c.move({-5, 3}); }, 0.3, Vec2(-5, -3)},
      {"down", [](City& c) { c.move({0, -2}); }, 0.3, Vec2(0, 2)},
      {"by fractions", [](City& c) { c.move({-3.4f, 0}); }, 1, std::nullopt},
      {"by fractions again", [](City& c) { c.move({-3.3f, 0}); }, 1, std::nullopt},
      {"still", [](City&) {}, 0, Vec2(0, 0)}}},
    {"dragged_while_it_changes",
     {{"a bird flies", [](City& c) {
           c.move({-6, 0});
           c.bird->setPosition(c.bird->getPosition() + Vec2(9, 4));
       }, 0.3, Vec2(-6, 0)},
      {"a bird fades", [](City& c) {
           c.move({-6, 0});
           c.bird->setOpacity(90);
       }, 0.3, Vec2(-6, 0)},
      {"the vane turns", [](City& c) {
           c.move({-6, 0});
           c.vane->setRotation(35);
       }, 0.3, Vec2(-6, 0)},
      {"the banner grows", [](City& c) {
           c.move({-6, 0});
           c.banner->setScale(1.8f);
       }, 0.3, Vec2(-6, 0)},
      {"a house goes", [](City& c) {
           c.move({-6, 0});
           c.house->setVisible(false);
       }, 0.3, Vec2(-6, 0)},
      {"the glass on top moves", [](City& c) {
           c.move({-6, 0});
           c.glass->setPosition(c.glass->getPosition() + Vec2(30, -5));
       }, 0.3, Vec2(-6, 0)},
      {"the text changes", [](City& c) {
           c.move({-6, 0});
           c.label->setString("四五六七");
       }, 0.3, Vec2(-6, 0)}}},
    {"list_scrolled",
     {{"up", [](City& c) { c.rows->setPosition(c.rows->getPosition() + Vec2(0, 5)); }, 0.1, Vec2(0, -5)},
      {"down", [](City& c) { c.rows->setPosition(c.rows->getPosition() + Vec2(0, -11)); }, 0.1, std::nullopt},
      {"with the city", [](City& c) {
           c.rows->setPosition(c.rows->getPosition() + Vec2(0, 4));
           c.move({-8, 0});
       }, 0.4, std::nullopt}}},
    // Moved far, the strip uncovered is most of the target: drawn whole.
    {"flung", {{"far", [](City& c) { c.move({-700, 0}); }, 1, Vec2(0, 0)}, {"back", [](City& c) { c.move({690, 0}); }, 1, std::nullopt}}},
};

class ShiftedScrollingTest : public ::testing::TestWithParam<CityCase> {};

TEST_P(ShiftedScrollingTest, LeavesThePixelsTheWholeFrameMakes) {
    City c;
    expectSameAsWhole(c, GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShiftedScrollingTest, ::testing::ValuesIn(kCityCases), cityCaseName);

// A list of rows on stretched pictures (opaque, tinted, faded) on a plain ground, beside a
// textured picture, dragged by fractions of a point as a finger drags it: its rows are drawn on
// whole pixels, so the kept pixels move with them, and its clip cuts the rows at its edges the
// same way wherever they are.
struct Shelf {
    ScenePtr scene = Scene::create();
    std::shared_ptr<ui::ListView> list = ui::ListView::create();

    Shelf() {
        scene->addChild(LayerColor::create(Color4B(200, 180, 140, 255), 1136, 768));
        scene->addChild(sprite(200, 150, {150, 650}));
        list->setContentSize({520, 420});
        list->setPosition(Vec2(300, 160));
        list->setItemsMargin(8);
        for (int i = 0; i < 30; ++i) {
            auto row = Node::create();
            row->setContentSize({500, 110});
            auto backing = sprite(64, 48, {250, 55});
            backing->setScale(500 / 64.f, 110 / 48.f);
            row->addChild(backing);
            auto tinted = sprite(40, 40, {60, 55}, 2.2f);
            tinted->setColor(Color3B(150, 150, 150));
            row->addChild(tinted);
            row->addChild(sprite(30, 30, {200, 55}, 1.7f, 180));
            auto label = ui::Text::create("第" + std::to_string(i) + "行", "", 22);
            label->setPosition(Vec2(380, 55));
            row->addChild(label);
            list->pushBackCustomItem(row);
        }
        list->doLayout();
        scene->addChild(list);
    }
    void drag(float by) { list->setInnerContainerPosition(list->getInnerContainerPosition() + Vec2(0, by)); }
};

using ShelfChange = MoveStep<Shelf>;

TEST(ShiftedScrolling, AListDraggedByFractionsMovesItsKeptPixels) {
    Shelf s;
    // Drawn again without the move, the whole list would be: a quarter of the target.
    const std::vector<ShelfChange> changes = {
        // A large stretch is kept from its second frame.
        {"shown a frame", [](Shelf&) {}, 1, std::nullopt},
        {"up by a fraction", [](Shelf& s) { s.drag(9.3f); }, 0.05, std::nullopt},
        {"up again", [](Shelf& s) { s.drag(9.4f); }, 0.05, std::nullopt},
        {"a row cut at each edge", [](Shelf& s) { s.drag(61.7f); }, 0.1, std::nullopt},
        {"down", [](Shelf& s) { s.drag(-7.6f); }, 0.05, std::nullopt},
    };
    expectSameAsWhole(s, changes);
}

// A town of flat pictures, as the stand-in art draws one: a one-colour ground (or a textured one,
// so the kept pixels must move), framed boxes whose rows and columns repeat between their borders
// and names on them, moving together; over them, still, a translucent framed panel, buttons
// opaque inside a soft rim with captions, and a text.
TexturePtr painted(int w, int h, const std::function<uint32_t(int, int)>& px) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = px(x, y);
    return std::make_shared<Texture>(s, "painted");
}

TexturePtr framed(int w, int h, uint32_t edge, uint32_t fill) {
    return painted(w, h, [=](int x, int y) { return x < 2 || y < 2 || x >= w - 2 || y >= h - 2 ? edge : fill; });
}

TexturePtr softButton(int w, int h) {
    return painted(w, h, [=](int x, int y) {
        const int rim = std::min({x, y, w - 1 - x, h - 1 - y});
        return (rim >= 3 ? 0xFFu : uint32_t(60 * rim + 40)) << 24 | 0x3464A0;
    });
}

struct Town {
    ScenePtr scene = Scene::create();
    NodePtr layer = Node::create();
    SpritePtr ground;
    std::vector<SpritePtr> boxes;
    SpritePtr panel = Sprite::createWithTexture(framed(500, 90, 0xC8C8AA78, 0x6E1E1E28));
    std::vector<std::shared_ptr<ui::Text>> captions;
    std::shared_ptr<ui::Text> label = ui::Text::create("一二三", "", 28);

    explicit Town(bool textured) {
        ground = Sprite::createWithTexture(textured ? gradient(2000, 768)
                                                    : painted(2000, 768, [](int, int) { return 0xFF2C3C28u; }));
        ground->setPosition(Vec2(1000, 384));
        layer->addChild(ground);
        for (int i = 0; i < 5; ++i) {
            auto box = Sprite::createWithTexture(framed(64, 64, 0xFFFF00FF, 0xFF303030));
            box->setScale(i % 2 ? 2.6f : 1);  // stretched ones too
            box->setPosition(Vec2(200.0f + 330 * float(i), 300.0f + 40 * float(i % 3)));
            layer->addChild(box);
            auto name = ui::Text::create("屋" + std::to_string(i), "", 20);
            name->setPosition(box->getPosition());
            layer->addChild(name);
            boxes.push_back(box);
        }
        scene->addChild(layer);
        panel->setPosition(Vec2(420, 700));
        scene->addChild(panel);
        for (int i = 0; i < 4; ++i) {
            auto button = Sprite::createWithTexture(softButton(80, 64));
            button->setPosition(Vec2(700.0f + 100 * float(i), 80));
            scene->addChild(button);
            auto caption = ui::Text::create("按" + std::to_string(i), "", 24);
            caption->setPosition(button->getPosition());
            scene->addChild(caption);
            captions.push_back(caption);
        }
        label->setPosition(Vec2(300, 60));
        scene->addChild(label);
    }
    void move(Vec2 by) { layer->setPosition(layer->getPosition() + by); }
};

using TownChange = MoveStep<Town>;

struct TownCase {
    const char* name;
    bool textured;
    std::vector<TownChange> changes;
};

const TownCase kTownCases[] = {
    // Flat pictures slid along their repeating rows change only at their ends: drawn in place.
    {"flat_dragged",
     false,
     {{"left", [](Town& t) { t.move({-4, 0}); }, 0.1, Vec2(0, 0)},
      {"left again", [](Town& t) { t.move({-4, 0}); }, 0.1, Vec2(0, 0)},
      {"right", [](Town& t) { t.move({9, 0}); }, 0.1, Vec2(0, 0)},
      {"up", [](Town& t) { t.move({0, 3}); }, 0.1, Vec2(0, 0)},
      {"up and left", [](Town& t) { t.move({-3, 2}); }, 1, std::nullopt},
      {"by fractions", [](Town& t) { t.move({-2.5f, 0}); }, 1, std::nullopt},
      {"a box fades", [](Town& t) {
           t.move({-4, 0});
           t.boxes[1]->setOpacity(150);
       }, 0.2, std::nullopt},
      {"the panel slides", [](Town& t) { t.panel->setPosition(t.panel->getPosition() + Vec2(5, 0)); }, 0.05, Vec2(0, 0)},
      {"a caption changes", [](Town& t) {
           t.move({-4, 0});
           t.captions[2]->setString("换");
       }, 0.1, std::nullopt},
      {"still", [](Town&) {}, 0, Vec2(0, 0)}}},
    // Over a textured ground the kept pixels move; the still panel and buttons are drawn again
    // only at their ends and rims.
    {"textured_dragged",
     true,
     {{"left", [](Town& t) { t.move({-6, 0}); }, 0.3, Vec2(-6, 0)},
      {"left again", [](Town& t) { t.move({-6, 0}); }, 0.3, Vec2(-6, 0)},
      {"right", [](Town& t) { t.move({8, 0}); }, 0.3, Vec2(8, 0)},
      {"down", [](Town& t) { t.move({0, -3}); }, 0.3, Vec2(0, 3)},
      {"up and left", [](Town& t) { t.move({-5, 2}); }, 0.4, std::nullopt},
      {"a caption changes", [](Town& t) {
           t.move({-6, 0});
           t.captions[0]->setString("换了");
       }, 0.3, Vec2(-6, 0)},
      {"the panel goes", [](Town& t) {
           t.move({-6, 0});
           t.panel->setVisible(false);
       }, 0.4, std::nullopt}}},
};

class FlatTownTest : public ::testing::TestWithParam<TownCase> {};

TEST_P(FlatTownTest, LeavesThePixelsTheWholeFrameMakes) {
    Town t(GetParam().textured);
    expectSameAsWhole(t, GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(Scenes, FlatTownTest, ::testing::ValuesIn(kTownCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A sideways strip of stand-in pictures, as a shop shows its goods: each a box with its name
// clipped to the box, and a flat price tag, over a flat framed backdrop that stays still. Only
// the names differ from the last frame where they are, and their clips move with them inside the
// strip's: the kept pixels move. A name cut by the strip's edge is drawn again.
struct Stall {
    ScenePtr scene = Scene::create();
    std::shared_ptr<ui::ListView> strip = ui::ListView::create();

    Stall() {
        scene->addChild(LayerColor::create(Color4B(60, 40, 30, 255), 1136, 768));
        auto backdrop = Sprite::createWithTexture(framed(900, 200, 0xFFC8B478, 0xFF5A3C28));
        backdrop->setPosition(Vec2(568, 250));
        scene->addChild(backdrop);
        strip->setDirection(ui::ScrollView::Direction::Horizontal);
        strip->setContentSize({820, 140});
        strip->setPosition(Vec2(158, 178));
        for (int i = 0; i < 24; ++i) {
            auto item = Node::create();
            item->setContentSize({135, 140});
            auto goods = Sprite::create("stall_goods_" + std::to_string(i) + ".png");
            goods->setPosition(Vec2(67, 80));
            item->addChild(goods);
            auto tag = Sprite::createWithTexture(framed(80, 24, 0xFFFFFFFF, 0xFF3050A0));
            tag->setPosition(Vec2(67, 20));
            item->addChild(tag);
            strip->pushBackCustomItem(item);
        }
        strip->doLayout();
        scene->addChild(strip);
    }
    void drag(float by) { strip->setInnerContainerPosition(strip->getInnerContainerPosition() + Vec2(by, 0)); }
};

using StallChange = MoveStep<Stall>;

TEST(ShiftedScrolling, AStripOfStandInPicturesMovesItsKeptPixels) {
    Stall s;
    const std::vector<StallChange> changes = {
        {"left", [](Stall& s) { s.drag(-14); }, 0.02, Vec2(-14, 0)},
        {"left again", [](Stall& s) { s.drag(-13); }, 0.02, Vec2(-13, 0)},
        {"by a fraction", [](Stall& s) { s.drag(-13.6f); }, 0.05, std::nullopt},
        {"a name cut at each edge", [](Stall& s) { s.drag(-40); }, 0.05, std::nullopt},
        {"right", [](Stall& s) { s.drag(9); }, 0.05, std::nullopt},
        {"still", [](Stall&) {}, 0, Vec2(0, 0)},
    };
    expectSameAsWhole(s, changes);
}

// Shifting off, the same moves are drawn whole or in changed areas, never moved.
TEST(ShiftedScrolling, OffItNeverMoves) {
    Harness h;
    City c;
    h.runScene(c.scene);
    Renderer& r = h.renderer();
    r.setShifting(false);
    Director::instance().drawScene();
    c.move({-7, 0});
    Director::instance().drawScene();
    EXPECT_EQ(r.shiftedX(), 0);
    EXPECT_EQ(r.redrawnPixels(), (unsigned long)(r.view().device.width * r.view().device.height));
}

// What was drawn straight through SDL, or before a frame's end, is not known to the frames
// compared: the next frame is drawn whole.
TEST(ChangedAreas, DrawnAroundTheQueueTheNextFrameIsWhole) {
    Harness h;
    World w;
    h.runScene(w.scene);
    Renderer& r = h.renderer();
    const unsigned long whole = (unsigned long)(r.view().device.width * r.view().device.height);
    Director::instance().drawScene();
    Director::instance().drawScene();
    EXPECT_EQ(r.redrawnPixels(), 0u);
    SDL_Renderer* sdl = r.sdl();
    SDL_SetRenderDrawColor(sdl, 255, 0, 255, 255);
    SDL_Rect stain{10, 10, 50, 50};
    SDL_RenderFillRect(sdl, &stain);
    Director::instance().drawScene();
    EXPECT_EQ(r.redrawnPixels(), whole);
    EXPECT_NE(r.readPixel(20, 20).g, 0) << "the stain is drawn over";
    // A window's pixels may go with any of its events.
    r.invalidate();
    Director::instance().drawScene();
    EXPECT_EQ(r.redrawnPixels(), whole);
    r.setChangedOnly(false);
    Director::instance().drawScene();
    Director::instance().drawScene();
    EXPECT_EQ(r.redrawnPixels(), whole);
}

}  // namespace
