// The fighter's build and display: bars, rage glow, stun stars, the boss layout, name plates and
// the two number styles; and the drop boxes falling where an enemy dies.
#include <gtest/gtest.h>

#include "BattleSceneFixture.h"
#include "combat/FallBoxLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"

namespace {

// Returns the fill's X scale, or -1 when the frame or its fill is missing. An empty bar has scale
// 0, so a missing fill can't pass for an empty one.
float fillScale(engine::Sprite* frame) {
    auto fill = frame ? frame->getChildByTag(RoleNode::kBarFillTag) : nullptr;
    return fill ? fill->getScaleX() : -1;
}
// The X scale of a full fill, 8.625; a bar at half therefore expects 4.3125.
constexpr float kFullFill = 69.0f / 8;

class Fighter : public BattleSceneTest {
protected:
    // Builds a fighter and puts it in the running scene. The returned pointer shares ownership, so
    // a test can still inspect the fighter after it has been taken out of the tree.
    std::shared_ptr<RoleNode> make(long long image = 2, double allHp = 1000, double hp = 1000, double power = 50,
                                   double scale = 1, bool left = true) {
        auto f = RoleNode::create(image, allHp, hp, 1, power, "张飞", 4, "5", scale, 11, left, 0);
        // The tag follows the battle's numbering, with left slot 1 as 1 and right slot 1 as 10.
        // The step tests depend on it to tell the acting fighter from another one.
        harness->scene()->addChild(f, 1, left ? 1 : 10);
        return f;
    }
    // The base set-up must come first, as the harness used on the next line is a member it
    // prepares. The bare scene gives make() a parent without loading a battle.
    void SetUp() override {
        BattleSceneTest::SetUp();
        harness->runScene(engine::Scene::create());
    }
    // Counts direct children with the tag. getChildByTag returns a single node and so could not
    // reveal that an effect was added twice.
    int childrenTagged(engine::Node& n, int tag) {
        int count = 0;
        for (auto& c : n.getChildren()) count += c->getTag() == tag;
        return count;
    }
};

// The last two fields are expected X scales of the fills, not shares between 0 and 1.
struct BarCase {
    const char* name;
    double allHp, hp, power;
    float blood, rage;
};
// Without this, gtest would print a failing case as raw bytes. It is found through the argument's
// type, so it has to stay in the same namespace as the struct.
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }
class Bars : public Fighter, public ::testing::WithParamInterface<BarCase> {};

// The share is held between empty and full: HP -20 of 1000 gives 0, and 1500 of 1000 gives 8.625,
// not more. A total of zero counts as full instead of being divided by.
const BarCase kBars[] = {
    {"Full", 1000, 1000, 100, kFullFill, kFullFill},
    {"Half", 1000, 500, 50, kFullFill / 2, kFullFill / 2},
    {"HpBelowZeroIsEmpty", 1000, -20, 0, 0, 0},
    {"HpAboveTheTotalIsFull", 1000, 1500, 0, kFullFill, 0},
    {"RageAbove100IsFull", 1000, 1000, 200, kFullFill, kFullFill},
    {"TotalOfZeroIsFull", 0, 0, 0, kFullFill, 0},
};

TEST_P(Bars, FillStretchedToTheShare) {
    const BarCase& c = GetParam();
    // Rage is passed through create() here, so these rows check the bar as built, without a later
    // setPower call.
    auto f = make(2, c.allHp, c.hp, c.power);
    EXPECT_FLOAT_EQ(fillScale(f->bloodbg.get()), c.blood);
    EXPECT_FLOAT_EQ(fillScale(f->powerbg.get()), c.rage);
}
INSTANTIATE_TEST_SUITE_P(RoleNode, Bars, ::testing::ValuesIn(kBars),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Fighter, RageGlowComesWithTheFirstUpdateAt100AndOnlyOnce) {
    auto f = make(2, 1000, 1000, 200);
    EXPECT_FALSE(f->getChildByTag(RoleNode::kPowerGlowTag)) << "no glow at build, even over 100";
    // The value drops from 200 to 100 and the glow still appears: what counts is that an update
    // arrives with at least 100, not that rage has risen.
    f->setPower(100);
    EXPECT_TRUE(f->getChildByTag(RoleNode::kPowerGlowTag));
    f->setPower(130);
    // A second update over the threshold has to find the glow already there. Adding another would
    // stack two, and one removal by tag could leave the other behind.
    EXPECT_EQ(childrenTagged(*f, RoleNode::kPowerGlowTag), 1);
    f->setPower(99);
    EXPECT_FALSE(f->getChildByTag(RoleNode::kPowerGlowTag));
    // The bar follows the same call that removes the glow: 8.625 * 0.99 is about 8.54.
    EXPECT_FLOAT_EQ(fillScale(f->powerbg.get()), kFullFill * 0.99f);
    f->setPower(std::nullopt);
    EXPECT_EQ(f->m_iPower, 99) << "an absent value changes nothing";
}

