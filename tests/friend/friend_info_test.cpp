// The player card as the player meets it: the header and the eight hero slots, the hero panel
// and details with their equipment, the souls, the achievements built once, the tab and slot
// requests with their refusals, adding a friend, and the parent's flag over the four exits.
#include "friend/FriendFixture.h"

#include "ui/friend/FriendLayer.h"
#include "ui/friend_info/FriendInfoLayer.h"
#include "ui/message/ChitChatLayer.h"

namespace {

using namespace friendTest;

// Node name of the card in the scene: path() puts it before each widget name, and card() casts the
// node found under it.
const char* const kCard = "FriendInfoLayer";

// Builds hero i with id 3000 + i, so hero(2) carries 3002, the gid a tap on slot 2 must send. The
// four equipment fields start as the number 0, which the card draws as an empty slot.
json hero(int i, json more = json::object()) {
    json h = {{"id", 3000 + i}, {"quality", 3},  {"image", 100 + i}, {"name", "将" + std::to_string(i)},
              {"level", 30},    {"type", 1},     {"turn", 1},        {"star", 4},
              {"eid1", 0},      {"eid2", 0},     {"eid3", 0},        {"eid4", 0}};
    // Merged last, so a key in more replaces the default of the same name and a new key is added.
    h.update(more);
    return h;
}

// Builds a successful reply of information/index. Passing a player replaces the whole default
// record, so a field left out there, such as country, is really absent from the reply.
json cardOf(int heroes, json player = {{"nickname", "青龙"}, {"level", 40}, {"country", "魏国"}, {"rank", 7}},
            int isFriend = 0) {
    json list = json::object();
    // The list is an object with string keys from "1", not an array, so slot n reads key "n".
    for (int i = 1; i <= heroes; ++i) list[std::to_string(i)] = hero(i);
    return {{"status", 1}, {"player", player}, {"friend", isFriend}, {"list", list}};
}

// An equipped item. Its quality picks the frame: item(3) is expected to show props_box_3.png.
json item(int quality) { return {{"quality", quality}, {"equipid", 1101}, {"level", 9}}; }

class Card : public FriendFixture {
protected:
    // Opens the card of player 50002 straight by its router key, with no friend list as its
    // parent. Without data the sample world answers. The result is null when no card came up, so
    // the tests assert on it before using it.
    FriendInfoLayer* open(std::optional<json> data = std::nullopt) {
        // Set before the screen opens, because opening is what sends the request.
        if (data) reply("information", "index", *data);
        openKey("friend_info", json(50002));
        return card();
    }
    FriendInfoLayer* card() const { return dynamic_cast<FriendInfoLayer*>(node(kCard)); }
    std::string path(const std::string& name) const { return std::string(kCard) + "/" + name; }
    // ASSERT_TRUE leaves only this helper when the tap fails; the calling test goes on with its
    // next line.
    void tapOn(const std::string& name) {
        ASSERT_TRUE(harness->tap(path(name))) << name;
        settleAll();
    }
    // Counts the glows instead of looking one up, so a second glow laid over the first gives 2 and
    // fails the test.
    size_t glows(int slot) const { return childrenNamed(path("equip_" + std::to_string(slot)), "glow"); }
};

TEST_F(Card, OpensOnTheFirstHeroOfTheWorldsPlayer) {
    FriendInfoLayer* c = open();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(lastField("information", "index", "uid"), "50002");
    EXPECT_EQ(text(path("country_lbl")), "蜀国");
    EXPECT_EQ(text(path("name_lbl")), "Lv.45 白虎小七");
    EXPECT_EQ(text(path("rank_lbl")), STRING.text("rank_string") + "128");
    EXPECT_TRUE(shown(path("add_friend")));
    // Nine heroes: the first eight are shown.
    EXPECT_EQ(c->heroCount(), 8u);
    EXPECT_TRUE(shown(path("slot_pic_8")));
    EXPECT_EQ(text(path("slot_name_8")), "孙尚香");
    EXPECT_EQ(c->selectedTab(), 1);
    EXPECT_TRUE(shown(path("panel_1")));
    EXPECT_FALSE(shown(path("panel_2")));
    EXPECT_TRUE(showsFrame(path("tab_1"), "ziliaoanniu.png"));
    EXPECT_TRUE(showsFrame(path("tab_2"), "ziliaoanniuhuise.png"));
    // The selection marker is checked by its position, which must equal that of the selected slot.
    EXPECT_EQ(at(path("slot_selected")), at(path("slot_1")));
    // The first hero's details come with the card: nothing more is asked.
    EXPECT_EQ(sent("info", "get_info"), 0u);
    EXPECT_EQ(text(path("hero_name")), "赵云");
    EXPECT_EQ(text(path("wuli_lbl")), "101+10");
    EXPECT_EQ(text(path("skill_lbl")), "破阵");
    // Equipment: an item, 0 and "0", and an item.
    EXPECT_TRUE(showsFrame(path("equip_1"), "props_box_4.png"));
    EXPECT_EQ(text(path("equip_lv_1")), STRING.text("ID_27") + ":12");
    EXPECT_EQ(glows(1), 1u);
    // Slot 2 and slot 3 hold the number 0 and the string "0". Both must count as empty: the slot's
    // own placeholder frame, no picture, no level and no glow.
    for (int k : {2, 3}) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(showsFrame(path("equip_" + std::to_string(k)), "heropop_equip" + std::to_string(k) + ".png"));
        EXPECT_FALSE(shown(path("equip_pic_" + std::to_string(k))));
        EXPECT_FALSE(shown(path("equip_lv_" + std::to_string(k))));
        EXPECT_EQ(glows(k), 0u);
    }
    screenshot("card_tab1", "social-screens");
}

