// Pictures of the binding gift, rebate, gold pig card, its rules, the promo and the bundle for
// people, at 16:9 and 4:3, once their fade has settled; left in the build folder under
// bindgift_screens/.
#include <filesystem>

#include "bindgift/BindGiftFixture.h"

#include "ui/fanli/RebateLayer.h"
#include "ui/gift/RegisterGiftLayer.h"
#include "ui/goldpig/GoldPigLayer.h"
#include "ui/goldpig/GoldPigWanfaLayer.h"
#include "ui/goldpig/MonthCardLayer.h"
#include "ui/group_buy/GroupBuyLayer.h"

namespace {

// Puts each of six screens alone on a fresh scene and saves one picture per device size, for
// people to look at. A screen whose data comes from the cache has its sample reply cached before
// it is built, while GroupBuyLayer takes its reply as an argument. No picture is compared with
// another; the test fails here if a screenshot cannot be taken.
struct Device {
    const char* name;
    int width, height;
};

class BindGiftScreens : public BindGiftFixture, public ::testing::WithParamInterface<Device> {
protected:
    void SetUp() override {
        BindGiftFixture::SetUp();
        onDevice(GetParam().width, GetParam().height);
    }
    // Takes a builder, not a finished layer, so the screen is created after its new scene is
    // already running. The 0.8 seconds let the fade finish, since a picture taken sooner would
    // show a half-faded screen.
    void shoot(const std::string& name, const std::function<engine::NodePtr()>& build) {
        auto scene = engine::Scene::create();
        harness->runScene(scene);
        scene->addChild(build(), 10);
        harness->run(0.8f, 0.03f);
        const auto dir = std::filesystem::current_path() / "bindgift_screens";
        std::filesystem::create_directories(dir);
        // The device name keeps the two sizes apart in one folder, as in RebateLayer_4x3.png.
        EXPECT_TRUE(harness->screenshot((dir / (name + "_" + GetParam().name + ".png")).string())) << name;
    }
};

TEST_P(BindGiftScreens, EachAfterItsFade) {
    shoot("RegisterGiftLayer", [] { return RegisterGiftLayer::create(); });
    cache("fanli", fixtures::read("world/fanli/index.json"));
    shoot("RebateLayer", [] { return RebateLayer::create(); });
    cache("gold_pig", fixtures::read("world/gold_pig/index.json"));
    // The promo argument brings the badge into the picture.
    shoot("GoldPigLayer", [] { return GoldPigLayer::create(json(GoldPigLayer::kFromPromo)); });
    shoot("GoldPigWanfaLayer", [] { return GoldPigWanfaLayer::create(); });
    shoot("MonthCardLayer", [] { return MonthCardLayer::create(); });
    shoot("GroupBuyLayer", [] { return GroupBuyLayer::create(json::parse(fixtures::read("world/anniversary/index.json"))); });
}

INSTANTIATE_TEST_SUITE_P(Devices, BindGiftScreens, ::testing::Values(Device{"16x9", 1366, 768}, Device{"4x3", 1024, 768}),
                         [](const ::testing::TestParamInfo<Device>& i) { return std::string(i.param.name); });

}  // namespace
