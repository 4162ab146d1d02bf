// Pictures of the star chests and the region gift for people, at 16:9 and 4:3, once their pop-in
// has settled (the screens test shoots mid-way); left in the build folder under star_gift_screens/.
#include <filesystem>

#include "stage/StageFixture.h"
#include "dialog/ForceGiftDialog.h"
#include "dialog/GkStarGiftDialog.h"

namespace {

struct Device {
    const char* name;
    int width, height;
};

}  // namespace

class StarGiftScreens : public StageFixture, public ::testing::WithParamInterface<Device> {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        onDevice(GetParam().width, GetParam().height);
    }
    void shoot(const std::string& name, const std::function<engine::NodePtr()>& build) {
        auto scene = engine::Scene::create();
        harness->runScene(scene);
        scene->addChild(build(), 10);
        harness->run(0.7f, 0.03f);
        const auto dir = std::filesystem::current_path() / "star_gift_screens";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(harness->screenshot((dir / (name + "_" + GetParam().name + ".png")).string())) << name;
    }
};

TEST_P(StarGiftScreens, EachDialogAfterItsPopIn) {
    shoot("GkStarGiftDialog",
          [] { return GkStarGiftDialog::create(std::make_shared<json>(fixture("stage/star_record.json"))); });
    shoot("ForceGiftDialog",
          [] { return ForceGiftDialog::create(std::make_shared<json>(fixture("stage/force_gift_claimable.json"))); });
}

INSTANTIATE_TEST_SUITE_P(Devices, StarGiftScreens,
                         ::testing::Values(Device{"16x9", 1366, 768}, Device{"4x3", 1024, 768}),
                         [](const ::testing::TestParamInfo<Device>& i) { return std::string(i.param.name); });