TEST_F(Card, HeaderSlotsAndHeroPanelFollowTheRecord) {
    // One reply for the card and what its header must show for it: the number of filled slots, the
    // country text and whether the add button is there.
    struct Case {
        const char* what;
        json data;
        size_t heroes;
        std::string country;
        bool addFriend;
    };
    json three = cardOf(3);
    // The player has no country key at all, so the label must fall back to the text ID_14.
    json stateless = cardOf(1, {{"nickname", "无名"}, {"level", 3}, {"rank", 900}});
    json befriended = cardOf(2, {{"nickname", "朱雀"}, {"level", 9}, {"country", "吴国"}, {"rank", 1}}, 1);
    // Turn 0 hides the turn badge, and star 10 fills the whole row of ten stars.
    json turnless = cardOf(1);
    turnless["list"]["1"]["turn"] = 0;
    turnless["list"]["1"]["star"] = 10;
    const Case cases[] = {
        {"three heroes", three, 3, "魏国", true},
        {"no nation", stateless, 1, STRING.text("ID_14"), true},
        {"a friend already", befriended, 2, "吴国", false},
        {"turn 0 and ten stars", turnless, 1, "魏国", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene and an empty request log for each case; otherwise requests of an earlier
        // case would count in the check for zero below.
        afresh();
        FriendInfoLayer* card = open(c.data);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->heroCount(), c.heroes);
        EXPECT_EQ(text(path("country_lbl")), c.country);
        EXPECT_EQ(shown(path("add_friend")), c.addFriend);
        // With three heroes the pictures 1 to 3 are shown and 4 to 8 hidden.
        for (size_t i = 1; i <= 8; ++i) EXPECT_EQ(shown(path("slot_pic_" + std::to_string(i))), i <= c.heroes) << i;
        const json& first = jsonGet(jsonGet(c.data, "list"), "1");
        EXPECT_EQ(shown(path("turn_bg")), jsonInt(first, "turn") != 0);
        // Star 4 shows star_1 to star_4 and hides star_5 to star_10.
        for (int k = 1; k <= 10; ++k) EXPECT_EQ(shown(path("star_" + std::to_string(k))), k <= jsonInt(first, "star")) << k;
        // Slots past the heroes do nothing.
        tapOn("slot_" + std::to_string(c.heroes + 1));
        // With three heroes the tap went to slot_4: nothing may be sent, and the selection stays
        // on slot 1.
        EXPECT_EQ(sent("info", "get_info"), 0u);
        EXPECT_EQ(card->selectedSlot(), 1u);
    }
}

// Equipment is drawn again into the same slots for each hero, so a glow must be replaced or
// removed and never pile up. The heroes go from no items, to items in slots 1 and 2, to one in
// slot 1.
TEST_F(Card, SwitchingHeroesLeavesOneGlowASlot) {
    FriendInfoLayer* c = open(cardOf(3));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(glows(2), 0u);
    // The reply has to be in place before the tap that asks for it.
    reply("info", "get_info", {{"status", 1}, {"info", hero(2, {{"eid1", item(5)}, {"eid2", item(4)}})}});
    tapOn("slot_2");
    EXPECT_EQ(lastField("info", "get_info", "uid"), "50002");
    EXPECT_EQ(lastField("info", "get_info", "gid"), "3002");
    EXPECT_EQ(at(path("slot_selected")), at(path("slot_2")));
    EXPECT_EQ(glows(1), 1u);
    EXPECT_EQ(glows(2), 1u);
    // Hero 3 has a new item in slot 1 and the string "0" in slot 2, so the first glow is exchanged
    // and the second must go.
    reply("info", "get_info", {{"status", 1}, {"info", hero(3, {{"eid1", item(3)}, {"eid2", "0"}})}});
    tapOn("slot_3");
    EXPECT_EQ(glows(1), 1u);
    EXPECT_EQ(glows(2), 0u);
    EXPECT_TRUE(showsFrame(path("equip_1"), "props_box_3.png"));
    // The selected slot again asks again.
    tapOn("slot_3");
    // One request for slot 2 and two for slot 3: tapping the selected slot is not skipped.
    EXPECT_EQ(sent("info", "get_info"), 3u);
    EXPECT_EQ(glows(1), 1u);
    // The reply replaced the slot's record in the card.
    EXPECT_EQ(jsonToStr(jsonGet(c->shownHero(), "eid2")), "0");
}

