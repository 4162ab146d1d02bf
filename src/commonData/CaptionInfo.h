// CaptionInfo: the comment stream's table: font sizes, the seven lanes, the colours and the
// canned lines, common to every stage or a stage's own. Read from a data file so that a patch
// can change the lines.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Types.h"

struct CaptionLine {
    std::string meg;
    std::optional<float> size;
    std::optional<engine::Color3B> color;
};

struct CaptionInfoTable {
    float COMMON_SIZE = 35;
    std::array<float, 7> PLACE{409, 459, 509, 559, 609, 659, 709};
    engine::Color3B COMMON_COLOR{255, 255, 255};
    engine::Color3B INPUT_STR_COLOR{255, 0, 0};
    std::vector<engine::Color3B> OTHER_COLOR;
    // "GK_" + stage id → the stage's own lines.
    std::map<std::string, std::vector<CaptionLine>> SPECIAL;
    // Never empty.
    std::vector<CaptionLine> COMMON;

    // The stage's own lines; null when it has none.
    const std::vector<CaptionLine>* special(long long stageId) const;
};

// The table of the run, read on first use.
const CaptionInfoTable& CaptionInfo();
// Reads the table afresh (a patch was unpacked; tests).
void reloadCaptionInfo();

inline constexpr const char* kCaptionInfoFile = "data/caption_info.json";
