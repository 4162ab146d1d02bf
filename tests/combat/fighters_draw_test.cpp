// A fight of two full line-ups with their figures, drawn again only where it changed: every frame
// is the frame drawn whole, and standing fighters leave most of the field as it was.
#include <filesystem>
#include <vector>

#include "BattleSceneFixture.h"
#include "engine/render/Renderer.h"

namespace {

TEST_F(BattleSceneTest, FramesDrawnAgainWhereTheyChangedAreTheWholeFrames) {
    APP_DATA.IS_XOCDE = true;
    gameData.COMBAT_CLEAN = false;  // the fighters stand at once, figures included
    play("nine_against_nine.json");
    engine::Renderer& r = harness->renderer();
    harness->setDrawEveryFrame(true);
    harness->step(1.0f / 60);
    std::vector<uint32_t> kept, whole;
    const double target = 1136.0 * 768.0;
    double redrawn = 0;
    const int frames = 150;  // 2.5 s: the lead-in and the first steps
    for (int i = 0; i < frames; ++i) {
        harness->step(1.0f / 60);
        ASSERT_TRUE(r.readFrame(kept));
        redrawn += double(r.redrawnPixels());
        r.invalidate();
        engine::Director::instance().drawScene();
        ASSERT_TRUE(r.readFrame(whole));
        long differing = 0;
        for (size_t p = 0; p < whole.size(); ++p) differing += (whole[p] & 0xFFFFFF) != (kept[p] & 0xFFFFFF);
        EXPECT_EQ(differing, 0) << "frame " << i;
        if (differing) {
            harness->screenshot((std::filesystem::temp_directory_path() / ("fighters_frame_" + std::to_string(i) + ".png")).string());
            break;
        }
    }
    EXPECT_TRUE(find("step")) << "the fight got going";
    // Each of 18 figures redrawn every frame was four tenths of the field a frame.
    EXPECT_LT(redrawn / (frames * target), 0.15);
}

}  // namespace
