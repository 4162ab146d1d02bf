// The drop boxes of a battle: at most one treasure chest falls where an enemy dies, an item box
// by chance or a card box at the death of the enemy with the largest heroid. The rule works on
// FALL_BOX of gameData alone; the random draw comes from an injected source so tests can seed it.
#pragma once

#include <functional>
#include <random>

#include "commonData/GameData.h"

struct BattleInfo;
struct BattleSide;

// A whole number drawn uniformly from lo to hi, both included (lo <= hi).
using UniformDraw = std::function<long long(long long lo, long long hi)>;

// The run's draw: one generator, seeded once.
UniformDraw battleRandom();
// A draw from a generator of the given seed (tests, the one-battle player's --seed).
UniformDraw seededBattleRandom(std::mt19937::result_type seed);

enum class FallBoxKind { None = 0, Item = 1, Card = 2 };

// When the fighters' layer is built: zeros, then the box kind from info (a card wins over an item).
void prepareFallBox(FallBox& box, const BattleInfo& info);
// For every right-side unit that gets a fighter.
void countFallBoxEnemy(FallBox& box, long long heroid);
// prepareFallBox and countFallBoxEnemy over the whole right line-up.
void prepareFallBox(FallBox& box, const BattleInfo& info, const BattleSide& rightteam);

// A right-side fighter's HP reached 0: the box that falls there, if any. Once a box fell, none
// falls again; remain falls by 1 in every case.
FallBoxKind fallBoxOnEnemyDeath(FallBox& box, long long heroid, const UniformDraw& draw);
