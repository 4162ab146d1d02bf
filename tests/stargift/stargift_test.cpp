// The star chests and the region gift over a stand-in of the main scene: what each draws from
// its record, the claims with their replies, and the record they write into, which is the
// caller's own object.
#include "stage/StageFixture.h"

#include "dialog/ForceGiftDialog.h"
#include "dialog/GkStarGiftDialog.h"
#include "dialog/KillMessageDialog.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"

namespace {

using engine::Vec2;

// Builds one tier as the record holds it. `slots` is merged in last, so a key repeated there would
// overwrite the star, status or sceneid set here. Sceneid stays 20.
json tierOf(double threshold, int status, json slots = json::object()) {
    json t = {{"star", threshold}, {"status", status}, {"sceneid", 20}};
    t.update(slots);
    return t;
}

// `now` is the star count the marks are measured against, and `tiers` goes in under "reward", the
// key the claim tests read the status back from.
json starRecord(double now, json tiers) { return {{"now", now}, {"reward", std::move(tiers)}}; }

// Three tiers keyed "1" to "3", `tier` at its place and plain locked ones elsewhere.
json withTier(int t, const json& tier) {
    json list = json::object();
    // The fillers get the threshold 10 times their number. For t = 2 the record holds tier 1 at 10
    // stars, the given tier as "2", and tier 3 at 30.
    for (int i = 1; i <= 3; ++i) list[std::to_string(i)] = i == t ? tier : tierOf(10.0 * i, 0);
    return list;
}

}  // namespace

// Shared ground for both dialogs. Granted replies are set up for both claims, so a test that wants
// a refusal replaces the reply or sets a fault itself. The recorded HUD events and requests then
// show what a tap caused.
class StarGift : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        guidesteps::show(json::array({568, 384}), json::array({100, 100}));
        // An event without an argument is stored as json null, so a key in `fired` means the event
        // came, whatever it carried. Tests can therefore use count() and empty() to show that
        // nothing was sent.
        for (const char* event : {"updataSilver", "updataGold", "updataPower"})
            Global::baseMgr->registerFn(event, [this, event](const json* arg) { fired[event] = arg ? *arg : json(); });
        // The veteran's replies: a granted claim with the new balances.
        server->setReply("map", "get_star_reward", fixtures::read("world/accounts/60001/map/get_star_reward.json"));
        server->setReply("map", "get_scene_reward", fixtures::read("world/accounts/60001/map/get_scene_reward.json"));
        // Requests made while the fixture was starting are dropped, so an empty list later means
        // that the dialog itself asked for nothing.
        server->clearRequests();
    }
    void TearDown() override {
        guidesteps::clear();
        StageFixture::TearDown();
    }
    // Adds the dialog and runs 0.6 s in steps of 1/30 s before handing it back, so lookups and
    // taps meet it after its entrance. The record is passed on as the same shared object, which
    // lets a test check what the dialog wrote into it.
    std::shared_ptr<GkStarGiftDialog> openStars(const SharedJson& star) {
        auto dialog = GkStarGiftDialog::create(star);
        add(dialog);
        harness->run(0.6f, 1.0f / 30);
        return dialog;
    }
    std::shared_ptr<ForceGiftDialog> openGift(const SharedJson& info) {
        auto dialog = ForceGiftDialog::create(info);
        add(dialog);
        harness->run(0.6f, 1.0f / 30);
        return dialog;
    }
    std::string picture(const std::string& path) const {
        engine::Node* n = node(path);
        return n ? n->describe() : "<none>";
    }
    std::string labelOf(const std::string& path) const {
        auto* l = dynamic_cast<engine::Label*>(node(path));
        return l ? l->getString() : "<none>";
    }
    engine::ui::Button* button(const std::string& path) const { return dynamic_cast<engine::ui::Button*>(node(path)); }
    // Looks through the direct children of the main scene only, since the blocker is expected
    // beside the dialog and not inside it. The closing tests use this to show that it went away
    // together with the dialog.
    bool blockerUp() const {
        for (const auto& c : main->getChildren())
            if (dynamic_cast<KillMessageDialog*>(c.get())) return true;
        return false;
    }
    // Holds the last argument by event name. Reading with [] adds a missing key, so absence has to
    // be tested with count() or empty().
    std::map<std::string, json> fired;
};

