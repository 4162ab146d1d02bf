// The line-up screen: what it shows of the cached reply, drags drawn on the grid, when it saves
// (only when changed, after a level-up, always before use), the switch's two requests, the
// formation list's arrows, refusals and the tutorial's target.
#include "hero/HeroFixture.h"

#include "ui/buzhen/BuZhenLayer.h"

namespace {

using engine::Vec2;

// Centre of grid cell n, counted from 1, three to a row and 110 apart, with later rows lower on
// the screen. Cell 5 is column 4 % 3 = 1 and row 4 / 3 = 1, so (685, 446). Cell 4 lands on (575,
// 446), the point the tutorial test below names as its target.
Vec2 cell(int n) { return {575.0f + static_cast<float>((n - 1) % 3) * 110, 556.0f - static_cast<float>((n - 1) / 3) * 110}; }
// Centre of hero frame i, counted from 1 in two columns. Frame 4 is column 1 and row 1, so (412,
// 444); the tests count on it holding hero 104.
Vec2 frame(int i) { return {294.0f + static_cast<float>((i - 1) % 2) * 118, 558.0f - static_cast<float>((i - 1) / 2) * 114}; }

// Drives the line-up screen by touches and checks three things against each other: the nine-number
// table, the pictures on the grid and the requests the server recorded.
class Lineup : public HeroFixture {
protected:
    // A given reply has to be set before the screen opens, since the screen is built from it. The
    // requests made by opening are then dropped, so the counts in a test start at zero with its
    // own first action.
    BuZhenLayer* open(std::optional<json> data = std::nullopt) {
        if (data) reply("buzhen", "index", *data);
        ui().openui("fu_7");
        settle();
        harness->run(0.4f);
        server->clearRequests();
        return screen();
    }
    // Null once the screen has gone, because the cast of a null node is null.
    BuZhenLayer* screen() const { return dynamic_cast<BuZhenLayer*>(node("BuZhenLayer")); }
    // Waits for the slide that follows a release but not for replies, so a test can still check
    // that a drag sent nothing.
    void drag(Vec2 from, Vec2 to) {
        harness->drag(from, to);
        harness->run(0.3f);
    }
    // Lists the requests in the order the server recorded them, whatever their controller, so a
    // comparison with it also fails on an extra or misplaced request.
    std::vector<std::string> sentKeys() const {
        std::vector<std::string> out;
        for (const auto& r : server->requests()) out.push_back(r.c + "/" + r.m);
        return out;
    }
    // Reads the client's cached reply, not the server's copy, to show what the screen wrote back.
    // The cache pointer is used directly, so the screen must have been opened first.
    const json& cachedMatrix(const char* key) const { return (*cached("buzhen"))["matrix"][key]; }
};

TEST_F(Lineup, OpensOnTheFormationInUse) {
    BuZhenLayer* b = open();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->shownMid(), 1);
    // One number per cell from 1 to 9: 0 is empty, -1 is locked, anything else is a hero id. Here
    // 101, 102 and 103 stand on cells 2, 4 and 6, and cell 9 is locked.
    EXPECT_EQ(b->table_to_string(), "0,101,0,102,0,103,0,0,-1");
    EXPECT_EQ(b->baseline(), b->table_to_string());
    // Only the first eight of nine heroes.
    EXPECT_EQ(text("BuZhenLayer/frame_8/name"), "吕布");
    EXPECT_TRUE(shown("BuZhenLayer/frame_1/flag"));
    EXPECT_FALSE(shown("BuZhenLayer/frame_4/flag"));
    // Formation 1 uses cells 2, 4, 6, 7 and 9; badges count the heroes from cell 1 up.
    EXPECT_FALSE(shown("BuZhenLayer/matrix_1"));
    EXPECT_TRUE(shown("BuZhenLayer/matrix_9"));
    // Cell 6 holds the third hero met when counting up from cell 1, after those on cells 2 and 4.
    // Cell 7 is drawn but empty, so it has no badge.
    EXPECT_EQ(text("BuZhenLayer/matrix_6/num"), "3");
    EXPECT_FALSE(shown("BuZhenLayer/matrix_7/num_bg"));
    EXPECT_FALSE(shown("BuZhenLayer/start_btn"));
    EXPECT_NE(node("BuZhenLayer/matrix_btn_1/in_use"), nullptr);
    EXPECT_NE(node("BuZhenLayer/matrix_btn_1/selected"), nullptr);
    EXPECT_EQ(node("BuZhenLayer/arrow_down"), nullptr);
    EXPECT_EQ(text("BuZhenLayer/matrix_name"), STRING.text("matrix_name", 1));
    EXPECT_EQ(text("BuZhenLayer/price"), "x100");
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::HeroLineup});
    screenshot("buzhen_layer");
}

