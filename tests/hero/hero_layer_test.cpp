// The hero screen as the player meets it: the hero list and its arrows, the equipment pages,
// picks and drags between the halves with what each release sends, refusals, the tutorial's
// reports, and replies that never come or come too late.
#include "hero/HeroFixture.h"

#include "engine/ui/ListView.h"
#include "commonData/HeroRecords.h"
#include "engine/ui/Button.h"
#include "ui/hero/HeroLayer.h"

namespace {

using engine::Vec2;

// Centres of the eight list cells, four to a row. Index 0 is a filler, so that kCell[5] is the
// picture named cell_pic_5, the first of the lower row.
const Vec2 kCell[] = {{}, {680, 400}, {790, 400}, {900, 400}, {1010, 400}, {680, 286}, {790, 286}, {900, 286}, {1010, 286}};
// Centres of the hero's four equipment slots, counted from 1 in the same way, two to a row.
const Vec2 kSlot[] = {{}, {330, 340}, {450, 340}, {330, 240}, {450, 240}};
// Release points well to either side of x = 568, the line that divides the halves in the tests
// below. Neither lies on a cell or slot, so a release there is judged by its half alone.
const Vec2 kHeroHalf{300, 450};
const Vec2 kListHalf{800, 600};

// Drives the hero screen by touches and reads the result from the nodes, the screen's own state
// and the recorded requests.
class Hero : public HeroFixture {
protected:
    // Opens the screen through its router key with this "hero" reply (the world's by default).
    HeroLayer* open(std::optional<json> data = std::nullopt) {
        // The reply has to be in place before the screen asks for it. Requests are not cleared
        // here as in the line-up's tests; sent counts by controller and method instead.
        if (data) reply("hero", "index", *data);
        ui().openui("fu_11");
        settle();
        harness->run(0.4f);
        return screen();
    }
    HeroLayer* screen() const { return dynamic_cast<HeroLayer*>(node("HeroLayer")); }
    // The world's reply with its list replaced by n copies of the first hero, under keys "1" to n
    // and with ids from 101 up, so that only the length of the list varies.
    json heroes(int n) const {
        json data = worldReply("hero", "index");
        json list = json::object();
        for (int i = 1; i <= n; ++i) {
            json h = data["list"]["1"];
            h["id"] = 100 + i;
            list[std::to_string(i)] = h;
        }
        data["list"] = list;
        return data;
    }
    // Returns after the reply has been handled and the picture has finished its slide. Tests that
    // need the moment between call harness->drag or press and release directly.
    void drag(Vec2 from, Vec2 to) {
        harness->drag(from, to);
        settleAll();
    }
    size_t sent(const char* c, const char* m = "index") const { return server->requestsFor(c, m).size(); }
};

TEST_F(Hero, ListArrowsStepOnlyPastThreeHeroes) {
    struct Case {
        int heroes;
        int stepsAfterTwoRights;
        float percent;
    };
    // Three heroes fit, so n heroes give n - 3 steps. With 4 the second press is held at step 1,
    // the far end; with 6 two steps of three are 66.67 percent.
    for (const Case& c : {Case{1, 0, 0}, Case{4, 1, 100}, Case{6, 2, 66.6667f}}) {
        SCOPED_TRACE(c.heroes);
        runMainScene();
        HeroLayer* h = open(heroes(c.heroes));
        ASSERT_NE(h, nullptr);
        EXPECT_NE(node("HeroLayer/hero_entry_" + std::to_string(c.heroes)), nullptr);
        // The missing next entry shows that the list holds exactly the heroes of the reply.
        EXPECT_EQ(node("HeroLayer/hero_entry_" + std::to_string(c.heroes + 1)), nullptr);
        const long long before = notices();
        ASSERT_TRUE(harness->tap("HeroLayer/right_arrow"));
        ASSERT_TRUE(harness->tap("HeroLayer/right_arrow"));
        harness->run(0.6f);
        EXPECT_EQ(h->listStep(), c.stepsAfterTwoRights);
        EXPECT_EQ(notices(), before + 2);  // every press tells the tutorial
        auto* list = dynamic_cast<engine::ui::ListView*>(node("HeroLayer/hero_list"));
        ASSERT_NE(list, nullptr);
        const float range = list->getInnerContainerSize().width - list->getContentSize().width;
        // The inner container moves left as the list scrolls right, so its x is negated. A list
        // that fits has no range, and the guard avoids dividing by zero.
        const float percent = range > 0 ? -list->getInnerContainer()->getPositionX() * 100 / range : 0;
        EXPECT_NEAR(percent, c.percent, 0.5f);
        ASSERT_TRUE(harness->tap("HeroLayer/left_arrow"));
        // The step is held at 0 on the left just as it is at the far end on the right.
        EXPECT_EQ(h->listStep(), std::max(0, c.stepsAfterTwoRights - 1));
        h->removeFromParent();
    }
}

TEST_F(Hero, OpensOnTheFirstHeroWithItsLowestWornSlotSelected) {
    HeroLayer* h = open();
    ASSERT_NE(h, nullptr);
    // The world's first hero wears slots 2 and 4.
    EXPECT_EQ(h->selectedSlot(), 2);
    // 0 means no cell. A slot and a list cell are not selected together, so just one of the two
    // marks is visible.
    EXPECT_EQ(h->selectedCell(), 0);
    EXPECT_FALSE(shown("HeroLayer/cell_select"));
    EXPECT_TRUE(shown("HeroLayer/slot_select"));
    EXPECT_EQ(at("HeroLayer/slot_select"), kSlot[2]);
    EXPECT_EQ(text("HeroLayer/detail_name"), "白银甲");
    EXPECT_TRUE(shown("HeroLayer/detail_worn"));
    EXPECT_EQ(dynamic_cast<engine::ui::Button*>(node("HeroLayer/item_btn"))->getTitleText(), STRING.text("equip", 2));
    EXPECT_EQ(text("HeroLayer/hero_name"), "Lv.32 赵云");
    EXPECT_TRUE(shown("HeroLayer/turn_badge"));
    EXPECT_TRUE(shown("HeroLayer/star_5"));
    EXPECT_FALSE(shown("HeroLayer/star_6"));
    EXPECT_EQ(text("HeroLayer/wuli_lbl"), "81 + 5");
    EXPECT_EQ(textColor("HeroLayer/wuli_lbl"), (engine::Color4B{195, 0, 0, 255}));
    EXPECT_EQ(textColor("HeroLayer/zhili_lbl"), (engine::Color4B{109, 45, 0, 255}));
    EXPECT_FALSE(shown("HeroLayer/slot_pic_1"));
    EXPECT_TRUE(shown("HeroLayer/slot_pic_2"));
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::HeroEquip});
    screenshot("hero_layer");
}

