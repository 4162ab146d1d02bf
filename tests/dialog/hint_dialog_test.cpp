// The hint toast's timelines and the buy prompts, on the virtual clock.
#include <functional>

#include "DialogFixture.h"
#include "commonData/StringTable.h"
#include "dialog/ConfirmDialog.h"
#include "dialog/HintDialog.h"

namespace {

using Factory = std::function<std::shared_ptr<HintDialog>()>;

// One toast variant with the moment it leaves the scene. The toast comes from a factory because
// the parameter values are built when the tests are registered, before any fixture's SetUp has
// run; it is made inside the test body instead.
struct Timeline {
    const char* name;
    Factory make;
    // Seconds on the virtual clock, counted from the moment the toast is added to the scene.
    float removedAt;
};

class ToastTimeline : public DialogFixture, public ::testing::WithParamInterface<Timeline> {};

TEST_P(ToastTimeline, RemovesItselfAtTheEndOfItsTimeline) {
    auto hint = GetParam().make();
    scene()->addChild(hint, 20);
    const float frame = 0.02f;
    // Removal is pinned between two samples. For "create" the run stops at 1.48 s, where the toast
    // must still be there, and one step of 0.04 s takes the clock to 1.52 s, where it must be
    // gone. A changed duration in a toast therefore needs the same change in the table below.
    harness->run(GetParam().removedAt - frame, frame);
    EXPECT_TRUE(onScene(hint.get())) << "gone before " << GetParam().removedAt;
    harness->step(2 * frame);
    EXPECT_FALSE(onScene(hint.get())) << "still there after " << GetParam().removedAt;
}

// The last argument turns each row's name into the test's suffix, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Variants, ToastTimeline,
    ::testing::Values(Timeline{"create", [] { return HintDialog::create("hello"); }, 1.5f},
                      Timeline{"createWithPic", [] { return HintDialog::createWithPic("strengthen_fail.png"); }, 0.7f},
                      Timeline{"createWithNode", [] { return HintDialog::createWithNode(engine::Node::create()); }, 1.3f},
                      Timeline{"createWithLevy", [] { return HintDialog::createWithLevy(1, 1200, 15); }, 1.6f},
                      Timeline{"createWithTreasureMap",
                               [] { return HintDialog::createWithTreasureMap("towerpop_complete"); }, 1.4f},
                      Timeline{"createWithTask", [] { return HintDialog::createWithTask("gold.png", 5); }, 1.4f}),
    [](const ::testing::TestParamInfo<Timeline>& info) { return std::string(info.param.name); });

// The samples fall at 0.2, 1.2, 1.3 and 1.4 s. The toast is 50 up at the first two and still
// opaque at 1.2 s, half faded at some level at 1.3 s, and 100 up at 1.4 s, a tenth of a second
// before the table above has it removed.
TEST_F(DialogFixture, ToastRisesAndFadesOnItsTimeline) {
    auto hint = HintDialog::create("hello");
    scene()->addChild(hint, 20);
    harness->run(0.2f, 0.02f);
    EXPECT_NEAR(hint->getPositionY(), 50, 0.01);
    harness->run(1.0f, 0.02f);
    EXPECT_NEAR(hint->getPositionY(), 50, 0.01);
    EXPECT_EQ(hint->getOpacity(), 255);
    harness->run(0.1f, 0.02f);
    EXPECT_LT(hint->getOpacity(), 255);
    EXPECT_GT(hint->getOpacity(), 0);
    harness->run(0.1f, 0.02f);
    EXPECT_NEAR(hint->getPositionY(), 100, 0.01);
}

TEST_F(DialogFixture, NodeToastGoesBeforeItsFadeEnds) {
    auto hint = HintDialog::createWithNode(engine::Node::create());
    scene()->addChild(hint, 20);
    // 1.28 s is one frame before this variant's removal at 1.3 s. Opacity above zero there shows
    // that removal cuts the fade short rather than waiting for it.
    harness->run(1.28f, 0.02f);
    ASSERT_TRUE(onScene(hint.get()));
    EXPECT_GT(hint->getOpacity(), 0);
}

