// The veteran signs in on the sample world: the first chat poll brings chat lines to the HUD's
// chat box and a horn line to the ticker; the chat box opens the window, and a line sent on the
// world channel is listed. The client program and the stand-in server program, as scripts/run
// starts them.
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace {

using sampleworld::lineOf;
using sampleworld::readAll;
namespace fs = std::filesystem;

TEST(SampleWorld, ThePollFillsTheChatBoxAndTheHornAndTheWindowListsASentLine) {
    const fs::path dir = fs::temp_directory_path() / ("chat_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    std::ostringstream steps;
    steps << "type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n"
          << "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
          << "dump " << (dir / "hud.txt").string() << "\n"
          << "tap HeroInfoLayer/megbox_but\nwait ChitChatLayer\nwait 1\n"
          << "type ChitChatLayer/meg_field 大家好\ntap ChitChatLayer/send_btn\nwait 1\n"
          << "dump " << (dir / "chat.txt").string() << "\n";
    const int rc = sampleworld::run(dir, steps.str(), 25);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    const std::string hud = readAll(dir / "hud.txt");
    EXPECT_NE(hud.find("大家好，新人报到"), std::string::npos);
    EXPECT_NE(lineOf(hud, "HornDialog"), "");
    EXPECT_NE(hud.find("今晚八点国战，速来集合！"), std::string::npos);
    // The poll's two chat lines, then the sent line as the chat server gives it back.
    const std::string chat = readAll(dir / "chat.txt");
    EXPECT_NE(lineOf(chat, "meg_line_2"), "");
    EXPECT_NE(lineOf(chat, "meg_line_3"), "");
    EXPECT_NE(chat.find("大家好，新区开服一起冲！"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
