// Named events, the reply cache, the one-second timer on the virtual clock, the dialog queue
// and the frame list.
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "manager/DataManager.h"
#include "manager/DialogManager.h"
#include "manager/FrameManager.h"
#include "manager/TimerManager.h"

namespace {

// --- named events ---

struct Screen {
    // Both methods write to the same log, so a test sees the order of the calls along with their
    // arguments.
    std::vector<std::string> calls;
    // A null pointer means that the event was fired without an argument, which is logged
    // differently from a JSON null.
    void updataGold(const json* arg) { calls.push_back(arg ? arg->dump() : "none"); }
    void refresh() { calls.push_back("refresh"); }
};

TEST(BaseManager, LastRegistrationWinsAndUnregisterSilencesTheName) {
    BaseManager events;
    std::vector<std::string> calls;
    events.registerFn("updataGold", [&] { calls.push_back("first"); });
    // A name holds one callback, so this replaces the first one instead of adding to it.
    events.registerFn("updataGold", [&] { calls.push_back("second"); });
    events.applyFn("updataGold");
    // A callback without a parameter still runs when the event carries an argument; the argument
    // is dropped.
    events.applyFn("updataGold", json(5));
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "second"}));

    events.unRegisterFn("updataGold");
    events.applyFn("updataGold");
    // Firing a name that nobody registered does nothing, so a sender need not know whether a
    // receiver exists.
    events.applyFn("neverRegistered", json(1));
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_FALSE(events.isRegistered("updataGold"));
}

TEST(BaseManager, NumbersNameTheSameEventAsTheirText) {
    BaseManager events;
    int hits = 0;
    events.registerFn(1, [&] { ++hits; });
    events.applyFn("1");
    events.registerFn("2", [&] { hits += 10; });
    events.applyFn(2);
    // 1 from the first pair and 10 from the second: the match works from number to text and from
    // text to number.
    EXPECT_EQ(hits, 11);
}

TEST(BaseManager, PlainFunctionsGetTheArgumentOrNothing) {
    BaseManager events;
    std::vector<std::string> seen;
    events.registerFn("e", [&](const json* arg) { seen.push_back(arg ? arg->dump() : "none"); });
    events.applyFn("e");
    events.applyFn("e", json{{"gold", 3}});
    events.applyFn("e", json(nullptr));  // an explicit null is still an argument
    EXPECT_EQ(seen, (std::vector<std::string>{"none", R"({"gold":3})", "null"}));
}

TEST(BaseManager, BoundMethodsAreCalledOnTheirObjectWhileItLives) {
    BaseManager events;
    auto screen = std::make_shared<Screen>();
    // The object is passed as a shared pointer, but the registration must not share ownership of
    // it; the reset further down depends on this.
    events.registerFn("updataGold", screen, &Screen::updataGold);
    events.registerFn("refresh", screen, &Screen::refresh);
    events.applyFn("updataGold", json(7));
    events.applyFn("updataGold");
    events.applyFn("refresh", json("ignored"));
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"7", "none", "refresh"}));

    // The screen is gone: its events do nothing, and nothing keeps it alive.
    std::weak_ptr<Screen> weak = screen;
    // Drops the only owner. If the manager held a strong pointer, a closed screen would stay alive
    // and keep answering events.
    screen.reset();
    EXPECT_TRUE(weak.expired());
    events.applyFn("updataGold", json(8));
    events.applyFn("refresh");
}

TEST(BaseManager, AnOwnerRemovesOnlyTheCallbackItStillOwns) {
    BaseManager events;
    auto oldScreen = std::make_shared<Screen>();
    auto newScreen = std::make_shared<Screen>();
    events.registerFn("updataGold", oldScreen, &Screen::updataGold);
    // The new screen enters before the old one has exited.
    events.registerFn("updataGold", newScreen, &Screen::updataGold);
    // The object given here is compared with the one now registered. It is no longer the holder of
    // the name, so the call changes nothing; without that comparison a late exit would silence the
    // new screen.
    events.unRegisterFn("updataGold", oldScreen.get());
    events.applyFn("updataGold", json(1));
    EXPECT_TRUE(oldScreen->calls.empty());
    EXPECT_EQ(newScreen->calls, (std::vector<std::string>{"1"}));

    events.unRegisterFn("updataGold", newScreen.get());
    EXPECT_FALSE(events.isRegistered("updataGold"));
}

