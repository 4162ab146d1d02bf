// The veteran signs in on the sample world and reaches each screen of the binding gift, the
// rebate, the gold pig card and the bundle the way a player does: from the HUD's gift row and
// activity icons. The client program and the stand-in server program, as scripts/run starts both.
#include <filesystem>
#include <string>

#include "common/SampleWorldRun.h"
#include "common/TestNames.h"

namespace fs = std::filesystem;
using sampleworld::lineOf;
using sampleworld::readAll;

namespace {

TEST(SampleWorld, TheHudLeadsToTheBindingRebatePigAndBundle) {
    const fs::path dir = fs::temp_directory_path() / ("bindgift_run_" + std::to_string(::getpid()) + "_" + currentTestFileName());
    auto dump = [&dir](const char* name) { return "dump " + (dir / name).string() + "\n"; };
    const std::string steps = std::string("type account veteran9\ntype password secret12\ntap login_btn\ntap enter_btn\n")
        + "wait HeroInfoLayer\nwait 2\ntap RedPacketLayer/close_btn\nwait 1\ntap boss_prompt/close_btn\nwait 1\n"
        // binding gift: bind, confirm, the gift
        + "tap menus_21\nwait RegisterGiftLayer\nwait 1\n"
        + "type RegisterGiftLayer/account_box zhaoyun88\ntype RegisterGiftLayer/password_box secret99\n"
        + "tap RegisterGiftLayer/register_btn\nwait register_bound\n" + dump("bound.txt")
        + "tap register_bound/right_btn\nwait 1\n" + dump("gift.txt")
        // rebate: a claim
        + "tap activity_pay_rebate\nwait RebateLayer\nwait 1\n" + dump("rebate.txt")
        + "tap RebateLayer/fanli_row_2/claim_btn\nwait rebate_gain\n" + dump("rebate_claimed.txt")
        + "tap RebateLayer/close\nwait 1\n"
        // the month-card promo, the card with its badge, its rules and the claim
        + "tap menus_25\nwait MonthCardLayer\nwait 1\n" + dump("promo.txt")
        + "tap MonthCardLayer/go_btn\nwait GoldPigLayer\nwait 1\n" + dump("pig.txt")
        + "tap GoldPigLayer/get_btn\nwait 1\n" + dump("pig_claimed.txt")
        + "tap GoldPigLayer/rule_btn\nwait GoldPigWanfaLayer\nwait 1\n" + dump("rules.txt")
        + "tap GoldPigWanfaLayer/close\nwait 1\ntap GoldPigLayer/close\nwait 1\n"
        // the bundle and its purchase
        + "tap activity_anniversary\nwait GroupBuyLayer\nwait 1\n" + dump("bundle.txt")
        + "tap GroupBuyLayer/buy_btn\nwait DropHintLayer\n" + dump("bought.txt");
    const int rc = sampleworld::run(dir, steps, 50);
    ASSERT_EQ(rc, 0) << readAll(dir / "out.txt");
    EXPECT_EQ(readAll(dir / "out.txt").find("script:"), std::string::npos) << readAll(dir / "out.txt");

    const std::string bound = readAll(dir / "bound.txt");
    EXPECT_NE(lineOf(bound, "content").find("zhaoyun88"), std::string::npos) << lineOf(bound, "content");
    EXPECT_EQ(bound.find("secret99"), std::string::npos);
    const std::string gift = readAll(dir / "gift.txt");
    EXPECT_EQ(lineOf(gift, "RegisterGiftLayer"), std::string()) << "the gift closes the screen";
    EXPECT_NE(lineOf(gift, "gain_count").find("x88"), std::string::npos) << lineOf(gift, "gain_count");
    EXPECT_NE(lineOf(readAll(dir / "rebate.txt"), "fanli_row_8"), std::string()) << "eight rows";
    EXPECT_NE(lineOf(readAll(dir / "rebate_claimed.txt"), "gain_count").find("30"), std::string::npos);
    EXPECT_NE(lineOf(readAll(dir / "promo.txt"), "month_bg"), std::string());
    EXPECT_NE(lineOf(readAll(dir / "pig.txt"), "badge"), std::string()) << "from the promo";
    EXPECT_NE(lineOf(readAll(dir / "pig_claimed.txt"), "surplus_lbl").find("2800"), std::string::npos)
        << lineOf(readAll(dir / "pig_claimed.txt"), "surplus_lbl");
    EXPECT_NE(lineOf(readAll(dir / "rules.txt"), "rule_text"), std::string());
    EXPECT_NE(lineOf(readAll(dir / "bundle.txt"), "num1").find("x200000"), std::string::npos)
        << lineOf(readAll(dir / "bundle.txt"), "num1");
    EXPECT_NE(lineOf(readAll(dir / "bought.txt"), "DropHintLayer"), std::string());
    fs::remove_all(dir);
}

}  // namespace
