// The tutorial's steps for the training hall, run with its real tap steps over the real hall:
// each tap where its step points brings the report that ends that step and no other.
#include "training/TrainingFixture.h"

#include "commonData/GameData.h"
#include "guide/GuideTables.h"

namespace {

using namespace trainingTest;

class HallGuide : public TrainingFixture {};

TEST_F(HallGuide, TheStepsOfId9LeadThroughTwoStartsAndThreeLeapsToTheClose) {
    // Three resting heroes and free places: the player of stage 22.
    json places = json::object();
    for (int k = 1; k <= 4; ++k) places[std::to_string(k)] = placeEntry(100 + k, 0, 0);
    const json data = hallWith(world(), {{"1", heroEntry(21, 0, 0)}, {"2", heroEntry(22, 0, 0)}, {"3", heroEntry(23, 0, 0)}},
                               places);
    reply("practice", "start", {{"status", 1}, {"info", {{"silver", 1}, {"gold", 2}, {"id", 101}, {"squence", 1}, {"cd", 3600}, {"gid", 21}}}});
    reply("practice", "go_leap", {{"status", 1}, {"info", {{"gold", 5}, {"addexp", 10}, {"hit", 0}, {"level", 20}, {"exp", 90},
                                                           {"levelupexp", 100}, {"isturn", 0}, {"ratio", 5}, {"next", 0},
                                                           {"freetimes", 1}}}});
    GuideManager& g = *Global::guide;
    guidesteps::clear();
    g.guideLayer = GuideManager::clientKinds();
    g.GUIDE_INFO = jsonGet(guideTables().guide("ID_9"), "steps");
    g.guiPlan = GuidePlan{3, false, -1};
    g.bGuide = true;
    ASSERT_NE(open(data), nullptr);
    for (long long id = 3; id <= 10; ++id) {
        SCOPED_TRACE(id);
        ASSERT_EQ(jsonInt(gameData.GUIDE_INFO, "id"), id);
        const json& place = jsonGet(gameData.GUIDE_INFO, "place");
        if (id == 8) reply("practice", "start", {{"status", 1}, {"info", {{"silver", 1}, {"gold", 2}, {"id", 102}, {"squence", 2}, {"cd", 3600}, {"gid", 22}}}});
        harness->tap(Vec2{float(jsonToNum(jsonGet(place, size_t(0)))), float(jsonToNum(jsonGet(place, size_t(1))))});
        settle();
        harness->run(1.0f);
    }
    EXPECT_FALSE(g.bGuide);
    EXPECT_EQ(hall(), nullptr);
    EXPECT_EQ(sent("practice", "start"), 2u);
    EXPECT_EQ(sent("practice", "go_leap"), 3u);
}

}  // namespace
