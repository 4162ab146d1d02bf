#include "splash/UpdateManager.h"

#include <algorithm>
#include <cmath>

#include "commonData/AppData.h"
#include "tool/JsonRead.h"

namespace {

// Rounds up, forgiving the last bits of a division that should have been exact (450 / 0.45).
double ceilUp(double x) { return std::ceil(x - 1e-7); }

// Through numText: casting a size past every integer (a reply's filesize of 1e300) is undefined.
std::string wholeText(double n) { return numText(n); }

}  // namespace

namespace UpdateManager {

std::string packageVersion() { return AppData{}.SHOW_VERSION; }

std::string versionKey() { return "Version(" + packageVersion() + ")"; }

std::string sizeText(double bytes) {
    if (!(bytes > 0)) bytes = 0;
    double mb = std::floor(bytes / (1024.0 * 1024.0));
    if (mb > 0) return wholeText(mb) + "M";
    return wholeText(std::floor(bytes / 1024.0)) + "KB";
}

std::string speedText(double bytes, double interval) {
    if (!(bytes > 0) || !(interval > 0)) return "0B/S";
    double speed = ceilUp(bytes / interval / kSpeedPolls);
    if (speed <= 1024) return wholeText(speed) + "B/S";
    double kb = ceilUp(speed / 1024);
    if (kb <= 1024) return wholeText(kb) + "KB/S";
    long long tenths = static_cast<long long>(ceilUp(kb / 102.4));
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return text + "MB/S";
}

int64_t downloadLimit(double announced) {
    if (!(announced > 0)) return kUnannouncedLimit;
    // Kept well inside int64: a reply may announce 1e300 bytes.
    constexpr double kCeiling = 4e18;
    double limit = announced + std::max(announced * kSizeMarginShare, static_cast<double>(kMinSizeMargin));
    return static_cast<int64_t>(std::min(std::ceil(limit), kCeiling));
}

float barWidth(double done, double total) {
    if (!(total > 0) || !(done > 0)) return 0;
    return static_cast<float>(std::min<double>(kBarFullWidth, kBarFullWidth * done / total));
}

}  // namespace UpdateManager
