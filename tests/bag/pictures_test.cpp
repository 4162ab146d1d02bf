// For people: the bag, strengthening and talent screens on the sample world at 16:9 and 4:3
// once their fades are over, left in build/bag-screens.
#include "hero/HeroFixture.h"

namespace {

using Pictures = HeroFixture;

TEST_F(Pictures, EachScreenAtBothShapes) {
    picturesAtBothShapes("bag-screens", {{"fu_6", "pack"}, {"fu_8", "qianghua"}, {"talent", "TalentLayer"}});
}

}  // namespace
