// Where the HUD puts its menu slots and trackers: one table of players (level, highest stage,
// record flags, map kind) and what each must see, read off the HUD itself, with the points it
// publishes for the tutorial and the bag flight.
#include "menu/MenuFixture.h"

#include "menu/MenuLayout.h"

namespace {

using engine::Vec2;

// The path is handed to node() and the point is compared with that node's getPosition(). The path
// also serves as the failure message, so a broken row names the slot that moved.
struct At {
    std::string path;
    Vec2 point;
};

// One row is a player and the HUD that player must get: hero goes to record(), stage becomes
// MAX_GK and kind is passed to HeroInfoLayer::create. A node named in neither shownAt nor hidden
// is not checked for that row.
struct PlacementCase {
    const char* name;
    json hero;
    int stage;
    int kind;
    std::vector<At> shownAt;
    std::vector<std::string> hidden;
    // Both key lists have defaults, so a row without gift expectations can stop after hidden. An
    // empty list checks nothing, because its loop does not run.
    std::vector<std::string> giftKeys = {};    // GiftBagCP entries present
    std::vector<std::string> noGiftKeys = {};  // and absent
};

// Slots on the bottom row close up instead of leaving gaps: the first shown one stands at x 995
// and the next ones 85 further left. A new player has menus_6 at 995; at level 199 menus_5 takes
// that place, menus_6 moves to 910 and the ninth, menus_26, lands at 995 - 8 * 85 = 315. The left
// column closes up too: without RC, ZS stands at 548 instead of 482. Flags appear both as 1 and
// "1", and either form must count.
const std::vector<PlacementCase> kCases = {
    {"NewPlayer", {{"level", 1}}, 0, 0,
     {{"menus_6", {995, 49}}, {"menus_11", {910, 49}}, {"menus_3", {1083, 164}}, {"ZX", {98, 615}}},
     {"menus_5", "menus_7", "menus_8", "menus_9", "menus_10", "menus_12", "menus_26", "menus_27", "menus_1", "menus_2",
      "menus_4", "menus_24", "menus_25", "RC", "ZS", "XL", "YXB"}},
    {"Level30Stage30", {{"level", 30}}, 30, 0,
     {{"menus_6", {995, 49}}, {"menus_7", {910, 49}}, {"menus_8", {825, 49}}, {"menus_11", {740, 49}},
      {"menus_12", {655, 49}}},
     {"menus_5", "menus_9", "menus_10", "menus_26", "menus_27"}},
    {"Level199Stage50AllTenBottomSlots", {{"level", 199}}, 50, 0,
     {{"menus_5", {995, 49}}, {"menus_6", {910, 49}}, {"menus_7", {825, 49}}, {"menus_8", {740, 49}},
      {"menus_9", {655, 49}}, {"menus_10", {570, 49}}, {"menus_11", {485, 49}}, {"menus_12", {400, 49}},
      {"menus_26", {315, 49}}, {"menus_27", {953, 150}}},
     {}},
    {"TopRowGifts",
     {{"level", 40}, {"guest", 0}, {"newgift", 1}, {"levelgift", 1}, {"first_recharge", 2}}, 40, 0,
     {{"menus_22", {289, 651}}, {"menus_23", {385, 651}}, {"menus_24", {481, 651}}, {"menus_25", {585, 651}}},
     {"menus_21"},
     {"NEW_SERVER_GIFT_CP", "GRADE_GIFT_CP", "FRIST_TOPUP_GIFT_CP", "Month_CP"},
     {"REGISTER_GIFT_CP"}},
    {"GuestGiftFromStage36", {{"level", 40}, {"guest", 1}, {"newgift", "1"}}, 36, 0,
     {{"menus_21", {289, 651}}, {"menus_22", {385, 651}}, {"menus_25", {481, 651}}},
     {"menus_23", "menus_24"},
     {"REGISTER_GIFT_CP", "NEW_SERVER_GIFT_CP", "Month_CP"},
     {"GRADE_GIFT_CP", "FRIST_TOPUP_GIFT_CP"}},
    {"Stage5NoPayGifts", {{"level", 10}, {"first_recharge", 1}}, 5, 0, {}, {"menus_24", "menus_25"}, {},
     {"FRIST_TOPUP_GIFT_CP", "Month_CP"}},
    {"LeftColumnWithoutDailyTask", {{"level", 24}, {"daily_task", {{"status", 0}}}}, 24, 0,
     {{"ZX", {98, 615}}, {"ZS", {102, 548}}, {"XL", {102, 482}}, {"YXB", {102, 411}}},
     {"RC"}},
    {"LeftColumnFull", {{"level", 24}, {"daily_task", {{"status", "2"}}}}, 24, 0,
     {{"ZX", {98, 615}}, {"RC", {102, 548}}, {"ZS", {102, 482}}, {"XL", {102, 411}}, {"YXB", {102, 340}}},
     {}},
    {"WorldMapKind1", {{"level", 5}}, 0, 1, {{"menus_2", {1083, 134}}}, {"menus_1", "menus_3", "menus_4"}},
    {"RegionMapKind2", {{"level", 5}}, 0, 2, {{"menus_2", {1083, 134}}, {"menus_4", {1083, 219}}},
     {"menus_1", "menus_3"}},
    {"StageMapKind3", {{"level", 5}}, 0, 3, {{"menus_2", {1083, 134}}, {"menus_1", {1083, 219}}},
     {"menus_3", "menus_4"}},
    {"IslandKind4", {{"level", 5}}, 0, 4, {{"menus_2", {1083, 134}}}, {"menus_1", "menus_3", "menus_4"}},
};

class Placement : public MenuFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, SlotsAndTrackersStandOnTheirPoints) {
    const PlacementCase& c = GetParam();
    // The player and the stage go in before HeroInfoLayer::create, so the HUD is built from this
    // row's values.
    record(c.hero);
    Global::gkManager->MAX_GK = c.stage;
    harness->runScene(engine::Scene::create());
    harness->scene()->addChild(HeroInfoLayer::create(c.kind), 2);
    harness->step(1.0f / 60);
    for (const At& at : c.shownAt) {
        ASSERT_NE(node(at.path), nullptr) << at.path;
        EXPECT_TRUE(node(at.path)->isVisible()) << at.path;
        EXPECT_EQ(node(at.path)->getPosition(), at.point) << at.path;
    }
    for (const std::string& path : c.hidden) {
        // A hidden slot must still exist and be switched off. A null node fails here instead of
        // passing as hidden, so a mistyped path is noticed.
        ASSERT_NE(node(path), nullptr) << path;
        EXPECT_FALSE(node(path)->isVisible()) << path;
    }
    for (const std::string& key : c.giftKeys) {
        ASSERT_TRUE(GiftBagCP.count(key)) << key;
    }
    // A gift whose slot is hidden must not leave a point behind: at stage 36 menus_23 is hidden,
    // so GRADE_GIFT_CP must be missing.
    for (const std::string& key : c.noGiftKeys) EXPECT_FALSE(GiftBagCP.count(key)) << key;
    // The published gift points are where the slots stand.
    static const std::pair<const char*, const char*> slotOf[] = {{"REGISTER_GIFT_CP", "menus_21"},
                                                                {"NEW_SERVER_GIFT_CP", "menus_22"},
                                                                {"GRADE_GIFT_CP", "menus_23"},
                                                                {"FRIST_TOPUP_GIFT_CP", "menus_24"},
                                                                {"Month_CP", "menus_25"}};
    // count() comes first because operator[] would add a missing key. In GuestGiftFromStage36
    // Month_CP must be (481, 651), where menus_25 has closed up to, and not the (585, 651) of the
    // full row.
    for (const auto& [key, slot] : slotOf)
        if (GiftBagCP.count(key)) {
            EXPECT_EQ(GiftBagCP[key], node(slot)->getPosition()) << key;
        }
    // menus_6 changes place with the row, so the bag point is compared with the live node and not
    // with a constant.
    EXPECT_EQ(gameData.BEIBAO_POINT, node("menus_6")->getPosition());
    EXPECT_EQ(gameData.LOCATION[0], c.kind);
}

