// The arithmetic of the update check: the version key, the size and speed texts and the bar
// widths. The splash scene runs the check itself (SplashScene::checkVersion).
#pragma once
#include <cstdint>
#include <string>

namespace UpdateManager {

inline constexpr double kDefaultFileSize = 52428800;  // 50 MB, when the reply gives none
inline constexpr float kBarFullWidth = 680;
inline constexpr int kSpeedPolls = 15;  // the speed is measured over this many polls
inline constexpr const char* kFirstRun = "first_run";
inline constexpr const char* kShowVersionKey = "show_version";
inline constexpr const char* kPatchFile = "updata.zip";
inline constexpr const char* kPackageFile = "vintrel.apk";
// A download may run this far past the size the reply announces (10 %, at least 1 MB), and as
// far as kUnannouncedLimit when it announces none.
inline constexpr double kSizeMarginShare = 0.1;
inline constexpr int64_t kMinSizeMargin = 1024 * 1024;
inline constexpr int64_t kUnannouncedLimit = 512LL * 1024 * 1024;

// The compiled package version (SHOW_VERSION before start-up replaces it with the shown one).
std::string packageVersion();
// "Version(" + package version + ")": the same key for the whole run.
std::string versionKey();

// Whole megabytes followed by "M", or whole kilobytes followed by "KB" below one megabyte.
std::string sizeText(double bytes);
// The speed text for the bytes received over kSpeedPolls polls taken `interval` seconds apart.
std::string speedText(double bytes, double interval = 0.03);
// The bytes a download of a file announced as `announced` bytes may reach before it fails;
// an announced size of 0 or less (or none) gets kUnannouncedLimit.
int64_t downloadLimit(double announced);
// 680 x done / total, never below 0 nor beyond the full width.
float barWidth(double done, double total);

}  // namespace UpdateManager
