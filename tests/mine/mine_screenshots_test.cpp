// Pictures of the island chain, the island pop-up, the mine field and a mine's pop-up for people,
// at 16:9 and 4:3; left in the build folder under island_mine_screens/.
#include <filesystem>

#include "stage/StageFixture.h"
#include "dialog/IsLandInfoDialog.h"
#include "dialog/MineDialog.h"
#include "map/IsLandMapLayer.h"
#include "map/MineMapLayer.h"

namespace {

// The name ends up in both the test name and the picture's file name, so it must be unique and
// valid in each.
struct Device {
    const char* name;
    int width, height;
};

}  // namespace

class IslandMineScreens : public StageFixture, public ::testing::WithParamInterface<Device> {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        onDevice(GetParam().width, GetParam().height);
    }
    // Starts an empty scene, so the mine pictures do not have the island layers behind them.
    std::shared_ptr<engine::Scene> fresh() {
        auto scene = engine::Scene::create();
        harness->runScene(scene);
        return scene;
    }
    // Runs the screen for the given seconds in steps of 0.03 before taking the picture. The file
    // name joins name and device, as in MineDialog_4x3.png. The test checks that the picture was
    // written, not what it shows.
    void shoot(const std::string& name, float seconds = 0.5f) {
        harness->run(seconds, 0.03f);
        const auto dir = std::filesystem::current_path() / "island_mine_screens";
        // An existing folder is no error here, so later shots can repeat the call.
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(harness->screenshot((dir / (name + "_" + GetParam().name + ".png")).string())) << name;
    }
};

TEST_P(IslandMineScreens, EachScreenAfterItsFadeIn) {
    auto scene = fresh();
    scene->addChild(IsLandMapLayer::create(fixture("world/island/index.json")), 0, APP_DATA.BACKGROUND_LAYER_TAG);
    shoot("IsLandMapLayer");
    // The dialog joins the same scene at a higher z-order, so its picture includes the map.
    scene->addChild(IsLandInfoDialog::create(fixture("world/island_mission/index.json")), 10);
    shoot("IsLandInfoDialog");

    scene = fresh();
    auto field = MineMapLayer::create(fixture("world/mine/index.json"));
    scene->addChild(field, 10);
    shoot("MineMapLayer", 0.2f);
    // list[1] is the second mine of the reply, and z-order 15 puts its pop-up above the field at
    // 10.
    scene->addChild(MineDialog::create(field, fixture("world/mine/index.json")["list"][1]), 15);
    shoot("MineDialog");
}

INSTANTIATE_TEST_SUITE_P(Devices, IslandMineScreens,
                         ::testing::Values(Device{"16x9", 1366, 768}, Device{"4x3", 1024, 768}),
                         [](const ::testing::TestParamInfo<Device>& i) { return std::string(i.param.name); });
