// The activity hub as the player meets it: its pages and marks, the tiles' covers, times and
// the sign-in bubble, the keys the tiles open, and the buttons.
#include "activity/ActivityFixture.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/PageView.h"
#include "ui/dailyactivity/DailyActivityLayer.h"

namespace {

// Checks the hub's rules as plain functions first, then a live hub driven by taps against a
// scripted server. A test opens the hub through its key, using openWith when the reply must differ
// from the sample one, acts on nodes found by path, and reads back node state, requests sent or
// tutorial notices. The settle, run and step calls decide how far a fade, a page turn or a reply
// has got, so their place between a tap and a check matters.
class Hub : public ActivityFixture {
protected:
    json world() const { return worldReply("activity", "index"); }
    DailyActivityLayer* open(std::optional<json> page = std::nullopt) {
        return dynamic_cast<DailyActivityLayer*>(openKey("fu_13", "DailyActivityLayer", page));
    }
    DailyActivityLayer* openWith(const json& reply, std::optional<json> page = std::nullopt) {
        // The hub can open from a cached reply, so the activity data is initialised again before
        // the new reply is set; otherwise an earlier reply could be shown instead.
        Global::dataManager->ActivityDataM->initActivityDataManager();
        reply_ = reply;
        server->setReply("activity", "index", reply.dump());
        return open(page);
    }
    std::string tile(int n) const { return "DailyActivityLayer/tile_" + std::to_string(n); }
    // Gives the page whose mark is lit, 0 when none is, and -1 when more than one is. With marks 2
    // and 4 lit, lit goes 0, 2, -1, and a further lit mark keeps it at -1 because -1 also counts
    // as true.
    int litMark() const {
        int lit = 0;
        for (int p = 1; p <= hub::kPages; ++p)
            if (showsFrame("DailyActivityLayer/mark_" + std::to_string(p), "common_circle1.png")) lit = lit ? -1 : p;
        return lit;
    }
    json reply_;
};

TEST(HubRules, TileKeysFollowPageAndSlot) {
    std::vector<std::string> keys;
    // Tile numbers start at 31 and run four to a page, so index 4 is page 2, slot 1 and gives
    // fu_35. Number 47, alone on page 5, has a key outside the pattern.
    for (const hub::Tile& t : hub::kTiles) keys.push_back(hub::tileKey(hub::tileNumber(t.page, t.slot)));
    ASSERT_EQ(keys.size(), 17u);
    EXPECT_EQ(keys.front(), "fu_31");
    EXPECT_EQ(keys[4], "fu_35");
    EXPECT_EQ(keys[15], "fu_46");
    EXPECT_EQ(keys.back(), "gambling");
}

TEST(HubRules, BubbleTimesAndCover) {
    const hub::Tile signIn{1, 2, "dailyreward", ""}, other{1, 3, "lottery", ""};
    struct Bubble {
        json popo;
        bool shown;
    };
    // The flag may come as a number or as text, and null counts as off. The second tile gets the
    // same flag and must stay without a bubble, since only the sign-in tile has one.
    for (const Bubble& b : {Bubble{1, true}, Bubble{"1", true}, Bubble{0, false}, Bubble{"0", false}, Bubble{nullptr, false}}) {
        SCOPED_TRACE(b.popo.dump());
        EXPECT_EQ(hub::showsBubble(signIn, {{"popo", b.popo}}), b.shown);
        EXPECT_FALSE(hub::showsBubble(other, {{"popo", b.popo}}));
    }
    struct Times {
        json start;
        bool shown;
    };
    // Zero hides the times in both spellings, as does null. Other values show them, whether clock
    // text or a plain number such as 36000.
    for (const Times& t : {Times{0, false}, Times{"0", false}, Times{"10:00", true}, Times{36000, true}, Times{nullptr, false}}) {
        SCOPED_TRACE(t.start.dump());
        EXPECT_EQ(hub::showsTimes({{"starttime", t.start}}), t.shown);
    }
    // The opening level itself is enough: 30 against 30 is open, 29 against 30 is covered. The
    // level may also arrive as text.
    EXPECT_FALSE(hub::covered({{"openlevel", 30}}, 30));
    EXPECT_TRUE(hub::covered({{"openlevel", "30"}}, 29));
}

TEST_F(Hub, OpensOnTheAskedPageWithItsMarkLit) {
    struct Case {
        std::optional<json> page;
        int shown;
    };
    // A page given as text is read as its number, and 9, past the last page, falls back to page 1.
    for (const Case& c : {Case{std::nullopt, 1}, Case{json(4), 4}, Case{json("2"), 2}, Case{json(9), 1}}) {
        SCOPED_TRACE(c.page ? c.page->dump() : "none");
        runMainScene();
        DailyActivityLayer* hub = open(c.page);
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(hub->page(), c.shown);
        EXPECT_EQ(litMark(), c.shown);
    }
}

TEST_F(Hub, ArrowsStopAtTheEndsAndTheRightOneAlwaysTellsTheTutorial) {
    DailyActivityLayer* hub = open();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(harness->tap("DailyActivityLayer/btn_left"));
    settle();
    EXPECT_EQ(hub->page(), 1);
    for (int expected = 2; expected <= 5; ++expected) {
        ASSERT_TRUE(harness->tap("DailyActivityLayer/btn_right"));
        harness->run(0.4f);
        EXPECT_EQ(hub->page(), expected);
        EXPECT_EQ(litMark(), expected);
    }
    // On the last page the right arrow turns nothing but still sends one notice, so the count is
    // taken just before the tap.
    const long long before = notices();
    ASSERT_TRUE(harness->tap("DailyActivityLayer/btn_right"));
    settle();
    EXPECT_EQ(hub->page(), 5);
    EXPECT_EQ(notices(), before + 1);
    ASSERT_TRUE(harness->tap("DailyActivityLayer/btn_left"));
    harness->run(0.4f);
    EXPECT_EQ(hub->page(), 4);
    EXPECT_EQ(litMark(), 4);
}

TEST_F(Hub, TileCentresLieInTheTutorialsTapAreasAtBothShapes) {
    for (engine::Vec2 device : {engine::Vec2{1366, 768}, engine::Vec2{1024, 768}}) {
        SCOPED_TRACE(device.x);
        // The old harness is destroyed before the new one is built. Assignment alone would
        // construct the new one first and have both alive at once.
        harness.reset();
        harness = std::make_unique<engine::Harness>(static_cast<int>(device.x), static_cast<int>(device.y));
        runMainScene();
        // Page 5 is left out because it holds a single tile, and the slot loop needs four.
        for (int page = 1; page <= 4; ++page) {
            DailyActivityLayer* hub = open(json(page));
            ASSERT_NE(hub, nullptr);
            for (int slot = 1; slot <= 4; ++slot) {
                const engine::Vec2 c = engine::Harness::centerOf(node(tile(hub::tileNumber(page, slot))));
                // The tap areas are centred at x 247, 457.5, 668 and 878.5, the same for both
                // devices. A tile centre must lie within 90 of that x and 185 of y 384, which
                // keeps it at least 10 inside the area's edge.
                const float x = 247 + 210.5f * (slot - 1);
                EXPECT_LT(std::abs(c.x - x), 100 - 10) << page << "/" << slot << " at " << c.x;
                EXPECT_LT(std::abs(c.y - 384), 195 - 10) << page << "/" << slot << " at " << c.y;
            }
            // Taken down so that the next page's tiles are looked up in a single hub.
            hub->removeFromParent();
        }
    }
}

TEST_F(Hub, TilesBelowTheirLevelAreCoveredAndInert) {
    json reply = world();
    // With the player at level 20, these two levels sit on either side of the limit: the lottery
    // tile is just open and the hitegg tile is one level short.
    reply["list"]["lottery"]["openlevel"] = 20;
    reply["list"]["hitegg"]["openlevel"] = 21;
    setLevel(20);
    ASSERT_NE(openWith(reply), nullptr);
    EXPECT_FALSE(shown(tile(33) + "/tile_cover"));
    EXPECT_TRUE(shown(tile(34) + "/tile_cover"));
    EXPECT_EQ(text(tile(34) + "/tile_lock"), "21" + STRING.text("level_open"));
    // Opening the hub sends requests of its own, so the counts start afresh before the taps.
    server->clearRequests();
    ASSERT_TRUE(harness->tap(tile(34)));
    settle();
    EXPECT_EQ(sent("hit_egg", "index"), 0u);
    ASSERT_TRUE(harness->tap(tile(33)));
    settle();
    EXPECT_EQ(sent("lottery", "index"), 1u);
}

TEST_F(Hub, OpeningWindowsShowUnlessTheStartIsZero) {
    json reply = world();
    // The end time is filled in on purpose: a start of zero must hide the line whatever the end
    // says. The second window has no fields at all and is hidden too.
    reply["list"]["vipwage"] = {{"openlevel", 1}, {"starttime", 0}, {"endtime", "9"}};
    // Times are joined as they arrive, so the number 64800 appears as "64800" and is not turned
    // into a clock time.
    reply["list"]["lottery"] = {{"openlevel", 1}, {"starttime", "10:00"}, {"endtime", "11:00"},
                                {"starttime2", 64800}, {"endtime2", "19:00"}};
    ASSERT_NE(openWith(reply), nullptr);
    EXPECT_FALSE(shown(tile(31) + "/tile_time_1"));
    EXPECT_FALSE(shown(tile(31) + "/tile_time_2"));
    EXPECT_EQ(text(tile(33) + "/tile_time_1"), "10:00 - 11:00");
    EXPECT_EQ(text(tile(33) + "/tile_time_2"), "64800 - 19:00");
    EXPECT_EQ(text(tile(31) + "/tile_title"), STRING.text("activity", 1, 1));
    EXPECT_EQ(text(tile(47) + "/tile_desc"), STRING.text("activity_desc", 5, 1));
}

TEST_F(Hub, TheSignInBubbleGoesAtASignInAndComesBackOnReopening) {
    for (json popo : {json(1), json("1"), json(0)}) {
        SCOPED_TRACE(popo.dump());
        runMainScene();
        json reply = world();
        reply["list"]["dailyreward"]["popo"] = popo;
        const bool expected = popo != json(0);
        ASSERT_NE(openWith(reply), nullptr);
        EXPECT_EQ(node(tile(32) + "/tile_pic/hub_bubble") != nullptr, expected);
        // This takes the bubble off the open hub but leaves the cached flag alone, so the reopened
        // hub shows it again. With a flag of 0 there is no bubble to take, and the call must still
        // do no harm.
        Global::baseMgr->applyFn("remove_menu_pop");
        settle();
        EXPECT_EQ(node(tile(32) + "/tile_pic/hub_bubble"), nullptr);
        node("DailyActivityLayer")->removeFromParent();
        ASSERT_NE(open(), nullptr);  // from the cache: the reply as first fetched
        EXPECT_EQ(node(tile(32) + "/tile_pic/hub_bubble") != nullptr, expected);
    }
}

TEST_F(Hub, ALateBubbleRemovalAfterTheHubClosedTouchesNothing) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(harness->tap("DailyActivityLayer/btn_close"));
    // Long enough for the closing fade to end, so the hub is really gone before the event is
    // fired.
    harness->run(0.4f);
    ASSERT_EQ(node("DailyActivityLayer"), nullptr);
    Global::baseMgr->applyFn("remove_menu_pop");
    settle();
    SUCCEED();  // the sanitizers watch this
}

