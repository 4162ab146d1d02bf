// The shell: shine and stars by win code, the star chain on the virtual clock, the shake.
#include "FinishFixture.h"

#include "engine/ui/ImageView.h"

namespace {

// Builds the smallest report these tests need. The code is a json value, not an int, so a case can
// send it as a number or as text.
json stageReport(json win) {
    return json{{"info", {{"battle_type", "map_action"}, {"win", win}, {"exp", 5}, {"gettype", 0}}}};
}

std::string pictureOf(engine::Node* n) {
    auto* view = dynamic_cast<engine::ui::ImageView*>(n);
    return view ? view->describe() : "<none>";
}

}  // namespace

TEST_F(FinishTest, ShineAndStarsFollowTheWinCode) {
    struct Case {
        json win;
        const char* shine;
        int stars;
    };
    // Every code below zero shares the lose picture and zero has its own; above zero the code is
    // also the star count. The last case sends "3" as a string and expects the same three stars as
    // a number would give.
    const Case cases[] = {{-3, "battleend_lose_shine.png", 0}, {-2, "battleend_lose_shine.png", 0},
                          {-1, "battleend_lose_shine.png", 0}, {0, "battleend_equal_shine.png", 0},
                          {1, "battleend_win_shine.png", 1},   {2, "battleend_win_shine.png", 2},
                          {"3", "battleend_win_shine.png", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.win.dump());
        ASSERT_TRUE(showReport(stageReport(c.win)));
        EXPECT_NE(pictureOf(node("shine")).find(c.shine), std::string::npos) << pictureOf(node("shine"));
        const float before = node("shine")->getRotation();
        // 180 frames of 1/60 s are 3 s, so at 60 degrees a second the shine gains 180. That also
        // outlasts the last landing at about 0.9 s, so the stars are counted after the chain is
        // over.
        for (int i = 0; i < 180; ++i) harness->step(1.0f / 60);
        EXPECT_NEAR(node("shine")->getRotation() - before, 180, 1) << "half a turn every 3 s";
        int stars = 0;
        for (int k = 1; k <= 3; ++k) stars += node("star_" + std::to_string(k)) ? 1 : 0;
        EXPECT_EQ(stars, c.stars);
        for (int k = 1; k <= 3; ++k) EXPECT_TRUE(node("star_slot_" + std::to_string(k)));
        EXPECT_FALSE(visible("share_btn")) << "no first clear: no share";
    }
}

TEST_F(FinishTest, StarsLandOneAfterAnotherAndShakeTheMainLayer) {
    auto* shell = static_cast<FinishLayer*>(showReport(stageReport(3)))->shell();
    ASSERT_TRUE(shell);
    std::vector<double> landings;
    std::vector<bool> bursts;
    bool shaken = false;
    double t = 0;
    int seen = 0;
    // 90 frames make 1.5 s, which leaves about 0.6 s after the third landing for the shake to
    // settle before the final position check.
    for (int i = 0; i < 90; ++i) {
        harness->step(1.0f / 60);
        t += 1.0 / 60;
        if (main->getPosition().y != 0) shaken = true;
        // Adds at most one entry per frame, so two stars landing in the same frame would leave
        // fewer than three landings and fail the size check.
        if (shell->landed() > seen) {
            seen = shell->landed();
            landings.push_back(t);
            bursts.push_back(node("star_burst_" + std::to_string(seen)) != nullptr);
        }
    }
    ASSERT_EQ(landings.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        // Expected at 0.3, 0.6 and 0.9 s. The tolerance is just over one frame (0.0167 s), because
        // a landing is only noticed after the step that contains it.
        EXPECT_NEAR(landings[k], 0.3 * (k + 1), 0.02);
        EXPECT_TRUE(bursts[k]) << "a burst per landing";
    }
    EXPECT_TRUE(shaken);
    EXPECT_EQ(main->getPosition().y, 0) << "the shake ends where it began";
    // Landed on its slot, upright, at full size.
    auto* star = node("star_3");
    ASSERT_TRUE(star);
    EXPECT_NEAR(star->getPosition().x, 698, 0.5);
    EXPECT_NEAR(star->getPosition().y, 580, 0.5);
    EXPECT_NEAR(star->getScale(), 1, 0.01);
}

TEST_F(FinishTest, WithoutAShakenLayerOnlyTheShakeIsLeftOut) {
    auto* shell = static_cast<FinishLayer*>(showReport(stageReport(1), false))->shell();
    // One step of 0.35 s passes the first landing at 0.3 s.
    harness->step(0.35f);
    EXPECT_EQ(shell->landed(), 1);
    EXPECT_TRUE(traced("star-land k=1"));
    EXPECT_FALSE(traced("star-land k=1 shake"));
    EXPECT_FALSE(node("star_2"));
}
