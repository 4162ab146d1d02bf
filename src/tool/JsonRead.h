// Tolerant readers of server JSON. Replies are loosely typed: numbers arrive as text, lists as
// objects keyed "1", "2", ..., fields go missing or change type. Every reader here takes any
// value and never throws; a value that cannot be read gives the default.
//
//   long long gold = jsonInt(reply, "gold");            // 120 or "120"
//   for (const json& hero : jsonList(reply, "heros"))   // [..] or {"1":..,"2":..}
//       std::string name = jsonStr(hero, "name");
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

using json = nlohmann::json;

// Decodes a reply text. Text that is not JSON, or that nests containers deeper than
// kMaxJsonDepth, gives a discarded value: copying or printing a value nested without end
// recurses once per level and overflows the stack.
json jsonDecode(std::string_view text);
inline constexpr int kMaxJsonDepth = 512;

// One shared null, the answer for whatever is not there. Never written to.
const json& jsonNull();

// obj[key] when obj is an object that has key, otherwise the shared null.
const json& jsonGet(const json& obj, std::string_view key);
// arr[index] when arr is an array long enough, otherwise the shared null.
const json& jsonGet(const json& arr, size_t index);
// Walks a path of keys: jsonGet(jsonGet(obj, "a"), "b") and so on.
const json& jsonPath(const json& obj, std::initializer_list<std::string_view> keys);
// True when obj is an object holding key (a null value counts as held).
bool jsonHas(const json& obj, std::string_view key);

// Reading one value.
// A number, or a text holding exactly one decimal number (blanks around it allowed); true and
// false read as 1 and 0. Non-finite values and anything else give def.
double jsonToNum(const json& v, double def = 0);
// As jsonToNum with the fraction cut off toward zero; out-of-range values give def.
long long jsonToInt(const json& v, long long def = 0);
// A text as it stands; a number as numText prints it; true/false as "true"/"false";
// null, arrays and objects give def.
std::string jsonToStr(const json& v, std::string_view def = "");
// A bool; a number is true when not 0; the texts "true" and "false" and numeric texts are read;
// anything else gives def.
bool jsonToBool(const json& v, bool def = false);

// Reading a member: jsonToNum(jsonGet(obj, key), def) and so on.
double jsonNum(const json& obj, std::string_view key, double def = 0);
long long jsonInt(const json& obj, std::string_view key, long long def = 0);
std::string jsonStr(const json& obj, std::string_view key, std::string_view def = "");
bool jsonBool(const json& obj, std::string_view key, bool def = false);

// The elements of a list that arrives as an array (in order) or as an object keyed by whole
// numbers ("1", "2", "4": in numeric order, gaps closed up, other keys ignored). Anything else
// is an empty list. The references point into v and live as long as it does.
std::vector<std::reference_wrapper<const json>> jsonList(const json& v);
std::vector<std::reference_wrapper<json>> jsonList(json& v);
// The list held under key of obj.
std::vector<std::reference_wrapper<const json>> jsonList(const json& obj, std::string_view key);
// Number of elements jsonList gives.
size_t jsonListSize(const json& v);

// A number for display: whole numbers without a decimal part ("12", not "12.0" or "1.2e+01"),
// others in their shortest exact form ("2.5"). Non-finite values print as "0".
std::string numText(double n);