// --- star chests ---

struct MarkCase {
    // `tier` does double duty: it is the tier's place in the record and also the number of marks
    // drawn for it, so `marks` has that many letters.
    const char* name;
    double now, threshold;
    int tier;
    const char* marks;  // B bright, G grey, from mark 1
};

class StarMarks : public StarGift, public ::testing::WithParamInterface<MarkCase> {};

// Mark k of T is bright once the stars held reach threshold * k / T. With threshold 15 and T = 2
// the first mark needs 7.5 stars: 7 leaves it grey and 8 lights it, while the second waits for 15.
// Rounding 7.5 down would light the first mark at 7 and break the first case.
TEST_P(StarMarks, BrightFromThresholdTimesKOverTUnrounded) {
    const MarkCase& c = GetParam();
    openStars(std::make_shared<json>(starRecord(c.now, withTier(c.tier, tierOf(c.threshold, 0)))));
    std::string got;
    for (int k = 1; k <= c.tier; ++k) {
        const std::string pic = picture("GkStarGiftDialog/star_mark_" + std::to_string(c.tier) + "_" + std::to_string(k));
        // A mark that is missing or shows neither picture becomes '?', which matches no expected
        // string, so it cannot pass for a grey one.
        got += pic.find("star_bright.png") != std::string::npos ? 'B' : pic.find("star_grey.png") != std::string::npos ? 'G' : '?';
    }
    EXPECT_EQ(got, c.marks);
}

INSTANTIATE_TEST_SUITE_P(Cases, StarMarks,
                         ::testing::Values(MarkCase{"fifteen_with_seven", 7, 15, 2, "GG"},
                                           MarkCase{"fifteen_with_eight", 8, 15, 2, "BG"},
                                           MarkCase{"thirty_with_twenty", 20, 30, 3, "BBG"},
                                           MarkCase{"one_mark_at_its_threshold", 10, 10, 1, "B"},
                                           MarkCase{"one_mark_below_it", 9, 10, 1, "G"}),
                         [](const auto& info) { return std::string(info.param.name); });

// `slots` holds the tier's typeN, valueN and infoN keys. `xs` lists the expected cell positions
// from left to right, and its length is therefore the expected number of cells.
struct CellCase {
    const char* name;
    json slots;
    std::vector<float> xs;
    const char* firstPicture;
};

class StarCells : public StarGift, public ::testing::WithParamInterface<CellCase> {};

TEST_P(StarCells, ShownSlotsAreCentredByTheirNumber) {
    const CellCase& c = GetParam();
    // The slots go into tier 1 because that is the tier whose rewards stand in the panel when the
    // dialog opens, before a chest is tapped.
    openStars(std::make_shared<json>(starRecord(0, withTier(1, tierOf(10, 0, c.slots)))));
    engine::Node* panel = node("GkStarGiftDialog/reward_panel");
    ASSERT_TRUE(panel);
    std::vector<float> xs;
    for (const auto& cell : panel->getChildren()) xs.push_back(cell->getPositionX());
    // Comparing the whole list checks the number of cells, their order and their places at once.
    // One cell stands at 0, two at -100 and 100, three at -143, 0 and 143.
    EXPECT_EQ(xs, c.xs);
    // With no cells there is no front() to read, which is what the "nothing_shown" case brings
    // about.
    if (!xs.empty()) {
        EXPECT_NE(panel->getChildren().front()->getChildByName("reward_picture")->describe().find(c.firstPicture),
                  std::string::npos);
    }
}

