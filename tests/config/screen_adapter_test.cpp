#include <gtest/gtest.h>

#include "commonData/AppData.h"
#include "manager/PathManager.h"
#include "manager/ScreenAdapterManager.h"

namespace {

TEST(ScreenAdapter, MarginsFromTheWindowShape) {
    struct Case { engine::Size device; float dx, dy; };
    const Case cases[] = {
        {{1920, 1080}, 0, 64.5f},   // 16:9 shows 1136 x 639
        {{1280, 720}, 0, 64.5f},
        {{1024, 768}, 56, 0},       // 4:3 shows 1024 x 768
        {{2048, 1536}, 56, 0},
        {{1136, 768}, 0, 0},
    };
    for (const Case& c : cases) {
        ScreenAdapterManager s;
        s.setVisibleSizeSource([&] { return ScreenAdapterManager::visibleSizeFor(c.device); });
        s.initScreenAdapterManager();
        EXPECT_FLOAT_EQ(s.getDxAndDy().x, c.dx) << c.device.width;
        EXPECT_FLOAT_EQ(s.getDxAndDy().y, c.dy) << c.device.width;
    }
}

TEST(ScreenAdapter, FitPointCases) {
    ScreenAdapterManager wide;   // 16:9
    wide.initScreenAdapterManager({1136, 639});
    ScreenAdapterManager square;  // 4:3
    square.initScreenAdapterManager({1024, 768});
    using V = engine::Vec2;
    struct Case { const ScreenAdapterManager* s; V in; std::optional<V> dir; V want; };
    const Case cases[] = {
        {&wide, {568, 384}, std::nullopt, {568, 384}},
        {&square, {568, 384}, std::nullopt, {568, 384}},
        {&wide, {1083, 641}, V{-1, -1}, {1083, 576.5f}},
        {&wide, {100, 700}, std::nullopt, {100, 635.5f}},
        {&wide, {100, 50}, std::nullopt, {100, 114.5f}},
        {&square, {1100, 700}, std::nullopt, {1044, 700}},
        {&square, {40, 700}, V{1, -1}, {96, 700}},
        {&square, {40, 700}, V{-1, 0}, {-16, 700}},  // dy 0: the rule without direction
        {&wide, {40, 700}, V{0, 1}, {40, 764.5f}},
    };
    for (const Case& c : cases) {
        V got = c.s->fitPoint(c.in.x, c.in.y, c.dir);
        EXPECT_FLOAT_EQ(got.x, c.want.x) << c.in.x << "," << c.in.y;
        EXPECT_FLOAT_EQ(got.y, c.want.y) << c.in.x << "," << c.in.y;
    }
    EXPECT_EQ(square.fitPointX(1100, 700), (V{1044, 700}));
    EXPECT_EQ(wide.fitPointX(100, 700), (V{100, 700}));
    EXPECT_EQ(wide.fitPointY(100, 700), (V{100, 635.5f}));
    EXPECT_EQ(square.fitPointY(1100, 700), (V{1100, 700}));
}

TEST(ScreenAdapter, ZoomOffAndUnsizedWindow) {
    AppData config;
    config.IS_OPEN_SCREEN_ZOOM = false;
    ScreenAdapterManager s(config);
    s.initScreenAdapterManager({1136, 639});
    EXPECT_FLOAT_EQ(s.DY, 64.5f);
    s.initScreenAdapterManager({568, 384});  // a window that shows half the area: scale stays 1
    EXPECT_FLOAT_EQ(s.DX, 284);
    EXPECT_FLOAT_EQ(s.DY, 192);

    ScreenAdapterManager z;
    z.initScreenAdapterManager({0, 0});
    EXPECT_EQ(z.getDxAndDy(), (engine::Vec2{0, 0}));
    EXPECT_EQ(z.getScreenSize(), (engine::Size{1136, 768}));
}

TEST(PathManager, FoldersUnderTheImageRoot) {
    PathManager p;
    EXPECT_EQ(p.getCommonImg("a.png"), "res/image/common/a.png");
    EXPECT_EQ(p.getPop("b.png"), "res/image/pop/b.png");
    EXPECT_EQ(p.getWorldBossRes("c.png"), "res/image/worldboss/c.png");
    EXPECT_EQ(p.getfonts("d.ttf"), "res/image/fonts/d.ttf");
}

}  // namespace
