// Data tables that a patch may replace: the writable folder's copy first, the shipped one when
// the patched copy is missing or unusable.
#pragma once

#include <functional>
#include <string>

#include "tool/JsonRead.h"

// The first of the two copies of name (a lookup name such as "data/x.json") that decodes and
// passes usable; a discarded value when neither does. Each copy that fails is logged.
json loadDataJson(const std::string& name, const std::function<bool(const json&)>& usable);