TEST_F(DialogFixture, PictureToastFadesOnlyThePicture) {
    auto hint = HintDialog::createWithPic("strengthen_fail.png");
    scene()->addChild(hint, 20);
    // The tag and the public member must lead to the same node, since code may reach the picture
    // either way.
    ASSERT_EQ(hint->getChildByTag(HintDialog::kPictureTag).get(), hint->picture.get());
    harness->run(0.2f, 0.02f);
    EXPECT_NEAR(hint->picture->getScale(), 1.1f, 0.001);
    // This brings the clock to 0.6 s, a tenth before removal at 0.7 s: the picture is already
    // partly transparent while its background keeps full opacity, so the fade runs on the picture
    // and not on the whole toast.
    harness->run(0.4f, 0.02f);
    EXPECT_LT(hint->picture->getOpacity(), 255);
    EXPECT_EQ(hint->bg->getOpacity(), 255);
}

TEST_F(DialogFixture, TwoToastsMadeTogetherOverlapAndVanishTogether) {
    auto a = HintDialog::create("one");
    auto b = HintDialog::create("two");
    scene()->addChild(a, 20);
    scene()->addChild(b, 20);
    // 74 steps of 0.02 s reach 1.48 s, just short of removal at 1.5 s. Comparing the pair after
    // each step shows that a second toast neither queues behind the first nor moves aside for it.
    for (int i = 0; i < 74; ++i) {
        harness->step(0.02f);
        ASSERT_EQ(a->getPosition(), b->getPosition());
        ASSERT_EQ(onScene(a.get()), onScene(b.get()));
    }
    harness->step(0.04f);
    EXPECT_FALSE(onScene(a.get()));
    EXPECT_FALSE(onScene(b.get()));
}

TEST_F(DialogFixture, ToastTextTakesTheGivenColourOrTheDefault) {
    auto plain = HintDialog::create("plain");
    auto red = HintDialog::create("red", engine::Color3B(255, 0, 0));
    EXPECT_EQ(plain->label->getColor(), engine::Color3B::white());
    EXPECT_EQ(red->label->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(red->label->getFontSize(), 25);
}

TEST_F(DialogFixture, LevyBannerSitsInTheUpperQuarterWithItsTexts) {
    auto hint = HintDialog::createWithLevy(2, 1200, 15);
    EXPECT_EQ(hint->bg->getPosition(), engine::Vec2(568, 626));
    auto* kind = dynamic_cast<engine::Label*>(hint->bg->getChildByName("kind").get());
    auto* percent = dynamic_cast<engine::Label*>(hint->bg->getChildByName("percent").get());
    ASSERT_TRUE(kind && percent);
    // The first argument of createWithLevy picks the entry of "zhengshou_get", the second becomes
    // the main label and the third the percentage.
    EXPECT_EQ(kind->getString(), STRING.text("zhengshou_get", 2));
    EXPECT_EQ(hint->label->getString(), "1200");
    // The comparison is exact, so the space between the percent sign and the bracket counts.
    EXPECT_EQ(percent->getString(), "(15% )");
    EXPECT_EQ(kind->getColor(), engine::Color3B(255, 255, 0));
}

// --- buy prompts ---

struct PromptCase {
    const char* name;
    // A function, so that the string table is read when the test runs and not while the parameters
    // are being registered.
    std::function<std::string()> message;
    const char* prompt;     // STRING key of the prompt, or null for a toast
    const char* routerKey;  // opened by the prompt's action
};

class BuyPrompt : public DialogFixture, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(BuyPrompt, TurnsMissingCurrencyIntoAPromptInTheRulesOrder) {
    const PromptCase& c = GetParam();
    auto hint = HintDialog::create(c.message());
    scene()->addChild(hint, 20);
    harness->step(0.02f);
    auto dialogs = childrenOf<ConfirmDialog>(scene());
    // Rows without a prompt end here. They must not go on, because their routerKey is null too and
    // building a std::string from a null pointer is undefined.
    if (!c.prompt) {
        EXPECT_TRUE(dialogs.empty());
        EXPECT_FALSE(hint->isBuyPrompt);
        EXPECT_TRUE(hint->label);
        return;
    }
    // No toast: an empty, still layer in its place, and the prompt at 60.
    EXPECT_TRUE(hint->isBuyPrompt);
    EXPECT_EQ(hint->getChildrenCount(), 0u);
    EXPECT_EQ(hint->getNumberOfRunningActions(), 0u);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getLocalZOrder(), 60);
    auto* content = dynamic_cast<engine::Label*>(dialogs[0]->confirm_bg->getChildByName("content").get());
    ASSERT_TRUE(content);
    EXPECT_EQ(content->getString(), STRING.text(c.prompt));
    EXPECT_EQ(dialogs[0]->right_btn_label->getString(), STRING.text("confirm"));
    harness->run(0.3f);
    harness->tap(dialogs[0]->right_btn.get());
    EXPECT_EQ(opened, std::vector<std::string>{c.routerKey});
    // By now more than 2.3 s have passed, longer than the longest toast timeline above (1.6 s).
    // The empty layer has no timeline, so it does not remove itself, even after its prompt has
    // been confirmed.
    harness->run(2.0f);
    EXPECT_TRUE(onScene(hint.get()));
}

