// The drawing shortcuts (nodes out of view left out, opaque draws unblended, no clear under an
// opaque full-screen draw) change no pixel: each screen is drawn with them and without them, and
// the two frames are compared pixel by pixel.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "common/TestNames.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {

// An opaque picture with a different colour in every pixel, so a misplaced copy shows.
TexturePtr gradient(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[y * (s->pitch / 4) + x] = 0xFF000000u | uint32_t(x * 255 / w) << 16 | uint32_t(y * 255 / h) << 8 | 0x40;
    return std::make_shared<Texture>(s, "gradient");
}

SpritePtr opaqueSprite(Vec2 at, float scaleX, float scaleY) {
    auto s = Sprite::createWithTexture(gradient(64, 48));
    s->setPosition(at);
    s->setScale(scaleX, scaleY);
    return s;
}

// Behind a screen: a full-screen opaque picture, so the frame's clear is left out.
void addBackdrop(Scene& scene) { scene.addChild(opaqueSprite({568, 384}, 1136 / 64.f, 768 / 48.f), -10); }

NodePtr layoutScreen(const std::string& name) {
    WidgetPtr w = LayoutLoader::load(name);
    EXPECT_TRUE(w) << name;
    return w;
}

// A server list far longer than its view, scrolled into the middle, with a row that shows only
// its top two points above the clip's lower edge.
NodePtr serverList() {
    auto list = ListView::create();
    list->setContentSize({340, 400});
    list->setPosition(400, 180);
    list->setItemsMargin(6);
    for (int i = 0; i < 300; ++i) {
        WidgetPtr row = LayoutLoader::load("login/server_button.json");
        if (!row) break;
        if (auto* t = findWidgetAs<Text>(row.get(), "name_lbl")) t->setString("Server " + std::to_string(i));
        if (auto* t = findWidgetAs<Text>(row.get(), "area_lbl")) t->setString(std::to_string(i) + " 区");
        list->pushBackCustomItem(row);
    }
    list->doLayout();
    float total = list->getInnerContainerSize().height;
    list->setInnerContainerPosition({0, -(total - 150 * 86) + 2});
    return list;
}

// Rows on stretched pictures, opaque, tinted and faded, in a list scrolled by a fraction so that
// its clip cuts the rows at both of its edges.
NodePtr stretchedList() {
    auto list = ListView::create();
    list->setContentSize({500, 380});
    list->setPosition(300, 200);
    list->setItemsMargin(8);
    struct Look {
        Vec2 at;
        float scaleX, scaleY;
        Color3B tint;
        uint8_t opacity;
    };
    const Look looks[] = {{{240, 55}, 480 / 64.f, 110 / 48.f, Color3B::white(), 255},
                          {{70, 55}, 1.7f, 1.9f, Color3B(150, 150, 150), 255},
                          {{220, 55}, 2.3f, 1.3f, Color3B::white(), 150},
                          {{380, 55}, 1.9f, 2.1f, Color3B(90, 200, 140), 190}};
    for (int i = 0; i < 12; ++i) {
        auto row = Node::create();
        row->setContentSize({480, 110});
        for (const Look& look : looks) {
            auto picture = opaqueSprite(look.at, look.scaleX, look.scaleY);
            picture->setColor(look.tint);
            picture->setOpacity(look.opacity);
            row->addChild(picture);
        }
        list->pushBackCustomItem(row);
    }
    list->doLayout();
    list->setInnerContainerPosition({0, -(list->getInnerContainerSize().height - 380) + 137.3f});
    return list;
}

