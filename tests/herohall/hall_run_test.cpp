// The veteran signs in on the sample world and walks the home city's hero buildings: the altar
// (building 1), the inheritance (building 4) with both slots filled and an inheritance done, and
// the manual (building 7) with its achievements and a rank-up: the client program and the
// stand-in server program, as scripts/run starts them.
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace {

using sampleworld::lineOf;
using sampleworld::readAll;
namespace fs = std::filesystem;

TEST(SampleWorld, TheHeroBuildingsOpenTheirScreensAndTheirRequestsAreAnswered) {
    const fs::path dir = fs::temp_directory_path() / ("hall_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    std::ostringstream steps;
    steps << "type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n"
          << "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
          << "tap building_1\nwait HeroAltarLayer\nwait 1\n"
          << "dump " << (dir / "altar.txt").string() << "\n"
          << "tap HeroAltarLayer/close_btn\nwait 1\n"
          << "tap building_4\nwait HeroInheritLayer\nwait 1\n"
          << "drag HeroInheritLayer/frame_1 HeroInheritLayer/slot_1\nwait 1\n"
          << "drag HeroInheritLayer/frame_3 HeroInheritLayer/slot_2\nwait 1\n"
          << "dump " << (dir / "slots.txt").string() << "\n"
          << "tap HeroInheritLayer/inherit_btn\nwait hero_inher_confirm\nwait 1\n"
          << "tap hero_inher_confirm/right_btn\nwait 1\n"
          << "dump " << (dir / "inherited.txt").string() << "\n"
          << "tap HeroInheritLayer/close_btn\nwait 1\n"
          // The manual's building stands right of the screen: the city is dragged first.
          << "drag 700 150 300 150\nwait 2\ndrag 700 150 300 150\nwait 2\n"
          << "tap building_7\nwait HeroAchieveLayer\nwait 1\n"
          // The tenth hero is on the second page: a swipe to the left turns to it.
          << "drag HeroAchieveLayer/book_cell_3 HeroAchieveLayer/book_cell_1\nwait 1\n"
          << "dump " << (dir / "manual.txt").string() << "\n"
          << "tap HeroAchieveLayer/achieve_btn\nwait AchieveListDialog\nwait 1\n"
          << "tap AchieveListDialog/achieve_set_1/up_btn\nwait AchieveAffirmUpDialog\nwait 1\n"
          << "tap AchieveAffirmUpDialog/ok_btn\nwait 1\n"
          << "dump " << (dir / "ranked.txt").string() << "\n";
    const int rc = sampleworld::run(dir, steps.str(), 60);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    EXPECT_NE(lineOf(readAll(dir / "altar.txt"), "hero_name").find("赵云"), std::string::npos);
    const std::string slots = readAll(dir / "slots.txt");
    EXPECT_NE(slots.find("slot_hero"), std::string::npos) << slots;
    EXPECT_NE(lineOf(slots, "exp_val").find("12000"), std::string::npos) << lineOf(slots, "exp_val");
    const std::string inherited = readAll(dir / "inherited.txt");
    EXPECT_NE(inherited.find("inherit_effect"), std::string::npos);
    EXPECT_NE(inherited.find("Lv.31"), std::string::npos) << inherited;
    const std::string manual = readAll(dir / "manual.txt");
    EXPECT_NE(lineOf(manual, "book_cell_10"), "") << manual;
    const std::string ranked = readAll(dir / "ranked.txt");
    EXPECT_NE(lineOf(ranked, "jade_2").find("260"), std::string::npos) << lineOf(ranked, "jade_2");
    fs::remove_all(dir);
}

}  // namespace
