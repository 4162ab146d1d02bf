// The flip cards: the faces by reward code, the shuffle on the virtual clock, the pick and its
// reply (the reveal, the flight to the bag, the VIP-1 card, the refusals), the back button, the
// tutorial's pauses, and the stage map's chest that opens them.
#include "stage/StageFixture.h"

#include <map>

#include "commonData/CombatInfo.h"
#include "dialog/DialogServices.h"
#include "dialog/GKFlipCardesDialog.h"
#include "dialog/HttpWaitDialog.h"
#include "dialog/KillMessageDialog.h"
#include "dialog/VipLayerEffects.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

using State = GKFlipCardesDialog::State;

std::string card(int k) { return "GKFlipCardesDialog/card_" + std::to_string(k); }
// Cards are counted from 1 and the array from 0, so place(1) reads kCardX[0]. k must be 1 to 3; a
// zero would wrap round to a huge index.
engine::Vec2 place(int k) { return {GKFlipCardesDialog::kCardX[static_cast<size_t>(k - 1)], GKFlipCardesDialog::kCardY}; }

std::string labelOf(engine::Node* face, const std::string& name) {
    auto* l = face ? dynamic_cast<engine::Label*>(face->getChildByName(name).get()) : nullptr;
    return l ? l->getString() : "<none>";
}
std::string pictureOf(engine::Node* face) {
    engine::NodePtr p = face ? face->getChildByName("reward_picture") : nullptr;
    return p ? p->describe() : "<none>";
}

}  // namespace

// The box record and the chest sprite are shared with the dialog, so the tests read the dialog's
// effects on them directly. What the dialog tells the HUD is gathered in `fired`, one list of
// arguments for each event name.
class FlipCards : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        box = std::make_shared<json>(fixture("flipcards/box_silver_item_vip.json"));
        chest = dialogkit::picture("gk_box_item_1.png");
        chest->setName("chest");
        auto glow = engine::Node::create();
        glow->setName("box_glow");
        chest->addChild(glow);
        stageMap->addChild(chest);
        // The name is captured by value because the callback outlives the loop variable. A call
        // without an argument is recorded as JSON null, so it still counts as one call.
        for (const char* name : {"updataSilver", "updataGold", "updataPower", "updataVip"})
            Global::baseMgr->registerFn(name, [this, name](const json* arg) { fired[name].push_back(arg ? *arg : json()); });
    }
    // Requests are cleared after the dialog is up, so claims() counts from this opening on. Loops
    // that open several dialogs rely on this.
    GKFlipCardesDialog* open() {
        cards = GKFlipCardesDialog::create(box, chest);
        add(cards, 10);
        server->clearRequests();
        return cards.get();
    }
    // Runs slightly past the 1.0 s shuffle, which leaves the dialog in the Picking state. pick()
    // has no effect on the claim before that.
    void shuffle() {
        tap("GKFlipCardesDialog/shuffle_btn");
        harness->run(1.05f);
    }
    // Takes any JSON value, so a test can also answer with an empty object or a list. It must be
    // called before pick().
    void answer(const json& reply) { server->setReply("map", "get_box_reward", reply.dump()); }
    // Returns once the reply has been handled, but the cards may still be turning. Tests that look
    // at the revealed faces run the clock further.
    void pick(int k) {
        harness->tap(place(k));
        settle();
    }
    void back() {
        tap("GKFlipCardesDialog/back_btn");
        harness->run(0.3f);
    }
    size_t claims() const { return sent("map", "get_box_reward").size(); }
    // Both signs are needed: the opened picture and no glow. A chest with only one of them does
    // not count as opened.
    bool chestOpened() const {
        return chest->describe().find("gk_box_item_2.png") != std::string::npos && !chest->getChildByName("box_glow");
    }
    // Searches the scene's direct children only and returns the first of that type, or null. The
    // veil, the wait dialog and the celebration hang there and not under the flip card dialog.
    engine::Node* onScene(const char* type) const {
        for (const auto& c : scene()->getChildren())
            if (std::string(c->typeName()) == type) return c.get();
        return nullptr;
    }

    SharedJson box;
    std::shared_ptr<engine::Sprite> chest;
    std::shared_ptr<GKFlipCardesDialog> cards;
    std::map<std::string, std::vector<json>> fired;
};

