// The soul screen as the player meets it: the shown hero's sites, the bag pages, picks, the
// drags bag → site, site → site and site → bag with what each sends, refusals sliding back, the
// hero row, the rules page and the tower button.
#include "soul/SoulFixture.h"

#include "engine/ui/Widget.h"

namespace {

using namespace soulTest;

// Drives the soul screen through real touches and taps and checks three things after them: the
// request that went out, the data the screen now holds, and where the dragged picture ended up. A
// test opens the screen with open(), scripts a reply with reply() when the sample world's answer
// won't do, acts, settles, then reads back through screen(), siteSoul(), sent() and lastField(). A
// scripted reply stays in force until clearReplies(), so the order of scripting, acting and
// clearing matters. The sample hero starts with soul 501 on site 1, 502 on site 3 and 503 on site
// 5; site 2 is open and empty, site 4 locked.
class Soul : public SoulFixture {};

TEST_F(Soul, OpensOnTheFirstHeroAndTheShownSoul) {
    SoulLayer* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(text("SoulLayer/hero_name"), "赵云");
    EXPECT_EQ(text("SoulLayer/hero_lv"), "Lv.31");
    EXPECT_TRUE(shown("SoulLayer/soul_pic_1"));
    EXPECT_FALSE(shown("SoulLayer/soul_pic_2"));
    EXPECT_TRUE(showsFrame("SoulLayer/soul_pic_4", "barpop_closed.png"));
    EXPECT_EQ(text("SoulLayer/site_lbl_4"), "2" + STRING.text("zhuan_open"));
    EXPECT_EQ(text("SoulLayer/site_lbl_1"), STRING.text("soul_type", 1));
    EXPECT_EQ(text("SoulLayer/name_and_lv"), "战魂 Lv.3");
    EXPECT_EQ(text("SoulLayer/now_soul_num"), "500");
    EXPECT_TRUE(shown("SoulLayer/soul_info_layer"));
    EXPECT_FALSE(shown("SoulLayer/no_soul"));
    EXPECT_FALSE(shown("SoulLayer/pre_btn"));
    EXPECT_TRUE(shown("SoulLayer/next_btn"));
    // Soul 501 is shown although nothing was picked, so the site memory is still 0; picking site 1
    // is what sets it to 1.
    EXPECT_EQ(s->siteMemory(), 0);
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::SoulMap});
    screenshot("soul_layer");
    ASSERT_TRUE(harness->tap("SoulLayer/close"));
    EXPECT_EQ(screen(), nullptr);
    EXPECT_TRUE(Global::guide->winStack().empty());
}

