// Pictures of the gift screens for people, at 16:9 and 4:3, once their fade has settled; left in
// the build folder under gift_screens/.
#include "gift/GiftFixture.h"

#include "common/ScreenShot.h"

#include "ui/gift/FirstPayLayer.h"
#include "ui/gift/HeroRotateLayer.h"
#include "ui/gift/LevelGiftLayer.h"
#include "ui/gift/LookItemLayer.h"
#include "ui/gift/NewServerGiftLayer.h"

namespace {

struct Device {
    const char* name;
    int width, height;
};

class GiftScreens : public GiftFixture, public ::testing::WithParamInterface<Device> {
protected:
    // The base fixture is set up before the size is applied, so both devices begin from the same
    // start.
    void SetUp() override {
        GiftFixture::SetUp();
        onDevice(GetParam().width, GetParam().height);
    }
    // The device's name ends the picture's name, as in FirstPayLayer_16x9, so the second device's
    // run does not overwrite the first's.
    void shoot(const std::string& name, const std::function<engine::NodePtr()>& build) {
        shootScreen(*harness, "gift_screens", name + "_" + GetParam().name, build);
    }
};

// The three list screens are created without arguments, so their replies go into the cache before
// the build. The wheel and the equipment popup take their parsed record directly.
TEST_P(GiftScreens, EachAfterItsFade) {
    cache("first_recharge", fixtures::read("world/first_recharge/index.json"));
    shoot("FirstPayLayer", [] { return FirstPayLayer::create(); });
    const json wheel = json::parse(fixtures::read("world/first_recharge/list.json"));
    shoot("HeroRotateLayer", [&wheel] {
        auto w = HeroRotateLayer::create(wheel);
        w->frame_sp(5);
        return w;
    });
    cache("levelgift", fixtures::read("world/levelgift/index.json"));
    shoot("LevelGiftLayer", [] { return LevelGiftLayer::create(); });
    cache("newgift", fixtures::read("world/newgift/index.json"));
    shoot("NewServerGiftLayer", [] { return NewServerGiftLayer::create(); });
    const json item = json::parse(fixtures::read("gift/equip_preview.json"));
    shoot("LookItemLayer", [&item] { return LookItemLayer::create(item); });
}

// The device name also becomes the test's suffix, and GoogleTest accepts just letters, digits and
// underscores there: "4x3" works where "4:3" would not.
INSTANTIATE_TEST_SUITE_P(Devices, GiftScreens, ::testing::Values(Device{"16x9", 1366, 768}, Device{"4x3", 1024, 768}),
                         [](const ::testing::TestParamInfo<Device>& i) { return std::string(i.param.name); });

}  // namespace