TEST(BaseManager, CallbacksMayRegisterAndUnregisterWhileFiring) {
    BaseManager events;
    int hits = 0;
    events.registerFn("once", [&] {
        ++hits;
        // applyFn must keep the function alive for the length of the call, because its entry is
        // gone from here on while the next line still uses its captures.
        events.unRegisterFn("once");  // drops the very callback that is running
        events.registerFn("next", [&] { hits += 100; });
    });
    events.applyFn("once");
    events.applyFn("once");
    events.applyFn("next");
    // 1 from the single run of "once" and 100 from "next"; the second firing of "once" found
    // nothing.
    EXPECT_EQ(hits, 101);
}

// --- reply cache ---

TEST(DataManager, HandsOutTheStoredValueItself) {
    DataManager cache;
    cache.put("zhengshou", json{{"status", 1}, {"num", 3}});
    // The pointer shares the stored value and is not a copy, so changes made through it are seen
    // by whoever reads the name afterwards.
    auto a = cache.get("zhengshou");
    ASSERT_TRUE(a);
    (*a)["num"] = 4;  // a screen changes what it reads
    EXPECT_EQ(cache.get("zhengshou").get(), a.get());
    EXPECT_EQ(cache.read("zhengshou")["num"], 4);

    EXPECT_EQ(cache.get("never"), nullptr);
    // The two accessors report a miss differently: get gives a null pointer, read gives a JSON
    // null that can be used directly.
    EXPECT_TRUE(cache.read("never").is_null());

    // Number keys and their text name the same entry, as with events.
    cache.put(7, json("seven"));
    EXPECT_EQ(*cache.get("7"), "seven");
    // A second put stores a new value under the name instead of writing into the old one;
    // otherwise the holder of the first reply would see it change.
    cache.put("zhengshou", json{{"status", 0}});
    EXPECT_EQ(cache.read("zhengshou")["status"], 0);
    EXPECT_EQ((*a)["num"], 4);  // a holder of the old reply keeps it
    cache.remove("7");
    EXPECT_EQ(cache.get("7"), nullptr);
    cache.removeAll();
    EXPECT_EQ(cache.get("zhengshou"), nullptr);
}

// --- one-second timer ---

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { harness.runScene(engine::Scene::create()); }
    // One tick per call: the timer ticks once a second.
    void ticks(int n) {
        // One step of a full second per tick, so the counter rises by exactly one each time.
        for (int i = 0; i < n; ++i) harness.step(1.0f);
    }
    std::function<void()> record(std::vector<long long>& at) {
        // Reads the counter when the callback runs, so the list holds the counter values on which
        // calls happened. The list is captured by reference and must outlive the timer's use of
        // it.
        return [this, &at] { at.push_back(timer.count()); };
    }
    engine::Harness harness;
    TimerManager timer;
};

TEST_F(TimerTest, FirstTickComesOneSecondAfterStartWithCounterZero) {
    std::vector<long long> at;
    timer.start();
    timer.addFunc(record(at), 0, 5, -1);
    harness.step(0.5f);
    EXPECT_TRUE(at.empty());
    harness.step(0.5f);
    EXPECT_EQ(at, (std::vector<long long>{0}));
    // The callback saw 0 and the counter now stands at 1, so it is raised after the callbacks of
    // the tick.
    EXPECT_EQ(timer.count(), 1);
}

struct ScheduleCase {
    const char* name;
    int addedAt;
    // All in ticks, which are seconds here. loops is the number of calls, with -1 for no end and 0
    // for none.
    long long firstDelay, period, loops;
    int runTo;
    std::vector<long long> calls;
};

class TimerSchedule : public TimerTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(TimerSchedule, CallsOnTheCountersOfTheSchedule) {
    const ScheduleCase& c = GetParam();
    std::vector<long long> at;
    timer.start();
    ticks(c.addedAt);
    ASSERT_EQ(timer.count(), c.addedAt);
    timer.addFunc(record(at), c.firstDelay, c.period, c.loops);
    // The last tick runs on counter runTo - 1: for the chat poll, 54 ticks from 37 cover the
    // counters 37 to 90.
    ticks(c.runTo - c.addedAt);
    EXPECT_EQ(at, c.calls);
}