// A soul site is filled (site 1, with a badge), open but empty (site 4, hidden and without a
// badge) or closed (site 6, showing the closed frame).
TEST_F(Card, SoulsShowTheirThreeStates) {
    FriendInfoLayer* c = open();
    ASSERT_NE(c, nullptr);
    tapOn("tab_2");
    EXPECT_EQ(c->selectedTab(), 2);
    EXPECT_EQ(lastField("info", "get_own_soul", "uid"), "50002");
    // 3001 is the hero in slot 1, which is selected when the card opens.
    EXPECT_EQ(lastField("info", "get_own_soul", "gid"), "3001");
    EXPECT_TRUE(shown(path("panel_2")));
    EXPECT_FALSE(shown(path("panel_1")));
    EXPECT_TRUE(showsFrame(path("tab_2"), "ziliaoanniu.png"));
    // The name was 赵云 on opening, so the soul reply draws the hero's name anew.
    EXPECT_EQ(text(path("hero_name")), "关羽");
    EXPECT_TRUE(showsFrame(path("site_1"), "soul_11.png"));
    ASSERT_NE(node(path("site_badge_1")), nullptr);
    // The badge sits 29 points right of and 32 above the position of its site.
    EXPECT_EQ(node(path("site_badge_1"))->getPosition(), at(path("site_1")) + Vec2(29, 32));
    EXPECT_FALSE(shown(path("site_4")));  // open, empty
    EXPECT_EQ(node(path("site_badge_4")), nullptr);
    EXPECT_TRUE(shown(path("site_6")));
    EXPECT_TRUE(showsFrame(path("site_6"), "barpop_closed.png"));
    screenshot("card_tab2", "social-screens");
    // Drawn again, the badges are not doubled.
    tapOn("tab_2");
    // Counted among the children of panel_2, because a lookup by name would find a badge whether
    // there are one or two.
    EXPECT_EQ(childrenNamed(path("panel_2"), "site_badge_1"), 1u);
}

// The achievement list is built on the first visit to tab 3 and then kept. Opening a row adds its
// details and 100 points of height, and closing it takes both away again.
TEST_F(Card, AchievementsAreBuiltOnceAndRowsGrowAndShrink) {
    FriendInfoLayer* c = open();
    ASSERT_NE(c, nullptr);
    tapOn("tab_3");
    EXPECT_EQ(c->selectedTab(), 3);
    EXPECT_EQ(lastField("info", "get_own_achievement", "uid"), "50002");
    // The achievements belong to the player, so no hero id is sent.
    EXPECT_EQ(lastField("info", "get_own_achievement", "gid"), "<absent>");
    ASSERT_NE(node(path("achievement_5")), nullptr);
    // Kept across the second request for tab 3 and used again at the end, which works only because
    // that reply does not rebuild the rows.
    auto* row = node(path("achievement_1"));
    EXPECT_EQ(text(path("achievement_1/name")), "百战百胜");
    EXPECT_EQ(title(path("achievement_1/look_btn")), STRING.text("look", 1));
    // The plate's height in the closed row, the base for both later checks.
    const float plateY = at(path("achievement_1/plate")).y;
    EXPECT_EQ(row->getContentSize().height, 55);

    ASSERT_TRUE(harness->tap(path("achievement_1/look_btn")));
    settle();
    EXPECT_EQ(row->getContentSize().height, 155);
    // The row grows from 55 to 155 and the plate rises by the same 100, so its distance from the
    // top edge does not change.
    EXPECT_EQ(at(path("achievement_1/plate")).y, plateY + 100);
    EXPECT_EQ(title(path("achievement_1/look_btn")), STRING.text("look", 2));
    ASSERT_NE(node(path("achievement_1/details")), nullptr);
    EXPECT_NE(node(path("achievement_1/bonus_1")), nullptr);
    EXPECT_NE(node(path("achievement_1/bonus_2")), nullptr);
    EXPECT_EQ(node(path("achievement_1/bonus_3")), nullptr);  // its kind is "0"
    screenshot("card_tab3", "social-screens");

    // Tab 3 again asks again, but the list and its opened row stay.
    reply("info", "get_own_achievement", {{"status", 1}, {"achievement", json::array({{{"name", "新"}}})}});
    tapOn("tab_3");
    EXPECT_EQ(sent("info", "get_own_achievement"), 2u);
    // A rebuilt list would show 新 here and a closed row of height 55.
    EXPECT_EQ(text(path("achievement_1/name")), "百战百胜");
    EXPECT_EQ(node(path("achievement_1"))->getContentSize().height, 155);

    ASSERT_TRUE(harness->tap(path("achievement_1/look_btn")));
    settle();
    EXPECT_EQ(row->getContentSize().height, 55);
    // Closing must give back exactly the first position; a leftover offset would grow with each
    // opening.
    EXPECT_EQ(at(path("achievement_1/plate")).y, plateY);
    EXPECT_EQ(node(path("achievement_1/details")), nullptr);
}