TEST_F(Hero, EquipmentPages) {
    // Nothing to wear, nothing worn: plain cells, no mark, no details, no next page.
    json empty = worldReply("hero", "index");
    // With no equipment and both worn slots emptied there is nothing to select. The empty slot is
    // given once as the text "0" and once as a number, and both must count as not worn.
    empty["equipments"] = json::object();
    empty["list"]["1"]["eid2"] = "0";
    empty["list"]["1"]["eid4"] = 0;
    HeroLayer* h = open(empty);
    ASSERT_NE(h, nullptr);
    for (int i = 1; i <= 8; ++i) EXPECT_FALSE(shown("HeroLayer/cell_pic_" + std::to_string(i))) << i;
    EXPECT_FALSE(shown("HeroLayer/cell_select"));
    EXPECT_FALSE(shown("HeroLayer/detail_frame"));
    EXPECT_FALSE(shown("HeroLayer/item_btn"));
    ASSERT_TRUE(harness->tap("HeroLayer/next_page"));
    // The page stays at 1, since an empty list still has its first page and no second.
    EXPECT_EQ(h->page(), 1);
    h->removeFromParent();

    // Nine items: two pages, item 9 on page 2's first cell, and no page 3.
    runMainScene();
    // Goes back to the world's reply, because the emptied one would otherwise answer this opening
    // too.
    server->clearReplies();
    h = open();
    ASSERT_TRUE(harness->tap("HeroLayer/next_page"));
    EXPECT_EQ(h->page(), 2);
    EXPECT_EQ(text("HeroLayer/cell_name_1"), "倚天剑");
    EXPECT_FALSE(shown("HeroLayer/cell_pic_2"));
    // The mark was hidden at opening, when a worn slot was selected. Turning to a page that holds
    // an item brings it up.
    EXPECT_TRUE(shown("HeroLayer/cell_select"));
    ASSERT_TRUE(harness->tap("HeroLayer/next_page"));
    EXPECT_EQ(h->page(), 2);
    ASSERT_TRUE(harness->tap("HeroLayer/prev_page"));
    EXPECT_EQ(h->page(), 1);
}

