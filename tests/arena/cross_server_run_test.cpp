// The veteran on the sample world, as scripts/run starts the client and the stand-in server: the
// cross-server entry from the home city's rankings spot, the ladder page over it with its
// reports, the store with a purchase; and, signing in with a server reward waiting, its pop-up.
#include <fstream>
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace {

using sampleworld::lineOf;
using sampleworld::readAll;
namespace fs = std::filesystem;

const char* kSignIn =
    "type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\nwait HeroInfoLayer\nwait 2\n";

fs::path runDir(const char* what) {
    return fs::temp_directory_path() / (std::string(what) + "_" + std::to_string(::getpid()) + "_" + currentTestFileName());
}

TEST(SampleWorld, TheRankingsSpotOpensTheCrossServerLadder) {
    const fs::path dir = runDir("cross_run");
    std::ostringstream steps;
    steps << kSignIn << "tap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
          << "tap 584 534\nwait CrossServerLayer\nwait 1\n"
          << "dump " << (dir / "entry.txt").string() << "\n"
          << "tap CrossServerLayer/enter_btn\nwait CrossServerRankLayer\nwait 1\n"
          << "tap CrossServerRankLayer/next_btn\nwait 1\ntap CrossServerRankLayer/report_btn\nwait 1\n"
          << "dump " << (dir / "page.txt").string() << "\n"
          << "tap CrossServerRankLayer/close_btn\nwait 1\n"
          << "tap CrossServerLayer/store_btn\nwait CrossServerStoreLayer\nwait 1\n"
          << "tap CrossServerStoreLayer/item_6\nwait 1\ntap CrossServerStoreLayer/buy_btn\nwait 1\n"
          << "dump " << (dir / "store.txt").string() << "\n";
    const int rc = sampleworld::run(dir, steps.str(), 40);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    const std::string entry = readAll(dir / "entry.txt");
    EXPECT_NE(lineOf(entry, "top_name_1").find("吕布"), std::string::npos) << lineOf(entry, "top_name_1");
    EXPECT_NE(lineOf(entry, "rank_change_lbl").find("5 → 2"), std::string::npos) << lineOf(entry, "rank_change_lbl");
    const std::string page = readAll(dir / "page.txt");
    EXPECT_NE(lineOf(page, "name_lbl_1").find("黄忠"), std::string::npos) << lineOf(page, "name_lbl_1");
    EXPECT_NE(lineOf(page, "page_lbl").find("2"), std::string::npos) << lineOf(page, "page_lbl");
    EXPECT_FALSE(lineOf(page, "report_5").empty());
    // The store lies over the entry, which has an exploit label of its own.
    std::string store = readAll(dir / "store.txt");
    store = store.substr(std::min(store.size(), store.find("name=\"CrossServerStoreLayer\"")));
    EXPECT_NE(lineOf(store, "exploit_lbl").find("1000"), std::string::npos) << lineOf(store, "exploit_lbl");
    EXPECT_NE(lineOf(store, "log_name_1").find("白虎老将"), std::string::npos) << lineOf(store, "log_name_1");
    fs::remove_all(dir);
}

TEST(SampleWorld, AWaitingServerRewardGreetsTheVeteran) {
    const fs::path dir = runDir("server_reward_run");
    // The sample world with the veteran's record holding a server reward.
    const fs::path world = dir / "world";
    fs::create_directories(dir);
    fs::copy(fs::path(HG_SOURCE_DIR) / "tests/fixtures/world", world, fs::copy_options::recursive);
    const fs::path record = world / "accounts/60001/member/index.json";
    std::string text = readAll(record);
    const std::string none = "\"server_reward\": 0";
    const size_t at = text.find(none);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, none.size(), R"("server_reward": {"type": 3, "num": 50, "nickname": "白虎老将"})");
    std::ofstream(record) << text;

    std::ostringstream steps;
    // The red packet and the world boss's prompt come over it.
    steps << kSignIn << "wait AllServerRewardLayer\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
          << "dump " << (dir / "reward.txt").string() << "\n"
          << "tap AllServerRewardLayer/claim_btn\nwait 1\n"
          << "dump " << (dir / "claimed.txt").string() << "\n";
    const int rc = sampleworld::run(dir, steps.str(), 25, world);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");
    const std::string reward = readAll(dir / "reward.txt");
    EXPECT_NE(lineOf(reward, "num_lbl").find("x50"), std::string::npos) << lineOf(reward, "num_lbl");
    // None left after the claim: the button reads close.
    const std::string claimed = readAll(dir / "claimed.txt");
    EXPECT_NE(lineOf(claimed, "claim_lbl").find("关闭"), std::string::npos) << lineOf(claimed, "claim_lbl");
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
