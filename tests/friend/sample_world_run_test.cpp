// The veteran signs in on the sample world, where a red packet comes up by itself; then the HUD
// opens the friend list, a friend's card and a fight notice: the client program and the
// stand-in server program, as scripts/run starts them.
#include <filesystem>
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace fs = std::filesystem;
using sampleworld::lineOf;
using sampleworld::readAll;

namespace {

TEST(SampleWorld, TheVeteranMeetsARedPacketFriendsACardAndANotice) {
    const fs::path dir = fs::temp_directory_path() / ("friend_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    const std::string steps = std::string("type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n")
        + "wait HeroInfoLayer\nwait 2\n"
        + "dump " + (dir / "redpacket.txt").string() + "\n"
        + "tap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
        + "tap menus_5\nwait friend\nwait 1\n"
        + "dump " + (dir / "friends.txt").string() + "\n"
        + "tap friend/row_1/name\nwait FriendInfoLayer\nwait 1\n"
        + "dump " + (dir / "card.txt").string() + "\n"
        + "tap FriendInfoLayer/close\nwait 1\ntap friend/close\nwait 1\n"
        + "tap bubble_4\nwait CircleDialog\nwait 1\n"
        + "dump " + (dir / "notice.txt").string() + "\n";
    const int rc = sampleworld::run(dir, steps, 25);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    EXPECT_NE(lineOf(readAll(dir / "redpacket.txt"), "packet_3"), std::string()) << "the world's third packet";
    EXPECT_NE(lineOf(readAll(dir / "friends.txt"), "row_4"), std::string()) << "the friend list's last row";
    EXPECT_NE(readAll(dir / "friends.txt").find("白虎小七"), std::string::npos) << "the first friend";
    EXPECT_NE(lineOf(readAll(dir / "card.txt"), "slot_pic_8"), std::string()) << "the card's eighth hero";
    EXPECT_NE(lineOf(readAll(dir / "notice.txt"), "sender_link"), std::string()) << "the fight notice's sender";
    EXPECT_NE(readAll(dir / "notice.txt").find("青龙"), std::string::npos) << "the fight notice's sender";
    fs::remove_all(dir);
}

}  // namespace
