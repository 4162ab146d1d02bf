// The stage map brought up to date after a stage battle: what pops up and in which order, what
// is recorded, what the tutorial is told, and how the map is drawn again.
#include "MapFixture.h"

#include <ctime>
#include <string>
#include <vector>

#include "dialog/AttackNandiHintDialog.h"
#include "dialog/CommonDialog.h"
#include "dialog/FailDialog.h"
#include "dialog/GainHeroDialog.h"
#include "dialog/GoToEvaluate.h"
#include "dialog/UpGradeDialog.h"
#include "engine/ui/LayoutLoader.h"
#include "guide/PlotDialogueLayer.h"
#include "manager/DialogManager.h"
#include "map/ForceMapLayer.h"
#include "map/GkMapLayer.h"
#include "map/WorldMapLayer.h"
#include "tool/ExTool.h"
#include "tool/JsManager.h"
#include "tool/NativeSide.h"

namespace {

// Plays the return from a stage battle to the stage map and checks what the map then shows,
// records and reports. sceneOfTen builds the reply the map is drawn from and report the battle's
// result; fought shows the map and passes the result to refresh, which puts both into gameData and
// calls updataLayer. runQueue then walks through the queued dialogs, while onScene finds those put
// up outside the queue. The guide, the stage record and gameData are shared with the code under
// test, so loops over cases set them back before each battle.
json sceneOfTen(long long first = 1) {
    json list = json::object();
    for (int i = 0; i < 10; ++i)
        list[std::to_string(first + i)] = {{"missionid", 1000 + first + i}, {"missionlevel", 2}, {"missionstage", 2},
                                           {"status", i < 3 ? 1 : 0}, {"openstatus", i < 4 ? 1 : 0},
                                           {"star", i < 3 ? 3 : 0}, {"type", 1},
                                           {"x", 50 + 100 * i}, {"y", 418}, {"heroimage", "gk_hero_1"}, {"name", ""}};
    // Both ids start at 9, which no report carries, so finding 3 and 2 there later shows that the
    // refresh wrote them.
    return {{"status", 1}, {"first", first}, {"list", list}, {"star", {{"now", 9}, {"reward", json::array()}}},
            {"next_status", 0}, {"id", 9}, {"ID", 9}};
}

// A report as the stage info dialog leaves it: stage `gk` of region 2, scene 3.
json report(long long gk, json info, json dialogue = nullptr) {
    // gkID_Force follows the same sum as missionid in sceneOfTen: stage 12 becomes 1012.
    json r{{"status", 1}, {"l", 2}, {"s", 3}, {"gkID", gk}, {"gkID_Force", 1000 + gk}, {"info", std::move(info)}};
    // The key is left out altogether for null, so a report without a dialogue differs from one
    // with an empty array.
    if (!dialogue.is_null()) r["dialogue"] = std::move(dialogue);
    return r;
}

// A dialogue with lines in it is what brings PlotDialogueLayer into the queue; an empty array
// brings nothing.
const json kLines = json::array({{{"image", 0}, {"content", "赢了"}}, {{"image", 3}, {"content", "再来"}}});

}  // namespace