// Runs the same drag from bag slot 1, which holds soul 601, to several targets. A drop on a locked
// site or barely off the slot must send nothing, while a refusal still counts as one request.
TEST_F(Soul, BagDrops) {
    struct Case {
        const char* what;
        Vec2 to;
        json reply;      // null: the world's
        size_t equips;   // requests sent
        std::string site;  // the site field sent
        std::string hint;  // "" none
        // Soul expected on site 2 after an accepted drop; empty skips the block that checks the
        // site, the used count and the combat event.
        std::string site2Soul;
    };
    const Case cases[] = {
        {"onto an open site", kSite[2], nullptr, 1, "2", "", "601"},
        {"onto an occupied site", kSite[1], nullptr, 1, "1", "", ""},
        {"onto a locked site", kSite[4], nullptr, 0, "<none>", "", ""},
        {"within 15 points", bag(1) + Vec2{8, 0}, nullptr, 0, "<none>", "", ""},
        {"refused", kSite[2], json{{"status", 3}}, 1, "2", STRING.text("same_type_only_equip_one"), ""},
        {"refused by another hero", kSite[2], json{{"status", 2}}, 1, "2", STRING.text("other_hero_is_equip"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene per case keeps one case's equipped soul out of the next. Replies are
        // cleared here too, since the status 3 scripted for one refusal would otherwise answer the
        // following case.
        runMainScene();
        server->clearReplies();
        server->clearRequests();
        if (!c.reply.is_null()) reply("soul", "equip", c.reply);
        SoulLayer* s = open();
        ASSERT_NE(s, nullptr);
        int combats = 0;
        json combat;
        count("zlupdataCombatNumber", combats, combat);
        const Vec2 home = at("SoulLayer/pic_1");
        drag(bag(1), c.to);
        EXPECT_EQ(sent("equip"), c.equips);
        EXPECT_EQ(lastField("equip", "site"), c.site);
        if (c.equips) {
            EXPECT_EQ(lastField("equip", "sid"), "601");
        }
        // Holds for accepted drops as well as refused ones: the picture belongs to the bag slot,
        // so it returns to its place whatever became of the soul.
        EXPECT_EQ(at("SoulLayer/pic_1"), home);
        if (!c.hint.empty()) {
            EXPECT_EQ(lastHint(), c.hint);
        }
        if (!c.site2Soul.empty()) {
            EXPECT_EQ(siteSoul(2), c.site2Soul);
            EXPECT_TRUE(shown("SoulLayer/soul_pic_2"));
            EXPECT_EQ(jsonInt(s->pack(), "use"), 13);
            // One accepted equip must announce the new combat number exactly once; a second firing
            // would show up here as 2.
            EXPECT_EQ(combats, 1);
            EXPECT_EQ(combat, 23456);
        }
        s->removeFromParent();
    }
}

// Here the server answers with HTTP 500 instead of a status, so there is no reply body to act on.
// The request is counted, yet the picture must go home and site 2 must stay empty.
TEST_F(Soul, ABagDropWhoseRequestFailsSlidesBack) {
    SoulLayer* s = open();
    ASSERT_NE(s, nullptr);
    server->setFault("soul", "equip", {standin::Fault::HttpError, 500});
    const Vec2 home = at("SoulLayer/pic_1");
    drag(bag(1), kSite[2]);
    EXPECT_EQ(sent("equip"), 1u);
    EXPECT_EQ(at("SoulLayer/pic_1"), home);
    EXPECT_EQ(siteSoul(2), "");
}

// Moves, swaps and removals starting from a site. The memory column follows the site of the shown
// soul 501, not the site that was dragged: dragging 502 from site 3 onto site 1 pushes 501 to site
// 3, so the memory ends at 3.
TEST_F(Soul, SiteDrops) {
    struct Case {
        const char* what;
        int from;
        Vec2 to;
        // With nullptr the case expects neither equip nor unequip, and field is not looked at.
        const char* method;  // what it sends, or nullptr
        std::string field;   // "site" sent
        std::vector<std::string> after;  // souls of sites 1, 2, 3 after
        int memory;
    };
    const Case cases[] = {
        {"moved to an open site", 1, kSite[2], "equip", "2", {"", "501", "502"}, 2},
        {"swapped with an occupied site", 1, kSite[3], "equip", "3", {"502", "", "501"}, 3},
        {"the other soul of a swap keeps the memory on the shown soul", 3, kSite[1], "equip", "1", {"502", "", "501"}, 3},
        {"taken off right of 510", 1, {700, 600}, "unequip", "1", {"", "", "502"}, 0},
        {"dropped left of 510 on no site", 1, {300, 400}, nullptr, "", {"501", "", "502"}, 1},
        {"tapped without a move", 1, kSite[1], nullptr, "", {"501", "", "502"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        server->clearRequests();
        SoulLayer* s = open();
        ASSERT_NE(s, nullptr);
        // Site 3's soul is asked for when it is picked; the shown soul stays 501 here.
        reply("get_soul_info", "index", json{{"status", 1}, {"info", s->shownSoul()}});
        const Vec2 home = at("SoulLayer/soul_pic_" + std::to_string(c.from));
        drag(kSite[c.from], c.to);
        if (c.method) {
            EXPECT_EQ(sent(c.method), 1u);
            EXPECT_EQ(lastField(c.method, "site"), c.field);
            EXPECT_EQ(lastField(c.method, "gid"), "101");
        } else {
            EXPECT_EQ(sent("equip") + sent("unequip"), 0u);
        }
        EXPECT_EQ(siteSoul(1), c.after[0]);
        EXPECT_EQ(siteSoul(2), c.after[1]);
        EXPECT_EQ(siteSoul(3), c.after[2]);
        EXPECT_EQ(s->siteMemory(), c.memory);
        // The souls change places in the site records while the pictures stay with their sites, so
        // the dragged picture is back at its own site even after a move or swap.
        EXPECT_EQ(at("SoulLayer/soul_pic_" + std::to_string(c.from)), home);
        s->removeFromParent();
        // Drops the get_soul_info reply scripted above, which was built from this case's screen.
        server->clearReplies();
    }
}

// The landing slot comes from souluse in the unequip reply. With 3 used, the soul flies to slot 4
// of the page; with 12 the page of twelve is full and it flies to slot 1.
TEST_F(Soul, TakingOffLandsOnTheBagSlotAfterTheUsedOnes) {
    for (int souluse : {3, 12}) {
        SCOPED_TRACE(souluse);
        runMainScene();
        // Changes one field of the world's reply, so the rest of the unequip answer stays as the
        // screen expects it.
        json off = worldReply("soul", "unequip");
        off["souluse"] = souluse;
        reply("soul", "unequip", off);
        SoulLayer* s = open();
        ASSERT_NE(s, nullptr);
        const Vec2 home = at("SoulLayer/soul_pic_1");
        const Vec2 landing = at("SoulLayer/pic_" + std::to_string(souluse >= 12 ? 1 : souluse + 1));
        // Uses the harness drag directly because the fixture's drag() settles everything, and the
        // flight would be over before it could be sampled.
        harness->drag(kSite[1], {700, 600});
        // On its way the picture comes within one frame's slide of the landing slot (slots
        // stand 80 points apart); the step that reaches it also sends it home.
        float nearest = 1e9f;
        for (int f = 0; f < 40; ++f) {
            harness->step(1.0f / 60);
            nearest = std::min(nearest, CommonTool::distance(at("SoulLayer/soul_pic_1"), landing));
        }
        // 40 is half the 80 points between neighbouring slots in a row, so passing means the
        // picture came closer to this slot than to the middle of the gap beside it.
        EXPECT_LT(nearest, 40.0f);
        settleAll();
        EXPECT_EQ(at("SoulLayer/soul_pic_1"), home);
        s->removeFromParent();
        server->clearReplies();
    }
}

// Site 3 is open only while it holds its soul: once 502 is off, its record reads islock 1 and it
// shows the same closed picture and label as site 4.
TEST_F(Soul, TakingOffATemporarySiteLocksIt) {
    SoulLayer* s = open();
    ASSERT_NE(s, nullptr);
    drag(kSite[3], {700, 600});
    EXPECT_EQ(lastField("unequip", "sid"), "502");
    EXPECT_EQ(jsonInt(jsonGet(s->shownHero(), "site3"), "islock"), 1);
    EXPECT_TRUE(showsFrame("SoulLayer/soul_pic_3", "barpop_closed.png"));
    EXPECT_EQ(text("SoulLayer/site_lbl_3"), "2" + STRING.text("zhuan_open"));

    // A full bag: the soul slides back and stays.
    reply("soul", "unequip", json{{"status", 2}});
    const Vec2 home = at("SoulLayer/soul_pic_1");
    drag(kSite[1], {700, 600});
    EXPECT_EQ(lastHint(), STRING.text("bag_is_full"));
    EXPECT_EQ(siteSoul(1), "501");
    EXPECT_EQ(at("SoulLayer/soul_pic_1"), home);
}

// A press and release on one spot is a pick. Picking the soul already shown sends nothing but
// still records its site, while picking from the bag resets the memory to 0.
TEST_F(Soul, APicksAsksOnlyForAnotherSoul) {
    SoulLayer* s = open();
    ASSERT_NE(s, nullptr);
    press(kSite[1]);
    release(kSite[1]);
    settle();
    EXPECT_EQ(sent("index", "get_soul_info"), 0u);
    EXPECT_EQ(s->siteMemory(), 1);

    press(bag(2));
    release(bag(2));
    settle();
    EXPECT_EQ(lastField("index", "sid", "get_soul_info"), "602");
    EXPECT_EQ(s->siteMemory(), 0);
    EXPECT_NE(node("SoulLayer/bag_select"), nullptr);
    // The request asked for 602 and the reply describes 601; the screen shows what the reply
    // holds, not what was asked for.
    EXPECT_EQ(jsonStr(s->shownSoul(), "id"), "601");  // the world's reply

    reply("get_soul_info", "index", json{{"status", -2}});
    press(kSite[5]);
    release(kSite[5]);
    settle();
    EXPECT_EQ(lastField("index", "sid", "get_soul_info"), "503");
    EXPECT_EQ(lastHint(), STRING.text("get_soul_info_fail"));
    // A failed lookup leaves the previous soul on show rather than clearing the panel.
    EXPECT_EQ(jsonStr(s->shownSoul(), "id"), "601");
}

// A page has twelve slots, so slot i of page p is bag slot 12 * (p - 1) + i: slot 3 of page 2 is
// 15 and slot 7 is 19.
TEST_F(Soul, PagesAndTheExtraPageAfterTheLast) {
    SoulLayer* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(harness->tap("SoulLayer/next_btn"));
    settle();
    EXPECT_EQ(lastField("get_pack_info", "page"), "2");
    EXPECT_EQ(text("SoulLayer/page_num"), "2");
    EXPECT_TRUE(shown("SoulLayer/pic_2"));
    EXPECT_FALSE(shown("SoulLayer/pic_3"));                             // slot 15: open, empty
    EXPECT_TRUE(showsFrame("SoulLayer/pic_7", "barpop_closed.png"));  // slot 19: locked
    ASSERT_TRUE(harness->tap("SoulLayer/next_btn"));
    settle();
    // Still one request, the one for page 2: the extra page 3 is drawn without asking the server.
    EXPECT_EQ(sent("get_pack_info"), 1u);
    EXPECT_EQ(text("SoulLayer/page_num"), "3");
    EXPECT_FALSE(shown("SoulLayer/next_btn"));
    EXPECT_TRUE(shown("SoulLayer/pre_btn"));
    // Its first slot is bag slot 25.
    press(bag(1));
    release(bag(1));
    settle();
    EXPECT_EQ(lastField("unlock_price", "pos"), "25");
    EXPECT_NE(confirmation(), nullptr);

    // Scripted before going back, because returning to page 2 asks for it again. The refusal must
    // leave the page number at 3.
    reply("soul", "get_pack_info", json{{"status", -2}});
    ASSERT_NE(confirmation(), nullptr);
    ASSERT_TRUE(harness->tap("ConfirmDialog/close_btn"));
    harness->run(0.3f);
    ASSERT_TRUE(harness->tap("SoulLayer/pre_btn"));
    settle();
    EXPECT_EQ(lastField("get_pack_info", "page"), "2");
    EXPECT_EQ(lastHint(), STRING.text("get_bag_info_fail"));
    EXPECT_EQ(text("SoulLayer/page_num"), "3");
}

TEST_F(Soul, NoPicksUnderTheRulesPage) {
    SoulLayer* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(harness->tap("SoulLayer/shuoming_btn"));
    harness->run(0.4f);
    ASSERT_NE(node("SoulShuoMingLayer"), nullptr);
    EXPECT_TRUE(s->Dialog);
    drag(bag(1), kSite[2]);
    drag(kSite[1], {700, 600});
    // Counts get_soul_info too, since a drag begins with a pick and even that must be blocked
    // while Dialog is set.
    EXPECT_EQ(sent("equip") + sent("unequip") + sent("index", "get_soul_info"), 0u);
    ASSERT_TRUE(harness->tap("SoulShuoMingLayer/close"));
    harness->run(0.3f);
    EXPECT_EQ(node("SoulShuoMingLayer"), nullptr);
    EXPECT_FALSE(s->Dialog);
    // The same drag as before now goes through, which shows that the open rules page was what
    // stopped it.
    drag(bag(1), kSite[2]);
    EXPECT_EQ(sent("equip"), 1u);
}

TEST_F(Soul, HeroRow) {
    SoulLayer* s = open();
    ASSERT_NE(s, nullptr);
    // Sets the site memory to 1 first, so that its reset to 0 after the hero change can be seen.
    press(kSite[1]);
    release(kSite[1]);
    EXPECT_EQ(s->siteMemory(), 1);
    reply("soul", "get_general_info", json{{"status", -1}});
    ASSERT_TRUE(harness->tap("SoulLayer/hero_cell_2"));
    settle();
    EXPECT_EQ(lastField("get_general_info", "gid"), "102");
    EXPECT_EQ(lastField("get_general_info", "sid"), "501");
    EXPECT_EQ(lastHint(), STRING.text("lv_not_enough"));
    EXPECT_EQ(text("SoulLayer/hero_name"), "赵云");
    // The row's selection moves to the tapped cell even on a refusal, while the hero on show stays
    // the old one. Tapping the selected cell again must therefore still send the request.
    EXPECT_EQ(s->selectedPlace(), 2);
    EXPECT_NE(node("SoulLayer/hero_cell_2/hero_select"), nullptr);

    server->clearReplies();
    ASSERT_TRUE(harness->tap("SoulLayer/hero_cell_2"));
    settle();
    EXPECT_EQ(text("SoulLayer/hero_name"), "关羽");
    EXPECT_FALSE(shown("SoulLayer/soul_info_layer"));
    EXPECT_TRUE(shown("SoulLayer/no_soul"));
    EXPECT_EQ(s->siteMemory(), 0);
    // With no soul shown the next change goes without sid.
    ASSERT_TRUE(harness->tap("SoulLayer/hero_cell_3"));
    settle();
    EXPECT_EQ(lastField("get_general_info", "sid"), "<absent>");
}

// A refusal keeps the soul screen open with a hint. An accepted reply replaces it with the tower
// and takes its entry off the top of the window stack.
TEST_F(Soul, TowerButton) {
    SoulLayer* s = open();
    ASSERT_NE(s, nullptr);
    reply("tower", "scene", json{{"status", -1}});
    ASSERT_TRUE(harness->tap("SoulLayer/shenghunxinglu_btn"));
    settle();
    EXPECT_EQ(lastHint(), STRING.text("lv51_to_open_tower"));
    ASSERT_NE(screen(), nullptr);

    server->clearReplies();
    ASSERT_TRUE(harness->tap("SoulLayer/shenghunxinglu_btn"));
    settle();
    EXPECT_EQ(screen(), nullptr);
    EXPECT_NE(node("tower_scene"), nullptr);
    EXPECT_NE(cached("tower_scene"), nullptr);
    EXPECT_TRUE(Global::guide->winStack().empty() || Global::guide->winStack().back() != WinID::SoulMap);
}

TEST_F(Soul, LateRepliesToAClosedScreenDoNothing) {
    SoulLayer* s = open();
    ASSERT_NE(s, nullptr);
    // The harness drag does not settle, so the screen is closed before settleAll() runs what the
    // removal left pending. That must bring up no hint.
    harness->drag(kSite[1], {700, 600});
    ASSERT_TRUE(harness->tap("SoulLayer/close"));
    settleAll();
    EXPECT_EQ(screen(), nullptr);
    EXPECT_TRUE(hintTexts().empty());
}

}  // namespace