TEST_F(Fighter, TheBossModel) {
    // The total of 5000 given here is dropped in favour of 100, so the HP of 100 stands for 100
    // percent and the bar starts full.
    auto f = make(314, 5000, 100, 300);
    EXPECT_TRUE(f->m_bBoss);
    EXPECT_EQ(f->m_iAllHp, 100) << "its HP reads as a percentage";
    EXPECT_FALSE(f->powerbg->isVisible());
    EXPECT_EQ(f->bloodbg->getPositionY(), 340);
    EXPECT_EQ(f->bloodbg->getScaleX(), 4);
    EXPECT_EQ(f->bloodbg->getScaleY(), 2);
    EXPECT_EQ(f->name_str->getPositionY(), 360);
    // The label is looked up by name and checked before use, as the later expectations read
    // through this pointer.
    auto* percent = engine::nodeAs<engine::Label>(f->getChildByName("hp_percent").get());
    ASSERT_TRUE(percent);
    EXPECT_EQ(percent->getString(), "100%");
    f->setPower(100);
    EXPECT_FALSE(f->getChildByTag(RoleNode::kPowerGlowTag)) << "the boss has no rage";
    // HP is written directly and the bar refreshed by hand. 40 of 100 would read as 40%, so the
    // unchanged text shows that updateBloodBar leaves the label alone.
    f->m_iHp = 40;
    f->updateBloodBar();
    EXPECT_EQ(percent->getString(), "100%") << "never updated";
}

TEST_F(Fighter, StunStarsOnceAndCleared) {
    auto f = make();
    f->setDizziness();
    // The second call must be harmless, since a fighter can be stunned again while its stars still
    // show.
    f->setDizziness();
    EXPECT_EQ(childrenTagged(*f, RoleNode::kDizzinessTag), 1);
    EXPECT_TRUE(f->m_bDizziness);
    f->removeDizziness();
    EXPECT_FALSE(f->getChildByTag(RoleNode::kDizzinessTag));
    EXPECT_FALSE(f->m_bDizziness);
}

TEST_F(Fighter, AStunnedTurnClearsTheStarsAndReleasesTheStep) {
    auto f = make();
    f->setDizziness();
    // Attack type -3 is the stunned turn: the fighter makes no attack, so the step has to be
    // released by attack_plan itself. Otherwise IS_COMBAT would stay true and the battle would
    // wait for an end that no animation brings.
    BattleStep step;
    step.attacktype = -3;
    gameData.IS_COMBAT = true;
    // The step must be registered before attack_plan runs, because releasing it acts on the step
    // currently in progress.
    beginCombatStep(step);
    f->attack_plan(step);
    EXPECT_FALSE(f->m_bDizziness);
    EXPECT_FALSE(gameData.IS_COMBAT);
    // An ordinary step leaves the stars.
    f->setDizziness();
    // The stunned turn has just cleared the flag, so it is raised again to put the second step
    // under the same conditions.
    gameData.IS_COMBAT = true;
    beginCombatStep(BattleStep{});
    f->attack_plan(BattleStep{});
    EXPECT_TRUE(f->m_bDizziness);
}

TEST_F(Fighter, BodyScaleGrowsTheBarsButNotTheNumbers) {
    auto f = make(2, 1000, 1000, 50, 1.5);
    EXPECT_FLOAT_EQ(f->getScale(), 1.5f);
    f->showNumber(100, false);
    auto number = f->getChildByTag(RoleNode::kNumberTags[0]);
    ASSERT_TRUE(number);
    // A child's scale is multiplied by its parent's, so on a body of 1.5 the number must be built
    // at about 0.667 to appear at size 1.
    EXPECT_FLOAT_EQ(number->getScale() * f->getScale(), 1.0f);
}

