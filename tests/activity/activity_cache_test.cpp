// The hub's session cache: one fetch a session while it succeeds, a refusal answered but not
// kept, nothing kept or answered on a transport failure, emptied at sign-in.
#include "activity/ActivityFixture.h"

namespace {

// Drives the activity data manager directly and through the hub's router key, counting the index
// requests the server receives to tell a kept reply from a new fetch. The manager outlives a
// single opening, so the table tests empty it and clear the request log before each case.
class ActivityCache : public ActivityFixture {
protected:
    ActivityDataManager& cache() { return *Global::dataManager->ActivityDataM; }
    // Asks twice; the statuses answered, in order.
    std::vector<long long> askTwice() {
        // The callbacks write into this local by reference, so settle() has to bring the reply in
        // before the function returns. An unanswered request adds no entry.
        std::vector<long long> answers;
        for (int i = 0; i < 2; ++i) {
            cache().getDailyActivitiesData([&](const json& reply) { answers.push_back(jsonInt(reply, "status", -99)); });
            settle();
        }
        return answers;
    }
    size_t fetches() const { return sent("activity", "index"); }
};

TEST_F(ActivityCache, KeepsOnlyASuccessAndAnswersEveryReply) {
    struct Case {
        const char* reply;
        size_t fetches;
        std::vector<long long> answers;
        bool kept;
    };
    // Two fetches for two questions mean nothing was kept. The text "1" reads as 1 in the answer,
    // yet is not stored: keeping a reply takes a numeric 1.
    const Case cases[] = {
        {R"({"status":1,"list":{}})", 1, {1, 1}, true},
        {R"({"status":0})", 2, {0, 0}, false},
        {R"({"status":-3})", 2, {-3, -3}, false},
        {R"({"status":"1"})", 2, {1, 1}, false},  // the router would not open on it either
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        cache().initActivityDataManager();
        server->clearRequests();
        server->setReply("activity", "index", c.reply);
        EXPECT_EQ(askTwice(), c.answers);
        EXPECT_EQ(fetches(), c.fetches);
        EXPECT_EQ(cache().activityDataBuffer.count(ActivityDataManager::Daily_Activities), c.kept ? 1u : 0u);
    }
}

TEST_F(ActivityCache, ATransportFailureAnswersAndKeepsNothing) {
    for (standin::Fault fault : {standin::Fault::HttpError, standin::Fault::EmptyBody, standin::Fault::NotJson}) {
        SCOPED_TRACE(static_cast<int>(fault));
        cache().initActivityDataManager();
        server->clearRequests();
        server->setFault("activity", "index", {fault, 500, 0});
        // The callback is not run at all on these faults, so a caller can't count on it to end a
        // wait.
        EXPECT_TRUE(askTwice().empty());
        EXPECT_EQ(fetches(), 2u);
        EXPECT_TRUE(cache().activityDataBuffer.empty());
    }
}

TEST_F(ActivityCache, HubOpeningsShareOneFetchUntilTheNextSignIn) {
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(openKey("fu_13", "DailyActivityLayer"), nullptr);
        // Takes the hub down so that the next pass really opens it again.
        node("DailyActivityLayer")->removeFromParent();
    }
    EXPECT_EQ(fetches(), 1u);
    ASSERT_NE(cached("activity"), nullptr);
    cache().initActivityDataManager();  // what a sign-in does
    ASSERT_NE(openKey("fu_13", "DailyActivityLayer"), nullptr);
    EXPECT_EQ(fetches(), 2u);
}

TEST_F(ActivityCache, ARefusedHubShowsItsHintAndOpensNothing) {
    server->setReply("activity", "index", R"({"status":0})");
    EXPECT_EQ(openKey("fu_13", "DailyActivityLayer"), nullptr);
    EXPECT_TRUE(hinted("no_activity"));
    // No sign-in comes between the two openings: the refusal was not kept, so the good reply is
    // fetched at once.
    server->setReply("activity", "index", fixtures::read("world/activity/index.json"));
    EXPECT_NE(openKey("fu_13", "DailyActivityLayer"), nullptr);
    EXPECT_EQ(fetches(), 2u);
}

}  // namespace
