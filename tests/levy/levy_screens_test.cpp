// Pictures of the levy, rules, ranking, twelve-star and treasure-map screens for people, at 16:9
// and 4:3, once their fade has settled; left in the build folder under levy_screens/.
#include "levy/LevyFixture.h"

#include "common/ScreenShot.h"

#include "ui/levylist/LevyListLayer.h"
#include "ui/treasuremap/TreasureMapLayer.h"
#include "ui/twelvestar/TwelveStarLayer.h"
#include "ui/zhengshou/ZhengShouLayer.h"

namespace {

// The name ends each picture's file name, which keeps the two sizes apart, and also names the test
// case.
struct Device {
    const char* name;
    int width, height;
};

class LevyScreens : public LevyFixture, public ::testing::WithParamInterface<Device> {
protected:
    // The base set-up comes first: the device size is applied to the scene it has built.
    void SetUp() override {
        LevyFixture::SetUp();
        onDevice(GetParam().width, GetParam().height);
    }
    void shoot(const std::string& name, const std::function<engine::NodePtr()>& build) {
        shootScreen(*harness, "levy_screens", name + "_" + GetParam().name, build);
    }
};

// Each screen reads its data from the cache under its own key, so the cache is filled before the
// screen is built. The rules page needs none.
TEST_P(LevyScreens, EachAfterItsFade) {
    cache("zhengshou", fixtures::read("world/zhengshou/index.json"));
    shoot("ZhengShouLayer", [] { return ZhengShouLayer::create(); });
    shoot("ZhenShouWanFaLayer", [] { return ZhenShouWanFaLayer::create(); });
    cache("levylist", fixtures::read("world/exercise/index.json"));
    shoot("LevyListLayer", [] { return LevyListLayer::create(); });
    cache("twelve_star", fixtures::read("world/twelve_star/index.json"));
    shoot("TwelveStarLayer", [] { return TwelveStarLayer::create(); });
    // The sample reply is changed to one where the player is in a team, by copying the second
    // listed team into the team field. The list must hold at least two, as a shorter one would be
    // padded with null.
    json team = json::parse(fixtures::read("world/treasuremap/index.json"));
    team["team_status"] = 1;
    team["team"] = team["list"][1];
    cache("treasuremap", fixtures::read("world/treasuremap/index.json"));
    shoot("TreasureMapLayer", [] { return TreasureMapLayer::create(); });
    // Replaces the reply cached for the picture without a team, so it has to follow that shot.
    cache("treasuremap", team.dump());
    shoot("TreasureMapLayer_team", [] { return TreasureMapLayer::create(); });
}

// 1366 by 768 is 16:9 to within a pixel; 1024 by 768 is exactly 4:3.
INSTANTIATE_TEST_SUITE_P(Devices, LevyScreens, ::testing::Values(Device{"16x9", 1366, 768}, Device{"4x3", 1024, 768}),
                         [](const ::testing::TestParamInfo<Device>& i) { return std::string(i.param.name); });

}  // namespace