// Opaque and translucent pictures in every way a sprite can be drawn, some partly off screen.
NodePtr artBoard() {
    auto board = Node::create();
    board->addChild(opaqueSprite({100, 100}, 1, 1));
    board->addChild(opaqueSprite({300, 120}, 1.7f, 0.6f));
    auto flipped = opaqueSprite({500, 140}, 1, 1);
    flipped->setFlippedX(true);
    board->addChild(flipped);
    auto upside = opaqueSprite({650, 140}, 1, 1);
    upside->setFlippedY(true);
    board->addChild(upside);
    auto turned = opaqueSprite({800, 160}, 1.2f, 1.2f);
    turned->setRotation(30);
    board->addChild(turned);
    auto tinted = opaqueSprite({950, 160}, 1, 1);
    tinted->setColor(Color3B(255, 120, 30));
    board->addChild(tinted);
    auto faded = opaqueSprite({300, 400}, 2, 2);
    faded->setOpacity(140);
    board->addChild(faded);
    auto sliced = opaqueSprite({600, 420}, 1, 1);
    sliced->setScale9Enabled(true);
    sliced->setPreferredSize({220, 90});
    board->addChild(sliced);
    board->addChild(opaqueSprite({1130, 700}, 3, 3));  // mostly off screen
    board->addChild(opaqueSprite({-300, 300}, 2, 2));  // wholly off screen
    board->addChild(opaqueSprite({-30, 500}, 1, 1));   // two points in at the left
    board->addChild(opaqueSprite({300, 790}, 1, 1));   // two points in at the top
    board->addChild(opaqueSprite({10, 260}, 2.5f, 1.5f));  // stretched across the left edge
    auto fadedAcross = opaqueSprite({700, 760}, 3.3f, 1.7f);  // stretched and faded, across the top
    fadedAcross->setOpacity(170);
    board->addChild(fadedAcross);
    auto cover = LayerColor::create(Color4B(20, 90, 160, 255), 300, 120);
    cover->setPosition(700, 560);
    board->addChild(cover);
    return board;
}

struct Screen {
    const char* name;
    std::function<NodePtr()> make;
    bool backdrop;
};

std::string caseName(const ::testing::TestParamInfo<Screen>& info) { return info.param.name; }

class DrawShortcutsTest : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("hg_shortcuts_" + std::to_string(::getpid()) + "_" + currentTestFileName());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The frame as written to a screenshot, in ARGB8888.
    SDL_Surface* shot(Harness& h, const std::string& name) {
        std::string file = (dir_ / (name + ".png")).string();
        EXPECT_TRUE(h.screenshot(file));
        SDL_Surface* loaded = IMG_Load(file.c_str());
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        if (!loaded) return nullptr;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        return s;
    }

    std::filesystem::path dir_;
};

TEST_P(DrawShortcutsTest, LeaveEveryPixelAsThePlainPathDrawsIt) {
    const Screen& screen = GetParam();
    Harness h;
    auto scene = Scene::create();
    if (screen.backdrop) addBackdrop(*scene);
    NodePtr content = screen.make();
    ASSERT_TRUE(content);
    scene->addChild(content);
    h.runScene(scene);
    h.step(1.0f / 60);

    Renderer& r = h.renderer();
    // A frame drawn over a different one first: a skipped clear must leave nothing of it.
    r.setCullingEnabled(false);
    r.setOpaqueFastPath(false);
    SDL_Surface* before = shot(h, "stale");
    r.setCullingEnabled(true);
    r.setOpaqueFastPath(true);
    // Once shown already: what the shortcuts keep between frames is in use.
    SDL_FreeSurface(shot(h, "shown"));
    content->setVisible(false);
    SDL_FreeSurface(shot(h, "other"));
    content->setVisible(true);
    SDL_Surface* fast = shot(h, "fast");
    unsigned long fastCalls = r.drawCalls();
    bool skipped = r.clearSkipped();
    r.setCullingEnabled(false);
    r.setOpaqueFastPath(false);
    SDL_Surface* plain = shot(h, "plain");
    unsigned long plainCalls = r.drawCalls();
    r.setCullingEnabled(true);
    r.setOpaqueFastPath(true);
    ASSERT_TRUE(fast && plain && before);
    ASSERT_EQ(fast->w, plain->w);
    ASSERT_EQ(fast->h, plain->h);

    long differing = 0, unlike = 0;
    for (int y = 0; y < fast->h; ++y) {
        auto* a = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(fast->pixels) + y * fast->pitch);
        auto* b = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(plain->pixels) + y * plain->pitch);
        auto* c = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(before->pixels) + y * before->pitch);
        for (int x = 0; x < fast->w; ++x) {
            differing += (a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF);
            unlike += (b[x] & 0xFFFFFF) != (c[x] & 0xFFFFFF);
        }
    }
    EXPECT_EQ(differing, 0) << screen.name << ": pixels that differ with the shortcuts on";
    EXPECT_EQ(unlike, 0) << screen.name << ": the plain path is not stable between frames";
    EXPECT_EQ(skipped, screen.backdrop) << screen.name;
    EXPECT_LE(fastCalls, plainCalls) << screen.name;
    SDL_FreeSurface(fast);
    SDL_FreeSurface(plain);
    SDL_FreeSurface(before);
}

