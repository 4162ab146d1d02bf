// The hero tab bar against the router: another tab's screen replaces this one only once its
// first request succeeded, both standing for the 0.2 s fade; a refusal or a gate keeps it.
#include "hero/HeroFixture.h"

#include "ui/hero/HeroLayer.h"

namespace {

using Tabs = HeroFixture;


TEST_F(Tabs, AnotherTabReplacesTheScreenOnlyAfterItsOpenerSucceeds) {
    struct Case {
        const char* button;
        const char* c;
        const char* m;
        const char* opens;
    };
    const Case cases[] = {{"btn2", "strengthen", "index", "qianghua"},
                          {"btn3", "muster", "index", "HeroAltarLayer"},
                          {"btn4", "advanced", "index", "HeroAdvancedLayer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        runMainScene();
        ui().openui("fu_11");
        settle();
        ASSERT_NE(node("HeroLayer"), nullptr);
        const long long before = notices();
        ASSERT_TRUE(harness->tap("HeroLayer/" + std::string(c.button)));
        settle();
        EXPECT_EQ(server->requestsFor(c.c, c.m).size(), 1u);
        // Both stand while the old one fades; the new one is on top.
        ASSERT_NE(node("HeroLayer"), nullptr);
        ASSERT_NE(node(c.opens), nullptr);
        const auto list = screens();
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0]->getName(), "HeroLayer");
        EXPECT_EQ(list[1]->getName(), c.opens);
        harness->run(0.25f);
        EXPECT_EQ(node("HeroLayer"), nullptr);
        EXPECT_NE(node(c.opens), nullptr);
        EXPECT_GE(notices(), before + 1);  // the hero screen tells the tutorial as it goes
        server->clearRequests();
    }
}

TEST_F(Tabs, ARefusalOrTheLevelGateKeepsTheScreen) {
    ui().openui("fu_11");
    settle();
    server->setReply("strengthen", "index", R"({"status":-1})");
    ASSERT_TRUE(harness->tap("HeroLayer/btn2"));
    settle();
    harness->run(0.3f);
    EXPECT_NE(node("HeroLayer"), nullptr);
    EXPECT_EQ(hintTexts(), std::vector<std::string>{STRING.text("equip_not_exist")});

    server->clearReplies();
    server->clearRequests();
    setLevel(13);
    ASSERT_TRUE(harness->tap("HeroLayer/btn2"));
    settle();
    harness->run(0.3f);
    EXPECT_NE(node("HeroLayer"), nullptr);
    EXPECT_EQ(server->requestsFor("strengthen", "index").size(), 0u);
    EXPECT_EQ(hintTexts().back(), STRING.text("fail_combat_str", 1));

    // The own tab only clicks.
    ASSERT_TRUE(harness->tap("HeroLayer/btn1"));
    settle();
    EXPECT_EQ(server->requestsFor("hero", "index").size(), 0u);
    EXPECT_NE(node("HeroLayer"), nullptr);
}

}  // namespace
