// The advancement screen as the player meets it: the hero strip and its arrows, the skill and
// advance requests, the panel switch, and the inheritance drags, preview, inherit and countdown.
#include "hero/HeroFixture.h"

#include "commonData/StringTable.h"
#include "ui/advanced/AdvancedInhertPrview.h"
#include "ui/advanced/HeroAdvancedLayer.h"

namespace {

using engine::Vec2;

// Index 0 is a blank so that kSlot[n] stands for slot_n of the strip. The drags go by screen
// position, not by node name, so these points and the two below must follow the layout when it
// moves.
const Vec2 kSlot[] = {{}, {170, 125}, {290, 125}, {410, 125}};
const Vec2 kGiver{715, 317};
const Vec2 kReceiver{915, 317};

// The tests share one path: put the "index" reply in place, open the screen through the router,
// act on it by node path or position, let the requests settle, then compare the nodes, the layer's
// own data() and points(), and the requests the server received.
class Advanced : public HeroFixture {
protected:
    // Given data must be in place before openui, since the screen is filled from the "index"
    // reply; without it the sample world answers. The result is null when no such screen came up.
    // The 0.4 seconds also move the screen's clock, so the countdown test opens the screen by
    // itself.
    HeroAdvancedLayer* open(std::optional<json> data = std::nullopt) {
        if (data) reply("advanced", "index", *data);
        ui().openui("advanced");
        settle();
        harness->run(0.4f);
        return screen();
    }
    HeroAdvancedLayer* screen() const { return dynamic_cast<HeroAdvancedLayer*>(node("HeroAdvancedLayer")); }
    json world() const { return worldReply("advanced", "index"); }
    // Goes round the world's first five heroes, so a sixth would repeat the first. The ids are
    // then written over as 101, 102 and so on, which keeps repeated entries apart in requests that
    // carry a gid.
    json heroes(int n) const {
        json data = world();
        json list = json::array();
        for (int i = 1; i <= n; ++i) list.push_back(data["list"][static_cast<size_t>((i - 1) % 5)]);
        for (int i = 0; i < n; ++i) list[static_cast<size_t>(i)]["id"] = 101 + i;
        data["list"] = list;
        return data;
    }
    size_t sent(const char* m) const { return server->requestsFor("advanced", m).size(); }
    // The fixture's function must be named in full: this shorter one hides it, and an unqualified
    // call with three arguments would not compile.
    std::string lastField(const char* m, const std::string& name) const { return HeroFixture::lastField("advanced", m, name); }
    // False also stands for a path that leads to no widget, so a check for a dim button does not
    // prove that the button exists.
    bool bright(const std::string& path) const {
        auto* w = dynamic_cast<engine::ui::Widget*>(node(path));
        return w && w->isEnabled() && w->isBright();
    }
    void drag(Vec2 from, Vec2 to) {
        harness->drag(from, to);
        settleAll();
    }
};

// The strip shows three heroes from index next(), which stops at the list length less three, or at
// 0 for a short list. With five heroes, three taps to the right stop at 2, where the slots hold
// the third, fourth and fifth.
TEST_F(Advanced, StripArrowsKeepToTheListLength) {
    struct Case {
        int heroes;
        int nextAfterThreeRights;
    };
    for (const Case& c : {Case{2, 0}, Case{3, 0}, Case{5, 2}}) {
        SCOPED_TRACE(c.heroes);
        runMainScene();
        // The server keeps the requests of earlier cases, and the count for slot 3 below must
        // start from none.
        server->clearRequests();
        HeroAdvancedLayer* a = open(heroes(c.heroes));
        ASSERT_NE(a, nullptr);
        for (int i = 0; i < 3; ++i) harness->tap("HeroAdvancedLayer/right_arrow");
        EXPECT_EQ(a->next(), c.nextAfterThreeRights);
        EXPECT_EQ(text("HeroAdvancedLayer/slot_name_1"), jsonStr(heroes(c.heroes)["list"][static_cast<size_t>(a->next())], "name"));
        harness->tap("HeroAdvancedLayer/left_arrow");
        // One tap back undoes one step: 2 becomes 1 with five heroes, while 0 stays 0 with two or
        // three.
        EXPECT_EQ(a->next(), std::max(0, c.nextAfterThreeRights - 1));
        EXPECT_EQ(shown("HeroAdvancedLayer/slot_pic_3"), c.heroes >= 3);
        // A dead slot sends nothing; a slot with a hero asks for it.
        harness->tap("HeroAdvancedLayer/slot_3");
        settle();
        EXPECT_EQ(sent("get_general_info"), c.heroes >= 3 ? 1u : 0u);
        a->removeFromParent();
    }
}

TEST_F(Advanced, OpensOnTheSelectedHeroWithItsMarksAndCosts) {
    json data = world();
    // The levels are given as text, as a reply may hold them; all four marks below must still turn
    // to the "yes" picture.
    for (int k = 1; k <= 4; ++k) data["general"]["skill" + std::to_string(k) + "_level"] = "3";
    data["level_up"] = 0;
    HeroAdvancedLayer* a = open(data);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(text("HeroAdvancedLayer/hero_name"), "lv.32 赵云");
    EXPECT_EQ(text("HeroAdvancedLayer/soul_num"), "120");
    EXPECT_EQ(text("HeroAdvancedLayer/use_value4"), "300");
    EXPECT_EQ(text("HeroAdvancedLayer/gain_hp"), "+200");
    EXPECT_EQ(text("HeroAdvancedLayer/attri_lbl"), STRING.text("attribute") + "：武力：+30");
    EXPECT_NE(node("HeroAdvancedLayer/skill_frame/level_badge"), nullptr);
    EXPECT_TRUE(shown("HeroAdvancedLayer/turn_bg"));
    EXPECT_TRUE(shown("HeroAdvancedLayer/star_5"));
    EXPECT_FALSE(shown("HeroAdvancedLayer/star_6"));
    EXPECT_EQ(textColor("HeroAdvancedLayer/wuli_lbl"), (engine::Color4B{195, 0, 3, 255}));
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(showsFrame("HeroAdvancedLayer/mark_" + std::to_string(k), "advanced_yes.png")) << k;
    // The marks only inform: the server's level_up decides.
    EXPECT_FALSE(bright("HeroAdvancedLayer/advanced_btn"));
    EXPECT_TRUE(shown("HeroAdvancedLayer/jinjie_right_bg"));
    EXPECT_FALSE(shown("HeroAdvancedLayer/chuancheng_bg"));
    // Unlike the hero altar, this screen does not enter itself on the guide's window stack.
    EXPECT_TRUE(Global::guide->winStack().empty());
    screenshot("advanced_layer");
}

// The reply is laid over the data already held: the new skill level must arrive while the name and
// the gid 101 stay. The first skill is the selected one on opening, hence "t" is 1.
TEST_F(Advanced, LevelUpKeepsTheShownHeroWhenTheReplyHasNoId) {
    HeroAdvancedLayer* a = open();
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(harness->tap("HeroAdvancedLayer/lvup_btn"));
    settle();
    EXPECT_EQ(lastField("level_up", "gid"), "101");
    EXPECT_EQ(lastField("level_up", "t"), "1");
    EXPECT_EQ(text("HeroAdvancedLayer/hero_name"), "lv.32 赵云");
    EXPECT_EQ(jsonInt(a->data()["general"], "skill1_level"), 4);
    // The world's holding is 12, so the reply's 10 has replaced it.
    EXPECT_EQ(text("HeroAdvancedLayer/freeleap_num"), "10");
    EXPECT_EQ(text("HeroAdvancedLayer/next_use"), "3");
    EXPECT_NE(node("HeroAdvancedLayer/skill_frame/lvup_burst"), nullptr);
    // The burst is there right after the reply and must have removed itself within these 1.3
    // seconds.
    harness->run(1.3f);
    EXPECT_EQ(node("HeroAdvancedLayer/skill_frame/lvup_burst"), nullptr);
}

TEST_F(Advanced, RequestsAndTheirRefusals) {
    json data = world();
    data["level_up"] = 1;
    HeroAdvancedLayer* a = open(data);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(bright("HeroAdvancedLayer/advanced_btn"));
    ASSERT_TRUE(harness->tap("HeroAdvancedLayer/skill_btn_2"));
    settle();
    EXPECT_EQ(lastField("get_skill_info", "t"), "2");
    EXPECT_EQ(text("HeroAdvancedLayer/skill_name"), "龙吟");

    // A copy of the whole data, so that a refusal which had merged even one field of its reply
    // would show in the comparisons below.
    const json before = a->data();
    reply("advanced", "start_advanced", json{{"status", -8}});
    ASSERT_TRUE(harness->tap("HeroAdvancedLayer/advanced_btn"));
    settle();
    // The text depends on the request as well as the status: -8 on an advance gives this one, on a
    // level-up another.
    EXPECT_EQ(hintTexts().back(), STRING.text("advancedpop_gem2_buzu"));
    EXPECT_EQ(a->data(), before);
    // Transport failure and an unreadable reply change nothing either.
    server->setFault("advanced", "level_up", {standin::Fault::HttpError, 500});
    harness->tap("HeroAdvancedLayer/lvup_btn");
    settleAll();
    // The empty fault takes the 500 away; otherwise the second tap would meet it again and the
    // unreadable reply would go untested.
    server->setFault("advanced", "level_up", {});
    server->setReply("advanced", "level_up", "{not json");
    harness->tap("HeroAdvancedLayer/lvup_btn");
    settleAll();
    EXPECT_EQ(a->data(), before);

    // Drops the -8 and the broken level-up reply, so that the sample world answers the next
    // advance.
    server->clearReplies();
    ASSERT_TRUE(harness->tap("HeroAdvancedLayer/advanced_btn"));
    settle();
    EXPECT_EQ(text("HeroAdvancedLayer/need_lv"), StringTable::fill(STRING.text("jinjie_need_lv"), {"50"}));
    EXPECT_TRUE(shown("HeroAdvancedLayer/star_6"));
    EXPECT_FALSE(bright("HeroAdvancedLayer/advanced_btn"));

    ASSERT_TRUE(harness->tap("HeroAdvancedLayer/slot_2"));
    settle();
    EXPECT_EQ(lastField("get_general_info", "gid"), "102");
    EXPECT_EQ(text("HeroAdvancedLayer/hero_name"), "lv.32 关羽");
    EXPECT_FALSE(shown("HeroAdvancedLayer/turn_bg"));
    // The red main attribute has moved: the hero before had it on wuli_lbl, this one has it on
    // zhili_lbl.
    EXPECT_EQ(textColor("HeroAdvancedLayer/zhili_lbl"), (engine::Color4B{195, 0, 3, 255}));
}

TEST_F(Advanced, TheInheritancePanelSilencesLevelUpAndAdvance) {
    json data = world();
    // With level_up at 1 the advance button is lit, so the missing request below cannot be put
    // down to a dim button.
    data["level_up"] = 1;
    HeroAdvancedLayer* a = open(data);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(harness->tap("HeroAdvancedLayer/inhert_btn"));
    EXPECT_TRUE(a->inheritShown());
    EXPECT_TRUE(shown("HeroAdvancedLayer/chuancheng_bg"));
    EXPECT_FALSE(shown("HeroAdvancedLayer/jinjie_right_bg"));
    // Hidden buttons still answer taps over their area.
    for (const char* b : {"lvup_btn", "advanced_btn"}) {
        auto* w = dynamic_cast<engine::ui::Widget*>(node(std::string("HeroAdvancedLayer/") + b));
        ASSERT_NE(w, nullptr);
        // Shown again by hand so that the tap can land. The zero counts below then show that the
        // handlers themselves hold back while the panel is open, not merely that the buttons are
        // out of sight.
        w->setVisible(true);
        harness->tap(std::string("HeroAdvancedLayer/") + b);
    }
    settle();
    EXPECT_EQ(sent("level_up"), 0u);
    EXPECT_EQ(sent("start_advanced"), 0u);
    ASSERT_TRUE(harness->tap("HeroAdvancedLayer/inhert_btn"));
    EXPECT_FALSE(a->inheritShown());
}

// Points holds the giver first and the receiver second, as hero numbers from 1, with 0 for an
// empty point. The test walks one pair through {0, 0}, {1, 0}, {1, 2} and {2, 0}; each stage
// starts from the points the one before left.
TEST_F(Advanced, InheritanceDragsPreviewAndInherit) {
    HeroAdvancedLayer* a = open();
    ASSERT_NE(a, nullptr);
    // Built dimmed: no points yet. Nothing answers while the panel is hidden.
    EXPECT_FALSE(bright("HeroAdvancedLayer/preview_btn"));
    drag(kSlot[1], kGiver);
    EXPECT_EQ(a->points(), (advancedRules::Points{0, 0}));
    ASSERT_TRUE(harness->tap("HeroAdvancedLayer/inhert_btn"));

    drag(kSlot[1], kGiver);
    EXPECT_EQ(a->points(), (advancedRules::Points{1, 0}));
    EXPECT_TRUE(shown("HeroAdvancedLayer/from_pic"));
    // One filled point is not enough: preview and inherit light up once both have a hero.
    EXPECT_FALSE(bright("HeroAdvancedLayer/inherit_btn"));
    // A press on the empty receiver point starts no drag; a drop elsewhere changes nothing.
    press(kReceiver);
    // Looked for between press and release, since the dragged picture exists while a drag is held
    // and is gone after the drop.
    EXPECT_EQ(node("HeroAdvancedLayer/inherit_drag"), nullptr);
    release(kReceiver);
    drag(kGiver, {600, 600});
    EXPECT_EQ(a->points(), (advancedRules::Points{1, 0}));
    drag(kSlot[2], kReceiver);
    EXPECT_EQ(a->points(), (advancedRules::Points{1, 2}));
    EXPECT_TRUE(bright("HeroAdvancedLayer/preview_btn"));
    EXPECT_TRUE(bright("HeroAdvancedLayer/inherit_btn"));
    EXPECT_EQ(node("HeroAdvancedLayer/inherit_drag"), nullptr);

    ASSERT_TRUE(harness->tap("HeroAdvancedLayer/preview_btn"));
    settle();
    // The preview is asked for the giver, hero 1 with id 101.
    EXPECT_EQ(lastField("get_advanced_inherit_info", "gid"), "101");
    EXPECT_EQ(text("AdvancedInhertPrview/line_8"), "+8");
    screenshot("advanced_preview");
    ASSERT_TRUE(harness->tap("AdvancedInhertPrview/close"));
    harness->run(0.3f);
    EXPECT_EQ(node("AdvancedInhertPrview"), nullptr);
    screenshot("advanced_inherit_panel");

    ASSERT_TRUE(harness->tap("HeroAdvancedLayer/inherit_btn"));
    settle();
    // The order matters to the server: gid1 is the giver and gid2 the receiver.
    EXPECT_EQ(lastField("inherit", "gid1"), "101");
    EXPECT_EQ(lastField("inherit", "gid2"), "102");
    // The reply carries no holdings: the screen's stay.
    EXPECT_EQ(text("HeroAdvancedLayer/freeleap_num"), "12");
    // 2592000 seconds are 30 days of 86400.
    EXPECT_EQ(jsonInt(a->data(), "cd"), 2592000);
    EXPECT_TRUE(shown("HeroAdvancedLayer/star_7"));
    EXPECT_NE(node("HeroAdvancedLayer/inherit_burst"), nullptr);
    // A done inheritance leaves both heroes on their points; the next drag starts from there.
    EXPECT_EQ(a->points(), (advancedRules::Points{1, 2}));

    // A strip hero dropped on the giver while it is the receiver empties the receiver.
    drag(kSlot[2], kGiver);
    EXPECT_EQ(a->points(), (advancedRules::Points{2, 0}));
    EXPECT_FALSE(bright("HeroAdvancedLayer/preview_btn"));
    EXPECT_FALSE(shown("HeroAdvancedLayer/to_pic"));
}

// Compares data and points after a refusal. Both points must be filled first, or the inherit
// button would be dim and no request would go out.
TEST_F(Advanced, TheRefusedInheritanceKeepsThePoints) {
    HeroAdvancedLayer* a = open();
    ASSERT_TRUE(harness->tap("HeroAdvancedLayer/inhert_btn"));
    drag(kSlot[1], kGiver);
    drag(kSlot[2], kReceiver);
    const json before = a->data();
    reply("advanced", "inherit", json{{"status", -2}});
    ASSERT_TRUE(harness->tap("HeroAdvancedLayer/inherit_btn"));
    settle();
    EXPECT_EQ(hintTexts().back(), STRING.text("advancedpop_at_least_30_day"));
    EXPECT_EQ(a->data(), before);
    EXPECT_EQ(a->points(), (advancedRules::Points{1, 2}));
}

// The text is written once when the screen is built, then on each tick. At 0 or null the build
// shows the zero clock and the first tick swaps it for ID_14. With 90061 the first tick still
// shows 01:01:01 and the second 01:01:00, so a tick writes the time before it takes a second off.
TEST_F(Advanced, CountdownRunsFromTheBuildAndStopsOnExit) {
    const std::string day = STRING.text("day_char");
    struct Case {
        json cd;
        std::string built, firstTick, secondTick;
    };
    for (const Case& c : {Case{0, "0" + day + " 00:00:00", STRING.text("ID_14"), STRING.text("ID_14")},
                          Case{nullptr, "0" + day + " 00:00:00", STRING.text("ID_14"), STRING.text("ID_14")},
                          Case{90061, "1" + day + " 01:01:01", "1" + day + " 01:01:01", "1" + day + " 01:01:00"}}) {
        SCOPED_TRACE(c.cd.dump());
        runMainScene();
        json data = world();
        data["cd"] = c.cd;
        server->setReply("advanced", "index", data.dump());
        // Not through open(): its extra 0.4 seconds would shift the ticks against the whole
        // seconds run below.
        ui().openui("advanced");
        settle();
        HeroAdvancedLayer* a = screen();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(text("HeroAdvancedLayer/cd_lbl"), c.built);
        harness->run(1.0f);
        EXPECT_EQ(text("HeroAdvancedLayer/cd_lbl"), c.firstTick);
        harness->run(1.0f);
        EXPECT_EQ(text("HeroAdvancedLayer/cd_lbl"), c.secondTick);
        const long long left = a->remaining();
        // Holds the layer alive past its removal, so that remaining() can still be read. An
        // unchanged value after two more seconds shows that leaving the scene stopped the clock.
        auto keep = a->self();
        a->removeFromParent();
        harness->run(2.0f);
        EXPECT_EQ(a->remaining(), left);
    }
}

// The level-up is still under way when close is tapped, as nothing settles in between. The screen
// must be gone right after the tap, and the reply that settleAll brings in must not raise a hint.
TEST_F(Advanced, CloseRemovesAtOnceAndLateRepliesDoNothing) {
    HeroAdvancedLayer* a = open();
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(harness->tap("HeroAdvancedLayer/lvup_btn"));
    ASSERT_TRUE(harness->tap("HeroAdvancedLayer/close"));
    EXPECT_EQ(screen(), nullptr);
    settleAll();
    EXPECT_TRUE(hintTexts().empty());
}

}  // namespace