TEST_F(Lineup, DragsLandOnTheGridAndTheCloseSavesThem) {
    BuZhenLayer* b = open();
    const long long told = notices();
    // The steps below build on one another, so each expected table starts from the one before it.
    drag(frame(4), cell(4));  // a new hero onto hero 102's cell
    EXPECT_EQ(b->table_to_string(), "0,101,0,104,0,103,0,0,-1");
    EXPECT_TRUE(shown("BuZhenLayer/frame_4/flag"));
    EXPECT_FALSE(shown("BuZhenLayer/frame_2/flag"));
    EXPECT_EQ(notices(), told + 1);
    drag(cell(2), cell(6));  // two cells swap
    EXPECT_EQ(b->table_to_string(), "0,103,0,104,0,101,0,0,-1");
    EXPECT_EQ(notices(), told + 2);
    EXPECT_EQ(at("BuZhenLayer/pic_2"), cell(2));  // pictures stay with their cells
    drag(cell(6), {1000, 700});  // off the grid: the hero leaves
    EXPECT_EQ(b->table_to_string(), "0,103,0,104,0,0,0,0,-1");
    EXPECT_FALSE(shown("BuZhenLayer/frame_1/flag"));
    drag(frame(1), cell(9));  // a locked cell takes nobody
    drag(frame(1), cell(1));  // nor does a cell the formation does not draw
    EXPECT_EQ(b->table_to_string(), "0,103,0,104,0,0,0,0,-1");
    drag(cell(4), cell(5));  // a picture dropped there leaves the formation, as on a locked cell
    EXPECT_EQ(b->table_to_string(), "0,103,0,0,0,0,0,0,-1");
    drag(frame(4), cell(4));
    // Six drags changed the table or tried to, and none reached the server: the arrangement stays
    // local until the close.
    EXPECT_EQ(server->requestCount(), 0u);

    ASSERT_TRUE(harness->tap("BuZhenLayer/close"));
    settle();
    auto saved = server->requestsFor("buzhen", "update");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(field(saved[0], "mid"), "1");
    EXPECT_EQ(field(saved[0], "list"), "0,103,0,104,0,0,0,0,-1");
    // The screen leaves after the save has been answered, so the replies are settled first and the
    // closing time is run after them.
    harness->run(0.3f);
    EXPECT_EQ(node("BuZhenLayer"), nullptr);
    EXPECT_TRUE(Global::guide->winStack().empty());
}

TEST_F(Lineup, ClosingSavesOnlyWhatChanged) {
    open();
    // Cell 7 is drawn, open and empty, so hero 101 really moves there and the table differs from
    // the baseline until the second drag restores it.
    drag(cell(2), cell(7));
    drag(cell(7), cell(2));  // away and back
    press(cell(4));
    release(cell(4));  // a tap is a drop on its own cell
    harness->run(0.3f);
    // Counted after the drags, which send notices of their own, so that the close accounts for
    // exactly one more.
    const long long told = notices();
    ASSERT_TRUE(harness->tap("BuZhenLayer/close"));
    harness->run(0.3f);
    EXPECT_EQ(server->requestCount(), 0u);
    EXPECT_EQ(notices(), told + 1);
    EXPECT_EQ(node("BuZhenLayer"), nullptr);
}

