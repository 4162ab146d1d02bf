// The hero card: what it shows of a preview record, and how it holds the hero wheel back.
#include "hero/HeroFixture.h"

#include "ui/hero/HeroWheel.h"
#include "ui/hero/LookHeroInfo.h"

namespace {

using Card = HeroFixture;

// Opens the hero card through the router over the running main scene and reads back its nodes; its
// content comes from the record handed to openui, so no request may reach the server. One test
// feeds it records of different classes and skill sources. The other puts a bare wheel layer into
// the scene under the wheel's tag and follows its dialog flag from the card's opening to its
// removal.
struct TestWheel : engine::Layer, HeroWheel {};

TEST_F(Card, ShowsTheRecordWithTheMainAttributeInRed) {
    struct Case {
        const char* name;
        json record;
        bool wuliRed;
        int stars;
        const char* skill;
    };
    const Case cases[] = {
        {"strength class, skill by id", {{"type", 1}, {"star", 0}, {"wuli", "90"}, {"skill", {{"id", 1}, {"description", "S"}}}}, true,
         0, "S"},
        {"intellect class, skill_desc", {{"type", 2}, {"star", 10}, {"skill", json::object()}, {"skill_desc", "D"}}, false, 10, "D"},
        {"any other class, skillinfo", {{"type", 7}, {"star", "3"}, {"skillinfo", {{"id", 2}, {"description", "I"}}}}, false, 3, "I"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runMainScene();
        ui().openui("look_hero_info", c.record);
        harness->run(0.4f);
        ASSERT_NE(node("LookHeroInfo"), nullptr);
        EXPECT_EQ(node("LookHeroInfo")->getLocalZOrder(), 25);
        const engine::Color4B red{255, 0, 0, 255}, white{255, 255, 255, 255};
        EXPECT_EQ(textColor("LookHeroInfo/wuli_lbl"), c.wuliRed ? red : white);
        // Only type 1 has wuli in red; types 2 and 7 both expect zhili, so an unlisted class falls
        // on this side.
        EXPECT_EQ(textColor("LookHeroInfo/zhili_lbl"), c.wuliRed ? white : red);
        for (int k = 1; k <= 10; ++k) EXPECT_EQ(shown("LookHeroInfo/star_" + std::to_string(k)), k <= c.stars) << k;
        EXPECT_EQ(text("LookHeroInfo/skill_text"), c.skill);
        EXPECT_EQ(server->requestCount(), 0u);
    }
}

TEST_F(Card, HoldsTheWheelBackWhileOpen) {
    auto wheel = std::make_shared<TestWheel>();
    scene()->addChild(wheel, 10, HeroWheel::kTag);
    const json record = json::parse(fixtures::read("hero/preview_skillinfo.json"));
    ui().openui("look_hero_info", record);
    harness->run(0.4f);
    EXPECT_TRUE(wheel->dialog);
    EXPECT_EQ(text("LookHeroInfo/talent_text"), "无双：武力提升15%");
    screenshot("look_hero_info");
    ASSERT_TRUE(harness->tap("LookHeroInfo/close"));
    harness->run(0.1f);
    // The flag holds while the card is still closing and drops only once it is gone, between 0.1 s
    // and 0.3 s after the tap.
    EXPECT_TRUE(wheel->dialog);
    harness->run(0.2f);
    EXPECT_FALSE(wheel->dialog);
    EXPECT_EQ(node("LookHeroInfo"), nullptr);

    // Opened elsewhere it touches nothing.
    wheel->removeFromParent();
    // The test's own shared pointer keeps the removed wheel alive, so its flag can still be read.
    ui().openui("look_hero_info", record);
    harness->run(0.4f);
    EXPECT_FALSE(wheel->dialog);
}

}  // namespace