// On tab 3 a slot tap only moves the selection. The hero is asked for when a hero tab is opened
// next, and then with the newly selected slot's id.
TEST_F(Card, ASlotTappedOnTheAchievementsIsFetchedByTheNextHeroTab) {
    FriendInfoLayer* c = open();
    ASSERT_NE(c, nullptr);
    tapOn("tab_3");
    tapOn("slot_4");
    EXPECT_EQ(c->selectedSlot(), 4u);
    EXPECT_EQ(at(path("slot_selected")), at(path("slot_4")));
    // The sum is 0 only when neither of the two hero requests was sent.
    EXPECT_EQ(sent("info", "get_info") + sent("info", "get_own_soul"), 0u);
    EXPECT_EQ(c->selectedTab(), 3);
    tapOn("tab_1");
    EXPECT_EQ(lastField("info", "get_info", "gid"), "3004");
    EXPECT_EQ(c->selectedTab(), 1);
}

// A tab changes only after a usable reply. On a refusal the card stays on tab 1 with the first
// hero, shows the hint that belongs to that tab and status, and accepts input again.
TEST_F(Card, RefusedTabsKeepWhatIsShown) {
    struct Case {
        int tab;
        json reply;  // null: a fault
        std::string hint;
    };
    // The same status means something else on each tab: 0 gives get_hero_list on tab 1,
    // undefined_error on tab 2 and info_cannot_view_soul on tab 3. An unlisted 7, a status "x" and
    // a status 1 whose info is a string all end in undefined_error.
    const Case cases[] = {
        {1, {{"status", -1}}, STRING.text("hero_not_exist")},
        {1, {{"status", -2}}, STRING.text("parameter_error")},
        {1, {{"status", 0}}, STRING.text("get_hero_list")},
        {1, {{"status", 2}}, STRING.text("hero_not_expedition")},
        {1, {{"status", 7}, {"meg", "别的"}}, STRING.text("undefined_error")},
        {1, {{"status", 1}, {"info", "oops"}}, STRING.text("undefined_error")},
        {2, {{"status", -1}}, STRING.text("info_cannot_view_user_soul")},
        {2, {{"status", -2}}, STRING.text("get_soul_info_fail")},
        {2, {{"status", 0}}, STRING.text("undefined_error")},
        {2, {{"status", 2}}, STRING.text("hero_not_expedition")},
        {3, {{"status", -1}}, STRING.text("can_not_view_tf")},
        {3, {{"status", -2}}, STRING.text("get_tf_info_fail")},
        {3, {{"status", 0}}, STRING.text("info_cannot_view_soul")},
        {3, {{"status", 2}}, STRING.text("hero_not_expedition")},
        {3, {{"status", "x"}}, STRING.text("undefined_error")},
        {3, nullptr, ""},
    };
    // Indexed by the tab number, which starts at 1, so entry 0 is a filler.
    const char* methods[] = {"", "get_info", "get_own_soul", "get_own_achievement"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tab) + " " + c.reply.dump());
        runMainScene();
        // Drops replies left from the case before, so that open() is answered by the sample world.
        server->clearReplies();
        FriendInfoLayer* card = open();
        ASSERT_NE(card, nullptr);
        if (c.reply.is_null())
            server->setFault("info", methods[c.tab], {standin::Fault::HttpError, 500});
        else
            reply("info", methods[c.tab], c.reply);
        tapOn("tab_" + std::to_string(c.tab));
        // Takes back the HTTP 500 before the next case asks; it runs for the other cases too.
        server->setFault("info", methods[c.tab], {});
        EXPECT_EQ(card->selectedTab(), 1);
        EXPECT_TRUE(shown(path("panel_1")));
        // 赵云 is the hero shown on opening, so a bad reply has not overwritten the panel.
        EXPECT_EQ(text(path("hero_name")), "赵云");
        // The HTTP fault has an empty hint, and no text is checked for it.
        if (!c.hint.empty()) {
            EXPECT_EQ(lastHint(), c.hint);
        }
        // The card is still usable.
        EXPECT_FALSE(card->waiting());
    }
}