// Each code's face: its picture, amount and name; the item its own picture, name and colour;
// the VIP-1 card its gold glow; a code the cards do not know an empty face.
TEST_F(FlipCards, FacesFollowTheCodeTable) {
    // A row gives the reward code, the picture it must show and whether the face glows. Among the
    // known codes listed here only 10 glows; 0, 12 and -1 are unknown to the cards.
    struct Case {
        long long code;
        const char* picture;  // null: no picture
        bool glow;
    };
    const Case cases[] = {{1, "silver.png", false},         {2, "diamond.png", false},  {3, "practicepop_ft.png", false},
                          {5, "act.png", false},            {6, "original_soul.png", false}, {7, "rune1.png", false},
                          {8, "rune2.png", false},          {9, "rune3.png", false},
                          {10, "flip_cade_vip_item.png", true}, {11, "stone.png", false},
                          {0, nullptr, false},              {12, nullptr, false},       {-1, nullptr, false}};
    auto* dialog = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        (*box)["type1"] = c.code;
        (*box)["value1"] = "250";
        // Code 0 with a null amount means "take both from the slot", here type1 and value1. The
        // dialog shares the box, so values changed after opening are picked up by this call.
        engine::NodePtr face = dialog->createCarde(0, json(), 1);
        EXPECT_NE(face->describe().find("gk_carde_1.png"), std::string::npos);
        if (!c.picture) {
            EXPECT_TRUE(face->getChildren().empty()) << "an unknown code shows an empty face";
            continue;
        }
        EXPECT_NE(pictureOf(face.get()).find(c.picture), std::string::npos) << pictureOf(face.get());
        EXPECT_EQ(labelOf(face.get(), "reward_amount"), "250");
        EXPECT_EQ(labelOf(face.get(), "reward_name"), STRING.text("gk_gift_carde_name", static_cast<int>(c.code)));
        EXPECT_EQ(face->getChildByName("glow") != nullptr, c.glow);
    }

    // Code and amount given outright win over the slot's.
    engine::NodePtr given = dialog->createCarde(5, 30, 1);
    EXPECT_EQ(labelOf(given.get(), "reward_amount"), "30");

    // Slot 2 of the fixture holds an item, which is drawn from its "info2" record rather than from
    // the code table.
    engine::NodePtr item = dialog->createCarde(0, json(), 2);
    EXPECT_NE(pictureOf(item.get()).find("3001.png"), std::string::npos);
    EXPECT_FLOAT_EQ(item->getChildByName("reward_picture")->getScale(), 0.9f);
    EXPECT_EQ(labelOf(item.get(), "reward_name"), "青龙偃月刀");
    EXPECT_FALSE(item->getChildByName("reward_amount")) << "an item shows no amount";
    auto* name = dynamic_cast<engine::Label*>(item->getChildByName("reward_name").get());
    // The name takes the colour of quality 4. qualityColor gives no alpha, so full opacity is
    // added for the comparison.
    const engine::Color3B gold = CombatInfo().qualityColor(4);
    EXPECT_EQ(name->getTextColor(), engine::Color4B(gold.r, gold.g, gold.b, 255));
    ASSERT_TRUE(item->getChildByName("glow"));

    // Without its record the item slot falls back to the same empty face as an unknown code.
    box->erase("info2");
    EXPECT_TRUE(dialog->createCarde(0, json(), 2)->getChildren().empty()) << "an item slot without its record";
}

TEST_F(FlipCards, BuiltFaceUpOverItsOwnVeil) {
    open();
    for (int k = 1; k <= 3; ++k) {
        ASSERT_TRUE(node(card(k)));
        EXPECT_EQ(node(card(k))->getPosition(), place(k));
    }
    EXPECT_EQ(labelOf(node(card(1)), "reward_amount"), "5000");
    EXPECT_EQ(textOf("GKFlipCardesDialog/prompt"), STRING.text("gk_gift_carde", 2));
    EXPECT_EQ(textOf("GKFlipCardesDialog/shuffle_label"), STRING.text("gk_gift_carde", 3));
    // The veil is a child of the scene, not of the dialog, so closing the dialog has to take it
    // away separately.
    auto* blocker = dynamic_cast<KillMessageDialog*>(onScene("KillMessageDialog"));
    ASSERT_TRUE(blocker);
    EXPECT_EQ(blocker->getLocalZOrder(), GKFlipCardesDialog::kBlockerZ);
    // 204 of 255 is an opacity of 80 per cent.
    EXPECT_EQ(blocker->veil()->getOpacity(), 204);
    EXPECT_EQ(cards->state(), State::FaceUp);
}