TEST_F(Lineup, ALevelUpThatOpensACellIsSavedOnClose) {
    BuZhenLayer* b = open();
    std::vector<json> gold;
    // The handler may be called without a value. That call is stored as a null json, so it would
    // still show up in the comparison below.
    Global::baseMgr->registerFn("updataGold", [&](const json* v) { gold.push_back(v ? *v : json()); });
    ASSERT_TRUE(harness->tap("BuZhenLayer/up_btn"));
    settle();
    EXPECT_EQ(field(server->requestsFor("buzhen", "levelup")[0], "mid"), "1");
    EXPECT_EQ(gold, std::vector<json>{json(880)});
    // The level-up turns cell 9 from locked (-1) to empty (0). No hero moved, yet the table now
    // differs from the baseline, which is enough to make the close send an update.
    EXPECT_EQ(b->table_to_string(), "0,101,0,102,0,103,0,0,0");
    EXPECT_EQ(text("BuZhenLayer/price"), "x200");
    EXPECT_EQ(text("BuZhenLayer/matrix_lv"), "(2" + STRING.text("ID_120", 1) + ")");
    ASSERT_TRUE(harness->tap("BuZhenLayer/close"));
    settle();
    ASSERT_EQ(server->requestsFor("buzhen", "update").size(), 1u);
    EXPECT_EQ(field(server->requestsFor("buzhen", "update")[0], "list"), "0,101,0,102,0,103,0,0,0");
}

TEST_F(Lineup, ASwitchSendsTheSaveAndTheLoadTogether) {
    BuZhenLayer* b = open();
    drag(cell(2), cell(7));
    // There is no settle after this tap, so the checks that follow see the requests while the old
    // formation is still shown. The save must carry mid 1, the formation being left, and the load
    // mid 2.
    ASSERT_TRUE(harness->tap("BuZhenLayer/matrix_btn_2"));
    // Both are out before either reply is read.
    EXPECT_EQ(sentKeys(), (std::vector<std::string>{"buzhen/update", "buzhen/get_info"}));
    EXPECT_EQ(field(server->requestsFor("buzhen", "update")[0], "mid"), "1");
    EXPECT_EQ(field(server->requestsFor("buzhen", "get_info")[0], "mid"), "2");
    settle();
    EXPECT_EQ(b->shownMid(), 2);
    // The loaded arrangement replaces the baseline, so later changes are measured against
    // formation 2 and no longer against formation 1.
    EXPECT_EQ(b->baseline(), "0,0,0,0,0,0,0,0,0");
    EXPECT_FALSE(shown("BuZhenLayer/frame_1/flag"));
    EXPECT_TRUE(shown("BuZhenLayer/start_btn"));
    EXPECT_NE(node("BuZhenLayer/matrix_btn_2/selected"), nullptr);
    EXPECT_EQ(node("BuZhenLayer/matrix_btn_1/selected"), nullptr);

    // Unchanged: only the load goes.
    server->clearRequests();
    ASSERT_TRUE(harness->tap("BuZhenLayer/matrix_btn_2"));
    settle();
    EXPECT_EQ(sentKeys(), std::vector<std::string>{"buzhen/get_info"});
}

TEST_F(Lineup, UseSavesFirstAndMovesTheInUseMark) {
    BuZhenLayer* b = open();
    ASSERT_TRUE(harness->tap("BuZhenLayer/matrix_btn_2"));
    settle();
    server->clearRequests();
    // Formation 2 is empty here, so the button answers with a hint and sends neither a save nor a
    // use.
    ASSERT_TRUE(harness->tap("BuZhenLayer/start_btn"));
    settle();
    EXPECT_EQ(server->requestCount(), 0u);  // nobody stands there
    EXPECT_EQ(hintTexts().back(), STRING.text("no_hero_to_enable"));

    // One hero is enough to make the formation usable. It also makes the table differ from the
    // baseline, although a use saves in any case.
    drag(frame(5), cell(5));
    ASSERT_TRUE(harness->tap("BuZhenLayer/start_btn"));
    settle();
    EXPECT_EQ(sentKeys(), (std::vector<std::string>{"buzhen/update", "buzhen/use"}));
    EXPECT_EQ(field(server->requestsFor("buzhen", "use")[0], "mid"), "2");
    // The client moves the flag in its own cache: the old formation's open goes to 0 and the new
    // one's to 1. Checking both catches two formations being marked at once.
    EXPECT_EQ(jsonInt(cachedMatrix("1"), "open"), 0);
    EXPECT_EQ(jsonInt(cachedMatrix("2"), "open"), 1);
    EXPECT_FALSE(shown("BuZhenLayer/start_btn"));
    EXPECT_EQ(node("BuZhenLayer/matrix_btn_1/in_use"), nullptr);
    EXPECT_NE(node("BuZhenLayer/matrix_btn_2/in_use"), nullptr);
    // The baseline is the loaded one: closing sends the arrangement again.
    EXPECT_EQ(b->baseline(), "0,0,0,0,0,0,0,0,0");
    server->clearRequests();
    ASSERT_TRUE(harness->tap("BuZhenLayer/close"));
    settle();
    EXPECT_EQ(sentKeys(), std::vector<std::string>{"buzhen/update"});
}

