/*
 * Checks particle systems and motion streaks in a running scene, and the plist reader on text
 * built in memory. The tests move time with Harness::step, so births, deaths and fading can be
 * worked out from the step lengths. Running supplies a harness whose empty scene is already
 * running; a test adds its node there, steps, and then looks at counts, parent links or lit
 * pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TextTestUtil.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"

using namespace engine;
using texttest::litBox;
using texttest::writeFile;

namespace {

std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries +
           "</dict></plist>\n";
}

// Nothing is escaped, so a key or value must not contain markup characters such as < or &.
std::string entry(const std::string& key, const std::string& value, const char* tag = "real") {
    return "<key>" + key + "</key><" + tag + ">" + value + "</" + tag + ">";
}

TEST(ParticleSystem, ReadsTheCommonPlistKeys) {
    ParticleConfig c;
    Vec2 source;
    std::string xml = plist(entry("maxParticles", "40", "integer") + entry("duration", "1.5") +
                            entry("particleLifespan", "2") + entry("gravityx", "3") +
                            entry("gravityy", "-9") + entry("finishParticleSize", "-1") +
                            entry("startColorRed", "0.25") + entry("speed", "not a number") +
                            entry("sourcePositionx", "160") + entry("sourcePositiony", "240") +
                            entry("textureFileName", "spark.png", "string"));
    // The source position comes back through a pointer of its own, not in the config; the calls at
    // the end of this test leave it out.
    ASSERT_TRUE(ParticleSystem::parsePlist(xml, c, &source));
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_FLOAT_EQ(c.duration, 1.5f);
    EXPECT_FLOAT_EQ(c.life, 2);
    EXPECT_EQ(c.gravity, Vec2(3, -9));
    // A negative end size must come through as written and not be clamped to 0.
    EXPECT_FLOAT_EQ(c.endSize, -1);
    EXPECT_FLOAT_EQ(c.startColor.r, 0.25f);
    EXPECT_FLOAT_EQ(c.speed, ParticleConfig{}.speed);  // unreadable values keep the default
    EXPECT_EQ(source, Vec2(160, 240));
    EXPECT_EQ(c.textureFile, "spark.png");

    // A readable plist whose root is an array is refused just like text that is no XML at all.
    EXPECT_FALSE(ParticleSystem::parsePlist("<plist><array/></plist>", c));
    EXPECT_FALSE(ParticleSystem::parsePlist("not xml at all <", c));
}

TEST(ParticleSystem, MissingFileGivesADrawableDefault) {
    auto p = ParticleSystem::create("effects/no_such_effect.plist");
    // A missing file does not give null: the system starts on the default config and still has a
    // texture.
    EXPECT_TRUE(p->getTexture());
    EXPECT_EQ(p->config().maxParticles, ParticleConfig{}.maxParticles);
    EXPECT_TRUE(p->isActive());
}

// The harness is declared first, so it is built before the scene and destroyed after it.
struct Running {
    Harness h;
    ScenePtr scene = Scene::create();
    Running() { h.runScene(scene); }
};

TEST(ParticleSystem, EmitsAtItsRateOnTheVirtualClock) {
    // 50 particles living 2 s: 25 a second, as the files mean it.
    std::string file = writeFile("rate.plist", plist(entry("maxParticles", "50", "integer") +
                                                     entry("particleLifespan", "2") +
                                                     entry("duration", "-1")));
    Running run;
    auto p = ParticleSystem::create(file);
    p->setRandomSeed(7);
    run.scene->addChild(p);
    // Each tick of 0.1 s should add 2.5 particles. The run ends after 1 s, before the first
    // particle reaches its 2 s, so the count is births alone; the tolerance covers fractions of a
    // particle.
    for (int tick = 1; tick <= 10; ++tick) {
        run.h.step(0.1f);
        EXPECT_NEAR(double(p->getParticleCount()), 2.5 * tick, 1.0) << "tick " << tick;
    }
}

TEST(ParticleSystem, CountNeverExceedsTheTotal) {
    ParticleConfig c;
    // At 100 a second a step of 0.05 s is worth 5 births, so the total is reached almost at once
    // and later steps press against it. A life of 10 s outlasts the 1.5 s run, so no death makes
    // room.
    c.maxParticles = 5;
    c.life = 10;
    c.emissionRate = 100;
    Running run;
    auto p = ParticleSystem::createWithConfig(c);
    run.scene->addChild(p);
    for (int i = 0; i < 30; ++i) {
        run.h.step(0.05f);
        ASSERT_LE(p->getParticleCount(), 5u);
    }
    EXPECT_EQ(p->getParticleCount(), 5u);
}

TEST(ParticleSystem, StopsAfterItsDurationAndRemovesItself) {
    ParticleConfig c;
    c.maxParticles = 20;
    c.life = 0.3f;
    c.duration = 0.5f;
    Running run;
    auto p = ParticleSystem::createWithConfig(c);
    p->setAutoRemoveOnFinish(true);
    // The scene must hold the last strong reference, which is why p is reset after it is added.
    // The weak pointer then shows whether removal really frees the system.
    std::weak_ptr<ParticleSystem> weak = p;
    run.scene->addChild(p);
    p.reset();
    // Five steps reach the duration of 0.5 s, so emission is over while particles born late are
    // still alive. Five more outlast their 0.3 s, and only then does the node leave the scene.
    for (int i = 0; i < 5; ++i) run.h.step(0.1f);
    ASSERT_FALSE(weak.expired());
    EXPECT_FALSE(weak.lock()->isActive());
    EXPECT_GT(weak.lock()->getParticleCount(), 0u);  // the last ones still live out their time
    for (int i = 0; i < 5; ++i) run.h.step(0.1f);
    EXPECT_EQ(run.scene->getChildrenCount(), 0u);
    EXPECT_TRUE(weak.expired());
}

TEST(ParticleSystem, WithoutAutoRemoveStaysAndCanRestart) {
    ParticleConfig c;
    c.life = 0.2f;
    c.duration = 0.2f;
    Running run;
    auto p = ParticleSystem::createWithConfig(c);
    run.scene->addChild(p);
    // After 1 s both the duration and the last lives are over. Removal was not asked for, so the
    // node keeps its parent.
    for (int i = 0; i < 10; ++i) run.h.step(0.1f);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_EQ(p->getParent(), run.scene.get());
    // The restart begins a new duration of 0.2 s, and a single step of 0.1 s falls inside it.
    p->resetSystem();
    run.h.step(0.1f);
    EXPECT_TRUE(p->isActive());
    EXPECT_GT(p->getParticleCount(), 0u);
}

TEST(ParticleSystem, FreeParticlesStayWhereTheyWereBorn) {
    ParticleConfig c;
    // These settings give one unchanging dot: no speed, no colour change, and a life longer than
    // the test. The high rate makes sure it is born in the first step of 0.05 s.
    c.maxParticles = 1;
    c.life = 10;
    c.emissionRate = 100;
    c.speed = 0;
    c.startSize = 12;
    c.endColor = c.startColor;
    Running run;
    auto p = ParticleSystem::createWithConfig(c);
    p->setPosition(300, 300);
    run.scene->addChild(p);
    run.h.step(0.05f);
    ASSERT_EQ(p->getParticleCount(), 1u);
    // Moving the node after the birth must leave the dot at 300, as the position type is still the
    // default.
    p->setPosition(600, 300);
    run.h.step(0.05f);
    Rect ink = litBox(run.h, Rect(250, 250, 400, 100), 30);
    EXPECT_NEAR(ink.midX(), 300, 3);
    EXPECT_NEAR(ink.midY(), 300, 3);

    // The first system has to go, or its dot would lie in the same search area and shift the
    // measured centre.
    p->removeFromParent();

    auto grouped = ParticleSystem::createWithConfig(c);
    grouped->setPositionType(ParticleSystem::PositionType::GROUPED);
    grouped->setPosition(300, 300);
    run.scene->addChild(grouped);
    run.h.step(0.05f);
    grouped->setPosition(600, 300);
    run.h.step(0.05f);
    ink = litBox(run.h, Rect(250, 250, 400, 100), 30);
    EXPECT_NEAR(ink.midX(), 600, 3);
}

TEST(MotionStreak, GrowsAsTheNodeMovesAndFadesAfterItsFadeTime) {
    Running run;
    auto streak = MotionStreak::create(0.3f, 5, 10, Color3B::white());
    streak->setPosition(100, 400);
    run.scene->addChild(streak);
    run.h.step(0.03f);
    size_t last = streak->getPointCount();
    EXPECT_EQ(last, 1u);
    // Each move of 20 is well over the minimum segment of 5. By the last one 0.21 s have passed,
    // less than the fade time of 0.3 s, so no point has expired and the count can only grow.
    for (int i = 1; i <= 6; ++i) {
        streak->setPosition(100.f + 20.f * float(i), 400);
        run.h.step(0.03f);
        EXPECT_GT(streak->getPointCount(), last);
        last = streak->getPointCount();
    }
    // The ribbon lies along the path.
    Rect ink = litBox(run.h, Rect(90, 380, 140, 40), 20);
    // The path runs from x 100 to 220. The slack is wider at the old end, where the ribbon has
    // partly faded.
    EXPECT_LE(ink.minX(), 125);
    EXPECT_GE(ink.maxX(), 215);
    EXPECT_NEAR(ink.midY(), 400, 2);

    // Smaller moves than the minimum segment lay no point.
    size_t before = streak->getPointCount();
    // This is 2 away from the last point at 220. The short step keeps the oldest point within its
    // fade time, so the count cannot change for that reason.
    streak->setPosition(222, 400);
    run.h.step(0.01f);
    EXPECT_EQ(streak->getPointCount(), before);

    // Standing still past the fade time: only the current point is left, nothing drawn.
    for (int i = 0; i < 12; ++i) run.h.step(0.03f);
    // Twelve steps make 0.36 s, past the 0.3 s. One point alone forms no segment to draw.
    EXPECT_EQ(streak->getPointCount(), 1u);
    EXPECT_EQ(litBox(run.h, Rect(90, 380, 140, 40), 20).size, Size());
}

}  // namespace
