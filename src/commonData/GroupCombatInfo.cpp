/*
 * Holds the fixed layout of the team battle, built from the left side's offsets alone.
 */
#include "commonData/GroupCombatInfo.h"

namespace {

constexpr std::array<int, 9> kZ = {1, 2, 3, 4, 5, 6, 7, 8, 9};

// The right side's figures are the left's mirrored about the team point.
constexpr std::array<engine::Vec2, 9> kLeftCps = {{
    {70, 70}, {70, 35}, {70, 0}, {0, 70}, {0, 35}, {0, 0}, {-70, 70}, {-70, 35}, {-70, 0},
}};

// Only x changes sign: figure 1 stands at 200 + 70 = 270 on the left of lane 1 and at 936 - 70 =
// 866 on the right.
constexpr std::array<engine::Vec2, 9> mirrored(const std::array<engine::Vec2, 9>& cps) {
    std::array<engine::Vec2, 9> out{};
    for (size_t i = 0; i < cps.size(); ++i) out[i] = {-cps[i].x, cps[i].y};
    return out;
}

}  // namespace

const GroupCombatInfoTable GroupCombatInfo = {
    {{{{200, 550}, {936, 550}}, {{200, 350}, {936, 350}}, {{200, 150}, {936, 150}}}},
    {kLeftCps, kZ},
    {mirrored(kLeftCps), kZ},
};
