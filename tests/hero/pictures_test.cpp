// For people: the three screens on the sample world at 16:9 and 4:3 once their fades are over,
// left in build/hero-screens.
#include "hero/HeroFixture.h"

namespace {

using Pictures = HeroFixture;

TEST_F(Pictures, EachScreenAtBothShapes) {
    struct Shape {
        const char* name;
        int width, height;
    };
    for (const Shape& s : {Shape{"16x9", 1366, 768}, Shape{"4x3", 1024, 768}}) {
        harness.reset();
        harness = std::make_unique<engine::Harness>(s.width, s.height);
        struct Opened {
            const char* key;
            const char* screen;
        };
        for (const Opened& o : {Opened{"fu_11", "HeroLayer"}, Opened{"fu_7", "BuZhenLayer"}, Opened{"look_hero_info", "LookHeroInfo"}}) {
            SCOPED_TRACE(std::string(s.name) + " " + o.screen);
            runMainScene();
            if (std::string(o.key) == "look_hero_info")
                ui().openui(o.key, json::parse(fixtures::read("hero/preview_skillinfo.json")));
            else
                ui().openui(o.key);
            settle();
            harness->run(0.5f);
            ASSERT_NE(node(o.screen), nullptr);
            screenshot(std::string(o.screen) + "_" + s.name);
        }
    }
}

}  // namespace