TEST_F(Lineup, ArrowsOnlyPastEightFormations) {
    // Eight is the largest list without arrows and nine the smallest with them, so the pair pins
    // the limit from both sides.
    for (int n : {8, 9}) {
        SCOPED_TRACE(n);
        runMainScene();
        json data = worldReply("buzhen", "index");
        json matrix = json::object();
        // Each record is a copy of formation 1 with its own mid and sort. Only the first is open,
        // which decides the formation shown, and only the ninth has a vip value, which its badge
        // depends on.
        for (int k = 1; k <= n; ++k) {
            json f = data["matrix"]["1"];
            f["mid"] = k;
            f["sort"] = k;
            f["open"] = k == 1 ? 1 : 0;
            f["vip"] = k == 9 ? 8 : 0;
            matrix[std::to_string(k)] = f;
        }
        data["matrix"] = matrix;
        open(data);
        EXPECT_EQ(node("BuZhenLayer/arrow_down") != nullptr, n > 8);
        if (n > 8) {
            EXPECT_TRUE(shown("BuZhenLayer/arrow_down"));
            EXPECT_FALSE(shown("BuZhenLayer/arrow_up"));
            EXPECT_NE(node("BuZhenLayer/matrix_btn_9/vip_badge"), nullptr);
        }
        // Taken off directly and not through the close button, so no save belongs to this round.
        screen()->removeFromParent();
    }
}

TEST_F(Lineup, RefusalsShowTheirTextAndChangeNothing) {
    // One refused request: the method, its reply, the button that sends it and the one hint
    // expected in answer.
    struct Case {
        const char* m;
        const char* replyText;
        const char* button;
        std::string hint;
    };
    // The status picks the text, and status 3 also fills in the two levels from info. A status of
    // 1 without its record, or a reply that is no object, counts as an undefined error and not as
    // success.
    const Case cases[] = {
        {"get_info", R"({"status":-2})", "matrix_btn_2", STRING.text("get_team_rule_fail")},
        {"get_info", R"({"status":1})", "matrix_btn_2", STRING.text("undefined_error")},
        {"levelup", R"({"status":2})", "up_btn", STRING.text("lv_is_full")},
        {"levelup", R"({"status":3,"info":{"matrix_level":5,"master_level":40}})", "up_btn",
         StringTable::fill(STRING.text("team_lv_need_lv"), {"5", "40"})},
        {"levelup", "[]", "up_btn", STRING.text("undefined_error")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.m) + " " + c.replyText);
        runMainScene();
        server->clearReplies();
        BuZhenLayer* b = open();
        // Set after opening, so the screen starts from the world's data and only the tapped button
        // meets the refusal. The clearReplies above keeps one round's refusal out of the next.
        server->setReply("buzhen", c.m, c.replyText);
        ASSERT_TRUE(harness->tap("BuZhenLayer/" + std::string(c.button)));
        settle();
        EXPECT_EQ(hintTexts(), std::vector<std::string>{c.hint});
        // The formation, the table and the price must all be as they were at opening, so nothing
        // from a refused reply may be applied in part.
        EXPECT_EQ(b->shownMid(), 1);
        EXPECT_EQ(b->table_to_string(), "0,101,0,102,0,103,0,0,-1");
        EXPECT_EQ(text("BuZhenLayer/price"), "x100");
        b->removeFromParent();
    }
}

TEST_F(Lineup, ACloseWhoseSaveFailsInTransportStaysOpen) {
    open();
    drag(cell(2), cell(7));
    server->setFault("buzhen", "update", {standin::Fault::HttpError, 500});
    ASSERT_TRUE(harness->tap("BuZhenLayer/close"));
    settle();
    harness->run(0.3f);
    // The close waits for a successful save. If the screen left on a failure, the changed
    // arrangement would be lost.
    EXPECT_NE(node("BuZhenLayer"), nullptr);
    server->clearReplies();
    // The empty fault lets the update through again, and the second close sends the same unsaved
    // change.
    server->setFault("buzhen", "update", {});
    ASSERT_TRUE(harness->tap("BuZhenLayer/close"));
    settle();
    harness->run(0.3f);
    EXPECT_EQ(node("BuZhenLayer"), nullptr);
}