// The row's name becomes part of the test name, so GoogleTest needs it to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Players, Placement, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The gold-pig slot is a button: a gate that hides it also stops its touches.
TEST_F(MenuFixture, GoldPigSlotTakesTouchesOnlyWhileItsGateShowsIt) {
    // Stage 5 is just below the gate, as in the Stage5NoPayGifts row, and stage 6 opens it.
    Global::gkManager->MAX_GK = 5;
    harness->runScene(engine::Scene::create());
    auto hud = HeroInfoLayer::create(0);
    harness->scene()->addChild(hud, 2);
    harness->step(1.0f / 60);
    auto* bear = dynamic_cast<engine::ui::Widget*>(hud->slot(25));
    ASSERT_NE(bear, nullptr);
    EXPECT_FALSE(bear->isTouchEnabled());
    Global::gkManager->MAX_GK = 6;
    // The same HUD is kept: updataUIData must read the new MAX_GK and switch touch on for the
    // button that already exists.
    hud->updataUIData();
    EXPECT_TRUE(bear->isTouchEnabled());
    harness->tap(bear);
    EXPECT_EQ(openedCount("fu_15"), 1u);
}

// 5 and -1 are the nearest values outside the range. An empty optional tells the caller that there
// is no column to apply, which differs from a column that hides its slots.
TEST(MenuRules, AMapKindOutsideZeroToFourLeavesTheColumnAlone) {
    EXPECT_FALSE(menu::mapColumn(5).has_value());
    EXPECT_FALSE(menu::mapColumn(-1).has_value());
}

// Levels 19 and 20 stand on either side of a boundary. At 19 row 3 carries the text
// country_20_open and an empty routerKey, so it leads nowhere; at 20 it gets the key banquet, and
// the picture of row 2 changes from dis to enable.
TEST(MenuRules, NationRowsByNationLevel) {
    const auto at19 = menu::nationRows(19);
    const auto at20 = menu::nationRows(20);
    ASSERT_EQ(at19.size(), 8u);
    EXPECT_EQ(at19[0].picture, "country_leftside1_enable.png");
    EXPECT_EQ(at19[1].routerKey, "expostulation");
    EXPECT_EQ(at19[2].picture, "country_leftside2_dis.png");
    EXPECT_EQ(at19[3].textKey, "country_20_open");
    EXPECT_EQ(at19[3].routerKey, "");
    EXPECT_EQ(at20[2].picture, "country_leftside2_enable.png");
    EXPECT_EQ(at20[3].routerKey, "banquet");
    EXPECT_EQ(at20[3].picture, "country_leftside_enter.png");
    // Rows 4 and 7 do not depend on that boundary and must read the same at both levels.
    for (const auto* rows : {&at19, &at20}) {
        EXPECT_EQ((*rows)[4].picture, "country_leftside3_dis.png");
        EXPECT_EQ((*rows)[7].textKey, "coming_soon");
        EXPECT_EQ((*rows)[7].routerKey, "");
    }
}

}  // namespace