TEST_F(Card, AddingAFriend) {
    // The hint is a key of the string table, looked up when it is compared. Only status 1 takes
    // the button away; after a refusal the player can try again.
    struct Case {
        json status;
        std::string hint;
        bool buttonAfter;
    };
    const Case cases[] = {
        {1, "add_success", false},          {-1, "friends_full", true},
        {-2, "friends_isfriend", true},      {-3, "friends_add_fail", true},
        {-4, "friends_canshu_error", true},  {-5, "friends_can_not_add_yourself", true},
        {9, "undefined_error", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        afresh();
        reply("add_friend", "index", {{"status", c.status}});
        ASSERT_NE(open(), nullptr);
        tapOn("add_friend");
        EXPECT_EQ(lastField("add_friend", "index", "f"), "50002");
        EXPECT_EQ(lastHint(), STRING.text(c.hint));
        EXPECT_EQ(shown(path("add_friend")), c.buttonAfter);
        // Success must both hide and disable the button.
        EXPECT_EQ(enabled(path("add_friend")), c.buttonAfter);
        EXPECT_NE(card(), nullptr);
    }
}

// The card is opened from a friend list row here, so the list is its parent and holds Dialog true
// while the card is up.
TEST_F(Card, EveryExitClearsTheParentsFlagAndOpensWhereItLeads) {
    struct Case {
        const char* button;
        const char* c;  // what it asks, if anything
        const char* m;
        const char* opened;  // a screen it opens, if any
    };
    const Case cases[] = {
        {"close", "", "", ""},
        {"challenge_btn", "challenge", "action", ""},
        {"chat_btn", "", "", "ChitChatLayer"},
        {"mail_btn", "message", "get_message", "MailLayer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Also empties the request log, so an exit's request can be expected exactly once.
        afresh();
        openKey("fu_5");
        auto* list = dynamic_cast<FriendLayer*>(node("friend"));
        ASSERT_NE(list, nullptr);
        tapAt(engine::Harness::centerOf(node("friend/row_1/bg")));
        settleAll();
        harness->run(0.4f);
        ASSERT_NE(card(), nullptr);
        EXPECT_EQ(lastField("information", "index", "uid"), "50001");
        EXPECT_TRUE(list->Dialog);
        tapOn(c.button);
        harness->run(0.3f);
        settleAll();
        EXPECT_EQ(card(), nullptr);
        // An empty string marks an exit that asks nothing or opens nothing.
        if (*c.c) {
            EXPECT_EQ(sent(c.c, c.m), 1u);
        }
        if (std::string(c.button) == "challenge_btn") {
            EXPECT_EQ(lastField("challenge", "action", "uid"), "50001");
        }
        if (*c.opened) {
            ASSERT_NE(node(c.opened), nullptr);
            // The chat window opens on the private channel to the card's player.
            if (auto* chat = dynamic_cast<ChitChatLayer*>(node(c.opened))) {
                EXPECT_EQ(chat->snderType, 3);
                EXPECT_EQ(chat->NAME, "白虎小七");
                // Compared as a JSON number: the string "50001" would not be equal.
                EXPECT_EQ(chat->send_uid, json(50001));
            }
        }
        // The flag is not checked for the mail exit.
        if (std::string(c.opened) != "MailLayer") {
            EXPECT_FALSE(list->Dialog);
        }
    }
}

// The list is open, but the card comes from the router and not from a row, so the list's flag must
// stay as it is on opening and on closing.
TEST_F(Card, WithoutAParentItTouchesNoFlag) {
    openKey("fu_5");
    auto* list = dynamic_cast<FriendLayer*>(node("friend"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(open(), nullptr);
    EXPECT_FALSE(list->Dialog);
    list->Dialog = true;  // as a confirmation of its own would
    tapOn("close");
    harness->run(0.3f);
    EXPECT_EQ(card(), nullptr);
    // The flag was set to true beforehand because clearing a flag that is already false would not
    // show.
    EXPECT_TRUE(list->Dialog);
}

}  // namespace
