// Scene helpers and the CommonTool operations on the running scene.
#include <gtest/gtest.h>

#include "commonData/AppData.h"
#include "commonData/StringTable.h"
#include "engine/testing/Harness.h"
#include "tool/CommonTool.h"
#include "tool/SceneHelpers.h"

namespace {

TEST(GetItemColor, QualityAsNumberOrText) {
    // Qualities 2 to 7 have their own colours, given as a number or as numeric text. Anything else
    // is white: values outside that range, non-numeric text, null, and numbers that are not whole
    // or don't fit an int. So 4.5 is not cut down to 4, which would give {214, 166, 0}.
    struct Case { json quality; engine::Color3B color; } cases[] = {
        {2, {9, 150, 76}},    {"3", {18, 98, 188}}, {4, {214, 166, 0}}, {5, {141, 0, 162}},
        {"6", {197, 0, 0}},   {7, {244, 121, 32}},  {1, {255, 255, 255}}, {0, {255, 255, 255}},
        {8, {255, 255, 255}}, {"x", {255, 255, 255}}, {nullptr, {255, 255, 255}},
        {4.5, {255, 255, 255}}, {1e30, {255, 255, 255}}, {-4, {255, 255, 255}},
    };
    for (const auto& c : cases) EXPECT_EQ(get_item_color(c.quality), c.color) << c.quality.dump();
}

TEST(SceneHelpers, RunningSceneLayersAndSprites) {
    engine::Harness harness;
    EXPECT_EQ(get_current_scene(), nullptr);
    auto scene = create_scene();
    harness.runScene(scene);
    EXPECT_EQ(get_current_scene(), scene.get());
    EXPECT_EQ(get_new_layer()->getChildrenCount(), 0u);
    // A missing picture still gives a sprite, drawn as a placeholder.
    auto sprite = get_sprite("res/image/missing_for_test.png");
    // Stops the test here on a null sprite, since the next line dereferences it.
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->isPlaceholder());
    // Compares addresses, because the helper must return the shared cache itself and not a copy.
    EXPECT_EQ(&get_sp_cache(), &engine::SpriteFrameCache::instance());
}

TEST(ChangeBackgroundLayer, ReplacesTheTaggedLayerAtZeroAndLeavesTheRest) {
    engine::Harness harness;
    auto scene = create_scene();
    harness.runScene(scene);
    const int tag = APP_DATA.BACKGROUND_LAYER_TAG;
    // The test keeps its own handle to this layer, so it can still ask for its parent after the
    // removal and add it again further down.
    auto city = get_new_layer();
    scene->addChild(city, 1, tag);
    auto menu = get_new_layer();
    scene->addChild(menu, 2, APP_DATA.MENU_LAYER_TAG);

    auto map = get_new_layer();
    CommonTool::changeBackgroundLayer(map);
    EXPECT_EQ(city->getParent(), nullptr);
    EXPECT_EQ(scene->getChildByTag(tag), map);
    // The old background sat at order 1. The new one goes to 0 regardless, so it doesn't inherit
    // the place of the layer it replaces.
    EXPECT_EQ(map->getLocalZOrder(), 0);
    EXPECT_EQ(menu->getParent(), scene.get());
    EXPECT_EQ(scene->getChildrenCount(), 2u);

    // Without a background layer it is simply added.
    scene->removeChildByTag(tag);
    CommonTool::changeBackgroundLayer(city);
    EXPECT_EQ(scene->getChildByTag(tag), city);
}

// Exactly 10000 is still written out in digits. 25000 becomes 2 plus the unit word: the remaining
// 5000 is dropped, neither rounded up nor shown as a fraction.
TEST(NumToTenThousand, TakesTheUnitWordFromTheTextTable) {
    EXPECT_EQ(CommonTool::NumToTenThousand(10000), "10000");
    EXPECT_EQ(CommonTool::NumToTenThousand(25000), "2" + STRING.text("ten_thousand"));
}

}  // namespace