class AfterBattle : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        // Built on the guide, so the base SetUp has to run first.
        Global::dialogManager = std::make_shared<DialogManager>(Global::guide.get());
        APP_DATA.IS_OPEN_DATAEYE = true;
        Global::exTool = std::make_shared<ExTool>(native, host, APP_DATA);
        // The starting marks the tests measure from: winning stage 12 must lift MAX_GK and
        // GK_INDEX from 10 to 12, and a level-up must lift GRADE_ROLE from 30 to 31.
        Global::gkManager->MAX_GK = 10;
        Global::guide->GK_INDEX = 10;
        Global::guide->GRADE_ROLE = 30;
        gameData.IS_SHOW_TIGER_HERO = true;
        // A day long past keeps the stage 90 notice away from tests that don't ask for it.
        gameData.REGISTER_TIME = "2000_1_1";
        // Where a dropped item's flight ends while the HUD is shown.
        gameData.BEIBAO_POINT = {902, 49};
    }
    void TearDown() override {
        Global::dialogManager.reset();
        Global::exTool.reset();
        APP_DATA.IS_OPEN_DATAEYE = false;
        // The report and the reply are dropped so that the next test's map can't take them for its
        // own battle.
        gameData.COMBAT_INFO.reset();
        gameData.GK_DATA.reset();
        MapFixture::TearDown();
    }

    // The stage map on screen, then the way back from a battle: the result screen's pause, the
    // report and the updated reply in place, the refresh.
    GkMapLayer* fought(const json& r, long long first = 1) {
        // A new reply for every call, since a refresh writes into it and the next case must not
        // start from those changes.
        data = std::make_shared<json>(sceneOfTen(first));
        map = show(GkMapLayer::create(data));
        return refresh(r);
    }
    // Plays one more battle on the map already shown, so data and map must have been set before,
    // by fought or by the test itself.
    GkMapLayer* refresh(const json& r) {
        // Read before the pause below. If the count is 0, the pause makes it 1, and a map that
        // releases it properly brings it back to 0.
        pauseBefore = Global::guide->pauseCount();
        Global::guide->pause();
        // GK_DATA shares the object data points to, so what the refresh writes there can be read
        // back through data.
        gameData.GK_DATA = data;
        gameData.COMBAT_INFO = std::make_shared<json>(r);
        map->updataLayer(*data);
        harness->step(1.0f / 60);
        return map;
    }

    // The queued pop-up on screen; null when none is.
    engine::Node* queued() const {
        // FailDialog, GoToEvaluate and AttackNandiHintDialog are left out on purpose of the match:
        // they don't belong to the queue, and runQueue would otherwise close them and list them.
        for (const auto& c : scene()->getChildren())
            if (dynamic_cast<GainHeroDialog*>(c.get()) || dynamic_cast<UpGradeDialog*>(c.get()) ||
                dynamic_cast<PlotDialogueLayer*>(c.get()) || dynamic_cast<CommonDialog*>(c.get()))
                return c.get();
        return nullptr;
    }
    // Closes each queued pop-up as it comes and names them in the order they came.
    std::vector<std::string> runQueue(bool confirmLast = false) {
        std::vector<std::string> order;
        // The limit ends the loop even if a dialog refuses to close.
        for (int guard = 0; guard < 10; ++guard) {
            engine::Node* d = queued();
            if (!d) break;
            order.push_back(d->typeName());
            EXPECT_EQ(d->getLocalZOrder(), DialogManager::kDialogZ) << order.back();
            // The notice asks for a choice. By default it is named and left up, so the guide stays
            // held; with confirmLast its button is tapped, which leads on to the map it names.
            if (auto* box = dynamic_cast<CommonDialog*>(d)) {
                if (!confirmLast) break;
                harness->tap(engine::ui::findWidget(box, "centre_btn"));
            } else {
                // Taking the node off the scene stands in for the player closing it, and the queue
                // has to move on from that alone.
                d->removeFromParent();
            }
            // Gives the next dialog time to come up before queued looks again.
            settle();
        }
        return order;
    }
    template <class T>
    T* onScene() const {
        // Looks at the scene's direct children only and returns the first match.
        for (const auto& c : scene()->getChildren())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    size_t analytics(const std::string& op, const std::string& key) const {
        size_t n = 0;
        // A call without arguments is passed over before args[0] is read.
        for (const auto& c : native.callsOf(op))
            if (!c.args.empty() && c.args[0] == key) ++n;
        return n;
    }

    engine::RecordingNativeSide native;
    engine::RecordingJsManager host;
    SharedJson data;
    GkMapLayer* map = nullptr;
    int pauseBefore = 0;
};

