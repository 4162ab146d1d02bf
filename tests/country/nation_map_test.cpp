// The nation map: reached from the hall's member panel, its hot spots, the remonstrance poll
// and what it tells the HUD on entering and leaving the stage; and the nation screens for people.
#include "NationFixture.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "map/NationMapLayer.h"
#include "menu/HeroInfoLayer.h"
#include "tool/CommonTool.h"

namespace {

using namespace nationTest;

// The tests put the nation map on the scene as its background, either through the hall's button or
// directly, and check what it asks and tells. On entering the stage the map polls the server for
// the remonstrance state, and repeats that every twelve seconds. An answer worth showing goes out
// as the named event expostulation_plan, and a tap on a hot spot opens a nation screen. Map and
// HUD share flags in gameData, so a test that needs a certain HUD state sets the flag before
// building the HUD.
class NationMap : public NationFixture {
protected:
    // Sits at order 5, above the background at 0, so its buttons get a touch before the map does.
    std::shared_ptr<HeroInfoLayer> addHud() {
        auto hud = HeroInfoLayer::create(0);
        scene()->addChild(hud, 5);
        settle();
        return hud;
    }
    // Null when the background is anything but a nation map, which lets a test see that the map
    // has gone.
    NationMapLayer* map() const { return dynamic_cast<NationMapLayer*>(background()); }
    // The old background is removed first because both use the same tag; with two of them, a
    // lookup by tag could find the wrong one.
    NationMapLayer* showMap(long long level = 12) {
        scene()->removeChildByTag(APP_DATA.BACKGROUND_LAYER_TAG);
        scene()->addChild(NationMapLayer::create(level), 0, APP_DATA.BACKGROUND_LAYER_TAG);
        settle();
        return map();
    }
    size_t polls() const { return sent("get_expostulation_by_user", "index"); }
    // Adds up the requests of the three screens that spots lead to, so 0 means that no spot was
    // opened.
    size_t spotsOpened() const {
        return sent("country", "member_list") + sent("country", "storage") + sent("countrysacrifice", "index");
    }
};

TEST_F(NationMap, TheMapButtonPutsTheMapInPlaceOfTheBackground) {
    ASSERT_NE(open(), nullptr);
    // Set before the HUD is built, so the nation button starts out hidden and the map has
    // something to change.
    gameData.IS_XBUT = true;
    auto hud = addHud();
    EXPECT_FALSE(shown("HeroInfoLayer/kingdom_but"));
    // Forgets the requests of the hall and the HUD; what is counted below belongs to the map.
    server->clearRequests();
    tapPath(kMembers + "kingdom_bg_btn");
    NationMapLayer* m = map();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(background()->getTag(), 100);
    EXPECT_EQ(m->lv(), 12);
    EXPECT_EQ(hall(), nullptr);
    EXPECT_EQ(scene()->getChildByName("home_city"), nullptr);
    // The HUD: collapsed with its nation button kept, the side menu in, the map's buttons.
    EXPECT_FALSE(gameData.IS_XBUT);
    EXPECT_TRUE(shown("HeroInfoLayer/kingdom_but"));
    EXPECT_NE(node("HeroInfoLayer/kingdom_list"), nullptr);
    EXPECT_EQ(gameData.LOCATION[0], 1);
    EXPECT_TRUE(gameData.IS_NATION_MAP);
    EXPECT_EQ(polls(), 1u);
    EXPECT_TRUE(m->polling());
    // Another background takes its place: the HUD is given back its column, the poll stops.
    auto other = engine::Layer::create();
    other->setName("home_city");
    // Keeps the map alive after it leaves the scene, because m is read once more at the end.
    std::shared_ptr<engine::Node> keep = m->self();
    CommonTool::changeBackgroundLayer(other);
    settle();
    EXPECT_FALSE(gameData.IS_NATION_MAP);
    EXPECT_FALSE(shown("HeroInfoLayer/kingdom_but"));
    EXPECT_EQ(node("HeroInfoLayer/kingdom_list"), nullptr);
    EXPECT_FALSE(m->polling());
}

// The first poll comes on entering. After 11.5 s there is still one; 0.6 s more makes 12.1 s and
// brings the second, and another 12 s, 24.1 s in all, the third.
TEST_F(NationMap, ItPollsEveryTwelveSecondsWhileOnStage) {
    afresh({"expostulation_plan"});
    NationMapLayer* m = showMap();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(polls(), 1u);
    harness->run(11.5f);
    EXPECT_EQ(polls(), 1u);
    harness->run(0.6f);
    settle();
    EXPECT_EQ(polls(), 2u);
    harness->run(12.0f);
    settle();
    EXPECT_EQ(polls(), 3u);
    ASSERT_EQ(fired["expostulation_plan"].size(), 3u);
    EXPECT_EQ(fired["expostulation_plan"][2], (json{{"text", STRING.text("plan") + "2/5"}}));
    // A scene pushed over it stops the poll, and it stays stopped on the way back.
    engine::Director::instance().pushScene(engine::Scene::create());
    settle();
    // Twenty-five seconds would have room for two polls, so an unchanged count means that the
    // timer has stopped.
    harness->run(25.0f);
    EXPECT_EQ(polls(), 3u);
    engine::Director::instance().popScene();
    settle();
    // The flag comes back with the map although the poll does not.
    EXPECT_TRUE(gameData.IS_NATION_MAP);
    harness->run(25.0f);
    EXPECT_EQ(polls(), 3u);
}

// The local pointer keeps the map alive, so the answer still finds an object. Being off the stage
// is what must keep it from firing the event or polling again.
TEST_F(NationMap, AReplyAfterTheMapLeftDoesNothing) {
    afresh({"expostulation_plan"});
    // Asked at the build; gone from the stage before the answer comes on the next frame.
    auto kept = NationMapLayer::create(12);
    scene()->removeChildByTag(APP_DATA.BACKGROUND_LAYER_TAG);
    scene()->addChild(kept, 0, APP_DATA.BACKGROUND_LAYER_TAG);
    // No frame runs between adding the map and replacing it, so the request is out but its answer
    // has not yet been delivered.
    CommonTool::changeBackgroundLayer(engine::Layer::create());
    EXPECT_EQ(polls(), 1u);
    settle();
    harness->run(30.0f);
    EXPECT_EQ(polls(), 1u);
    EXPECT_TRUE(fired["expostulation_plan"].empty());
}

// planFor turns an answer into the event's data. Status 1 with a full list gives "plan/value", so
// plan "0" and value 3 become 0/3. Status 2 gives the number 2, while -2 and -3 give 1. Anything
// else here gives null, which means no event.
TEST_F(NationMap, WhatEachAnswerTellsTheSideMenu) {
    struct Case {
        std::string reply;
        json plan;  // null: nothing
    };
    // Numbers may arrive as strings. An empty list, a missing one and an answer that is not an
    // object must yield null.
    const Case cases[] = {{R"({"status":1,"list":{"plan":2,"value":5}})", {{"text", STRING.text("plan") + "2/5"}}},
                          {R"({"status":"1","list":{"plan":"0","value":3}})", {{"text", STRING.text("plan") + "0/3"}}},
                          {R"({"status":1,"list":[]})", nullptr},
                          {R"({"status":1})", nullptr},
                          {R"({"status":2})", {{"text", 2}}},
                          {R"({"status":-2})", {{"text", 1}}},
                          {R"({"status":-3})", {{"text", 1}}},
                          {R"({"status":-1})", nullptr},
                          {R"({"status":0})", nullptr},
                          {R"([2])", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(nationmap::planFor(json::parse(c.reply)), c.plan);
    }
    // Kicked out: the hint at every poll, the map stays.
    afresh({"expostulation_plan"});
    server->setReply("get_expostulation_by_user", "index", R"({"status":-1})");
    ASSERT_NE(showMap(), nullptr);
    EXPECT_TRUE(hinted("you_are_kicked_out_country"));
    // Eleven seconds outlast the hint but not the poll interval; the 1.1 s below pass it, so a
    // hint seen then must be a new one.
    harness->run(11.0f);
    EXPECT_FALSE(hinted("you_are_kicked_out_country"));
    harness->run(1.1f);
    settle();
    EXPECT_EQ(polls(), 2u);
    EXPECT_TRUE(hinted("you_are_kicked_out_country"));
    EXPECT_NE(map(), nullptr);
    EXPECT_TRUE(fired["expostulation_plan"].empty());
}

// A point on a border belongs to no spot: at x 700, y 450 finds nothing and 451 finds the palace.
// Between the spots lie gaps, such as (700, 300), that open nothing.
TEST_F(NationMap, SpotsHaveExclusiveBoundsInOrder) {
    struct Case {
        engine::Vec2 p;
        const char* key;  // nullptr: none
    };
    const Case cases[] = {{{700, 600}, "fu_12"},         {{700, 450}, nullptr},           {{700, 451}, "fu_12"},
                          {{530, 600}, nullptr},         {{874, 704}, "fu_12"},           {{500, 449}, "country_storage"},
                          {{420, 300}, nullptr},         {{559, 197}, "country_storage"}, {{700, 200}, "sactifile"},
                          {{560, 300}, nullptr},         {{700, 300}, nullptr},           {{581, 91}, "sactifile"},
                          {{900, 200}, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
        const auto key = nationmap::spotAt(c.p);
        // value_or makes a missing spot show up as a readable mismatch instead of reading an empty
        // optional.
        if (c.key)
            EXPECT_EQ(key.value_or("<none>"), c.key);
        else
            EXPECT_FALSE(key.has_value());
    }
}

// Three gestures that must open nothing come first, and a plain tap on the palace last. That last
// one shows that the spot does work, so the zeros before it mean something.
TEST_F(NationMap, ATapOpensItsSpotADragOrAButtonAboveDoesNot) {
    setLevel(200, 12);
    auto hud = addHud();
    ASSERT_NE(showMap(), nullptr);
    server->clearRequests();
    tapAt({700, 450});  // the palace's lower border
    settleAll();
    EXPECT_EQ(spotsOpened(), 0u);
    // A drag that ends inside the palace.
    press({700, 560});
    harness->touchMove({700, 580});
    harness->step(1.0f / 60);
    release({700, 600});
    settleAll();
    EXPECT_EQ(spotsOpened(), 0u);
    // A button of the HUD over the palace takes the tap itself.
    int pressed = 0;
    auto button = engine::ui::Button::create();
    button->setContentSize({80, 80});
    button->ignoreContentAdaptWithSize(false);
    button->setPosition({800, 650});
    button->addClickEventListener([&pressed](engine::ui::Widget*) { ++pressed; });
    hud->addChild(button, 50);
    settle();
    // The point is within the palace too; without the button the tap would open the hall.
    tapAt({800, 650});
    settleAll();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(spotsOpened(), 0u);
    // A tap on the palace: the hall, through the router.
    tapAt({700, 600});
    settleAll();
    EXPECT_EQ(sent("country", "member_list"), 1u);
    EXPECT_NE(hall(), nullptr);
}

// Makes pictures of the hall's two panels and the map at two screen shapes. They are meant for
// looking at: the test checks only that the hall and the map come up.
TEST_F(NationMap, TheNationScreensForPeople) {
    struct Shape {
        const char* name;
        int width, height;
    };
    for (const Shape& s : {Shape{"16x9", 1366, 768}, Shape{"4x3", 1024, 768}}) {
        SCOPED_TRACE(s.name);
        // The old harness is destroyed first. Assigning the new one directly would build it while
        // the old one still existed.
        harness.reset();
        harness = std::make_unique<engine::Harness>(s.width, s.height);
        ASSERT_NE(open(), nullptr);
        screenshot(std::string("CountryLayer_members_") + s.name, "nation-screens");
        tapPath(kMembers + "agree_btn");
        screenshot(std::string("CountryLayer_applicants_") + s.name, "nation-screens");
        tapPath(kJoin + "member_btn");
        gameData.IS_XBUT = true;
        addHud();
        tapPath(kMembers + "kingdom_bg_btn");
        ASSERT_NE(map(), nullptr);
        harness->run(0.5f);
        screenshot(std::string("NationMapLayer_") + s.name, "nation-screens");
    }
}

}  // namespace
