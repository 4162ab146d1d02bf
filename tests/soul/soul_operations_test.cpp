// Levelling the shown soul, converting it into base souls, and buying bag slots.
#include "soul/SoulFixture.h"

namespace {

using namespace soulTest;

// Checks the operations that spend or gain something on the soul screen: levelling, converting and
// unlocking bag slots. Converting and unlocking take two steps, a first request that opens a
// confirmation and a second sent when it is accepted, so these tests pair pick() or a button tap
// with confirm(). Refusals are scripted with reply() and lifted with clearReplies() before the
// same action is tried again. Which site a conversion empties depends on the site memory left by
// the last pick or drag.
class SoulOps : public SoulFixture {
protected:
    void pick(Vec2 p) {
        press(p);
        release(p);
        settle();
    }
    // A failed ASSERT leaves this helper but not the test that called it, so the caller's later
    // checks still run.
    void confirm() {
        ASSERT_NE(confirmation(), nullptr);
        ASSERT_TRUE(harness->tap("ConfirmDialog/right_btn"));
        settleAll();
    }
};

// Refuses first, then accepts. The base souls drop from 500 to 440, a cost of 60, and 80 is the
// cost shown for the next level.
TEST_F(SoulOps, LevelUpChangesOnlyTheShownSoul) {
    SoulLayer* s = open();
    ASSERT_NE(s, nullptr);
    int combats = 0;
    json combat;
    count("zlupdataCombatNumber", combats, combat);
    reply("soul", "lvup", json{{"status", 3}});
    ASSERT_TRUE(harness->tap("SoulLayer/lvup_btn"));
    settle();
    EXPECT_EQ(lastHint(), STRING.text("original_soul_not_enough"));
    EXPECT_EQ(jsonInt(s->shownSoul(), "level"), 3);

    server->clearReplies();
    ASSERT_TRUE(harness->tap("SoulLayer/lvup_btn"));
    settle();
    EXPECT_EQ(lastField("lvup", "sid"), "501");
    EXPECT_EQ(text("SoulLayer/name_and_lv"), "战魂 Lv.4");
    EXPECT_EQ(text("SoulLayer/attri_lbl"), STRING.text("attribute") + ":" + STRING.text("soul_type", 1) + "+40");
    EXPECT_EQ(text("SoulLayer/lv_up_soul_num"), "80");
    EXPECT_EQ(text("SoulLayer/now_soul_num"), "440");
    // The count covers both taps, so the refused one must not have fired the event.
    EXPECT_EQ(combats, 1);
    // The site's copy keeps its old level until it is loaded again.
    EXPECT_EQ(jsonInt(jsonGet(jsonGet(s->shownHero(), "site1"), "info"), "level"), 3);
}

TEST_F(SoulOps, ASoulAtItsHighestLevelHasNoLevelUp) {
    SoulLayer* s = open();
    ASSERT_NE(s, nullptr);
    // Answers the pick with site 5's own record; the world's reply describes 601 whichever soul is
    // asked for.
    reply("get_soul_info", "index", json{{"status", 1}, {"info", jsonGet(jsonGet(s->shownHero(), "site5"), "info")}});
    pick(kSite[5]);
    EXPECT_FALSE(shown("SoulLayer/lvup_btn"));
    EXPECT_EQ(text("SoulLayer/lv_up_soul_num"), STRING.text("ID_14"));
    EXPECT_EQ(text("SoulLayer/max_lv"), "(" + STRING.text("already_max_lv") + ")");
}

// The first convert goes without confirm and only opens the confirmation; the second carries
// confirm 1 and does the work, raising the base souls from 500 to 620.
TEST_F(SoulOps, ConvertingASiteSoulEmptiesItsSite) {
    SoulLayer* s = open();
    ASSERT_NE(s, nullptr);
    // Soul 501 is already shown, but the pick is needed to set the site memory to 1.
    pick(kSite[1]);
    ASSERT_TRUE(harness->tap("SoulLayer/switch_btn"));
    settle();
    EXPECT_EQ(lastField("convert", "confirm"), "<absent>");
    ASSERT_NE(confirmation(), nullptr);
    EXPECT_TRUE(s->Dialog);
    // No picks under the confirmation.
    drag(bag(1), kSite[2]);
    EXPECT_EQ(sent("equip"), 0u);
    confirm();
    EXPECT_EQ(lastField("convert", "confirm"), "1");
    EXPECT_EQ(lastField("convert", "sid"), "501");
    EXPECT_FALSE(s->Dialog);
    EXPECT_TRUE(shown("SoulLayer/no_soul"));
    EXPECT_EQ(text("SoulLayer/now_soul_num"), "620");
    EXPECT_EQ(siteSoul(1), "");
    EXPECT_FALSE(shown("SoulLayer/soul_pic_1"));
    EXPECT_EQ(s->siteMemory(), 0);

    // The next preview goes without the confirm the commit left on the shared row.
    pick(bag(1));
    ASSERT_TRUE(harness->tap("SoulLayer/switch_btn"));
    settle();
    EXPECT_EQ(lastField("convert", "sid"), "601");
    EXPECT_EQ(lastField("convert", "confirm"), "<absent>");
    // Closing it sends nothing.
    ASSERT_NE(confirmation(), nullptr);
    ASSERT_TRUE(harness->tap("ConfirmDialog/close_btn"));
    settleAll();
    // Three in all: the preview and commit for 501, then the preview for 601 that was closed.
    EXPECT_EQ(sent("convert"), 3u);
    EXPECT_FALSE(s->Dialog);
    EXPECT_EQ(jsonStr(s->shownSoul(), "id"), "601");
}

// The drag moves the memory to site 2 along with the soul, so the conversion must clear site 2 and
// leave 502 on site 3 alone.
TEST_F(SoulOps, AConvertedSoulEmptiesTheSiteItWasMovedTo) {
    SoulLayer* s = open();
    ASSERT_NE(s, nullptr);
    drag(kSite[1], kSite[2]);
    ASSERT_EQ(siteSoul(2), "501");
    ASSERT_TRUE(harness->tap("SoulLayer/switch_btn"));
    settle();
    confirm();
    EXPECT_EQ(siteSoul(2), "");
    EXPECT_EQ(siteSoul(1), "");
    EXPECT_EQ(siteSoul(3), "502");
}

// A bag pick leaves the site memory at 0, so no site may be emptied when the conversion succeeds.
TEST_F(SoulOps, ConvertingABagSoulLeavesTheSites) {
    SoulLayer* s = open();
    ASSERT_NE(s, nullptr);
    pick(bag(1));
    ASSERT_TRUE(harness->tap("SoulLayer/switch_btn"));
    settle();
    // Scripted after the preview has been answered, so the refusal hits the commit. The soul stays
    // on show and the conversion can be started afresh.
    reply("soul", "convert", json{{"status", -3}});
    confirm();
    EXPECT_EQ(lastHint(), STRING.text("exchange_soul_fail"));
    EXPECT_EQ(jsonStr(s->shownSoul(), "id"), "601");
    server->clearReplies();
    ASSERT_TRUE(harness->tap("SoulLayer/switch_btn"));
    settle();
    confirm();
    EXPECT_TRUE(shown("SoulLayer/no_soul"));
    for (int k : {1, 3, 5}) EXPECT_TRUE(shown("SoulLayer/soul_pic_" + std::to_string(k))) << k;
    EXPECT_EQ(siteSoul(1), "501");
}

// Bag slots 19 to 24 are bought together: the dialog names 6 slots, and the reloaded page reports
// 24 open.
TEST_F(SoulOps, BuyingBagSlots) {
    SoulLayer* s = open();
    ASSERT_NE(s, nullptr);
    int golds = 0;
    json gold;
    count("updataGold", golds, gold);
    ASSERT_TRUE(harness->tap("SoulLayer/next_btn"));
    settle();
    pick(bag(7));  // bag slot 19, the first locked one
    EXPECT_EQ(lastField("unlock_price", "pos"), "19");
    ConfirmDialog* d = confirmation();
    ASSERT_NE(d, nullptr);
    // The line reads left to right, each piece after the one before.
    engine::Node* ask = harness->find("unlock_ask", d);
    engine::Node* diamond = harness->find("unlock_diamond", d);
    engine::Node* what = harness->find("unlock_what", d);
    ASSERT_TRUE(ask && diamond && what);
    EXPECT_FLOAT_EQ(diamond->getPositionX(), ask->getPositionX() + ask->getContentSize().width);
    // The diamond counts at 0.8 of its content width here, while the text before it counts in
    // full.
    EXPECT_FLOAT_EQ(what->getPositionX(), diamond->getPositionX() + diamond->getContentSize().width * 0.8f);
    EXPECT_EQ(dynamic_cast<engine::Label*>(what)->getString(), StringTable::fill(STRING.text("unlock_soul_bag"), {"50", "6"}));
    screenshot("soul_unlock_confirm");

    // Without gold: the offer to buy gold, the slots stay locked.
    reply("soul", "unlock", json{{"status", 2}});
    confirm();
    EXPECT_EQ(lastField("unlock", "pos"), "19");
    EXPECT_EQ(golds, 0);
    // The one request is from turning to page 2; a refused unlock must not reload the page.
    EXPECT_EQ(sent("get_pack_info"), 1u);
    ASSERT_NE(confirmation(), nullptr);  // the buy prompt
    EXPECT_EQ(dynamic_cast<engine::Label*>(harness->find("content", confirmation()))->getString(), STRING.text("buy_diamond"));
    // confirmation() returns the first dialog it finds in the scene, so the buy prompt has to go
    // before the next unlock dialog opens.
    confirmation()->removeFromParent();
    EXPECT_TRUE(showsFrame("SoulLayer/pic_7", "barpop_closed.png"));

    server->clearReplies();
    // Must be in place before confirm(), because a successful unlock loads page 2 again and takes
    // the open count from this reply.
    json opened = worldReply("soul", "get_pack_info");
    opened["info"]["all"] = 24;
    reply("soul", "get_pack_info", opened);
    pick(bag(7));
    confirm();
    EXPECT_EQ(golds, 1);
    EXPECT_EQ(gold, 950);
    EXPECT_EQ(lastField("get_pack_info", "page"), "2");
    // Slot 19 is now open and empty, and an open empty slot shows no picture at all, unlike a
    // locked one with its closed frame.
    EXPECT_FALSE(shown("SoulLayer/pic_7"));
    EXPECT_EQ(jsonInt(s->pack(), "all"), 24);
}

}  // namespace