TEST_F(AfterBattle, OutcomesRecordAndTellAsTheyShould) {
    struct Case {
        const char* name;
        long long win;
        bool elite;
        bool failDialog;
        int maxGk, pass;  // the highest-stage record afterwards
        long long guideIndex;  // the stage tutorial asked for: GK_INDEX afterwards
        const char* analyticsOp;
        bool levelUp = false;
    };
    // A lost or drawn stage 12 still raises MAX_GK from 10 to 12; only a win also sets
    // bPASS_MAX_GK and moves GK_INDEX. On an elite scene all three keep their starting values,
    // though the win is still reported to analytics. A draw reports nothing.
    const Case cases[] = {
        {"won", 1, false, false, 12, 1, 12, "dataEyeCompleteGK"},
        {"lost", -1, false, true, 12, 0, 10, "dataEyeFailGK"},
        {"drawn", 0, false, false, 12, 0, 10, nullptr},
        {"won on an elite scene", 1, true, false, 10, 0, 10, "dataEyeCompleteGK"},
        {"won on an elite scene with a level-up", 1, true, false, 10, 0, 10, "dataEyeCompleteGK", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the 12 left by the first case would let the later ones pass unearned.
        Global::gkManager->MAX_GK = 10;
        Global::gkManager->bPASS_MAX_GK = 0;
        Global::guide->GK_INDEX = 10;
        Global::guide->GRADE_ROLE = 30;
        guidesteps::listen();  // a guide the case before started is not running here
        native.clear();
        // Stage 12 lies past the shown scene's stages 1 to 10, so the record has to come from the
        // report and not from the list. Stage 2002 lies within the elite scene's 2000 to 2009.
        const long long gk = c.elite ? 2002 : 12;
        json info{{"win", c.win}, {"first", 0}, {"type", 1}};
        if (c.levelUp) info["levelup_reward"] = {{"level", 31}};
        fought(report(gk, info), c.elite ? 2000 : 1);
        EXPECT_EQ(runQueue(), c.levelUp ? std::vector<std::string>{"UpGradeDialog"} : std::vector<std::string>{});
        EXPECT_EQ(Global::guide->GRADE_ROLE, c.levelUp ? 31 : 30) << "the level's tutorial asked for";
        EXPECT_EQ(Global::guide->pauseCount(), pauseBefore) << "the result screen's pause is balanced";
        EXPECT_FALSE(Global::dialogManager->IS_START());

        auto* fail = onScene<FailDialog>();
        EXPECT_EQ(fail != nullptr, c.failDialog);
        if (fail) {
            EXPECT_EQ(fail->getLocalZOrder(), gkmap::kFailZ);
            fail->removeFromParent();
        }
        EXPECT_EQ(Global::gkManager->MAX_GK, c.maxGk);
        EXPECT_EQ(Global::gkManager->bPASS_MAX_GK, c.pass);
        EXPECT_EQ(Global::guide->GK_INDEX, c.guideIndex);
        // Region, scene and gkID_Force joined: stage 12 gives 2_3_1012, stage 2002 gives 2_3_3002.
        const std::string key = "2_3_" + std::to_string(1000 + gk);
        if (c.analyticsOp) {
            EXPECT_EQ(analytics(c.analyticsOp, key), 1u);
        }
        // Counting both operations together also catches a second call or one of the wrong kind.
        EXPECT_EQ(native.count("dataEyeFailGK") + native.count("dataEyeCompleteGK"), c.analyticsOp ? 1u : 0u);
        EXPECT_EQ((*data)["id"], 3) << "the reply names the report's scene";
        EXPECT_EQ((*data)["ID"], 2);
        EXPECT_EQ(map->getParent(), scene()) << "the same layer, redrawn";
    }
}

TEST_F(AfterBattle, PopUpsComeOneAfterAnotherInTheirOrder) {
    // Each part of the report brings one dialog: the general, the level-up, the lines, and last
    // the new map notice, which needs a won first clear of type 4. The first clear is given as the
    // string "1" and must count like the number.
    fought(report(50,
                  {{"win", 1}, {"first", "1"}, {"type", 4},
                   {"generalinfo", {{"status", 1}, {"image", 3}, {"name", "关羽"}}},
                   {"levelup_reward", {{"level", 31}}}},
                  kLines));
    EXPECT_GT(Global::guide->pauseCount(), pauseBefore) << "held while the queue shows";
    EXPECT_EQ(runQueue(), (std::vector<std::string>{"GainHeroDialog", "UpGradeDialog", "PlotDialogueLayer", "CommonDialog"}));
    EXPECT_EQ(Global::guide->GRADE_ROLE, 31) << "the level's tutorial was asked for";
    EXPECT_EQ(Global::guide->GK_INDEX, 50);
    EXPECT_GT(Global::guide->pauseCount(), pauseBefore) << "the last pop-up is still up";
}

TEST_F(AfterBattle, ReportsWithoutExtrasOrWithEmptyOnesQueueNothing) {
    // A reward of 0 or "0" and a general with status 0 mean nothing was gained although the keys
    // are there. The last entry is no object at all and must be read without throwing.
    const json infos[] = {
        {{"win", 1}, {"levelup_reward", 0}},
        {{"win", 1}, {"levelup_reward", "0"}, {"generalinfo", {{"status", 0}}}},
        {{"win", 1}, {"first", 1}, {"type", 1}},   // a first clear, not a boss
        {{"win", 1}, {"first", 0}, {"type", 4}},   // the boss again
        {{"win", -1}, {"first", 1}, {"type", 4}},  // a lost boss
        json("odd"),
    };
    for (const json& info : infos) {
        SCOPED_TRACE(info.dump());
        fought(report(50, info, json::array()));
        EXPECT_TRUE(runQueue().empty());
        EXPECT_EQ(Global::guide->pauseCount(), pauseBefore);
        // The lost battle puts this up outside the queue, so runQueue has left it standing.
        if (auto* fail = onScene<FailDialog>()) fail->removeFromParent();
    }
}

TEST_F(AfterBattle, TheNewMapNoticeOpensTheMapItNames) {
    struct Case {
        const char* name;
        long long stage;
        const char* sceneList;  // the region reply; null: the stand-in's own
        const char* background;
        const char* hint;
    };
    const Case cases[] = {
        {"a region", 50, nullptr, "ForceMapLayer", nullptr},
        {"the world", 70, nullptr, "WorldMapLayer", nullptr},
        {"a region that is refused", 50, R"({"status":0})", "GkMapLayer", "you_have_no_shili"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With both caches empty, a case can't be answered from what an earlier one loaded.
        maps().forceDataBuffer.clear();
        maps().worldDataBuffer.reset();
        if (c.sceneList) server->setReply("map", "get_scene_list", c.sceneList);
        // Requests pile up over the cases, so only the growth from here counts.
        const size_t asked = server->requestsFor("map", "index").size();
        fought(report(c.stage, {{"win", 1}, {"first", 1}, {"type", 4}}));
        EXPECT_EQ(runQueue(true), std::vector<std::string>{"CommonDialog"});
        settle(10);
        EXPECT_EQ(backgroundName(), c.background);
        EXPECT_EQ(Global::guide->pauseCount(), pauseBefore) << "the queue ended with the notice";
        if (c.stage == 70) {
            EXPECT_EQ(server->requestsFor("map", "index").size(), asked + 1);
            EXPECT_FALSE(maps().worldDataBuffer) << "the cache is not filled";
        }
        if (c.hint) {
            EXPECT_EQ(hints(), std::vector<std::string>{STRING.text(c.hint)});
            for (const auto& ch : scene()->getChildren())
                if (dynamic_cast<HintDialog*>(ch.get())) {
                    EXPECT_EQ(ch->getLocalZOrder(), gkmap::kNoRegionHintZ);
                }
        }
    }
}

TEST_F(AfterBattle, StageNinetyOnTheDayTheRoleWasMadeShowsTheNoticeOnce) {
    // Written by the same helper the map's date format comes from, so the two days can be equal.
    gameData.REGISTER_TIME = gkmap::localDay(std::time(nullptr));
    fought(report(90, {{"win", 1}}));
    auto* notice = onScene<AttackNandiHintDialog>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->getLocalZOrder(), gkmap::kTigerHintZ);
    notice->removeFromParent();
    refresh(report(90, {{"win", 1}}));
    EXPECT_FALSE(onScene<AttackNandiHintDialog>()) << "once a run";

    // With the flag raised again only the date can hold the notice back. The refresh lowers the
    // flag all the same, so a wrong day uses up the chance too.
    gameData.IS_SHOW_TIGER_HERO = true;
    gameData.REGISTER_TIME = "2000_1_1";
    refresh(report(90, {{"win", 1}}));
    EXPECT_FALSE(onScene<AttackNandiHintDialog>()) << "another day";
    EXPECT_FALSE(gameData.IS_SHOW_TIGER_HERO);
}

TEST_F(AfterBattle, TheRatingPromptOnStageThirtyEightInItsEditions) {
    struct Case {
        int channel;
        long long first;
        bool shown;
    };
    for (const Case& c : {Case{1300, 1, true}, Case{1301, 1, true}, Case{1000, 1, false}, Case{1300, 0, false}}) {
        SCOPED_TRACE(c.channel);
        APP_DATA.CHANNEL = c.channel;
        // Puts the record just below 38, so stage 38 is new in every case.
        Global::gkManager->MAX_GK = 37;
        fought(report(38, {{"win", 1}, {"first", c.first}}));
        auto* prompt = onScene<GoToEvaluate>();
        EXPECT_EQ(prompt != nullptr, c.shown);
        if (prompt) {
            EXPECT_EQ(prompt->getLocalZOrder(), gkmap::kEvaluateZ);
            prompt->removeFromParent();
        }
    }
    APP_DATA.CHANNEL = 1000;
}

TEST_F(AfterBattle, TheMapStaysWhereDraggedOnlyAfterTheOpeningTutorial) {
    for (long long index : {6LL, 7LL}) {
        SCOPED_TRACE(index);
        data = std::make_shared<json>(sceneOfTen());
        map = show(GkMapLayer::create(data));
        map->gkLayer()->setPosition({-80, 0});
        // Set after the map is shown, so the redraw is what reads it. The drawn battle below
        // doesn't move it.
        Global::guide->GK_INDEX = index;
        refresh(report(3, {{"win", 0}}));
        // Up to kGuideHomeUpTo the redraw brings the map back to 0, 0, where the tutorial's fixed
        // taps fit; above it the dragged place is kept.
        const engine::Vec2 expected = index > gkmap::kGuideHomeUpTo ? engine::Vec2{-80, 0} : engine::Vec2{0, 0};
        EXPECT_EQ(map->gkLayer()->getPosition(), expected);
    }
}

TEST_F(AfterBattle, WithTheHudHiddenTheDropFliesToTheCornerAndButtonsStayHidden) {
    for (bool hud : {true, false}) {
        SCOPED_TRACE(hud);
        gameData.IS_XBUT = hud;
        fought(report(4, {{"win", 1}, {"gettype", 2}, {"itemid", "item_7"}}));
        auto flight = scene()->getChildByName("drop_flight");
        ASSERT_TRUE(flight);
        EXPECT_EQ(flight->getLocalZOrder(), gkmap::kDropZ);
        // Stops 0.05 s short of the end, when the item must still exist and be close to its goal.
        harness->run(gkmap::kDropFlight - 0.05f);
        ASSERT_TRUE(scene()->getChildByName("drop_flight"));
        const engine::Vec2 bag = hud ? gameData.BEIBAO_POINT : gkmap::kBagWhileHudHidden;
        // The flight node carries the item at an offset of kDropFrom, so the item's own place is
        // the sum of the two.
        const engine::Vec2 item = flight->getPosition() + gkmap::kDropFrom;
        EXPECT_LT(item.distance(bag), 25.0f);
        // Runs 0.15 s past the end of the flight.
        harness->run(0.2f);
        EXPECT_FALSE(scene()->getChildByName("drop_flight")) << "removed when it arrives";
        EXPECT_EQ(node("GkMapLayer/buLayer")->getOpacity(), hud ? 255 : 0);
    }
    gameData.IS_XBUT = true;
}

TEST_F(AfterBattle, WithoutAReportTheMapOnlyRedraws) {
    data = std::make_shared<json>(sceneOfTen());
    map = show(GkMapLayer::create(data));
    // updataLayer is called directly here, without the pause that refresh takes. A count that
    // stays at 0 shows that the map releases no pause when there is no report.
    gameData.COMBAT_INFO.reset();
    gameData.GK_DATA = data;
    map->updataLayer(*data);
    harness->step(1.0f / 60);
    EXPECT_EQ(Global::gkManager->MAX_GK, 10);
    EXPECT_EQ(Global::guide->pauseCount(), 0);
    EXPECT_TRUE(node("GkMapLayer/gk_marker_1"));
}