// A slot gets no cell when its type is 0, -1 or 11, or when it is type 4 without its info. In the
// first case slots 2 and 3 drop out for these reasons and the silver cell is centred alone.
// Numbers sent as text, such as the type "10" or the quality "4", count like plain numbers.
INSTANTIATE_TEST_SUITE_P(
    Cases, StarCells,
    ::testing::Values(
        CellCase{"silver_code_11_and_an_item_without_info",
                 {{"type1", 1}, {"value1", 100}, {"type2", 11}, {"value2", 1}, {"type3", 4}, {"value3", 1}}, {0}, "silver.png"},
        CellCase{"three_cells", {{"type1", 1}, {"type2", 2}, {"type3", 3}}, {-143, 0, 143}, "silver.png"},
        CellCase{"two_cells_past_an_empty_slot", {{"type1", 0}, {"type2", 5}, {"type3", "10"}}, {-100, 100}, "act.png"},
        CellCase{"an_item_with_its_info",
                 {{"type1", 4}, {"info1", {{"id", 3001}, {"name", "青龙偃月刀"}, {"quality", "4"}}}}, {0}, "3001.png"},
        CellCase{"nothing_shown", {{"type1", 11}, {"type2", -1}}, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// An item (type 4) has its name in place of an amount, so the amount node must not exist at all.
// The second slot has no info and shows its value 30 as "X30".
TEST_F(StarGift, AnItemCellShowsItsNameAndNoAmountOthersTheirAmount) {
    openStars(std::make_shared<json>(starRecord(
        0, withTier(1, tierOf(10, 0, {{"type1", 4}, {"info1", {{"id", 3001}, {"name", "青龙偃月刀"}, {"quality", 4}}},
                                      {"type2", 2}, {"value2", 30}})))));
    EXPECT_EQ(labelOf("GkStarGiftDialog/reward_cell_1/reward_name"), "青龙偃月刀");
    EXPECT_FALSE(node("GkStarGiftDialog/reward_cell_1/reward_amount"));
    EXPECT_EQ(labelOf("GkStarGiftDialog/reward_cell_2/reward_amount"), "X30");
}

// The fixture's tiers have status 1, 2 and 0 in that order. Claimable and claimed chests share the
// open picture, so only the glow tells them apart.
TEST_F(StarGift, ChestsAndButtonsFollowEachTiersStatus) {
    auto star = std::make_shared<json>(fixture("stage/star_record.json"));
    openStars(star);
    // Tier 1 claimable: open and glowing; 2 claimed: open; 3 locked: closed.
    EXPECT_NE(picture("GkStarGiftDialog/star_box_1").find("stat_box_10_open.png"), std::string::npos);
    EXPECT_NE(picture("GkStarGiftDialog/star_box_2").find("stat_box_20_open.png"), std::string::npos);
    EXPECT_NE(picture("GkStarGiftDialog/star_box_3").find("stat_box_30_close.png"), std::string::npos);
    EXPECT_TRUE(node("GkStarGiftDialog/box_glow_1"));
    EXPECT_FALSE(node("GkStarGiftDialog/box_glow_2"));
    EXPECT_FALSE(node("GkStarGiftDialog/box_glow_3"));

    struct Expect {
        int tier;
        const char* label;
        bool pressable;
        const char* number;
    };
    // The taps go 1, 3, 2, and after each one the three scales are checked: the chosen chest
    // stands at 1.2 and the one chosen before must be back at 1. Only a claimable tier has a
    // button that can be pressed.
    for (const Expect& e : {Expect{1, "领取", true, "10"}, Expect{3, "星数不足", false, "30"}, Expect{2, "已领取", false, "20"}}) {
        SCOPED_TRACE(e.tier);
        tap("GkStarGiftDialog/star_box_" + std::to_string(e.tier));
        for (int t = 1; t <= 3; ++t)
            EXPECT_FLOAT_EQ(node("GkStarGiftDialog/star_box_" + std::to_string(t))->getScale(), t == e.tier ? 1.2f : 1.0f);
        EXPECT_EQ(labelOf("GkStarGiftDialog/tier_btn/tier_btn_label"), e.label);
        EXPECT_EQ(button("GkStarGiftDialog/tier_btn")->isEnabled(), e.pressable);
        EXPECT_EQ(labelOf("GkStarGiftDialog/star_number"), e.number);
        // The text names the third tier's threshold whichever is selected.
        EXPECT_EQ(labelOf("GkStarGiftDialog/get_star"), "本场景累计获得30颗星即可开启全部宝箱");
    }
    // Choosing a chest is a matter of the screen alone. The request goes out with the button.
    EXPECT_TRUE(server->requests().empty());
}

// For a status it does not know the star dialog makes no button node. The region gift differs: its
// button exists there but is invisible.
TEST_F(StarGift, AStatusOutsideZeroToTwoDrawsNoButton) {
    openStars(std::make_shared<json>(starRecord(0, withTier(1, tierOf(10, 3)))));
    EXPECT_FALSE(node("GkStarGiftDialog/tier_btn"));
}

TEST_F(StarGift, AClaimIsWrittenIntoTheRecordAndSeenWhenOpenedAgain) {
    // The stage-map reply as the cache holds it; the dialog gets its star record itself.
    auto reply = std::make_shared<json>(json{{"status", 1}, {"star", fixture("stage/star_record.json")}});
    // This pointer shares ownership of the whole reply but points at the "star" object inside it.
    // The reply stays alive as long as the dialog holds the pointer, and what the dialog writes
    // lands in the reply. A copy of the star record would leave the cached reply at its old
    // status.
    SharedJson star(reply, &(*reply)["star"]);
    openStars(star);
    // The tests compare differences, so reports made earlier do not matter. A granted claim adds
    // one report and the close adds another.
    const long long before = guidesteps::reports();
    tap("GkStarGiftDialog/tier_btn");
    settle();

    const auto claims = sent("map", "get_star_reward");
    ASSERT_EQ(claims.size(), 1u);
    // The request names the tier by its threshold, 10, and not by its number, 1.
    EXPECT_EQ(field(claims[0], "sceneid"), "20");
    EXPECT_EQ(field(claims[0], "star"), "10");
    EXPECT_FALSE(hasField(claims[0], "a"));
    // Read through the whole reply and not through `star`, which proves that the claimed status 2
    // reached the object the caller keeps.
    EXPECT_EQ(jsonInt(jsonPath(*reply, {"star", "reward", "1"}), "status"), 2);
    EXPECT_EQ(guidesteps::reports(), before + 1);
    EXPECT_EQ(fired["updataSilver"], json(98001000));
    EXPECT_EQ(fired["updataGold"], json(1250010));
    EXPECT_FALSE(fired.count("updataPower")) << "the reply carries no act";
    ASSERT_TRUE(node("GkStarGiftDialog/gift_effect"));
    EXPECT_EQ(node("GkStarGiftDialog/gift_effect")->getLocalZOrder(), GkStarGiftDialog::kEffectZ);
    EXPECT_EQ(labelOf("GkStarGiftDialog/tier_btn/tier_btn_label"), "已领取");
    EXPECT_FALSE(button("GkStarGiftDialog/tier_btn")->isEnabled());
    // The glow goes with the claim while the chest keeps its open picture.
    EXPECT_FALSE(node("GkStarGiftDialog/box_glow_1"));
    EXPECT_NE(picture("GkStarGiftDialog/star_box_1").find("stat_box_10_open.png"), std::string::npos);

    // Closing reports to the tutorial and takes the blocker with it.
    tap("GkStarGiftDialog/close_btn");
    // The report is counted right after the tap, before the 0.3 s in which the dialog and its
    // blocker leave.
    EXPECT_EQ(guidesteps::reports(), before + 2);
    harness->run(0.3f, 1.0f / 30);
    EXPECT_FALSE(node("GkStarGiftDialog"));
    EXPECT_FALSE(blockerUp());

    server->clearRequests();
    // The same record is opened a second time. The claimed state has to come from what the first
    // dialog wrote, as no request is made.
    openStars(star);
    EXPECT_EQ(labelOf("GkStarGiftDialog/tier_btn/tier_btn_label"), "已领取");
    EXPECT_FALSE(node("GkStarGiftDialog/box_glow_1"));
    EXPECT_TRUE(server->requests().empty());
}

struct VersionCase {
    const char* name;
    bool elite;
    // The value expected for the request's field "a". "<absent>" is what field() gives for a field
    // that was not sent.
    const char* a;
};

class StarVersion : public StarGift, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(StarVersion, TheEliteSceneAloneSendsA) {
    gameData.IS_ELITE_GK = GetParam().elite;
    openStars(std::make_shared<json>(fixture("stage/star_record.json")));
    tap("GkStarGiftDialog/tier_btn");
    settle();
    ASSERT_EQ(sent("map", "get_star_reward").size(), 1u);
    EXPECT_EQ(field(sent("map", "get_star_reward")[0], "a"), GetParam().a);
    // The flag lives in the game data and not in the dialog, so it is put back to false, the state
    // in which a claim carries no "a".
    gameData.IS_ELITE_GK = false;
}

INSTANTIATE_TEST_SUITE_P(Cases, StarVersion,
                         ::testing::Values(VersionCase{"normal", false, "<absent>"}, VersionCase{"elite", true, "2"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    const char* reply;  // null: the fault below
    standin::Fault fault;
};

class StarRefusal : public StarGift, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(StarRefusal, TheTierStaysClaimableAndCanBeClaimedAgain) {
    // Either way the granted reply from SetUp no longer applies. A null `reply` selects the fault,
    // so the two are not combined in one case.
    if (GetParam().reply)
        server->setReply("map", "get_star_reward", GetParam().reply);
    else
        server->setFault("map", "get_star_reward", {GetParam().fault, 500, 0});
    auto star = std::make_shared<json>(fixture("stage/star_record.json"));
    openStars(star);
    tap("GkStarGiftDialog/tier_btn");
    settle();
    // Refused, malformed and failed replies are treated alike: one hint with the same text, no
    // change to the record, no effect and no HUD event.
    EXPECT_EQ(hints(), std::vector<std::string>{STRING.text("error_hit", "http_timeOut")});
    EXPECT_EQ(hintZ(), 50);
    EXPECT_EQ(jsonInt(jsonPath(*star, {"reward", "1"}), "status"), 1);
    EXPECT_TRUE(button("GkStarGiftDialog/tier_btn")->isEnabled());
    EXPECT_TRUE(node("GkStarGiftDialog/box_glow_1"));
    EXPECT_FALSE(node("GkStarGiftDialog/gift_effect"));
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(harness->findByTag(APP_DATA.DIALOG_TAG, main.get())) << "the spinner is gone";

    // The refusal is still in force here. The second request shows that the button works again
    // after a failed claim.
    tap("GkStarGiftDialog/tier_btn");
    settle();
    EXPECT_EQ(sent("map", "get_star_reward").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Cases, StarRefusal,
                         ::testing::Values(RefusalCase{"status_0", R"({"status": 0})", standin::Fault::None},
                                           RefusalCase{"status_minus_3", R"({"status": -3})", standin::Fault::None},
                                           RefusalCase{"status_as_other_text", R"({"status": "yes"})", standin::Fault::None},
                                           RefusalCase{"a_list", "[1]", standin::Fault::None},
                                           RefusalCase{"transport_failure", nullptr, standin::Fault::HttpError},
                                           RefusalCase{"empty_body", nullptr, standin::Fault::EmptyBody}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tries null, a text, a list, and an object whose two fields have the wrong kind. Each must open
// with closed chests and a button that sends nothing.
TEST_F(StarGift, ARecordThatIsNotAnObjectDrawsLockedChests) {
    for (const json& bad : {json(), json("x"), json::array({1, 2}), json{{"reward", "x"}, {"now", "many"}}}) {
        SCOPED_TRACE(bad.dump());
        auto dialog = openStars(std::make_shared<json>(bad));
        EXPECT_NE(picture("GkStarGiftDialog/star_box_1").find("_close.png"), std::string::npos);
        tap("GkStarGiftDialog/tier_btn");
        settle();
        EXPECT_TRUE(server->requests().empty());
        // The dialog is taken out by hand so that the next round's lookups by name find the new
        // dialog and not this one.
        dialog->removeFromParent();
    }
}

// --- region gift ---

TEST_F(StarGift, TheRegionGiftIsClaimedOnceAndStaysGrey) {
    // The claim sends the middle value of this location, 5, as "l".
    gameData.LOCATION = {2, 5, 0};
    auto reply = std::make_shared<json>(json{{"status", 1}, {"info", fixture("stage/force_gift_claimable.json")}});
    // As with the star record, the pointer aims into the reply, so the claim's -2 is later read
    // from the reply's own "info".
    SharedJson info(reply, &(*reply)["info"]);
    openGift(info);
    EXPECT_EQ(button("ForceGiftDialog/get_btn")->getTitleText(), "领取");
    EXPECT_NE(picture("ForceGiftDialog/item_icon").find("3001.png"), std::string::npos);
    EXPECT_TRUE(node("ForceGiftDialog/item_frame/item_glow"));
    const long long before = guidesteps::reports();

    tap("ForceGiftDialog/get_btn");
    settle();
    ASSERT_EQ(sent("map", "get_scene_reward").size(), 1u);
    EXPECT_EQ(field(sent("map", "get_scene_reward")[0], "l"), "5");
    EXPECT_EQ(jsonInt(jsonGet(*reply, "info"), "rewardstatus"), -2);
    EXPECT_EQ(hints(), std::vector<std::string>{"领取成功"});
    EXPECT_EQ(hintZ(), 20);
    EXPECT_EQ(button("ForceGiftDialog/get_btn")->getTitleText(), "已领取");
    EXPECT_FALSE(button("ForceGiftDialog/get_btn")->isEnabled());
    EXPECT_EQ(guidesteps::reports(), before + 1);
    EXPECT_TRUE(fired.empty()) << "the region gift fires no HUD event";
    // A second tap on the grey button must leave the request count at one.
    tap("ForceGiftDialog/get_btn");
    settle();
    EXPECT_EQ(sent("map", "get_scene_reward").size(), 1u);

    tap("ForceGiftDialog/close_btn");
    EXPECT_EQ(guidesteps::reports(), before + 2);
    harness->run(0.3f, 1.0f / 30);
    EXPECT_FALSE(node("ForceGiftDialog"));
    EXPECT_FALSE(blockerUp());

    server->clearRequests();
    openGift(info);
    EXPECT_EQ(button("ForceGiftDialog/get_btn")->getTitleText(), "已领取");
    EXPECT_FALSE(button("ForceGiftDialog/get_btn")->isEnabled());
    EXPECT_TRUE(server->requests().empty());
}

struct GiftButtonCase {
    const char* name;
    // Kept as json because the status may come as a number or as text: 1 and "1" both have to make
    // the gift claimable.
    json rewardstatus;
    bool shown, pressable;
    const char* title;
};

class RegionGiftButton : public StarGift, public ::testing::WithParamInterface<GiftButtonCase> {};

TEST_P(RegionGiftButton, FollowsRewardStatus) {
    openGift(std::make_shared<json>(json{{"item", {{"id", 1}, {"quality", 2}, {"name", "x"}}},
                                         {"rewardstatus", GetParam().rewardstatus}}));
    auto* b = button("ForceGiftDialog/get_btn");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->isVisible(), GetParam().shown);
    EXPECT_EQ(b->isEnabled(), GetParam().pressable);
    if (GetParam().shown) {
        EXPECT_EQ(b->getTitleText(), GetParam().title);
    }
    // A hidden or grey button's area sends nothing.
    const engine::Rect box = b->getWorldBoundingBox();
    // Taps the middle of the button's box by position rather than by name, so the touch lands
    // there even when the button is hidden or grey.
    harness->tap(Vec2((box.minX() + box.maxX()) / 2, (box.minY() + box.maxY()) / 2));
    settle();
    EXPECT_EQ(sent("map", "get_scene_reward").size(), GetParam().pressable ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, RegionGiftButton,
                         ::testing::Values(GiftButtonCase{"claimable", 1, true, true, "领取"},
                                           GiftButtonCase{"claimable_as_text", "1", true, true, "领取"},
                                           GiftButtonCase{"not_earned", -1, true, false, "未达成"},
                                           GiftButtonCase{"claimed", -2, true, false, "已领取"},
                                           GiftButtonCase{"other", 0, false, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GiftRefusalCase {
    const char* name;
    const char* reply;
    // The exact hints expected, in order. An empty list means that the reply must pass without a
    // word.
    std::vector<std::string> hints;
};

class RegionGiftRefusal : public StarGift, public ::testing::WithParamInterface<GiftRefusalCase> {};

// The record keeps rewardstatus 1 even when the reply says that the gift was already taken. Only a
// granted claim turns it into -2, so the button stays pressable and a second tap sends a second
// request.
TEST_P(RegionGiftRefusal, ShowsItsTextAndChangesNothing) {
    server->setReply("map", "get_scene_reward", GetParam().reply);
    auto info = std::make_shared<json>(fixture("stage/force_gift_claimable.json"));
    openGift(info);
    const long long before = guidesteps::reports();
    tap("ForceGiftDialog/get_btn");
    settle();
    EXPECT_EQ(hints(), GetParam().hints);
    EXPECT_EQ(jsonInt(*info, "rewardstatus"), 1);
    EXPECT_TRUE(button("ForceGiftDialog/get_btn")->isEnabled());
    EXPECT_EQ(button("ForceGiftDialog/get_btn")->getTitleText(), "领取");
    EXPECT_EQ(guidesteps::reports(), before + 1) << "every reply is reported";
    tap("ForceGiftDialog/get_btn");
    settle();
    EXPECT_EQ(sent("map", "get_scene_reward").size(), 2u);
}

// Replies -2 and -3 share one text, and the code may arrive as text ("-2"). A code without a text
// of its own, like -5, and a reply that is a list show no hint.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegionGiftRefusal,
    ::testing::Values(GiftRefusalCase{"bag_full", R"({"status": -7})", {"背包已满，请整理后再领取"}},
                      GiftRefusalCase{"minus_3", R"({"status": -3})", {"奖励已经领取过了"}},
                      GiftRefusalCase{"minus_2", R"({"status": "-2"})", {"奖励已经领取过了"}},
                      GiftRefusalCase{"not_cleared", R"({"status": -1})", {"尚未通关本区域，无法领取"}},
                      GiftRefusalCase{"minus_5_shows_nothing", R"({"status": -5})", {}},
                      GiftRefusalCase{"a_list", "[]", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StarGift, ARegionGiftClaimThatFailsInTransitChangesNothing) {
    server->setFault("map", "get_scene_reward", {standin::Fault::HttpError, 500, 0});
    auto info = std::make_shared<json>(fixture("stage/force_gift_claimable.json"));
    openGift(info);
    tap("ForceGiftDialog/get_btn");
    settle();
    EXPECT_EQ(jsonInt(*info, "rewardstatus"), 1);
    EXPECT_TRUE(button("ForceGiftDialog/get_btn")->isEnabled());
    EXPECT_FALSE(harness->findByTag(APP_DATA.DIALOG_TAG, main.get())) << "the spinner is gone";
    // Empty braces lift the fault, so the granted reply from SetUp answers the second tap. The
    // record goes from 1 to -2 only then.
    server->setFault("map", "get_scene_reward", {});
    tap("ForceGiftDialog/get_btn");
    settle();
    EXPECT_EQ(jsonInt(*info, "rewardstatus"), -2);
}
