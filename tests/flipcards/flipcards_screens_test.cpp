// The flip cards at 16:9 and 4:3: where the opening tutorial's taps land on them, and pictures
// for people (face up and revealed), left in the build folder under flipcards_screens/.
#include <filesystem>

#include "stage/StageFixture.h"

#include "dialog/GKFlipCardesDialog.h"
#include "guide/ClickGuideLayer.h"
#include "guide/GuideStepParts.h"
#include "guide/GuideTables.h"

namespace {

// The name ends up both in the test's name and in the picture's file name, so it has to suit both.
struct Device {
    const char* name;
    int width, height;
};

// Scans the steps of "ID_1" for the id and returns a reference into the guide tables, so nothing
// is copied. An id that is not there gives the null JSON value rather than a failure at this
// point.
const json& openingStep(long long id) {
    for (const json& step : jsonList(jsonGet(guideTables().GuideInfo, "ID_1"), "steps"))
        if (jsonInt(step, "id") == id) return step;
    return jsonNull();
}

}  // namespace

class FlipCardsOnDevices : public StageFixture, public ::testing::WithParamInterface<Device> {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // The screen size is set before the scene runs and the dialog is built, so that both are
        // laid out for this device.
        onDevice(GetParam().width, GetParam().height);
        harness->runScene(main);
        harness->step(1.0f / 60);
        box = std::make_shared<json>(fixture("flipcards/box_silver_item_vip.json"));
        // No chest is passed: these tests look only at the dialog itself.
        cards = GKFlipCardesDialog::create(box, nullptr);
        main->addChild(cards, 10);
        harness->run(0.4f);
    }
    // The step's box less 10 points a side, what a press must hit, lies inside the control.
    void expectStepOn(long long id, const std::string& control) {
        SCOPED_TRACE("ID_1 step " + std::to_string(id) + " on " + control);
        const json& step = openingStep(id);
        const std::optional<engine::Vec2> aim = ClickGuideLayer::aimOf(step);
        const std::optional<engine::Size> size = guideparts::sizeOf(jsonGet(step, "size"));
        ASSERT_TRUE(aim && size);
        engine::Node* n = node("GKFlipCardesDialog/" + control);
        ASSERT_TRUE(n);
        const engine::Rect outer = n->getWorldBoundingBox();
        // Two opposite corners are enough, since both boxes are upright rectangles. With an aim at
        // x = 500 and a width of 100, the control must cover 460 to 540.
        EXPECT_TRUE(outer.containsPoint({aim->x - size->width / 2 + 10, aim->y - size->height / 2 + 10}) &&
                    outer.containsPoint({aim->x + size->width / 2 - 10, aim->y + size->height / 2 - 10}))
            << "aim (" << aim->x << ", " << aim->y << ") control at (" << outer.minX() << ", " << outer.minY() << " .. "
            << outer.maxX() << ", " << outer.maxY() << ")";
    }
    // The device name is part of the file name; without it the second device's pictures would
    // overwrite the first's.
    void shoot(const std::string& name) {
        const auto dir = std::filesystem::current_path() / "flipcards_screens";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(harness->screenshot((dir / (name + "_" + GetParam().name + ".png")).string())) << name;
    }

    SharedJson box;
    std::shared_ptr<GKFlipCardesDialog> cards;
};

TEST_P(FlipCardsOnDevices, TheOpeningTutorialTapsTheShuffleTheMiddleCardAndTheBackButton) {
    // The shuffle button has to be checked before it is tapped, because the tap removes it. The
    // middle back, "back_2", exists only once the cards have turned, so its step comes last.
    expectStepOn(56, "shuffle_btn");
    expectStepOn(58, "back_btn");
    harness->tap("GKFlipCardesDialog/shuffle_btn");
    harness->run(1.1f);
    expectStepOn(57, "back_2");
}

TEST_P(FlipCardsOnDevices, FaceUpAndRevealed) {
    shoot("GKFlipCardesDialog_face_up");
    harness->tap("GKFlipCardesDialog/shuffle_btn");
    harness->run(1.1f);
    // The reply is put in place before the tap, since the tap sends the claim straight away. Index
    // 1 of kCardX is the middle card.
    server->setReply("map", "get_box_reward", R"({"status":1,"roll":1})");
    harness->tap(engine::Vec2{GKFlipCardesDialog::kCardX[1], GKFlipCardesDialog::kCardY});
    harness->run(0.5f);
    ASSERT_EQ(cards->state(), GKFlipCardesDialog::State::Revealed);
    shoot("GKFlipCardesDialog_revealed");
}

INSTANTIATE_TEST_SUITE_P(Devices, FlipCardsOnDevices,
                         ::testing::Values(Device{"16x9", 1366, 768}, Device{"4x3", 1024, 768}),
                         [](const ::testing::TestParamInfo<Device>& i) { return std::string(i.param.name); });