// The first call comes at the counter of adding plus the first delay; later ones fall on multiples
// of the period, not one period after the previous call. Added at 37 with period 15, the calls
// come at 37, then 45 and 60. Added at 10 with delay and period 52, they come at 62, then 104.
// With period 2 from counter 3, the second call is at 4 and not 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerSchedule,
    ::testing::Values(
        // The chat poll, added when the counter stands at 37.
        ScheduleCase{"chatPoll", 37, 0, 15, -1, 91, {37, 45, 60, 75, 90}},
        // The player-record poll, added at 10.
        ScheduleCase{"recordPoll", 10, 52, 52, -1, 160, {62, 104, 156}},
        ScheduleCase{"oneLoop", 3, 0, 1, 1, 10, {3}},
        ScheduleCase{"twoLoops", 3, 0, 2, 2, 10, {3, 4}},
        ScheduleCase{"zeroLoops", 3, 0, 1, 0, 10, {}},
        ScheduleCase{"firstDelayOnlyOnce", 0, 2, 100, -1, 150, {2, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimerTest, FinishedAndEmptyEntriesAreRemovedOnTheNextTick) {
    std::vector<long long> at;
    timer.start();
    timer.addFunc(record(at), 0, 1, 1);
    timer.addFunc(record(at), 0, 1, 0);
    EXPECT_EQ(timer.size(), 2u);
    ticks(1);  // the one-loop entry is called; the zero-loop one goes without a call
    EXPECT_EQ(at, (std::vector<long long>{0}));
    // The entry that had its one call is still stored; a finished entry is dropped by the tick
    // after its last call.
    EXPECT_EQ(timer.size(), 1u);
    ticks(1);
    EXPECT_EQ(timer.size(), 0u);
    EXPECT_EQ(at.size(), 1u);
}

TEST_F(TimerTest, NothingRunsAfterUnframeUntilStart) {
    std::vector<long long> at;
    timer.start();
    timer.addFunc(record(at), 0, 1, -1);
    ticks(2);
    EXPECT_EQ(at.size(), 2u);
    // Stops the ticking and also throws away the stored entries, so what was added before does not
    // come back with a later start.
    timer.unframe();
    EXPECT_EQ(timer.size(), 0u);
    EXPECT_FALSE(timer.isRunning());
    std::vector<long long> later;
    // Adding while stopped is allowed: the entry is kept but its delay does not run, so the 30
    // ticks below neither call nor age it.
    timer.addFunc(record(later), 0, 15, -1);
    ticks(30);
    EXPECT_EQ(at.size(), 2u);
    EXPECT_TRUE(later.empty());
    EXPECT_EQ(timer.size(), 1u);  // stored, waiting

    timer.start();  // the counter starts again from 0
    ticks(16);
    // Sixteen ticks cover the counters 0 to 15, which holds the first call and one multiple of 15.
    EXPECT_EQ(later, (std::vector<long long>{0, 15}));
}

TEST_F(TimerTest, ArgumentsAndCallerKeptRecords) {
    timer.start();
    std::vector<std::string> seen;
    // The argument is stored with the entry and handed over by pointer; an entry added with
    // nullopt gets a null pointer instead.
    timer.addFunc([&](const json* arg) { seen.push_back(arg ? arg->dump() : "none"); },
                  json("chat"), 0, 1, 1);
    timer.addFunc([&](const json* arg) { seen.push_back(arg ? arg->dump() : "none"); },
                  std::nullopt, 0, 1, 1);
    auto kept = std::make_shared<TimerEntry>();
    int keptCalls = 0;
    kept->fn = [&](const json*) { ++keptCalls; };
    // The first delay. It is counted down in the record itself and is below zero once the first
    // call is over.
    kept->fteime = 0;
    kept->time = 1;
    kept->loops = -1;
    // The name is a running number over all entries added, with or without a record of the
    // caller's, and this is the third.
    EXPECT_EQ(timer.addFuncByTable(kept), "back_3");
    ticks(2);
    // Sorted because the test does not depend on the order of entries within one tick.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"\"chat\"", "none"}));
    EXPECT_EQ(keptCalls, 2);
    EXPECT_LT(kept->fteime, 0);  // the caller's record is the one the tick updates
    // An entry is removed through the record itself, which is why the caller keeps the pointer.
    timer.delefunc(kept);
    ticks(3);
    EXPECT_EQ(keptCalls, 2);
    // Names count on for the whole run.
    EXPECT_EQ(timer.addFunc([] {}, 0, 1, 1), "back_4");
}

TEST_F(TimerTest, CallbacksMayAddAndRemoveEntriesDuringATick) {
    timer.start();
    int inner = 0;
    auto doomed = std::make_shared<TimerEntry>();
    int doomedCalls = 0;
    doomed->fn = [&](const json*) { ++doomedCalls; };
    doomed->time = 1;
    // Whichever runs first, the other entry is gone (or new) by then, and nothing breaks.
    timer.addFunc([&] {
        // Removes another entry while the tick is still walking over them, so the walk must not
        // rely on the stored entries staying as they were.
        timer.delefunc(doomed);
        timer.addFunc([&] { ++inner; }, 0, 1, 1);
    }, 0, 1, 1);
    timer.addFuncByTable(doomed);
    ticks(3);
    // One call if this entry came first in the tick, none if the other removed it before its turn.
    EXPECT_LE(doomedCalls, 1);
    // The entry added in the middle of a tick has run by the end of three ticks, and only once.
    EXPECT_EQ(inner, 1);

    // A callback that stops the whole timer.
    int after = 0;
    // Empties the timer from inside its own tick. The other entry may still run once, if its turn
    // came earlier in that same tick.
    timer.addFunc([&] { timer.unframe(); }, 0, 1, -1);
    timer.addFunc([&] { ++after; }, 0, 1, -1);
    ticks(3);
    EXPECT_LE(after, 1);
    EXPECT_EQ(timer.size(), 0u);
}

TEST_F(TimerTest, OwnedEntriesDoNothingOnceTheOwnerIsGone) {
    timer.start();
    auto owner = std::make_shared<int>(0);
    auto e = std::make_shared<TimerEntry>();
    int calls = 0;
    e->fn = [&](const json*) { ++calls; };
    e->time = 1;
    // The entry must not keep its owner alive, or the reset below would have no effect.
    e->owner = owner;
    // Needed besides the reference, since a weak reference that was never set looks expired just
    // like one whose object is gone.
    e->hasOwner = true;
    timer.addFuncByTable(e);
    ticks(2);
    owner.reset();
    ticks(2);
    EXPECT_EQ(calls, 2);
}

TEST_F(TimerTest, APeriodBelowOneNeverDividesByZero) {
    timer.start();
    std::vector<long long> at;
    timer.addFunc(record(at), 0, 0, -1);
    ticks(5);
    // With a period of 0 there are no multiples to wait for, so the first call stays the only one,
    // even for an endless entry.
    EXPECT_EQ(at, (std::vector<long long>{0}));
}

TEST_F(TimerTest, RunsOnThirtyMillisecondFrames) {
    std::vector<long long> at;
    timer.start();
    timer.addFunc(record(at), 0, 15, -1);
    // A second is no whole number of 0.03 s frames. If each tick waited for 34 full frames, 1.02
    // s, the 31st would come at 31.62 s and the call on counter 30 would be missing, so the time
    // left over has to carry into the next second.
    harness.run(31.0f, 0.03f);
    EXPECT_EQ(at, (std::vector<long long>{0, 15, 30}));
}

// --- dialog queue ---

// A pop-up that tells the queue when it leaves the scene, as queued pop-ups do.
class Popup : public engine::Layer {
public:
    explicit Popup(DialogManager& q) : queue(q) {}
    // Called from inside removeFromParent, so the queue has already put up the next pop-up when
    // that call returns; the tests therefore check without stepping the clock.
    void onExit() override { queue.finishADialog(); }
    DialogManager& queue;
};

class DialogQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = engine::Scene::create();
        harness.runScene(scene);
    }
    std::shared_ptr<Popup> popup(const std::string& name) {
        auto p = std::make_shared<Popup>(queue);
        p->setName(name);
        return p;
    }
    // The queued pop-ups on screen, by name.
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        // Children of other types are skipped, so the result holds the queued pop-ups alone, in
        // the order of the scene's children.
        for (auto& c : scene->getChildren())
            if (dynamic_cast<Popup*>(c.get())) out.push_back(c->getName());
        return out;
    }
    engine::Harness harness;
    engine::ScenePtr scene;
    GuideManager guide;
    // The queue is given a pointer to the guide, so the guide is declared before it and is
    // destroyed after it.
    DialogManager queue{&guide};
};

