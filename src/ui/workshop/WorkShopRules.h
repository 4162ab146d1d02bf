// The crystal workshop's decisions over its replies, as plain functions.
#pragma once

#include <string>

#include "tool/JsonRead.h"

namespace workshopRules {

inline constexpr int kSites = 8;
inline constexpr double kBarWidth = 172, kBarHeight = 21, kBarFloor = 0.155;

// The open sites: the keys "1", "2", ... present one after another, at most kSites.
int openSites(const json& list);

// The fill bar's width for a site record; 0 when the bar is hidden (it holds nothing).
double barWidth(const json& site);

// What a site's column shows.
enum class SiteState { Open, Full, Unlockable, Closed };
SiteState stateOf(int site, int open, const json& record);

}  // namespace workshopRules