TEST_F(Lineup, ACloseWhoseSaveReplyIsUnreadableCanBeTriedAgain) {
    open();
    drag(cell(2), cell(7));
    server->setReply("buzhen", "update", "<html>502</html>");
    ASSERT_TRUE(harness->tap("BuZhenLayer/close"));
    settle();
    harness->run(0.3f);
    ASSERT_NE(node("BuZhenLayer"), nullptr);
    server->clearReplies();
    ASSERT_TRUE(harness->tap("BuZhenLayer/close"));
    settle();
    harness->run(0.3f);
    // The first save counts as well: the server received it and only its reply could not be read.
    // A second one proves that the failed close did not leave the button blocked.
    EXPECT_EQ(server->requestsFor("buzhen", "update").size(), 2u);
    EXPECT_EQ(node("BuZhenLayer"), nullptr);
}

TEST_F(Lineup, WithNoFormationInUseTheFirstIsShownAndOffered) {
    json data = worldReply("buzhen", "index");
    // Formation 1 was the one in use, so erasing it leaves none open. The two sorts then put
    // formation 2 in the first place and formation 4 in the second.
    data["matrix"].erase("1");
    data["matrix"]["2"]["sort"] = 1;
    data["matrix"]["4"]["sort"] = 2;
    BuZhenLayer* b = open(data);
    // 0 means that no formation is open. The screen then falls back to the first place in the
    // list, which is formation 2.
    EXPECT_EQ(b->find_open(), 0);
    EXPECT_EQ(b->shownMid(), 2);
    EXPECT_TRUE(shown("BuZhenLayer/start_btn"));
    EXPECT_NE(node("BuZhenLayer/matrix_btn_1/selected"), nullptr);  // formation 2 sits first in the list
    EXPECT_EQ(node("BuZhenLayer/matrix_btn_1/in_use"), nullptr);
}

TEST_F(Lineup, DuringATutorialStepOnlyTheTargetTakesTheDrop) {
    BuZhenLayer* b = open();
    // The second point is the target, here the centre of cell 4. A size of 100 gives a half-side
    // of 50 - 10 = 40, so cell 5, 110 to the right, lies outside the box.
    guidesteps::show(json::array({json::array({294, 558}), json::array({575, 446})}), json::array({100, 100}));
    drag(frame(4), cell(5));
    EXPECT_EQ(b->table_to_string(), "0,101,0,102,0,103,0,0,-1");
    drag(cell(2), cell(5));  // a moved cell slides back
    EXPECT_EQ(b->table_to_string(), "0,101,0,102,0,103,0,0,-1");
    EXPECT_EQ(at("BuZhenLayer/pic_2"), cell(2));
    drag(frame(4), cell(4));
    EXPECT_EQ(b->table_to_string(), "0,101,0,104,0,103,0,0,-1");
    // The step is global state, so it is taken down before the next test opens a screen.
    guidesteps::clear();
}

}  // namespace

namespace {

// Numbers may come as strings, and entries of the wrong kind may stand among good ones. The good
// ones must still be shown.
TEST_F(Lineup, OddlyTypedRecordsNeitherCrashNorLoseTheShownFormation) {
    json data = json::parse(R"({"status":1,"general":[{"id":"101","name":"赵云","image":101,"quality":"4","goout":"1"}, 7],
        "matrix":{"1":"bad","2":{"mid":"2","position1":"101","position2":"x","open":"1","sort":"1","addition":"none"}}})");
    BuZhenLayer* b = open(data);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->shownMid(), 2);
    // The text "101" is read as a number, "x" counts as empty, and so do the positions left out.
    // Cell 9 is therefore 0 here and not locked.
    EXPECT_EQ(b->table_to_string(), "101,0,0,0,0,0,0,0,0");
    EXPECT_EQ(text("BuZhenLayer/frame_1/name"), "赵云");
    ASSERT_TRUE(harness->tap("BuZhenLayer/up_btn"));
    settle();
    EXPECT_EQ(text("BuZhenLayer/price"), "x200");
    drag(frame(2), cell(2));  // the second entry is no hero: nothing to drag
    EXPECT_EQ(b->table_to_string(), "101,0,0,0,0,0,0,0,0");
}

}  // namespace
