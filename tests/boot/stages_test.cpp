// What the start-up stages wire between the services they create.
#include "BootFixture.h"

#include "GameInit.h"
#include "guide/GuideManager.h"
#include "manager/LocalDataManager.h"

namespace {

class StagesTest : public BootFixture {};

TEST_F(StagesTest, TheTutorialsProgressHoldsTheSavedLocation) {
    ASSERT_TRUE(game_login_pre_init());
    ASSERT_TRUE(game_enter_init());
    ASSERT_TRUE(Global::localData);
    ASSERT_TRUE(Global::guide);
    Global::localData->saveLocation(std::array<int, 3>{2, 4, 6});
    Global::guide->GK_INDEX = 7;  // an early tutorial step owns the map
    Global::localData->saveLocation(std::array<int, 3>{0, 1, 1});
    EXPECT_EQ(Global::localData->loadLocation(), (std::array<int, 3>{2, 4, 6}));
    Global::guide->GK_INDEX = 3;
    Global::localData->saveLocation(std::array<int, 3>{0, 1, 1});
    EXPECT_EQ(Global::localData->loadLocation(), (std::array<int, 3>{0, 1, 1}));
}

}  // namespace
