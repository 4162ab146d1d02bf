// The texts and bar widths of the download.
#include <gtest/gtest.h>

#include "splash/UpdateManager.h"

namespace {

struct SizeCase {
    double bytes;
    const char* text;
};

TEST(UpdateText, SizeText) {
    const SizeCase cases[] = {
        {12.0 * 1024 * 1024, "12M"},
        {512.0 * 1024, "512KB"},
        {1024.0 * 1024 - 1, "1023KB"},
        {52428800, "50M"},
        {1024.0 * 1024 * 1.99, "1M"},
        {1023, "0KB"},
    };
    for (const SizeCase& c : cases) EXPECT_EQ(UpdateManager::sizeText(c.bytes), c.text) << c.bytes;
    // A reply's size past every integer still reads as a count of megabytes.
    for (double huge : {1e19 * 1024 * 1024, 1e300, 1.7e308}) {
        const std::string text = UpdateManager::sizeText(huge);
        EXPECT_NE(text.front(), '-') << text;
        EXPECT_EQ(text.back(), 'M') << text;
    }
}

TEST(UpdateText, SpeedTextOverFifteenPolls) {
    const SizeCase cases[] = {
        {450, "1000B/S"},
        {4.5 * 1024, "10KB/S"},
        {1000000, "2.2MB/S"},
        {460.8, "1024B/S"},  // 1024 B/S and 1024 KB/S stay in the smaller unit
        {461, "2KB/S"},
        {1024.0 * 1024 * 0.45, "1024KB/S"},
        {471860, "1.1MB/S"},
        {3.0 * 1024 * 1024 * 0.45, "3MB/S"},  // no decimal when there is none
        {0, "0B/S"},
    };
    for (const SizeCase& c : cases) EXPECT_EQ(UpdateManager::speedText(c.bytes), c.text) << c.bytes;
}

TEST(UpdateText, DownloadLimitIsTheAnnouncedSizeWithAMargin) {
    struct Row {
        double announced;
        int64_t limit;
    } rows[] = {
        {100.0 * 1024 * 1024, 110LL * 1024 * 1024},
        {1000, 1000 + 1024 * 1024},  // a megabyte at least
        {0, UpdateManager::kUnannouncedLimit},
        {-5, UpdateManager::kUnannouncedLimit},
    };
    for (const Row& r : rows) EXPECT_EQ(UpdateManager::downloadLimit(r.announced), r.limit) << r.announced;
    // Sizes past every integer stay a positive bound.
    for (double huge : {1e19, 1e300}) EXPECT_GT(UpdateManager::downloadLimit(huge), int64_t{1} << 60) << huge;
}

TEST(UpdateText, BarIsClampedToItsFullWidth) {
    EXPECT_FLOAT_EQ(UpdateManager::barWidth(26214400, 52428800), 340);
    EXPECT_FLOAT_EQ(UpdateManager::barWidth(2 * 52428800.0, 52428800), 680);
    EXPECT_FLOAT_EQ(UpdateManager::barWidth(-5, 100), 0);
    EXPECT_FLOAT_EQ(UpdateManager::barWidth(5, 0), 0);
}

}  // namespace
