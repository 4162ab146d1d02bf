// The main scene of a veteran (every HUD element, the home city) drawn with the renderer's
// shortcuts and without: the same picture pixel for pixel, with the hidden city layers left out,
// at rest, scrolled to fractional positions and while its decorations move.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/TestNames.h"
#include "engine/render/Renderer.h"
#include "map/MainCityMapLayer.h"
#include "menu/MenuFixture.h"

namespace {

json veteran() {
    return {{"nickname", "白虎老将"}, {"level", 199}, {"exp", 8800}, {"levelupexp", 12000}, {"vip", 12},
            {"combat", 986000}, {"act", 120}, {"act_limit", 150}, {"silver", 12345678}, {"gold", 88000},
            {"newmail", 1}, {"activity_popo", 1}, {"newgift", 1}, {"levelgift", 1}, {"first_recharge", 1},
            {"rank", 3}, {"levy", {{"times", 3}, {"alltimes", 10}}}, {"exercise", 1}, {"springlottery", 1},
            {"race", 1}, {"blackmarket", 1}, {"jadegacha", 1}, {"anniversary", 1}, {"red_packet", 1}};
}

class MainSceneDrawTest : public MenuFixture {
protected:
    // The veteran's main scene running; its city, or null.
    MainCityMapLayer* startCity() {
        record(veteran());
        if (!runMain()) return nullptr;
        return dynamic_cast<MainCityMapLayer*>(harness->find("MainCityMapLayer"));
    }
    std::vector<uint32_t> frame() {
        std::vector<uint32_t> px;
        engine::Director::instance().drawScene();
        EXPECT_TRUE(harness->renderer().readFrame(px));
        return px;
    }
    // Both ways of drawing the frame as it stands; the shortcuts' frame is kept as a picture.
    void expectSame(const std::string& what) {
        engine::Renderer& r = harness->renderer();
        r.setOpaqueFastPath(false);
        r.setCullingEnabled(false);
        std::vector<uint32_t> plain = frame();
        r.setOpaqueFastPath(true);
        r.setCullingEnabled(true);
        std::vector<uint32_t> fast = frame();
        EXPECT_GT(r.hiddenDraws(), 0u) << what << ": the far picture and the strip lie under the ground";
        long differing = 0;
        for (size_t i = 0; i < fast.size(); ++i) differing += (fast[i] & 0xFFFFFF) != (plain[i] & 0xFFFFFF);
        EXPECT_EQ(differing, 0) << what;
        if (differing == 0) return;
        auto dir = std::filesystem::temp_directory_path();
        harness->screenshot((dir / ("main_scene_" + currentTestFileName() + "_" + what + ".png")).string());
    }
};

TEST_F(MainSceneDrawTest, ShortcutsLeaveThePictureAsItWas) {
    MainCityMapLayer* city = startCity();
    ASSERT_TRUE(city);
    expectSame("at_rest");
    for (float x : {-0.4f, -517.6f, city::kScrollLimit + 0.3f}) {
        city->mapLayer()->setPosition(x, 0);
        harness->step(1.0f / 60);
        expectSame("scrolled_" + std::to_string(int(x)));
    }
    for (int i = 0; i < 20; ++i) harness->step(0.07f);
    expectSame("decorations_moved");
}

// Drawn again only where it changed since the last frame, after each of a run of changes, the
// frame is the one drawn whole.
TEST_F(MainSceneDrawTest, DrawnAgainOnlyWhereItChangedItIsTheWholeFrame) {
    MainCityMapLayer* city = startCity();
    ASSERT_TRUE(city);
    engine::Renderer& r = harness->renderer();
    harness->setDrawEveryFrame(true);
    std::vector<uint32_t> kept, whole;
    auto check = [&](const std::string& what) {
        ASSERT_TRUE(r.readFrame(kept));
        const unsigned long redrawn = r.redrawnPixels();
        r.invalidate();
        engine::Director::instance().drawScene();
        ASSERT_TRUE(r.readFrame(whole));
        long differing = 0;
        for (size_t i = 0; i < whole.size(); ++i) differing += (whole[i] & 0xFFFFFF) != (kept[i] & 0xFFFFFF);
        EXPECT_EQ(differing, 0) << what << " (" << redrawn << " pixels drawn again)";
        if (differing) harness->screenshot((std::filesystem::temp_directory_path() / ("main_scene_changed_" + what + ".png")).string());
    };
    harness->step(1.0f / 60);
    harness->step(1.0f / 60);
    check("at_rest");
    for (int i = 0; i < 30; ++i) {
        harness->step(0.07f);
        check("decorations_" + std::to_string(i));
    }
    for (float x : {-0.4f, -517.6f}) {
        city->mapLayer()->setPosition(x, 0);
        harness->step(1.0f / 60);
        check("scrolled_" + std::to_string(int(x)));
    }
    // Dragged a few points a frame: the stand-in city is a one-colour ground with boxes whose
    // rows repeat, so only their ends, the names on them and what lies over those are drawn again.
    const unsigned long target = (unsigned long)(r.view().device.width * r.view().device.height);
    int inPart = 0;
    for (int i = 0; i < 12; ++i) {
        const float by = i < 8 ? -4.0f : 3.0f;
        city->mapLayer()->setPosition(city->mapLayer()->getPosition().x + by, 0);
        harness->step(1.0f / 60);
        inPart += r.redrawnPixels() * 4 < target;
        check("dragged_" + std::to_string(i));
    }
    EXPECT_GE(inPart, 10) << "dragged frames drawn again in less than a quarter of the target";
}

}  // namespace