// The shuffle turns the cards, slides the outer backs over the middle one and back, and only
// then, 1.0 s after the press, lets a pick through and tells the tutorial.
TEST_F(FlipCards, TheShuffleLetsAPickThroughAfterOneSecond) {
    open();
    // Starts the count of reports to the tutorial, so that the one expected below can only come
    // from this shuffle.
    guidesteps::listen();
    tap("GKFlipCardesDialog/shuffle_btn");
    EXPECT_FALSE(node("GKFlipCardesDialog/shuffle_btn"));
    EXPECT_EQ(textOf("GKFlipCardesDialog/prompt"), STRING.text("gk_gift_carde", 1));
    const double pressed = harness->clock();
    // By 0.45 s the faces have given way to the backs; at 0.65 s, after the next run, the outer
    // backs are on their way to the middle.
    harness->run(0.45f);
    ASSERT_TRUE(node("GKFlipCardesDialog/back_1"));
    EXPECT_FALSE(node(card(1)));
    harness->run(0.2f);
    EXPECT_GT(node("GKFlipCardesDialog/back_1")->getPositionX(), place(1).x) << "the left back slides in";
    EXPECT_LT(node("GKFlipCardesDialog/back_3")->getPositionX(), place(3).x);
    EXPECT_EQ(node("GKFlipCardesDialog/back_2")->getPosition(), place(2));
    while (cards->state() == State::Shuffling && harness->clock() - pressed < 2) harness->step(1.0f / 60);
    // The loop above steps 1/60 s at a time, so the end can be seen up to about 0.017 s late; the
    // 0.03 s margin covers that. Its limit of 2 s makes a shuffle that never ends fail here
    // instead of hanging the test.
    EXPECT_NEAR(harness->clock() - pressed, GKFlipCardesDialog::kShuffle, 0.03);
    EXPECT_EQ(cards->state(), State::Picking);
    EXPECT_EQ(guidesteps::reports(), 1);
    EXPECT_EQ(node("GKFlipCardesDialog/back_1")->getPosition(), place(1));
    EXPECT_EQ(node("GKFlipCardesDialog/back_3")->getPosition(), place(3));

    // A touch that moves 10 points is no pick; 9 points is.
    harness->touchDown(place(2));
    harness->touchUp(place(2) + engine::Vec2{10, 0});
    settle();
    EXPECT_EQ(claims(), 0u);
    harness->touchDown(place(2));
    harness->touchUp(place(2) + engine::Vec2{0, 9});
    settle();
    ASSERT_EQ(claims(), 1u);
    // The claim sends the box's own mission id, which arrives as form text.
    EXPECT_EQ(field(sent("map", "get_box_reward")[0], "missionid"), "10194");
    EXPECT_EQ(cards->picked(), 2);
}

TEST_F(FlipCards, APickDuringTheShuffleIsIgnored) {
    open();
    tap("GKFlipCardesDialog/shuffle_btn");
    // 0.9 s is a tenth before the end of the shuffle. The touch is dropped there: no request goes
    // out and picked() stays 0, its value for "none".
    harness->run(0.9f);
    harness->touchDown(place(2));
    harness->touchUp(place(2));
    settle();
    EXPECT_EQ(claims(), 0u);
    EXPECT_EQ(cards->picked(), 0);
}

// The won slot lands on the picked back; the others fill the rest in ascending order.
TEST_F(FlipCards, TheRevealTable) {
    // `roll` is the slot the server grants and shown[k - 1] is the slot that lands on back k. With
    // back 1 picked and roll 2, slot 2 goes to back 1, and the remaining slots 1 and 3 go to backs
    // 2 and 3.
    struct Case {
        int picked, roll;
        std::array<int, 3> shown;
    };
    const Case cases[] = {{1, 2, {2, 1, 3}}, {3, 1, {2, 3, 1}}, {2, 3, {1, 3, 2}}, {2, 2, {1, 2, 3}}, {3, 3, {1, 2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.picked) + " picked, roll " + std::to_string(c.roll));
        // The plain function is checked first, then the same row is played through the dialog.
        EXPECT_EQ(flipcards::reveal(c.picked, c.roll), c.shown);
        (*box)["status"] = 1;
        // Silver everywhere: neither a flight nor a celebration gets in the way.
        for (const char* t : {"type1", "type2", "type3"}) (*box)[t] = 1;
        // The amounts 100, 200 and 300 make each slot recognisable by its label, although all
        // three now hold the same kind of reward.
        for (int s = 1; s <= 3; ++s) (*box)["value" + std::to_string(s)] = 100 * s;
        open();
        shuffle();
        answer({{"status", 1}, {"roll", c.roll}});
        pick(c.picked);
        harness->run(0.4f);
        for (int k = 1; k <= 3; ++k) {
            ASSERT_TRUE(node(card(k))) << k;
            // A face carries its slot number as its tag, while its node name carries the place.
            // That is how the two can be told apart after the reveal.
            EXPECT_EQ(node(card(k))->getTag(), c.shown[static_cast<size_t>(k - 1)]) << "back " << k;
            EXPECT_EQ(labelOf(node(card(k)), "reward_amount"), std::to_string(100 * c.shown[static_cast<size_t>(k - 1)]));
            // A horizontal scale of 1 means that the turn has finished and the face is at full
            // width.
            EXPECT_FLOAT_EQ(node(card(k))->getScaleX(), 1);
        }
        cards->removeFromParent();
        clearPopups();
    }
}

