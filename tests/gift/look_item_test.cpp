// The equipment popup: its lines from the record, the glow only where the quality has one, and
// its place above a gift screen's drop list.
#include "gift/GiftFixture.h"

#include "engine/ui/Text.h"
#include "tool/SceneHelpers.h"
#include "ui/gift/GiftRows.h"
#include "ui/gift/GiftRules.h"
#include "ui/gift/LookItemLayer.h"

namespace {

// `type` picks the attribute's name and the profession line, `quality` the box, the name's colour
// and the glow.
json item(json quality, json type = 1) {
    return {{"id", 2101}, {"name", "青龙偃月刀"}, {"quality", quality}, {"needlevel", 30}, {"type", type}, {"power", 260}};
}

class LookItem : public GiftFixture {
protected:
    // 25 is also the order the popup gets when it is opened through the router, as the last test
    // checks.
    void open(const json& record) {
        add(LookItemLayer::create(record), 25);
        harness->run(0.5f, 1.0f / 30);
    }
};

TEST_F(LookItem, DrawsTheRecord) {
    open(item(5, 2));
    EXPECT_TRUE(showsFrame("LookItemLayer/item_box", "props_box_5.png"));
    EXPECT_TRUE(showsFrame("LookItemLayer/item_pic", "2101.png"));
    // The cast is needed for the text colour, which the label's string does not give.
    auto* name = dynamic_cast<engine::ui::Text*>(node("LookItemLayer/item_name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "青龙偃月刀");
    const engine::Color3B q = get_item_color(5);
    EXPECT_EQ(name->getTextColor().r, q.r);
    EXPECT_EQ(name->getTextColor().g, q.g);
    EXPECT_EQ(name->getTextColor().b, q.b);
    EXPECT_EQ(labelText("LookItemLayer/item_level"), gift::levelLine(item(5, 2)));
    EXPECT_EQ(labelText("LookItemLayer/item_attr"), STRING.text("item_attribute", 2) + "：260");
    EXPECT_EQ(labelText("LookItemLayer/item_job"), STRING.text("pack_1") + STRING.text("profession", 2));
}

// Runs one past both ends, so qualities 1 and 7 prove the limits.
TEST_F(LookItem, AGlowOnlyForQualitiesTwoToSix) {
    for (int q = 1; q <= 7; ++q) {
        open(item(q));
        EXPECT_EQ(node("LookItemLayer/item_box/glow") != nullptr, q >= 2 && q <= 6) << q;
        // Without this the next round could find the earlier popup by the same name and check the
        // wrong glow.
        if (auto* screen = node("LookItemLayer")) screen->removeFromParent();
    }
}

// Opened through the router, because the order above the drop list is set there and not by the
// popup itself. The shared parent matters: local orders rank just the children of one node.
TEST_F(LookItem, OpensAboveADropList) {
    router->live = true;
    gift::showDrops({{"silver.png", "x5", 0.7f}});
    Global::uiMgr->openui("look_item", item(3));
    harness->step(1.0f / 60);
    engine::Node* popup = node("LookItemLayer");
    engine::Node* drops = node("DropHintLayer");
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(drops, nullptr);
    EXPECT_EQ(popup->getParent(), drops->getParent());
    EXPECT_EQ(popup->getLocalZOrder(), 25);
    EXPECT_GT(popup->getLocalZOrder(), drops->getLocalZOrder());
}

}  // namespace
