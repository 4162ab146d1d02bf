// Pictures of the sacred tree, black market and beaten-box screens for people, at 16:9 and 4:3,
// once their fade has settled; left in the build folder under tree_screens/.
#include "tree/EventFixture.h"

#include "common/ScreenShot.h"

#include "ui/beat/BeatLayer.h"
#include "ui/beat/BeatSelectLayer.h"
#include "ui/beat/GiveScoreLayer.h"
#include "ui/beat/ScoreRankLayer.h"
#include "ui/blackmarket/BlackMarketLayer.h"
#include "ui/tree/TreeBlessLayer.h"
#include "ui/tree/TreeLayer.h"

namespace {

// The name ends each picture's file name and is also the test case name, so it may hold just
// letters, digits and underscores, and must differ between devices.
struct Device {
    const char* name;
    int width, height;
};

class EventScreens : public EventFixture, public ::testing::WithParamInterface<Device> {
protected:
    void SetUp() override {
        EventFixture::SetUp();
        onDevice(GetParam().width, GetParam().height);
    }
    // Adds the device to the name, so TreeLayer at 4:3 becomes TreeLayer_4x3 and the two shapes
    // don't share one name.
    void shoot(const std::string& name, const std::function<engine::NodePtr()>& build) {
        shootScreen(*harness, "tree_screens", name + "_" + GetParam().name, build);
    }
};

TEST_P(EventScreens, EachAfterItsFade) {
    const json tree = fixture("sacredtree/index.json");
    shoot("TreeLayer", [&tree] { return TreeLayer::create(tree); });
    shoot("TreeBlessLayer", [&tree] { return TreeBlessLayer::create(tree); });
    // BlackMarketLayer::create() takes no reply, so the cached one has to be in place before the
    // layer is built.
    cache("blackmarket", fixtures::read("world/blackmarket/index.json"));
    shoot("BlackMarketLayer", [] { return BlackMarketLayer::create(); });
    cache("beaten", fixtures::read("world/beatenbox/index.json"));
    // Declared outside the lambdas and captured by reference, so the box screen outlives the build
    // call and can still serve as host to the hammers.
    std::shared_ptr<BeatLayer> beat;
    shoot("BeatLayer", [&beat] { return beat = BeatLayer::create(); });
    // the hammers over the event screen, as a box tap leaves them
    shoot("BeatSelectLayer", [&beat] {
        // One parent carries both layers so that they land in one picture; order 10 draws the
        // hammers over the box screen.
        auto both = engine::Node::create();
        beat = BeatLayer::create();
        both->addChild(beat);
        beat->update_prop(5);
        both->addChild(BeatSelectLayer::create(std::static_pointer_cast<BeatHost>(beat)), 10);
        return both;
    });
    const json pay = fixture("beatenbox/get_pay_chip_info.json");
    // The empty weak pointer means this layer is drawn with no host behind it.
    shoot("GiveScoreLayer", [&pay] { return GiveScoreLayer::create(pay, std::weak_ptr<BeatHost>()); });
    json rank = fixture("beatenbox/get_rank_list.json");
    rank["cd"] = 90061;
    shoot("ScoreRankLayer", [&rank] { return ScoreRankLayer::create(rank); });
}

INSTANTIATE_TEST_SUITE_P(Devices, EventScreens, ::testing::Values(Device{"16x9", 1366, 768}, Device{"4x3", 1024, 768}),
                         [](const ::testing::TestParamInfo<Device>& i) { return std::string(i.param.name); });

}  // namespace
