// For people: the bag, strengthening and talent screens on the sample world at 16:9 and 4:3
// once their fades are over, left in build/bag-screens.
#include <filesystem>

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
        for (const Opened& o : {Opened{"fu_6", "pack"}, Opened{"fu_8", "qianghua"}, Opened{"talent", "TalentLayer"}}) {
            SCOPED_TRACE(std::string(s.name) + " " + o.screen);
            runMainScene();
            ui().openui(o.key);
            settle();
            harness->run(0.5f);
            ASSERT_NE(node(o.screen), nullptr);
            const std::string out = std::string(HG_SOURCE_DIR) + "/build/bag-screens";
            std::filesystem::create_directories(out);
            EXPECT_TRUE(harness->screenshot(out + "/" + o.screen + "_" + s.name + ".png"));
        }
    }
}

}  // namespace
