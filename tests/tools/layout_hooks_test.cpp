// The game's answers to a layout's textKey and pin: its text table and the screen adapter.
#include <gtest/gtest.h>

#include "GameInit.h"
#include "base/Global.h"
#include "commonData/StringTable.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "manager/ScreenAdapterManager.h"

namespace {

using engine::Vec2;

class LayoutHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(STRING.loadFile(std::string(HG_SOURCE_DIR) + "/res/text/zh-cn.json"));
        wireLayoutHooks();
    }
    void TearDown() override {
        engine::ui::LayoutLoader::setTextHook(nullptr);
        engine::ui::LayoutLoader::setPinHook(nullptr);
        Global::scrAdapter.reset();
    }
    static Vec2 pinned(const char* pin, Vec2 at) {
        std::string text = R"({"type": "Widget", "position": [)" + std::to_string(at.x) + ", " +
                           std::to_string(at.y) + R"(], "pin": ")" + pin + "\"}";
        auto r = engine::ui::LayoutLoader::loadString(text, pin);
        EXPECT_TRUE(r) << r.error;
        return r ? r.root->getPosition() : Vec2();
    }
};

// The corner pieces the sign-in screens place by hand land where those screens put them.
TEST_F(LayoutHooksTest, PinsKeepTheirDistanceToTheVisibleEdges) {
    struct Case {
        engine::Size visible;
        const char* pin;
        Vec2 at, want;
    };
    const Case cases[] = {
        {{1024, 768}, "topRight", {1083, 700}, {1027, 700}},     // 4:3 crops 56 at each side
        {{1136, 639}, "topRight", {1083, 700}, {1083, 635.5f}},  // 16:9 crops 64.5 top and bottom
        {{1136, 639}, "topLeft", {60, 700}, {60, 635.5f}},
        {{1024, 768}, "bottomLeft", {60, 40}, {116, 40}},
        {{1136, 639}, "bottomRight", {1100, 40}, {1100, 104.5f}},
        {{1024, 768}, "left", {60, 700}, {116, 700}},  // an edge moves one axis only
        {{1136, 639}, "left", {60, 700}, {60, 700}},
        {{1136, 639}, "top", {1100, 700}, {1100, 635.5f}},
    };
    for (const Case& c : cases) {
        Global::scrAdapter = std::make_shared<ScreenAdapterManager>();
        Global::scrAdapter->initScreenAdapterManager(c.visible);
        Vec2 got = pinned(c.pin, c.at);
        EXPECT_FLOAT_EQ(got.x, c.want.x) << c.pin << " on " << c.visible.width << "x" << c.visible.height;
        EXPECT_FLOAT_EQ(got.y, c.want.y) << c.pin << " on " << c.visible.width << "x" << c.visible.height;
    }
    // Before the adapter exists a pin keeps the layout's position.
    Global::scrAdapter.reset();
    EXPECT_EQ(pinned("topRight", {1083, 700}), Vec2(1083, 700));
}

TEST_F(LayoutHooksTest, TextKeysShowTheTextTable) {
    auto r = engine::ui::LayoutLoader::loadString(
        R"({"type": "Layout", "children": [{"type": "Text", "name": "t", "textKey": "checkUpdata"},
            {"type": "Text", "name": "gone", "textKey": "no_such_key_here"}]})",
        "keys");
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(engine::ui::findWidgetAs<engine::ui::Text>(r.root.get(), "t")->getString(), STRING.text("checkUpdata"));
    EXPECT_FALSE(STRING.text("checkUpdata").empty());
    // A key the table lacks shows the table's visible marker, never an empty label.
    EXPECT_EQ(engine::ui::findWidgetAs<engine::ui::Text>(r.root.get(), "gone")->getString(),
              StringTable::marker("no_such_key_here"));
}

}  // namespace