TEST_F(FlipCards, AWonBoxIsClaimedForGood) {
    open();
    shuffle();
    // Silver comes as a number and act as a string on purpose: each balance is passed on just as
    // the reply holds it, as the two checks below show.
    answer({{"status", 1}, {"roll", 1}, {"silver", 23800}, {"act", "95"}});
    pick(3);
    EXPECT_EQ(hints(), std::vector<std::string>{STRING.text("gk_gift_carde", 6)});
    EXPECT_EQ(hintZ(), GKFlipCardesDialog::kHintZ);
    EXPECT_EQ(fired["updataSilver"], std::vector<json>{23800});
    EXPECT_EQ(fired["updataPower"], std::vector<json>{"95"});
    EXPECT_TRUE(fired["updataGold"].empty()) << "a balance the reply lacks is not fired";
    // The claim is written to the shared record, turning status 1 into 2, so the map that owns the
    // record knows of it too.
    EXPECT_EQ(jsonInt(*box, "status"), 2);
    EXPECT_TRUE(chestOpened());
    EXPECT_EQ(cards->state(), State::Revealed);
    harness->run(0.5f);
    pick(1);
    EXPECT_EQ(claims(), 1u) << "no pick after the reveal";
    EXPECT_TRUE(node("GKFlipCardesDialog")) << "the dialog stays until the back button";
}

TEST_F(FlipCards, AnItemFliesToTheBag) {
    // The flight's target has to be set before the reply arrives, since the reply starts the
    // flight.
    gameData.BEIBAO_POINT = {902, 49};
    open();
    shuffle();
    answer({{"status", 1}, {"roll", 2}});
    pick(3);
    auto* flight = node("GKFlipCardesDialog/bag_flight");
    ASSERT_TRUE(flight);
    EXPECT_NE(flight->describe().find("3001.png"), std::string::npos);
    const float start = flight->getPosition().distance(gameData.BEIBAO_POINT);
    // The item may already have moved while the reply was settling, so a fifth of the way is
    // allowed for.
    EXPECT_GT(start, place(3).distance(gameData.BEIBAO_POINT) * 0.8f) << "it sets off from the picked card";
    harness->run(0.75f);
    ASSERT_TRUE(node("GKFlipCardesDialog/bag_flight"));
    // After 0.75 s less than a third of the starting distance is left; 0.2 s later the node must
    // be gone.
    EXPECT_LT(node("GKFlipCardesDialog/bag_flight")->getPosition().distance(gameData.BEIBAO_POINT), start * 0.3f);
    harness->run(0.2f);
    EXPECT_FALSE(node("GKFlipCardesDialog/bag_flight")) << "it vanishes at the bag";
    EXPECT_TRUE(fired["updataVip"].empty());
    EXPECT_FALSE(onScene("VipLayerEffects"));
}

