// For people: the social screens at 16:9 and 4:3 over the main scene, left beside the test
// program in social-screens/.
#include "friend/FriendFixture.h"

#include "manager/ScreenAdapterManager.h"

namespace {

using namespace friendTest;

// The screen adapter as the client starts it, so what keeps to a visible corner shows there.
class Pictures : public FriendFixture {
protected:
    // The adapter is a global and would outlive the test, so it is dropped before the fixture
    // takes down the rest.
    void TearDown() override {
        Global::scrAdapter.reset();
        FriendFixture::TearDown();
    }
    // The size source has to be set before the adapter is initialised. It asks the director at
    // each call, so call this after the harness of the wanted size has been made.
    void adapt() {
        Global::scrAdapter = std::make_shared<ScreenAdapterManager>();
        Global::scrAdapter->setVisibleSizeSource([] { return engine::Director::instance().getVisibleSize(); });
        Global::scrAdapter->initScreenAdapterManager();
    }
};

// Checks only that each screen comes up; the layout is judged from the saved pictures.
TEST_F(Pictures, TheSocialScreensAtBothShapes) {
    // An entry without a given value leaves it null, which becomes "no argument" when the key is
    // opened; only the card needs one, the player's uid.
    const Opened screens[] = {{"fu_5", "friend"},
                              {"friend_info", "FriendInfoLayer", json(50002)},
                              {"fu_41", "invitate"},
                              {"redpacket", "RedPacketLayer"}};
    for (auto [shape, w, h] : {std::tuple{"16x9", 1366, 768}, std::tuple{"4x3", 1024, 768}}) {
        // The old harness must be gone before the new one is built. Assigning alone would
        // construct the second while the first still lives.
        harness.reset();
        harness = std::make_unique<engine::Harness>(w, h);
        adapt();
        for (const Opened& o : screens) {
            SCOPED_TRACE(std::string(shape) + " " + o.screen);
            // A new main scene for each picture keeps the previous screen out of it.
            runMainScene();
            openKey(o.key, o.given.is_null() ? std::nullopt : std::optional<json>(o.given));
            harness->run(0.2f);
            ASSERT_NE(node(o.screen), nullptr);
            screenshot(std::string(o.screen) + "_" + shape, "social-screens");
        }
    }
}

TEST_F(Pictures, AFightNoticeAtBothShapes) {
    for (auto [name, w, h] : {std::tuple{"16x9", 1366, 768}, std::tuple{"4x3", 1024, 768}}) {
        harness.reset();
        harness = std::make_unique<engine::Harness>(w, h);
        adapt();
        runMainScene();
        const json first = json::parse(fixtures::read("world/message/index/id=9401.json"));
        // Three ids, with the first one shown, so the picture has the next button and not close.
        auto viewer = ui().buildScreen("", "CircleDialog", json{{"reply", first}, {"ids", {9401, 9402, 9403}}});
        ASSERT_NE(viewer, nullptr);
        scene()->addChild(viewer, 10);
        harness->run(0.4f);
        screenshot(std::string("CircleDialog_") + name, "social-screens");
    }
}

}  // namespace
