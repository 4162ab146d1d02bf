// For people: the three screens on the sample world at 16:9 and 4:3 once their fades are over,
// left in build/hero-screens.
#include "hero/HeroFixture.h"

namespace {

using Pictures = HeroFixture;

TEST_F(Pictures, EachScreenAtBothShapes) {
    picturesAtBothShapes("hero-screens", {{"fu_11", "HeroLayer"},
                                          {"fu_7", "BuZhenLayer"},
                                          {"look_hero_info", "LookHeroInfo",
                                           json::parse(fixtures::read("hero/preview_skillinfo.json"))}});
}

}  // namespace
