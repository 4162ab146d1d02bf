// The store's and the workshop's decisions that the screens' stories do not reach.
#include <gtest/gtest.h>

#include "ui/mainMap/MysticalStoreRules.h"
#include "ui/workshop/WorkShopRules.h"

namespace {

// Counting stops at the first missing key: 1, 2 and 4 give 2, and a record without "1" gives 0
// although it isn't empty. Nine keys are capped at 8, an array counts by its length, and a string
// gives 0.
TEST(WorkshopRules, OpenSitesCountTheKeysFromOneUpToEight) {
    const struct {
        json list;
        int open;
    } cases[] = {
        {json::object(), 0},
        {{{"1", 1}, {"2", 1}, {"4", 1}}, 2},
        {{{"2", 1}}, 0},
        {{{"1", 1}, {"2", 1}, {"3", 1}, {"4", 1}, {"5", 1}, {"6", 1}, {"7", 1}, {"8", 1}, {"9", 1}}, 8},
        {json::array({1, 2, 3}), 3},
        {"x", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(workshopRules::openSites(c.list), c.open) << c.list.dump();
}

// A log that is absent or a record is replaced by a new list holding just the purchase. A real
// list keeps its entry, so its size becomes 2.
TEST(StoreRules, ThePlayersPurchaseHeadsWhateverLogCame) {
    const struct {
        const char* what;
        json log;
        size_t size;
    } cases[] = {{"absent", nullptr, 1}, {"a record", {{"1", {{"username", "a"}}}}, 1}, {"a list", json::array({{{"username", "a"}}}), 2}};
    for (const auto& c : cases) {
        json log = c.log;
        storeRules::addToLog(log, {{"username", "me"}});
        ASSERT_TRUE(log.is_array()) << c.what;
        EXPECT_EQ(log.size(), c.size) << c.what;
        EXPECT_EQ(log[0]["username"], "me") << c.what;
    }
}

// The junk entry is skipped without using up a row, so the third buyer is "c".
TEST(StoreRules, TheShownBuyersAreTheFirstThreeRecords) {
    const json log = json::array({{{"username", "a"}}, "junk", {{"username", "b"}}, {{"username", "c"}}, {{"username", "d"}}});
    const std::vector<const json*> shown = storeRules::shownLog(log);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ((*shown[2])["username"], "c");
    EXPECT_TRUE(storeRules::shownLog(json::object()).empty());
}

// Numbers and numeric strings are read, and a negative count passes through unclamped. Null, words
// and booleans give 0.
TEST(StoreRules, CooldownSecondsFromTheReply) {
    for (const auto& [cd, seconds] : std::vector<std::pair<json, long long>>{{3, 3}, {"4", 4}, {-2, -2}, {nullptr, 0}, {"soon", 0}, {true, 0}})
        EXPECT_EQ(storeRules::cooldownOf(cd), seconds) << cd.dump();
}

}  // namespace
