#include "engine/base/FreeAside.h"

#include "engine/base/MainLoop.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Records the thread that destroys it.
struct Witness {
    std::atomic<int>* freed;
    std::thread::id* on;
    std::vector<std::string> payload;
    Witness(std::atomic<int>* f, std::thread::id* t) : freed(f), on(t), payload(1000, "row") {}
    Witness(Witness&& o) noexcept : freed(std::exchange(o.freed, nullptr)), on(o.on), payload(std::move(o.payload)) {}
    ~Witness() {
        if (!freed) return;
        *on = std::this_thread::get_id();
        ++*freed;
    }
};

TEST(FreeAside, ValuesGoOnAnotherThreadAndAllAreFreed) {
    std::atomic<int> freed = 0;
    std::thread::id on;
    for (int i = 0; i < 50; ++i) engine::freeAside(Witness(&freed, &on));
    engine::drainFreedAside();
    EXPECT_EQ(freed.load(), 50);
    EXPECT_NE(on, std::this_thread::get_id());
}

TEST(FreeAside, AHandleStillHeldElsewhereKeepsItsValue) {
    std::atomic<int> freed = 0;
    std::thread::id on;
    auto kept = std::make_shared<Witness>(&freed, &on);
    engine::freeAside(std::shared_ptr<const void>(kept));
    engine::drainFreedAside();
    EXPECT_EQ(freed.load(), 0);
    ASSERT_EQ(kept->payload.size(), 1000u);
    kept.reset();
    EXPECT_EQ(freed.load(), 1);
    EXPECT_EQ(on, std::this_thread::get_id());
}

TEST(FreeAside, AMovedValueLeavesItsHolderEmpty) {
    std::vector<std::string> held(10, "x");
    engine::freeAside(std::move(held));
    EXPECT_TRUE(held.empty());  // NOLINT(bugprone-use-after-move): moved-from is what is checked
    engine::drainFreedAside();
}

TEST(WorkAside, WorkRunsOnTheWorkerAndEachResultOnTheMainLoopInTheOrderGiven) {
    engine::resetMainLoopWork();
    const std::thread::id main = std::this_thread::get_id();
    std::vector<int> worked(3, 0), order;
    std::vector<std::thread::id> workedOn(3);
    for (int i = 0; i < 3; ++i)
        engine::workAside(
            [&, i] {
                worked[i] = i + 1;
                workedOn[i] = std::this_thread::get_id();
            },
            [&, i] {
                EXPECT_EQ(std::this_thread::get_id(), main);
                order.push_back(worked[i]);
            });
    engine::drainFreedAside();
    EXPECT_TRUE(order.empty()) << "results wait for the main loop";
    for (const std::thread::id& on : workedOn) EXPECT_NE(on, main);
    engine::runMainLoopWork();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
