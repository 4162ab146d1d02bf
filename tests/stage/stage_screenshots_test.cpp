// Pictures of the stage dialogs for people, at 16:9 and 4:3, once their fade-in is over and the
// comment stream has run for a few seconds; left in the build folder under stage_screens/.
#include <filesystem>

#include "StageFixture.h"
#include "dialog/FailDialog.h"
#include "dialog/GKInfoDialog.h"
#include "dialog/GkMopLayer.h"
#include "dialog/StrategyDialog.h"
#include "menu/CaptionInputDialog.h"
#include "menu/CaptionLayer.h"

namespace {

// Each call to shoot puts one dialog over a plain layer in a new scene, lets the harness run its
// frames and writes a PNG named after the dialog and the device. The suite runs once per Device,
// and the screen size is set before a dialog is created. The assertions check that a picture could
// be written, not how it looks. The scene of the last shoot stays up, so the taps on the sweep
// dialog must come before the next one.
struct Device {
    const char* name;
    int width, height;
};

}  // namespace

class StageScreens : public StageFixture, public ::testing::WithParamInterface<Device> {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        onDevice(GetParam().width, GetParam().height);
        // The seed belongs to the class, not to one layer, so it is set before a caption layer
        // exists and has to be cleared again in TearDown, or later tests in the same process would
        // inherit it.
        CaptionLayer::setSeed(7);
    }
    void TearDown() override {
        CaptionLayer::setSeed(std::nullopt);
        StageFixture::TearDown();
    }
    void shoot(const engine::NodePtr& node, const std::string& name, float seconds = 0.5f) {
        auto scene = engine::Scene::create();
        auto map = engine::LayerColor::create(engine::Color4B(60, 80, 60, 255));
        scene->addChild(map, 0, APP_DATA.BACKGROUND_LAYER_TAG);
        harness->runScene(scene);
        scene->addChild(node, 10);
        harness->run(seconds, 0.03f);
        const auto dir = std::filesystem::current_path() / "stage_screens";
        std::filesystem::create_directories(dir);
        // An EXPECT, so that one picture that can't be written doesn't stop the others.
        EXPECT_TRUE(harness->screenshot((dir / (name + "_" + GetParam().name + ".png")).string())) << name;
    }
};

TEST_P(StageScreens, EachDialogAfterItsFadeIn) {
    json info = fixture("stage/stage_info_starred.json");
    info["info"]["nowmaxtimes"] = 0;
    info["info"]["coin"] = 20;
    shoot(GKInfoDialog::create(info), "GKInfoDialog_comments_running", 4);
    shoot(StrategyDialog::create(fixture("stage/report_list_10.json")), "StrategyDialog");
    auto mop = GkMopLayer::create(fixture("stage/sweep_record.json"));
    shoot(mop, "GkMopLayer");
    // Two sweeps in the list, then the confirmation of a priced row over it.
    server->setReply("map_action", "index", R"({"status": 1, "info": {"mop_times": -1, "exp": 300, "gexp": 200,
        "itemid": 2001, "itemname": "青龙刀碎片", "get_number": 3, "quality": 4}})");
    for (int i = 0; i < 2; ++i) {
        harness->tap("GkMopLayer/btn");
        harness->run(0.6f, 0.03f);
    }
    // The record starts with 7 sweeps left and row 2 asks for 10, which the dialog's own check
    // would refuse. The mop_times of -1 in the replies above has lifted that limit, so the next
    // tap gets as far as the confirmation.
    harness->tap(engine::Harness::centerOf(harness->find("GkMopLayer/check_2")));
    harness->tap("GkMopLayer/btn");
    harness->run(0.5f, 0.03f);
    const auto dir = std::filesystem::current_path() / "stage_screens";
    // Taken directly, because shoot would start a new scene and lose both the result list and the
    // confirmation.
    EXPECT_TRUE(harness->screenshot((dir / (std::string("GkMopLayer_confirming_") + GetParam().name + ".png")).string()));
    shoot(FailDialog::create(fixture("stage/fail_record.json")), "FailDialog");
    shoot(CaptionInputDialog::create(), "CaptionInputDialog");
}

// The name ends up in the test's name and in the file name, so it must be unique and keep to
// letters, digits and underscores: "16x9", not "16:9".
INSTANTIATE_TEST_SUITE_P(Devices, StageScreens,
                         ::testing::Values(Device{"16x9", 1366, 768}, Device{"4x3", 1024, 768}),
                         [](const ::testing::TestParamInfo<Device>& i) { return std::string(i.param.name); });