// The VIP-1 card: the HUD learns the level (never lower than the player's) and the celebration
// stands over everything at the screen's centre.
TEST_F(FlipCards, TheVipCardCelebrates) {
    // The level told to the HUD is the higher of the player's own and 1: a player at 0 becomes 1,
    // while one at 5 stays at 5.
    struct Case {
        long long vip;
        long long fired;
    };
    for (const Case& c : {Case{0, 1}, Case{5, 5}}) {
        SCOPED_TRACE(c.vip);
        (*gameData.HERO_INFO)["vip"] = c.vip;
        (*box)["status"] = 1;
        // The record of calls lives as long as the fixture, so the first round's call must not be
        // counted in the second.
        fired.clear();
        open();
        shuffle();
        answer({{"status", 1}, {"roll", 3}});
        pick(1);
        EXPECT_EQ(fired["updataVip"], std::vector<json>{c.fired});
        auto* party = onScene("VipLayerEffects");
        ASSERT_TRUE(party);
        EXPECT_EQ(party->getLocalZOrder(), GKFlipCardesDialog::kVipZ);
        EXPECT_EQ(party->getPosition(), dialogkit::screenCentre());
        EXPECT_FALSE(node("GKFlipCardesDialog/bag_flight"));
        // The celebration belongs to the scene and outlasts the dialog, so it is removed by hand
        // before the next round.
        party->removeFromParent();
        cards->removeFromParent();
        clearPopups();
    }
}

