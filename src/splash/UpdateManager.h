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

// The compiled package version (SHOW_VERSION before start-up replaces it with the shown one).
std::string packageVersion();
// "Version(" + package version + ")": the same key for the whole run.
std::string versionKey();

// Whole megabytes followed by "M", or whole kilobytes followed by "KB" below one megabyte.
std::string sizeText(double bytes);
// The speed text for the bytes received over kSpeedPolls polls taken `interval` seconds apart.
std::string speedText(double bytes, double interval = 0.03);
// 680 x done / total, never below 0 nor beyond the full width.
float barWidth(double done, double total);

}  // namespace UpdateManager
