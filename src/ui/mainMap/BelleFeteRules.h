// The rune trade's decisions over its replies and the player record, as plain functions.
#pragma once

#include "tool/JsonRead.h"

namespace belleFeteRules {

inline constexpr int kSites = 5;
// Gold trades open at this VIP level; a batch trade needs more silver than this.
inline constexpr long long kGoldVip = 4;
inline constexpr double kBatchSilver = 10000000;
// A falling row never holds more icons than fit across the screen, whatever `addnum` says.
inline constexpr long long kMaxFallingIcons = 20;

// The site a reply makes current: 1 to 5; 0, or a site outside the five, reads as site 1.
int currentSite(const json& reply);
// Whether the reply opens site 1..5 (its picture is shown).
bool siteOpen(const json& reply, int site);
// A site's texts in `site_info` (a record keyed "1".."5", or a list), or null.
const json& siteInfo(const json& reply, int site);

bool goldAllowed(const json& hero);
bool batchAllowed(const json& hero);

// A batch result carries `get`; a single trade does not.
bool isBatch(const json& reply);
// A successful trade reply the screen can apply: a single trade names its rune (1 to 3) and
// that rune's new balance; a batch gives its three counts and the three new balances.
bool readable(const json& reply);

}  // namespace belleFeteRules