// Refusals and replies that name no slot: the toast, the chest shown opened all the same, the
// record still claimable and the backs open to another pick.
TEST_F(FlipCards, ARefusalLetsThePlayerPickAgain) {
    struct Case {
        const char* name;
        json reply;
        std::string toast;
    };
    // The shared answer for replies that cannot be used: an unknown or absent status, a list
    // instead of an object, and a grant whose slot is missing or outside 1 to 3.
    const std::string timeout = STRING.text("error_hit", "http_timeOut");
    const Case cases[] = {
        {"-4", {{"status", -4}}, STRING.text("get_vip_error_strs", 1)},
        {"-5", {{"status", -5}}, STRING.text("get_vip_error_strs", 2)},
        {"-6", {{"status", -6}}, STRING.text("get_vip_error_strs", 3)},
        {"0", {{"status", 0}}, timeout},
        {"no status", json::object(), timeout},
        {"a list", json::array({1, 2}), timeout},
        {"granted without a slot", {{"status", 1}}, timeout},
        {"granted with slot 4", {{"status", 1}, {"roll", 4}}, timeout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The round before left the chest opened, so its picture and glow are put back. The glow
        // is added only when it is absent, as in the first round it is still there.
        chest->setTexture("gk_box_item_1.png");
        if (!chest->getChildByName("box_glow")) {
            auto glow = engine::Node::create();
            glow->setName("box_glow");
            chest->addChild(glow);
        }
        open();
        shuffle();
        answer(c.reply);
        pick(2);
        EXPECT_EQ(hints(), std::vector<std::string>{c.toast});
        EXPECT_EQ(hintZ(), GKFlipCardesDialog::kHintZ);
        EXPECT_TRUE(chestOpened());
        // Only the sprite changes on a refusal. The record stays at 1, which is what keeps the
        // second pick below possible.
        EXPECT_EQ(jsonInt(*box, "status"), 1);
        EXPECT_EQ(cards->state(), State::Picking);
        EXPECT_TRUE(node("GKFlipCardesDialog/back_2"));
        // `fired` is not cleared between rounds. It stays empty because the grant that ends each
        // round carries no balances and lands on slot 1, which is not the VIP card.
        EXPECT_TRUE(fired["updataSilver"].empty() && fired["updataVip"].empty());
        EXPECT_FALSE(onScene("HttpWaitDialog"));
        clearPopups();
        // The second pick is granted and made on another back, which shows that the refused one
        // has not been locked in. Both claims count, since they belong to the same opening.
        answer({{"status", 1}, {"roll", 1}});
        pick(1);
        EXPECT_EQ(claims(), 2u);
        EXPECT_EQ(cards->state(), State::Revealed);
        cards->removeFromParent();
        clearPopups();
        (*box)["status"] = 1;
    }
}

// A request that fails on the way is the transport's to report: nothing here changes.
TEST_F(FlipCards, AFailedRequestChangesNothing) {
    open();
    shuffle();
    // The server's answer is not JSON, so the dialog's reply handling is never reached: the chest
    // keeps its look and the tutorial takes no pause, unlike after a refusal.
    server->setFault("map", "get_box_reward", {standin::Fault::NotJson});
    pick(2);
    EXPECT_FALSE(chestOpened());
    EXPECT_EQ(Global::guide->pauseCount(), 0);
    EXPECT_EQ(cards->state(), State::Picking);
    EXPECT_FALSE(onScene("HttpWaitDialog"));
    // The fault is lifted before the good reply is set; the same dialog then claims again without
    // being reopened.
    server->setFault("map", "get_box_reward", {standin::Fault::None});
    answer({{"status", 1}, {"roll", 1}});
    pick(2);
    EXPECT_EQ(claims(), 2u);
    EXPECT_EQ(cards->state(), State::Revealed);
}

// The back button closes the dialog and its veil in any state, without a request, and tells
// the tutorial once.
TEST_F(FlipCards, TheBackButtonInEveryState) {
    // `reach` brings a freshly opened dialog into the state under test, and the loop then presses
    // the back button the same way for each.
    struct Case {
        const char* name;
        std::function<void()> reach;
    };
    const Case cases[] = {
        {"face up", [] {}},
        {"shuffling", [this] {
             tap("GKFlipCardesDialog/shuffle_btn");
             harness->run(0.5f);
         }},
        {"picking", [this] { shuffle(); }},
        {"refused", [this] {
             shuffle();
             answer({{"status", -5}});
             pick(1);
         }},
        {"revealed", [this] {
             shuffle();
             answer({{"status", 1}, {"roll", 1}});
             pick(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (*box)["status"] = 1;
        open();
        c.reach();
        // Some states have already sent a claim on the way, so the count is taken here and must
        // not grow when the dialog closes.
        const size_t asked = claims();
        // Listening starts only after the state is reached, because the end of a shuffle and each
        // reply report to the tutorial as well. The one report expected is the back button's.
        guidesteps::listen();
        back();
        EXPECT_FALSE(node("GKFlipCardesDialog"));
        EXPECT_FALSE(onScene("KillMessageDialog"));
        EXPECT_EQ(guidesteps::reports(), 1);
        EXPECT_EQ(claims(), asked);
        clearPopups();
    }
}

// Each reply takes one pause of the tutorial; the VIP-1 celebration gives its one back.
TEST_F(FlipCards, EachReplyPausesTheTutorialOnce) {
    open();
    shuffle();
    // Placed after the shuffle, whose own report would otherwise be counted with the replies'.
    guidesteps::listen();
    answer({{"status", -4}});
    pick(1);
    EXPECT_EQ(Global::guide->pauseCount(), 1);
    EXPECT_EQ(guidesteps::reports(), 1);
    // The refused pick left the backs open, so the same dialog takes a second reply. Refusal and
    // grant each add a pause, which makes two.
    answer({{"status", 1}, {"roll", 1}});
    pick(1);
    EXPECT_EQ(Global::guide->pauseCount(), 2);
    EXPECT_EQ(guidesteps::reports(), 2);
    back();

    // Nothing in the first half gives the two pauses back, so the test does it and starts the
    // second half from zero.
    Global::guide->resume();
    Global::guide->resume();
    ASSERT_EQ(Global::guide->pauseCount(), 0);
    (*box)["status"] = 1;
    open();
    shuffle();
    answer({{"status", 1}, {"roll", 3}});
    pick(2);
    EXPECT_EQ(Global::guide->pauseCount(), 1);
    ASSERT_TRUE(onScene("VipLayerEffects"));
    // The celebration plays for 3.1 s, is tapped and gets 0.6 s to go. Only then is the pause that
    // came with the reply given back, taking the count from 1 to 0.
    harness->run(3.1f);
    harness->tap(dialogkit::screenCentre());
    harness->run(0.6f);
    EXPECT_FALSE(onScene("VipLayerEffects"));
    EXPECT_EQ(Global::guide->pauseCount(), 0);
}

// A reply after the dialog has gone changes nothing.
TEST_F(FlipCards, AReplyToAClosedDialogDoesNothing) {
    open();
    shuffle();
    answer({{"status", 1}, {"roll", 1}});
    // Down and up are sent without settle(), unlike in pick(), so the claim is out but its reply
    // has not been handled yet.
    harness->touchDown(place(1));
    harness->touchUp(place(1));
    ASSERT_EQ(claims(), 1u);
    cards->removeFromParent();
    // Drops the fixture's own reference as well, so that the test does not keep the dialog alive
    // when settle() delivers the reply.
    cards.reset();
    settle();
    EXPECT_EQ(Global::guide->pauseCount(), 0);
    EXPECT_FALSE(chestOpened());
    // The grant arrived with nobody to apply it: the shared record still says claimable, and there
    // is no toast, pause or change to the chest.
    EXPECT_EQ(jsonInt(*box, "status"), 1);
    EXPECT_TRUE(hints().empty());
}