// The rows fix how a message is matched. The gold and silver texts count anywhere inside a
// sentence, while "no_act" counts only as the whole message. Gold is looked for before silver: in
// GoldAndSilver the silver text comes first, yet the diamond prompt wins. An empty message stays a
// toast.
INSTANTIATE_TEST_SUITE_P(
    Rules, BuyPrompt,
    ::testing::Values(
        PromptCase{"NoGold", [] { return STRING.text("no_gold"); }, "buy_diamond", "add_gold"},
        PromptCase{"SentenceWithNoGold", [] { return "购买失败：" + STRING.text("no_gold") + "！"; }, "buy_diamond",
                   "add_gold"},
        PromptCase{"NoAct", [] { return STRING.text("no_act"); }, "buy_act", "add_power"},
        PromptCase{"SentenceWithNoAct", [] { return STRING.text("no_act") + "，请稍后"; }, nullptr, nullptr},
        PromptCase{"SilverNotEnough", [] { return "征收：" + STRING.text("silver_not_enough"); }, "buy_silver",
                   "add_silver"},
        PromptCase{"GoldAndSilver", [] { return STRING.text("silver_not_enough") + STRING.text("no_gold"); },
                   "buy_diamond", "add_gold"},
        PromptCase{"Ordinary", [] { return std::string("升级成功"); }, nullptr, nullptr},
        PromptCase{"Empty", [] { return std::string(); }, nullptr, nullptr}),
    [](const ::testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

TEST_F(DialogFixture, ClosingABuyPromptOpensNothing) {
    // The returned layer is neither kept nor added to the scene. The prompt shows up all the same,
    // because create itself puts it on the scene.
    HintDialog::create(STRING.text("no_gold"));
    auto dialogs = childrenOf<ConfirmDialog>(scene());
    ASSERT_EQ(dialogs.size(), 1u);
    harness->run(0.3f);
    harness->tap(dialogs[0]->close_btn.get());
    harness->run(0.3f);
    EXPECT_TRUE(childrenOf<ConfirmDialog>(scene()).empty());
    EXPECT_TRUE(opened.empty());
}

// The key to open is shared by the prompts and not held by each one. Making the second prompt
// replaces "add_gold" with "add_power", and confirming one prompt leaves the key in place for the
// other.
TEST_F(DialogFixture, TwoOpenPromptsBothOpenTheKeyOfTheLastOneMade) {
    HintDialog::create(STRING.text("no_gold"));
    HintDialog::create(STRING.text("no_act"));
    auto dialogs = childrenOf<ConfirmDialog>(scene());
    ASSERT_EQ(dialogs.size(), 2u);
    harness->run(0.3f);
    harness->tap(dialogs[1]->right_btn.get());
    harness->tap(dialogs[0]->right_btn.get());
    EXPECT_EQ(opened, (std::vector<std::string>{"add_power", "add_power"}));
}

}  // namespace