TEST_F(Hero, AWearThatShortensTheListKeepsThePage) {
    HeroLayer* h = open();
    ASSERT_TRUE(harness->tap("HeroLayer/next_page"));
    drag(kCell[1], kHeroHalf);  // item 9 goes on; the world's reply lists eight items
    ASSERT_EQ(sent("equip"), 1u);
    // Eight items fill page 1 alone, so page 2 is now empty. The screen stays there, and the way
    // back must still work from a page past the end.
    EXPECT_EQ(h->page(), 2);
    for (int i = 1; i <= 8; ++i) EXPECT_FALSE(shown("HeroLayer/cell_pic_" + std::to_string(i))) << i;
    ASSERT_TRUE(harness->tap("HeroLayer/prev_page"));
    EXPECT_EQ(h->page(), 1);
    EXPECT_TRUE(shown("HeroLayer/cell_pic_8"));
}

TEST_F(Hero, AnItemTheHeroCannotWearYet) {
    HeroLayer* h = open();
    // Taken before the touch, because the point of the test is that the picture does not leave
    // this place.
    const Vec2 home = at("HeroLayer/cell_pic_5");
    press(kCell[5]);  // 方天戟: available 0, level 60
    // Touching an item that cannot be worn still selects it and shows its details; it is only the
    // picking up that is refused.
    EXPECT_EQ(h->selectedCell(), 5);
    EXPECT_EQ(textColor("HeroLayer/detail_needlevel"), (engine::Color4B{195, 0, 0, 255}));
    harness->touchMove(kHeroHalf);
    harness->step(1.0f / 60);
    EXPECT_EQ(at("HeroLayer/cell_pic_5"), home);  // nothing picked
    release(kHeroHalf);
    settleAll();
    EXPECT_EQ(sent("equip"), 0u);

    // Cell 5 is still selected, so the button tries to put it on. It answers with the level
    // needed, 60, without asking the server.
    ASSERT_TRUE(harness->tap("HeroLayer/item_btn"));
    settle();
    EXPECT_EQ(sent("equip"), 0u);
    EXPECT_EQ(hintTexts(), std::vector<std::string>{StringTable::fill(STRING.text("no_lv_toequip"), {"60"})});
}