const Screen kScreens[] = {
    {"sign_in_scene", [] { return layoutScreen("login/login_scene.json"); }, true},
    {"sign_in_start", [] { return layoutScreen("login/main_login.json"); }, true},
    {"sign_in_form", [] { return layoutScreen("login/login_form.json"); }, true},
    {"sign_in_form_on_clear", [] { return layoutScreen("login/login_form.json"); }, false},
    {"register_form", [] { return layoutScreen("login/register_form.json"); }, true},
    {"server_choice", [] { return layoutScreen("login/select_server.json"); }, true},
    {"try_play", [] { return layoutScreen("login/try_play.json"); }, true},
    {"long_server_list", serverList, true},
    {"long_server_list_on_clear", serverList, false},
    {"stretched_list", stretchedList, true},
    {"art_board", artBoard, false},
    {"art_board_on_backdrop", artBoard, true},
};
INSTANTIATE_TEST_SUITE_P(Screens, DrawShortcutsTest, ::testing::ValuesIn(kScreens), caseName);

// Culling leaves out the rows of a long list that lie outside its clip, so a frame's draws
// do not grow with the list.
TEST(CullingTest, ListDrawsOnlyTheRowsInView) {
    auto drawsFor = [](int rows, bool culling) {
        Harness h;
        auto scene = Scene::create();
        auto list = ListView::create();
        list->setContentSize({300, 200});
        list->setPosition(100, 100);
        for (int i = 0; i < rows; ++i) {
            auto row = Layout::create();
            row->setContentSize({300, 40});
            row->setBackGroundColorType(Layout::BackGroundColorType::Solid);
            list->pushBackCustomItem(row);
        }
        scene->addChild(list);
        h.runScene(scene);
        h.renderer().setCullingEnabled(culling);
        h.pixelAt({0, 0});
        return h.renderer().drawCalls();
    };
    // The row touching the clip's edge may be drawn too.
    EXPECT_LE(drawsFor(500, true), drawsFor(5, true) + 1);
    EXPECT_EQ(drawsFor(500, false), 500u);
}

// A row out of view is skipped with what it holds, unless it says its children reach outside it.
TEST(CullingTest, RowWhoseChildReachesIntoViewCanOptOut) {
    for (bool optOut : {false, true}) {
        Harness h;
        auto scene = Scene::create();
        auto list = ListView::create();
        list->setContentSize({300, 200});
        list->setPosition(100, 100);
        for (float height : {200.f, 100.f}) {
            auto filler = Layout::create();
            filler->setContentSize({300, height});
            list->pushBackCustomItem(filler);
        }
        auto row = Layout::create();  // 100 points below the view
        row->setContentSize({300, 40});
        auto flag = LayerColor::create(Color4B(255, 0, 0, 255), 40, 40);
        flag->setPosition(10, 180);  // up into the view
        row->addChild(flag);
        row->setCullingEnabled(!optOut);
        list->pushBackCustomItem(row);
        scene->addChild(list);
        h.runScene(scene);
        h.step(1.0f / 60);
        Color4B got = h.pixelAt(Harness::centerOf(flag.get()));
        EXPECT_EQ(got.r == 255, optOut) << "opt out " << optOut;
    }
}

}  // namespace
