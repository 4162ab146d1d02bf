// For people: the hall's three panels, a leap half-way and the quick-training dialog with two
// result rows, at 16:9 and 4:3, left in the build folder (training-screens/).
#include "training/TrainingFixture.h"

namespace {

using namespace trainingTest;

// Walks through the hall's panels, a leap and the quick-training dialog at two window shapes and
// saves a picture at each stop. The pictures are not compared with anything; the test fails only
// if the hall, the dialog or a tap is missing.
class Pictures : public TrainingFixture {};

TEST_F(Pictures, HallPanelsALeapAndTheDialogAtBothShapes) {
    struct Shape {
        const char* name;
        int width, height;
    };
    for (const Shape& s : {Shape{"16x9", 1920, 1080}, Shape{"4x3", 1024, 768}}) {
        SCOPED_TRACE(s.name);
        // The old harness is destroyed first; assigning alone would build the new one while the
        // old still exists.
        harness.reset();
        harness = std::make_unique<engine::Harness>(s.width, s.height);
        const std::string tag = std::string("_") + s.name;

        runMainScene();
        ASSERT_NE(open(), nullptr);
        tapFrame(2);
        screenshot("duration_panel" + tag, "training-screens");
        tapFrame(1);
        harness->run(1.0f);
        screenshot("training_panel" + tag, "training-screens");
        reply("practice", "go_leap", {{"status", 1}, {"info", {{"gold", 470}, {"addexp", 400}, {"hit", 2}, {"level", 32},
                                                               {"exp", 500}, {"levelupexp", 1100}, {"isturn", 0},
                                                               {"ratio", 10}, {"next", 10}, {"freetimes", 2}}}});
        tapHall("leap_btn");
        // The two-level leap needs about 0.8 s, so the bar is still moving here; the further
        // second lets it finish before hero 3 is chosen.
        harness->run(0.25f);
        screenshot("leap_midway" + tag, "training-screens");
        harness->run(1.0f);
        tapFrame(3);
        screenshot("rebirth_panel" + tag, "training-screens");

        tapFrame(1);
        tapHall("quick_btn");
        harness->run(0.4f);
        ASSERT_NE(dialog(), nullptr);
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(harness->tap("QuickTrainLayer/btn"));
            settle();
        }
        harness->run(0.6f);
        screenshot("quick_train_two_rows" + tag, "training-screens");
        // Keeps this shape's leap answer out of the next.
        server->clearReplies();
    }
}

}  // namespace
