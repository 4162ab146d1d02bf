// The veteran signs in on the sample world and opens the sacred tree, the black market and the
// beaten-box event from the HUD's activity icons, and uses each: the client program and the
// stand-in server program, as scripts/run starts both.
#include <filesystem>
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace fs = std::filesystem;
using sampleworld::lineOf;
using sampleworld::readAll;

namespace {

TEST(SampleWorld, TheActivityIconsOpenTreeMarketAndBeatenBox) {
    const fs::path dir = fs::temp_directory_path() / ("tree_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    auto dump = [&dir](const char* name) { return "dump " + (dir / name).string() + "\n"; };
    const std::string steps = std::string("type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n")
        + "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
        // the sacred tree: a watering that grows it, the panel's button, the blessing
        + "tap activity_sacredtree\nwait TreeLayer\nwait 1\n" + dump("tree.txt")
        + "tap TreeLayer/Button_7\nwait tree_reward_layer\n" + dump("tree_grown.txt")
        + "tap tree_reward_layer/complete_btn\nwait 1\n" + dump("tree_marked.txt")
        + "tap TreeLayer/Button_23\nwait TreeBlessLayer\nwait 1\n" + dump("bless.txt")
        + "tap TreeBlessLayer/close_btn\nwait 1\ntap TreeLayer/close_btn\nwait 1\n"
        // the black market: a buy, a refresh, a hero behind its confirmation
        + "tap activity_blackmarket\nwait BlackMarketLayer\nwait 1\n" + dump("market.txt")
        + "tap BlackMarketLayer/lock_3\nwait 1\n" + dump("market_unlocked.txt")
        + "tap BlackMarketLayer/buy_1\nwait bought\n" + dump("market_bought.txt")
        + "wait 2\ntap BlackMarketLayer/buy_2\nwait black_buy_confirm\ntap black_buy_confirm/right_btn\nwait GainHeroDialog\nwait 1\n"
        + dump("market_hero.txt") + "tap GainHeroDialog/confirm_btn\nwait 1\n"
        + "tap BlackMarketLayer/refresh_btn\nwait 1\n" + dump("market_refreshed.txt")
        + "tap BlackMarketLayer/close\nwait 1\n"
        // the beaten box: a hit, a claim, the top-up score and the ranking
        + "tap activity_beatengod\nwait BeatLayer\nwait 1\n" + dump("beat.txt")
        + "tap BeatLayer/prop5\nwait BeatSelectLayer\nwait 1\ntap BeatSelectLayer/btn1\nwait hit_toast\n" + dump("beat_hit.txt")
        + "tap BeatSelectLayer/close\nwait 1\ntap BeatLayer/beat_row_2/claim_btn\nwait beat_reward_layer\n" + dump("beat_claim.txt")
        + "tap beat_reward_layer/close_btn\nwait 1\ntap BeatLayer/rank_btn\nwait GiveScoreLayer\nwait 1\n"
        + "tap GiveScoreLayer/get_btn\nwait 1\n" + dump("beat_give.txt")
        + "tap GiveScoreLayer/close\nwait 1\ntap BeatLayer/give_score_btn\nwait ScoreRankLayer\nwait 1\n" + dump("beat_rank.txt");
    const int rc = sampleworld::run(dir, steps, 60);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    EXPECT_NE(lineOf(readAll(dir / "tree.txt"), "tree_name").find("青翠神树"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "tree_grown.txt"), "tree_reward_layer"), std::string());
    EXPECT_NE(lineOf(readAll(dir / "tree_marked.txt"), "tree_name").find("繁茂神树"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "bless.txt"), "text").find("繁茂神树"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "market.txt"), "old_price_1").find("500"), std::string::npos);
    EXPECT_EQ(lineOf(readAll(dir / "market.txt"), "lock_3").find("visible=false"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "market_unlocked.txt"), "lock_3").find("visible=false"), std::string::npos)
        << "a lock touch on the main scene";
    EXPECT_NE(lineOf(readAll(dir / "market_bought.txt"), "bought"), std::string());
    EXPECT_NE(lineOf(readAll(dir / "market_refreshed.txt"), "name_1").find("银两"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "market_hero.txt"), "GainHeroDialog"), std::string());
    EXPECT_NE(lineOf(readAll(dir / "beat.txt"), "score").find("130"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "beat_hit.txt"), "score").find("210"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "beat_claim.txt"), "got_stamp"), std::string());
    EXPECT_NE(lineOf(readAll(dir / "beat_give.txt"), "get_score").find("360"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "beat_rank.txt"), "rank_row_5"), std::string());
    // A failed run leaves its dumps for a look.
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