// One number style. An amount below 10 is shown as it is, while one of 10 or more counts up in
// three steps, so the expected last text can differ from the amount.
struct NumberCase {
    const char* name;
    long long amount;
    bool heal, critical;
    const char* last;   // the main label's last text
    float settled;      // its scale once it has bounced (times body scale 1)
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }
class Numbers : public Fighter, public ::testing::WithParamInterface<NumberCase> {};

// The limit lies between 9 and 10. 9 shows ":9" at scale 1, or 1.5 when it is critical damage; 10
// counts up 3, 6, 9 and settles at 1.5 with or without a critical. 100 ends on 99 because each
// step is the whole part of a third, 33.
const NumberCase kNumbers[] = {
    {"Nine", 9, false, false, ":9", 1},
    {"NineCritical", 9, false, true, ":9", 1.5f},
    {"HealNeverLarger", 9, true, true, ":9", 1},
    {"Ten", 10, false, false, ":9", 1.5f},
    {"TenCriticalAsAnyOther", 10, false, true, ":9", 1.5f},
    {"Hundred", 100, false, false, ":99", 1.5f},
    {"Large", 99999, false, false, ":99999", 1.5f},
    {"HealCountsUpToo", 100, true, false, ":99", 1.5f},
};

TEST_P(Numbers, StyleAndCount) {
    const NumberCase& c = GetParam();
    gameData.PLAY_TIME = 1;
    // The critical state reaches showNumber through gameData, not as an argument, so it has to be
    // set before the call.
    gameData.CRITICAL_STRIKE = c.critical;
    auto f = make();
    f->showNumber(c.amount, c.heal);
    // The main label: a damage label carries the first number tag; a small heal none.
    engine::LabelAtlas* main = nullptr;
    // Keeps the first LabelAtlas in child order and passes over later ones. A search by tag would
    // miss the small heal.
    for (auto& child : f->getChildren())
        if (auto* l = engine::nodeAs<engine::LabelAtlas>(child.get())) main = main ? main : l;
    ASSERT_TRUE(main);
    // Holds the label alive after its animation takes it off the fighter; without this reference
    // the last check would read a destroyed node.
    auto hold = main->self();
    EXPECT_EQ(main->getStripFile().find(c.heal ? "battle_num1.png" : "battle_num2.png") != std::string::npos, true);
    EXPECT_EQ(main->getPositionY(), c.heal && c.amount < 10 ? 150 : 170);
    // Just the counting style changes its text on the way. For 100 the label starts at 33 and
    // shows 66 after half a second; the third step falls in the run below.
    if (c.amount >= 10) {
        EXPECT_EQ(main->getString(), ":" + std::to_string(c.amount / 3));
        harness->run(0.5f, 0.01f);
        EXPECT_EQ(main->getString(), ":" + std::to_string(c.amount / 3 * 2));
    }
    // This brings a counting number to 0.92 seconds and a small one to 0.42, late enough for the
    // last text and the end of the bounce, yet before the label goes.
    harness->run(0.42f, 0.01f);
    EXPECT_EQ(main->getString(), c.last);
    EXPECT_NEAR(main->getScale(), c.settled, 0.01);
    harness->run(2, 0.05f);
    EXPECT_FALSE(main->getParent()) << "gone at the end";
}
INSTANTIATE_TEST_SUITE_P(RoleNode, Numbers, ::testing::ValuesIn(kNumbers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CountUp, ThreeStepsOfAThird) {
    // The remainder is dropped before multiplying, so 11 gives the same 3, 6, 9 as 10, and the
    // last step can fall up to 2 short of the amount.
    struct {
        long long amount, n1, n2, n3;
    } cases[] = {{10, 3, 6, 9}, {100, 33, 66, 99}, {99999, 33333, 66666, 99999}, {11, 3, 6, 9}};
    for (auto& c : cases) {
        CountUp u = countUpOf(c.amount);
        EXPECT_EQ(u.n1, c.n1) << c.amount;
        EXPECT_EQ(u.n2, c.n2) << c.amount;
        EXPECT_EQ(u.n3, c.n3) << c.amount;
    }
}

TEST_F(Fighter, RemoveDeductHPStrClearsTheNumbersOnly) {
    auto f = make();
    f->showNumber(100, false);
    // The pause lets the first number get under way, so the clearing has to deal with a running
    // count as well as with labels just added.
    harness->run(0.3f, 0.01f);
    f->showNumber(5, false);
    f->showNumber(5, true);
    // Removal goes by the number tags. That is why the small heal, which has no tag, outlives the
    // call and finishes its own animation.
    f->removeDeductHPStr();
    for (int tag : RoleNode::kNumberTags) EXPECT_FALSE(f->getChildByTag(tag)) << tag;
    int labels = 0;
    for (auto& c : f->getChildren()) labels += engine::nodeAs<engine::LabelAtlas>(c.get()) != nullptr;
    EXPECT_EQ(labels, 1) << "the untagged heal label stays";
}

// For a kind that draws nothing, x and y are unused and the test stops after checking that no mark
// exists.
struct MarkCase {
    int kind;
    bool left;
    float x, y;
    bool drawn;
};
TEST_F(Fighter, HitMarksByKindAndSide) {
    // The x offset mirrors with the side, 60 for a left fighter and -60 for a right one. Kinds 0
    // and 5 lie just outside the drawn range of 1 to 4.
    const MarkCase cases[] = {{1, true, 60, 100, true},  {2, true, 60, 135, true}, {3, false, -60, 100, true},
                              {4, false, -60, 100, true}, {0, true, 0, 0, false},  {5, true, 0, 0, false}};
    for (const MarkCase& c : cases) {
        // Kind 1 raises this shared flag and nothing in the loop lowers it, so without the reset
        // the following kinds would find it still true.
        gameData.CRITICAL_STRIKE = false;
        auto f = make(2, 1000, 1000, 50, 1, c.left);
        f->addAttackEffects(c.kind);
        auto mark = f->getChildByName("attack_mark_" + std::to_string(c.kind));
        ASSERT_EQ(mark != nullptr, c.drawn) << c.kind;
        EXPECT_EQ(gameData.CRITICAL_STRIKE, c.kind == 1);
        if (!mark) continue;
        EXPECT_EQ(mark->getPosition(), engine::Vec2(c.x, c.y)) << c.kind;
        // The marks take themselves off within half a second; nothing else in the test removes
        // them.
        harness->run(0.5f, 0.05f);
        EXPECT_FALSE(f->getChildByName("attack_mark_" + std::to_string(c.kind))) << c.kind;
        f->removeFromParent();
    }
}

TEST_F(Fighter, RageArrowUpWithFireDownWithout) {
    auto f = make();
    f->powerEffects(true);
    EXPECT_TRUE(f->getChildByName("power_up"));
    EXPECT_TRUE(f->getChildByName("power_fire"));
    // Called while the upward arrow and its fire are still showing, so the run below has to see
    // both directions end by themselves.
    f->powerEffects(false);
    EXPECT_TRUE(f->getChildByName("power_down"));
    harness->run(1, 0.05f);
    EXPECT_FALSE(f->getChildByName("power_up"));
    EXPECT_FALSE(f->getChildByName("power_down"));
    EXPECT_FALSE(f->getChildByName("power_fire"));
}

TEST_F(Fighter, TheDeathOfTheActorEndsItsStepAndLeavesTheEffect) {
    auto actor = make(2, 1000, 0, 50, 1, true);
    BattleStep step;
    step.left = true;
    step.attackor = 1;
    gameData.IS_COMBAT = true;
    beginCombatStep(step);
    // Takes a raw pointer and removes the fighter from the scene. The local shared pointer keeps
    // it alive for the getParent check.
    RoleNode::action_finish(actor.get());
    EXPECT_FALSE(gameData.IS_COMBAT);
    EXPECT_FALSE(actor->getParent());
    // The search covers the scene, because the death effect must not be a child of the fighter
    // that has just left it.
    EXPECT_TRUE(harness->find("hero_die"));
    // Another fighter's death does not end the step.
    auto other = make(2, 1000, 0, 50, 1, false);
    gameData.IS_COMBAT = true;
    // The step still names left slot 1 as its actor, while the dying fighter is right slot 1 with
    // tag 10. Ending the step here would cut off an actor that is still busy.
    beginCombatStep(step);
    RoleNode::action_finish(other.get());
    EXPECT_TRUE(gameData.IS_COMBAT);
}

TEST_F(Fighter, ATouchShowsEveryNameTheNextHidesThem) {
    auto scene = play("full_sides.json");
    RoleLayer* layer = scene->roleLayer();
    ASSERT_TRUE(layer);
    // The tap changes the names of both sides at once: 1 to 9 are the left fighters and 10 to 18
    // the right ones.
    harness->tap(engine::Vec2(300, 600));
    for (int i = 1; i <= 18; ++i) EXPECT_TRUE(layer->fighter(i)->name_str->isVisible()) << i;
    harness->tap(engine::Vec2(300, 600));
    for (int i = 1; i <= 18; ++i) EXPECT_FALSE(layer->fighter(i)->name_str->isVisible()) << i;
}

// --- drop boxes ---

TEST_F(Fighter, AnItemBoxFallsByTheSeededDrawAndATapTakesIt) {
    // Draws of 1..30, 1..20, 1..10: the seeded source decides which death drops it.
    auto scene = play("drop_item_three_enemies.json");
    RoleLayer* layer = scene->roleLayer();
    EXPECT_EQ(gameData.FALL_BOX.type, 1);
    EXPECT_EQ(gameData.FALL_BOX.remain, 3);
    EXPECT_EQ(gameData.FALL_BOX.max, 35);
    int fell = 0;
    RoleNode* where = nullptr;
    // The three enemies die one after another, and the loop goes on after a drop. A second box
    // would raise the count to 2, so the expectation of 1 rules out both a missing and a repeated
    // drop.
    for (int index : {10, 13, 16}) {
        RoleNode* f = layer->fighter(index);
        // The random source is passed in, so the same seed gives the same draws and another test
        // can supply a fixed one.
        if (dropFallBox(*f, combatRandom()) != FallBoxKind::None) {
            ++fell;
            where = f;
        }
    }
    EXPECT_EQ(fell, 1) << "at most one, and surely by the last";
    EXPECT_EQ(gameData.FALL_BOX.remain, 0);
    auto* box = engine::nodeAs<FallBoxLayer>(harness->find("FallBoxLayer"));
    ASSERT_TRUE(box && box->box() && where);
    EXPECT_EQ(box->getParent(), scene->mainLayer());
    EXPECT_EQ(box->getLocalZOrder(), CombatScene::kFallBoxZ);
    // The box appears 100 points above the place of the fighter that dropped it and takes that
    // fighter's Z order inside its own layer, while the layer as a whole has a fixed Z in the
    // battle scene.
    EXPECT_EQ(box->box()->getPosition(), where->getPosition() + engine::Vec2(0, 100));
    EXPECT_EQ(box->box()->getLocalZOrder(), where->getLocalZOrder());

    // Copied now, since the box is gone after the last tap.
    const engine::Vec2 at = box->box()->getPosition();
    // Both ends of the drag lie 60 points from the box, well inside the 200 that a tap may be off,
    // so it is the movement that makes it not count.
    harness->drag(at + engine::Vec2(-60, 0), at + engine::Vec2(60, 0));
    EXPECT_TRUE(harness->find("FallBoxLayer")) << "a drag across it leaves it";
    harness->tap(at + engine::Vec2(0, 250));
    EXPECT_TRUE(harness->find("FallBoxLayer")) << "a tap 250 points off leaves it";
    harness->tap(at + engine::Vec2(150, 0));
    EXPECT_FALSE(harness->find("FallBoxLayer")) << "a tap within 200 points takes it";
}

TEST_F(Fighter, ACardBoxFallsOnlyAtTheEnemyWithTheLargestHeroid) {
    auto scene = play("drop_card_and_item.json");
    RoleLayer* layer = scene->roleLayer();
    EXPECT_EQ(gameData.FALL_BOX.type, 2);
    EXPECT_EQ(dropFallBox(*layer->fighter(10), combatRandom()), FallBoxKind::None);
    // The two enemies that drop nothing are tried first, so their empty result can't be put down
    // to a box that has already fallen. Fighter 13 drops it although 16 has died before.
    EXPECT_EQ(dropFallBox(*layer->fighter(16), combatRandom()), FallBoxKind::None);
    EXPECT_EQ(dropFallBox(*layer->fighter(13), combatRandom()), FallBoxKind::Card);
    EXPECT_TRUE(harness->find("FallBoxLayer"));
}

TEST_F(Fighter, ALeftFighterDropsNothing) {
    auto scene = play("drop_item_three_enemies.json");
    // The fixed source returns 1, the lowest draw, on every call, so chance can't explain the
    // missing box. The remaining count stays at 3 because the death of a left fighter does not use
    // up a draw.
    EXPECT_EQ(dropFallBox(*scene->roleLayer()->fighter(1), [](long long, long long) { return 1LL; }), FallBoxKind::None);
    EXPECT_EQ(gameData.FALL_BOX.remain, 3);
}

}  // namespace
