// Pictures of the top-up, VIP, stamina and salary screens for people, at 16:9 and 4:3, once their
// fade has settled (the screens test shoots mid-way); left in the build folder under vip_screens/.
#include <filesystem>

#include "vip/VipFixture.h"

#include "ui/buyact/BuyActLayer.h"
#include "ui/vip/VipPayLayer.h"
#include "ui/vip/VipSystemLayer.h"
#include "ui/vip/vipwage.h"

namespace {

// Builds each screen in a fresh scene, lets time run and saves one picture per device. SetUp
// applies the device size after the fixture's own, and shoot puts the device name into the file
// name so that the two sizes do not overwrite each other. Each reply is cached before its screen
// is created.
struct Device {
    const char* name;
    int width, height;
};

class VipScreens : public VipFixture, public ::testing::WithParamInterface<Device> {
protected:
    void SetUp() override {
        VipFixture::SetUp();
        onDevice(GetParam().width, GetParam().height);
    }
    void shoot(const std::string& name, const std::function<engine::NodePtr()>& build, float after = 0.7f) {
        auto scene = engine::Scene::create();
        harness->runScene(scene);
        scene->addChild(build(), 10);
        harness->run(after, 0.03f);
        const auto dir = std::filesystem::current_path() / "vip_screens";
        std::filesystem::create_directories(dir);
        // Only the saving is checked; the picture is compared with nothing. EXPECT lets the
        // remaining screens be shot after one fails.
        EXPECT_TRUE(harness->screenshot((dir / (name + "_" + GetParam().name + ".png")).string())) << name;
    }
};

TEST_P(VipScreens, EachAfterItsFade) {
    cache("buylist", fixtures::read("world/iospay/get_product_list.json"));
    shoot("VipPayLayer", [] { return VipPayLayer::create(); });
    cache("vip", fixtures::read("world/vip/index.json"));
    shoot("VipSystemLayer", [] { return VipSystemLayer::create(); });
    cache("vipwage", fixtures::read("world/vipwage/index.json"));
    shoot("vipwage", [] { return vipwage::create(); });
    // This one takes its value as an argument, so no reply is cached for it.
    shoot("BuyActLayer", [] { return BuyActLayer::create(json(50)); });
}

INSTANTIATE_TEST_SUITE_P(Devices, VipScreens, ::testing::Values(Device{"16x9", 1366, 768}, Device{"4x3", 1024, 768}),
                         [](const ::testing::TestParamInfo<Device>& i) { return std::string(i.param.name); });

}  // namespace
