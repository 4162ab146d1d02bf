// Readers of the player record (HERO_INFO of gameData), by the form each field has: the server
// sends numbers as text at times, leaves optional flags out, and sends some records as 0 or "".
// Every reader takes a record that is missing or not an object and gives its default.
#pragma once

#include <string>
#include <string_view>

#include "tool/JsonRead.h"

namespace heroInfo {

// The record, or the shared null before the first sign-in.
const json& record();
// Replaced whole: sign-in, role creation and the record poll.
void replace(json reply);

// A number that may arrive as text.
double number(std::string_view field, double def = 0);
// 1 is on, any other value (or none) off; text "1" counts.
bool flag(std::string_view field);
// A flag that may be absent; absent is off.
bool optionalFlag(std::string_view field);
bool present(std::string_view field);
std::string text(std::string_view field);
// The field when it is a record (an object), else null: server_reward arrives as 0 or "" too.
const json& recordField(std::string_view field);

// The home city's look: weather, absent counting as 1.
int weather();

// Two uids name the same role: compared as numbers ("12" and 12 match); text that is no
// number matches only the same text.
bool sameUid(const json& a, const json& b);
bool isOwnUid(const json& uid);

}  // namespace heroInfo