TEST_F(Hero, ReleasesDecideByTheHalfTheyEndOn) {
    // One drag between two points. An empty c means that nothing may be sent, an empty replyText
    // leaves the world's reply in force and an empty hint means success.
    struct Case {
        const char* name;
        Vec2 from, to;
        const char* c;  // the request it sends, or ""
        std::string replyText;
        const char* hint;  // "" : none
    };
    const Case cases[] = {
        {"list picture on the hero's half puts it on", kCell[1], kHeroHalf, "equip", "", ""},
        {"list picture back on the list's half", kCell[1], kListHalf, "", "", ""},
        {"worn picture on the list's half takes it off", kSlot[2], kListHalf, "unequip", "", ""},
        {"worn picture back on the hero's half", kSlot[2], kHeroHalf, "", "", ""},
        {"a refused wear", kCell[1], kHeroHalf, "equip", R"({"status":-2})", "lv_can_not_equip"},
        {"a refused take-off", kSlot[4], kListHalf, "unequip", R"({"status":2})", "you_have_no_this_equip"},
        {"a success without its records", kCell[1], kHeroHalf, "equip", R"({"status":1})", "undefined_error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runMainScene();
        server->clearReplies();
        // Each round reopens the screen on a fresh scene with old replies and requests removed, so
        // the count of one further down belongs to this drag alone.
        server->clearRequests();
        if (!c.replyText.empty()) server->setReply(c.c, "index", c.replyText);
        HeroLayer* h = open();
        ASSERT_NE(h, nullptr);
        // The starting half tells which picture is dragged, and so which one has to be back home
        // at the end.
        const bool fromList = c.from.x > 568;
        const std::string pic = fromList ? "HeroLayer/cell_pic_1" : (c.from == kSlot[2] ? "HeroLayer/slot_pic_2" : "HeroLayer/slot_pic_4");
        const Vec2 home = at(pic);
        drag(c.from, c.to);
        EXPECT_EQ(at(pic), home);  // every picture ends at home: after a slide, a refusal or a redraw
        EXPECT_TRUE(shown("HeroLayer/cell_name_1"));
        // The drags that end on their own half stop here, after the check that neither kind of
        // request went out.
        if (!*c.c) {
            EXPECT_EQ(sent("equip") + sent("unequip"), 0u);
            continue;
        }
        auto requests = server->requestsFor(c.c, "index");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(field(requests[0], "gid"), "101");
        if (std::string(c.c) == "equip") {
            EXPECT_EQ(field(requests[0], "eid"), "501");
            // A wear names the hero and the item but no slot. A take-off names the slot as well:
            // slot 2 holds item 600 and slot 4 item 601.
            EXPECT_EQ(field(requests[0], "position"), "<absent>");
        } else {
            EXPECT_EQ(field(requests[0], "eid"), c.from == kSlot[2] ? "600" : "601");
            EXPECT_EQ(field(requests[0], "position"), c.from == kSlot[2] ? "2" : "4");
        }
        if (*c.hint) {
            EXPECT_EQ(hintTexts(), std::vector<std::string>{STRING.text(c.hint)});
            // After a refusal the same hero must still be shown, with his records unharmed by the
            // reply.
            EXPECT_EQ(jsonStr(h->shownHero(), "id"), "101");
        } else if (std::string(c.c) == "equip") {
            // The shown hero comes from the reply: the item now sits in slot 1, which was empty at
            // opening, and the list is drawn anew.
            EXPECT_TRUE(heroRecords::slotWorn(h->shownHero(), 1));
            EXPECT_EQ(text("HeroLayer/cell_name_1"), "龙鳞甲");  // the reply's list, redrawn
        } else {
            EXPECT_FALSE(heroRecords::slotWorn(h->shownHero(), 2));
            // With slot 2 empty the selection goes to slot 4, the worn slot that is left.
            EXPECT_EQ(h->selectedSlot(), 4);
        }
    }
}

TEST_F(Hero, ItemButtonActsOnWhatIsSelectedWhenPressed) {
    HeroLayer* h = open();
    // Slot 2 is selected at opening: the button takes off.
    ASSERT_TRUE(harness->tap("HeroLayer/item_btn"));
    settleAll();
    ASSERT_EQ(sent("unequip"), 1u);
    // The position shows that the button used the slot selected at opening, although nothing had
    // been touched yet.
    EXPECT_EQ(field(server->requestsFor("unequip", "index")[0], "position"), "2");
    // A list cell selected now: the same button puts on.
    press(kCell[2]);
    release(kCell[2]);
    // Counted after the press, since touching a cell with an item sends a notice of its own.
    const long long before = notices();
    ASSERT_TRUE(harness->tap("HeroLayer/item_btn"));
    settle();
    EXPECT_EQ(notices(), before + 1);  // told at once, before the slide ends
    settleAll();
    ASSERT_EQ(sent("equip"), 1u);
    EXPECT_EQ(field(server->requestsFor("equip", "index")[0], "eid"), "502");
    EXPECT_EQ(h->page(), 1);
}

TEST_F(Hero, FiveReportsToTheTutorial) {
    HeroLayer* h = open();
    // A running count: each check raises n by one first, so a notice that is missing or sent twice
    // fails at the step that caused it.
    long long n = notices();
    press(kCell[1]);
    release(kCell[1]);
    EXPECT_EQ(notices(), ++n);  // a cell with an item touched
    ASSERT_TRUE(harness->tap("HeroLayer/right_arrow"));
    EXPECT_EQ(notices(), ++n);  // an arrow
    ASSERT_TRUE(harness->tap("HeroLayer/hero_entry_2"));
    settleAll();
    EXPECT_EQ(notices(), ++n);  // equip_get_info succeeded
    EXPECT_EQ(jsonStr(h->shownHero(), "name"), "诸葛亮");
    EXPECT_EQ(field(server->requestsFor("equip", "get_info")[0], "gid"), "102");
    press(kCell[1]);
    release(kCell[1]);
    // Touching the cell reports as in the first step. It is counted here unchecked, so that the
    // next check covers the wear alone.
    ++n;
    ASSERT_TRUE(harness->tap("HeroLayer/item_btn"));
    settleAll();
    EXPECT_EQ(notices(), ++n);  // a wear by the button
    ASSERT_TRUE(harness->tap("HeroLayer/close"));
    harness->run(0.1f);
    // At 0.1 s the screen is still closing and has reported nothing. By 0.3 s the report has come
    // and the screen is gone.
    EXPECT_EQ(notices(), n);
    harness->run(0.2f);
    EXPECT_EQ(notices(), ++n);  // just before the removal
    EXPECT_EQ(node("HeroLayer"), nullptr);
    EXPECT_TRUE(Global::guide->winStack().empty());
}

TEST_F(Hero, ARefusedHeroKeepsTheMarkOnTheTappedEntry) {
    HeroLayer* h = open();
    reply("equip", "get_info", json{{"status", 2}});
    ASSERT_TRUE(harness->tap("HeroLayer/hero_entry_3"));
    settle();
    EXPECT_EQ(hintTexts(), std::vector<std::string>{STRING.text("hero_not_expedition")});
    EXPECT_EQ(jsonStr(h->shownHero(), "name"), "赵云");
    // The mark moves with the tap and is not taken back by the refusal, so the marked entry and
    // the hero shown differ from here on.
    EXPECT_NE(node("HeroLayer/hero_entry_3/list_select"), nullptr);
    EXPECT_EQ(node("HeroLayer/hero_entry_1/list_select"), nullptr);
}

TEST_F(Hero, DuringATutorialStepThePictureStaysButTheReleaseCounts) {
    open();
    // A step on show keeps the picture from following the finger. The release is still judged by
    // its half, so the wear is sent from a picture that has not moved.
    guidesteps::show(json::array({940, 515}), json::array({140, 50}));
    const Vec2 home = at("HeroLayer/cell_pic_1");
    press(kCell[1]);
    // The points run from the list's half over the middle to the hero's half, with a frame after
    // each, so a picture that moved at any stage would be noticed.
    for (Vec2 p : {Vec2{600, 400}, Vec2{400, 420}, kHeroHalf}) {
        harness->touchMove(p);
        harness->step(1.0f / 60);
        EXPECT_EQ(at("HeroLayer/cell_pic_1"), home);
    }
    release(kHeroHalf);
    settleAll();
    EXPECT_EQ(sent("equip"), 1u);
    guidesteps::clear();
}

TEST_F(Hero, AnUnreadableWearEndsTheDragAtTheNextTouch) {
    HeroLayer* h = open();
    server->setReply("equip", "index", "<html>502</html>");
    const Vec2 home = at("HeroLayer/cell_pic_1");
    drag(kCell[1], kHeroHalf);
    EXPECT_EQ(sent("equip"), 1u);
    // A reply that cannot be read reaches neither the success nor the refusal path, and those are
    // what bring the picture home. It stays where it was dropped until the next touch.
    EXPECT_NE(at("HeroLayer/cell_pic_1"), home);  // no handler ran
    // This press does two things: it ends the stuck drag by putting the old picture back, and it
    // starts a new one with cell 3, which the move and release below complete.
    press(kCell[3]);
    EXPECT_EQ(at("HeroLayer/cell_pic_1"), home);
    EXPECT_EQ(h->selectedCell(), 3);
    server->clearReplies();
    harness->touchMove(kHeroHalf);
    harness->step(1.0f / 60);
    release(kHeroHalf);
    settleAll();
    EXPECT_EQ(sent("equip"), 2u);
    // Item 503 is the one on cell 3, so the second request comes from the new drag and does not
    // repeat the first.
    EXPECT_EQ(field(server->requestsFor("equip", "index")[1], "eid"), "503");
}

TEST_F(Hero, AReplyAfterTheScreenClosedChangesNothing) {
    HeroLayer* h = open();
    // The plain harness drag is used because the fixture's own would wait for the reply, which
    // must still be on its way when the screen goes.
    harness->drag(kCell[1], kHeroHalf);
    // Holds the screen through its own removal. Letting go afterwards gives up the test's hold
    // before the reply is handled in settleAll.
    auto keep = node("HeroLayer")->self();
    h->removeFromParent();
    keep.reset();
    settleAll();
    EXPECT_EQ(sent("equip"), 1u);
    EXPECT_EQ(node("HeroLayer"), nullptr);
    EXPECT_TRUE(hintTexts().empty());
}

TEST_F(Hero, AttributePanelHoldsBackThePageAndItemButtons) {
    HeroLayer* h = open();
    ASSERT_TRUE(harness->tap("HeroLayer/attri_btn"));
    EXPECT_TRUE(shown("HeroLayer/attri_panel"));
    EXPECT_EQ(text("HeroLayer/skill_text"), "技能1:对敌方单体造成伤害");
    // The world's nine items make two pages, so this tap would reach page 2 if the panel did not
    // hold it back.
    harness->tap("HeroLayer/next_page");
    EXPECT_EQ(h->page(), 1);
    press(kCell[1]);
    release(kHeroHalf);
    settleAll();
    EXPECT_EQ(sent("equip"), 0u);
    // The press selected nothing either: the slot chosen at opening is still the selection.
    EXPECT_EQ(h->selectedSlot(), 2);
    ASSERT_TRUE(harness->tap("HeroLayer/attri_btn"));
    EXPECT_FALSE(shown("HeroLayer/attri_panel"));
    EXPECT_EQ(dynamic_cast<engine::ui::Button*>(node("HeroLayer/attri_btn"))->getTitleText(), STRING.text("look_attri", 1));
}

}  // namespace

namespace {

TEST_F(Hero, OddlyTypedRecordsOpenAnEmptyScreen) {
    // A text stands where the heroes belong and a number where the equipment belongs. Both count
    // as empty, and the screen has to open and take touches without a hero to show.
    HeroLayer* h = open(json{{"status", 1}, {"list", "oops"}, {"equipments", 7}});
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(node("HeroLayer/hero_entry_1"), nullptr);
    EXPECT_FALSE(shown("HeroLayer/item_btn"));
    ASSERT_TRUE(harness->tap("HeroLayer/next_page"));
    ASSERT_TRUE(harness->tap("HeroLayer/right_arrow"));
    // Both kinds of drag start where no picture is, and one settle after them is enough, since
    // neither may send a request.
    harness->drag(kCell[1], kHeroHalf);
    harness->drag(kSlot[1], kListHalf);
    settleAll();
    EXPECT_EQ(server->requestsFor("equip", "index").size() + server->requestsFor("unequip", "index").size(), 0u);
}

}  // namespace
