// Pictures of the capsule machine with its double screen, the prize wheel, the drinking contest
// and the race for people, at 16:9 and 4:3, once their fade has settled; left in the build folder
// under capsule_screens/.
#include "capsule/CapsuleFixture.h"

#include "common/ScreenShot.h"

#include "ui/drink/DrinkLayer.h"
#include "ui/twist_egg/TwistEggDoubleLayer.h"
#include "ui/twist_egg/TwistEggLayer.h"
#include "ui/zhengzhanjingsu/JingSuLayer.h"
#include "ui/zhuanzhuanle/zhuanzhuanle.h"

namespace {

struct Device {
    const char* name;
    int width, height;
};

class CapsuleScreens : public CapsuleFixture, public ::testing::WithParamInterface<Device> {
protected:
    void SetUp() override {
        CapsuleFixture::SetUp();
        onDevice(GetParam().width, GetParam().height);
    }
    void shoot(const std::string& name, const std::function<engine::NodePtr()>& build) {
        shootScreen(*harness, "capsule_screens", name + "_" + GetParam().name, build);
    }
};

TEST_P(CapsuleScreens, EachAfterItsFade) {
    cache("niudan", fixtures::read("world/jadegacha/index.json"));
    shoot("TwistEggLayer", [] { return TwistEggLayer::create(); });
    cache("niudan_fanbei", fixtures::read("world/jadegacha/double.json"));
    shoot("TwistDoubleLayer", [] { return TwistDoubleLayer::create(nullptr); });
    cache("springlottery", fixtures::read("world/springlottery/index.json"));
    shoot("zhuanzhuanle", [] { return zhuanzhuanle::create(); });
    cache("drink", fixtures::read("world/drink/index.json"));
    shoot("DrinkLayer", [] { return DrinkLayer::create(); });
    cache("jingsu", fixtures::read("world/jingsu/index.json"));
    shoot("JingSuLayer", [] { return JingSuLayer::create(); });
}

INSTANTIATE_TEST_SUITE_P(Devices, CapsuleScreens, ::testing::Values(Device{"16x9", 1366, 768}, Device{"4x3", 1024, 768}),
                         [](const ::testing::TestParamInfo<Device>& i) { return std::string(i.param.name); });

}  // namespace