TEST_F(DialogQueueTest, ThreeDialogsShowOneAfterAnotherAndTheTutorialResumesAtTheEnd) {
    std::weak_ptr<Popup> first;
    {
        auto a = popup("a");
        // Only a weak reference leaves this block, so from here on the test can tell whether the
        // queue or the scene still holds the pop-up.
        first = a;
        queue.addDialog(a);
    }
    queue.addDialog(popup("b"));
    queue.addDialog(popup("c"));
    harness.step(0.03f);
    EXPECT_TRUE(shown().empty());  // nothing until startShow
    EXPECT_FALSE(first.expired());  // the queue keeps waiting dialogs alive

    queue.startShow();
    // One pause for the whole run: the count stays at 1 from dialog to dialog and returns to 0
    // after the last, so the tutorial does not resume in between.
    EXPECT_EQ(guide.pauseCount(), 1);
    ASSERT_EQ(shown(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(scene->getChildByName("a")->getLocalZOrder(), DialogManager::kDialogZ);

    scene->getChildByName("a")->removeFromParent();
    // The queue gives up its own reference when it shows a dialog; otherwise a closed pop-up would
    // live on until the end of the run.
    EXPECT_TRUE(first.expired());  // once shown, only the scene held it
    EXPECT_EQ(shown(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(guide.pauseCount(), 1);

    scene->getChildByName("b")->removeFromParent();
    EXPECT_EQ(shown(), (std::vector<std::string>{"c"}));
    scene->getChildByName("c")->removeFromParent();
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(queue.IS_START());
    EXPECT_TRUE(queue.Dialogs().empty());
    // The index counts from 1 and is set back at the end, ready for the next start.
    EXPECT_EQ(queue.SHOW_DIA_INDEX(), 1u);
    EXPECT_EQ(guide.pauseCount(), 0);
}

TEST_F(DialogQueueTest, FinishCallbackRunsOnceAndLateDialogsWaitForTheNextStart) {
    int finished = 0;
    // Used up by the first run that ends: the second run below leaves the count at 1.
    queue.setFinishFun([&] { ++finished; });
    queue.addDialog(popup("a"));
    queue.startShow();
    queue.addDialog(popup("b"));  // added while running: shown in turn
    scene->getChildByName("a")->removeFromParent();
    EXPECT_EQ(shown(), (std::vector<std::string>{"b"}));
    scene->getChildByName("b")->removeFromParent();
    EXPECT_EQ(finished, 1);

    queue.addDialog(popup("c"));  // after the end: waits
    // Without this check for an idle queue, any pop-up that leaves the scene could move the index
    // on or show the waiting dialog too early.
    queue.finishADialog();        // a pop-up added directly leaving: ignored while idle
    EXPECT_TRUE(shown().empty());
    queue.startShow();
    EXPECT_EQ(shown(), (std::vector<std::string>{"c"}));
    scene->getChildByName("c")->removeFromParent();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(guide.pauseCount(), 0);
}

TEST_F(DialogQueueTest, EmptyStartPausesAndResumesAtOnce) {
    // A null dialog is not queued, so the start finds nothing to show and ends within the same
    // call, giving back its pause of the tutorial.
    queue.addDialog(nullptr);
    queue.startShow();
    EXPECT_FALSE(queue.IS_START());
    EXPECT_EQ(guide.pauseCount(), 0);
}

TEST_F(DialogQueueTest, PauseAndCloseHoldTheQueue) {
    queue.addDialog(popup("a"));
    queue.addDialog(popup("b"));
    queue.pause();
    // The start is remembered while the queue is paused, so resume shows the first dialog without
    // a second startShow.
    queue.startShow();
    EXPECT_TRUE(shown().empty());
    queue.resume();
    EXPECT_EQ(shown(), (std::vector<std::string>{"a"}));
    queue.setOpen(false);
    // The pop-up still reports its exit, but a queue that is not open does not go on to "b" and
    // does not end either.
    scene->getChildByName("a")->removeFromParent();
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(queue.IS_START());
    EXPECT_EQ(guide.pauseCount(), 1);  // stalled, as a queue that is not open stays
}

TEST(DialogQueue, WithoutARunningSceneTheDialogStaysQueued) {
    // Leaves the director without a running scene, so there is nothing a dialog could be added to.
    engine::Director::instance().reset();
    GuideManager guide;
    DialogManager queue(&guide);
    queue.addDialog(engine::Layer::create());
    queue.startShow();
    // The index has not moved on and the slot still holds its dialog, so nothing is lost by
    // starting too early.
    EXPECT_EQ(queue.SHOW_DIA_INDEX(), 1u);
    ASSERT_EQ(queue.Dialogs().size(), 1u);
    EXPECT_NE(queue.Dialogs()[0], nullptr);
}

TEST(FrameManager, KeepsFunctionsThatNeverRun) {
    FrameManager frames;
    int runs = 0;
    frames.startFrame();
    // The returned number is the handle for removing the function later.
    int a = frames.insertfunc([&] { ++runs; });
    frames.insertfunc([&] { ++runs; });
    frames.delefunc(a);
    // A number that was not handed out is ignored; of the two functions, only the one removed
    // above is gone.
    frames.delefunc(999);
    EXPECT_EQ(frames.size(), 1u);
    frames.unframe();
    EXPECT_EQ(runs, 0);
}

}  // namespace
