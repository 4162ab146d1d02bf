// The stage map's chest and the flip cards over the sample world: the veteran's claimable box
// in scene 5-4, claimed into the stage cache's own reply.
#include "map/MapFixture.h"

#include <algorithm>

#include "dialog/GKFlipCardesDialog.h"
#include "map/GkMapLayer.h"

namespace {

// The stage's key in the scene's "list" and the suffix of its chest node. Its box record carries
// another number, 10184, and that is the one a claim sends.
constexpr long long kStage = 184;

}  // namespace

// The tests share one reply object, scene54, with the data manager's cache and the map layer. A
// claim that writes to the box record is therefore seen through boxRecord() at once, and by the
// next drawMap().
class FlipCardsOnTheMap : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        // The in-process server answers by controller and method only: the veteran's scene is
        // handed to it.
        server->setReply("map", "get_mission_list", fixtures::read("world/accounts/60001/map/get_mission_list/l=5,s=4,a=1.json"));
        // The reply reaches scene54 through the callback, so settle() has to run before the
        // pointer is checked. A failed ASSERT here ends SetUp, and the test body is then skipped.
        maps().getGkData([this](const SharedJson& reply) { scene54 = reply; }, 5, 4);
        settle();
        ASSERT_TRUE(scene54);
        ASSERT_EQ(jsonInt(*scene54, "status"), 1);
        ASSERT_EQ(jsonInt(*scene54, "first"), 181);
        (*scene54)["id"] = 4;
        (*scene54)["ID"] = 5;
        // The scene and chapter numbers, the same 4 and 5 that were asked for, are written into
        // the reply before the map is built from it.
        drawMap();
    }
    void drawMap() {
        show(GkMapLayer::create(scene54));
        settle();
    }
    // Looks the record up afresh on each call and returns a reference into scene54, not a copy, so
    // a status changed by a claim is visible.
    const json& boxRecord() const { return jsonGet(jsonGet(jsonGet(*scene54, "list"), std::to_string(kStage)), "box"); }
    engine::Node* chest() const { return node("GkMapLayer/gk_box_" + std::to_string(kStage)); }
    void tapChest() {
        harness->tap(chest());
        settle();
    }
    // Null when the dialog is not on the scene, which the tests use to check that it has closed.
    GKFlipCardesDialog* cards() const { return dynamic_cast<GKFlipCardesDialog*>(node("GKFlipCardesDialog")); }
    // Waits 1.1 s because the shuffle takes 1.0 s and ignores touches until it is over; then it
    // taps the middle card.
    void pickMiddle() {
        harness->tap("GKFlipCardesDialog/shuffle_btn");
        harness->run(1.1f);
        tapAt({568, 380});
    }

    SharedJson scene54;
};

TEST_F(FlipCardsOnTheMap, AClaimShowsInTheCacheAndOnTheMap) {
    ASSERT_EQ(jsonInt(boxRecord(), "status"), 1);
    ASSERT_TRUE(chest());
    tapChest();
    ASSERT_TRUE(cards());
    EXPECT_EQ(cards()->getLocalZOrder(), 10);
    pickMiddle();
    ASSERT_EQ(server->requestsFor("map", "get_box_reward").size(), 1u);
    EXPECT_EQ(server->requestsFor("map", "get_box_reward")[0].form.at("missionid"), "10184");
    // The sample world grants slot 2, the item.
    EXPECT_EQ(node("GKFlipCardesDialog/card_2")->getTag(), 2);
    const SharedJson cached = maps().gkDataBuffer[GkDataManager::gkKey(5, 4, 1)];
    // Comparing shared pointers compares addresses: the cache entry must be the very object the
    // map was built from, not an equal copy.
    ASSERT_EQ(cached, scene54) << "the cache hands out its own reply";
    EXPECT_EQ(jsonInt(boxRecord(), "status"), 2);
    EXPECT_NE(chest()->describe().find("gk_box_item_2.png"), std::string::npos);
    EXPECT_FALSE(chest()->getChildByName("box_glow"));

    harness->tap("GKFlipCardesDialog/back_btn");
    harness->run(0.3f);
    ASSERT_FALSE(cards());
    // Earlier toasts may still be listed, so the second tap is judged by the growth: exactly one
    // more, and exactly one with the "already opened" path's text.
    const size_t before = hints().size();
    tapChest();
    EXPECT_FALSE(cards());
    const std::vector<std::string> now = hints();
    ASSERT_EQ(now.size(), before + 1);
    EXPECT_EQ(std::count(now.begin(), now.end(), STRING.text("gk_gift_carde", 5)), 1);
}

// A refusal changes the chest's picture but not the record. Drawing the map again reads the
// record, still 1, and so brings back the closed chest with its glow.
TEST_F(FlipCardsOnTheMap, ARefusedChestLooksOpenedUntilTheMapIsDrawnAgain) {
    server->setReply("map", "get_box_reward", R"({"status":-5})");
    tapChest();
    pickMiddle();
    EXPECT_NE(chest()->describe().find("gk_box_item_2.png"), std::string::npos);
    harness->tap("GKFlipCardesDialog/back_btn");
    harness->run(0.3f);
    ASSERT_FALSE(cards());
    drawMap();
    EXPECT_NE(chest()->describe().find("gk_box_item_1.png"), std::string::npos);
    EXPECT_TRUE(chest()->getChildByName("box_glow"));
    tapChest();
    EXPECT_TRUE(cards()) << "the record is still claimable";
}

// What scripts/run serves: the stand-in server over loopback gives the veteran scene 5-4 with
// its claimable box, and grants a box.
using FlipCardsSampleWorld = ServicesTest;

TEST_F(FlipCardsSampleWorld, TheVeteranHasAClaimableBoxAndItsReward) {
    ProcessGuard guard;
    engine::Harness harness{1136, 768};
    ASSERT_TRUE(startServer(true));
    harness.runScene(engine::Scene::create());
    gameData.TOKEN_UID = "60001";

    GkDataManager maps;
    SharedJson scene;
    maps.getGkData([&](const SharedJson& r) { scene = r; }, 5, 4);
    ASSERT_TRUE(pumpHarnessUntil(harness, [&] { return scene != nullptr; }, 3000, true));
    const json& box = jsonGet(jsonGet(jsonGet(*scene, "list"), std::to_string(kStage)), "box");
    EXPECT_EQ(jsonInt(box, "status"), 1);
    EXPECT_EQ(jsonInt(box, "missionid"), 10184);

    // A default json is null, which serves as the "no reply yet" mark for the wait below.
    json reward;
    Global::httpMgr->httpTask(APP_DATA.T2_URL, "map", "get_box_reward", {{"missionid", 10184}},
                              [&](const json& r) { reward = r; });
    ASSERT_TRUE(pumpHarnessUntil(harness, [&] { return !reward.is_null(); }, 3000, true));
    EXPECT_EQ(jsonInt(reward, "status"), 1);
    const long long roll = jsonInt(reward, "roll");
    // The slot is checked as a range, 1 to 3, and not as one fixed value.
    EXPECT_TRUE(roll >= 1 && roll <= 3);
    stopServer();
}
