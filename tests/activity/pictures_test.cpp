// For people: the hub, the sign-in, the daily tasks and the quests from the sample world, at
// 16:9 and 4:3, left in the build folder (activity-screens/).
#include "activity/ActivityFixture.h"

namespace {

class ActivityPictures : public ActivityFixture {};

TEST_F(ActivityPictures, AtBothShapes) {
    picturesAtBothShapes("activity-screens", {{"fu_13", "DailyActivityLayer"},
                                              {"fu_32", "DailyRewardLayer"},
                                              {"fu_39", "DailyMissionLayer"},
                                              {"fu_55", "MainMissionLayer"}});
}

}  // namespace