TEST_F(Hub, TilesOpenTheirKeysAndTwoOfThemReplaceTheHub) {
    struct Case {
        int tile;
        const char* c;
        const char* m;
        bool hubStays;
    };
    const Case cases[] = {
        {31, "vipwage", "index", true},
        {37, "island", "index", false},
        {42, "tower", "scene", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        runMainScene();
        // The table starts at tile 31, so tile 37 is index 6 and its page is 2. The hub has to be
        // open on that page for the tile to be tapped.
        DailyActivityLayer* hub = open(json(hub::kTiles[static_cast<size_t>(c.tile - 31)].page));
        ASSERT_NE(hub, nullptr);
        server->clearRequests();
        ASSERT_TRUE(harness->tap(tile(c.tile)));
        harness->step(1.0f / 60);
        // Before the opener's reply is in.
        EXPECT_EQ(node("DailyActivityLayer") != nullptr, c.hubStays);
        settle();
        EXPECT_EQ(sent(c.c, c.m), 1u);
        EXPECT_EQ(node("DailyActivityLayer") != nullptr, c.hubStays);
    }
}

TEST_F(Hub, GamblingOnlyClicks) {
    ASSERT_NE(open(json(5)), nullptr);
    auto router = std::make_shared<ArgRouter>();
    // Put in place only once the hub is open, so the first opening it records is the tile's own.
    Global::uiMgr = router;
    server->clearRequests();
    ASSERT_TRUE(harness->tap(tile(47)));
    settle();
    ASSERT_EQ(router->opened.size(), 1u);
    EXPECT_EQ(router->opened.front().first, "gambling");
    EXPECT_EQ(server->requestCount(), 0u);
    EXPECT_NE(node("DailyActivityLayer"), nullptr);
}

TEST_F(Hub, CloseFadesOutThenTellsTheTutorial) {
    ASSERT_NE(open(), nullptr);
    const long long before = notices();
    ASSERT_TRUE(harness->tap("DailyActivityLayer/btn_close"));
    // After one frame the fade has only begun: the hub is still there and the tutorial has not
    // been told. The notice belongs to the end of the fade.
    harness->step(1.0f / 60);
    EXPECT_NE(node("DailyActivityLayer"), nullptr);
    EXPECT_EQ(notices(), before);
    harness->run(0.3f);
    EXPECT_EQ(node("DailyActivityLayer"), nullptr);
    EXPECT_EQ(notices(), before + 1);
}

}  // namespace
