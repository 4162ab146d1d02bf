// The veteran signs in on the sample world, opens the mailbox from the HUD's mail button and
// sends a letter from the sent folder: the client program and the stand-in server program, as
// scripts/run starts them.
#include <filesystem>
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace fs = std::filesystem;
using sampleworld::lineOf;
using sampleworld::readAll;

namespace {

TEST(SampleWorld, TheHudMailButtonOpensTheMailboxAndALetterGoes) {
    const fs::path dir = fs::temp_directory_path() / ("mail_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    const std::string steps = std::string("type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n")
        + "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
        + "tap email_but\nwait MailGKLayer\nwait 1\n"
        + "dump " + (dir / "notices.txt").string() + "\n"
        + "tap MailLayer/tab_3\nwait MailFXLayer\nwait 1\ntap MailFXLayer/new_btn\nwait 1\n"
        + "type MailFXLayer/name_box 白虎小七\ntype MailFXLayer/text_box \"明晚 8 点 & 副本\"\n"
        + "dump " + (dir / "compose.txt").string() + "\n"
        + "tap MailFXLayer/send_btn\nwait 1\n"
        + "dump " + (dir / "sent.txt").string() + "\n";
    const int rc = sampleworld::run(dir, steps, 25);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    EXPECT_NE(lineOf(readAll(dir / "notices.txt"), "notice_row_3"), std::string()) << "the world's third notice";
    const std::string compose = readAll(dir / "compose.txt");
    EXPECT_NE(lineOf(compose, "write_panel").find("z=1"), std::string::npos) << lineOf(compose, "write_panel");
    EXPECT_NE(lineOf(compose, "name_box").find("text=\"白虎小七\""), std::string::npos) << lineOf(compose, "name_box");
    // Sent: the folder is built again from its reload, on its first letter.
    const std::string sent = readAll(dir / "sent.txt");
    EXPECT_NE(lineOf(sent, "write_panel").find("visible=false"), std::string::npos) << lineOf(sent, "write_panel");
    EXPECT_NE(lineOf(sent, "read_name").find("text=\"白虎小七\""), std::string::npos) << lineOf(sent, "read_name");
    fs::remove_all(dir);
}

}  // namespace
